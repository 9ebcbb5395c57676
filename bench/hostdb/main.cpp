/*
 * Runs the box query bench against one database file and prints to standard output. The path and
 * credentials are settled first; then two sessions and the data layer's database are opened on
 * that same file, and the bench borrows all three. A std::exception thrown on the way ends as one
 * printed line and exit code 1.
 */
#include "BoxQueryBench.h"

#include "bench/common/LatencyTimer.h"
#include "bench/common/StandInDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

// korva_bench_hostdb [DB [BOXES]]: without DB, the large data set is generated into a temporary
// folder first (with throw-away credentials); with DB, the settings' login is used.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = application.arguments();
    // The default covers a missing argument; text that is not a number becomes 0.
    const int boxes = arguments.value(2, QStringLiteral("2000")).toInt();
    try {
        // Declared first, so it is destroyed after the sessions that use the file in it.
        QTemporaryDir folder;
        QString path = arguments.value(1);
        hostdb::Credentials credentials;
        if (path.isEmpty()) {
            path = folder.filePath(QStringLiteral("plant.db"));
            const double milliseconds = LatencyTimer::millisecondsOf([&] {
                credentials = StandInDatabase::generate(path, StandInDatabase::largePlant());
            });
            out << "generated " << path << " in " << milliseconds / 1000.0 << " s\n";
        } else {
            credentials = hostdb::Credentials::fromSettings();
        }
        const auto handWritten =
            hostdb::StandInSession::open(path, credentials.user, credentials.password);
        const auto session =
            hostdb::StandInSession::open(path, credentials.user, credentials.password);
        StandInDatabase database(path, credentials);
        out << "database: " << path << " (" << QFileInfo(path).size() / (1024 * 1024) << " MiB)\n";
        BoxQueryBench bench(*handWritten, *session, StandInDatabase::alias(), out);
        bench.run(boxes, 7);
    } catch (const std::exception &error) {
        out << "korva_bench_hostdb: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
