#pragma once

#include "platform/db/ParamList.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace korva::db {

class Connection;
class Database;
class Field;
class Session;
class Statement;

// A statement on the database of its alias, with named parameters and, once open, a current row
// over the rows fetched so far. Rows are fetched as the current row or a model asks for them.
// Every failure is a DatabaseError; an exception of an after-open handler leaves open() with the
// query open.
class Query : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Query)

public:
    using Handler = std::function<void(Query *sender)>;

    // The alias is resolved in the session (the default session when none is given).
    explicit Query(QObject *parent = nullptr, Session *session = nullptr);
    ~Query() override;

    QString databaseName() const;
    void setDatabaseName(const QString &alias);
    // The database of the alias, found without regard to case; throws DatabaseError when none.
    Database &database() const;

    // The text as lines. Setting it closes the query and rebuilds the parameters from the names
    // it binds (":name", each name once); parameters that stay keep their values.
    QStringList sql() const;
    void setSql(const QStringList &lines);
    void setSql(const QString &text);
    void addSql(const QString &line);
    void clearSql();
    QString text() const;

    ParamList &params();
    // Throws DatabaseError when the statement has no such parameter.
    Param &paramByName(const QString &name);

    // Runs the statement and moves to its first row; after-open runs last. Opens the database's
    // own connection when it is not connected.
    void open();
    // Does nothing when closed; after-close runs last.
    void close();
    // Runs a statement that returns no rows (DML, PL/SQL block, SET ROLE); its output
    // parameters take the values the statement gave them.
    void execute();
    bool isActive() const;
    // Rows changed by the last execute().
    int rowsAffected() const;

    void first();
    void next();
    void prior();
    // Fetches every row and moves to the last.
    void last();
    // Whether a move went past the last row (or the result is empty).
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    // The current row, counted from 0; -1 when there is none.
    int recordNumber() const;
    // Moves to a row, fetching up to it; false when the result has fewer rows.
    bool moveTo(int row);

    // Rows fetched so far; all of them once allRowsFetched().
    int fetchedRowCount() const;
    bool allRowsFetched() const;
    // Fetches up to `count` more rows; returns how many came.
    int fetchRows(int count);
    QVariant value(int row, int column) const;

    int fieldCount() const;
    Field &field(int index);
    // Without regard to case; nullptr when there is none.
    Field *findField(const QString &name);
    // Throws DatabaseError "Field 'NAME' not found".
    Field &fieldByName(const QString &name);
    QStringList fieldNames() const;

    void setAfterOpen(Handler handler);
    void setAfterClose(Handler handler);

Q_SIGNALS:
    void opened();
    void closed();
    void currentRowChanged();
    void rowsFetched(int firstRow, int lastRow);
    // A field's display format changed, so its display text may have.
    void displayChanged();

private:
    friend class Field;
    friend class Database;

    void runStatement(bool expectRows);
    void readOutputs();
    void releaseStatement();
    // Keeps the statement for the next run when its connection runs statements again.
    void retireStatement();
    std::unique_ptr<Statement> idleStatementOn(const std::shared_ptr<Connection> &connection);
    void discardResult();
    bool fetchOne();
    void setCurrentRow(int row);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace korva::db
