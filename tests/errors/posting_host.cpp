// A host process for the crash tests: loads the module, hands it its database, reads one box in
// the label inquiry and prints "report up: N" when the inconsistency report lists N rows. With
// --answer it then leaves the report and ends as a host does; without, it waits to be killed.
// With --without-libexit it ends without calling LibExit or unloading the module; with --exit it
// calls exit() while the report is up.
#include "hostdb/backend/StandInBackend.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"
#include "tests/module/ModuleLibrary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString reportName = QStringLiteral("F_ProcessarContabilizacaoInconsistencia");

QWidget *visibleWindow(const QString &objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == objectName && window->isVisible())
            return window;
    return nullptr;
}

void readBox(const QString &barcode)
{
    QWidget *inquiry = visibleWindow(QStringLiteral("F_ConsultaEtiqueta"));
    auto *field = inquiry ? inquiry->findChild<QLineEdit *>(QStringLiteral("edtCodBar")) : nullptr;
    if (!field)
        qFatal("The label inquiry did not come up");
    field->setFocus();
    QTest::keyClicks(field, barcode);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        qFatal("usage: posting_host DB BARCODE [--answer]");
    const bool answer = arguments.contains(QStringLiteral("--answer"));
    const bool withoutLibExit = arguments.contains(QStringLiteral("--without-libexit"));
    hostdb::StandInBackend::install();

    korva::db::Database host;
    host.setAlias(QStringLiteral("HostDb"));
    host.setParams(
        {QStringLiteral("SERVER NAME=") + arguments.at(1),
         QStringLiteral("USER NAME=") + korva::Settings::text(QStringLiteral("database/userName")),
         QStringLiteral("PASSWORD=") + korva::Settings::text(QStringLiteral("database/password"))});
    korva::db::Query company;
    company.setDatabaseName(QStringLiteral("HostDb"));
    company.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"));
    company.execute();

    auto module = std::make_unique<korva::test::ModuleLibrary>();
    if (!module->isLoaded())
        qFatal("%s", qPrintable(module->error()));
    module->dbSync(host.handle());

    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *report = QApplication::activeModalWidget();
        if (!report || report->objectName() != reportName)
            return;
        poll.stop();
        const auto *grid = report->findChild<QTableView *>(QStringLiteral("cxGrid1DBTableView1"));
        std::printf("report up: %d\n", grid ? grid->model()->rowCount() : -1);
        std::fflush(stdout);
        if (arguments.contains(QStringLiteral("--exit")))
            std::exit(0);
        if (answer)
            report->findChild<QAbstractButton *>(QStringLiteral("B_Sair"))->click();
    });
    poll.start();
    const auto open =
        reinterpret_cast<ExFConsultaEtiquetaFunction>(module->symbol("Ex_F_ConsultaEtiqueta"));
    open(0, 0);
    readBox(arguments.at(2));
    if (withoutLibExit)
        static_cast<void>(module.release());
    return 0;
}
