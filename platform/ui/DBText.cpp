#include "platform/ui/DBText.h"

namespace korva::ui {

DBText::DBText(QWidget *parent, const QString &name) : Label(parent, name) {}

void DBText::follow(QObject *source, const QString &fieldName, std::function<QString()> reader)
{
    QObject::disconnect(m_connection);
    m_source = source;
    m_fieldName = fieldName;
    m_reader = std::move(reader);
}

QObject *DBText::source() const
{
    return m_source;
}

QString DBText::fieldName() const
{
    return m_fieldName;
}

void DBText::refresh()
{
    setCaption(m_source && m_reader ? m_reader() : QString());
}

} // namespace korva::ui
