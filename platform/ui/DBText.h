#pragma once

#include "platform/ui/Label.h"

#include <QPointer>

namespace korva::ui {

class FieldSource;

// A label showing one field of a data source's current record, following it as it moves.
class DBText final : public Label
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DBText)

public:
    explicit DBText(QWidget *parent, const QString &name = {});

    void bind(FieldSource *source, const QString &fieldName);
    FieldSource *source() const;
    QString fieldName() const;

private:
    void refresh();

    QPointer<FieldSource> m_source;
    QString m_fieldName;
    QMetaObject::Connection m_connection;
};

} // namespace korva::ui
