#pragma once

#include "platform/ui/Label.h"

#include <QPointer>

#include <functional>

namespace korva::ui {

// A label showing one field of a data source's current record, following it as it moves.
// A source is any QObject with QString displayText(const QString &fieldName) const and a
// recordChanged() signal, korva::db::DataSource among them.
class DBText final : public Label
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DBText)

public:
    explicit DBText(QWidget *parent, const QString &name = {});

    template <typename Source> void bind(Source *source, const QString &fieldName)
    {
        const QPointer<Source> alive(source);
        follow(source, fieldName,
               [alive, fieldName] { return alive ? alive->displayText(fieldName) : QString(); });
        m_connection = QObject::connect(source, &Source::recordChanged, this, &DBText::refresh);
        refresh();
    }
    QObject *source() const;
    QString fieldName() const;

private:
    void follow(QObject *source, const QString &fieldName, std::function<QString()> reader);
    void refresh();

    QPointer<QObject> m_source;
    QString m_fieldName;
    std::function<QString()> m_reader;
    QMetaObject::Connection m_connection;
};

} // namespace korva::ui
