/*
 * Describes the item table's columns once and derives both save statements from that list, so a
 * column added there reaches insert and update together. A column's default fills a new row
 * through AplicaPadroesItem, while its SQL expression works later, at each insert or update. The
 * remaining functions set display formats, read configuration numbers and read or write single
 * item fields with a fixed treatment of Null: NumeroOuZero reads it as 0, and AtribuiSeDiferente
 * avoids needless writes.
 */
#include "ItemGrupoIcmsRegistro.h"

#include "db/Field.h"
#include "db/Query.h"
#include "host/Rotinas.h"

namespace orbex::grupo_icms {
namespace {

const QString kNvl0 = QStringLiteral("NVL(:%1,0)");

ColunaItem plain(const char* nome, QVariant padrao = {}) { return {QString::fromLatin1(nome), std::move(padrao), {}}; }
// 0 is only the starting value: the parameter is bound as it is, so a field the user empties is
// not turned back into 0 by the statement, unlike with nvl0.
ColunaItem zero(const char* nome) { return plain(nome, 0); }
// Empty is stored as 0 (the column's default is `padrao`).
ColunaItem nvl0(const char* nome, QVariant padrao = {})
{
    return {QString::fromLatin1(nome), std::move(padrao), kNvl0.arg(QString::fromLatin1(nome))};
}

// Each name serves as column, as parameter and as field of the item query, so it must match all
// three. The order is that of the insert's two lists. MOTREDADREM shows both means at work: 9 is
// set on a new row, and NVL puts 9 back if the field is empty at save time.
std::vector<ColunaItem> colunas()
{
    return {
        plain("SEQUENCIAL_ITEM_GRUPO_ICMS"),
        plain("SEQUENCIAL_GRUPO_ICMS"),
        {QStringLiteral("DESTINO"), {}, QStringLiteral("UPPER(TRIM(:DESTINO))")},
        plain("SEQUENCIAL_CATEGORIA_PEDIDO"),
        plain("CODIGO_NATUREZA_OPERACAO"),
        plain("CODIGO_SITUACAO_TRIBUTARIA"),
        plain("ALIQUOTA"),
        zero("REDUCAO"),
        plain("OBSERVACAO"),
        zero("GERA_COMISSAO"),
        zero("GERA_CONTAS_RECEBER"),
        zero("GERA_SAIDA_ESTOQUE"),
        nvl0("MARGEM_LUCRO"),
        nvl0("REDUCAO_SUBSTITUICAO"),
        nvl0("ICMS_INTERNO"),
        nvl0("ANULACAO_PROPORCIONAL"),
        zero("REGIME_RICMS_DECRETO_49113"),
        zero("DESCONTO_SUFRAMA"),
        plain("EMPRESA_LOCAL_RETENCAO"),
        plain("ESPECIE_RETENCAO"),
        zero("GERAR_TITULO_PAGAR_RETENCAO"),
        plain("FORNECEDOR_RETENCAO"),
        plain("OBJETO_CUSTO_RETENCAO"),
        plain("ALIQUOTA_CREDITO_PRESUMIDO"),
        zero("ALIQUOTA_RETENCAO"),
        plain("CONTA_CONTABIL_RETENCAO"),
        zero("IVA"),
        zero("ICMS_INTERNO_DESTINO"),
        zero("ICMS_OPERACAO"),
        zero("GERAR_TITULO_PAGAR_ICMSST_ANT"),
        zero("DESCONTA_ICMS_ISENTO"),
        zero("ALIQUOTA_DESCONTO_ICMS_ISENTO"),
        zero("AGREGAR_IPI_ICMS"),
        nvl0("REDUCAO_ST_ANTECIPADO", 0),
        plain("IVA_INCISO"),
        zero("ALIQUOTA_CREDITO_PRESUMIDO_MT"),
        zero("ALIQUOTA_INTERNA_DEST_DIFAL"),
        zero("ALIQ_INT_REDUCAO_DEST_DIFAL"),
        plain("TIPO_FUNDO_POBREZA_DIFAL", QStringLiteral("G")),
        zero("ALIQUOTA_FUNDO_POBREZA_DIFAL"),
        plain("ALIQUOTA_CONSUMIDOR_FINAL"),
        plain("REDUCAO_CONSUMIDOR_FINAL"),
        plain("OBSERVACAO_CONSUMIDOR_FINAL"),
        zero("ALIQUOTA_DESONERACAO_BENEFICIO"),
        zero("ALIQUOTA_FUNDERSUL"),
        zero("GERAR_TITULO_PAGAR_FUNDERSUL"),
        plain("EMPRESA_LOCAL_FUNDERSUL"),
        plain("ESPECIE_FUNDERSUL"),
        plain("FORNECEDOR_FUNDERSUL"),
        plain("CONTA_CONTABIL_FUNDERSUL"),
        plain("OBJETO_CUSTO_FUNDERSUL"),
        nvl0("CALCULA_ICMSST_RETIDO_ANT", 0),
        nvl0("POSSUI_EXCEC_SIMPLES_NACIONAL", 0),
        plain("CST_SIMPLES_NACIONAL"),
        plain("ALIQUOTA_SIMPLES_NACIONAL"),
        plain("REDUCAO_SIMPLES_NACIONAL"),
        plain("OBSERVACAO_SIMPLES_NACIONAL"),
        plain("CST_CONSUMIDOR_FINAL"),
        zero("RETENCAO_SIMPLES_NACIONAL"),
        zero("PRESUMIDO_SIMPLES_NACIONAL"),
        zero("MARGEM_LUCRO_SSN"),
        zero("REDUCAO_SUBSTITUICAO_SSN"),
        zero("ANULACAO_PROPORCIONAL_SSN"),
        zero("ICMS_INTERNO_SSN"),
        nvl0("CALCULA_ICMSST_RETIDO_SSN", 0),
        zero("MARGEM_LUCRO_SSC"),
        zero("REDUCAO_SUBSTITUICAO_SSC"),
        zero("ANULACAO_PROPORCIONAL_SSC"),
        zero("ICMS_INTERNO_SSC"),
        nvl0("CALCULA_ICMSST_RETIDO_SSC", 0),
        zero("ICMS_DIFERIDO"),
        zero("ICMS_DIFERIDO_SIMPLES_NACIONAL"),
        zero("ICMS_DIFERIDO_CONSUMIDOR_FINAL"),
        plain("TIPO_DOCUMENTO_ICMSST_ANTEC", QStringLiteral("G")),
        plain("CODIGO_DAE"),
        plain("OPERACAO_ST_DIEF"),
        plain("OPERACAO_ST_DIEF_SEM"),
        zero("POSSUI_EXCECAO_BASE_PIS_COFINS"),
        zero("DEDUZ_ICMS_BASE_PIS"),
        zero("DEDUZ_ICMS_BASE_COFINS"),
        zero("DEDUZ_FECP_BASE_PIS"),
        zero("DEDUZ_FECP_BASE_COFINS"),
        {QStringLiteral("FORMA_DIFAL_NAO_CONTRIBUINTE"), QStringLiteral("U"),
         QStringLiteral("nvl(:FORMA_DIFAL_NAO_CONTRIBUINTE, 'U')")},
        {QStringLiteral("FORMA_DIFAL_CONSUMIDOR_FINAL"), QStringLiteral("N"),
         QStringLiteral("nvl(:FORMA_DIFAL_CONSUMIDOR_FINAL, 'N')")},
        zero("ALIQUOTA_FUNDEINFRA"),
        nvl0("NAO_UTILIZAR_PAUTA_ICMS", 0),
        nvl0("NAO_UTILIZAR_PAUTA_ICMS_ST", 0),
        {QStringLiteral("MOTREDADREM"), 9, QStringLiteral("NVL(:MOTREDADREM,9)")},
        plain("ADREMICMSRETEN"),
        zero("ADREMICMSRET"),
        zero("ALIQUOTA_DESTINO"),
    };
}

// ALIQUOTA has no expression and gives :ALIQUOTA; DESTINO gives UPPER(TRIM(:DESTINO)), the form
// the duplicate-key test relies on.
QString valorDe(const ColunaItem& c)
{
    return c.expressao.isEmpty() ? QLatin1Char(':') + c.nome : c.expressao;
}

}  // namespace

// Built on the first call and shared after that. The first call must not come from a static
// initialiser of another file, because kNvl0 may not be built yet.
const std::vector<ColunaItem>& ColunasItemGrupoIcms()
{
    static const std::vector<ColunaItem> tabela = colunas();
    return tabela;
}

QStringList SQL_InsertItemGrupoIcms()
{
    QStringList nomes, valores;
    for (const ColunaItem& c : ColunasItemGrupoIcms()) {
        nomes << c.nome;
        valores << valorDe(c);
    }
    return {QStringLiteral("insert into Orbex_Ven.Item_Grupo_Icms"), QStringLiteral("(") + nomes.join(QStringLiteral(", ")) + QStringLiteral(")"),
            QStringLiteral("values (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")")};
}

// The key is kept out of the set list and serves only to find the row, by its :OLD_ value.
QStringList SQL_ModifyItemGrupoIcms()
{
    QStringList sets;
    for (const ColunaItem& c : ColunasItemGrupoIcms())
        if (c.nome != QLatin1String("SEQUENCIAL_ITEM_GRUPO_ICMS")) sets << c.nome + QStringLiteral(" = ") + valorDe(c);
    return {QStringLiteral("update Orbex_Ven.Item_Grupo_Icms set"), sets.join(QStringLiteral(", ")),
            QStringLiteral("where SEQUENCIAL_ITEM_GRUPO_ICMS = :OLD_SEQUENCIAL_ITEM_GRUPO_ICMS")};
}

const QStringList SQL_DeleteItemGrupoIcms = {QStringLiteral(
    "delete from Orbex_Ven.Item_Grupo_Icms where SEQUENCIAL_ITEM_GRUPO_ICMS = :OLD_SEQUENCIAL_ITEM_GRUPO_ICMS")};

// Meant for a row that is being inserted: it takes a new key from the sequence and overwrites
// without looking, so on a stored item it would replace the key and reset columns to their
// defaults.
void AplicaPadroesItem(db::Query& item, const db::Value& sequencialGrupo)
{
    item.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS"))
        .setValue(host::ProximoSequencial(QStringLiteral("orbex_ven.sq_item_grupo_icms")));
    item.fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).setValue(sequencialGrupo);
    // A default of 0 is a valid QVariant and is written; a column declared without a default is
    // left untouched.
    for (const ColunaItem& c : ColunasItemGrupoIcms())
        if (c.padrao.isValid()) item.fieldByName(c.nome).setValue(c.padrao);
}

// Sets only how numbers are displayed. findField lets the function work on a query that lacks some
// of the columns; those are skipped.
void FormataItem(db::Query& item)
{
    const auto formata = [&item](const QStringList& colunas, const QString& formato) {
        for (const QString& c : colunas)
            if (db::Field* f = item.findField(c)) f->setDisplayFormat(formato);
    };
    // Two decimals at least and ten at most, where the groups below show a fixed number.
    formata({"ALIQUOTA", "ADREMICMSRET", "ALIQUOTA_DESTINO"}, QStringLiteral(",0.00########"));
    formata({"REDUCAO", "REDUCAO_SUBSTITUICAO", "REDUCAO_ST_ANTECIPADO", "ICMS_DIFERIDO", "ICMS_DIFERIDO_SIMPLES_NACIONAL",
             "ICMS_DIFERIDO_CONSUMIDOR_FINAL", "ALIQUOTA_FUNDEINFRA"},
            QStringLiteral(",0.0000"));
    formata({"ANULACAO_PROPORCIONAL"}, QStringLiteral(",0.000"));
    formata({"MARGEM_LUCRO", "ICMS_INTERNO", "DESCONTO_SUFRAMA", "IVA", "ICMS_INTERNO_DESTINO", "ICMS_OPERACAO",
             "ALIQUOTA_DESCONTO_ICMS_ISENTO", "ALIQUOTA_CREDITO_PRESUMIDO_MT", "ALIQUOTA_INTERNA_DEST_DIFAL",
             "ALIQ_INT_REDUCAO_DEST_DIFAL", "ALIQUOTA_FUNDO_POBREZA_DIFAL", "ALIQUOTA_CONSUMIDOR_FINAL",
             "REDUCAO_CONSUMIDOR_FINAL", "ALIQUOTA_DESONERACAO_BENEFICIO", "ALIQUOTA_SIMPLES_NACIONAL",
             "REDUCAO_SIMPLES_NACIONAL", "RETENCAO_SIMPLES_NACIONAL", "PRESUMIDO_SIMPLES_NACIONAL", "MARGEM_LUCRO_SSN",
             "REDUCAO_SUBSTITUICAO_SSN", "ANULACAO_PROPORCIONAL_SSN", "ICMS_INTERNO_SSN", "MARGEM_LUCRO_SSC",
             "REDUCAO_SUBSTITUICAO_SSC", "ANULACAO_PROPORCIONAL_SSC", "ICMS_INTERNO_SSC"},
            QStringLiteral(",0.00"));
}

// front() is valid because the list version returns one value for each name asked.
int ConfiguracaoInteira(const QString& coluna) { return ConfiguracoesInteiras({coluna}).front(); }

// Reads the configuration row once for all names and returns the values in the order asked. A
// missing row, a missing column and Null each give 0, so the caller cannot tell them from a stored
// 0.
std::vector<int> ConfiguracoesInteiras(const QStringList& colunas)
{
    db::Query q;
    q.setSql(QStringLiteral("select * from orbex.config_orbex"));
    q.open();
    std::vector<int> valores;
    for (const QString& coluna : colunas) {
        const db::Field* f = q.isEmpty() ? nullptr : q.findField(coluna.toUpper());
        valores.push_back(f && !f->isNull() ? int(f->asInteger()) : 0);
    }
    return valores;
}

double NumeroOuZero(db::Query& item, const QString& coluna)
{
    const db::Field& f = item.fieldByName(coluna);
    return f.isNull() ? 0 : f.asFloat();
}

// Skips the write when nothing would change, so a check that runs while an item is viewed leaves
// its values alone. A stored item with an empty column given 0 keeps Null; given 7 it gets 7, and
// a new item given 0 gets 0.
void AtribuiSeDiferente(db::Query& item, const QString& coluna, const db::Value& valor)
{
    db::Field& f = item.fieldByName(coluna);
    const db::Value atual = f.value();
    // On a stored item an empty number already reads as 0: viewing it changes nothing.
    if (item.state() == db::DataSetState::Edit && db::isNull(atual) && !db::isNull(valor) && valor.toString() == QLatin1String("0"))
        return;
    // Both empty is equal, one empty is not. The text comparison also accepts the same value held
    // in different types, such as the number 18 and the text 18.
    if (db::isNull(atual) == db::isNull(valor) &&
        (db::isNull(valor) || atual == valor || atual.toString() == valor.toString()))
        return;
    f.setValue(valor);
}

}  // namespace orbex::grupo_icms
