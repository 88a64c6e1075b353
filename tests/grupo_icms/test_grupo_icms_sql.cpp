// The ICMS group stand-in and the item record's statements on the server: a new group gets
// its key from the database and a unique code, a new item its defaults, both statements
// store the same defaults for empty values, and deleting an item takes its dependent rows.
#include "telagrupoicms.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "grupo_icms/GrupoIcmsSql.h"
#include "grupo_icms/ItemGrupoIcmsRegistro.h"

using namespace orbex;

namespace {

// Runs the item record's select, insert, modify and delete statements against the server without
// the screen. The query keeps its changes in a cache and upd supplies the statement for each kind
// of change, so a test edits the row through fields and then reads the stored result back with
// plain SQL.
class RegistroItem : public test::TelaGrupoIcms {
protected:
    void SetUp() override
    {
        TelaGrupoIcms::SetUp();
        q.setSql(grupo_icms::SQL_Item_Grupo_Icms);
        q.setCachedUpdates(true);
        upd.insertSql = grupo_icms::SQL_InsertItemGrupoIcms();
        upd.modifySql = grupo_icms::SQL_ModifyItemGrupoIcms();
        upd.deleteSql = grupo_icms::SQL_DeleteItemGrupoIcms;
        q.setUpdateObject(&upd);
    }
    // The query is closed before the parameter changes, so one test can move from one group to
    // another: the defaults test opens 930 for its insert and then 910 for its modify.
    void abre(int grupo)
    {
        q.close();
        q.paramByName("sequencial_grupo_icms").setAsInteger(grupo);
        q.open();
    }
    // The order matters: post puts the edited row in the cache, applyUpdates sends it through upd
    // inside the transaction, and commitUpdates settles the cache only after the server has
    // committed. Settling it earlier would lose track of the pending change if the commit failed.
    void grava()
    {
        database->startTransaction();
        q.post();
        q.applyUpdates();
        database->commit();
        q.commitUpdates();
    }
    db::Query q;
    db::UpdateSql upd;
};

// Columns whose empty value both statements store as a default.
struct Padrao {
    // Serves both as the field name on the record and as the column name pasted into the check's
    // select, so it must be valid in both places.
    const char* coluna;
    // The value as text, because it is compared with what valor reads back from the server.
    const char* guardado;
};
const Padrao kPadroesGuardados[] = {
    {"MARGEM_LUCRO", "0"},          {"REDUCAO_SUBSTITUICAO", "0"},      {"ICMS_INTERNO", "0"},
    {"ANULACAO_PROPORCIONAL", "0"}, {"REDUCAO_ST_ANTECIPADO", "0"},     {"CALCULA_ICMSST_RETIDO_ANT", "0"},
    {"POSSUI_EXCEC_SIMPLES_NACIONAL", "0"}, {"CALCULA_ICMSST_RETIDO_SSN", "0"}, {"CALCULA_ICMSST_RETIDO_SSC", "0"},
    {"FORMA_DIFAL_NAO_CONTRIBUINTE", "U"}, {"FORMA_DIFAL_CONSUMIDOR_FINAL", "N"}, {"NAO_UTILIZAR_PAUTA_ICMS", "0"},
    {"NAO_UTILIZAR_PAUTA_ICMS_ST", "0"}, {"MOTREDADREM", "9"},
};

TEST_F(RegistroItem, ANewItemTakesTheNextKeyTheGroupsKeyAndTheDefaults)
{
    abre(930);
    q.append();
    grupo_icms::AplicaPadroesItem(q, 930);
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_GRUPO_ICMS").asInteger(), 930);
    // The key is already on the record before any post, so the item's key does not depend on the
    // insert statement.
    const QString chave = q.fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").asString();
    // A sequence that was never used also reports its start as last_value, so is_called is read
    // with it. A key of 1001, for example, must give "1001/true".
    EXPECT_EQ(valor("select last_value || '/' || is_called from orbex_ven.sq_item_grupo_icms"), chave + "/true");
    EXPECT_EQ(q.fieldByName("TIPO_FUNDO_POBREZA_DIFAL").asString(), "G");
    EXPECT_EQ(q.fieldByName("TIPO_DOCUMENTO_ICMSST_ANTEC").asString(), "G");
    EXPECT_EQ(q.fieldByName("FORMA_DIFAL_NAO_CONTRIBUINTE").asString(), "U");
    EXPECT_EQ(q.fieldByName("FORMA_DIFAL_CONSUMIDOR_FINAL").asString(), "N");
    EXPECT_EQ(q.fieldByName("MOTREDADREM").asFloat(), 9);
    EXPECT_EQ(q.fieldByName("REDUCAO").asFloat(), 0);
    EXPECT_EQ(q.fieldByName("ADREMICMSRET").asFloat(), 0);
    // These stay empty on the record itself. MARGEM_LUCRO and ICMS_INTERNO are nevertheless stored
    // as 0, which the insert statement does and the next test checks.
    for (const char* vazia : {"ALIQUOTA", "MARGEM_LUCRO", "ICMS_INTERNO", "DESTINO", "ALIQUOTA_CONSUMIDOR_FINAL",
                              "CODIGO_DAE", "ADREMICMSRETEN"})
        EXPECT_TRUE(q.fieldByName(vazia).isNull()) << vazia;
    // A cancelled item still used its sequence value.
    q.cancel();
    EXPECT_EQ(valor("select last_value from orbex_ven.sq_item_grupo_icms"), chave);
    q.append();
    grupo_icms::AplicaPadroesItem(q, 930);
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").asInteger(), chave.toLongLong() + 1);
}

TEST_F(RegistroItem, InsertAndModifyStoreTheSameDefaultsForEmptyValues)
{
    abre(930);
    q.append();
    grupo_icms::AplicaPadroesItem(q, 930);
    q.fieldByName("DESTINO").setAsString("  fe ");
    q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString("000");
    // Cleared after AplicaPadroesItem, so the U, N and 9 it put on the record are gone and only
    // the statement can supply the stored values.
    for (const Padrao& p : kPadroesGuardados) q.fieldByName(p.coluna).clear();
    grava();
    const std::string chave = q.fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").asString().toStdString();
    // The typed "  fe " is stored trimmed and in capitals.
    EXPECT_EQ(valor("select destino from orbex_ven.item_grupo_icms where sequencial_item_grupo_icms = " + chave), "FE");
    for (const Padrao& p : kPadroesGuardados)
        EXPECT_EQ(valor(std::string("select ") + p.coluna + " from orbex_ven.item_grupo_icms where "
                        "sequencial_item_grupo_icms = " + chave),
                  p.guardado)
            << "insert " << p.coluna;

    // Item 911 already exists, so the same clearing now goes through the modify statement. Its
    // stored values must match those of the insert for every column of the table above.
    abre(910);
    ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 911));
    q.edit();
    for (const Padrao& p : kPadroesGuardados) q.fieldByName(p.coluna).clear();
    grava();
    for (const Padrao& p : kPadroesGuardados)
        EXPECT_EQ(valor(std::string("select ") + p.coluna + " from orbex_ven.item_grupo_icms where "
                        "sequencial_item_grupo_icms = 911"),
                  p.guardado)
            << "modify " << p.coluna;
}

TEST_F(RegistroItem, TheListShowsTheDescriptionsAndTheDisplayFormats)
{
    abre(910);
    // Only displayText is affected by the formats checked below: rates show two decimals and
    // REDUCAO four, with a decimal comma, so 41.67 reads "41,6700".
    grupo_icms::FormataItem(q);
    ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 913));
    EXPECT_EQ(q.fieldByName("DESCRICAO_DESTINO").asString(), "São Paulo");
    EXPECT_EQ(q.fieldByName("DESCRICAO_CATEGORIA").asString(), "Venda mercado interno");
    EXPECT_EQ(q.fieldByName("NOME").asString(), "Venda de produção do estabelecimento - fora do estado");
    EXPECT_EQ(q.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("ALIQUOTA").displayText(), "12,00");
    EXPECT_EQ(q.fieldByName("REDUCAO").displayText(), "41,6700");
    EXPECT_EQ(q.fieldByName("MARGEM_LUCRO").displayText(), "25,00");
}

TEST_F(RegistroItem, DeletingAnItemTakesItsTaxesBenefitsAndExclusionsInOneStatement)
{
    // Gives item 911 a benefit and an exclusion first, so that the zero counts for those two
    // tables prove a deletion.
    pg->exec("insert into orbex_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, "
             "sequencial_item_grupo_icms, beneficio_fiscal) values (1, 911, 'CP');"
             "insert into orbex_ven.item_grupo_icms_produto_pauta (id_item_grupo_icms_prod_pauta, "
             "sequencial_item_grupo_icms, sequencial_produto) values (1, 911, 900)");
    // A query of its own runs the statement directly, outside the cached updates of the fixture.
    db::Query exclui;
    exclui.setSql(grupo_icms::SQL_ExcluiItemGrupoIcms);
    exclui.paramByName("sequencial_item_grupo_icms").setAsInteger(911);
    exclui.execSql();
    for (const char* tabela : {"item_grupo_icms", "item_grupo_icms_imposto", "grupo_icms_beneficio_fiscal",
                               "item_grupo_icms_produto_pauta"})
        EXPECT_EQ(valor(std::string("select count(*) from orbex_ven.") + tabela + " where sequencial_item_grupo_icms = 911"),
                  "0")
            << tabela;
    // The tax of item 920 must survive, which shows that the deletion is bound to the item's key.
    EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms_imposto where sequencial_item_grupo_icms = 920"), "1");
}

TEST_F(RegistroItem, TheDatabaseGivesANewGroupItsKeyAndKeepsCodesUnique)
{
    pg->exec("insert into orbex_ven.grupo_icms (codigo_grupo_icms, descricao) values (41, 'Novo')");
    // The insert names no key, so the database supplies it. At 1000 or more it stays clear of the
    // keys these tests name, such as 910 and 930.
    EXPECT_GE(valor("select sequencial_grupo_icms from orbex_ven.grupo_icms where codigo_grupo_icms = 41").toInt(), 1000);
    EXPECT_NE(pg->error("insert into orbex_ven.grupo_icms (codigo_grupo_icms, descricao) values (41, 'Outro')"), "");
    // Uniqueness must hold for updates too: group 20 cannot take code 10, which is in use.
    EXPECT_NE(pg->error("update orbex_ven.grupo_icms set codigo_grupo_icms = 10 where codigo_grupo_icms = 20"), "");
    // A group with items is not deleted from under them.
    EXPECT_NE(pg->error("delete from orbex_ven.grupo_icms where sequencial_grupo_icms = 910"), "");
}

}  // namespace
