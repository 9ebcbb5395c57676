#include "host/Preflight.h"

#include "data/SessaoOracle.h"
#include "host/ModuleStatements.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"
#include "screens/Statements.h"

#include <QStringList>
#include <exception>

namespace {

QString oneLine(const QString &message)
{
    return message.split(u'\n', Qt::SkipEmptyParts).join(u' ');
}

} // namespace

Preflight::Preflight(FILE *out, const QString &alias) : m_out(out), m_alias(alias) {}

void Preflight::prepare(korva::db::Query &query, const QString &text) const
{
    query.setDatabaseName(m_alias);
    query.setSql(text);
    // Null binds: every filter of the module's statements then selects nothing.
    for (int i = 0; i < query.params().count(); ++i)
        query.params().at(i).clear();
}

bool Preflight::check(const QString &name, const std::function<void()> &step)
{
    QString failure;
    try {
        step();
    } catch (const std::exception &error) {
        failure = translated(QString::fromUtf8(error.what()));
    }
    report(name, failure);
    return failure.isEmpty();
}

int Preflight::run()
{
    checkRole();
    for (const ModuleStatement &statement : moduleStatements())
        checkStatement(statement);
    std::fprintf(m_out, "%d checks: %d ok, %d failed\n", m_passed + m_failed, m_passed, m_failed);
    std::fflush(m_out);
    return m_failed == 0 ? 0 : 1;
}

void Preflight::checkRole()
{
    const QString name = QStringLiteral("role KORVA_USER");
    const QString password = korva::Settings::text(QStringLiteral("role/password"));
    if (password.isEmpty()) {
        std::fprintf(m_out,
                     "%s: skipped, role/password is not set (only a connection the module "
                     "opens itself enables the role)\n",
                     qPrintable(name));
        return;
    }
    QString failure;
    try {
        korva::db::Query query;
        prepare(query, ComandoHabilitarPapel(password));
        query.execute();
    } catch (const std::exception &error) {
        failure = translated(QString::fromUtf8(error.what()));
    }
    // The password is part of the statement; no message may carry it on.
    report(name, failure.replace(password, QStringLiteral("********")));
}

void Preflight::checkStatement(const ModuleStatement &statement)
{
    check(statement.name, [&] {
        korva::db::Query query;
        if (statement.query) {
            prepare(query, statement.text);
            query.open();
        } else {
            prepare(query, compiledOnly(statement.text));
            query.execute();
        }
    });
}

QString Preflight::translated(const QString &message) const
{
    try {
        korva::db::Query translation;
        prepare(translation, korva::screens::statements().text(QStringLiteral("MensagemErro")));
        translation.paramByName(korva::screens::nomes::MensagemErro::mensagemOriginal)
            .setAsString(message);
        translation.open();
        const QString text =
            translation.fieldByName(korva::screens::nomes::MensagemErro::mensagem).asString();
        // The raw message beside the translation: plant IT looks the server's code up.
        return text.isEmpty() || text == message
                   ? oneLine(message)
                   : oneLine(text) + QStringLiteral(" [") + oneLine(message) + u']';
    } catch (const std::exception &) {
        // Without the translation function the raw message is all there is; its own failure is
        // the line of MensagemErro.
        return oneLine(message);
    }
}

void Preflight::report(const QString &name, const QString &failure)
{
    if (failure.isEmpty())
        ++m_passed;
    else
        ++m_failed;
    std::fputs(qPrintable(name + QStringLiteral(": ") +
                          (failure.isEmpty() ? QStringLiteral("ok") : failure) + u'\n'),
               m_out);
    std::fflush(m_out);
}
