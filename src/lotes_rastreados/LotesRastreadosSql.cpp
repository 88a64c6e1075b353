/*
 * Holds the SQL text with which the traced lot list and its editor read and write GTAs, their
 * documents, lots, invoices and disqualification motives. The GTA select, insert and update are
 * generated from one column list, so a column added there reaches all three. The other statements
 * are fixed texts, some assembled from shared fragments such as the motive's result and the lot's
 * slaughter registrations. Constants are built from top to bottom when the program starts, so a
 * fragment must stand above each statement that uses it. Some statements take their keys from rows
 * stored beforehand in ORBEX.CLAUSULA_IN rather than from parameters.
 */
#include "LotesRastreadosSql.h"

namespace orbex::lotes_rastreados {
namespace {

// Columns written by the insert statement, as the list names them.
QStringList colunasGta()
{
    // These names serve as field names of the select and as parameter names of the insert and
    // update. A new entry therefore needs a column of that name in the table, or a mapping in both
    // colunaTabela and colunasSelect.
    QStringList c = {"ID_GTA", "CODIGO_EMPRESA", "ID_RECEBIMENTO_GADO", "ID_LOTE_ABATE", "NUMERO_GTA", "SERIE",
                     "UF_GTA", "MODELO", "DATA_EMISSAO", "DATA_VALIDADE", "VALOR_GTA", "CODIGO_ESTAB_ORIGEM",
                     "ID_NOTA_FISCAL_PRODUTOR", "ESPECIE_ANIMAL", "MARCA_REBANHO"};
    // Gives FAIXA1_M to FAIXA5_M, then FAIXA1_F to FAIXA5_F: ten columns, the same ones the main
    // select adds up into TOTAL_MACHO and TOTAL_FEMEA.
    for (const char* sexo : {"M", "F"})
        for (int faixa = 1; faixa <= 5; ++faixa) c << QStringLiteral("FAIXA%1_%2").arg(faixa).arg(QLatin1String(sexo));
    c << QStringList{"GUIA_RECOLHIMENTO", "BRUCELOSE", "TUBERCULOSE", "AIE", "OUTRO", "OUTRO_DESCRICAO",
                     "VACINA_FEBRE_AFTOSA", "DATA_FEBRE_AFTOSA", "VACINA_PESTE_SUINA", "DATA_PESTE_SUINA",
                     "VACINA_MAREK", "DATA_MAREK", "VACINA_BRUCELOSE", "DATA_BRUCELOSE", "VACINA_OUTRA",
                     "VACINA_OUTRA_DESCRICAO", "DATA_OUTRA", "DESCLASSIFICADO", "MOTIVO_DESCLASSIFICACAO",
                     "JUSTIFICATIVA", "DATA_DESCLASSIFICACAO", "USUARIO_DESCLASSIFICACAO", "FECHADO",
                     "DATA_FECHAMENTO", "USUARIO_FECHAMENTO"};
    return c;
}

// The table's column is UF, but the main select also returns the city's UF, so the GTA's own
// travels as UF_GTA. The update thus reads "UF = :UF_GTA".
QString colunaTabela(const QString& coluna) { return coluna == QLatin1String("UF_GTA") ? QStringLiteral("UF") : coluna; }

// The value written for a column: head counts and the value are 0 when empty.
QString valor(const QString& coluna)
{
    // FAIXA1_M becomes "NVL(:FAIXA1_M, 0)", while SERIE becomes plain ":SERIE" and is stored as
    // null when empty.
    const bool zero = coluna.startsWith(QLatin1String("FAIXA")) || coluna == QLatin1String("VALOR_GTA");
    return zero ? QStringLiteral("NVL(:%1, 0)").arg(coluna) : QLatin1Char(':') + coluna;
}

// Names and values are filled in the same pass, so the nth value always belongs to the nth column
// whatever the order of the list.
QStringList insertGta()
{
    QStringList nomes, valores;
    for (const QString& c : kColunasGta) {
        nomes << colunaTabela(c);
        valores << valor(c);
    }
    return {QStringLiteral("INSERT /*PRG# 7386*/ INTO ORBEX_PEC.GTA (") + nomes.join(QStringLiteral(", ")) +
                QLatin1Char(')'),
            QStringLiteral("VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')')};
}

// Leaves out the key, the company and the receipt: an update never moves a GTA to another receipt
// or company, and changes to those three fields are not written.
QStringList modifyGta()
{
    QStringList sets;
    for (const QString& c : kColunasGta)
        if (c != QLatin1String("CODIGO_EMPRESA") && c != QLatin1String("ID_GTA") &&
            c != QLatin1String("ID_RECEBIMENTO_GADO"))
            sets << colunaTabela(c) + QStringLiteral(" = ") + valor(c);
    // The row is found by the key it had when it was read, not by the current field value.
    return {QStringLiteral("UPDATE /*PRG# 7386*/ ORBEX_PEC.GTA SET ") + sets.join(QStringLiteral(", ")),
            QStringLiteral("WHERE ID_GTA = :OLD_ID_GTA")};
}

// Ends with a comma because the main select goes on with computed columns right after this list.
QString colunasSelect()
{
    QStringList c;
    for (const QString& coluna : kColunasGta)
        c << (coluna == QLatin1String("UF_GTA") ? QStringLiteral("G.UF UF_GTA") : QStringLiteral("G.") + coluna);
    return c.join(QStringLiteral(", ")) + QLatin1Char(',');
}

// Pens of the receipt's items.
const QString kCurraisRecebimento = QStringLiteral(
    "FROM ORBEX_PEC.LOTE_ABATE_CURRAL LC, ORBEX_PEC.ITEM_RECEBIMENTO_GADO IR "
    "WHERE LC.ID_ITEM_RECEBIMENTO_GADO = IR.ID_ITEM_RECEBIMENTO_GADO AND IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO");

}  // namespace

// Must stay above SQL_MainTable, SQL_InsertGta and SQL_ModifyGta: their builders loop over this
// list while the program starts, and would find it not yet constructed if it stood below them.
const QStringList kColunasGta = colunasGta();

// Works in three layers, because SQL cannot use an alias at the level that defines it: the
// innermost joins the tables, V derives the totals from its aliases, and V1 renames the total and
// adds FLAG. The outer join to GTA keeps receipts that have no GTA yet, with its columns null. A
// receipt counts as 'R' when the quantities of its traced pens add up to a value, else as 'NR'.
// QTDE_LOTE counts the receipt's pen rows whose lot has no GTA. The date and document filters each
// bring their own parameter and sit between paired marker comments, which must stay around them.
const QStringList SQL_MainTable = {
    QStringLiteral("SELECT /*PRG# 7386*/ V1.*, V1.TOTAL_GERAL_RECEBIDO TOTAL_RECEBIDO, 0 FLAG FROM ("),
    QStringLiteral("SELECT V.*,"),
    // A GTA of one lot covers that lot's animals of the receipt; otherwise the whole receipt.
    QStringLiteral("NVL(CASE WHEN V.CADASTRAR_GTA_LOTE_ABATE = 1 AND V.ID_LOTE_ABATE IS NOT NULL THEN"
                   " (SELECT SUM(NVL(LC.QUANTIDADE, I.QUANTIDADE)) FROM ORBEX_PEC.LOTE_ABATE_CURRAL LC,"
                   " ORBEX_PEC.ITEM_RECEBIMENTO_GADO I WHERE LC.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO"
                   " AND I.ID_RECEBIMENTO_GADO = V.RECEBIMENTO AND LC.ID_LOTE_ABATE = V.ID_LOTE_ABATE)"
                   " ELSE (SELECT SUM(I.QUANTIDADE) FROM ORBEX_PEC.ITEM_RECEBIMENTO_GADO I"
                   " WHERE I.ID_RECEBIMENTO_GADO = V.RECEBIMENTO) END, 0) TOTAL_GERAL_RECEBIDO,"),
    QStringLiteral("CASE WHEN V.DESCRICAO_RASTREADO = 'R' THEN (SELECT NVL(SUM(NVL(LC.QUANTIDADE_EMERGENCIA, 0)), 0)"
                   " FROM ORBEX_PEC.LOTE_ABATE_CURRAL LC, ORBEX_PEC.ITEM_RECEBIMENTO_GADO I"
                   " WHERE LC.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO"
                   " AND I.ID_RECEBIMENTO_GADO = V.RECEBIMENTO AND LC.RASTREADO = 1) ELSE 0 END TOTAL_EMERGENTES_RECEBIDO"),
    QStringLiteral("FROM ("),
    QStringLiteral("SELECT ") + colunasSelect(),
    QStringLiteral("DECODE(G.ID_LOTE_ABATE, NULL, ORBEX_PEC.PKG_GTA.CONCATENA_SEQUENCIA_LOTE(R.ID_RECEBIMENTO_GADO),"
                   " TO_CHAR(LA.SEQUENCIA)) SEQUENCIA,"),
    QStringLiteral("O.ID_ORDEM_COMPRA_GADO, R.ID_RECEBIMENTO_GADO RECEBIMENTO, CI.DESCRICAO CIDADE, CI.UF,"
                   " NE.NUMERO_NOTA_FISCAL_PRODUTOR, PR.DESCRICAO PROPRIEDADE_RURAL, P.NOME PECUARISTA,"
                   " M.DESCRICAO DESCRICAO_MOTIVO,"),
    QStringLiteral("DECODE((SELECT SUM(IR.QUANTIDADE) ") + kCurraisRecebimento +
        QStringLiteral(" AND LC.RASTREADO = 1), NULL, 'NR', 'R') DESCRICAO_RASTREADO,"),
    QStringLiteral("NVL(G.FAIXA1_M, 0) + NVL(G.FAIXA2_M, 0) + NVL(G.FAIXA3_M, 0) + NVL(G.FAIXA4_M, 0) +"
                   " NVL(G.FAIXA5_M, 0) TOTAL_MACHO,"),
    QStringLiteral("NVL(G.FAIXA1_F, 0) + NVL(G.FAIXA2_F, 0) + NVL(G.FAIXA3_F, 0) + NVL(G.FAIXA4_F, 0) +"
                   " NVL(G.FAIXA5_F, 0) TOTAL_FEMEA,"),
    QStringLiteral("SUBSTR(ORBEX_PEC.PKG_ITEM_RECEBIMENTO_GADO.ESPECIE_GADO_RECEBIMENTO(R.ID_RECEBIMENTO_GADO,"
                   " G.ID_LOTE_ABATE), 0, 100) ESPECIE,"),
    QStringLiteral("E.NOME PECUARISTA_RECEBIMENTO, NVL(PA.CADASTRAR_GTA_LOTE_ABATE, 0) CADASTRAR_GTA_LOTE_ABATE,"),
    QStringLiteral("CASE WHEN NVL(PA.CADASTRAR_GTA_LOTE_ABATE, 0) = 0 THEN 0 ELSE (SELECT COUNT(1) ") +
        kCurraisRecebimento +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ORBEX_PEC.GTA G2 WHERE G2.ID_LOTE_ABATE = LC.ID_LOTE_ABATE))"
                       " END QTDE_LOTE,"),
    // A GTA without a lot takes the date of its receipt's lots; none when it has none.
    QStringLiteral("NVL(LA.DATA, (SELECT MIN(LO.DATA) FROM ORBEX_PEC.LOTE_ABATE LO, ORBEX_PEC.LOTE_ABATE_CURRAL LC,"
                   " ORBEX_PEC.ITEM_RECEBIMENTO_GADO IR WHERE LO.ID_LOTE_ABATE = LC.ID_LOTE_ABATE"
                   " AND LC.ID_ITEM_RECEBIMENTO_GADO = IR.ID_ITEM_RECEBIMENTO_GADO"
                   " AND IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO)) DATA,"),
    QStringLiteral("R.DATA_EMISSAO DATA_RECEBIMENTO"),
    QStringLiteral("FROM ORBEX_PEC.RECEBIMENTO_GADO R, ORBEX_PEC.ORDEM_COMPRA_GADO O, ORBEX_PEC.GTA G,"
                   " ORBEX_PEC.LOTE_ABATE LA, ORBEX_PEC.NOTA_FISCAL_PRODUTOR NE, ORBEX_PEC.MOTIVO_DESCLASSIFICACAO M,"
                   " ORBEX_PEC.PROPRIEDADE_RURAL PR, ORBEX_FIN.CEP CEP, ORBEX_FIN.CIDADE CI, ORBEX_VEN.ENTIDADE P,"
                   " ORBEX_VEN.ENTIDADE E, ORBEX_PEC.PARAMETROS PA"),
    QStringLiteral("WHERE R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"),
    QStringLiteral("AND R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO(+)"),
    QStringLiteral("AND G.ID_LOTE_ABATE = LA.ID_LOTE_ABATE(+)"),
    QStringLiteral("AND NE.ID_NOTA_FISCAL_PRODUTOR(+) = G.ID_NOTA_FISCAL_PRODUTOR"),
    QStringLiteral("AND M.SIGLA(+) = G.MOTIVO_DESCLASSIFICACAO"),
    QStringLiteral("AND PR.ID_PROPRIEDADE_RURAL = NVL(NE.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL)"),
    QStringLiteral("AND CEP.CEP(+) = PR.CEP"),
    QStringLiteral("AND CI.ID_CIDADE(+) = CEP.CODIGO_CIDADE"),
    QStringLiteral("AND P.ID_ENTIDADE = NVL(NE.ID_ENTIDADE, O.ID_ENTIDADE_PROPRIETARIO)"),
    QStringLiteral("AND E.ID_ENTIDADE(+) = R.ID_ENTIDADE_PROPRIETARIO"),
    QStringLiteral("AND PA.CODIGO_EMPRESA(+) = O.CODIGO_EMPRESA"),
    QStringLiteral("AND O.CODIGO_EMPRESA = NVL(G.CODIGO_EMPRESA, O.CODIGO_EMPRESA)"),
    QStringLiteral("AND O.CODIGO_EMPRESA = :EMPRESA"),
    QStringLiteral("/*P_DATA_ABATE(I)*/ AND  exists (select 1 from orbex_pec.lote_abate lo where "
                   "lo.id_ordem_compra_gado = o.id_ordem_compra_gado and lo.data  = :DATA ) /*P_DATA_ABATE(F)*/"),
    // Numbers compare in their 16-character form, the one the unique index keeps.
    QStringLiteral("/*P_NUMERO_DIA(I)*/ AND G.ID_GTA IN (SELECT D.ID_GTA FROM ORBEX_PEC.DIA D WHERE "
                   "LPAD(D.NUMERO_DIA, 16, '0') = :NUMERO_DIA) /*P_NUMERO_DIA(F)*/"),
    QStringLiteral(") V"),
    QStringLiteral(") V1"),
    QStringLiteral("/* Clausula WHERE */"),
    QStringLiteral("/* Clausula ORDER BY */"),
    QStringLiteral("ORDER BY V1.ID_ORDEM_COMPRA_GADO, V1.RECEBIMENTO, V1.SEQUENCIA"),
};

// Both are built from kColunasGta, so they bind the same parameter names; only the update needs
// OLD_ID_GTA as well.
const QStringList SQL_InsertGta = insertGta();
const QStringList SQL_ModifyGta = modifyGta();
const QStringList SQL_DeleteGta = {QStringLiteral("DELETE /*PRG# 7386*/ ORBEX_PEC.GTA WHERE ID_GTA = :OLD_ID_GTA")};

// Lists only the companies for which the permission function returns 1. The outer ORDER BY sees
// the label and not the bare name, and the label starts with the two-digit code, so company 3 ("
// 03 - ...") comes before company 12 whatever their names.
const QStringList SQL_Empresa = {
    QStringLiteral("select /*PRG# 7386*/ * from("), QStringLiteral("select codigo_empresa,"),
    QStringLiteral("to_char(codigo_empresa,'09')||' - '||razao_social razao_social"),
    QStringLiteral("from orbex_fis.empresa"),
    QStringLiteral("where ORBEX.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1"), QStringLiteral(") order by razao_social")};

// CADASTRAR_GTA_LOTE_ABATE is the switch SQL_MainTable reads to decide whether a GTA covers one
// lot or the whole receipt. A company without a row here yields no record, which the main select
// treats as 0.
const QString SQL_Parametros = QStringLiteral(
    "SELECT P.PERMITE_ALTERAR_DIA ,P.CADASTRAR_GTA_LOTE_ABATE FROM ORBEX_PEC.PARAMETROS P WHERE CODIGO_EMPRESA = "
    ":CODIGO_EMPRESA");

// One closed lot on that date is enough to return a row; an empty result means none is closed. The
// company is that of the order's production line, not the one stored on the order.
const QString SQL_EscalaFechada = QStringLiteral(
    "select l.id_lote_abate from orbex_pec.lote_abate l ,orbex_pec.ordem_compra_gado o ,orbex_pcp.linha_producao lp "
    "where l.id_ordem_compra_gado = o.id_ordem_compra_gado and lp.id_linha_producao = o.id_linha_producao and "
    "lp.codigo_empresa = :codigo_empresa and l.data = :data_abate and l.data_fechamento is not null");

// Returns the same column under the same alias as SQL_MainTable, for one receipt.
const QString SQL_DataRecebimento = QStringLiteral(
    "SELECT R.DATA_EMISSAO DATA_RECEBIMENTO FROM ORBEX_PEC.RECEBIMENTO_GADO R WHERE R.ID_RECEBIMENTO_GADO = "
    ":ID_RECEBIMENTO_GADO");

// Same rule as the lot branch of TOTAL_GERAL_RECEBIDO, so the two must change together. A pen
// without a quantity counts with that of its item: pens of 30 and null, over items of 40 and 20,
// give 30 + 20 = 50. With no pens the sum is null and NVL makes it 0, so there is always one row.
const QString SQL_TotalRecebidoLote = QStringLiteral(
    "SELECT NVL(SUM(NVL(LC.QUANTIDADE, I.QUANTIDADE)), 0) TOTAL FROM ORBEX_PEC.LOTE_ABATE_CURRAL LC,"
    " ORBEX_PEC.ITEM_RECEBIMENTO_GADO I WHERE LC.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO"
    " AND I.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO AND LC.ID_LOTE_ABATE = :ID_LOTE_ABATE");
// Counterpart for a GTA that covers the whole receipt: it ignores pens and adds up the items, so
// items of 40 and 20 give 60. It matches the ELSE branch of TOTAL_GERAL_RECEBIDO.
const QString SQL_TotalRecebidoRecebimento = QStringLiteral(
    "SELECT NVL(SUM(I.QUANTIDADE), 0) TOTAL FROM ORBEX_PEC.ITEM_RECEBIMENTO_GADO I"
    " WHERE I.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO");

// Gives one row for each document, so only whether the result is empty says anything.
const QString SQL_GtaTemDia =
    QStringLiteral("SELECT /*PRG# 7386*/ 1 FROM ORBEX_PEC.DIA D WHERE D.ID_GTA = :ID_GTA");
// Disqualified, or with a lot-disqualification history.
const QString SQL_GtaDesclassificada = QStringLiteral(
    "SELECT /*PRG# 7386*/ 1 FROM ORBEX_PEC.GTA G WHERE G.ID_GTA = :ID_GTA AND (NVL(G.DESCLASSIFICADO, 0) = 1 OR "
    "EXISTS (SELECT 1 FROM ORBEX_PEC.HISTORICO_ANOMALIA_GTA H WHERE H.ID_GTA = G.ID_GTA))");
// Looks for slaughter registrations by two routes: those tied to a document of the GTA, and those
// of the GTA's lot, even when they name no document. UNION removes duplicates, so the result is
// one row or none. A GTA without a lot can match only by the first route, since null equals
// nothing.
const QString SQL_GtaTemRegistroAbate = QStringLiteral(
    "SELECT /*PRG# 7386*/ 1 FROM ORBEX_PEC.REGISTRO_ABATE RA, ORBEX_PEC.DIA D WHERE RA.ID_DIA = D.ID_DIA AND "
    "D.ID_GTA = :ID_GTA UNION SELECT 1 FROM ORBEX_PEC.REGISTRO_ABATE RA, ORBEX_PEC.GTA G WHERE G.ID_GTA = :ID_GTA "
    "AND RA.ID_LOTE_ABATE = G.ID_LOTE_ABATE");

// Prints the documents of the GTAs whose keys were stored beforehand under key 0 of CLAUSULA_IN.
// The age is the description of the age class when ID_IDADE is set; when it is null or 0 it is the
// stored months, or failing those the whole months from birth to today. A birth 14 months and 20
// days ago prints "14 Meses". Documents with an ID_SEM_BRINCO are left out, and a GTA with no
// remaining documents gives no line at all.
const QStringList SQL_Relatorio = {
    QStringLiteral("SELECT /*PRG# 7386*/ TRIM(USER) USUARIO, R.ID_RECEBIMENTO_GADO, G.NUMERO_GTA, G.ID_GTA,"
                   " R.ID_ORDEM_COMPRA_GADO, D.NUMERO_DIA,"),
    QStringLiteral("DECODE(D.SEXO, 'M', 'Macho', 'F', 'Fêmea') SEXO,"),
    QStringLiteral("CASE WHEN NVL(D.ID_IDADE, 0) = 0 THEN CASE WHEN D.IDADE_MESES IS NOT NULL THEN"
                   " TO_CHAR(D.IDADE_MESES) ELSE TO_CHAR(TRUNC(MONTHS_BETWEEN(TRUNC(SYSDATE), D.DATA_NASCIMENTO)))"
                   " END || ' Meses' ELSE I.DESCRICAO END IDADE,"),
    QStringLiteral("E.NOME PECUARISTA, PR.DESCRICAO PROPRIEDADE, RA.DESCRICAO DESCRIACAO_RACA,"),
    QStringLiteral("ORBEX_PEC.PKG_GTA.CONCATENA_MOTIVOS_DESCLAS (d.id_dia ) MOTIVO_DESCLASSIFICACAO"),
    QStringLiteral("FROM ORBEX_PEC.DIA D, ORBEX_PEC.GTA G, ORBEX_PEC.RECEBIMENTO_GADO R, ORBEX_PEC.ORDEM_COMPRA_GADO O,"
                   " ORBEX_VEN.ENTIDADE E, ORBEX_PEC.PROPRIEDADE_RURAL PR, ORBEX_PEC.NOTA_FISCAL_PRODUTOR NE,"
                   " ORBEX_PEC.RACA RA, ORBEX_PEC.IDADE I"),
    QStringLiteral("WHERE D.ID_GTA = G.ID_GTA AND G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO"),
    QStringLiteral("AND O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO"),
    QStringLiteral("AND E.ID_ENTIDADE(+) = R.ID_ENTIDADE_PROPRIETARIO"),
    QStringLiteral("AND NE.ID_NOTA_FISCAL_PRODUTOR(+) = G.ID_NOTA_FISCAL_PRODUTOR"),
    QStringLiteral("AND PR.ID_PROPRIEDADE_RURAL(+) = NVL(NE.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL)"),
    QStringLiteral("AND RA.ID_RACA(+) = D.ID_RACA AND I.ID_IDADE(+) = D.ID_IDADE"),
    QStringLiteral("AND D.ID_SEM_BRINCO IS NULL"),
    QStringLiteral("AND G.ID_GTA IN (SELECT C.NUMERO FROM ORBEX.CLAUSULA_IN C WHERE C.CHAVE = 0)"),
    QStringLiteral("ORDER BY G.ID_GTA, D.NUMERO_DIA"),
};

// The first half finds the receipt's lots of the slaughter date; the second adds the lot already
// stored on the GTA whatever its date, so that the current choice stays in the list. When both
// find the same lot the rows are identical and UNION keeps one, and QTDE_LOTES is counted after
// that. TOTAL_ANIMAIS leaves out emergencies: pens of 30 and 20 with 5 emergencies give 45. A null
// pen quantity counts as 0 here, with no recourse to the item's.
const QStringList SQL_LoteAbate = {
    QStringLiteral("SELECT /*PRG# 7387*/ X.ID_LOTE_ABATE, X.SEQUENCIA, X.DATA, X.TOTAL_ANIMAIS, COUNT(1) OVER() QTDE_LOTES"),
    QStringLiteral("FROM (SELECT LA.ID_LOTE_ABATE, LA.SEQUENCIA, LA.DATA,"
                   " SUM(NVL(LAC.QUANTIDADE, 0)) - SUM(NVL(LAC.QUANTIDADE_EMERGENCIA, 0)) TOTAL_ANIMAIS"),
    QStringLiteral("FROM ORBEX_PEC.LOTE_ABATE LA, ORBEX_PEC.LOTE_ABATE_CURRAL LAC, ORBEX_PEC.ITEM_RECEBIMENTO_GADO IR"),
    QStringLiteral("WHERE LAC.ID_LOTE_ABATE = LA.ID_LOTE_ABATE AND LAC.ID_ITEM_RECEBIMENTO_GADO = "
                   "IR.ID_ITEM_RECEBIMENTO_GADO AND IR.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO AND LA.DATA = :DATA_ABATE"),
    QStringLiteral("GROUP BY LA.ID_LOTE_ABATE, LA.SEQUENCIA, LA.DATA"),
    QStringLiteral("UNION"),
    QStringLiteral("SELECT LA.ID_LOTE_ABATE, LA.SEQUENCIA, LA.DATA,"
                   " SUM(NVL(LAC.QUANTIDADE, 0)) - SUM(NVL(LAC.QUANTIDADE_EMERGENCIA, 0)) TOTAL_ANIMAIS"),
    QStringLiteral("FROM ORBEX_PEC.LOTE_ABATE LA, ORBEX_PEC.LOTE_ABATE_CURRAL LAC, ORBEX_PEC.ITEM_RECEBIMENTO_GADO IR,"
                   " ORBEX_PEC.GTA G"),
    QStringLiteral("WHERE G.ID_GTA = :ID_GTA AND LA.ID_LOTE_ABATE = G.ID_LOTE_ABATE AND LAC.ID_LOTE_ABATE = "
                   "LA.ID_LOTE_ABATE AND LAC.ID_ITEM_RECEBIMENTO_GADO = IR.ID_ITEM_RECEBIMENTO_GADO AND "
                   "IR.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO"),
    QStringLiteral("GROUP BY LA.ID_LOTE_ABATE, LA.SEQUENCIA, LA.DATA) X"),
    QStringLiteral("ORDER BY X.SEQUENCIA"),
};

// Lists the lot's motives from the history; the motive on the GTA row itself is shown, with result
// 'NE', only while the GTA has no history. The outer join keeps a motive whose code is no longer
// in the motive table, with a null description. ORDER BY 2 sorts by the motive code.
const QStringList SQL_Motivos = {
    QStringLiteral("SELECT /*PRG# 7387*/ M.DESCRICAO descricao, H.MOTIVO_DESCLASSIFICACAO motivo_desclassificacao,"
                   " H.RESULTADO_CLASSIFICACAO resultado_classificacao"),
    QStringLiteral("FROM ORBEX_PEC.HISTORICO_ANOMALIA_GTA H, ORBEX_PEC.MOTIVO_DESCLASSIFICACAO M"),
    QStringLiteral("WHERE M.SIGLA(+) = H.MOTIVO_DESCLASSIFICACAO AND H.ID_GTA = :id_gta"),
    QStringLiteral("UNION"),
    QStringLiteral("SELECT M.DESCRICAO, G.MOTIVO_DESCLASSIFICACAO, 'NE' resultado_classificacao"),
    QStringLiteral("FROM ORBEX_PEC.GTA G, ORBEX_PEC.MOTIVO_DESCLASSIFICACAO M"),
    QStringLiteral("WHERE M.SIGLA(+) = G.MOTIVO_DESCLASSIFICACAO AND G.ID_GTA = :id_gta"
                   " AND G.MOTIVO_DESCLASSIFICACAO IS NOT NULL"),
    QStringLiteral("AND NOT EXISTS (SELECT 1 FROM ORBEX_PEC.HISTORICO_ANOMALIA_GTA H2 WHERE H2.ID_GTA = G.ID_GTA)"),
    QStringLiteral("ORDER BY 2"),
};

// Finds the slaughter registrations of all the receipt's lots, not just the GTA's own. A lot with
// several pens repeats its registrations once per pen, so the number of rows is not a number of
// animals; b_DesclassificaClick only asks whether there are any.
const QString SQL_Rastreabilidade = QStringLiteral(
    "SELECT /*PRG# 7387*/ R.*, D.FORMA_CLASSIFICACAO_CRONOLOGIA FROM ORBEX_PEC.REGISTRO_ABATE R, ORBEX_PEC.LOTE_ABATE L, "
    "ORBEX_PEC.LOTE_ABATE_CURRAL LC, ORBEX_PEC.ITEM_RECEBIMENTO_GADO IR, ORBEX_PEC.DESTINO_ABATE D WHERE R.ID_LOTE_ABATE "
    "= L.ID_LOTE_ABATE AND LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND LC.ID_ITEM_RECEBIMENTO_GADO = "
    "IR.ID_ITEM_RECEBIMENTO_GADO AND L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE (+) AND IR.ID_RECEBIMENTO_GADO = "
    ":ID_RECEBIMENTO_GADO");

// Looks the invoice up by number within one purchase order, as the number alone is not taken to be
// unique. All joins are inner: an invoice whose property has no matching CEP or city is not found.
const QString SQL_NotaFiscal = QStringLiteral(
    "SELECT /*PRG# 7387*/ CI.DESCRICAO CIDADE, CI.UF, PR.DESCRICAO, P.NOME, NE.ID_NOTA_FISCAL_PRODUTOR FROM "
    "ORBEX_PEC.NOTA_FISCAL_PRODUTOR NE, ORBEX_PEC.PROPRIEDADE_RURAL PR, ORBEX_VEN.ENTIDADE P, ORBEX_FIN.CEP, "
    "ORBEX_FIN.CIDADE CI WHERE NE.ID_PROPRIEDADE_RURAL = PR.ID_PROPRIEDADE_RURAL AND NE.ID_ENTIDADE = P.ID_ENTIDADE AND "
    "PR.CEP = CEP.CEP AND CEP.CODIGO_CIDADE = CI.ID_CIDADE AND NE.NUMERO_NOTA_FISCAL_PRODUTOR = :NOTA AND "
    "NE.ID_ORDEM_COMPRA_GADO = :ORDEM");

// Offers the order's invoices with the head count summed over their items; an invoice without
// items still appears, with a null count.
const QString SQL_PesquisaNotaFiscal = QStringLiteral(
    "SELECT /*PRG# 7387*/ NE.NUMERO_NOTA_FISCAL_PRODUTOR \"Nota Fiscal\", NE.ID_NOTA_FISCAL_PRODUTOR \"Código\", "
    "(SELECT SUM(I.QUANTIDADE) FROM ORBEX_PEC.ITEM_NOTA_FISCAL_PRODUTOR I WHERE I.ID_NOTA_FISCAL_PRODUTOR = "
    "NE.ID_NOTA_FISCAL_PRODUTOR) \"Quantidade Cabeças\" FROM ORBEX_PEC.NOTA_FISCAL_PRODUTOR NE WHERE "
    "NE.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");

const QString SQL_PesquisaEstado =
    QStringLiteral("SELECT E.UF \"Sigla\", E.NOME \"Descricao\" FROM ORBEX_MAT.ESTADO E");

// The row that records the closing is written by the editor in the same transaction,
// which commits only then.
const QString SQL_FecharGta = QStringLiteral(" begin   orbex_pec.pkg_gta.fechar_gta(:id_gta);  end;");
// Takes the same parameter name as the closing block, so btnFecharClick binds both the same way,
// and runs in the transaction that also clears the closing columns of the row.
const QString SQL_ReabrirGta = QStringLiteral(" begin   orbex_pec.pkg_gta.reabrir_gta(:id_gta);  end;");

// Goes by the documents' anomaly history, not by the motive column on the document. It returns one
// row per recorded anomaly, and semDiaDesclassificado needs only to know whether there is one.
const QString SQL_DiaDesclassificado = QStringLiteral(
    " select 1    from orbex_pec.historico_anomalia_dia h        ,orbex_pec.dia d   where h.id_dia = d.id_dia     and "
    "d.id_gta = :id_gta ");

// Offers motives flagged for the pens and not switched off; a null ATIVO counts as active. Motives
// already recorded for the GTA are left out, and this is what keeps them from being stored twice:
// the first insert of SQL_InsereAnomalia makes no such check itself.
const QString SQL_PesquisaMotivosLote = QStringLiteral(
    "select m.sigla \"Motivo\", m.descricao \"Descrição\" from orbex_pec.motivo_desclassificacao m where "
    "m.visib_curral = 1 and nvl(m.ativo,1) = 1 and not exists (select 1 from orbex_pec.historico_anomalia_gta h "
    "where h.id_gta = :ID_GTA and h.motivo_desclassificacao = m.sigla)");

namespace {
// The configured result of motive M for the receipt's order's destination, "EX" without one.
const QString kResultado = QStringLiteral(
    "NVL((SELECT MAX(DM.RESULTADO_CLASSIFICACAO) FROM ORBEX_PEC.DESTINO_ABATE_MOTIVO DM, ORBEX_PEC.ORDEM_COMPRA_GADO O, "
    "ORBEX_PEC.RECEBIMENTO_GADO RG WHERE RG.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO AND O.ID_ORDEM_COMPRA_GADO = "
    "RG.ID_ORDEM_COMPRA_GADO AND DM.ID_DESTINO_ABATE = O.ID_DESTINO_ABATE AND DM.MOTIVO_DESCLASSIFICACAO = M.SIGLA AND "
    "DM.DESCLASSIFICA = 1), 'EX')");
// Slaughter registrations of the GTA's own lot; of the receipt's lots when it has none.
const QString kRegistrosDoLote = QStringLiteral(
    "RA.ID_LOTE_ABATE IN (SELECT G.ID_LOTE_ABATE FROM ORBEX_PEC.GTA G WHERE G.ID_GTA = :ID_GTA AND G.ID_LOTE_ABATE IS "
    "NOT NULL UNION SELECT LC.ID_LOTE_ABATE FROM ORBEX_PEC.LOTE_ABATE_CURRAL LC, ORBEX_PEC.ITEM_RECEBIMENTO_GADO IR, "
    "ORBEX_PEC.GTA G WHERE G.ID_GTA = :ID_GTA AND G.ID_LOTE_ABATE IS NULL AND LC.ID_ITEM_RECEBIMENTO_GADO = "
    "IR.ID_ITEM_RECEBIMENTO_GADO AND IR.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO)");
// The list is filled by b_DesclassificaClick, which clears key 10 and then stores one row per
// chosen motive. Any statement that uses this fragment must name the motive table M.
const QString kMotivosChave10 = QStringLiteral(
    "M.SIGLA IN (SELECT C.CARACTER FROM ORBEX.CLAUSULA_IN C WHERE C.CHAVE = 10)");
}  // namespace

// Hands out an expression, not a whole statement: the SQL around it must have the motive table
// under the alias M and bind ID_RECEBIMENTO_GADO. Where several settings match, the greatest
// result is taken.
QString SQL_ResultadoMotivo() { return kResultado; }

// Records each chosen motive once for the GTA and once for each slaughter registration of its lot,
// skipping registrations that already have that motive. With 2 motives and 40 registrations, one
// of which already has one of them, it stores 2 and 79 rows. The rows on registrations carry 'CUR'
// as control point, by which SQL_ApagaAnomalia finds them again. The block does not commit; the
// editor does so together with the GTA row.
const QStringList SQL_InsereAnomalia = {
    QStringLiteral("BEGIN"),
    QStringLiteral("INSERT INTO ORBEX_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA, "
                   "RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO) SELECT ORBEX_PEC.SQ_HISTORICO_ANOMALIA_GTA.NEXTVAL, "
                   ":ID_GTA, ") + kResultado + QStringLiteral(", M.SIGLA FROM ORBEX_PEC.MOTIVO_DESCLASSIFICACAO M WHERE ") +
        kMotivosChave10 + QLatin1Char(';'),
    QStringLiteral("INSERT INTO ORBEX_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, "
                   "RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE) SELECT "
                   "ORBEX_PEC.SQ_HISTORICO_ANOMALIA.NEXTVAL, RA.ID_REGISTRO_ABATE, ") + kResultado +
        QStringLiteral(", M.SIGLA, 'CUR' FROM ORBEX_PEC.MOTIVO_DESCLASSIFICACAO M, ORBEX_PEC.REGISTRO_ABATE RA WHERE ") +
        kMotivosChave10 + QStringLiteral(" AND ") + kRegistrosDoLote +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ORBEX_PEC.HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE = "
                       "RA.ID_REGISTRO_ABATE AND H.MOTIVO_DESCLASSIFICACAO = M.SIGLA);"),
    QStringLiteral("END;"),
};

// The order of the two deletes matters: the first takes its motives from the GTA's history, which
// the second erases. The other way round, the subquery would be empty and the rows on the
// registrations would stay behind. Only rows with control point 'CUR' go; the same motive recorded
// at another point is kept.
const QStringList SQL_ApagaAnomalia = {
    QStringLiteral("BEGIN"),
    QStringLiteral("DELETE FROM ORBEX_PEC.HISTORICO_ANOMALIA HA WHERE HA.PONTO_CONTROLE = 'CUR' AND "
                   "HA.MOTIVO_DESCLASSIFICACAO IN (SELECT H.MOTIVO_DESCLASSIFICACAO FROM ORBEX_PEC.HISTORICO_ANOMALIA_GTA "
                   "H WHERE H.ID_GTA = :ID_GTA) AND HA.ID_REGISTRO_ABATE IN (SELECT RA.ID_REGISTRO_ABATE FROM "
                   "ORBEX_PEC.REGISTRO_ABATE RA WHERE ") + kRegistrosDoLote + QStringLiteral(");"),
    QStringLiteral("DELETE FROM ORBEX_PEC.HISTORICO_ANOMALIA_GTA H WHERE H.ID_GTA = :ID_GTA;"),
    QStringLiteral("END;"),
};

// Loads the documents of one GTA. The joins to breed, motive, pen record and slaughter
// registration are outer, so a document that has none of them is still listed. QTDE repeats the
// total on each row, and with no documents there is no row to read it from. TRANSFERIR is not
// stored anywhere by this statement and always arrives as 0. The joined motives are cut to 70
// characters, so that text may be incomplete and is fit for display only.
const QStringList SQL_Dia = {
    QStringLiteral("SELECT /*PRG# 7387*/ D.*, DECODE(D.SEXO,'M','Macho','F','Femea','') DESCRICAO_SEXO,"),
    QStringLiteral("RC.DESCRICAO DESCRICAO_RACA, G.NUMERO_GTA, M.CODIGO, M.DESCRICAO, M.SIGLA,"),
    QStringLiteral("CU.RESULTADO_CLASSIFICACAO, 0 TRANSFERIR, RA.ID_REGISTRO_ABATE, RA.SEQUENCIA_ABATE,"),
    QStringLiteral("COUNT(D.ID_DIA) OVER () QTDE,"),
    QStringLiteral("substr( orbex_pec.pkg_historico_anomalia_dia.concatena_anomalias_dia(d.id_dia),1,70) MOTIVOS_DESCLAS"),
    QStringLiteral("FROM ORBEX_PEC.DIA D, ORBEX_PEC.GTA G, ORBEX_PEC.RACA RC, ORBEX_PEC.MOTIVO_DESCLASSIFICACAO M,"
                   " ORBEX_PEC.REGISTRO_CURRAL CU, ORBEX_PEC.REGISTRO_ABATE RA"),
    QStringLiteral("WHERE D.ID_GTA = G.ID_GTA AND D.ID_GTA = :GTA AND RC.ID_RACA(+) = D.ID_RACA"
                   " AND M.SIGLA(+) = D.MOTIVO_DESCLASSIFICACAO AND CU.ID_DIA(+) = D.ID_DIA AND RA.ID_DIA(+) = D.ID_DIA"),
    QStringLiteral("ORDER BY d.id_dia, d.id_sem_brinco"),
};

}  // namespace orbex::lotes_rastreados
