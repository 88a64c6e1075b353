// The ICMS group list, group editor and item editor on the server, driven as a fiscal user
// does: a new group saved before its first item, the item added, modified and deleted, the
// duplicate code refused with the typed values kept, Modify on an empty group, Copy's
// selection rule and the group fields' Enter key.
#include "telagrupoicms.h"

#include "db/Field.h"
#include "db/Query.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe_Copiar.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QToolButton>

using namespace orbex;
using test::digita;
using grupo_icms::TF_Grupo_Icms;
using grupo_icms::TF_Grupo_Icms_Detalhe;
using grupo_icms::TF_Grupo_Icms_Item;
using ui::Answer;
using ui::MessageKind;

namespace {

// Drives the ICMS group screens through real forms and checks both the datasets and the rows they
// leave in the database. A test opens the list, registers steps with noGrupo or noItem, and only
// then clicks the button that opens the window. The steps run while that click is still in
// progress, so item steps nest inside group steps and assertions after the click see the closed
// editor. Expected message boxes are likewise registered on caixas before the click that raises
// them and verified afterwards. The list form is the shared state: the helpers reach the group
// editor and the current group through it.
class TelaGrupos : public test::TelaGrupoIcms {
protected:
    // Replaces a list left in `lista` and processes pending events so that the form is shown
    // before the test touches it. Call it before selecionaGrupo, which dereferences `lista`
    // without a check.
    TF_Grupo_Icms& abreLista()
    {
        lista.reset(ui::createForm<TF_Grupo_Icms>(nullptr));
        lista->show();
        QApplication::processEvents();
        return *lista;
    }
    // Runs `passos` in the group editor once it shows.
    void noGrupo(std::function<void(TF_Grupo_Icms_Detalhe&)> passos)
    {
        // The window is looked up through a lambda, evaluated later, because the steps are
        // registered before the editor is shown. It answers null while there is no list. `passos`
        // is copied into the second lambda, but what the tests capture by reference must still be
        // in scope when the button is clicked.
        quandoAbrir([this] { return lista ? static_cast<QWidget*>(lista->F_Grupo_Icms_Detalhe) : nullptr; },
                    [passos](QWidget& w) { passos(static_cast<TF_Grupo_Icms_Detalhe&>(w)); });
    }
    // Same arrangement as noGrupo, except that the item editor is found through the global
    // F_Grupo_Icms_Item. That pointer is null again once the editor has closed, so it is read at
    // each lookup instead of being captured here.
    void noItem(std::function<void(TF_Grupo_Icms_Item&)> passos)
    {
        quandoAbrir([] { return static_cast<QWidget*>(grupo_icms::F_Grupo_Icms_Item); },
                    [passos](QWidget& w) { passos(static_cast<TF_Grupo_Icms_Item&>(w)); });
    }
    // Searches by the code the user sees, not by the key: code 20 is the row with key 920, and
    // code 30 the one with key 930. A hit also moves the list's cursor, and the Modify and Delete
    // buttons clicked next work on that row. Returns false when no group has the code.
    bool selecionaGrupo(int codigo) { return lista->Q_Grupo_Icms->locate("CODIGO_GRUPO_ICMS", codigo); }

};

TEST_F(TelaGrupos, TheListShowsTheGroupsWithItsTwoColumns)
{
    auto& l = abreLista();
    EXPECT_EQ(l.windowTitle(), "Grupo Icms");
    EXPECT_EQ(l.Q_Grupo_Icms->recordCount(), valor("select count(*) from orbex_ven.grupo_icms").toInt());
    // Asserted rather than expected, because the next lines index both columns and must not run on
    // a shorter list.
    ASSERT_EQ(l.DBGrid1->columns().size(), 2u);
    EXPECT_EQ(l.DBGrid1->columns()[0].caption, "Grupo Icms");
    EXPECT_EQ(l.DBGrid1->columns()[1].caption, "Descrição");
    EXPECT_TRUE(l.B_Print->isEnabled());
    EXPECT_FALSE(l.Permisses1->isVisible());
    EXPECT_EQ(l.F_Grupo_Icms_Detalhe->parent(), &l);
    // Column 1 is the description. Its title click has to reorder the query, so first() then lands
    // on the description that sorts first.
    l.DBGrid1->onTitleClick(1);
    l.Q_Grupo_Icms->first();
    EXPECT_EQ(l.Q_Grupo_Icms->fieldByName("DESCRICAO").asString(), "Combustíveis da frota");
}

TEST_F(TelaGrupos, ANewGroupIsSavedBeforeItsFirstItemWhichIsAddedModifiedAndDeleted)
{
    auto& l = abreLista();
    // Declared outside the steps because the item steps fill it and the group steps use it
    // afterwards in their own queries.
    QString chaveGrupo;
    noGrupo([&](TF_Grupo_Icms_Detalhe& g) {
        digita(g.DBEdit1, "55");
        digita(g.DBEdit2, "Grupo de teste");
        EXPECT_EQ(g.Q_Item_Grupo_Icms->recordCount(), 0);
        noItem([&](TF_Grupo_Icms_Item& i) {
            // The group was saved first, has its key and stays in edit mode.
            chaveGrupo = valor("select sequencial_grupo_icms from orbex_ven.grupo_icms where codigo_grupo_icms = 55");
            // Rules out a select that found no row. Without this the later comparisons could match
            // on a placeholder instead of a real key.
            EXPECT_NE(chaveGrupo, "<none>");
            EXPECT_EQ(g.MainTable->state(), db::DataSetState::Edit);
            EXPECT_EQ(g.MainTable->fieldByName("SEQUENCIAL_GRUPO_ICMS").asString(), chaveGrupo);
            EXPECT_EQ(g.Q_Item_Grupo_Icms->state(), db::DataSetState::Insert);
            EXPECT_EQ(g.Q_Item_Grupo_Icms->fieldByName("SEQUENCIAL_GRUPO_ICMS").asString(), chaveGrupo);
            // Typed in lower case on purpose: the stored row is compared with "DE" further down.
            digita(i.DBEdit4, "de");
            digita(i.DBEdit2, "5101");
            digita(i.DBEdit1, "1");
            digita(i.DBEdit3, "000");
            // The description and the operation's name are already in the item row before saving,
            // filled in from the codes just typed.
            EXPECT_EQ(g.Q_Item_Grupo_Icms->fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(),
                      "Tributada integralmente");
            EXPECT_EQ(g.Q_Item_Grupo_Icms->fieldByName("NOME").asString(), "Venda de produção do estabelecimento");
            digita(i.DBEdit5, "17");
            i.B_Grava->click();
            EXPECT_FALSE(i.isVisible());
        });
        // The item steps registered above run inside this click. When it returns the item has been
        // saved and its editor closed.
        g.b_adiciona->click();
        // Joins three columns into one string so a single comparison covers them, here "DE/17/"
        // plus the item's key. The key comes from the dataset, which proves that the row on screen
        // carries the key that was stored. A null in one of the columns would make the whole SQL
        // expression null and fail the check.
        EXPECT_EQ(valor("select destino || '/' || aliquota || '/' || sequencial_item_grupo_icms from "
                        "orbex_ven.item_grupo_icms where sequencial_grupo_icms = " + chaveGrupo.toStdString()),
                  "DE/17/" + g.Q_Item_Grupo_Icms->fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").asString());

        // Registered again for the second opening. This time the editor must find the existing row
        // in Edit state, not a new one.
        noItem([&](TF_Grupo_Icms_Item& i) {
            EXPECT_EQ(g.Q_Item_Grupo_Icms->state(), db::DataSetState::Edit);
            digita(i.DBEdit5, "18");
            i.B_Grava->click();
        });
        g.b_modifica->click();
        EXPECT_EQ(valor("select aliquota from orbex_ven.item_grupo_icms where sequencial_grupo_icms = " +
                        chaveGrupo.toStdString()),
                  "18");

        caixas.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::Yes);
        g.b_exclui->click();
        caixas.verify();
        EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms where sequencial_grupo_icms = " +
                        chaveGrupo.toStdString()),
                  "0");
        // The dataset has to agree with the table: the deleted item is gone from the grid's query
        // without reopening the group.
        EXPECT_EQ(g.Q_Item_Grupo_Icms->recordCount(), 0);
        g.B_Grava->click();
    });
    l.B_Novo->click();
    // The three openings are the group editor, the item editor for the new item and the item
    // editor for the change.
    EXPECT_EQ(aberturas, 3);
    EXPECT_FALSE(ficouAberta);
    EXPECT_EQ(valor("select descricao from orbex_ven.grupo_icms where codigo_grupo_icms = 55"), "Grupo de teste");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaGrupos, ANewGroupWithAnExistingCodeIsRefusedAndKeepsTheTypedValues)
{
    auto& l = abreLista();
    // Taken before the refused attempts, so the final count can show that they added nothing and
    // the corrected save added one row.
    const QString antes = valor("select count(*) from orbex_ven.grupo_icms");
    noGrupo([&](TF_Grupo_Icms_Detalhe& g) {
        digita(g.DBEdit1, "10");
        digita(g.DBEdit2, "Repetido");
        // Adding the first item saves the group first: refused, no item editor opens.
        caixas.expectMessage(MessageKind::Information, "Atenção já existe Grupo de ICMS com o código 10 ! Por favor verifique");
        g.b_adiciona->click();
        caixas.verify();
        // Only the group editor has opened so far. A second opening would mean the item editor
        // came up for a group that was refused.
        EXPECT_EQ(aberturas, 1);
        caixas.expectMessage(MessageKind::Information, "Atenção já existe Grupo de ICMS com o código 10 ! Por favor verifique");
        g.B_Grava->click();
        caixas.verify();
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(g.DBEdit1->text(), "10");
        EXPECT_EQ(g.DBEdit2->text(), "Repetido");
        // Still Insert after two refusals, so the next save inserts this same row with its
        // corrected code.
        EXPECT_EQ(g.MainTable->state(), db::DataSetState::Insert);
        // Corrected, the same row saves.
        digita(g.DBEdit1, "11");
        g.B_Grava->click();
        EXPECT_FALSE(g.isVisible());
    });
    l.B_Novo->click();
    EXPECT_EQ(valor("select descricao from orbex_ven.grupo_icms where codigo_grupo_icms = 11"), "Repetido");
    EXPECT_EQ(valor("select count(*) from orbex_ven.grupo_icms").toInt(), antes.toInt() + 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaGrupos, AGroupWithoutCodeIsRefusedBeforeAnythingIsWrittenAndANewGroupIsFoundAgainByItsKey)
{
    auto& l = abreLista();
    const QString antes = valor("select count(*) from orbex_ven.grupo_icms");
    // Remembers another group's description. If the editor lost its place after the insert, the
    // later save of "Com codigo" could land on a different row, and group 10 is checked for that
    // at the end.
    const QString grupo10 = valor("select descricao from orbex_ven.grupo_icms where codigo_grupo_icms = 10");
    noGrupo([&](TF_Grupo_Icms_Detalhe& g) {
        digita(g.DBEdit2, "Sem codigo");
        // Adding the first item saves the group first: refused, no item editor opens.
        caixas.expectMessage(MessageKind::Error, "É necessário informar o código do Grupo de ICMS!");
        g.b_adiciona->click();
        caixas.verify();
        EXPECT_EQ(aberturas, 1);
        EXPECT_EQ(valor("select count(*) from orbex_ven.grupo_icms"), antes);
        EXPECT_EQ(g.MainTable->state(), db::DataSetState::Insert);
        EXPECT_EQ(g.DBEdit2->text(), "Sem codigo");
        // With its code the group is saved, found again by the key its insert wrote, and the
        // editor stays on it.
        digita(g.DBEdit1, "56");
        noItem([&](TF_Grupo_Icms_Item& i) {
            EXPECT_EQ(g.MainTable->fieldByName("SEQUENCIAL_GRUPO_ICMS").asString(),
                      valor("select sequencial_grupo_icms from orbex_ven.grupo_icms where codigo_grupo_icms = 56"));
            EXPECT_EQ(g.MainTable->fieldByName("CODIGO_GRUPO_ICMS").asInteger(), 56);
            // A new item asks this question even though nothing was typed, since it was opened as
            // an insert. Answering No drops it, and the group stays saved.
            caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", Answer::No);
            i.B_Sair->click();
        });
        g.b_adiciona->click();
        caixas.verify();
        // A second save of the same group, now as a change to the stored row. It must reach code
        // 56 and leave group 10 alone.
        digita(g.DBEdit2, "Com codigo");
        g.B_Grava->click();
        EXPECT_FALSE(g.isVisible());
    });
    l.B_Novo->click();
    EXPECT_EQ(valor("select descricao from orbex_ven.grupo_icms where codigo_grupo_icms = 56"), "Com codigo");
    EXPECT_EQ(valor("select descricao from orbex_ven.grupo_icms where codigo_grupo_icms = 10"), grupo10);
    EXPECT_EQ(valor("select count(*) from orbex_ven.grupo_icms where codigo_grupo_icms is null"), "0");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // The stand-in itself requires the code.
    EXPECT_ANY_THROW(pg->exec("insert into orbex_ven.grupo_icms (descricao) values ('sem código')"));
}

TEST_F(TelaGrupos, AnAlteredGroupGivenAnotherGroupsCodeIsRefusedByTheDatabaseAndKeepsTheTypedValues)
{
    auto& l = abreLista();
    ASSERT_TRUE(selecionaGrupo(20));
    noGrupo([&](TF_Grupo_Icms_Detalhe& g) {
        // Code 10 belongs to another group. Unlike the new-group case, no message box is expected
        // here: the refusal comes from the unique constraint and is collected in `erros`.
        digita(g.DBEdit1, "10");
        g.B_Grava->click();
        // The size is asserted first because the next line reads erros[0].
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains("grupo_icms_codigo_uk")) << erros[0].toStdString();
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(g.DBEdit1->text(), "10");
        EXPECT_EQ(g.MainTable->state(), db::DataSetState::Edit);
        // Read by key, since the code is the column under test: row 920 must still hold 20 after
        // the refused save.
        EXPECT_EQ(valor("select codigo_grupo_icms from orbex_ven.grupo_icms where sequencial_grupo_icms = 920"), "20");
        digita(g.DBEdit1, "21");
        g.B_Grava->click();
        EXPECT_FALSE(g.isVisible());
    });
    l.B_Altera->click();
    EXPECT_EQ(valor("select codigo_grupo_icms from orbex_ven.grupo_icms where sequencial_grupo_icms = 920"), "21");
    // Changing the code must not detach the items, which refer to the group by its key.
    EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms where sequencial_grupo_icms = 920"), "4");
}

TEST_F(TelaGrupos, ModifyOnAGroupWithoutItemsOpensANewItem)
{
    auto& l = abreLista();
    ASSERT_TRUE(selecionaGrupo(30));
    noGrupo([&](TF_Grupo_Icms_Detalhe& g) {
        EXPECT_EQ(g.Q_Item_Grupo_Icms->recordCount(), 0);
        // Set inside the item steps and checked after the click. Without it the test would pass
        // silently if the item editor never opened, because the expectations inside would not run.
        bool abriu = false;
        noItem([&](TF_Grupo_Icms_Item& i) {
            abriu = true;
            EXPECT_EQ(g.Q_Item_Grupo_Icms->state(), db::DataSetState::Insert);
            EXPECT_EQ(g.Q_Item_Grupo_Icms->fieldByName("SEQUENCIAL_GRUPO_ICMS").asInteger(), 930);
            caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", Answer::No);
            i.B_Sair->click();
            caixas.verify();
        });
        g.b_modifica->click();
        EXPECT_TRUE(abriu);
        EXPECT_EQ(grupo_icms::F_Grupo_Icms_Item, nullptr) << "the item editor is freed when it closes";
        g.B_Sair->click();
    });
    l.B_Altera->click();
    EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms where sequencial_grupo_icms = 930"), "0");
}

TEST_F(TelaGrupos, ViewingAnItemWithoutEditsAsksNothingAndWritesNothing)
{
    auto& l = abreLista();
    ASSERT_TRUE(selecionaGrupo(10));
    // A digest of the table's rows as text, in key order so that it does not depend on the order
    // the database returns them. A change to a column, an added row or a lost one gives a
    // different value.
    const QString antes = valor("select md5(string_agg(t::text, '|' order by sequencial_item_grupo_icms)) from "
                                "orbex_ven.item_grupo_icms t");
    noGrupo([&](TF_Grupo_Icms_Detalhe& g) {
        ASSERT_TRUE(g.Q_Item_Grupo_Icms->locate("SEQUENCIAL_ITEM_GRUPO_ICMS", 913));
        noItem([&](TF_Grupo_Icms_Item& i) {
            EXPECT_EQ(i.DBEdit3->text(), "070");
            i.B_Sair->click();  // no question: nothing changed
            EXPECT_FALSE(i.isVisible());
        });
        g.b_modifica->click();
        g.B_Sair->click();
    });
    l.B_Altera->click();
    EXPECT_EQ(valor("select md5(string_agg(t::text, '|' order by sequencial_item_grupo_icms)) from "
                    "orbex_ven.item_grupo_icms t"),
              antes);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaGrupos, CopyNeedsExactlyOneSelectedItem)
{
    auto& l = abreLista();
    ASSERT_TRUE(selecionaGrupo(10));
    noGrupo([&](TF_Grupo_Icms_Detalhe& g) {
        QItemSelectionModel* selecao = g.DBGrid1->selectionModel();
        // Starts from no selection at all, whatever the grid selected when the editor opened.
        selecao->clearSelection();
        caixas.expectMessage(MessageKind::Information, "Selecione um registro!!!");
        g.SpeedButton2->click();
        caixas.verify();
        const auto linha = [&](int r) { return g.DBGrid1->model()->index(r, 0); };
        selecao->select(linha(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selecao->select(linha(1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        caixas.expectMessage(MessageKind::Information, "Selecione um registro!!!");
        // The refusal with two rows goes through the menu action and the one with none through the
        // button, so both ways into Copy are covered.
        g.Copiar1->trigger();
        caixas.verify();
        // ClearAndSelect drops both earlier rows and leaves row 1 as the single selection, which
        // is what Copy accepts.
        selecao->select(linha(1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The dialog is searched for among the group editor's children because it exists only
        // while Copy is running.
        quandoAbrir([&g] { return static_cast<QWidget*>(g.findChild<grupo_icms::TF_Grupo_Icms_Detalhe_Copiar*>()); },
                    [](QWidget& c) { static_cast<grupo_icms::TF_Grupo_Icms_Detalhe_Copiar&>(c).B_Sair->click(); });
        g.SpeedButton2->click();
        caixas.verify();
        // Counts the group editor and one copy dialog, so the two refused attempts opened nothing.
        EXPECT_EQ(aberturas, 2);
        // The dialog is freed when it closes.
        EXPECT_EQ(g.findChild<grupo_icms::TF_Grupo_Icms_Detalhe_Copiar*>(), nullptr);
        g.B_Sair->click();
    });
    l.B_Altera->click();
}

TEST_F(TelaGrupos, EnterDoesNotMoveBetweenTheGroupFields)
{
    auto& l = abreLista();
    ASSERT_TRUE(selecionaGrupo(10));
    noGrupo([&](TF_Grupo_Icms_Detalhe& g) {
        g.DBEdit1->setFocus();
        QTest::keyClick(g.DBEdit1, Qt::Key_Return);
        // Focus must still be on the code field after Enter, rather than on the next field.
        EXPECT_EQ(g.focusWidget(), g.DBEdit1);
        g.B_Sair->click();
    });
    l.B_Altera->click();
}

TEST_F(TelaGrupos, DeletingAGroupAsksFirst)
{
    auto& l = abreLista();
    ASSERT_TRUE(selecionaGrupo(30));
    // Answered No first, with the row still there, then Yes. Group 30 has no items, so nothing of
    // its own stands in the way of the second answer.
    caixas.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::No);
    l.B_Exclui->click();
    EXPECT_EQ(valor("select count(*) from orbex_ven.grupo_icms where codigo_grupo_icms = 30"), "1");
    caixas.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::Yes);
    l.B_Exclui->click();
    caixas.verify();
    EXPECT_EQ(valor("select count(*) from orbex_ven.grupo_icms where codigo_grupo_icms = 30"), "0");
}

// A group that the purchase parameters, products or its items refer to stays, with a
// message that says why; the list still shows it.
TEST_F(TelaGrupos, AGroupInUseIsNotDeleted)
{
    auto& l = abreLista();
    // Group 10 has items of its own. Each pass selects its group afresh and confirms the deletion,
    // so the refusal comes from the attempt itself and not from the question.
    for (int codigo : {900, 10}) {
        SCOPED_TRACE(codigo);
        ASSERT_TRUE(selecionaGrupo(codigo));
        caixas.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::Yes);
        caixas.expectMessage(MessageKind::Error, QStringLiteral("O Grupo de ICMS %1 está em uso (parâmetros de compra, "
                                                                "produtos ou itens do grupo) e não pode ser excluído.")
                                                     .arg(codigo));
        l.B_Exclui->click();
        caixas.verify();
        EXPECT_EQ(valor("select count(*) from orbex_ven.grupo_icms where codigo_grupo_icms = " + std::to_string(codigo)),
                  "1");
        // After the refusal the list must still stand on the same group, and its row count must
        // match the table, so the kept group has not vanished from the screen.
        EXPECT_EQ(l.Q_Grupo_Icms->fieldByName("CODIGO_GRUPO_ICMS").asInteger(), codigo);
        EXPECT_EQ(l.Q_Grupo_Icms->recordCount(), valor("select count(*) from orbex_ven.grupo_icms").toInt());
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // A group without items that a product refers to is kept by the stand-in too.
    pg->exec("insert into orbex_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_grupo_icms) "
             "values (99001, 'P99001', 'Produto do grupo 30', 930)");
    EXPECT_ANY_THROW(pg->exec("delete from orbex_ven.grupo_icms where sequencial_grupo_icms = 930"));
}

}  // namespace
