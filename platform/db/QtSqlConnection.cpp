#include "platform/db/QtSqlConnection.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ParamLines.h"
#include "platform/db/Statement.h"
#include "platform/localtime/LocalDateTime.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace korva::db {

namespace {

QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("korva-db-%1").arg(counter.fetchAndAddRelaxed(1));
}

DatabaseError errorOf(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return DatabaseError(text, error.nativeErrorCode().toInt());
}

FieldType fieldTypeOf(const QMetaType &type)
{
    switch (type.id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return FieldType::Float;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return FieldType::DateTime;
    default:
        return FieldType::String;
    }
}

QVariant typedValue(const QVariant &value, FieldType type)
{
    if (value.isNull())
        return {};
    if (type == FieldType::DateTime && value.typeId() == QMetaType::QDate)
        // Its midnight as written: startOfDay() is an hour later on a day without one.
        return korva::LocalDateTime::of(value.toDate(), QTime(0, 0));
    if (type == FieldType::Float)
        return value.toDouble();
    return value;
}

QSql::ParamType bindTypeOf(ParamDirection direction)
{
    switch (direction) {
    case ParamDirection::Output:
        return QSql::Out;
    case ParamDirection::InputOutput:
        return QSql::InOut;
    case ParamDirection::Input:
        break;
    }
    return QSql::In;
}

class QtSqlStatement final : public Statement
{
public:
    QtSqlStatement(const QSqlDatabase &db, const QString &text) : m_query(db)
    {
        m_query.setForwardOnly(true);
        m_query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!m_query.prepare(text))
            throw errorOf(m_query.lastError());
    }

    void bind(const QString &name, const QVariant &value, FieldType,
              ParamDirection direction) override
    {
        m_query.bindValue(QLatin1Char(':') + name, value, bindTypeOf(direction));
    }
    QVariant boundValue(const QString &name) const override
    {
        return m_query.boundValue(QLatin1Char(':') + name);
    }
    void execute() override
    {
        if (!m_query.exec())
            throw errorOf(m_query.lastError());
        m_record = m_query.record();
    }
    int rowsAffected() const override { return m_query.numRowsAffected(); }
    int columnCount() const override { return m_query.isSelect() ? m_record.count() : 0; }
    QString columnName(int column) const override { return m_record.fieldName(column); }
    FieldType columnType(int column) const override
    {
        return fieldTypeOf(m_record.field(column).metaType());
    }
    bool next() override
    {
        if (m_query.next())
            return true;
        if (m_query.lastError().isValid())
            throw errorOf(m_query.lastError());
        return false;
    }
    QVariant value(int column) const override
    {
        return typedValue(m_query.value(column), columnType(column));
    }
    void finish() override { m_query.finish(); }

private:
    QSqlQuery m_query;
    QSqlRecord m_record;
};

} // namespace

QtSqlConnection::QtSqlConnection(const QString &driver, const QStringList &params)
    : m_connectionName(uniqueConnectionName())
{
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DatabaseError(QStringLiteral("Database driver '%1' is not available").arg(driver));
    m_db = QSqlDatabase::addDatabase(driver, m_connectionName);
    m_db.setDatabaseName(paramLineValue(params, QStringLiteral("SERVER NAME")));
    m_db.setUserName(paramLineValue(params, QStringLiteral("USER NAME")));
    m_db.setPassword(paramLineValue(params, QStringLiteral("PASSWORD")));
    if (!m_db.open()) {
        const DatabaseError error = errorOf(m_db.lastError());
        close();
        throw error;
    }
}

QtSqlConnection::~QtSqlConnection()
{
    close();
}

std::unique_ptr<Statement> QtSqlConnection::prepare(const QString &text)
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"), 3114);
    return std::make_unique<QtSqlStatement>(m_db, text);
}

void QtSqlConnection::close()
{
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool QtSqlConnection::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

} // namespace korva::db
