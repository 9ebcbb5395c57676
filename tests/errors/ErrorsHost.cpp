#include "ErrorsHost.h"

#include "hostdb/generator/DatabaseWriter.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/SpeedButton.h"
#include "screens/U_Erro.h"
#include "tests/support/SqliteFile.h"

#include <QDateTime>
#include <QTest>

#include <stdexcept>

using namespace korva;

ErrorsHost::ErrorsHost(hostdb::Credentials credentials) : m_credentials(std::move(credentials))
{
    m_path = m_folder.filePath(QStringLiteral("host.db"));
    createDatabase();
    startApplication();
    openConnection({QStringLiteral("SERVER NAME=") + m_path,
                    QStringLiteral("USER NAME=") + m_credentials.user,
                    QStringLiteral("PASSWORD=") + m_credentials.password});
    db::Query empresa;
    empresa.setDatabaseName(QStringLiteral("Data_Base"));
    empresa.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"));
    empresa.execute();
    createScreen();
}

ErrorsHost::ErrorsHost(const QStringList &connectionParams)
{
    startApplication();
    openConnection(connectionParams);
    createScreen();
}

void ErrorsHost::startApplication()
{
    korva::db::FormatSettings::global().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    m_application = std::make_unique<ui::ModuleApplication>();
    F_Erro = m_application->createForm<TF_Erro>();
    m_application->setOnException(
        [](QObject *sender, const std::exception &error) { F_Erro->Translate(sender, error); });
}

void ErrorsHost::createScreen()
{
    m_screen = m_application->createForm<ui::Form>();
    m_screen->setObjectName(QStringLiteral("F_Teste"));
    m_screen->setClientSize(200, 80);
    m_button = new ui::SpeedButton(m_screen, QStringLiteral("B_Teste"));
    m_button->setGeometry(10, 10, 100, 25);
    m_button->setCaption(QStringLiteral("Executar"));
    ui::connect(m_button, &ui::SpeedButton::clicked, m_screen, [this] { m_handler(); });
    m_screen->showNonModal();
}

ErrorsHost::~ErrorsHost()
{
    m_database.reset();
    F_Erro = nullptr;
    m_application.reset();
}

void ErrorsHost::createDatabase()
{
    hostdb::DatabaseWriter writer(m_path, m_credentials);
    writer.insert(QStringLiteral("KORVA_FIS.EMPRESA"),
                  {{QStringLiteral("CODIGO_EMPRESA"), 1},
                   {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Frigorifico Modelo Ltda")}});
    writer.insert(QStringLiteral("KORVA_FIS.EMPRESA"),
                  {{QStringLiteral("CODIGO_EMPRESA"), 2},
                   {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Filial Serrana")}});
    writer.insert(QStringLiteral("KORVA.ERRO_TRADUCAO"),
                  {{QStringLiteral("ID_ERRO_TRADUCAO"), 1},
                   {QStringLiteral("ORDEM"), 10},
                   {QStringLiteral("TRECHO"), QStringLiteral("ORA-00942")},
                   {QStringLiteral("MENSAGEM"),
                    QStringLiteral("Tabela ou visão inexistente no banco de dados.\nContate o "
                                   "suporte.")}});
    writer.insert(QStringLiteral("KORVA.ERRO_TRADUCAO"),
                  {{QStringLiteral("ID_ERRO_TRADUCAO"), 2},
                   {QStringLiteral("ORDEM"), 20},
                   {QStringLiteral("TRECHO"), QStringLiteral("ctb_online")},
                   {QStringLiteral("MENSAGEM"), QStringLiteral("Falha na contabilização.")}});
    writer.finish();
}

void ErrorsHost::openConnection(const QStringList &params)
{
    m_database = std::make_unique<db::Database>();
    m_database->setAlias(QStringLiteral("Data_Base"));
    m_database->setLoginPrompt(false);
    m_database->setParams(params);
    m_database->open();
}

void ErrorsHost::clickWith(std::function<void()> handler)
{
    m_handler = std::move(handler);
    QTest::mouseClick(m_button, Qt::LeftButton);
}

void ErrorsHost::throwInScreen(const QString &message)
{
    clickWith([message] { throw std::runtime_error(message.toStdString()); });
}

void ErrorsHost::runInScreen(const QString &oracleStatement)
{
    clickWith([oracleStatement] {
        db::Query query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(oracleStatement);
        query.open();
    });
}

void ErrorsHost::postAccounting()
{
    clickWith([] {
        db::Query posting;
        posting.setDatabaseName(QStringLiteral("Data_Base"));
        posting.setSql(QStringLiteral("BEGIN KORVA_FIS.PKG_CONTABILIZACAO.contabiliza; END;"));
        posting.execute();
    });
}

void ErrorsHost::moveServerClock(qint64 seconds)
{
    db::Query call;
    call.setDatabaseName(QStringLiteral("Data_Base"));
    call.setSql(QStringLiteral("BEGIN KORVA.PKG_STANDIN.SET_CLOCK_OFFSET(%1); END;").arg(seconds));
    call.execute();
}

void ErrorsHost::sqlite(const QString &statement)
{
    if (const QString error = test::errorOnFile(m_path, statement.toUtf8()); !error.isEmpty())
        throw std::runtime_error(error.toStdString());
}

int ErrorsHost::count(const QString &sqliteTable)
{
    const int rows = test::countOnFile(m_path, sqliteTable.toUtf8());
    if (rows < 0)
        throw std::runtime_error("cannot count the rows of " + sqliteTable.toStdString());
    return rows;
}

void ErrorsHost::addPending(int id, int company, const QString &key, const QString &kind,
                            const QString &document, const QVariant &error, const QDateTime &date)
{
    const QString errorText =
        error.isNull() ? QStringLiteral("NULL")
                       : u'\'' + error.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
    sqlite(QStringLiteral("INSERT INTO korva_fis__contabilizacao_pendente (ID_CONTABILIZACAO, "
                          "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                          "VALUES (%1, %2, '%3', '%4', '%5', '%6', %7)")
               .arg(id)
               .arg(company)
               .arg(date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), key, kind, document,
                    errorText));
}
