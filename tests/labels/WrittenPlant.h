#pragma once

#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/Credentials.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

// A stand-in file written row by row for one test, then reached through Data_Base.
class WrittenPlant
{
public:
    WrittenPlant()
        : m_credenciais(hostdb::Credentials::random()),
          m_escritor(hostdb::Fixture::createEmpty(filePath(), m_credenciais))
    {
    }

    void insert(const QString &tabela, const QVariantMap &linha)
    {
        m_escritor->insert(tabela, linha);
    }

    void execute(const QString &sql) { m_escritor->exec(sql); }

    // Finishes the file and opens Data_Base on it.
    korva::db::Database &open()
    {
        m_escritor->finish();
        m_escritor.reset();
        m_banco = std::make_unique<korva::db::Database>();
        m_banco->setAlias(QStringLiteral("Data_Base"));
        m_banco->setLoginPrompt(false);
        m_banco->setParams({QStringLiteral("SERVER NAME=") + filePath(),
                            QStringLiteral("USER NAME=") + m_credenciais.user,
                            QStringLiteral("PASSWORD=") + m_credenciais.password});
        m_banco->open();
        return *m_banco;
    }

private:
    QString filePath() const { return m_pasta.filePath(QStringLiteral("host.db")); }

    QTemporaryDir m_pasta;
    hostdb::Credentials m_credenciais;
    std::unique_ptr<hostdb::DatabaseWriter> m_escritor;
    std::unique_ptr<korva::db::Database> m_banco;
};
