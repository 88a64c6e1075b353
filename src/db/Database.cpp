/*
 * Manages one PostgreSQL session per named database object, either opened here from "KEY=value"
 * parameters or borrowed from a caller through attach. The session opens lazily: the first use of
 * the handle connects. Closing first closes the registered queries, then drops the session
 * together with the type and column lookups cached for it. Those lookups ask the server's catalogs
 * once and are reused until the session ends, while failed ones are not stored.
 */
#include "Database.h"

#include "Errors.h"
#include "Query.h"
#include "Statement.h"

#include <libpq-fe.h>

#include <algorithm>

namespace orbex::db {

namespace {

// Built on first call, so a Database created during static initialization still finds a
// constructed list.
std::vector<Database*>& registry()
{
    static std::vector<Database*> all;
    return all;
}

// Built-in type OIDs (pg_type.h); anything from FirstNormalObjectId on is an extension's.
DataType builtinType(unsigned oid)
{
    switch (oid) {
    case 16: return DataType::Boolean;
    case 17: return DataType::Blob;
    case 20: case 21: case 23: case 26: return DataType::Integer;
    case 700: case 701: case 1700: return DataType::Float;
    case 1082: return DataType::Date;
    case 1114: case 1184: return DataType::DateTime;
    default: return DataType::String;
    }
}

constexpr unsigned kFirstNormalObjectId = 16384;

}  // namespace

Database::Database(const QString& databaseName, QObject* parent) : QObject(parent), name_(databaseName)
{
    registry().push_back(this);
}

Database::~Database()
{
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    close();
}

// Ignores case; if two objects share a name, the one created first is returned.
Database* Database::find(const QString& databaseName)
{
    for (Database* db : registry())
        if (db->name_.compare(databaseName, Qt::CaseInsensitive) == 0) return db;
    return nullptr;
}

// The first line with a matching key wins. The key is trimmed but the value is not: "PORT = 5432"
// yields " 5432", which is why open trims the port itself, whereas the password is passed on
// exactly as written.
QString Database::param(const QString& name) const
{
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        const QStringView key = QStringView(line).left(eq < 0 ? line.size() : eq).trimmed();
        if (key.compare(name, Qt::CaseInsensitive) == 0) return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

// Tells a key that is present with an empty value from one that is absent, which param cannot do.
bool Database::hasParam(const QString& name) const
{
    return std::any_of(params_.begin(), params_.end(), [&](const QString& line) {
        const qsizetype eq = line.indexOf(u'=');
        return QStringView(line).left(eq < 0 ? line.size() : eq).trimmed().compare(name, Qt::CaseInsensitive) == 0;
    });
}

// Whatever session was there is closed first, datasets included. A null handle therefore just
// leaves the object closed.
void Database::attach(PGconn* handle)
{
    if (state_ != State::Closed) close();
    if (!handle) return;
    conn_ = handle;
    state_ = State::Attached;
}

// Affects only a borrowed session; one opened here stays open.
void Database::detach()
{
    if (state_ == State::Attached) close();
}

void Database::open()
{
    if (state_ != State::Closed) return;
    // Keywords libpq does not get here come from its environment (PGHOST, PGUSER, PGPASSFILE ...).
    std::vector<QByteArray> keys, values;
    auto add = [&](const char* key, const QString& value) {
        // An empty value is left out so that libpq applies its own default for that keyword.
        if (value.isEmpty()) return;
        keys.emplace_back(key);
        values.push_back(value.toUtf8());
    };
    add("user", param(QStringLiteral("USER NAME")));
    add("password", param(QStringLiteral("PASSWORD")));
    const QString server = param(QStringLiteral("SERVER NAME")).trimmed();
    // The prefix is 8 characters long, so "service=prod" passes "prod" as a service name; other
    // text is taken as the host.
    if (server.startsWith(QStringLiteral("service="), Qt::CaseInsensitive)) add("service", server.mid(8));
    else add("host", server);
    add("port", param(QStringLiteral("PORT")).trimmed());
    add("dbname", param(QStringLiteral("DATABASE NAME")).trimmed());
    add("client_encoding", QStringLiteral("UTF8"));
    // These arrays only borrow the bytes held by keys and values, which must stay alive until the
    // connect call returns. libpq finds the end of each array by its null entry.
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw DatabaseError(message, QStringLiteral("08001"));
    }
    conn_ = conn;
    // Set before the hook runs, so statements the hook issues use this session instead of opening
    // another.
    state_ = State::Own;
    // A failing hook leaves the session open; its error reaches whoever needed the connection.
    if (afterConnect) afterConnect(*this);
}

void Database::close()
{
    // Queries go first, while the connection they may still need exists.
    closeDatasets();
    dropSession();
}

void Database::dropSession()
{
    // Only a session opened here is finished; an attached handle remains its owner's to close. The
    // caches go in both cases, because OIDs have meaning only within one database and the next
    // session may reach a different one.
    if (state_ == State::Own && conn_) PQfinish(conn_);
    conn_ = nullptr;
    state_ = State::Closed;
    extensionTypes_.clear();
    dateParamType_ = 0;
    textTyped_.clear();
    origins_.clear();
}

void Database::closeDatasets()
{
    // Iterates over a copy, so a query that unregisters itself while closing cannot invalidate the
    // loop.
    const std::vector<Query*> open = queries_;
    for (Query* q : open) q->close();
}

PGconn* Database::handle()
{
    if (state_ == State::Closed) open();
    return conn_;
}

// Calls do not nest: a second start inside an open transaction does nothing, and the first commit
// or rollback ends it for everyone.
void Database::startTransaction()
{
    if (!inTransaction()) detail::execCommand(*this, "BEGIN");
}

void Database::commit()
{
    if (inTransaction()) detail::execCommand(*this, "COMMIT");
}

void Database::rollback()
{
    if (inTransaction()) detail::execCommand(*this, "ROLLBACK");
}

bool Database::inTransaction() const
{
    if (!conn_) return false;
    const auto status = PQtransactionStatus(conn_);
    // A failed transaction counts as open, since the server refuses further work until it is ended
    // and rollback must still be sent.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void Database::registerQuery(Query* q)
{
    if (std::find(queries_.begin(), queries_.end(), q) == queries_.end()) queries_.push_back(q);
}

void Database::unregisterQuery(Query* q)
{
    queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end());
}

DataType Database::typeOf(unsigned oid)
{
    // Built-in types are answered without a round trip.
    if (oid < kFirstNormalObjectId) return builtinType(oid);
    if (auto it = extensionTypes_.constFind(oid); it != extensionTypes_.constEnd()) return *it;
    // A domain (orafce's DATE is one over timestamp) takes its base type's kind; otherwise the
    // type's category tells.
    const QByteArray oidText = QByteArray::number(oid);
    const char* values[] = {oidText.constData()};
    countRoundTrip();
    traceStatement("select typcategory (type lookup)", {oidText});
    detail::Result res(PQexecParams(handle(),
        "select typcategory, typbasetype from pg_catalog.pg_type where oid = $1::oid",
        1, nullptr, values, nullptr, nullptr, 0));
    DataType type = DataType::String;
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK) return type;  // not cached: asked again next time
    if (PQntuples(res.get()) == 1) {
        const unsigned base = QByteArray(PQgetvalue(res.get(), 0, 1)).toUInt();
        const char category = PQgetvalue(res.get(), 0, 0)[0];
        // Recursion follows a domain down to its base: one over timestamp (1114) ends in
        // builtinType as DateTime, and a domain over another domain takes one more step.
        if (base != 0) type = typeOf(base);
        else if (category == 'D') type = DataType::DateTime;
        else if (category == 'N') type = DataType::Float;
        else if (category == 'B') type = DataType::Boolean;
    }
    // An OID with no catalog row is cached too, as String.
    extensionTypes_.insert(oid, type);
    return type;
}

Database::ColumnOrigin Database::columnOrigin(unsigned table, int column)
{
    // libpq reports table 0 for a result column that is not a plain table column, such as an
    // expression, so there is no origin to look up.
    if (table == 0 || column <= 0) return {};
    // Column numbers fit in 16 bits, so the pair packs without overlap: table 5, column 3 gives 5
    // * 65536 + 3 = 327683.
    const quint64 key = quint64(table) << 16 | quint64(column);
    if (auto it = origins_.constFind(key); it != origins_.constEnd()) return *it;
    const QByteArray oidText = QByteArray::number(table);
    const char* values[] = {oidText.constData()};
    countRoundTrip();
    traceStatement("select a.attnum (column lookup)", {oidText});
    detail::Result res(PQexecParams(handle(),
        "select a.attnum, c.relname, a.attname, a.atttypid, a.atttypmod, n.nspname, c.relkind = 'v' "
        "from pg_catalog.pg_attribute a join pg_catalog.pg_class c on c.oid = a.attrelid "
        "join pg_catalog.pg_namespace n on n.oid = c.relnamespace where a.attrelid = $1::oid and a.attnum > 0",
        1, nullptr, values, nullptr, nullptr, 0));
    countStatement();
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK) return {};  // not cached: asked again next time
    // One query stores every user column of the table, so its other columns are then answered from
    // the cache.
    for (int r = 0; r < PQntuples(res.get()); ++r)
        origins_.insert(quint64(table) << 16 | QByteArray(PQgetvalue(res.get(), r, 0)).toULongLong(),
                        {QString::fromUtf8(PQgetvalue(res.get(), r, 5)), QString::fromUtf8(PQgetvalue(res.get(), r, 1)),
                         QString::fromUtf8(PQgetvalue(res.get(), r, 2)), PQgetvalue(res.get(), r, 6)[0] == 't',
                         QByteArray(PQgetvalue(res.get(), r, 3)).toUInt(), QByteArray(PQgetvalue(res.get(), r, 4)).toInt()});
    return origins_.value(key);
}

unsigned Database::dateParamType()
{
    // Zero means not asked yet in this session.
    if (dateParamType_ != 0) return dateParamType_;
    // to_regtype answers Null instead of failing, so a caller's transaction is never hurt.
    countRoundTrip();
    traceStatement("select to_regtype('oracle.date')");
    detail::Result res(PQexecParams(handle(), "select to_regtype('oracle.date')::oid", 0, nullptr, nullptr,
                                    nullptr, nullptr, 0));
    constexpr unsigned timestamp = 1114;
    // Not known (say, in a failed transaction): ask again next time.
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK || PQntuples(res.get()) != 1) return timestamp;
    // A null answer means the type does not exist here; plain timestamp is then remembered, so the
    // question is not repeated.
    dateParamType_ = PQgetisnull(res.get(), 0, 0) ? timestamp : QByteArray(PQgetvalue(res.get(), 0, 0)).toUInt();
    return dateParamType_;
}

}  // namespace orbex::db
