#pragma once

#include "platform/db/Forward.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace korva::i18n {
class GridLocalizer;
class LanguageDispatcher;
} // namespace korva::i18n

// The module's shared non-visual components: the one database connection, reached by every query
// through the alias Data_Base, the language dispatcher and the grids' localizer.
class TDataModule_Library : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDataModule_Library)

public:
    // Builds the components and runs the create step; a failing step goes to the exception
    // handling of the module application object and the data module stays.
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    korva::i18n::LanguageDispatcher *siLangDispatcher_Main;
    korva::db::Database *Database1;
    korva::i18n::GridLocalizer *cxLocalizer;

    void DataModuleCreate(QObject *Sender);
    void Database1AfterConnect(korva::db::Database *Sender);
    void LocalAfterConnect(korva::db::Database *Sender);
    // A new unconnected connection for a second session under its own alias; the caller owns it.
    korva::db::Database *CreateAndPrepareDatabase(const QString &pNameDatabaseName);
    void SetEmpresa(double codigo_empresa);

    // The connection parameters before the host's hand-over, from the site settings.
    static QStringList ParametrosProjeto();
    // Where the create step looks for the grids' translation file: beside the host's executable.
    static QString ArquivoTraducao();
};

// The one instance, created at load time and destroyed by LibExit.
extern TDataModule_Library *DataModule_Library;
