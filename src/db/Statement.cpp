#include "Statement.h"

#include "Database.h"
#include "Errors.h"
#include "LibrarySearchPath.h"
#include "SqlTokenOps.h"
#include "ValueText.h"

#include <libpq-fe.h>

#include <QTimeZone>

#include <algorithm>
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

static Result checked(Database& db, PGconn* conn, PGresult* raw, bool committing = false)
{
    Result res(raw);
    db.countStatement();
    const auto status = PQresultStatus(raw);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) return res;
    // A lost session says so in its own type: what it had not committed is gone.
    if (PQstatus(conn) == CONNECTION_BAD)
        throw ConnectionLostError(errorOf(raw, conn).message(), committing);
    throw errorOf(raw, conn);
}

void execCommand(Database& db, const char* command)
{
    PGconn* conn = db.handle();
    const bool endsTransaction = qstrcmp(command, "COMMIT") == 0 || qstrcmp(command, "ROLLBACK") == 0;
    const bool wasInTransaction = endsTransaction && db.inTransaction();
    db.countRoundTrip();
    db.traceStatement(command);
    PGresult* raw = PQexecParams(conn, command, 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (wasInTransaction && !db.inTransaction()) {
        // A COMMIT of a failed transaction answers "ROLLBACK": only the server knows.
        const bool committed = PQresultStatus(raw) == PGRES_COMMAND_OK && qstrcmp(PQcmdStatus(raw), "COMMIT") == 0;
        db.notifyTransactionEnded(committed);
    }
    checked(db, conn, raw, qstrcmp(command, "COMMIT") == 0);
}

namespace {

// Type OIDs of the built-in types parameters are bound as. A text goes as "unknown", as a
// quoted literal does: the server reads it as the type its place asks for (a number, a date,
// a text), the way the original server converts a bound text.
constexpr Oid kBool = 16, kBytea = 17, kText = 25, kNumeric = 1700, kUnknown = 705;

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
    case DataType::Unknown:
        b.type = kUnknown;
        return b;
    case DataType::String:
    case DataType::Memo:
        b.type = kUnknown;
        // As on the original server, an empty text is Null.
        if (!isNull(v) && !v.toString().isEmpty()) {
            const QString text = v.toString();
            // libpq takes values as C strings: a NUL would silently cut the text there.
            if (text.contains(QChar(0)))
                throw Error(QStringLiteral("The value of parameter '%1' holds a NUL character (\\0), which a text "
                                           "sent to the server cannot hold").arg(name));
            b.text = text.toUtf8();
        }
        return b;
    case DataType::Float:
        b.type = kNumeric;
        if (!isNull(v)) b.text = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return b;
    case DataType::Integer:
        // The original's numbers are all NUMBER: compared with a text column, the text converts.
        b.type = kNumeric;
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

// Whether a value in this statement may stand where its place gives it no type: as an
// argument of a routine (DECODE(:X, ...), COALESCE(:X, ...)). (Before IS NULL it is typed.)
bool mayLeaveTextUntyped(const sql::Tokens& t)
{
    std::vector<bool> callArguments;  // per open parenthesis: whether it holds a routine's arguments
    size_t previous = sql::npos;
    for (size_t i = 0; i < t.size(); ++i) {
        const sql::Token& tok = t[i];
        if (!tok.significant()) continue;
        if (tok.isSymbol("(")) {
            callArguments.push_back(previous != sql::npos && t[previous].isName()
                                    && !sql::isAnyOf(t[previous], {"values", "in", "exists", "case", "select", "from", "where",
                                                                   "and", "or", "not", "on", "as", "into", "set", "then",
                                                                   "else", "when", "by", "all", "any", "some"}));
        } else if (tok.isSymbol(")")) {
            if (!callArguments.empty()) callArguments.pop_back();
        } else if (tok.kind == sql::Token::Kind::Param) {
            if (!callArguments.empty() && callArguments.back() && previous != sql::npos
                && (t[previous].isSymbol("(") || t[previous].isSymbol(",")))
                return true;
        }
        previous = i;
    }
    return false;
}

// Whether the parameter at `i` stands before IS [NOT] NULL.
bool testedForNull(const sql::Tokens& t, size_t i)
{
    const size_t is = sql::nextSig(t, i + 1);
    if (is >= t.size() || !t[is].is("is")) return false;
    size_t next = sql::nextSig(t, is + 1);
    if (next < t.size() && t[next].is("not")) next = sql::nextSig(t, next + 1);
    return next < t.size() && t[next].is("null");
}

}  // namespace

StatementShape shapeOf(const sql::Tokens& tokens)
{
    StatementShape shape;
    QHash<QString, size_t> names;
    QString piece;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const sql::Token& tok = tokens[i];
        if (tok.kind != sql::Token::Kind::Param) {
            piece += tok.text;
            continue;
        }
        const QString name = tok.text.mid(1), key = name.toUpper();
        auto known = names.constFind(key);
        if (known == names.constEnd()) {
            known = names.insert(key, shape.names.size());
            shape.names.push_back(name);
        }
        shape.pieces.push_back(piece.toUtf8());
        piece.clear();
        shape.places.push_back({*known, testedForNull(tokens, i)});
    }
    shape.pieces.push_back(piece.toUtf8());
    return shape;
}

BoundStatement bindStatement(Database& db, const StatementShape& shape, const ParamSource& params)
{
    std::vector<Bound> bound;
    bound.reserve(shape.names.size());
    for (const QString& name : shape.names) {
        DataType type = DataType::Unknown;
        Value value;
        if (params) params(name, type, value);
        bound.push_back(bind(db, type, value, name));
    }
    BoundStatement out;
    out.text = shape.pieces[0];
    // A value without a type tested for Null gets a place of its own typed as text, so its
    // other places still give it the type they ask for (":X IS NULL OR NUMERO = :X").
    std::vector<size_t> nullTestPlace(shape.names.size(), sql::npos);
    for (size_t k = 0; k < shape.places.size(); ++k) {
        size_t index = shape.places[k].name;
        if (shape.places[k].testedForNull && bound[index].type == kUnknown) {
            if (nullTestPlace[index] == sql::npos) {
                nullTestPlace[index] = bound.size();
                bound.push_back(Bound{kText, bound[index].text});
            }
            index = nullTestPlace[index];
        }
        out.text += '$' + QByteArray::number(qulonglong(index + 1));
        out.text += shape.pieces[k + 1];
    }
    out.types.reserve(bound.size());
    out.values.reserve(bound.size());
    for (Bound& b : bound) {
        out.types.push_back(b.type);
        out.values.push_back(std::move(b.text));
    }
    return out;
}

namespace {

bool hasUntypedTexts(const BoundStatement& s)
{
    return std::find(s.types.begin(), s.types.end(), kUnknown) != s.types.end();
}

QByteArray textTypingKey(const BoundStatement& s)
{
    QByteArray key = s.text;
    for (Oid t : s.types) key += ' ' + QByteArray::number(t);
    return key;
}

void typeTextsAsText(BoundStatement& s)
{
    for (Oid& t : s.types)
        if (t == kUnknown) t = kText;
}

void trace(Database& db, const BoundStatement& s)
{
    if (!db.tracing()) return;
    QStringList values;
    for (const auto& v : s.values) values << (v ? QString::fromUtf8(*v) : QStringLiteral("<null>"));
    db.traceStatement(s.text, values);
}

std::vector<const char*> valuePointers(const BoundStatement& s)
{
    std::vector<const char*> values;
    values.reserve(s.values.size());
    for (const auto& v : s.values) values.push_back(v ? v->constData() : nullptr);
    return values;
}

}  // namespace

bool settleTextTypes(Database& db, BoundStatement& s)
{
    if (!hasUntypedTexts(s)) return true;
    const auto known = db.textTypedStatements().constFind(textTypingKey(s));
    if (known == db.textTypedStatements().constEnd()) return false;
    if (*known) typeTextsAsText(s);
    return true;
}

Result execStatement(Database& db, const QString& sql, const ParamSource& params)
{
    const sql::Tokens tokens = sql::tokenize(sql);
    BoundStatement s = bindStatement(db, shapeOf(tokens), params);
    PGconn* conn = db.handle();
    auto run = [&] {
        db.countRoundTrip();
        trace(db, s);
        const std::vector<const char*> values = valuePointers(s);
        return execUnderLibraryPath(conn, s.text.constData(), int(values.size()), s.types.data(), values.data());
    };
    if (settleTextTypes(db, s)) return checked(db, conn, run());

    // Where its place gives a text value no type (DECODE(:X, ...), a text alone in a select list),
    // the statement goes again with its texts typed as text. What the server said is kept for
    // the session, so a statement tries once; inside a transaction the try runs under a
    // savepoint, which a refusal leaves usable.
    const QByteArray key = textTypingKey(s);
    auto& textTyped = db.textTypedStatements();
    const bool guarded = PQtransactionStatus(conn) == PQTRANS_INTRANS && mayLeaveTextUntyped(tokens);
    if (guarded) execCommand(db, "SAVEPOINT orbex_tipos");
    Result first(run());
    const char* state = PQresultErrorField(first.get(), PG_DIAG_SQLSTATE);
    // Indeterminate or ambiguous parameter, a polymorphic call on an unknown, an ambiguous routine.
    const bool untyped = state && (qstrcmp(state, "42P18") == 0 || qstrcmp(state, "42P08") == 0
                                   || qstrcmp(state, "42804") == 0 || qstrcmp(state, "42725") == 0);
    if (textTyped.size() > 1000) textTyped.clear();
    textTyped.insert(key, untyped);
    if (!untyped || (!guarded && PQtransactionStatus(conn) == PQTRANS_INERROR)) {
        // A transaction the refusal ended: the caller's retry goes typed as text.
        if (guarded && PQresultStatus(first.get()) != PGRES_FATAL_ERROR) execCommand(db, "RELEASE SAVEPOINT orbex_tipos");
        return checked(db, conn, first.release());
    }
    db.countStatement();
    if (guarded) {
        execCommand(db, "ROLLBACK TO SAVEPOINT orbex_tipos");
        execCommand(db, "RELEASE SAVEPOINT orbex_tipos");
    }
    typeTextsAsText(s);
    return checked(db, conn, run());
}

std::vector<Result> execAll(Database& db, const std::vector<BoundStatement>& statements)
{
    std::vector<Result> out;
    if (statements.empty()) return out;
    std::vector<std::vector<const char*>> values;
    std::vector<Sendable> sendables;
    values.reserve(statements.size());
    sendables.reserve(statements.size());
    for (const BoundStatement& s : statements) {
        trace(db, s);
        values.push_back(valuePointers(s));
        sendables.push_back({s.text.constData(), int(s.types.size()), s.types.data(), values.back().data()});
    }
    PGconn* conn = db.handle();
    db.countRoundTrip();
    std::vector<PGresult*> answers = execAllUnderLibraryPath(conn, sendables);
    out.reserve(answers.size());
    // Each answer is owned at once, so an error thrown for one frees the others.
    std::vector<Result> owned;
    owned.reserve(answers.size());
    for (PGresult* r : answers) owned.emplace_back(r);
    for (Result& r : owned) out.push_back(checked(db, conn, r.release()));
    return out;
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "HH:MM:SS[.fff]" at pos (to the second), or midnight; `pos` moves past it.
QTime timeAt(const char* s, int len, int& pos)
{
    while (pos < len && s[pos] == ' ') ++pos;
    if (pos + 8 > len || s[pos + 2] != ':' || s[pos + 5] != ':') return QTime(0, 0);
    const QTime t(digits(s + pos, 2), digits(s + pos + 3, 2), digits(s + pos + 6, 2));
    pos += 8;
    while (pos < len && (s[pos] == '.' || isDigit(s[pos]))) ++pos;
    return t;
}

// A zone offset "+HH[:MM]" at pos (ISO style): the moment in local time; otherwise as written.
QDateTime withZone(const QDate& date, const QTime& time, const char* s, int len, int pos)
{
    if (pos < len && (s[pos] == '+' || s[pos] == '-') && pos + 3 <= len) {
        const int sign = s[pos] == '-' ? -1 : 1;
        int offset = digits(s + pos + 1, 2) * 3600;
        if (len >= pos + 6 && s[pos + 3] == ':') offset += digits(s + pos + 4, 2) * 60;
        return QDateTime(date, time, QTimeZone(sign * offset)).toLocalTime();
    }
    return QDateTime(date, time);
}

int monthOf(const char* p)
{
    static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        if (qstrncmp(p, names[m], 3) == 0) return m + 1;
    return 0;
}

// Postgres style: "Fri Mar 15 10:20:30 2024" (MDY) or "Fri 15 Mar 10:20:30 2024" (DMY).
QDateTime parsePostgresTimestamp(const char* s, int len)
{
    const QList<QByteArray> parts = QByteArray(s, len).split(' ');
    if (parts.size() < 5) return {};
    const bool monthFirst = monthOf(parts[1].constData()) != 0;
    const int month = monthOf(parts[monthFirst ? 1 : 2].constData());
    const int day = parts[monthFirst ? 2 : 1].toInt();
    int pos = 0;
    const QTime time = timeAt(parts[3].constData(), int(parts[3].size()), pos);
    return QDateTime(QDate(parts[4].toInt(), month, day), time);
}

// A date and time as the session's DateStyle writes it; to the second.
QDateTime parseTimestamp(const char* s, int len, DateStyle style)
{
    if (len < 10) return {};
    if (isDigit(s[0]) && s[4] == '-' && s[7] == '-') {  // ISO, whatever the style says
        const QDate date(digits(s, 4), digits(s + 5, 2), digits(s + 8, 2));
        int pos = 10;
        const QTime time = timeAt(s, len, pos);
        return withZone(date, time, s, len, pos);
    }
    if (!isDigit(s[0])) return parsePostgresTimestamp(s, len);
    // SQL "15/03/2024", German "15.03.2024", Postgres dates "15-03-2024": day or month first.
    if (!isDigit(s[1]) || isDigit(s[2]) || !isDigit(s[6])) return {};
    const bool dayFirst = style.form == DateStyle::Form::German || style.dayFirst;
    const int first = digits(s, 2), second = digits(s + 3, 2);
    const QDate date(digits(s + 6, 4), dayFirst ? second : first, dayFirst ? first : second);
    int pos = 10;
    return QDateTime(date, timeAt(s, len, pos));
}

// bytea in the hex output ("\x0a1b") or the escape output ("a\\b\000").
QByteArray parseBytes(const char* s, int len)
{
    if (len >= 2 && s[0] == '\\' && s[1] == 'x') return QByteArray::fromHex(QByteArray::fromRawData(s + 2, len - 2));
    QByteArray out;
    out.reserve(len);
    for (int i = 0; i < len; ++i) {
        if (s[i] != '\\' || i + 1 >= len) {
            out += s[i];
        } else if (s[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < len) {
            out += char(((s[i + 1] - '0') << 6) | ((s[i + 2] - '0') << 3) | (s[i + 3] - '0'));
            i += 3;
        }
    }
    return out;
}

}  // namespace

DateStyle dateStyleOf(PGconn* conn)
{
    DateStyle style;
    const char* value = conn ? PQparameterStatus(conn, "DateStyle") : nullptr;
    if (!value) return style;
    const QByteArray text = QByteArray(value).toUpper();
    if (text.startsWith("SQL")) style.form = DateStyle::Form::Sql;
    else if (text.startsWith("POSTGRES")) style.form = DateStyle::Form::Postgres;
    else if (text.startsWith("GERMAN")) style.form = DateStyle::Form::German;
    style.dayFirst = text.contains("DMY");
    return style;
}

Value decodeCell(const char* s, int len, DataType type, DateStyle style)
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
        QDateTime dt = parseTimestamp(s, len, style);
        return dt.isValid() ? Value(dt) : Value();
    }
    case DataType::Boolean: return len > 0 && s[0] == 't';
    case DataType::Blob: return parseBytes(s, len);
    default: return QString::fromUtf8(s, len);
    }
}

}  // namespace orbex::db::detail
