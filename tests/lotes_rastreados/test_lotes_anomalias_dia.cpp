// The D.I.A. recording and removal blocks: motives with their configured results, carcass
// rows of the document's slaughter registrations, and the caller's transaction.
#include "datatest.h"

#include "db/Errors.h"
#include "lotes_rastreados/AnomaliasDia.h"

#include <gtest/gtest.h>

using namespace orbex;
using namespace orbex::test;

namespace {

class AnomaliasDia : public DataBaseTest {
protected:
    QString valor(const std::string& sql)
    {
        const Rows r = pg->rows(sql);
        if (r.empty() || !r[0][0]) return QStringLiteral("<none>");
        return QString::fromStdString(*r[0][0]);
    }
    // The document's motives as "SIGLA=RESULT" in motive order.
    QString doDocumento(int dia)
    {
        return valor("select coalesce(string_agg(motivo_desclassificacao || '=' || resultado_classificacao, ',' order by "
                     "motivo_desclassificacao), '') from orbex_pec.historico_anomalia_dia where id_dia = " +
                     std::to_string(dia));
    }
    QString daCarcaca(int registro)
    {
        return valor("select coalesce(string_agg(motivo_desclassificacao || '=' || resultado_classificacao || '@' || "
                     "ponto_controle, ',' order by motivo_desclassificacao), '') from orbex_pec.historico_anomalia "
                     "where id_registro_abate = " + std::to_string(registro));
    }
    void grava(int recebimento, int dia, const QStringList& motivos)
    {
        database->startTransaction();
        lotes_rastreados::GravaAnomaliasDia(*database, recebimento, dia, motivos);
        database->commit();
    }
};

TEST_F(AnomaliasDia, RecordsEachMotiveWithTheResultConfiguredForTheOrdersDestination)
{
    struct Caso {
        const char* nome;
        int recebimento, dia, registro;  // registro 0: the document has no slaughter registration
        QStringList motivos;
        const char* documento;
        const char* carcaca;
    };
    // Order 101 (receipt 1001) goes to destination 2: IDA and SEX disqualify with "DE"; BRI is
    // configured without disqualifying and, like a motive without configuration, gets "EX".
    // Order 102 (receipt 1002) goes to destination 1, which configures nothing.
    const std::vector<Caso> casos = {
        {"configured and unconfigured", 1001, 801, 901, {"IDA", "BRI"}, "BRI=EX,IDA=DE", "BRI=EX@CUR,IDA=DE@CUR"},
        // 902 already has a BRI carcass row from another control point: only SEX is added.
        {"existing carcass motive kept", 1001, 802, 902, {"SEX", "BRI"}, "BRI=EX,SEX=DE", "BRI=EX@CAL,SEX=DE@CUR"},
        // 803 already has IDA: not doubled; a code that is no motive is ignored.
        {"no doubles, unknown ignored", 1001, 803, 0, {"IDA", "ANT", "ZZZ"}, "ANT=EX,IDA=DE", ""},
        {"destination without configuration", 1002, 805, 0, {"IDA"}, "IDA=EX", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        grava(c.recebimento, c.dia, c.motivos);
        grava(c.recebimento, c.dia, c.motivos);  // twice: nothing more
        EXPECT_EQ(doDocumento(c.dia), c.documento);
        if (c.registro) {
            EXPECT_EQ(daCarcaca(c.registro), c.carcaca);
        }
    }
}

// Several documents at once (as the pre-summary import records a section's): each gets what it
// would get alone.
TEST_F(AnomaliasDia, SeveralDocumentsAtOnceGetWhatEachWouldAlone)
{
    database->startTransaction();
    lotes_rastreados::GravaAnomaliasDias(*database, 1001, {801, 802, 803}, {"IDA", "BRI"});
    database->commit();
    EXPECT_EQ(doDocumento(801), "BRI=EX,IDA=DE");
    EXPECT_EQ(daCarcaca(901), "BRI=EX@CUR,IDA=DE@CUR");
    EXPECT_EQ(doDocumento(802), "BRI=EX,IDA=DE");
    EXPECT_EQ(daCarcaca(902), "BRI=EX@CAL,IDA=DE@CUR");
    EXPECT_EQ(doDocumento(803), "BRI=EX,IDA=DE");
}

TEST_F(AnomaliasDia, RemovesTheDocumentsMotivesAndOnlyTheirCarcassRows)
{
    grava(1001, 802, {"SEX"});
    database->startTransaction();
    lotes_rastreados::ApagaAnomaliasDia(*database, 802);
    database->commit();
    EXPECT_EQ(doDocumento(802), "");
    // The BRI row of another control point is not one of the document's motives.
    EXPECT_EQ(daCarcaca(902), "BRI=EX@CAL");
    EXPECT_EQ(doDocumento(803), "IDA=DE");
}

TEST_F(AnomaliasDia, RunsOnlyInsideTheCallersTransactionWhichDecides)
{
    EXPECT_THROW(lotes_rastreados::GravaAnomaliasDia(*database, 1001, 801, {"IDA"}), db::Error);
    EXPECT_THROW(lotes_rastreados::ApagaAnomaliasDia(*database, 803), db::Error);
    EXPECT_EQ(doDocumento(801), "");
    EXPECT_EQ(doDocumento(803), "IDA=DE");

    database->startTransaction();
    lotes_rastreados::GravaAnomaliasDia(*database, 1001, 801, {"IDA"});
    lotes_rastreados::ApagaAnomaliasDia(*database, 803);
    database->rollback();
    EXPECT_EQ(doDocumento(801), "");
    EXPECT_EQ(daCarcaca(901), "");
    EXPECT_EQ(doDocumento(803), "IDA=DE");
}

}  // namespace
