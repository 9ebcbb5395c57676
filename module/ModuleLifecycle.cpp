/*
 * Controls the life of the module's shared windows and data module inside a host process, from
 * library load through release to unload. A single state variable decides what is permitted:
 * callers pass through application(), which hands out the application object while loaded and
 * throws in other states. Synchronizing attaches the host's database and derives parameters and
 * language from it. Release destroys the shared objects early, while unload removes what is left
 * and returns to the initial state.
 */
#include "module/ModuleLifecycle.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/FormatSettings.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/ModuleApplication.h"
#include "screens/U_Erro.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"

#include <QApplication>
#include <QEvent>
#include <memory>
#include <stdexcept>

namespace {

// Loading leads from NotLoaded to Loaded or Failed, and release leads from Loaded to Released.
// Unload leads back to NotLoaded from any state.
enum class State
{
    NotLoaded,
    Loaded,
    Released,
    Failed
};

State s_state = State::NotLoaded;
QString s_loadFailure;
korva::ui::ModuleApplication *s_application = nullptr;

constexpr int portuguese = 1;

// Each variable is cleared before its object goes, so that none ever refers to a destroyed one.
template <typename T> void destroy(T *&variable)
{
    T *object = variable;
    variable = nullptr;
    // Forms are given up through their own dispose, other types are deleted directly. A null
    // variable is harmless in both branches.
    if constexpr (std::is_base_of_v<korva::ui::Form, T>) {
        if (object)
            object->dispose();
    } else {
        delete object;
    }
}

void createLoadTimeObjects(korva::ui::ModuleApplication &application)
{
    F_PesquisaGlobal = application.createForm<TF_PesquisaGlobal>();
    F_PesquisaGlobal2 = application.createForm<TF_PesquisaGlobal2>();
    F_PesquisaGlobal5 = application.createForm<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5Report = application.createForm<TF_PesquisaGlobal5Report>();
    F_Erro = application.createForm<TF_Erro>();
    DataModule_Library = new TDataModule_Library();
    application.adopt(DataModule_Library);
    korva::db::FormatSettings::global().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

// The call to application() is there for its check: it throws unless the module is loaded, so the
// pointer is not dereferenced after release has cleared it.
TDataModule_Library &dataModule()
{
    ModuleLifecycle::application();
    return *DataModule_Library;
}

} // namespace

void ModuleLifecycle::load()
{
    // A second load does nothing, and a failed one is not retried until unload has reset the
    // state.
    if (s_state != State::NotLoaded)
        return;
    // The cast gives null both when no application exists and when the host has a plain
    // QCoreApplication, which cannot carry widgets.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        s_state = State::Failed;
        s_loadFailure = QStringLiteral("The module needs the host's QApplication to exist when it "
                                       "is loaded");
        return;
    }
    try {
        s_application = new korva::ui::ModuleApplication();
        createLoadTimeObjects(*s_application);
        s_state = State::Loaded;
    } catch (const std::exception &error) {
        // The failure is stored instead of thrown, since load runs during static initialisation,
        // where an escaping exception would end the process. application() reports the text later.
        // A partly built s_application is kept for unload to delete.
        s_state = State::Failed;
        s_loadFailure = QString::fromUtf8(error.what());
    }
}

void ModuleLifecycle::unload()
{
    if (QCoreApplication::instance()) {
        // Objects released for later deletion must go while their code is still loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete s_application;
        // The second pass handles deletions that were queued while the application object was
        // being destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        // Without the host's application its windows cannot be destroyed any more, nor be told
        // that their data sets close; the data module can, and must leave the process-wide
        // session.
        if (DataModule_Library)
            for (korva::db::Database *database :
                 DataModule_Library->findChildren<korva::db::Database *>())
                database->forgetDataSets();
        delete DataModule_Library;
    }
    // The objects are gone by now, so the globals are cleared before anything can follow them, and
    // a later load starts afresh.
    s_application = nullptr;
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal5Report = nullptr;
    F_Erro = nullptr;
    DataModule_Library = nullptr;
    s_state = State::NotLoaded;
}

korva::ui::ModuleApplication &ModuleLifecycle::application()
{
    switch (s_state) {
    case State::Loaded:
        return *s_application;
    case State::Failed:
        throw std::runtime_error("The module could not load: " + s_loadFailure.toStdString());
    case State::Released:
        throw std::runtime_error("The module has been released by LibExit");
    case State::NotLoaded:
        break;
    }
    throw std::runtime_error("The module is not loaded");
}

void ModuleLifecycle::synchronize(korva::db::DatabaseHandle handle)
{
    // Fetched first, so that a module that is not loaded throws before the database is touched.
    korva::ui::ModuleApplication &app = application();
    korva::db::Database &database1 = *dataModule().Database1;
    app.createHandle();
    // Through the variable: once LibExit has destroyed the error window, errors get the default
    // display instead of reaching a destroyed object.
    app.setOnException([](QObject *sender, const std::exception &error) {
        if (F_Erro)
            F_Erro->Translate(sender, error);
        else
            korva::ui::ModuleApplication::showException(error);
    });
    // Data sets are closed before their database, and the database is closed before it takes over
    // the host's handle.
    database1.closeDataSets();
    database1.close();
    database1.attach(handle);
    // The parameters are read while the handle is attached, but set while it is detached. The
    // second attach then connects with them in place.
    const QString parameters = GetParametrosBDE();
    database1.detach();
    database1.setParams(linesOf(parameters));
    database1.attach(handle);
    dataModule().siLangDispatcher_Main->setActiveLanguage(
        languageOf(database1.paramValue(QStringLiteral("LANGUAGE"))));
}

void ModuleLifecycle::release()
{
    // A repeated release, or one after a failed load, does nothing. The application object itself
    // survives until unload.
    if (s_state != State::Loaded)
        return;
    destroy(F_PesquisaGlobal);
    destroy(F_PesquisaGlobal2);
    destroy(F_PesquisaGlobal5);
    destroy(F_PesquisaGlobal5Report);
    destroy(F_Erro);
    // Goes last, after the windows.
    destroy(DataModule_Library);
    s_state = State::Released;
}

QStringList ModuleLifecycle::linesOf(const QString &text)
{
    QString normalized = text;
    // Pairs must be replaced before single carriage returns, or each "\r\n" would turn into two
    // line breaks. "A=1\r\nB=2\r\n" becomes "A=1\nB=2\n", loses its last break and splits into
    // "A=1" and "B=2".
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normalized.endsWith(QLatin1Char('\n')))
        normalized.chop(1);
    // Empty text gives an empty list, whereas a lone line break gives a list with one empty line.
    // One closing break is dropped, so further blank lines at the end are kept.
    return normalized.isEmpty() && text.isEmpty() ? QStringList()
                                                  : normalized.split(QLatin1Char('\n'));
}

int ModuleLifecycle::languageOf(const QString &value)
{
    // Text that yields no integer falls back to 1, so a missing or malformed setting does not stop
    // synchronization.
    return korva::db::format::textToInteger(value).value_or(portuguese);
}
