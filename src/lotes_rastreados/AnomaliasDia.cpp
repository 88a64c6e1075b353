/*
 * Writes and deletes the anomaly rows of D.I.A. documents, at document level and for each
 * slaughter registration. Recording goes through ORBEX.CLAUSULA_IN: the motive codes are stored
 * there under one key, and a single SQL block then joins them with the motives table and the list
 * of documents. The steps depend on each other, so the public functions first insist on a running
 * transaction, then send each statement through executa. Commit and rollback stay with the caller.
 */
#include "AnomaliasDia.h"

#include "LotesRastreadosSql.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"

#include <QLocale>

#include <functional>

namespace orbex::lotes_rastreados {

namespace {

// The 11 written in this text must stay equal to kChaveMotivosDia, under which GravaAnomaliasDias
// stores the codes; changing only one of them would make the block read another key's rows.
const QString kMotivosChave11 =
    QStringLiteral("M.SIGLA IN (SELECT C.CARACTER FROM ORBEX.CLAUSULA_IN C WHERE C.CHAVE = 11)");

// The documents :IDS_DIA (keys joined by the unit separator), as a table.
const QString kDocumentos = QStringLiteral(
    "(SELECT CAST(UNNEST(STRING_TO_ARRAY(:IDS_DIA, CHR(31))) AS NUMERIC) ID_DIA) D");

// Q_InseriAnomaliaDIA: the motives under key 11, for the documents :IDS_DIA of receipt
// :ID_RECEBIMENTO_GADO.
QStringList sqlInseriAnomaliaDia()
{
    // Both inserts embed this same expression, so a motive is classified alike in the two
    // histories.
    const QString resultado = SQL_ResultadoMotivo();
    // For one document with 3 slaughter registrations and 2 motives, none recorded yet, this adds
    // 2 document rows and 2 x 3 = 6 carcass rows. The NOT EXISTS tests make a later run with the
    // same motives add nothing.
    return {
        QStringLiteral("BEGIN"),
        QStringLiteral("INSERT INTO ORBEX_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, "
                       "RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) SELECT "
                       "ORBEX_PEC.SQ_HISTORICO_ANOMALIA_DIA.NEXTVAL, D.ID_DIA, ") +
            resultado + QStringLiteral(", M.SIGLA FROM ORBEX_PEC.MOTIVO_DESCLASSIFICACAO M, ") + kDocumentos +
            QStringLiteral(" WHERE ") + kMotivosChave11 +
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ORBEX_PEC.HISTORICO_ANOMALIA_DIA H WHERE H.ID_DIA = D.ID_DIA "
                           "AND H.MOTIVO_DESCLASSIFICACAO = M.SIGLA);"),
        QStringLiteral("INSERT INTO ORBEX_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, "
                       "RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE) SELECT "
                       "ORBEX_PEC.SQ_HISTORICO_ANOMALIA.NEXTVAL, RA.ID_REGISTRO_ABATE, ") +
            resultado +
            QStringLiteral(", M.SIGLA, 'CUR' FROM ORBEX_PEC.MOTIVO_DESCLASSIFICACAO M, ORBEX_PEC.REGISTRO_ABATE RA, ") +
            kDocumentos + QStringLiteral(" WHERE ") + kMotivosChave11 +
            QStringLiteral(" AND RA.ID_DIA = D.ID_DIA AND NOT EXISTS (SELECT 1 FROM ORBEX_PEC.HISTORICO_ANOMALIA H WHERE "
                           "H.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE AND H.MOTIVO_DESCLASSIFICACAO = M.SIGLA);"),
        QStringLiteral("END;"),
    };
}

// Q_ApagaAnomaliaDIA.
const QStringList SQL_ApagaAnomaliaDia = {
    QStringLiteral("BEGIN"),
    QStringLiteral("DELETE FROM ORBEX_PEC.HISTORICO_ANOMALIA HA WHERE HA.ID_REGISTRO_ABATE IN (SELECT "
                   "RA.ID_REGISTRO_ABATE FROM ORBEX_PEC.REGISTRO_ABATE RA WHERE RA.ID_DIA = :ID_DIA) AND "
                   "HA.MOTIVO_DESCLASSIFICACAO IN (SELECT H.MOTIVO_DESCLASSIFICACAO FROM "
                   "ORBEX_PEC.HISTORICO_ANOMALIA_DIA H WHERE H.ID_DIA = :ID_DIA);"),
    QStringLiteral("DELETE FROM ORBEX_PEC.HISTORICO_ANOMALIA_DIA H WHERE H.ID_DIA = :ID_DIA;"),
    QStringLiteral("END;"),
};

// Without a transaction, a failure between two statements would leave key 11 rewritten but the
// histories unchanged.
void exigeTransacao(db::Database& base)
{
    if (!base.inTransaction())
        throw db::Error(QStringLiteral("As anomalias do D.I.A. são gravadas dentro de uma transação."));
}

void executa(db::Database& base, const QStringList& sql, const std::function<void(db::Query&)>& parametros)
{
    // The SQL is set before the callback runs, because the callback looks its parameters up by
    // name.
    db::Query q;
    q.setDatabaseName(base.databaseName());
    q.setSql(sql);
    parametros(q);
    q.execSql();
}

}  // namespace

void GravaAnomaliasDia(db::Database& base, const db::Value& idRecebimento, const db::Value& idDia,
                       const QStringList& motivos)
{
    GravaAnomaliasDias(base, idRecebimento, {idDia}, motivos);
}

void GravaAnomaliasDias(db::Database& base, const db::Value& idRecebimento, const QList<db::Value>& idsDia,
                        const QStringList& motivos)
{
    exigeTransacao(base);
    QStringList ids;
    // Null ids are skipped. The 'f' format keeps large keys whole: 1234567 stays "1234567", where
    // the default format would give "1.23457e+06".
    for (const db::Value& id : idsDia)
        if (!db::isNull(id)) ids << QString::number(id.toDouble(), 'f', QLocale::FloatingPointShortest);
    // Codes left under the key by an earlier call must go first, or the block would record them
    // for these documents too.
    executa(base, {QStringLiteral("DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :CHAVE")},
            [](db::Query& q) { q.paramByName(QStringLiteral("CHAVE")).setAsInteger(kChaveMotivosDia); });
    for (const QString& motivo : motivos)
        executa(base, {QStringLiteral("INSERT INTO ORBEX.CLAUSULA_IN (CHAVE, CARACTER) VALUES (:CHAVE, :CARACTER)")},
                [&](db::Query& q) {
                    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(kChaveMotivosDia);
                    q.paramByName(QStringLiteral("CARACTER")).setAsString(motivo);
                });
    // One run covers all the documents, so 3 motives cost 5 statements (1 delete, 3 inserts, 1
    // block) however many ids there are.
    executa(base, sqlInseriAnomaliaDia(), [&](db::Query& q) {
        q.paramByName(QStringLiteral("ID_RECEBIMENTO_GADO")).setValue(idRecebimento);
        // The separator 0x1f is the CHR(31) on which kDocumentos splits the text back into ids;
        // the two must change together.
        q.paramByName(QStringLiteral("IDS_DIA")).setAsString(ids.join(QChar(0x1f)));
    });
}

void ApagaAnomaliasDia(db::Database& base, const db::Value& idDia)
{
    // The block deletes the carcass rows first, because it finds their motives through the
    // document rows that its second statement removes. Carcass rows with other motives stay.
    exigeTransacao(base);
    executa(base, SQL_ApagaAnomaliaDia, [&](db::Query& q) { q.paramByName(QStringLiteral("ID_DIA")).setValue(idDia); });
}

}  // namespace orbex::lotes_rastreados
