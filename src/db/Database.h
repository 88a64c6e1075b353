#pragma once
// A named database connection: closed, attached to a borrowed libpq session, or an own
// session opened from its NAME=VALUE parameters.
#include "Types.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

typedef struct pg_conn PGconn;

namespace orbex::db {

class Query;

class Database : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Attached, Own };

    explicit Database(const QString& databaseName, QObject* parent = nullptr);
    ~Database() override;

    // The registry of named connections (names match without regard to case).
    static Database* find(const QString& databaseName);

    const QString& databaseName() const { return name_; }
    State state() const { return state_; }
    bool connected() const { return state_ != State::Closed; }

    // NAME=VALUE lines; replacing them does not touch an open connection.
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines) { params_ = lines; }
    // Value of the first line named `name` (without regard to case); empty when missing.
    QString param(const QString& name) const;
    bool hasParam(const QString& name) const;

    // Borrows the host's session. Attach does not run afterConnect; detach and close
    // never close a borrowed session.
    void attach(PGconn* handle);
    void detach();
    // Opens an own session from the parameters when closed (runs afterConnect).
    // USER NAME, PASSWORD, SERVER NAME (libpq host or service) and DATABASE NAME are read
    // from the parameters; what is missing comes from the libpq environment (PG* variables,
    // password file). Nothing is logged.
    void open();
    // Closes every dataset using this connection, then drops the session.
    void close();
    void closeDatasets();

    // The session, opening an own one if closed.
    PGconn* handle();

    void startTransaction();
    void commit();
    void rollback();
    // Read from the server session's state, not tracked by hand.
    bool inTransaction() const;

    // Runs after an own session was opened (not on attach).
    std::function<void(Database&)> afterConnect;

    // Whether statements pass through the Oracle-dialect rewriter (on by default).
    bool rewriteSql() const { return rewrite_; }
    void setRewriteSql(bool on) { rewrite_ = on; }

    // Datasets register themselves so closing the connection closes them.
    void registerQuery(Query* q);
    void unregisterQuery(Query* q);
    // Called when a COMMIT or ROLLBACK sent through this connection ended the session's
    // transaction; emits transactionEnded.
    void notifyTransactionEnded(bool committed) { emit transactionEnded(committed); }

signals:
    // The datasets settle (commit) or forget (rollback) the cached updates applied in it.
    void transactionEnded(bool committed);

public:

    // The data type of a result column's type OID. Types of extensions (orafce's DATE and
    // VARCHAR2) are looked up in the catalog once per session.
    DataType typeOf(unsigned oid);
    // The type dates are bound as: orafce's DATE where the server has it (so that NVL and
    // friends resolve against SYSDATE and TO_DATE), else timestamp. Looked up once per session.
    unsigned dateParamType();

    // The table and column (names as the catalog holds them) of a result column that reads a
    // table's column as it is (libpq's PQftable and PQftablecol); empty names when unknown.
    // Each table's columns are looked up once per session.
    struct ColumnOrigin {
        QString schema, table, column;
        bool view = false;  // the table is a view
        unsigned type = 0;  // the column's type OID and modifier (numeric's precision and scale)
        int typmod = -1;
    };
    ColumnOrigin columnOrigin(unsigned table, int column);

    // Statements with text values of unknown type, by text and parameter types: whether the
    // server needed the texts typed as text (of the current session).
    QHash<QByteArray, bool>& textTypedStatements() { return textTyped_; }

    // Statements sent to the server through this connection (for measurements).
    quint64 statementsSent() const { return statements_; }
    void countStatement() { ++statements_; }
    // Round trips to the server through this connection: each wait for its answers, however
    // many statements it carried (for measurements).
    quint64 roundTrips() const { return roundTrips_; }
    void countRoundTrip() { ++roundTrips_; }
    // While set, every statement sent is added to `trace` as its text, then " | " and its
    // values ("<null>" for Null), for measurements; nullptr stops it.
    void setStatementTrace(QStringList* trace) { trace_ = trace; }
    void traceStatement(const QByteArray& text, const QStringList& values = {})
    {
        if (trace_) trace_->append(QString::fromUtf8(text) + QStringLiteral(" | ") + values.join(QStringLiteral(", ")));
    }
    bool tracing() const { return trace_ != nullptr; }

private:
    QString name_;
    QStringList params_;
    State state_ = State::Closed;
    PGconn* conn_ = nullptr;
    bool rewrite_ = true;
    std::vector<Query*> queries_;
    QHash<unsigned, DataType> extensionTypes_;  // of the current session
    unsigned dateParamType_ = 0;                // of the current session; 0: not looked up
    QHash<QByteArray, bool> textTyped_;         // of the current session
    QHash<quint64, ColumnOrigin> origins_;      // of the current session, by table << 16 | column
    quint64 statements_ = 0;
    quint64 roundTrips_ = 0;
    QStringList* trace_ = nullptr;

    void dropSession();
};

}  // namespace orbex::db
