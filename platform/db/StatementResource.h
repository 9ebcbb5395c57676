#pragma once

#include <QString>

namespace korva::db {

// The statements of one folder, kept as Qt resources ":/sql/<folder>/<name>.sql".
class StatementFolder
{
public:
    // `registration` registers the folder's resources (Q_INIT_RESOURCE): a static library's are
    // not registered on their own. It runs before every read and may run any number of times.
    StatementFolder(QString folder, void (*registration)());

    // The statement's text exactly as stored; a missing statement is a build fault, reported as
    // std::logic_error.
    QString text(const QString &name) const;
    // Its lines joined with no separator, as blocks assembled line by line are sent.
    QString line(const QString &name) const;

private:
    QString m_folder;
    void (*m_registration)();
};

} // namespace korva::db
