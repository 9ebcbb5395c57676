/*
 * Walks a table model with a row cursor and asks a model that loads in steps for more rows as the
 * cursor reaches the end of the loaded ones. Call first() before eof(), since it makes the first
 * fetch.
 */
#include "platform/report/ModelPipeline.h"

#include <QAbstractItemModel>

namespace korva::report {

ModelPipeline::ModelPipeline(QAbstractItemModel *model) : m_model(model) {}

void ModelPipeline::first()
{
    m_row = 0;
    fetchUpTo(m_row);
}

bool ModelPipeline::eof() const
{
    return m_row >= m_model->rowCount();
}

void ModelPipeline::next()
{
    ++m_row;
    fetchUpTo(m_row);
}

QVariant ModelPipeline::value(const QString &fieldName) const
{
    const int col = column(fieldName);
    // An unknown field name or a cursor past the end gives an invalid QVariant.
    if (col < 0 || eof())
        return {};
    return m_model->data(m_model->index(m_row, col), Qt::EditRole);
}

void ModelPipeline::fetchUpTo(int row)
{
    // One fetch may bring too few rows, so this repeats until the row exists or the model has no
    // more.
    while (row >= m_model->rowCount() && m_model->canFetchMore({}))
        m_model->fetchMore({});
}

int ModelPipeline::column(const QString &fieldName) const
{
    for (int col = 0; col < m_model->columnCount(); ++col) {
        const QString header = m_model->headerData(col, Qt::Horizontal).toString();
        if (header.compare(fieldName, Qt::CaseInsensitive) == 0)
            return col;
    }
    return -1;
}

} // namespace korva::report
