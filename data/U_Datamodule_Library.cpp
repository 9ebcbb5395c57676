/*
 * Sets up the Oracle connection under the alias Data_Base, together with the language dispatcher
 * and the grid localizer. The constructor fills in the connection's parameters and its
 * after-connect handler, then runs the create step, which switches on the grid translation if its
 * file exists. Connecting later triggers the handler, which prepares the session through
 * PrepararSessaoOracle. Extra connections reuse the main one's parameters but prepare their
 * session under their own alias.
 */
#include "data/U_Datamodule_Library.h"

#include "data/SessaoOracle.h"
#include "data/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/guard/Guard.h"
#include "platform/i18n/GridLocalizer.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

TDataModule_Library *DataModule_Library = nullptr;

namespace {

const QString oracleDriver = QStringLiteral("ORACLE");

// Position 1 of the languages a translation file defines; the last when it has only one.
constexpr int translationLanguage = 1;

QString setting(const char *key, const QString &fallback = {})
{
    return korva::Settings::text(QLatin1String(key), fallback);
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject *owner)
    : QObject(owner), siLangDispatcher_Main(new korva::i18n::LanguageDispatcher(this)),
      Database1(new korva::db::Database(this)), cxLocalizer(new korva::i18n::GridLocalizer(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    siLangDispatcher_Main->setLanguages(
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setAlias(QStringLiteral("Data_Base"));
    Database1->setDriverName(oracleDriver);
    Database1->setLoginPrompt(false);
    Database1->setParams(ParametrosProjeto());
    // Set before anything here can connect, because the role, language settings and company are
    // applied by this handler.
    Database1->setAfterConnect(
        [this](korva::db::Database *sender) { Database1AfterConnect(sender); });
    cxLocalizer->setObjectName(QStringLiteral("cxLocalizer"));
    // Runs last, since the create step uses the localizer, which must be built and named by then.
    korva::guard(this, [this] { DataModuleCreate(this); });
}

TDataModule_Library::~TDataModule_Library() = default;

// Each entry is one NAME=value pair. DEFAULT COMPANY is read back after connecting, when
// PrepararSessaoOracle binds it as the session's company.
QStringList TDataModule_Library::ParametrosProjeto()
{
    return {QStringLiteral("SERVER NAME=") + setting("database/serverName"),
            QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),
            QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),
            QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),
            QStringLiteral("USER NAME=") +
                setting("database/userName", QStringLiteral("korva$admin")),
            QStringLiteral("PASSWORD=") + setting("database/password"),
            QStringLiteral("DEFAULT COMPANY=1")};
}

QString TDataModule_Library::ArquivoTraducao()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::DataModuleCreate(QObject *)
{
    const QString path = ArquivoTraducao();
    // Without the file the localizer is left as constructed, and this is not treated as an error.
    if (!QFileInfo(path).isFile())
        return;
    // The file is loaded first because the index selects among the languages it defines.
    cxLocalizer->loadFromFile(path);
    cxLocalizer->setLanguageIndex(translationLanguage);
    cxLocalizer->setActive(true);
}

void TDataModule_Library::Database1AfterConnect(korva::db::Database *Sender)
{
    PrepararSessaoOracle(*Sender, QStringLiteral("Data_Base"), QStringLiteral("SetEmpresa"));
}

void TDataModule_Library::LocalAfterConnect(korva::db::Database *Sender)
{
    PrepararSessaoOracle(*Sender, Sender->alias(), QStringLiteral("SetEmpresaLocal"));
}

korva::db::Database *TDataModule_Library::CreateAndPrepareDatabase(const QString &pNameDatabaseName)
{
    // The unique_ptr deletes the connection if a setup step throws; release() then passes it to
    // the caller. It gets no parent, so this module does not delete it.
    auto database = std::make_unique<korva::db::Database>();
    database->setAlias(pNameDatabaseName);
    database->setDriverName(oracleDriver);
    database->setHandleShared(true);
    database->setLoginPrompt(false);
    // Taken from Database1 rather than ParametrosProjeto, so parameters changed since construction
    // carry over.
    database->setParams(Database1->params());
    // The handler captures this module, which must therefore still exist when the new connection
    // opens.
    database->setAfterConnect([this](korva::db::Database *sender) { LocalAfterConnect(sender); });
    return database.release();
}

// Acts on the Data_Base session only and leaves the DEFAULT COMPANY parameter alone. After
// SetEmpresa(5), a fresh connect of Database1 binds the parameter's company again, not 5.
void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    korva::db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(korva::data::statements().text(QStringLiteral("SetEmpresa")));
    query.paramByName(korva::data::nomes::SetEmpresa::empresa).setAsFloat(codigo_empresa);
    query.execute();
}
