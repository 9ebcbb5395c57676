#pragma once

#include "hostdb/generator/BarcodeSample.h"
#include "hostdb/generator/DataGenerator.h"
#include "hostdb/standin/Credentials.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

// The small generated plant, written once and copied fresh for every test, reached through
// Data_Base with a current company.
class GeneratedPlant
{
public:
    GeneratedPlant() : m_credenciais(hostdb::Credentials::random())
    {
        m_amostras = hostdb::DataGenerator::create(pathOf(u"original.db"), m_credenciais, {});
    }

    QString filePath() const { return pathOf(u"host.db"); }
    const hostdb::Credentials &credentials() const { return m_credenciais; }

    QStringList loginParams() const
    {
        return {QStringLiteral("SERVER NAME=") + filePath(),
                QStringLiteral("USER NAME=") + m_credenciais.user,
                QStringLiteral("PASSWORD=") + m_credenciais.password};
    }

    // A fresh copy of the plant; with an alias, a database of that alias opened on it.
    void renew(const QString &alias = QStringLiteral("Data_Base"))
    {
        close();
        QFile::remove(filePath());
        if (!QFile::copy(pathOf(u"original.db"), filePath()))
            throw std::runtime_error("cannot copy the plant");
        if (alias.isEmpty())
            return;
        m_banco = std::make_unique<korva::db::Database>();
        m_banco->setAlias(alias);
        m_banco->setLoginPrompt(false);
        m_banco->setParams(loginParams());
        m_banco->open();
    }

    void close() { m_banco.reset(); }
    korva::db::Database *database() const { return m_banco.get(); }

    static void execute(const QString &comando, const QString &alias = QStringLiteral("Data_Base"))
    {
        korva::db::Query query;
        query.setDatabaseName(alias);
        query.setSql(comando);
        query.execute();
    }

    static void setCompany(int empresa, const QString &alias = QStringLiteral("Data_Base"))
    {
        execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(%1); END;").arg(empresa), alias);
    }

    // The sample reading whose expected outcome is that status or message.
    hostdb::BarcodeSample sample(const QString &esperado) const
    {
        for (const hostdb::BarcodeSample &item : m_amostras) {
            if (item.expected == esperado)
                return item;
        }
        qFatal("no sample reading that gives %s", qPrintable(esperado));
    }

    // The sample reading whose comment has that text.
    hostdb::BarcodeSample sampleAbout(const QString &trecho) const
    {
        for (const hostdb::BarcodeSample &item : m_amostras) {
            if (item.comment.contains(trecho))
                return item;
        }
        qFatal("no sample reading about %s", qPrintable(trecho));
    }

    // The environment of a demo host on the plant's file: its login, and the named workstation
    // when one is given.
    QProcessEnvironment hostEnvironment(const QString &estacao = QString()) const
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("KORVA_DATABASE_USERNAME"), m_credenciais.user);
        ambiente.insert(QStringLiteral("KORVA_DATABASE_PASSWORD"), m_credenciais.password);
        ambiente.insert(QStringLiteral("KORVA_ROLE_PASSWORD"), m_credenciais.rolePassword);
        if (!estacao.isEmpty())
            ambiente.insert(QStringLiteral("ClientName"), estacao);
        return ambiente;
    }

    // Runs the demo host without a window on the plant's file, in the folder, as the named
    // workstation when one is given; what it printed, and its exit code.
    QString runHost(const QStringList &argumentos, const QString &pasta, int &codigo,
                    const QString &estacao = QString()) const
    {
        const korva::test::ProgramRun execucao = korva::test::runProgram(
            QDir(qEnvironmentVariable("KORVA_BINARY_DIR"))
                .filePath(QStringLiteral("bin/korva-host")),
            QStringList{QStringLiteral("--headless"), QStringLiteral("--db"), filePath()} +
                argumentos,
            hostEnvironment(estacao), pasta, 120000);
        codigo = execucao.exitCode;
        return execucao.out + execucao.err;
    }

private:
    QString pathOf(const char16_t *nome) const
    {
        return m_pasta.filePath(QString::fromUtf16(nome));
    }

    QTemporaryDir m_pasta;
    hostdb::Credentials m_credenciais;
    QList<hostdb::BarcodeSample> m_amostras;
    std::unique_ptr<korva::db::Database> m_banco;
};

// Clicks into the code field, replaces its text by typing and presses Enter, as an operator does.
inline void typeIntoField(QLineEdit *campo, const QString &codigo)
{
    QTest::mouseClick(campo, Qt::LeftButton);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, codigo);
    QTest::keyClick(campo, Qt::Key_Return);
}
