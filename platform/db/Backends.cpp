/*
 * Keeps one process-wide table of openers, keyed by lower-case name and guarded by a mutex, and
 * treats a name not found there as a Qt SQL driver.
 */
#include "platform/db/Backends.h"

#include "platform/db/QtSqlConnection.h"

#include <QHash>
#include <QMutex>

namespace korva::db {

namespace {

struct Installed
{
    QMutex mutex;
    QHash<QString, Backends::Opener> openers;
};

Installed &installed()
{
    static Installed backends;
    return backends;
}

} // namespace

void Backends::install(const QString &name, Opener opener)
{
    Installed &backends = installed();
    const QMutexLocker lock(&backends.mutex);
    backends.openers.emplace(name.toLower(), std::move(opener));
}

std::shared_ptr<Connection> Backends::open(const QString &name, const QStringList &params)
{
    // The opener is copied out under the lock and run after its release, so a slow connect holds
    // up no other caller and an opener may itself call install.
    Opener opener;
    {
        Installed &backends = installed();
        const QMutexLocker lock(&backends.mutex);
        opener = backends.openers.value(name.toLower());
    }
    if (opener)
        return opener(params);
    return std::make_shared<QtSqlConnection>(name, params);
}

} // namespace korva::db
