#include "Statement.h"

#include "Database.h"
#include "Errors.h"
#include "ParamScan.h"
#include "ValueText.h"

#include <libpq-fe.h>

#include <QTimeZone>

#include <charconv>
#include <vector>

namespace orbex::db::detail {

void ResultDeleter::operator()(PGresult* r) const { PQclear(r); }

DatabaseError errorOf(const PGresult* res, PGconn* conn)
{
    auto field = [res](int code) {
        const char* v = res ? PQresultErrorField(res, code) : nullptr;
        return v ? QString::fromUtf8(v) : QString();
    };
    QString message = field(PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty()) message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    const QString detail = field(PG_DIAG_MESSAGE_DETAIL);
    const QString hint = field(PG_DIAG_MESSAGE_HINT);
    if (!detail.isEmpty()) message += u'\n' + detail;
    if (!hint.isEmpty()) message += u'\n' + hint;
    return DatabaseError(message, field(PG_DIAG_SQLSTATE));
}

static Result checked(Database& db, PGconn* conn, PGresult* raw)
{
    Result res(raw);
    db.countStatement();
    const auto status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        throw errorOf(raw, conn);
    return res;
}

void execCommand(Database& db, const char* command)
{
    PGconn* conn = db.handle();
    const bool endsTransaction = qstrcmp(command, "COMMIT") == 0 || qstrcmp(command, "ROLLBACK") == 0;
    const bool wasInTransaction = endsTransaction && db.inTransaction();
    PGresult* raw = PQexecParams(conn, command, 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (wasInTransaction && !db.inTransaction()) {
        // A COMMIT of a failed transaction answers "ROLLBACK": only the server knows.
        const bool committed = PQresultStatus(raw) == PGRES_COMMAND_OK && qstrcmp(PQcmdStatus(raw), "COMMIT") == 0;
        db.notifyTransactionEnded(committed);
    }
    checked(db, conn, raw);
}

namespace {

// Type OIDs of the built-in types parameters are bound as.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kText = 25, kNumeric = 1700;

struct Bound {
    Oid type = 0;
    std::optional<QByteArray> text;  // nullopt: NULL
};

Bound bind(Database& db, DataType type, const Value& raw, const QString& name)
{
    if (type == DataType::Unknown) type = dataTypeOf(raw);
    const Value v = convertValue(raw, type, name);
    Bound b;
    switch (type) {
    case DataType::Unknown: return b;
    case DataType::String:
    case DataType::Memo:
        b.type = kText;
        // As on the original server, an empty text is Null.
        if (!isNull(v) && !v.toString().isEmpty()) b.text = v.toString().toUtf8();
        return b;
    case DataType::Float:
        b.type = kNumeric;
        if (!isNull(v)) b.text = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return b;
    case DataType::Integer:
        b.type = kInt8;
        if (!isNull(v)) b.text = QByteArray::number(v.toLongLong());
        return b;
    case DataType::Date:
    case DataType::DateTime:
        b.type = db.dateParamType();
        if (!isNull(v)) b.text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
        return b;
    case DataType::Blob:
        b.type = kBytea;
        if (!isNull(v)) b.text = "\\x" + v.toByteArray().toHex();
        return b;
    case DataType::Boolean:
        b.type = kBool;
        if (!isNull(v)) b.text = v.toBool() ? "t" : "f";
        return b;
    }
    return b;
}

}  // namespace

Result execStatement(Database& db, const QString& sql, const ParamSource& params)
{
    const auto refs = findParamRefs(sql);
    QString text;
    QStringList names;
    std::vector<Bound> bound;
    qsizetype copied = 0;
    for (const auto& ref : refs) {
        const QString key = ref.name.toUpper();
        qsizetype index = names.indexOf(key);
        if (index < 0) {
            index = names.size();
            names << key;
            DataType type = DataType::Unknown;
            Value value;
            if (params) params(ref.name, type, value);
            bound.push_back(bind(db, type, value, ref.name));
        }
        text += QStringView(sql).mid(copied, ref.start - copied);
        text += u'$' + QString::number(index + 1);
        copied = ref.start + ref.length;
    }
    text += QStringView(sql).mid(copied);

    std::vector<Oid> types;
    std::vector<const char*> values;
    for (const Bound& b : bound) {
        types.push_back(b.type);
        values.push_back(b.text ? b.text->constData() : nullptr);
    }
    PGconn* conn = db.handle();
    const QByteArray utf8 = text.toUtf8();
    return checked(db, conn, PQexecParams(conn, utf8.constData(), int(values.size()), types.data(),
                                          values.data(), nullptr, nullptr, 0));
}

sql::Plan planFor(const Database& db, const QString& sql, const QHash<QString, DataType>& types)
{
    if (db.rewriteSql()) return sql::rewrite(sql, types);
    return sql::Plan{{sql::Step{sql::Step::Kind::Statement, sql}}, false};
}

AtomicScope::AtomicScope(Database& db, bool ownTransaction) : db_(db), ownTransaction_(ownTransaction)
{
    begin();
}

AtomicScope::~AtomicScope() { fail(); }

void AtomicScope::begin()
{
    savepoint_ = db_.inTransaction();
    if (!savepoint_ && !ownTransaction_) return;
    execCommand(db_, savepoint_ ? "SAVEPOINT orbex_atomic" : "BEGIN");
    open_ = true;
}

void AtomicScope::commitStep()
{
    if (savepoint_) execCommand(db_, "RELEASE SAVEPOINT orbex_atomic");
    execCommand(db_, "COMMIT");
    open_ = false;
    begin();
}

void AtomicScope::rollbackStep()
{
    execCommand(db_, "ROLLBACK");
    open_ = false;
    begin();
}

void AtomicScope::finish()
{
    if (!open_) return;
    open_ = false;
    execCommand(db_, savepoint_ ? "RELEASE SAVEPOINT orbex_atomic" : "COMMIT");
}

void AtomicScope::fail() noexcept
{
    if (!open_) return;
    open_ = false;
    try {
        if (savepoint_) {
            execCommand(db_, "ROLLBACK TO SAVEPOINT orbex_atomic");
            execCommand(db_, "RELEASE SAVEPOINT orbex_atomic");
        } else {
            execCommand(db_, "ROLLBACK");
        }
    } catch (...) {
        // The statement's own error is the one worth reporting.
    }
}

Result runPlan(Database& db, const sql::Plan& plan, const ParamSource& params)
{
    Result last;
    auto runSteps = [&](AtomicScope* frame) {
        for (const auto& step : plan.steps) {
            switch (step.kind) {
            case sql::Step::Kind::Statement:
                last = execStatement(db, step.text, params);
                break;
            case sql::Step::Kind::Commit:
                if (frame) frame->commitStep();
                else db.commit();
                break;
            case sql::Step::Kind::Rollback:
                if (frame) frame->rollbackStep();
                else db.rollback();
                break;
            }
        }
    };
    if (!plan.block) {
        runSteps(nullptr);
        return last;
    }
    AtomicScope frame(db);
    runSteps(&frame);
    frame.finish();
    return last;
}

namespace {

int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
    return v;
}

// "YYYY-MM-DD[ HH:MM:SS[.fff]][+TZ]" as the server writes it with datestyle ISO; to the second.
QDateTime parseTimestamp(const char* s, int len)
{
    if (len < 10 || s[4] != '-' || s[7] != '-') return {};
    const QDate date(digits(s, 4), digits(s + 5, 2), digits(s + 8, 2));
    QTime time(0, 0);
    int pos = 10;
    if (len >= 19 && s[13] == ':') {
        time = QTime(digits(s + 11, 2), digits(s + 14, 2), digits(s + 17, 2));
        pos = 19;
    }
    while (pos < len && (s[pos] == '.' || (s[pos] >= '0' && s[pos] <= '9'))) ++pos;
    if (pos < len && (s[pos] == '+' || s[pos] == '-')) {
        // A zone offset (+HH[:MM]): shown in local time.
        const int sign = s[pos] == '-' ? -1 : 1;
        int offset = digits(s + pos + 1, 2) * 3600;
        if (len >= pos + 6 && s[pos + 3] == ':') offset += digits(s + pos + 4, 2) * 60;
        return QDateTime(date, time, QTimeZone(sign * offset)).toLocalTime();
    }
    return QDateTime(date, time);
}

}  // namespace

Value decodeCell(const char* s, int len, DataType type)
{
    switch (type) {
    case DataType::Integer: {
        qint64 v = 0;
        std::from_chars(s, s + len, v);
        return v;
    }
    case DataType::Float: {
        double v = 0;
        if (std::from_chars(s, s + len, v).ec != std::errc()) v = QByteArray(s, len).toDouble();
        return v;
    }
    case DataType::Date:
    case DataType::DateTime: {
        QDateTime dt = parseTimestamp(s, len);
        return dt.isValid() ? Value(dt) : Value();
    }
    case DataType::Boolean: return len > 0 && s[0] == 't';
    case DataType::Blob:
        if (len >= 2 && s[0] == '\\' && s[1] == 'x') return QByteArray::fromHex(QByteArray::fromRawData(s + 2, len - 2));
        return QByteArray(s, len);
    default: return QString::fromUtf8(s, len);
    }
}

}  // namespace orbex::db::detail
