#include "hostdb/standin/StoredObjects.h"

#include "hostdb/adapter/sqlite/SequenceSql.h"
#include "hostdb/standin/Accounts.h"
#include "hostdb/standin/Sequences.h"
#include "hostdb/standin/SessionState.h"
#include "hostdb/standin/SqliteErrors.h"
#include "hostdb/standin/SqliteFailure.h"
#include "hostdb/standin/SqliteStatement.h"

#include <cmath>
#include <sqlite3.h>
#include <stdexcept>

namespace hostdb {

namespace {

using Routine = Catalog::Routine;

// Lets the stored code read and write the tables a session without the role may not.
class DefinerRights
{
public:
    explicit DefinerRights(SessionState &state) : m_state(state) { ++m_state.internalAccess; }
    ~DefinerRights() { --m_state.internalAccess; }
    DefinerRights(const DefinerRights &) = delete;
    DefinerRights &operator=(const DefinerRights &) = delete;

private:
    SessionState &m_state;
};

SessionState &stateOf(sqlite3_context *context)
{
    return *static_cast<SessionState *>(sqlite3_user_data(context));
}

QVariant argument(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    }
}

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultVariant(sqlite3_context *context, const QVariant &value)
{
    if (value.isNull())
        sqlite3_result_null(context);
    else if (value.typeId() == QMetaType::Double)
        sqlite3_result_double(context, value.toDouble());
    else if (value.typeId() == QMetaType::LongLong)
        sqlite3_result_int64(context, value.toLongLong());
    else
        resultText(context, value.toString());
}

QVariant companyValue(const QVariant &code)
{
    if (code.isNull())
        return {};
    bool numeric = false;
    const double number = code.toDouble(&numeric);
    if (!numeric)
        throw std::runtime_error("ORA-06502: PL/SQL: numeric or value error: character to number "
                                 "conversion error");
    if (std::floor(number) == number && std::fabs(number) < 9.0e15)
        return qlonglong(number);
    return number;
}

// The session's company filter of the accounting tables: every company before SET_EMPRESA.
const QString companyCondition = QStringLiteral("(?1 IS NULL OR CODIGO_EMPRESA = ?1)");

// Runs one statement of the accounting package for the session's company.
qint64 forCompany(const SessionState &state, const QString &sql)
{
    SqliteStatement statement(state.db, sql + companyCondition);
    statement.bind(1, state.company);
    // A statement that returns a row returns only that one.
    return statement.step() ? statement.integer(0) : 0;
}

void setNlsParameters(SessionState &state, sqlite3_context *context, sqlite3_value **)
{
    state.nls.insert(QStringLiteral("NLS_DATE_FORMAT"), QStringLiteral("DD/MM/YYYY HH24:MI:SS"));
    state.nls.insert(QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(",."));
    state.nls.insert(QStringLiteral("NLS_LANGUAGE"), QStringLiteral("BRAZILIAN PORTUGUESE"));
    sqlite3_result_null(context);
}

void setEmpresa(SessionState &state, sqlite3_context *context, sqlite3_value **values)
{
    state.company = companyValue(argument(values[0]));
    sqlite3_result_null(context);
}

void getEmpresa(SessionState &state, sqlite3_context *context, sqlite3_value **)
{
    resultVariant(context, state.company);
}

// USER, and SYS_CONTEXT('USERENV', ...) for what a session can ask about itself.
void sessionUser(SessionState &state, sqlite3_context *context, sqlite3_value **)
{
    resultText(context, state.user.toUpper());
}

void sysContext(SessionState &state, sqlite3_context *context, sqlite3_value **values)
{
    const QString space = argument(values[0]).toString().toUpper();
    const QString name = argument(values[1]).toString().toUpper();
    if (space != QLatin1String("USERENV"))
        throw OracleError(2003, QStringLiteral("invalid USERENV parameter"));
    if (name == QLatin1String("SESSION_USER") || name == QLatin1String("CURRENT_USER") ||
        name == QLatin1String("CURRENT_SCHEMA") || name == QLatin1String("OS_USER"))
        resultText(context, state.user.toUpper());
    else if (name == QLatin1String("LANGUAGE") || name == QLatin1String("LANG"))
        resultText(context, state.nls.value(QStringLiteral("NLS_LANGUAGE")));
    else if (name == QLatin1String("DB_NAME") || name == QLatin1String("INSTANCE_NAME"))
        resultText(context, QStringLiteral("KORVA"));
    else
        throw OracleError(2003, QStringLiteral("invalid USERENV parameter"));
}

void mensagemErro(SessionState &state, sqlite3_context *context, sqlite3_value **values)
{
    const QString raw = argument(values[0]).toString();
    if (raw.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    SqliteStatement rules(state.db, QStringLiteral("SELECT TRECHO, MENSAGEM FROM "
                                                   "korva__erro_traducao ORDER BY ORDEM, "
                                                   "ID_ERRO_TRADUCAO"));
    while (rules.step()) {
        if (!rules.isNull(0) && raw.contains(rules.text(0))) {
            resultVariant(context, rules.isNull(1) ? QVariant() : QVariant(rules.text(1)));
            return;
        }
    }
    sqlite3_result_null(context);
}

void clearInconsistencies(const SessionState &state)
{
    forCompany(state,
               QStringLiteral("DELETE FROM korva_fis__inconsistencia_contabilizacao WHERE "));
}

// Records the company's inconsistencies anew: rows a run left behind when it ended before
// clearing them are replaced, not added to.
void gravaInconsistencia(SessionState &state, sqlite3_context *context, sqlite3_value **)
{
    clearInconsistencies(state);
    forCompany(
        state,
        QStringLiteral("INSERT INTO korva_fis__inconsistencia_contabilizacao (ID_INCONSISTENCIA, "
                       "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) SELECT "
                       "(SELECT IFNULL(MAX(ID_INCONSISTENCIA), 0) FROM "
                       "korva_fis__inconsistencia_contabilizacao) + ROW_NUMBER() OVER (ORDER BY "
                       "ID_CONTABILIZACAO), CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
                       "DESCRICAO_ERRO FROM korva_fis__contabilizacao_pendente WHERE "
                       "DESCRICAO_ERRO IS NOT NULL AND "));
    sqlite3_result_null(context);
}

void zeraInconsistencia(SessionState &state, sqlite3_context *context, sqlite3_value **)
{
    clearInconsistencies(state);
    sqlite3_result_null(context);
}

// The on-line posting: pending entries without an error are posted (removed); any entry with an
// error makes the whole posting fail as the accounting package reports it.
void contabiliza(SessionState &state, sqlite3_context *context, sqlite3_value **)
{
    const qint64 count =
        forCompany(state, QStringLiteral("SELECT COUNT(*) FROM korva_fis__contabilizacao_pendente "
                                         "WHERE DESCRICAO_ERRO IS NOT NULL AND "));
    if (count > 0) {
        const QString message =
            QStringLiteral("ORA-20001: CTB_ONLINE - Contabilização on-line não realizada: %1 "
                           "inconsistência(s) encontrada(s)")
                .arg(count);
        throw std::runtime_error(message.toStdString());
    }
    forCompany(state, QStringLiteral("DELETE FROM korva_fis__contabilizacao_pendente WHERE "));
    sqlite3_result_null(context);
}

void propriedadeRuralLoteCidade(SessionState &state, sqlite3_context *context,
                                sqlite3_value **values)
{
    SqliteStatement query(state.db,
                          QStringLiteral("SELECT p.NOME || ' - ' || p.CIDADE || '/' || p.UF FROM "
                                         "korva_pec__lote_abate la JOIN "
                                         "korva_pec__propriedade_rural p ON "
                                         "p.ID_PROPRIEDADE_RURAL = la.ID_PROPRIEDADE_RURAL WHERE "
                                         "la.ID_LOTE_ABATE = ?"));
    query.bind(1, argument(values[0]));
    if (query.step() && !query.isNull(0))
        resultText(context, query.text(0));
    else
        sqlite3_result_null(context);
}

qint64 wholeSeconds(const QVariant &value)
{
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    if (!numeric || std::floor(number) != number || !StandInClock::acceptsOffset(qint64(number)))
        throw std::runtime_error("ORA-06502: PL/SQL: numeric or value error: the clock offset must "
                                 "be a whole number of seconds within a hundred years");
    return qint64(number);
}

// Moves the server's clock for every session of the file; NULL brings back the setting's offset.
void setClockOffset(SessionState &state, sqlite3_context *context, sqlite3_value **values)
{
    if (state.requiresRole)
        throw std::runtime_error("ORA-01031: insufficient privileges");
    const QVariant seconds = argument(values[0]);
    state.clock().setOffset(seconds.isNull() ? std::nullopt
                                             : std::optional<qint64>(wholeSeconds(seconds)));
    sqlite3_result_null(context);
}

void setRole(SessionState &state, sqlite3_context *context, sqlite3_value **values)
{
    const QString role = argument(values[0]).toString().toUpper();
    const QVariant password = argument(values[1]);
    const Accounts::RoleCheck check = Accounts(state.db).checkRole(role, password.toString());
    if (check == Accounts::RoleCheck::NoSuchRole)
        throw std::runtime_error(
            QStringLiteral("ORA-01924: role '%1' not granted or does not exist")
                .arg(role)
                .toStdString());
    if (check == Accounts::RoleCheck::WrongPassword || password.isNull())
        throw std::runtime_error(
            QStringLiteral("ORA-01979: missing or invalid password for role '%1'")
                .arg(role)
                .toStdString());
    state.enabledRoles = {role};
    sqlite3_result_null(context);
}

using Body = void (*)(SessionState &, sqlite3_context *, sqlite3_value **);

template <Body body> void call(sqlite3_context *context, int, sqlite3_value **values)
{
    SessionState &state = stateOf(context);
    try {
        DefinerRights rights(state);
        body(state, context, values);
    } catch (const SqliteFailure &failure) {
        // Raised as the server raises it, so that a lock is busy here as in a plain statement.
        const QByteArray message =
            SqliteErrors::toOracle(failure.code(), QString::fromUtf8(failure.what()),
                                   failure.systemErrno())
                .message()
                .toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

struct Definition
{
    const char *qualifiedName;
    Routine signature;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
};

Routine procedure(const QStringList &parameters = {})
{
    const auto arguments = int(parameters.size());
    return Routine{false, ColumnType::Unknown, arguments, arguments, parameters};
}

Routine function(ColumnType type, const QStringList &parameters = {})
{
    const auto arguments = int(parameters.size());
    return Routine{true, type, arguments, arguments, parameters};
}

const std::vector<Definition> &definitions()
{
    static const std::vector<Definition> all = {
        {"KORVA.SET_NLS_PARAMETERS", procedure(), call<setNlsParameters>},
        {"KORVA.PKG_KORVA.SET_EMPRESA", procedure({QStringLiteral("P_EMPRESA")}), call<setEmpresa>},
        {"KORVA.PKG_KORVA.GET_EMPRESA", function(ColumnType::Number), call<getEmpresa>},
        {"SYS.STANDARD.USER", function(ColumnType::Text), call<sessionUser>},
        {"SYS.STANDARD.SYS_CONTEXT",
         function(ColumnType::Text, {QStringLiteral("NAMESPACE"), QStringLiteral("PARAMETER")}),
         call<sysContext>},
        {"KORVA.PKG_ERRO.MENSAGEM_ERRO", function(ColumnType::Text, {QStringLiteral("P_MENSAGEM")}),
         call<mensagemErro>},
        {"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", procedure(),
         call<gravaInconsistencia>},
        {"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", procedure(),
         call<zeraInconsistencia>},
        {"KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA", procedure(), call<contabiliza>},
        {"KORVA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE",
         function(ColumnType::Text, {QStringLiteral("P_ID_LOTE_ABATE")}),
         call<propriedadeRuralLoteCidade>},
        {"KORVA.PKG_STANDIN.SET_CLOCK_OFFSET", procedure({QStringLiteral("P_SEGUNDOS")}),
         call<setClockOffset>},
    };
    return all;
}

void registerFunction(sqlite3 *db, const QString &name, int arguments, SessionState *state,
                      void (*function)(sqlite3_context *, int, sqlite3_value **))
{
    if (sqlite3_create_function_v2(db, name.toUtf8().constData(), arguments, SQLITE_UTF8, state,
                                   function, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

void StoredObjects::install(sqlite3 *db, SessionState *state)
{
    for (const Definition &definition : definitions())
        registerFunction(db, sqliteRoutineName(QLatin1String(definition.qualifiedName)),
                         definition.signature.maxArguments, state, definition.function);
    registerFunction(db, setRoleFunction(), 2, state, call<setRole>);
    registerFunction(db, SequenceSql::createFunction(), 8, state, call<Sequences::create>);
    registerFunction(db, SequenceSql::dropFunction(), 2, state, call<Sequences::drop>);
    registerFunction(db, SequenceSql::checkFunction(), 2, state, call<Sequences::check>);
    registerFunction(db, SequenceSql::nextFunction(), 3, state, call<Sequences::next>);
    registerFunction(db, SequenceSql::currentFunction(), 2, state, call<Sequences::current>);
}

const StoredObjects::RoutineList &StoredObjects::routines()
{
    static const RoutineList list = [] {
        RoutineList result;
        for (const Definition &definition : definitions())
            result.emplace_back(QLatin1String(definition.qualifiedName), definition.signature);
        return result;
    }();
    return list;
}

QString StoredObjects::setRoleFunction()
{
    return QStringLiteral("korva__set_role");
}

ServerClock StoredObjects::serverClock(SessionState *state)
{
    return [state] {
        const DefinerRights rights(*state);
        return state->clock().now();
    };
}

SessionLanguage StoredObjects::sessionLanguage(const SessionState *state)
{
    return [state] {
        return state->nls.value(QStringLiteral("NLS_DATE_LANGUAGE"),
                                state->nls.value(QStringLiteral("NLS_LANGUAGE")));
    };
}

} // namespace hostdb
