#pragma once

#include "hostdb/adapter/OracleAdapter.h"
#include "hostdb/adapter/model/Catalog.h"

#include <QString>
#include <utility>
#include <vector>

struct sqlite3;

namespace hostdb {

struct SessionState;

// The host's stored procedures, functions and role check, as SQLite functions of one session.
class StoredObjects
{
public:
    using RoutineList = std::vector<std::pair<QString, Catalog::Routine>>;

    static void install(sqlite3 *db, SessionState *state);
    // Qualified upper-case names, "KORVA.PKG_KORVA.GET_EMPRESA", with their signatures.
    static const RoutineList &routines();
    // The SQLite function behind SET ROLE ... IDENTIFIED BY.
    static QString setRoleFunction();
    // The session's server clock, for SYSDATE.
    static ServerClock serverClock(SessionState *state);
    // The session's date language, as KORVA.SET_NLS_PARAMETERS leaves it.
    static SessionLanguage sessionLanguage(const SessionState *state);
};

} // namespace hostdb
