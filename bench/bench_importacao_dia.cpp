// The pre-summary import of 10,000 document lines against the real server (a plain file, and
// one whose last 1,000 documents are in a section with a motive), as a ratio to the data's own
// floor (one COPY of the same rows into the same tables) and to the round-trip floor (the time
// of as many trivial statements as the import sends, and of one trivial statement per line:
// what an import writing line by line could not go below). Runs on a database of its own in
// the test cluster (start it with `ctest -R pg_cluster_start`). The machine is shared:
// repetitions are interleaved at random and the ratios taken on the medians (and on the best
// times); the processor time of this process and of its server session (read from the local
// server's /proc), which waits for no one, is reported beside.
#include "db/Database.h"
#include "lotes_rastreados/ImportacaoSumarioDia.h"

#include "pgtest.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

using namespace orbex;

namespace {

constexpr int kLinhas = 10000;
// The documents of the file's last section, one with a motive, in the second case.
constexpr int kDesclassificados = 1000;

PGconn* g_conn = nullptr;
db::Database* g_database = nullptr;
test::PgConnection* g_pg = nullptr;
std::map<int64_t, double> g_statements;  // the import's, by its documents with a motive

// `kLinhas` documents, the last `desclassificados` of them in a section with a motive.
QStringList arquivo(int desclassificados)
{
    const QString nascimento = QDate::currentDate().addMonths(-20).addDays(-3).toString(QStringLiteral("dd/MM/yy"));
    QStringList l{QStringLiteral("PRE-SUMARIO DE ABATE"), QStringLiteral("ANIMAIS RASTREADOS")};
    for (int i = 0; i < kLinhas; ++i) {
        if (i == kLinhas - desclassificados) l << QStringLiteral("ANIMAIS COM IDADE - Idade divergente");
        l << QString::number(990000000000000LL + i) + QStringLiteral("  20    M   ") + nascimento +
                 QStringLiteral(" NELORE  L.01");
    }
    return l;
}

// Removes what a run stored, dead rows included: the next run's numbers would otherwise meet
// every earlier run's in the indexes, as new numbers never do.
void apaga()
{
    g_pg->exec("delete from orbex_pec.historico_anomalia_dia where id_dia in "
               "(select id_dia from orbex_pec.dia where numero_dia like '099%')");
    g_pg->exec("delete from orbex_pec.dia where numero_dia like '099%'");
    g_pg->exec("vacuum orbex_pec.dia, orbex_pec.historico_anomalia_dia");
}

// Milliseconds the server session of the benchmark's connection spent on a processor (0 when
// the server's process cannot be read).
double cpuDaSessaoMs()
{
    QFile f(QStringLiteral("/proc/%1/schedstat").arg(PQbackendPID(g_conn)));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().split(' ').value(0).toDouble() / 1e6;
}

// A failed run: the benchmark's error, or the end of the program outside a benchmark.
void falha(benchmark::State* state, const char* motivo)
{
    if (state) {
        state->SkipWithError(motivo);
        return;
    }
    std::fprintf(stderr, "%s\n", motivo);
    std::exit(1);
}

// One import of the file; the statements it sent (each one round trip).
double umaImportacao(const QStringList& linhas, benchmark::State* state = nullptr)
{
    lotes_rastreados::ImportacaoSumarioDia imp(*g_database, {502, 102, 1002, 1});
    const auto antes = g_database->statementsSent();
    const auto resumo = imp.importa(linhas);
    const double enviadas = double(g_database->statementsSent() - antes);
    if (state) state->PauseTiming();
    if (resumo.importados != kLinhas) falha(state, "not every line was imported");
    apaga();
    if (state) state->ResumeTiming();
    return enviadas;
}

void importacao(benchmark::State& state)
{
    const QStringList linhas = arquivo(int(state.range(0)));
    double cpuServidor = 0;
    for (auto _ : state) {
        const double antes = cpuDaSessaoMs();
        g_statements[state.range(0)] = umaImportacao(linhas, &state);
        cpuServidor += cpuDaSessaoMs() - antes;
    }
    state.counters["statements"] = g_statements[state.range(0)];
    state.counters["server_cpu_ms"] = benchmark::Counter(cpuServidor, benchmark::Counter::kAvgIterations);
}

// The data's own floor: the rows the import writes, by COPY into the same tables, without
// any check: the documents, and the anomaly rows of those with a motive.
struct DadosCopy {
    QByteArray documentos, anomalias;
};

DadosCopy dadosCopy(int desclassificados)
{
    const QString nascimento = QDate::currentDate().addMonths(-20).addDays(-3).toString(Qt::ISODate);
    DadosCopy d;
    for (int i = 0; i < kLinhas; ++i) {
        const bool comMotivo = i >= kLinhas - desclassificados;
        d.documentos += QStringLiteral("%1\t0%2\t502\tM\t%3\t20\t%4\n")
                            .arg(2000000 + i)
                            .arg(990000000000000LL + i)
                            .arg(nascimento, comMotivo ? QStringLiteral("1\tIDA") : QStringLiteral("0\t\\N"))
                            .toUtf8();
        if (comMotivo) d.anomalias += QStringLiteral("%1\t%2\tEX\tIDA\n").arg(3000000 + i).arg(2000000 + i).toUtf8();
    }
    return d;
}

bool copia(const char* sql, const QByteArray& dados)
{
    PQclear(PQexec(g_conn, sql));
    bool ok = PQputCopyData(g_conn, dados.constData(), int(dados.size())) == 1 && PQputCopyEnd(g_conn, nullptr) == 1;
    PGresult* fim = PQgetResult(g_conn);
    ok = ok && PQresultStatus(fim) == PGRES_COMMAND_OK;
    PQclear(fim);
    while (PGresult* r = PQgetResult(g_conn)) PQclear(r);
    return ok;
}

void umaCopia(const DadosCopy& dados, benchmark::State* state = nullptr)
{
    bool ok = copia("copy orbex_pec.dia (id_dia, numero_dia, id_gta, sexo, data_nascimento, idade_meses, "
                    "desclassificado, motivo_desclassificacao) from stdin",
                    dados.documentos);
    if (ok && !dados.anomalias.isEmpty())
        ok = copia("copy orbex_pec.historico_anomalia_dia (id_historico_anomalia_dia, id_dia, "
                   "resultado_classificacao, motivo_desclassificacao) from stdin",
                   dados.anomalias);
    if (state) state->PauseTiming();
    if (!ok) falha(state, PQerrorMessage(g_conn));
    apaga();
    if (state) state->ResumeTiming();
}

void pisoCopy(benchmark::State& state)
{
    const DadosCopy dados = dadosCopy(int(state.range(0)));
    double cpuServidor = 0;
    for (auto _ : state) {
        const double antes = cpuDaSessaoMs();
        umaCopia(dados, &state);
        cpuServidor += cpuDaSessaoMs() - antes;
    }
    state.counters["server_cpu_ms"] = benchmark::Counter(cpuServidor, benchmark::Counter::kAvgIterations);
}

// `n` trivial round trips in one transaction (0: as many as the import of the plain file sent).
void pisoIdaEVolta(benchmark::State& state)
{
    const int n = state.range(0) ? int(state.range(0)) : int(g_statements[0]);
    for (auto _ : state) {
        PQclear(PQexec(g_conn, "begin"));
        for (int i = 0; i < n; ++i) PQclear(PQexecParams(g_conn, "select 1", 0, nullptr, nullptr, nullptr, nullptr, 0));
        PQclear(PQexec(g_conn, "rollback"));
    }
}

// Keeps every repetition's time per benchmark.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            times[name].push_back(r.GetAdjustedRealTime());
            const auto servidor = r.counters.find("server_cpu_ms");
            if (servidor != r.counters.end() && servidor->second.value > 0)
                cpu[name].push_back(r.GetAdjustedCPUTime() + servidor->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double median(const std::string& name) { return medianOf(times[name]); }
    static double medianOf(std::vector<double> t)
    {
        if (t.empty()) return 0;
        std::sort(t.begin(), t.end());
        return t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
    }
    double best(const std::string& name)
    {
        const std::vector<double>& t = times[name];
        return t.empty() ? 0 : *std::min_element(t.begin(), t.end());
    }
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::vector<double>> cpu;  // this process's and its server session's
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::useTestCluster(ORBEX_TEST_CLUSTER);
    // Repetitions interleaved at random unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin() + 1, args.end(),
                     [](const char* a) { return std::strstr(a, "random_interleaving") != nullptr; }))
        args.insert(args.begin() + 1, interleave);
    int nargs = int(args.size());
    benchmark::Initialize(&nargs, args.data());
    test::TestDatabase testDb;
    test::PgConnection pg(testDb.conninfo());
    // GTA 502 covers every line of the file.
    pg.exec("update orbex_pec.lote_abate_curral set quantidade = 20000 where id_lote_abate = 302");
    // A working table holds the documents of earlier receipts: 200,000 of them, 20 a GTA as a
    // truck brings them, analysed.
    pg.exec("insert into orbex_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses) select 1000000 + g, "
            "lpad((760100000000000 + g)::text, 16, '0'), 100000 + g / 20, 'M', 20 from generate_series(1, 200000) g");
    pg.exec("analyze orbex_pec.dia");
    test::PgConnection conn(testDb.conninfo());
    g_conn = conn.get();
    g_pg = &pg;
    db::Database database(QStringLiteral("Data_Base"));
    database.attach(g_conn);
    g_database = &database;
    // One untimed run of each: the session's caches are warm for all, and the round-trip
    // floor knows the import's statements whatever runs first.
    for (const int desclassificados : {0, kDesclassificados}) {
        g_statements[desclassificados] = umaImportacao(arquivo(desclassificados));
        umaCopia(dadosCopy(desclassificados));
    }

    constexpr int kRepeticoes = 7;
    for (const int desclassificados : {0, kDesclassificados}) {
        benchmark::RegisterBenchmark("import_10000_lines", importacao)
            ->Arg(desclassificados)->Iterations(3)->Repetitions(kRepeticoes)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("copy_floor", pisoCopy)
            ->Arg(desclassificados)->Iterations(3)->Repetitions(kRepeticoes)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("round_trip_floor", pisoIdaEVolta)
        ->Arg(0)->Iterations(3)->Repetitions(kRepeticoes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("round_trip_floor", pisoIdaEVolta)
        ->Arg(kLinhas)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto razao = [&reporter](const std::string& a, const std::string& b) {
        const double m = reporter.median(b), best = reporter.best(b);
        return std::pair{m > 0 ? reporter.median(a) / m : 0.0, best > 0 ? reporter.best(a) / best : 0.0};
    };
    for (const int desclassificados : {0, kDesclassificados}) {
        const std::string imp = "import_10000_lines/" + std::to_string(desclassificados),
                          copia = "copy_floor/" + std::to_string(desclassificados);
        if (reporter.times[imp].empty() || reporter.times[copia].empty()) continue;
        const double enviadas = g_statements[desclassificados];
        std::printf("\nimport of %d lines, %d of them in a section with a motive: %.0f ms (best %.0f), %.0f statements "
                    "sent, each one round trip (%.4f per line)\n",
                    kLinhas, desclassificados, reporter.median(imp), reporter.best(imp), enviadas, enviadas / kLinhas);
        std::printf("COPY of the same rows: %.0f ms (best %.0f)\n", reporter.median(copia), reporter.best(copia));
        const auto [c, cBest] = razao(imp, copia);
        std::printf("import / COPY = %.2f (best %.2f), medians of %zu interleaved repetitions\n", c, cBest,
                    reporter.times[imp].size());
        const double cpuImp = Reporter::medianOf(reporter.cpu[imp]), cpuCopia = Reporter::medianOf(reporter.cpu[copia]);
        if (cpuImp > 0 && cpuCopia > 0)
            std::printf("processor time of this process and its server session: import %.0f ms, COPY %.0f ms, "
                        "import / COPY = %.2f\n", cpuImp, cpuCopia, cpuImp / cpuCopia);
    }
    const std::string imp = "import_10000_lines/0", piso = "round_trip_floor/0",
                      pisoLinhas = "round_trip_floor/" + std::to_string(kLinhas);
    if (!reporter.times[imp].empty() && !reporter.times[piso].empty()) {
        const auto [rt, rtBest] = razao(imp, piso);
        std::printf("\nimport without motives / floor of its %.0f round trips = %.2f (best %.2f)\n", g_statements[0], rt,
                    rtBest);
    }
    if (!reporter.times[imp].empty() && !reporter.times[pisoLinhas].empty()) {
        const auto [linha, linhaBest] = razao(imp, pisoLinhas);
        std::printf("import without motives / floor of one round trip per line (%d) = %.2f (best %.2f)\n", kLinhas,
                    linha, linhaBest);
    }
    benchmark::Shutdown();
    return 0;
}
