#pragma once

#include "platform/report/DataPipeline.h"

class QAbstractItemModel;

namespace korva::report {

// The rows of a table model, fields named by the horizontal header; fetches every row as it walks.
class ModelPipeline final : public DataPipeline
{
public:
    explicit ModelPipeline(QAbstractItemModel *model);

    void first() override;
    bool eof() const override;
    void next() override;
    QVariant value(const QString &fieldName) const override;

private:
    void fetchUpTo(int row);
    int column(const QString &fieldName) const;

    QAbstractItemModel *m_model;
    int m_row = 0;
};

} // namespace korva::report
