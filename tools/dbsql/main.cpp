// dbsql: runs statements in the library's SQL dialect through the dataset client and
// prints what they return. Statements are blank-line-separated blocks read from the files
// given, or from standard input; a blank line inside a text or a comment belongs to it.
//
//   dbsql [-d CONNINFO] [--param NAME[:TYPE]=VALUE]... [--show-rewrite] [FILE]...
//
// TYPE is string (default), float, integer, date (dd/mm/yyyy) or datetime (dd/mm/yyyy hh:mm:ss).
// Rows print tab-separated under a header line; other statements print their row count.
// Errors print the server's message on standard error; the exit status is 1 when any failed.
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/SqlLexer.h"
#include "db/SqlRewriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <libpq-fe.h>

#include <memory>

using namespace orbex::db;

namespace {

struct Binding {
    QString name;
    QString type;
    QString value;
};

bool parseBinding(const QString& arg, Binding& b)
{
    const qsizetype eq = arg.indexOf(u'=');
    if (eq <= 0) return false;
    const QStringList head = arg.left(eq).split(u':');
    b = {head.at(0), head.size() > 1 ? head.at(1).toLower() : QStringLiteral("string"), arg.mid(eq + 1)};
    return head.size() <= 2;
}

// Sets the parameter as declared on the command line; false when the value does not parse.
bool bind(Param& p, const Binding& b)
{
    bool ok = true;
    if (b.type == QLatin1String("string")) p.setAsString(b.value);
    else if (b.type == QLatin1String("float")) p.setAsFloat(b.value.toDouble(&ok));
    else if (b.type == QLatin1String("integer")) p.setAsInteger(b.value.toLongLong(&ok));
    else if (b.type == QLatin1String("date")) {
        const QDate d = QDate::fromString(b.value, QStringLiteral("dd/MM/yyyy"));
        ok = d.isValid();
        p.setAsDate(d);
    } else if (b.type == QLatin1String("datetime")) {
        const QDateTime d = QDateTime::fromString(b.value, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        ok = d.isValid();
        p.setAsDateTime(d);
    } else ok = false;
    return ok;
}

// Statements end at a blank line outside texts, quoted names and comments.
QStringList statementsOf(const QString& text)
{
    static const QRegularExpression blankLine(QStringLiteral("\\n[ \\t\\r]*\\n"));
    QStringList out;
    QString current;
    auto finish = [&] {
        if (!current.trimmed().isEmpty()) out << current.trimmed();
        current.clear();
    };
    bool afterLineComment = false;  // a "--" comment holds the line break that ends it
    for (const sql::Token& t : sql::tokenize(text)) {
        if (t.kind == sql::Token::Kind::Space && (afterLineComment ? QStringLiteral("\n") + t.text : t.text).contains(blankLine))
            finish();
        else
            current += t.text;
        afterLineComment = t.kind == sql::Token::Kind::Comment && t.text.endsWith(u'\n');
    }
    finish();
    return out;
}

// Whether the statement returns rows (its first word).
bool returnsRows(const QString& statement)
{
    for (const sql::Token& t : sql::tokenize(statement))
        if (t.significant()) return t.is("select") || t.is("with");
    return false;
}

void showRewrite(QTextStream& out, const QString& statement, const QHash<QString, DataType>& types)
{
    for (const sql::Step& s : sql::rewrite(statement, types).steps) {
        switch (s.kind) {
        case sql::Step::Kind::Statement: out << "-- " << QString(s.text).replace(u'\n', QStringLiteral("\n-- ")) << '\n'; break;
        case sql::Step::Kind::Commit: out << "-- COMMIT\n"; break;
        case sql::Step::Kind::Rollback: out << "-- ROLLBACK\n"; break;
        }
    }
}

void printRows(QTextStream& out, Query& q)
{
    out << q.fieldNames().join(u'\t') << '\n';
    for (q.first(); !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i) cells << q.field(i).asString();
        out << cells.join(u'\t') << '\n';
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Runs SQL of the library's dialect and prints the results."));
    cli.addHelpOption();
    cli.addOption({{QStringLiteral("d"), QStringLiteral("dbname")}, QStringLiteral("libpq connection string."),
                   QStringLiteral("conninfo")});
    cli.addOption({QStringLiteral("param"), QStringLiteral("Bind value NAME[:TYPE]=VALUE."), QStringLiteral("binding")});
    cli.addOption({QStringLiteral("show-rewrite"), QStringLiteral("Print the statements sent to the server.")});
    cli.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Files of statements (default: standard input)."));
    cli.process(app);

    QTextStream out(stdout), err(stderr);
    std::vector<Binding> bindings;
    for (const QString& arg : cli.values(QStringLiteral("param"))) {
        Binding b;
        if (!parseBinding(arg, b)) {
            err << "dbsql: bad --param " << arg << '\n';
            return 2;
        }
        bindings.push_back(b);
    }

    QString text;
    if (cli.positionalArguments().isEmpty()) {
        QFile in;
        in.open(stdin, QIODevice::ReadOnly);
        text = QString::fromUtf8(in.readAll());
    }
    for (const QString& path : cli.positionalArguments()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            err << "dbsql: cannot read " << path << '\n';
            return 2;
        }
        text += QString::fromUtf8(f.readAll()) + QStringLiteral("\n\n");
    }

    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(
        PQconnectdb(cli.value(QStringLiteral("d")).toUtf8().constData()), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        err << "dbsql: " << QString::fromUtf8(PQerrorMessage(conn.get())).trimmed() << '\n';
        return 2;
    }
    Database database(QStringLiteral("Data_Base"));
    database.attach(conn.get());

    bool failed = false;
    for (const QString& statement : statementsOf(text)) {
        Query q;
        q.setSql(statement);
        QHash<QString, DataType> types;
        bool bound = true;
        for (const Binding& b : bindings)
            if (Param* p = q.params().findParam(b.name)) {
                bound = bind(*p, b) && bound;
                types.insert(p->name().toUpper(), p->dataType());
            }
        if (!bound) {
            err << "dbsql: a --param value does not match its type\n";
            return 2;
        }
        if (cli.isSet(QStringLiteral("show-rewrite"))) showRewrite(out, statement, types);
        try {
            if (returnsRows(statement)) {
                q.open();
                printRows(out, q);
            } else {
                q.execSql();
                out << q.rowsAffected() << " row(s)\n";
            }
        } catch (const Error& e) {
            out.flush();
            err << "ERROR: " << e.message() << '\n';
            err.flush();
            failed = true;
        }
        out.flush();
    }
    database.detach();
    return failed ? 1 : 0;
}
