// The item copy on the server: the dialog shows the source twice, refuses what the item
// save refuses (the whole rule key, the category, the tax situation, a nature of operation
// that is no number) and writes a full copy of the stored source with the typed values.
#include "editoritem.h"
#include "casename.h"

#include "db/Field.h"
#include "db/Query.h"
#include "framework/PesquisaGlobal.h"
#include "framework/TNumEdit.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe_Copiar.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"
#include "ui/DBGrid.h"
#include "ui/DBEdit.h"
#include "ui/DBText.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace orbex;
using test::digita;
using grupo_icms::TF_Grupo_Icms;
using grupo_icms::TF_Grupo_Icms_Detalhe;
using grupo_icms::TF_Grupo_Icms_Detalhe_Copiar;
using ui::MessageKind;

namespace {

// The count covers the whole item table, not only the group under test, so a row written under
// another group would also show in the before-and-after comparisons.
const std::string kItens = "select count(*) from orbex_ven.item_grupo_icms";

// Adds to the item fixture the way from the group window to the copy dialog. A test passes its
// steps as a function that runs while the dialog is open, and the steps used here leave it closed,
// through B_Sair, Esc or a successful SpeedButton5.
class CopiaItem : public test::EditorItem {
protected:
    // Opens group 10, makes `item` the current and only selected row and runs `passos` in
    // the copy dialog.
    void naCopia(int item, std::function<void(TF_Grupo_Icms_Detalhe_Copiar&, TF_Grupo_Icms_Detalhe&)> passos)
    {
        // The group opened as 10 is the one whose rows carry sequencial_grupo_icms 910 in the
        // queries below; the two numbers belong to different columns.
        noGrupo(10, [&](TF_Grupo_Icms_Detalhe& g) {
            ASSERT_TRUE(g.Q_Item_Grupo_Icms->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", item));
            // The dataset counts records from 1 and the grid model counts rows from 0, so record 3
            // is row 2. The selection is set as well as the dataset position, so that a single row
            // is selected and it is the source.
            g.DBGrid1->selectionModel()->select(g.DBGrid1->model()->index(g.Q_Item_Grupo_Icms->recNo() - 1, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // Registered before the click, because the dialog comes into being during it. The
            // lookup is passed as a function for the same reason: there is no pointer to hand over
            // yet.
            quandoAbrir([&g] { return static_cast<QWidget*>(g.findChild<TF_Grupo_Icms_Detalhe_Copiar*>()); },
                        [&](QWidget& c) { passos(static_cast<TF_Grupo_Icms_Detalhe_Copiar&>(c), g); });
            g.SpeedButton2->click();
        });
        // At least the group window and the copy dialog must have opened. Without this check, a
        // dialog that never appeared would leave the expectations in passos unexecuted and the
        // test would pass.
        EXPECT_GE(aberturas, 2);
    }
    // Types the target values (empty leaves the field as it came).
    static void digitaDestino(TF_Grupo_Icms_Detalhe_Copiar& c, const char* destino, const char* categoria,
                              const char* natureza, const char* situacao)
    {
        // Each test looks at the first character only, so " sp " is typed with its blanks while ""
        // is skipped. The pointers are dereferenced, so a table row must use "" and not a null
        // pointer for a field it leaves alone.
        if (*destino) digita(c.Edit1, QString::fromUtf8(destino));
        if (*categoria) digita(c.nEdit2, QString::fromUtf8(categoria));
        if (*natureza) digita(c.nEdit3, QString::fromUtf8(natureza));
        if (*situacao) digita(c.Edit2, QString::fromUtf8(situacao));
    }
};

// Item 911 is FE / 1 / 6101 / 010 with rate 12. The DBText labels show it as the source and the
// edits start with the same values as the target, so copying without typing would repeat its key.
TEST_F(CopiaItem, TheDialogShowsTheSourceReadOnlyAndAsTheTarget)
{
    naCopia(911, [&](TF_Grupo_Icms_Detalhe_Copiar& c, TF_Grupo_Icms_Detalhe&) {
        EXPECT_EQ(c.windowTitle(), "Copiar Item Grupo ICMS");
        // The source labels are found by object name and used at once; findChild returns null for
        // a name it does not find, so these names have to stay as they are in the dialog.
        EXPECT_EQ(c.findChild<QLabel*>("DBText1")->text(), "911");
        EXPECT_EQ(c.findChild<QLabel*>("DBText3")->text(), "FE");
        EXPECT_EQ(c.findChild<QLabel*>("DBText4")->text(), "Fora do estado");
        EXPECT_EQ(c.findChild<QLabel*>("DBText9")->text(), "010");
        EXPECT_EQ(c.Edit1->text(), "FE");
        EXPECT_EQ(c.Label14->text(), "Fora do estado");
        EXPECT_EQ(c.nEdit2->Value(), 1);
        EXPECT_EQ(c.nEdit3->text(), "6101");
        EXPECT_EQ(c.Label16->text(), "Venda de produção do estabelecimento - fora do estado");
        EXPECT_EQ(c.Edit2->text(), "010");
        EXPECT_EQ(c.nEdit5->Value(), 12);
        // Typing: letters upper case, "." turned into "," in the nature of operation.
        digita(c.Edit1, "sp");
        EXPECT_EQ(c.Edit1->text(), "SP");
        EXPECT_EQ(c.Label14->text(), "São Paulo");
        // The separator groups thousands and is no decimal point: "5.101" is looked up as 5101, so
        // the description changes from that of 6101 to that of 5101.
        digita(c.nEdit3, "5.101");
        EXPECT_EQ(c.nEdit3->text(), "5,101");
        EXPECT_EQ(c.Label16->text(), "Venda de produção do estabelecimento");
        c.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// One refused copy of item 911. The four input fields are what the user types, and "" keeps the
// source's value, so a row names just the parts of the key it changes.
struct Recusa {
    const char* caso;
    const char* destino;
    const char* categoria;
    const char* natureza;
    const char* situacao;
    // The kind of box is compared along with its text: a duplicate key is Information, an unknown
    // category is a Warning, and an inactive category or a malformed nature is an Error.
    MessageKind tipo;
    const char* mensagem;
    const char* foco;  // the control that has the focus afterwards; empty: not checked
};

// Rows are read against 911, FE / 1 / 6101 / 010. Typing " sp " and "070" gives SP / 1 / 6101 /
// 070, the key of 913. "61O1" holds the letter O, not a zero, and "61.01" has only two digits
// after its separator where a thousands group needs three.
const Recusa kRecusas[] = {
    {"unchanged", "", "", "", "", MessageKind::Information, "Item Grupo ICMS já existe! Por favor, verifique!", ""},
    // Item 913 is SP / 1 / 6101 / 070: the destination is compared trimmed and upper-cased.
    {"same key as another item", " sp ", "", "", "070", MessageKind::Information,
     "Item Grupo ICMS já existe! Por favor, verifique!", ""},
    {"inactive category", "SP", "4", "", "", MessageKind::Error, "Atenção! Esta categoria está desativada!", "nEdit2"},
    {"unknown category", "SP", "77", "", "", MessageKind::Warning, "Categoria não cadastrada!", "nEdit2"},
    {"nature not a number", "SP", "", "61O1", "", MessageKind::Error,
     "Natureza Operação inválida! Informe o código numérico da natureza de operação, por exemplo 5102 ou 5.102.",
     "nEdit3"},
    {"nature with a misplaced separator", "SP", "", "61.01", "", MessageKind::Error,
     "Natureza Operação inválida! Informe o código numérico da natureza de operação, por exemplo 5102 ou 5.102.",
     "nEdit3"},
    // The item save's checks: an unknown tax situation, and a substitution code without
    // the destination's internal rate (item 910 has none).
    {"unknown tax situation", "SP", "", "", "999", MessageKind::Error,
     "É necessário informar a Situação Tributária do ICMS", "Edit2"},
};

// Joins the copy steps with one table row as parameter. GoogleTest builds a new fixture for each
// row, so SetUp runs again and no row sees the dialog state of the one before.
class CopiaRecusada : public CopiaItem, public ::testing::WithParamInterface<Recusa> {};

TEST_P(CopiaRecusada, NothingIsWrittenAndTheDialogStaysOpen)
{
    const Recusa& r = GetParam();
    const QString antes = valor(kItens);
    naCopia(911, [&](TF_Grupo_Icms_Detalhe_Copiar& c, TF_Grupo_Icms_Detalhe& g) {
        digitaDestino(c, r.destino, r.categoria, r.natureza, r.situacao);
        // The expectation has to stand before the click, because the box comes up during it.
        // Verifying straight after ties the message to SpeedButton5 and not to the later B_Sair.
        caixas.expectMessage(r.tipo, QString::fromUtf8(r.mensagem));
        c.SpeedButton5->click();
        caixas.verify();
        EXPECT_TRUE(c.isVisible());
        if (*r.foco) {
            // With no focused widget the comparison uses an empty name, so the test reports a
            // failure instead of dereferencing null.
            EXPECT_EQ(c.focusWidget() ? c.focusWidget()->objectName() : QString(), r.foco);
        }
        // The list still shows the source, so a corrected copy starts from it again.
        EXPECT_EQ(g.Q_Item_Grupo_Icms->fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").asInteger(), 911);
        c.B_Sair->click();
    });
    EXPECT_EQ(valor(kItens), antes);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The test names come from caso, and GoogleTest rejects duplicate parameter names, so each row
// needs its own text there.
INSTANTIATE_TEST_SUITE_P(Casos, CopiaRecusada, ::testing::ValuesIn(kRecusas), test::NamedBy<&Recusa::caso>{});

// No category and category 0 are the same rule: the copy, the item save and the stand-in's
// unique index refuse the second one (item 916 of group 10 has no category).
TEST_F(CopiaItem, NoCategoryAndCategoryZeroAreTheSameRule)
{
    const QString antes = valor(kItens);
    naCopia(916, [&](TF_Grupo_Icms_Detalhe_Copiar& c, TF_Grupo_Icms_Detalhe&) {
        // The stored category is null, yet the edit shows 0. An unchanged copy therefore offers 0
        // against a stored null, and must still count as the same key.
        EXPECT_EQ(c.nEdit2->Value(), 0);
        caixas.expectMessage(MessageKind::Information, "Item Grupo ICMS já existe! Por favor, verifique!");
        c.SpeedButton5->click();
        caixas.verify();
        EXPECT_TRUE(c.isVisible());
        c.B_Sair->click();
    });
    EXPECT_EQ(valor(kItens), antes);
    // Drops the openings counted during the copy, so that those of the item editor are counted
    // from zero.
    aberturas = 0;
    noItem(10, true, 0, [&](grupo_icms::TF_Grupo_Icms_Item& i, db::Query& r) {
        // Types the key of item 916 with an explicit 0 where 916 holds null: MT / 0 / 6101 / 040.
        // The message expected below repeats these four values.
        digita(i.DBEdit4, "MT");
        digita(i.DBEdit2, "6101");
        digita(i.DBEdit1, "0");
        digita(i.DBEdit3, "040");
        caixas.expectMessage(MessageKind::Error, "Já existe neste grupo um item com Destino MT, Categoria Pedido 0, "
                                                 "Natureza Operação 6101 e Situação Tributária 040! Por favor verifique");
        i.B_Grava->click();
        caixas.verify();
        EXPECT_TRUE(i.isVisible());
        // The refused save leaves the new record pending in the dataset, so the user can correct
        // the key and save again without retyping the rest.
        EXPECT_EQ(r.state(), db::DataSetState::Insert);
    });
    EXPECT_EQ(valor(kItens), antes);
    // Writes the same key past both forms, so here the refusal can come only from the database.
    EXPECT_ANY_THROW(pg->exec("insert into orbex_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_grupo_icms, "
                              "destino, sequencial_categoria_pedido, codigo_natureza_operacao, codigo_situacao_tributaria) "
                              "values (99916, 910, 'MT', 0, 6101, '040')"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Starts from item 910 and not 911, because the check needs a source without an internal rate.
// Changing the tax situation to 010 is what makes that rate mandatory, and the destination SP
// makes the key a new one.
TEST_F(CopiaItem, ASubstitutionCodeWithoutTheInternalRateIsRefusedByTheItemCheck)
{
    const QString antes = valor(kItens);
    naCopia(910, [&](TF_Grupo_Icms_Detalhe_Copiar& c, TF_Grupo_Icms_Detalhe&) {
        digitaDestino(c, "SP", "", "", "010");
        caixas.expectMessage(MessageKind::Error,
                             "Atenção! O campo \"ICMS Interno do Destino\" do grupo \"Parâmetros Substituição "
                             "Tributária\" da aba \"Geral\" deve ser informado.");
        c.SpeedButton5->click();
        caixas.verify();
        EXPECT_TRUE(c.isVisible());
        c.B_Sair->click();
    });
    EXPECT_EQ(valor(kItens), antes);
}

// One accepted copy of item 911: four typed values, then the three expected in the new row. The
// expected ones are text because the query casts the numeric columns to text.
struct Aceita {
    const char* caso;
    const char* destino;
    const char* categoria;
    const char* natureza;
    const char* situacao;
    const char* destinoGravado;
    const char* naturezaGravada;
    const char* categoriaGravada;
};

// A blank input shows up as the source's value in the expected columns: "GO" with "5.101" is
// stored as GO / 5101 / 1, the category coming from 911. Category "0" is typed, not skipped, and
// is stored as 0 and not as null.
const Aceita kAceitas[] = {
    // Only the nature of operation or only the tax situation differs: a new rule.
    {"only the nature of operation", "", "", "5101", "", "FE", "5101", "1"},
    {"only the tax situation", "", "", "", "060", "FE", "6101", "1"},
    {"nature typed with a dot", "GO", "", "5.101", "", "GO", "5101", "1"},
    {"destination trimmed and upper-cased", " mt ", "2", "", "", "MT", "6101", "2"},
    {"category 0", "SP", "0", "", "", "SP", "6101", "0"},
};

class CopiaAceita : public CopiaItem, public ::testing::WithParamInterface<Aceita> {};

TEST_P(CopiaAceita, TheCopyIsWrittenWithTheTypedKey)
{
    const Aceita& a = GetParam();
    const int antes = valor(kItens).toInt();
    naCopia(911, [&](TF_Grupo_Icms_Detalhe_Copiar& c, TF_Grupo_Icms_Detalhe& g) {
        digitaDestino(c, a.destino, a.categoria, a.natureza, a.situacao);
        c.SpeedButton5->click();
        EXPECT_FALSE(c.isVisible());
        // The list was reopened with the copy in it.
        EXPECT_EQ(g.Q_Item_Grupo_Icms->recordCount(),
                  valor("select count(*) from orbex_ven.item_grupo_icms where sequencial_grupo_icms = 910").toInt());
    });
    EXPECT_EQ(valor(kItens).toInt(), antes + 1);
    // The copy is found as the row with the highest key, which relies on new keys being higher
    // than those already stored. The count checked just before shows that exactly one row was
    // added.
    const test::Rows r = pg->rows("select destino, codigo_natureza_operacao::text, sequencial_categoria_pedido::text "
                            "from orbex_ven.item_grupo_icms where sequencial_item_grupo_icms = "
                            "(select max(sequencial_item_grupo_icms) from orbex_ven.item_grupo_icms)");
    // ASSERT and not EXPECT, because the next lines index the first row and would read past the
    // end of an empty result.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(*r[0][0], a.destinoGravado);
    EXPECT_EQ(*r[0][1], a.naturezaGravada);
    EXPECT_EQ(*r[0][2], a.categoriaGravada);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, CopiaAceita, ::testing::ValuesIn(kAceitas), test::NamedBy<&Aceita::caso>{});

TEST_F(CopiaItem, TwoCopiesCarryEveryColumnOfTheSourceButNotItsDependentRows)
{
    // A source with values in columns beyond the header and the general tab.
    pg->exec("update orbex_ven.item_grupo_icms set desconto_suframa = 3, aliquota_fundeinfra = 1.5, "
             "nao_utilizar_pauta_icms = 1, aliquota_credito_presumido_mt = 2, aliquota_desoneracao_beneficio = 1, "
             "possui_excecao_base_pis_cofins = 1, deduz_icms_base_pis = 1, agregar_ipi_icms = 1, "
             "operacao_st_dief = 1, cst_consumidor_final = '060', icms_diferido_consumidor_final = 5, "
             "aliquota_fundersul = 0.5, iva_inciso = 'II', observacao_consumidor_final = 'CF' "
             "where sequencial_item_grupo_icms = 911");
    // Each copy opens its own dialog on the same source. The destinations must differ from each
    // other and from FE, or the second copy would be refused as a duplicate.
    for (const char* destino : {"SP", "GO"}) {
        naCopia(911, [&](TF_Grupo_Icms_Detalhe_Copiar& c, TF_Grupo_Icms_Detalhe&) {
            digita(c.Edit1, destino);
            digita(c.nEdit5, "7");
            c.SpeedButton5->click();
            EXPECT_FALSE(c.isVisible());
        });
    }
    // Every column equal to the source's but the key, the destination and the rate.
    const std::string iguais =
        "select count(*) from orbex_ven.item_grupo_icms c, orbex_ven.item_grupo_icms s "
        "where s.sequencial_item_grupo_icms = 911 and c.sequencial_item_grupo_icms > 911 "
        "and c.sequencial_grupo_icms = 910 and c.destino in ('SP', 'GO') and c.aliquota = 7 "
        "and to_jsonb(c) - array['sequencial_item_grupo_icms', 'destino', 'aliquota'] = "
        "    to_jsonb(s) - array['sequencial_item_grupo_icms', 'destino', 'aliquota']";
    // Comparing whole rows as JSON covers columns added to the table later without touching this
    // query. It also counts two nulls as equal, which a column-by-column "=" would not. Requiring
    // a key above 911 and rate 7 singles out the two copies.
    EXPECT_EQ(valor(iguais), "2");
    // The tax rows that hang on an item stay with the source. Category, nature and tax situation
    // are filtered too, so that other SP items such as 913, with 070, do not enter the count.
    EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms_imposto i join orbex_ven.item_grupo_icms c "
                    "on c.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms where c.destino in ('SP', 'GO') "
                    "and c.sequencial_categoria_pedido = 1 and c.codigo_natureza_operacao = 6101 and "
                    "c.codigo_situacao_tributaria = '010'"),
              "0");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The overlong destination passes the dialog's own checks and fails only in the insert. The
// failure must leave the typed text in place and the list on the source, so that the user can
// correct and retry.
TEST_F(CopiaItem, AnInsertTheDatabaseRefusesReachesTheErrorFormAndKeepsTheDialogOnTheSource)
{
    const QString antes = valor(kItens);
    naCopia(911, [&](TF_Grupo_Icms_Detalhe_Copiar& c, TF_Grupo_Icms_Detalhe& g) {
        digita(c.Edit1, "ABCDEF");  // longer than the column
        c.SpeedButton5->click();
        EXPECT_TRUE(c.isVisible());
        EXPECT_EQ(c.Edit1->text(), "ABCDEF");
        EXPECT_EQ(g.Q_Item_Grupo_Icms->fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").asInteger(), 911);
        c.B_Sair->click();
    });
    EXPECT_EQ(valor(kItens), antes);
    // Unlike the other tests, this one wants an entry in erros: exactly one, since a single insert
    // was refused.
    ASSERT_EQ(erros.size(), 1);
}

TEST_F(CopiaItem, F3SearchesACodeAndShowsItsDescription)
{
    // The search form is a global that may already exist. Only a form created here is deleted at
    // the end, and the pointer is then reset so that later tests neither use a deleted form nor
    // lose one they own.
    const bool criou = !framework::F_PesquisaGlobal;
    if (criou) framework::F_PesquisaGlobal = ui::createForm<framework::TF_PesquisaGlobal>(nullptr);
    naCopia(911, [&](TF_Grupo_Icms_Detalhe_Copiar& c, TF_Grupo_Icms_Detalhe&) {
        // Armed inside the running copy steps and before F3 is pressed, since the search form
        // opens during that key press. By the time the edit is checked, the form has been
        // answered.
        quandoAbrir([] { return static_cast<QWidget*>(framework::F_PesquisaGlobal); }, [&](QWidget&) {
            framework::TF_PesquisaGlobal& d = *framework::F_PesquisaGlobal;
            EXPECT_EQ(d.ResultField, 2);
            EXPECT_FALSE(d.WordSearch);
            // Stops with the search query standing on code 060, and B_OK then takes that current
            // row. If the code were not in the list, the loop would end at eof and the check of
            // the edit's text would fail.
            for (d.Query->first(); !d.Query->eof(); d.Query->next())
                if (d.Query->field(1).asString() == "060") break;
            d.B_OK->click();
        });
        c.Edit2->setFocus();
        QTest::keyClick(c.Edit2, Qt::Key_F3);
        EXPECT_EQ(c.Edit2->text(), "060");
        EXPECT_EQ(c.Label17->text(), "ICMS cobrado anteriormente por substituição tributária");
        c.B_Sair->click();
    });
    if (criou) {
        delete framework::F_PesquisaGlobal;
        framework::F_PesquisaGlobal = nullptr;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(CopiaItem, EmptySubstitutionParametersOfTheSourceAreStoredAsZeroAndEscWritesNothing)
{
    // Empties the four substitution values of the source, so that any zero found in the copy must
    // have been put there by the copying.
    pg->exec("update orbex_ven.item_grupo_icms set margem_lucro = null, reducao_substituicao = null, "
             "icms_interno = null, anulacao_proporcional = null where sequencial_item_grupo_icms = 910");
    const int antes = valor(kItens).toInt();
    naCopia(910, [&](TF_Grupo_Icms_Detalhe_Copiar& c, TF_Grupo_Icms_Detalhe&) {
        digita(c.Edit1, "GO");
        // Esc is pressed after a destination that would make a valid copy, as the second half
        // shows with the same value. The unchanged count is therefore due to Esc and not to a
        // refusal.
        QTest::keyClick(c.Edit1, Qt::Key_Escape);
        EXPECT_FALSE(c.isVisible());
    });
    EXPECT_EQ(valor(kItens).toInt(), antes);
    naCopia(910, [&](TF_Grupo_Icms_Detalhe_Copiar& c, TF_Grupo_Icms_Detalhe&) {
        digita(c.Edit1, "GO");
        c.SpeedButton5->click();
        EXPECT_FALSE(c.isVisible());
    });
    // In SQL, "||" with a null operand gives null, so one empty column would turn the whole text
    // null. The result "0:0:0:0" therefore proves all four values at once.
    EXPECT_EQ(valor("select margem_lucro || ':' || reducao_substituicao || ':' || icms_interno || ':' || "
                    "anulacao_proporcional from orbex_ven.item_grupo_icms where sequencial_grupo_icms = 910 and "
                    "destino = 'GO' and codigo_natureza_operacao = 5101"),
              "0:0:0:0");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Needs neither fixture nor database. The function has three outcomes: a number, a null value for
// empty input, and no value at all for text that is not a code.
TEST(NaturezaOperacaoDigitada, ReadsTheCodeTheUserMeans)
{
    using grupo_icms::NaturezaOperacaoDigitada;
    struct Caso {
        const char* texto;
        std::optional<qint64> codigo;
        bool vazio;
    };
    // One separator is accepted when three digits follow it, so "5.102" and "5,102" both give
    // 5102, while "51.02" and "5.1.02" are refused. Surrounding blanks are dropped. "5102;drop" is
    // refused as a whole and not cut down to its leading digits, and a sign is refused too.
    const Caso casos[] = {
        {"5102", 5102, false}, {"5.102", 5102, false}, {"5,102", 5102, false}, {" 6101 ", 6101, false},
        {"", std::nullopt, true}, {"51.02", std::nullopt, false}, {"5.1.02", std::nullopt, false},
        {"abc", std::nullopt, false}, {"5102;drop", std::nullopt, false}, {"-5102", std::nullopt, false},
    };
    for (const Caso& c : casos) {
        const auto r = NaturezaOperacaoDigitada(QString::fromUtf8(c.texto));
        // Empty input is tested first because codigo is nullopt both there and for invalid text.
        // The two differ in the result: empty input returns a value that is null, invalid text
        // returns no value.
        if (c.vazio) {
            ASSERT_TRUE(r.has_value()) << c.texto;
            EXPECT_TRUE(db::isNull(*r)) << c.texto;
        } else if (c.codigo) {
            ASSERT_TRUE(r.has_value()) << c.texto;
            EXPECT_EQ(r->toLongLong(), *c.codigo) << c.texto;
        } else {
            EXPECT_FALSE(r.has_value()) << c.texto;
        }
    }
}

}  // namespace
