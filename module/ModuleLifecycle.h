#pragma once

#include "platform/db/DatabaseHandle.h"
#include "platform/ui/Forward.h"

#include <QString>
#include <QStringList>

// What the module does when it is loaded, handed the host's database, released and unloaded.
class ModuleLifecycle
{
public:
    // The library's start-up: the module application object, then the load-time objects in their
    // order and the module-wide short date format. Never throws: a failure is kept and reported
    // by the exports.
    static void load();
    // The library's shut-down: whatever the application object still owns goes with it.
    static void unload();

    // DBSync: attaches Data_Base to the host's handle and takes over its connection parameters.
    static void synchronize(korva::db::DatabaseHandle handle);
    // LibExit: destroys the load-time objects in the order of their creation.
    static void release();

    // Throws std::runtime_error when the module did not load or has been released.
    static korva::ui::ModuleApplication &application();

    // The lines of a text as the platform's string lists take it: CR, LF or CR LF end a line and
    // a final line break adds no empty line.
    static QStringList linesOf(const QString &text);
    // The LANGUAGE parameter as a number; 1 when missing or not an integer.
    static int languageOf(const QString &value);
};
