// The item's aggregated taxes and guideline-price exclusions on the server: added, altered
// and deleted while the item is still being inserted (the item saved first), each saved at
// once; the records' save checks; a tax of an unknown type listed, corrected and deleted;
// the formula right checked on the screen and again on save.
#include "editoritem.h"
#include "casename.h"

#include "db/Field.h"
#include "db/Query.h"
#include "framework/CamposCodificados.h"
#include "framework/PesquisaCampos.h"
#include "framework/PesquisaGlobal.h"
#include "grupo_icms/GrupoIcmsSql.h"
#include "grupo_icms/PaginaImpostosAgregados.h"
#include "grupo_icms/PaginaProdutosPauta.h"
#include "grupo_icms/TF_GrupoIcmsItemProdutoPauta.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"
#include "grupo_icms/TF_Grupo_Icms_Item_Imposto.h"
#include "ui/DBEdit.h"
#include "ui/DBMemo.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using namespace orbex;
using test::digita;
using grupo_icms::TF_Grupo_Icms;
using grupo_icms::TF_Grupo_Icms_Detalhe;
using grupo_icms::TF_Grupo_Icms_Item;
using grupo_icms::TF_Grupo_Icms_Item_Imposto;
using grupo_icms::TF_GrupoIcmsItemProdutoPauta;
using ui::Answer;
using ui::MessageKind;

namespace {

// Types through key events, so the memo reacts as it does to a user. Backspace after selecting
// everything empties it first, and the text therefore replaces the old formula and is not added to
// it. A read-only memo ignores these keys.
void digitaMemo(QPlainTextEdit* memo, const QString& texto)
{
    memo->setFocus();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClicks(memo, texto);
}

// Drives the item editor and the two editors opened from it. Each helper registers the steps for
// an editor before clicking the command that opens it, because the steps have to be waiting when
// the window appears. The steps must also close their editor, by a successful save or by B_Sair.
class SubListas : public test::EditorItem {
protected:
    // Runs `passos` in the item editor of a new item of group 10 (item 0) or of the item
    // with that key.
    void noItem(int item, std::function<void(TF_Grupo_Icms_Item&, TF_Grupo_Icms_Detalhe&)> passos)
    {
        noEditorDoItem(10, item, passos);
    }
    // Runs `passos` in the tax editor that `comando` opens.
    void noImposto(TF_Grupo_Icms_Item& i, QToolButton* comando, std::function<void(TF_Grupo_Icms_Item_Imposto&)> passos)
    {
        // The page has one tax editor for both adding and altering, so the command decides which
        // it is. For altering, the caller first locates the row in Q_Imposto.
        TF_Grupo_Icms_Item_Imposto* editor = i.ImpostosAgregados->F_Imposto;
        quandoAbrir([editor] { return static_cast<QWidget*>(editor); }, [passos](QWidget& w) {
            passos(static_cast<TF_Grupo_Icms_Item_Imposto&>(w));
        });
        comando->click();
    }
    // Works like noImposto, but only ever adds: an exclusion is added or deleted here, not
    // altered.
    void naExclusao(TF_Grupo_Icms_Item& i, std::function<void(TF_GrupoIcmsItemProdutoPauta&)> passos)
    {
        TF_GrupoIcmsItemProdutoPauta* editor = i.ProdutosPauta->F_ProdutoPauta;
        quandoAbrir([editor] { return static_cast<QWidget*>(editor); }, [passos](QWidget& w) {
            passos(static_cast<TF_GrupoIcmsItemProdutoPauta&>(w));
        });
        i.ProdutosPauta->b_AdicionaProduto->click();
    }
    // Connects as the buyer, who has no ORBEX_ADMIN role.
    void semPapelAdmin()
    {
        // The database lets go of the old session before that session is replaced, then takes the
        // new one. The company is set again because the new connection starts without the call
        // made on the old one. Call this before opening any editor, since the formula memo already
        // reflects the user's right when the tax editor shows.
        database->detach();
        session = db->connect("compras");
        database->attach(session->get());
        session->exec("select pkg_orbex.set_empresa(1)");
    }
};

TEST_F(SubListas, TaxesAndExclusionsOfANewItemAreSavedAtOnceAfterTheItem)
{
    // Finds the new item by group, destination and operation code, because its key is not known in
    // advance. It is used as a scalar subquery, so at most one item may match: another 910 item
    // with SP and 5101 would make the checks below fail with an SQL error.
    const std::string itemNovo = "(select sequencial_item_grupo_icms from orbex_ven.item_grupo_icms where "
                                 "sequencial_grupo_icms = 910 and destino = 'SP' and codigo_natureza_operacao = 5101)";
    noItem(0, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe& g) {
        digita(i.DBEdit4, "sp");
        digita(i.DBEdit2, "5101");
        digita(i.DBEdit1, "1");
        digita(i.DBEdit3, "000");
        digita(i.DBEdit5, "12");
        // The starting point of the test: the item exists only in the editor, still in insert
        // state and with no row on the server. Without this check, the count of 1 below would not
        // show that the tax command stored it.
        ASSERT_EQ(g.Q_Item_Grupo_Icms->state(), db::DataSetState::Insert);
        EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms where destino = 'SP' and "
                        "codigo_natureza_operacao = 5101"),
                  "0");
        i.PageControl1->setCurrentWidget(i.TabImpostoAgregado);
        // First tax: the item is stored first, the tax gets order 1.
        noImposto(i, i.ImpostosAgregados->b_adiciona, [&](TF_Grupo_Icms_Item_Imposto& t) {
            // Counted inside the tax editor before the tax is saved, so it is the opening of the
            // editor that stores the item and not the saving of the tax.
            EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms where sequencial_item_grupo_icms = " +
                            itemNovo),
                      "1");
            EXPECT_EQ(t.DBEdit3->text(), "1");
            // A new tax starts with rate 0. The second tax below has no rate typed and is stored
            // with this 0.
            EXPECT_EQ(i.ImpostosAgregados->Q_Imposto->fieldByName("ALIQUOTA").value().toDouble(), 0.0);
            digita(t.DBEdit1, "30");
            // The typed code alone brings up the description, before anything is saved.
            EXPECT_EQ(t.findChild<QLabel*>("DBText1")->text(), "FECP - Fundo de Combate à Pobreza");
            digita(t.DBEdit2, "2");
            digitaMemo(t.DBFormula, "BASE_ICMS * 2 / 100");
            t.B_Grava->click();
        });
        // The item has left insert state, so the following taxes are added to a stored item.
        EXPECT_EQ(g.Q_Item_Grupo_Icms->state(), db::DataSetState::Browse);
        noImposto(i, i.ImpostosAgregados->b_adiciona, [&](TF_Grupo_Icms_Item_Imposto& t) {
            EXPECT_EQ(t.DBEdit3->text(), "2");
            digita(t.DBEdit1, "31");
            t.B_Grava->click();
        });
        // Each tax reads order:type:rate:formula, with "-" for a null formula. The first gives
        // "1:30:2:BASE_ICMS * 2 / 100"; the second, with only its type typed, gives "2:31:0:-".
        EXPECT_EQ(valor("select string_agg(ordem || ':' || codigo_tipo_imposto || ':' || aliquota || ':' || "
                        "coalesce(formula, '-'), ',' order by ordem) from orbex_ven.item_grupo_icms_imposto where "
                        "sequencial_item_grupo_icms = " + itemNovo),
                  "1:30:2:BASE_ICMS * 2 / 100,2:31:0:-");
        // Altered: the first tax's rate.
        ASSERT_TRUE(i.ImpostosAgregados->Q_Imposto->locate("ORDEM", 1));
        noImposto(i, i.ImpostosAgregados->b_modifica, [&](TF_Grupo_Icms_Item_Imposto& t) {
            // Typed with a decimal comma, while the server's text below has a point: "2,5" becomes
            // 2.5.
            digita(t.DBEdit2, "2,5");
            t.B_Grava->click();
        });
        EXPECT_EQ(valor("select aliquota from orbex_ven.item_grupo_icms_imposto where ordem = 1 and "
                        "sequencial_item_grupo_icms = " + itemNovo),
                  "2.5");
        // Deleted: the tax with the highest order, whose order the next new tax reuses.
        ASSERT_TRUE(i.ImpostosAgregados->Q_Imposto->locate("ORDEM", 2));
        // The expected question and its answer are queued before the click that raises it; verify
        // then confirms that it was really asked.
        caixas.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::Yes);
        i.ImpostosAgregados->b_exclui->click();
        caixas.verify();
        EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms_imposto where sequencial_item_grupo_icms = " +
                        itemNovo),
                  "1");
        noImposto(i, i.ImpostosAgregados->b_adiciona, [&](TF_Grupo_Icms_Item_Imposto& t) {
            EXPECT_EQ(t.DBEdit3->text(), "2");
            // A new tax counts as changed data even when nothing was typed, so leaving asks about
            // saving. Answering No drops the row, and its order 2 is not stored.
            caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", Answer::No);
            t.B_Sair->click();
        });

        // A guideline-price exclusion: added, refused a second time, deleted.
        i.PageControl1->setCurrentWidget(i.TabProdutoPauta);
        naExclusao(i, [&](TF_GrupoIcmsItemProdutoPauta& e) {
            digita(e.edtProduto, "200101");
            EXPECT_EQ(e.findChild<QLabel*>("DBText1")->text(), "Picanha bovina resfriada");
            e.B_Grava->click();
        });
        // The exclusion row holds the product's key, so the code has to be read through the
        // product table.
        EXPECT_EQ(valor("select string_agg(p.codigo_produto, ',') from orbex_ven.item_grupo_icms_produto_pauta x join "
                        "orbex_ven.produto p on p.sequencial_produto = x.sequencial_produto where "
                        "x.sequencial_item_grupo_icms = " + itemNovo),
                  "200101");
        naExclusao(i, [&](TF_GrupoIcmsItemProdutoPauta& e) {
            digita(e.edtProduto, "200101");
            caixas.expectMessage(MessageKind::Error,
                                 "O produto informado já está entre os produtos que não incidem sobre a Pauta deste "
                                 "item!");
            e.B_Grava->click();
            caixas.verify();
            // A refusal keeps the editor open with the entry in place, so the steps must leave it
            // through B_Sair and answer No.
            EXPECT_TRUE(e.isVisible());
            caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", Answer::No);
            e.B_Sair->click();
        });
        // The refused second entry left no row in the list, so the delete below hits the one saved
        // exclusion.
        ASSERT_EQ(i.ProdutosPauta->Q_ItemProdutosPauta->recordCount(), 1);
        caixas.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::Yes);
        i.ProdutosPauta->b_ExcluiProduto->click();
        caixas.verify();
        EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms_produto_pauta where "
                        "sequencial_item_grupo_icms = " + itemNovo),
                  "0");
        i.B_Sair->click();
    });
    // The group and item editors make 2, the tax editor opened 4 times (three adds and one change)
    // and the exclusion editor 2 times. A missed or extra window changes the sum.
    EXPECT_EQ(aberturas, 2 + 4 + 2);
    EXPECT_FALSE(ficouAberta);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(SubListas, TheSearchesOfferTheCompanysTaxTypesAndTheGroupsProducts)
{
    // The search dialogs are global. Each is created only when it is absent, and the flag makes
    // the test delete at the end only what it created itself, leaving a dialog made elsewhere
    // alone.
    const bool criou = !framework::F_PesquisaGlobal;
    if (criou) framework::F_PesquisaGlobal = ui::createForm<framework::TF_PesquisaGlobal>(nullptr);
    const bool criou5 = !framework::F_PesquisaGlobal5;
    if (criou5) framework::F_PesquisaGlobal5 = ui::createForm<framework::TF_PesquisaGlobal5>(nullptr);
    QStringList oferecidos;
    // Prepares the answer to the next search and must be called before the key that opens it. The
    // list is walked once to note the codes offered and a second time to stop on the wanted one,
    // because OK takes the row the cursor is on.
    const auto escolhe = [&](const QString& codigo) {
        quandoAbrir([] { return static_cast<QWidget*>(framework::F_PesquisaGlobal); }, [&, codigo](QWidget&) {
            framework::TF_PesquisaGlobal& d = *framework::F_PesquisaGlobal;
            EXPECT_EQ(d.ResultField, 2);
            oferecidos.clear();
            for (d.Query->first(); !d.Query->eof(); d.Query->next()) oferecidos << d.Query->field(1).asString();
            for (d.Query->first(); !d.Query->eof(); d.Query->next())
                if (d.Query->field(1).asString() == codigo) break;
            d.B_OK->click();
        });
    };
    noItem(911, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        noImposto(i, i.ImpostosAgregados->b_adiciona, [&](TF_Grupo_Icms_Item_Imposto& t) {
            escolhe("31");
            // F3 is pressed in the field that shows the order, and the chosen code still lands in
            // the tax type.
            QTest::keyClick(t.DBEdit3, Qt::Key_F3);
            EXPECT_EQ(i.ImpostosAgregados->Q_Imposto->fieldByName("CODIGO_TIPO_IMPOSTO").asString(), "31");
            EXPECT_EQ(t.findChild<QLabel*>("DBText1")->text(), "FETHAB");
            EXPECT_TRUE(oferecidos.contains("30"));
            t.B_Grava->click();
        });
        // The products of the group, by description, in the word-search dialog: description
        // first, "contains" as the operator, the code back.
        naExclusao(i, [&](TF_GrupoIcmsItemProdutoPauta& e) {
            quandoAbrir([] { return static_cast<QWidget*>(framework::F_PesquisaGlobal5); }, [&](QWidget&) {
                framework::TF_PesquisaGlobal5& d = *framework::F_PesquisaGlobal5;
                EXPECT_TRUE(d.Panel1->isVisible());
                EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
                // The combo box counts from 0 and the operator values from 1, hence the
                // subtraction.
                EXPECT_EQ(d.ComboBox2->currentIndex(), int(framework::OperadorPesquisa::Contendo) - 1);
                oferecidos.clear();
                // Read before a word is entered, so this is the full list for the group. It
                // includes 200103, which item 911 already excludes: the search does not filter
                // such products, and the save check refuses them.
                for (d.Query->first(); !d.Query->eof(); d.Query->next()) oferecidos << d.Query->field(1).asString();
                // The word lies inside "Contrafilé" and not at its start, so it finds the product
                // only if the operator really is "contains".
                d.Word_Search->setText(QStringLiteral("trafil"));
                // No OK follows: locating the word is enough to bring code 200102 back to the
                // field.
                d.B_Localiza->click();
            });
            QTest::keyClick(e.edtProduto, Qt::Key_F3);
            EXPECT_EQ(oferecidos, QStringList({"200102", "200103", "200101"}));  // by description
            EXPECT_EQ(e.edtProduto->text(), "200102");
            EXPECT_EQ(e.findChild<QLabel*>("DBText1")->text(), "Contrafilé bovino resfriado");
            e.B_Grava->click();
        });
        i.B_Sair->click();
    });
    // The pointer is reset after the delete, so a later test sees that there is no dialog and
    // creates its own.
    if (criou) {
        delete framework::F_PesquisaGlobal;
        framework::F_PesquisaGlobal = nullptr;
    }
    if (criou5) {
        delete framework::F_PesquisaGlobal5;
        framework::F_PesquisaGlobal5 = nullptr;
    }
    // The newest row has the highest id. Item 911 already had two taxes, so the new one gets order
    // 3.
    EXPECT_EQ(valor("select codigo_tipo_imposto || ':' || ordem from orbex_ven.item_grupo_icms_imposto where "
                    "sequencial_item_grupo_icms = 911 order by id_item_grupo_icms_imposto desc limit 1"),
              "31:3");
    EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms_produto_pauta x join orbex_ven.produto p on "
                    "p.sequencial_produto = x.sequencial_produto where x.sequencial_item_grupo_icms = 911 and "
                    "p.codigo_produto = '200102'"),
              "1");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

struct CasoImposto {
    const char* caso;
    // Typed into the tax type field; an empty text stands for a tax without a type.
    const char* tipo;
    const char* formula;  // nullptr leaves it
    // False connects as the user without the role before the editors open.
    bool admin;
    const char* mensagem;  // nullptr: saved
};

// An empty and an unknown type give the same message. The last two cases belong together: without
// the role a changed formula is refused, but another change to the same tax is saved, so the right
// is needed for the formula alone.
const CasoImposto kCasosImposto[] = {
    {"no tax type", "", nullptr, true, "Tipo Imposto não cadastrado! Informe um Tipo Imposto cadastrado para o imposto agregado."},
    {"unknown tax type", "999", nullptr, true,
     "Tipo Imposto não cadastrado! Informe um Tipo Imposto cadastrado para o imposto agregado."},
    {"known tax type", "31", nullptr, true, nullptr},
    {"formula by an admin", "30", "VALOR * 2", true, nullptr},
    {"formula without the role", "30", "VALOR * 2", false,
     "Somente usuários com o papel ORBEX_ADMIN podem alterar as fórmulas do imposto agregado!"},
    {"no formula change without the role", "31", nullptr, false, nullptr},
};

class SalvaImposto : public SubListas, public ::testing::WithParamInterface<CasoImposto> {};

TEST_P(SalvaImposto, TheTaxSavesOrIsRefused)
{
    const CasoImposto& c = GetParam();
    if (!c.admin) semPapelAdmin();
    // A hash over every column of every tax, ordered by key so that it does not depend on the
    // order in which the server reads the rows. Equal hashes before and after mean that a refused
    // save changed nothing, in this item or any other.
    const QString antes = valor("select md5(string_agg(t::text, '|' order by id_item_grupo_icms_imposto)) from "
                                "orbex_ven.item_grupo_icms_imposto t");
    noItem(911, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        ASSERT_TRUE(i.ImpostosAgregados->Q_Imposto->locate("ID_ITEM_GRUPO_ICMS_IMPOSTO", 910));
        noImposto(i, i.ImpostosAgregados->b_modifica, [&](TF_Grupo_Icms_Item_Imposto& t) {
            // The first of the two checks of the right: the screen locks the memo for a user
            // without the role.
            EXPECT_EQ(t.DBFormula->isReadOnly(), !c.admin);
            digita(t.DBEdit1, QString::fromUtf8(c.tipo));
            // Without the role the memo is read-only; the row is changed as any other way
            // around the screen would, to see the save check it again.
            if (c.formula) i.ImpostosAgregados->Q_Imposto->fieldByName("FORMULA").setAsString(c.formula);
            if (c.mensagem) caixas.expectMessage(MessageKind::Error, QString::fromUtf8(c.mensagem));
            t.B_Grava->click();
            caixas.verify();
            // The editor closes only after a successful save. In a saved case there is nothing
            // left to do, while a refused one still has to be left without saving.
            EXPECT_EQ(t.isVisible(), c.mensagem != nullptr);
            if (!t.isVisible()) return;
            caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", Answer::No);
            t.B_Sair->click();
            caixas.verify();
        });
        i.B_Sair->click();
    });
    const QString depois = valor("select md5(string_agg(t::text, '|' order by id_item_grupo_icms_imposto)) from "
                                 "orbex_ven.item_grupo_icms_imposto t");
    if (c.mensagem) {
        EXPECT_EQ(depois, antes);
    } else {
        // A case without a formula must keep the one the row had. The known type case gives
        // "31:BASE_ICMS * ALIQUOTA / 100", and the admin's formula gives "30:VALOR * 2".
        EXPECT_EQ(valor("select codigo_tipo_imposto || ':' || formula from orbex_ven.item_grupo_icms_imposto where "
                        "id_item_grupo_icms_imposto = 910"),
                  QString::fromUtf8(c.tipo) + ":" + (c.formula ? c.formula : "BASE_ICMS * ALIQUOTA / 100"));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, SalvaImposto, ::testing::ValuesIn(kCasosImposto), test::NamedBy<&CasoImposto::caso>{});

TEST_F(SubListas, ATaxOfAnUnknownTypeIsListedAndCanBeCorrectedAndDeleted)
{
    // Written straight to the table, since the editor refuses unknown types. The orders 3 and 4
    // follow the two taxes that item 911 already has.
    pg->exec("insert into orbex_ven.item_grupo_icms_imposto (id_item_grupo_icms_imposto, sequencial_item_grupo_icms, "
             "codigo_tipo_imposto, aliquota, ordem) values (5000, 911, 999, 1, 3), (5001, 911, 998, 1, 4)");
    QStringList impostosDoRelatorio;
    {
        // The report's query runs before the editor opens, because afterwards type 999 is
        // corrected and 998 deleted.
        db::Query r;
        r.setSql(grupo_icms::SQL_R_ImpostosAgregados);
        r.paramByName("sequencial_item_grupo_icms").setAsFloat(911);
        r.open();
        for (; !r.eof(); r.next()) impostosDoRelatorio << r.fieldByName("CODIGO_TIPO_IMPOSTO").asString();
    }
    noItem(911, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        db::Query& q = *i.ImpostosAgregados->Q_Imposto;
        // Two existing taxes and the two inserted. A list that dropped taxes without a matching
        // type would show only 2, and the user could then neither correct nor delete the others.
        EXPECT_EQ(q.recordCount(), 4);
        ASSERT_TRUE(q.locate("ID_ITEM_GRUPO_ICMS_IMPOSTO", 5000));
        // The missing type shows as an empty description, while the row itself stays listed.
        EXPECT_TRUE(q.fieldByName("DESCRICAO_TIPO_IMPOSTO").isNull());
        noImposto(i, i.ImpostosAgregados->b_modifica, [&](TF_Grupo_Icms_Item_Imposto& t) {
            digita(t.DBEdit1, "30");
            t.B_Grava->click();
        });
        ASSERT_TRUE(q.locate("ID_ITEM_GRUPO_ICMS_IMPOSTO", 5001));
        // Deleting needs no valid type: the check on the type belongs to saving.
        caixas.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::Yes);
        i.ImpostosAgregados->b_exclui->click();
        caixas.verify();
        i.B_Sair->click();
    });
    // The group report lists it too, before it was corrected.
    EXPECT_EQ(impostosDoRelatorio, QStringList({"30", "3", "999", "998"}));
    EXPECT_EQ(valor("select codigo_tipo_imposto from orbex_ven.item_grupo_icms_imposto where "
                    "id_item_grupo_icms_imposto = 5000"),
              "30");
    EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms_imposto where id_item_grupo_icms_imposto = 5001"),
              "0");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

struct CasoExclusao {
    const char* caso;
    const char* produto;
    const char* mensagem;  // nullptr: saved
};

// A product of another group and one that does not exist get the same message. 200103 is refused
// because item 911 already excludes it, whereas 200102 belongs to the group and is still free.
const CasoExclusao kCasosExclusao[] = {
    {"no product", "", "Por favor informe um produto!"},
    {"product of another group", "300101", "O produto informado não pertence a este Grupo de Icms!"},
    {"unknown product", "999999", "O produto informado não pertence a este Grupo de Icms!"},
    {"product already excluded", "200103",
     "O produto informado já está entre os produtos que não incidem sobre a Pauta deste item!"},
    {"product of the group", "200102", nullptr},
};

class SalvaExclusao : public SubListas, public ::testing::WithParamInterface<CasoExclusao> {};

TEST_P(SalvaExclusao, TheExclusionSavesOrIsRefused)
{
    const CasoExclusao& c = GetParam();
    // Counts the whole table, so a row stored under another item would show up as well.
    const QString antes = valor("select count(*) from orbex_ven.item_grupo_icms_produto_pauta");
    noItem(911, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        EXPECT_TRUE(i.PageControl1->isTabVisible(i.PageControl1->indexOf(i.TabProdutoPauta)));
        naExclusao(i, [&](TF_GrupoIcmsItemProdutoPauta& e) {
            // The case without a product leaves the field untouched, as when a user saves at once.
            if (*c.produto) digita(e.edtProduto, QString::fromUtf8(c.produto));
            if (c.mensagem) caixas.expectMessage(MessageKind::Error, QString::fromUtf8(c.mensagem));
            e.B_Grava->click();
            caixas.verify();
            EXPECT_EQ(e.isVisible(), c.mensagem != nullptr);
            if (!e.isVisible()) return;
            // The question also comes in the case where nothing was typed, as a new exclusion
            // already counts as changed data.
            caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", Answer::No);
            e.B_Sair->click();
            caixas.verify();
        });
        i.B_Sair->click();
    });
    // A refused case must leave the count as it was and a saved one must add exactly one row.
    EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms_produto_pauta").toInt(),
              antes.toInt() + (c.mensagem ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(Casos, SalvaExclusao, ::testing::ValuesIn(kCasosExclusao), test::NamedBy<&CasoExclusao::caso>{});

}  // namespace
