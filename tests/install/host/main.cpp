// A host program built on the installed module: it logs in to a stand-in file, hands its session
// over, loads the module by path, calls its three exports and, between them, runs the README's
// example of a screen calling two search dialogs, answering each with OK.
// Usage: install-host MODULE DATABASE (the login comes from KORVA_DATABASE_USERNAME/PASSWORD).
#include "hostdb/backend/StandInBackend.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include "readme_includes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

using DBSyncFunction = void (*)(std::uint32_t, std::uintptr_t, std::uint32_t);
using ExFConsultaEtiquetaFunction = void (*)(std::uint32_t, std::uint8_t);
using LibExitFunction = void (*)();

void *exported(void *module, const char *name)
{
    void *function = dlsym(module, name);
    if (!function)
        throw std::runtime_error(std::string("the module does not export ") + name);
    return function;
}

void writeHandOver(const QString &alias)
{
    korva::db::Query query;
    query.setDatabaseName(alias);
    query.setSql(u"insert into korva.korva_session (name, n_value, c_value) "
                 u"values (:name, :position, :value)"_s);
    const QList<QPair<QString, QString>> rows{{u"LANGUAGE"_s, u"1"_s},
                                              {u"DEFAULT COMPANY"_s, u"1"_s}};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        query.paramByName(u"name"_s).setAsString(u"*BDE*"_s + rows.at(i).first);
        query.paramByName(u"position"_s).setAsInteger(qint32(i + 1));
        query.paramByName(u"value"_s).setAsString(rows.at(i).second);
        query.execute();
    }
}

// Answers every modal dialog that opens with its OK button.
void answerDialogsWithOk(QTimer &timer)
{
    QObject::connect(&timer, &QTimer::timeout, &timer, [] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            if (auto *ok = dialog->findChild<QAbstractButton *>(u"B_OK"_s))
                ok->click();
        }
    });
    timer.start(50);
}

QString searchFromTheReadme()
{
#include "readme_example.inc"
    return caixa.toString() + u" and "_s + QString::number(almoxarifados->size()) +
           u" warehouses"_s;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: install-host MODULE DATABASE\n", stderr);
        return 2;
    }
    try {
        hostdb::StandInBackend::install();
        korva::db::Database database;
        database.setAlias(u"Host"_s);
        database.setParams({u"SERVER NAME="_s + QString::fromLocal8Bit(argv[2]),
                            u"USER NAME="_s + qEnvironmentVariable("KORVA_DATABASE_USERNAME"),
                            u"PASSWORD="_s + qEnvironmentVariable("KORVA_DATABASE_PASSWORD")});
        database.open();
        writeHandOver(u"Host"_s);

        void *module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
        if (!module)
            throw std::runtime_error(dlerror());
        reinterpret_cast<DBSyncFunction>(exported(module, "DBSync"))(0, database.handle(), 0);
        std::puts("DBSync ok");
        reinterpret_cast<ExFConsultaEtiquetaFunction>(exported(module, "Ex_F_ConsultaEtiqueta"))(0,
                                                                                                 0);
        std::puts("Ex_F_ConsultaEtiqueta ok");
        QTimer answer;
        answerDialogsWithOk(answer);
        std::printf("search: %s\n", qPrintable(searchFromTheReadme()));
        answer.stop();
        reinterpret_cast<LibExitFunction>(exported(module, "LibExit"))();
        std::puts("LibExit ok");
        std::fflush(stdout);
        // The inquiry screen left open belongs to the module's application object: the library
        // stays loaded until the process ends.
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "install-host: %s\n", error.what());
        return 1;
    }
}
