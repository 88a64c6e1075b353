// The purchase parameter record's statements on the stand-in database: the list's query
// with its descriptions, the wrapper's filter and order markers, and the cached insert,
// update and delete with their defaults.
#include "datatest.h"

#include "compra_gado/ParametrosCompraGadoPadroes.h"
#include "compra_gado/ParametrosCompraGadoSql.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <memory>
#include <set>

using namespace orbex;
using namespace orbex::compra_gado;
using orbex::test::DataBaseTest;

namespace {

// Gives each test the three write statements in one update object, a way to open the record query
// over them, and readers that ask the server directly. Tests change data through the query and
// check it through coluna, so a value that merely stayed in the dataset cannot pass for a stored
// one.
class ParametrosSql : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        upd.insertSql = SQL_InsertParametros;
        upd.modifySql = SQL_ModifyParametros;
        upd.deleteSql = SQL_DeleteParametros;
    }

    // The list's main dataset: the record query with cached updates.
    std::unique_ptr<db::Query> mainTable(const QStringList& sql = SQL_MainTable)
    {
        auto q = std::make_unique<db::Query>();
        q->setSql(sql);
        // Cached mode and the update object are set before the query opens. Edits then wait in the
        // dataset until applyUpdates sends them through the statements in upd.
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        q->open();
        return q;
    }
    // The order is fixed: post closes the edit and places it in the cache, applyUpdates runs the
    // insert or update statement for it, and commitUpdates then settles the cache. A deletion has
    // nothing to post, so the delete test calls the last two steps itself.
    void gravar(db::Query& q)
    {
        q.post();
        q.applyUpdates();
        q.commitUpdates();
    }
    // A stored column of a company's row as the server prints it ("<null>" for NULL).
    std::string coluna(int empresa, const std::string& col)
    {
        // The column text is pasted into the select, so an expression works as well as a name:
        // "to_char(hora_inicio_abate, 'HH24:MI')" becomes that call followed by ::text.
        return pg->value("select " + col + "::text from orbex_pec.parametros where codigo_empresa = " +
                         std::to_string(empresa))
            .value_or("<null>");
    }
    // Turns a default into the text coluna returns for the same value. Doubles are printed with up
    // to 15 significant digits and no trailing zeros, so 1.7 gives "1.7" and not the digits of its
    // binary approximation; other types use their own text form.
    static std::string texto(const QVariant& v)
    {
        if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15).toStdString();
        return v.toString().toStdString();
    }

    // Datasets made by mainTable hold the address of this object, so they must not be used after
    // the fixture is gone. The tests keep them in locals, which end first.
    db::UpdateSql upd;
};

// Pairs a name with its expected text. The name is a dataset field when the pair is checked
// against the query, and a table column or SQL expression when it goes through coluna.
struct Descricao {
    const char* coluna;
    const char* esperado;
};

TEST_F(ParametrosSql, MainQueryListsTheDemoRowWithEveryDescription)
{
    auto q = mainTable();
    // A single row is required before the fields are read: a join that matched twice would
    // multiply the record, and one that dropped it would leave nothing to compare.
    ASSERT_EQ(q->recordCount(), 1);
    const Descricao casos[] = {
        {"CODIGO_EMPRESA", "1"},
        {"RAZAO_SOCIAL", "Frigorífico Sul Pecuária Ltda"},
        {"DESCRICAO_OBJETO_CUSTO", "Compra de gado"},
        {"DESC_OBJETO_CUSTO_ADIANT", "Compra de gado"},
        {"DESCRICAO_ESPECIE_TITULO", "Nota de crédito (não contabiliza)"},
        {"CODIGO_ESPECIE", "NC"},
        {"DESCRICAO_ESPECIE_TRANSF", "Transferência entre filiais"},
        {"CODIGO_ESPECIE_TRANSF", "TR"},
        {"DESC_NATUREZA_DENTRO_ESTADO", "Compra para industrialização"},
        {"DESC_NATUREZA_FORA_ESTADO", "Compra para industrialização - fora do estado"},
        {"DESC_NAT_DEV_DENTRO_ESTADO", "Devolução de compra para industrialização"},
        {"DESC_NAT_DEV_FORA_ESTADO", "Devolução de compra para industrialização - fora do estado"},
        {"TRANSF_FORA_ESTADO", "Transferência para industrialização - fora do estado"},
        {"DESCRICAO_CATEGORIA_PRAZO", "Compra de gado a prazo"},
        {"DESCRICAO_CATEGORIA_VISTA", "Compra de gado à vista"},
        {"DESCRICAO_CATEGORIA_COMPL", "Complemento de preço de gado"},
        {"DESCR_CATEGORIA_DEV_ENTRADA", "Devolução de compra de gado"},
        {"DESCR_CATEGORIA_DEV_SAIDA", "Venda mercado interno"},
        {"DESCRICAO_EMPENHO_FUNRURAL", "Funrural a recolher"},
        {"DESCRICAO_EMPENHO_ADIANTAMENTO", "Adiantamento a fornecedores de gado"},
        {"DESCRICAO_EMPENHO_TRANSF", "Transferências entre filiais"},
        {"DESCRICAO_EMPENHO_ADIANT_ICMS", "ICMS a recuperar - adiantamento de gado"},
        {"RAZAO_SOCIAL_EMPRESA_COBRANCA", "Frigorífico Sul Pecuária Ltda"},
        {"DESCRICAO_EMPRESA_LOCAL", "Frigorífico Sul Pecuária Ltda"},
        {"ETIQUETA", "Etiqueta classificação de carcaça"},
        {"DESCRICAO_LAYOUT_ABATE", "Etiqueta carcaça 100x80 mm"},
        {"DESCRICAO_LAYOUT_ID", "Etiqueta identificação do animal"},
        {"DESCRICAO_LAYOUT_COURO", "Etiqueta rastreabilidade do couro"},
        {"DESCRICAO_ALMOXARIFADO", "Câmara fria 1 - carcaças"},
        {"DESCRICAO_TIPO_MOVIMENTACAO", "Entrada de gado para abate"},
        {"DESCRICAO_TIPO_MOV_SAIDA", "Saída de matéria-prima"},
        {"DESCRICAO_TIPO_MOV_ENTRADA", "Entrada de matéria-prima"},
        {"DESC_MOV_DEV_SAIDA", "Devolução de matéria-prima"},
        {"DESC_MOV_CL_ENT", "Reclassificação de matéria-prima - entrada"},
        {"DESC_MOV_CL_SAI", "Reclassificação de matéria-prima - saída"},
        {"CODIGO_GRUPO_ICMS", "900"},
        {"DESCRICAO_GRUPO_ICMS", "Compra de gado bovino em pé"},
        {"DESCRICAO_MOTIVO_DESCLASSIFICA", "Contusão na canaleta"},
        {"CODIGO_HISTORICO", "101"},
        {"DESCRICAO_HISTORICO", "Adiantamento a fornecedor de gado"},
        {"DESCRICAO_OCORRENCIA_PAGAR", "Pagamento liberado"},
        {"DESCRICAO_OCORRENCIA_ACERTO", "Devolução de produtor pessoa física"},
        {"Descrição Ocorrência", "Desconto TFSA"},
        {"Descrição Índice", "UFERMS"},
        {"DESCRICAO_IMPOSTO_FUNRURAL", "Funrural"},
        {"DESCRICAO_IMPOSTO_FUNDEPEC", "Fundepec"},
        {"DESCRICAO_IMPOSTO_FUNDEINFRA", "Fundeinfra"},
        {"DESC_IMPOSTO_CONTRIBUICAO_PREV", "Contribuição previdenciária rural"},
        {"DESC_TIPO_IMPOSTO_GILRAT", "GILRAT"},
        {"DESC_TIPO_IMPOSTO_SENAR", "SENAR"},
        {"FUNDESA_DESCRICAO_TP_IMPOSTO", "Fundesa"},
        {"DESCRICAO_UNIDADE_MEDIDA", "Cabeça"},
        {"NOME_PECUARISTA", "Fazenda Santa Rita"},
        {"DESCRICAO_PROPRIEDADE", "Fazenda Santa Rita"},
        {"DESCRICAO_DESTINO_MORTOS", "Morte no curral"},
        {"DESCRICAO_DESTINO_SEQUEST", "Sequestro sanitário"},
        {"DESCRICAO_QUALIDADE_MORTOS", "Condenada"},
        {"DESCRICAO_QUALIDADE_SEQUEST", "Condenada"},
        {"DESCR_QUAL_PADRAO_CARCACA", "Padrão"},
        {"DESC_API_CLASS_AUTO_CARCACA", "Classificação automática por imagem 3D"},
        {"DESCRICAO_ESPECIE_RESSARC", "Ressarcimento"},
        {"CODIGO_ESPECIE_RESSARCIMENTO", "RS"},
        {"CONTA_CONTABIL", "41201"},
        {"DESCRICAO_CONTA_CONTABIL", "Ressarcimento a produtores"},
        {"DESCRICAO_ESPECIE_COBRANCA", "Cobrança bancária"},
        {"TIPO_ESPECIE_COBRANCA", "CO"},
        {"DESCRICAO_BANCO", "Itaú Unibanco S.A."},
        {"NUMERO_CONTA_CORRENTE", "98120"},
        {"DESCRICAO_CONTA_CORRENTE", "Itaú - Ressarcimentos"},
        {"DESCRICAO_MOEDA", "Real"},
        {"DESCRICAO_FORMA_IMPRESSAO_ETQ", "Traseiro/Dianteiro"},
        {"FUNDESA_DESCRICAO_INDICE", "UPF/RS - 27,2393"},
        {"FUNDESA_DESCRICAO_INDICE_GRID", "Valor Índice"},
        {"RESSARCIMENTO_AUTOMATICO", "P"},
        {"DIAS_VENCIMENTO", "20"},
    };
    // Two of the field names carry accents, as in "Descrição Índice", so the name is decoded as
    // UTF-8 before the lookup.
    for (const Descricao& c : casos)
        EXPECT_EQ(q->fieldByName(QString::fromUtf8(c.coluna)).asString().toStdString(), c.esperado) << c.coluna;
    // Funrural composition 1.2 + 0.1 + 0.2 (individuals) and 1.7 + 0.1 + 0.25 (companies).
    EXPECT_DOUBLE_EQ(q->fieldByName("FUNRURAL_PF_TOTAL").asFloat(), 1.5);
    // The comparison allows for rounding in the last digits, since sums such as 1.7 + 0.1 + 0.25
    // are not exact in binary.
    EXPECT_DOUBLE_EQ(q->fieldByName("FUNRURAL_PJ_TOTAL").asFloat(), 2.05);
    // The same quotation appears in the description above as "27,2393", text with a decimal comma;
    // here it has to be a number.
    EXPECT_DOUBLE_EQ(q->fieldByName("FUNDESA_COTACAO_INDICE").asFloat(), 27.2393);
}

// Takes the column names from the server's catalogue instead of a list kept in the test, so a
// column added to the table but left out of the record query fails here by name.
TEST_F(ParametrosSql, MainQueryReadsEveryColumnOfTheTable)
{
    auto q = mainTable();
    const auto colunas = pg->rows(
        "select upper(column_name) from information_schema.columns "
        "where table_schema = 'orbex_pec' and table_name = 'parametros'");
    // Guards the loop below: if the catalogue query returned no rows, for instance after a change
    // of schema name, the loop would check nothing and pass.
    ASSERT_GT(colunas.size(), 200u);
    // Catalogue names are upper-cased by the select to match the way the query names its fields;
    // findField reports a missing field as null, so one run lists each column that is absent.
    for (const auto& c : colunas) EXPECT_NE(q->findField(QString::fromStdString(*c[0])), nullptr) << *c[0];
}

TEST_F(ParametrosSql, ABuyerOfTheSuiteOpensTheListAndSavesTheRecord)
{
    // Every schema, function and sequence the statements touch must be granted to users.
    auto compras = db->connect("compras");
    // The shared database object is moved to the connection of the user "compras", so the datasets
    // opened next run with that user's rights and a missing grant shows as a failure.
    database->detach();
    database->attach(compras->get());
    {
        // The inner block ends the dataset's life before the connection under it is swapped back.
        auto q = mainTable();
        ASSERT_EQ(q->recordCount(), 1);
        EXPECT_DOUBLE_EQ(q->fieldByName("FUNDESA_COTACAO_INDICE").asFloat(), 27.2393);
        q->edit();
        q->fieldByName("SERIE").setAsString("3");
        gravar(*q);
    }
    database->detach();
    // The fixture's own session is attached again before the check, which reads through pg and so
    // does not depend on what the buyer may see.
    database->attach(session->get());
    EXPECT_EQ(coluna(1, "serie"), "3");
}

TEST_F(ParametrosSql, EmptyCodesAndEmptyValuesReadAsTheScreensExpect)
{
    // Company 2: nothing but a code that names no row; company 3: a currency with a sign.
    pg->exec("insert into orbex_pec.parametros (codigo_empresa, natureza_dentro_estado) values (2, 9999)");
    // Company 3 gets index 2 and a single Funrural part, 0.2, to show that the empty parts count
    // as zero in the total.
    pg->exec("insert into orbex_pec.parametros (codigo_empresa, fundesa_codigo_indice, funrural_pf_senar) "
             "values (3, 2, 0.2)");
    auto q = mainTable();
    ASSERT_EQ(q->recordCount(), 3);
    // The position is moved by company code because the test relies on no row order.
    ASSERT_TRUE(q->locate("CODIGO_EMPRESA", 2.0));
    // What an almost empty row shows: missing descriptions read as empty text, missing amounts as
    // 0, the reimbursement mode as "N" and the next-month flag as 1, while the company name is
    // still found.
    const Descricao vazia[] = {
        {"DESC_NATUREZA_DENTRO_ESTADO", ""}, {"RAZAO_SOCIAL_EMPRESA_COBRANCA", ""},
        {"DESCRICAO_FORMA_IMPRESSAO_ETQ", ""}, {"FUNDESA_DESCRICAO_INDICE", ""},
        {"FUNDESA_DESCRICAO_INDICE_GRID", "Valor Índice"}, {"RESSARCIMENTO_AUTOMATICO", "N"},
        {"DIAS_VENCIMENTO", "0"}, {"VENCIMENTO_PROXIMO_MES", "1"}, {"FUNRURAL_PF_GILRAL", "0"},
        {"FUNRURAL_PJ_SENAR", "0"}, {"FUNRURAL_PF_TOTAL", "0"}, {"FUNRURAL_PJ_TOTAL", "0"},
        {"RAZAO_SOCIAL", "Frigorífico Sul Pecuária Ltda - Filial Goiás"},
    };
    for (const Descricao& c : vazia)
        EXPECT_EQ(q->fieldByName(c.coluna).asString().toStdString(), c.esperado) << c.coluna;
    // asString gives the same empty text for a null and for a blank, so this line adds that the
    // unmatched code 9999 yields a null. The row itself stays listed although the description has
    // no match.
    EXPECT_TRUE(q->fieldByName("DESC_NATUREZA_DENTRO_ESTADO").isNull());

    ASSERT_TRUE(q->locate("CODIGO_EMPRESA", 3.0));
    // The grid caption follows the chosen index: "Valor US$" for this one, "Valor Índice" for the
    // demo row and for a row without an index.
    EXPECT_EQ(q->fieldByName("FUNDESA_DESCRICAO_INDICE_GRID").asString(), "Valor US$");
    EXPECT_EQ(q->fieldByName("FUNDESA_DESCRICAO_INDICE").asString(), "Dólar americano - 5,45");
    // 0.2 is the sum of two empty parts and the 0.2 stored above; had the nulls been added as they
    // are, the total would be null.
    EXPECT_DOUBLE_EQ(q->fieldByName("FUNRURAL_PF_TOTAL").asFloat(), 0.2);
}

// The company is treated differently from the other descriptions: a code without a company drops
// the row from the list, where an unknown nature of operation only leaves its description null.
// The row does exist in the table, so the count of 1 comes from the query.
TEST_F(ParametrosSql, RowOfAMissingCompanyIsNotListed)
{
    pg->exec("insert into orbex_pec.parametros (codigo_empresa) values (99)");
    auto q = mainTable();
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_FALSE(q->locate("CODIGO_EMPRESA", 99.0));
}

TEST_F(ParametrosSql, WrapperTakesAFilterAndAnOrderAtItsMarkers)
{
    pg->exec("insert into orbex_pec.parametros (codigo_empresa) values (2), (3)");
    // Works on a copy of the statement lines, because SQL_MainTable is shared by the other tests.
    QStringList sql = SQL_MainTable;
    const qsizetype where = sql.indexOf("/* Clausula WHERE */");
    const qsizetype order = sql.indexOf("/* Clausula ORDER BY */");
    ASSERT_GE(where, 0);
    ASSERT_GT(order, where);
    // With the marker as the last line, inserting at order + 1 is an append and no further SQL can
    // follow the ORDER BY.
    ASSERT_EQ(order, sql.size() - 1) << "the order marker closes the statement";
    // The later line goes in first. Inserting the WHERE line first would push the order marker
    // down by one and make the saved order index point one line too early.
    sql.insert(order + 1, "ORDER BY RAZAO_SOCIAL DESC");
    sql.insert(where + 1, "WHERE CODIGO_EMPRESA >= :EMPRESA");
    db::Query q;
    q.setSql(sql);
    q.paramByName("EMPRESA").setAsInteger(2);
    q.open();
    // The table holds companies 1, 2 and 3; the filter at 2 leaves two of them.
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 2);  // "Frigorífico ..." after "Boi Forte ..."
    q.next();
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 3);
}

TEST_F(ParametrosSql, NewRecordStoresEveryDefault)
{
    auto q = mainTable();
    q->append();
    AplicaValoresPadraoParametros(*q);
    // The company code is set after the defaults, so that no default can overwrite it.
    q->fieldByName("CODIGO_EMPRESA").setAsInteger(2);
    gravar(*q);

    // The defaults also cover fields that are no columns of the table. Asking the server for one
    // of those would be an SQL error, so the set of real columns decides which defaults can be
    // compared.
    std::set<QString> colunas;
    for (const auto& c : pg->rows("select upper(column_name) from information_schema.columns "
                                  "where table_schema = 'orbex_pec' and table_name = 'parametros'"))
        colunas.insert(QString::fromStdString(*c[0]));
    for (const ValorPadrao& v : ValoresPadraoParametros()) {
        if (!colunas.count(v.coluna)) continue;  // a description the save turns into a code
        EXPECT_EQ(coluna(2, v.coluna.toLower().toStdString()), texto(v.valor)) << v.coluna.toStdString();
    }
    // Defaults of the statements themselves, and the after-insert due-month flag, which
    // is not empty and so is not replaced.
    const Descricao nvl[] = {
        {"dias_limite_abate", "30"}, {"funrural_pf_gilral", "0"}, {"funrural_pf_contribuicao", "0"},
        {"funrural_pf_senar", "0"}, {"funrural_pj_gilral", "0"}, {"funrural_pj_contribuicao", "0"},
        {"funrural_pj_senar", "0"}, {"dias_vencimento", "0"}, {"vencimento_proximo_mes", "0"},
        {"ressarcimento_automatico", "N"}, {"codigo_empresa_local", "<null>"},
    };
    // These names are read from the stored row of company 2 and cover values that the loop over
    // the defaults does not necessarily reach.
    for (const Descricao& c : nvl) EXPECT_EQ(coluna(2, c.coluna), c.esperado) << c.coluna;
}

// The defaults routine is left out on purpose, so the fields not set here reach the insert empty
// and the statement's own fallbacks can be seen. That is why vencimento_proximo_mes ends as 1 here
// and as 0 in the test above.
TEST_F(ParametrosSql, InsertWritesInsertOnlyColumnsAndNotTheReadOnlyOnes)
{
    auto q = mainTable();
    q->append();
    q->fieldByName("CODIGO_EMPRESA").setAsInteger(3);
    q->fieldByName("MODELO_NPR").setAsString("1");
    q->fieldByName("OBSERVACAO_NPR").setAsString("Contrato 2026/15");
    q->fieldByName("TIPO_SEQUENCIA_ABATE").setAsString("U");
    // This field and the next one are given values that the insert must ignore; both columns are
    // expected to stay null.
    q->fieldByName("OBSERVACAO_FUNRURAL_FOLHA").setAsString("folha");
    q->fieldByName("FILTRA_ORDEM_FECHADA").setAsInteger(1);
    gravar(*q);
    const Descricao casos[] = {
        {"modelo_npr", "1"}, {"observacao_npr", "Contrato 2026/15"}, {"tipo_sequencia_abate", "U"},
        {"observacao_funrural_folha", "<null>"}, {"filtra_ordem_fechada", "<null>"},
        // Empty fields take the statements' defaults.
        {"dias_limite_abate", "30"}, {"vencimento_proximo_mes", "1"}, {"ressarcimento_automatico", "N"},
        {"dias_vencimento", "0"}, {"funrural_pj_contribuicao", "0"},
    };
    for (const Descricao& c : casos) EXPECT_EQ(coluna(3, c.coluna), c.esperado) << c.coluna;
}

TEST_F(ParametrosSql, UpdateWritesTheRecordButNotItsInsertOnlyColumns)
{
    auto q = mainTable();
    q->edit();
    q->fieldByName("FUNCAO").setAsString("Gerente de compras");
    // Emptying a field is not the same as storing a null: the update statement puts 30 here and 0
    // in the Funrural part below, the same fallbacks as the insert.
    q->fieldByName("DIAS_LIMITE_ABATE").setValue(QVariant());
    q->fieldByName("FUNRURAL_PF_SENAR").setValue(QVariant());
    q->fieldByName("TIPO_IMPOSTO_FUNDEINFRA").setAsInteger(16);
    // The date is a filler that the field's date-time type requires; the check formats the stored
    // value as hours and minutes alone.
    q->fieldByName("HORA_INICIO_ABATE").setAsDateTime(QDateTime(QDate(2000, 1, 1), QTime(5, 30)));
    // Fixed since the record was created, or only read here.
    q->fieldByName("MODELO_NPR").setAsString("0");
    q->fieldByName("OBSERVACAO_NPR").setAsString("alterada");
    q->fieldByName("TIPO_SEQUENCIA_ABATE").setAsString("L");
    q->fieldByName("UTILIZA_ORDEM_RECEBIMENTO_GADO").setAsInteger(1);
    q->fieldByName("OBSERVACAO_FUNRURAL_RECEITA").setAsString("alterada");
    q->fieldByName("CODIGO_ALMOXARIFADO_PADRAO").setAsInteger(2);
    gravar(*q);
    // For the columns the update leaves alone the expected text is what the row held before:
    // MODELO_NPR was set to "0" above and is still "1", and the warehouse set to 2 is still 1.
    const Descricao casos[] = {
        {"funcao", "Gerente de compras"}, {"dias_limite_abate", "30"}, {"funrural_pf_senar", "0"},
        {"tipo_imposto_fundeinfra", "16"}, {"to_char(hora_inicio_abate, 'HH24:MI')", "05:30"},
        {"modelo_npr", "1"}, {"observacao_npr", "Nota promissória rural vinculada ao contrato de compra de gado."},
        {"tipo_sequencia_abate", "U"}, {"utiliza_ordem_recebimento_gado", "<null>"},
        {"observacao_funrural_receita",
         "Contribuição incidente sobre a receita bruta da comercialização da produção rural."},
        {"codigo_almoxarifado_padrao", "1"},
    };
    for (const Descricao& c : casos) EXPECT_EQ(coluna(1, c.coluna), c.esperado) << c.coluna;
}

TEST_F(ParametrosSql, EmptyReimbursementAndDueMonthAreSavedBackAsShown)
{
    // The nulls are written before the dataset opens, so that the query has to replace them while
    // reading.
    pg->exec("update orbex_pec.parametros set ressarcimento_automatico = null, vencimento_proximo_mes = null, "
             "dias_vencimento = null where codigo_empresa = 1");
    auto q = mainTable();
    EXPECT_EQ(q->fieldByName("RESSARCIMENTO_AUTOMATICO").asString(), "N");
    EXPECT_EQ(q->fieldByName("VENCIMENTO_PROXIMO_MES").asInteger(), 1);
    q->edit();
    // One unrelated field is changed, yet the three empty columns end up filled: the update writes
    // the values the query showed, not just the field that was edited.
    q->fieldByName("SERIE").setAsString("2");
    gravar(*q);
    EXPECT_EQ(coluna(1, "ressarcimento_automatico"), "N");
    EXPECT_EQ(coluna(1, "vencimento_proximo_mes"), "1");
    EXPECT_EQ(coluna(1, "dias_vencimento"), "0");
}

// The key itself is edited, so the update has to find the row by the code that was loaded, 1,
// while writing the new code, 3. Searching by the new code would match nothing and the change
// would be lost.
TEST_F(ParametrosSql, ChangingTheCompanyMovesTheRow)
{
    auto q = mainTable();
    q->edit();
    q->fieldByName("CODIGO_EMPRESA").setAsInteger(3);
    gravar(*q);
    // The codes of the whole table are joined into one text, so "3" shows both that the new code
    // is stored and that no row was left behind under 1.
    EXPECT_EQ(pg->value("select string_agg(codigo_empresa::text, ',') from orbex_pec.parametros"), "3");
    EXPECT_EQ(coluna(3, "funrural_pj_contribuicao"), "1.7");
    EXPECT_EQ(coluna(3, "observacao_npr"), "Nota promissória rural vinculada ao contrato de compra de gado.");
}

TEST_F(ParametrosSql, DeleteRemovesOnlyTheLoadedCompany)
{
    pg->exec("insert into orbex_pec.parametros (codigo_empresa) values (2)");
    auto q = mainTable();
    // deleteRecord acts on the current row, so the position is set on company 1 first; the row of
    // company 2 has to survive.
    ASSERT_TRUE(q->locate("CODIGO_EMPRESA", 1.0));
    q->deleteRecord();
    // Nothing is being edited after a delete, so the cached change is applied without the post
    // that gravar would make.
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(pg->value("select string_agg(codigo_empresa::text, ',') from orbex_pec.parametros"), "2");
}

// The typing gun flag is shown on the editor and must survive both kinds of save.
TEST_F(ParametrosSql, TypingGunFlagPersistsOnInsertAndOnUpdate)
{
    struct Caso {
        bool novo;
        int valor;
    };
    // The update to 1 runs before the update to 0 on the same row, so the last case starts from a
    // stored 1 and its "0" must have been written, not just left over.
    for (const Caso c : {Caso{true, 1}, Caso{false, 1}, Caso{false, 0}}) {
        SCOPED_TRACE(std::string(c.novo ? "insert " : "update ") + std::to_string(c.valor));
        // A new dataset is opened for each case, so it starts from what the previous case stored.
        auto q = mainTable();
        if (c.novo) {
            q->append();
            AplicaValoresPadraoParametros(*q);
            q->fieldByName("CODIGO_EMPRESA").setAsInteger(2);
        } else {
            ASSERT_TRUE(q->locate("CODIGO_EMPRESA", 1.0));
            q->edit();
        }
        q->fieldByName("UTILIZA_PISTOLA_CLASSIFICADORA").setAsInteger(c.valor);
        gravar(*q);
        EXPECT_EQ(coluna(c.novo ? 2 : 1, "utiliza_pistola_classificadora"), std::to_string(c.valor));
    }
}

// Covers the two texts that the record's own statements pass over: the insert test shows the
// payroll text ignored, the update test the revenue text. The block is run directly as a statement
// with parameters, without cached updates.
TEST_F(ParametrosSql, FunruralObservationsAreSavedByTheirOwnBlock)
{
    db::Query q;
    q.setSql(SQL_GravaObservacoesFunrural);
    q.paramByName("OBSERVACAO_FUNRURAL_FOLHA").setAsMemo("Contribuição sobre a folha");
    // A null QString stands for an emptied memo and has to be stored as NULL, replacing the text
    // the row held.
    q.paramByName("OBSERVACAO_FUNRURAL_RECEITA").setAsMemo(QString());
    q.paramByName("CODIGO_EMPRESA").setAsInteger(1);
    q.execSql();
    EXPECT_EQ(coluna(1, "observacao_funrural_folha"), "Contribuição sobre a folha");
    EXPECT_EQ(coluna(1, "observacao_funrural_receita"), "<null>");
}

}  // namespace
