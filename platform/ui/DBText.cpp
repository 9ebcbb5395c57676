#include "platform/ui/DBText.h"

#include "platform/ui/FieldSource.h"

namespace korva::ui {

DBText::DBText(QWidget *parent, const QString &name) : Label(parent, name) {}

void DBText::bind(FieldSource *source, const QString &fieldName)
{
    QObject::disconnect(m_connection);
    m_source = source;
    m_fieldName = fieldName;
    if (source)
        m_connection =
            QObject::connect(source, &FieldSource::recordChanged, this, &DBText::refresh);
    refresh();
}

FieldSource *DBText::source() const
{
    return m_source;
}

QString DBText::fieldName() const
{
    return m_fieldName;
}

void DBText::refresh()
{
    setCaption(m_source ? m_source->displayText(m_fieldName) : QString());
}

} // namespace korva::ui
