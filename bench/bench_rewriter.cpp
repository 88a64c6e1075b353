// The SQL rewriter on long statements: its time must grow with the statement's length, not
// with its square. Baseline: tokenizing the same text. Prints the time of 1 MB, the ratio of
// rewriting to tokenizing, and how the time grows from 256 KB to 1 MB (4 when linear); CPU times.
#include "db/SqlLexer.h"
#include "db/SqlRewriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace orbex::db;

namespace {

// Statements of about `bytes` characters, in shapes that used to cost the square of their size.
QString sequences(qsizetype bytes)
{
    QString sql = QStringLiteral("SELECT ");
    while (sql.size() < bytes) sql += QStringLiteral("ORBEX_VEN.SQ_ITEM.NEXTVAL, SQ_AVULSA.NEXTVAL -- c\n, ");
    return sql + QStringLiteral("1 FROM DUAL");
}

QString conditions(qsizetype bytes)
{
    QString sql = QStringLiteral("SELECT A.ID, B.NOME FROM ORBEX.A A, ORBEX.B B WHERE A.ID = B.ID(+) -- junta\n");
    for (int n = 0; sql.size() < bytes; ++n)
        sql += QStringLiteral("AND A.X%1 <> SYSDATE /* c */ AND USER IS NOT NULL\n").arg(n);
    return sql + QStringLiteral("AND ROWNUM <= 10");
}

// Many tables in one "(+)" FROM list, listed after the tables they hang on.
QString outerTables(qsizetype bytes)
{
    QStringList from{QStringLiteral("ORBEX.A A0")};
    QString where = QStringLiteral("A0.ID > 0");
    for (int n = 1; from.size() * 12 + where.size() < bytes; ++n) {
        from.prepend(QStringLiteral("ORBEX.A A%1").arg(n));
        where += QStringLiteral(" AND A%1.ID(+) = A%2.ID").arg(n).arg(n - 1);
    }
    return QStringLiteral("SELECT A0.ID FROM ") + from.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where;
}

QString rownums(qsizetype bytes)
{
    QString sql = QStringLiteral("SELECT ");
    while (sql.size() < bytes) sql += QStringLiteral("ROWNUM, MAX(ROWNUM) OVER () -- n\n, ");
    return sql + QStringLiteral("1 FROM ORBEX.A ORDER BY 1");
}

// Subqueries nested 200 deep (the most taken is 255), side by side.
QString nested(qsizetype bytes)
{
    QString one = QStringLiteral("1");
    for (int depth = 0; depth < 200; ++depth) one = QStringLiteral("(SELECT ") + one + QStringLiteral(" FROM DUAL)");
    QString sql = QStringLiteral("SELECT ");
    while (sql.size() < bytes) sql += one + QStringLiteral(", ");
    return sql + QStringLiteral("1 FROM DUAL");
}

const char* const kShapes[] = {"sequences", "conditions", "outer tables", "rownums", "nested"};

QString shape(int which, qsizetype bytes)
{
    switch (which) {
    case 0: return sequences(bytes);
    case 1: return conditions(bytes);
    case 2: return outerTables(bytes);
    case 3: return rownums(bytes);
    default: return nested(bytes);
    }
}

void tokenizeOnly(benchmark::State& state)
{
    const QString sql = shape(int(state.range(0)), state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(sql::tokenize(sql).size());
}

void rewrite(benchmark::State& state)
{
    const QString sql = shape(int(state.range(0)), state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(sql::rewrite(sql).steps.size());
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedCPUTime();  // one thread: the CPU time, whatever else runs
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr qsizetype kSmall = 256 * 1024, kLarge = 1024 * 1024;
    for (int which = 0; which < 5; ++which)
        for (qsizetype bytes : {kSmall, kLarge}) {
            benchmark::RegisterBenchmark("tokenize", tokenizeOnly)->Args({which, bytes})->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("rewrite", rewrite)->Args({which, bytes})->Unit(benchmark::kMillisecond);
        }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n");
    auto time = [&](const char* what, int which, qsizetype bytes) {
        const auto it = reporter.times.find(std::string(what) + "/" + std::to_string(which) + "/" + std::to_string(bytes));
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    for (int which = 0; which < 5; ++which) {
        const double large = time("rewrite", which, kLarge), small = time("rewrite", which, kSmall);
        const double lexing = time("tokenize", which, kLarge);
        if (large <= 0 || small <= 0 || lexing <= 0) continue;
        std::printf("%s: 1 MB rewrites in %.0f ms; rewrite / tokenize = %.2f; 1 MB / 256 KB = %.2f\n", kShapes[which],
                    large, large / lexing, large / small);
    }
    benchmark::Shutdown();
    return 0;
}
