#include "BoxQueryBench.h"

#include "bench/common/LatencyTimer.h"
#include "bench/common/StandInDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// korva_bench_hostdb [DB [BOXES]]: without DB, the large data set is generated into a temporary
// folder first (with throw-away credentials); with DB, the settings' login is used.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = application.arguments();
    const int boxes = arguments.value(2, QStringLiteral("2000")).toInt();
    try {
        std::unique_ptr<hostdb::StandInSession> session;
        QString path = arguments.value(1);
        if (path.isEmpty()) {
            path = QDir::temp().filePath(QStringLiteral("korva-bench-large.db"));
            hostdb::Credentials credentials;
            const double milliseconds = LatencyTimer::millisecondsOf([&] {
                credentials = StandInDatabase::generate(path, StandInDatabase::largePlant());
            });
            out << "generated " << path << " in " << milliseconds / 1000.0 << " s\n";
            session = hostdb::StandInSession::open(path, credentials.user, credentials.password);
        } else {
            session = hostdb::StandInSession::openWithSettings(path);
        }
        out << "database: " << path << " (" << QFileInfo(path).size() / (1024 * 1024) << " MiB)\n";
        BoxQueryBench bench(*session, out);
        bench.run(boxes, 7);
    } catch (const std::exception &error) {
        out << "korva_bench_hostdb: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
