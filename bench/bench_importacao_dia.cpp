// The pre-summary import of 10,000 document lines against the real server, as a ratio to the
// round-trip floor (the time of as many trivial statements as the import sends, and of one
// trivial statement per line: what an import writing line by line could not go below) and to
// the data's own floor (one COPY of the same documents into the same table). Runs
// on a database of its own in the test cluster (start it with `ctest -R pg_cluster_start`).
#include "db/Database.h"
#include "lotes_rastreados/ImportacaoSumarioDia.h"

#include "pgtest.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

using namespace orbex;

namespace {

constexpr int kLinhas = 10000;

PGconn* g_conn = nullptr;
db::Database* g_database = nullptr;
test::PgConnection* g_pg = nullptr;
double g_statements = 0;

QStringList arquivo()
{
    const QString nascimento = QDate::currentDate().addMonths(-20).addDays(-3).toString(QStringLiteral("dd/MM/yy"));
    QStringList l{QStringLiteral("PRE-SUMARIO DE ABATE"), QStringLiteral("ANIMAIS RASTREADOS")};
    for (int i = 0; i < kLinhas; ++i)
        l << QString::number(990000000000000LL + i) + QStringLiteral("  20    M   ") + nascimento +
                 QStringLiteral(" NELORE  L.01");
    return l;
}

void importacao(benchmark::State& state)
{
    const QStringList linhas = arquivo();
    for (auto _ : state) {
        lotes_rastreados::ImportacaoSumarioDia imp(*g_database, {502, 102, 1002, 1});
        const auto antes = g_database->statementsSent();
        const auto resumo = imp.importa(linhas);
        g_statements = double(g_database->statementsSent() - antes);
        state.PauseTiming();
        if (resumo.importados != kLinhas) state.SkipWithError("not every line was imported");
        g_pg->exec("delete from orbex_pec.dia where numero_dia like '099%'");
        state.ResumeTiming();
    }
    state.counters["statements"] = g_statements;
}

// The data's own floor: the same documents written by one COPY into the same table, without
// any check.
void pisoCopy(benchmark::State& state)
{
    const QString nascimento = QDate::currentDate().addMonths(-20).addDays(-3).toString(Qt::ISODate);
    QByteArray dados;
    for (int i = 0; i < kLinhas; ++i)
        dados += QStringLiteral("%1\t0%2\t502\tM\t%3\t20\t0\t\\N\n")
                     .arg(2000000 + i)
                     .arg(990000000000000LL + i)
                     .arg(nascimento)
                     .toUtf8();
    for (auto _ : state) {
        PQclear(PQexec(g_conn, "copy orbex_pec.dia (id_dia, numero_dia, id_gta, sexo, data_nascimento, idade_meses, "
                               "desclassificado, motivo_desclassificacao) from stdin"));
        bool ok = PQputCopyData(g_conn, dados.constData(), int(dados.size())) == 1 && PQputCopyEnd(g_conn, nullptr) == 1;
        PGresult* fim = PQgetResult(g_conn);
        ok = ok && PQresultStatus(fim) == PGRES_COMMAND_OK;
        PQclear(fim);
        while (PGresult* r = PQgetResult(g_conn)) PQclear(r);
        state.PauseTiming();
        if (!ok) state.SkipWithError(PQerrorMessage(g_conn));
        g_pg->exec("delete from orbex_pec.dia where numero_dia like '099%'");
        state.ResumeTiming();
    }
}

// `n` trivial round trips in one transaction (0: as many as the import sent).
void pisoIdaEVolta(benchmark::State& state)
{
    const int n = state.range(0) ? int(state.range(0)) : int(g_statements);
    for (auto _ : state) {
        PQclear(PQexec(g_conn, "begin"));
        for (int i = 0; i < n; ++i) PQclear(PQexecParams(g_conn, "select 1", 0, nullptr, nullptr, nullptr, nullptr, 0));
        PQclear(PQexec(g_conn, "rollback"));
    }
}

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::useTestCluster(ORBEX_TEST_CLUSTER);
    benchmark::Initialize(&argc, argv);
    test::TestDatabase testDb;
    test::PgConnection pg(testDb.conninfo());
    // GTA 502 covers every line of the file.
    pg.exec("update orbex_pec.lote_abate_curral set quantidade = 20000 where id_lote_abate = 302");
    // A working table holds the documents of earlier receipts: 200,000 of them, analysed.
    pg.exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses) select 1000000 + g, "
            "lpad((760100000000000 + g)::text, 16, '0'), 501, 'M', 20 from generate_series(1, 200000) g");
    pg.exec("analyze orbex_pec.dia");
    test::PgConnection conn(testDb.conninfo());
    g_conn = conn.get();
    g_pg = &pg;
    db::Database database(QStringLiteral("Data_Base"));
    database.attach(g_conn);
    g_database = &database;

    benchmark::RegisterBenchmark("import_10000_lines", importacao)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("copy_floor", pisoCopy)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("round_trip_floor", pisoIdaEVolta)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("round_trip_floor", pisoIdaEVolta)->Arg(kLinhas)->Iterations(3)->Unit(benchmark::kMillisecond);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double imp = reporter.times["import_10000_lines/"], piso = reporter.times["round_trip_floor/0"],
                 pisoLinhas = reporter.times["round_trip_floor/" + std::to_string(kLinhas)],
                 copia = reporter.times["copy_floor/"];
    std::printf("\nimport of %d lines: %.0f ms, %.0f statements (%.3f per line)\n", kLinhas, imp, g_statements,
                g_statements / kLinhas);
    std::printf("import / floor of its %.0f round trips = %.2f\n", g_statements, piso > 0 ? imp / piso : 0.0);
    std::printf("import / floor of one round trip per line (%d) = %.2f\n", kLinhas,
                pisoLinhas > 0 ? imp / pisoLinhas : 0.0);
    std::printf("import / one COPY of the same documents = %.2f\n", copia > 0 ? imp / copia : 0.0);
    benchmark::Shutdown();
    return 0;
}
