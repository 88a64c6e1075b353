// The parameter list and its editor on the server: creating, altering, moving, deleting and
// refusing records as a buyer, and the read-only opening under the update restriction.
#include "telaparametros.h"

#include "db/Field.h"
#include "db/Query.h"
#include "ui/DBCheckBox.h"
#include "ui/DBGrid.h"
#include "ui/DBMemo.h"
#include "ui/DBText.h"

#include <QToolButton>

using namespace orbex;
using namespace orbex::test;
using ui::Answer;
using ui::MessageKind;

namespace {

// Drives the parameter list and its editor through the shared fixture and checks the outcome
// twice, in the widgets and then with SQL on the stored rows. A test that works in the editor
// passes noEditor two callbacks, one that clicks the editor open and one that works inside it;
// erros and ficouAberto are read afterwards. A message box has to be announced to caixas before
// the click that raises it. Tests that expect a save to succeed first bring the Funrural totals in
// line with the percentages, since the save is refused with the text below otherwise.
const QString kComposicaoFunrural = QStringLiteral(
    "Atenção! O Percetual do Funrural Pessoa Física esta diferente do Total de Percentual da Composição da "
    "Alíquota - Aba Faturamento - Funrural - Composição Alíquota");

TEST_F(TelaParametros, ListShowsOneLinePerCompanyThatExists)
{
    // Both rows go in before the list opens. The demo record of company 1 and the new row of
    // company 3 make the two lines expected; the row of company 99 has no company behind it and is
    // left out.
    pg->exec("insert into orbex_pec.parametros (codigo_empresa) values (3), (99)");
    auto& l = abreLista();
    EXPECT_EQ(l.windowTitle(), "Parâmetros");
    EXPECT_TRUE(l.B_Print->isHidden());
    EXPECT_FALSE(l.Imprime1->isVisible());
    ASSERT_EQ(l.MainTable->recordCount(), 2) << "company 99 does not exist";
    EXPECT_EQ(l.DBGrid1->columns()[0].caption, "Código");
    EXPECT_EQ(l.DBGrid1->columns()[1].caption, "Empresa");
    EXPECT_TRUE(l.B_Altera->isEnabled());

    // The list re-reads the server each time it is asked to find.
    pg->exec("delete from orbex_pec.parametros where codigo_empresa = 3");
    // The row was deleted through a separate connection object, so the list still holds two lines
    // until this click makes it query again.
    l.B_Localiza->click();
    EXPECT_EQ(l.MainTable->recordCount(), 1);
}

// Only the company, the Funrural total and two notes are entered here; the other columns read back
// must come from the defaults that the insert state puts in the record.
TEST_F(TelaParametros, NewRecordIsStoredWithItsDefaultsAndFunruralTexts)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert);
                 EXPECT_FALSE(e.DBEdit1->isReadOnly());
                 digita(e.DBEdit1, "2");
                 EXPECT_EQ(e.DBText1->text(), "Frigorífico Sul Pecuária Ltda - Filial Goiás");
                 // The composition total is worked out on the Funrural page.
                 e.MainTable->fieldByName("FUNRURAL_PF_TOTAL").setAsFloat(2.3);
                 // The text is inserted by code and not by key presses, so this covers the limit
                 // for pasted text too: of 520 characters the last 20 are dropped, and the length
                 // read back after the save is the same 500.
                 auto* npr = e.component<ui::DBMemo>("DBMemoObservacaoNPR");
                 npr->setFocus();
                 npr->insertPlainText(QString(520, 'n'));
                 EXPECT_EQ(npr->toPlainText().size(), 500) << "the note takes at most 500 characters";
                 e.mmDadosFolha->setFocus();
                 QTest::keyClicks(e.mmDadosFolha, "Folha <aliquota_funrural>");
                 e.B_Grava->click();
                 EXPECT_FALSE(e.isVisible());
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_FALSE(ficouAberto);
    // Concatenating with || gives null as soon as one operand is null, so a single default that
    // was not stored spoils the whole expected text, not just its own part.
    EXPECT_EQ(valor("select imprime_imposto_livros || layout_acerto || tipo_formulario_relatorio_sif || "
                    "descricao_funrural || forma_impressao_etiqueta || unidade_medida_nota_entrada "
                    "from orbex_pec.parametros where codigo_empresa = 2"),
              "1APDescontoUNCB");
    // The marker in angle brackets is stored as typed; saving does not replace it with a rate.
    EXPECT_EQ(valor("select observacao_funrural_folha from orbex_pec.parametros where codigo_empresa = 2"),
              "Folha <aliquota_funrural>");
    EXPECT_EQ(valor("select length(observacao_npr) from orbex_pec.parametros where codigo_empresa = 2"), "500");
    EXPECT_EQ(l.MainTable->recordCount(), 2);
}

// The Funrural total is deliberately left alone. NewRecordIsStoredWithItsDefaultsAndFunruralTexts
// differs in setting it to 2.3 and gets through, so the untouched total is what triggers the
// warning here.
TEST_F(TelaParametros, RefusedSaveKeepsTheEditorOpenAndWritesNothing)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 digita(e.DBEdit1, "3");
                 // The expectation is queued first because the box is raised inside click(), which
                 // does not return until it has been answered; verify() afterwards confirms that
                 // it really appeared.
                 caixas.expectMessage(MessageKind::Warning, kComposicaoFunrural);
                 e.B_Grava->click();
                 caixas.verify();
                 EXPECT_TRUE(e.isVisible());
                 EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert);
             });
    EXPECT_TRUE(ficouAberto);
    EXPECT_EQ(valor("select count(*) from orbex_pec.parametros where codigo_empresa = 3"), "0");
}

TEST_F(TelaParametros, ExistingRecordLocksItsGeneralPagesButNotFunrural)
{
    auto& l = abreLista();
    // Calls the grid's double-click handler directly, so this test covers that way into the editor
    // while others go through B_Altera.
    noEditor([&] { l.DBGrid1->onDblClick(); },
             [&](Editor& e) {
                 EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
                 EXPECT_EQ(e.PageControl1->currentWidget(), e.TabSheet2);
                 EXPECT_TRUE(e.DBEdit1->isReadOnly());
                 auto* transferencia = e.campos().editDe("DBEdit12");
                 // The text is compared with itself before and after the key press, so the test
                 // does not depend on which code the demo record holds.
                 const QString antes = transferencia->text();
                 transferencia->setFocus();
                 QTest::keyClicks(transferencia, "9");
                 EXPECT_EQ(transferencia->text(), antes) << "a locked edit takes no typing";
                 EXPECT_FALSE(e.campos().botaoDe("DBEdit12")->isEnabled());
                 EXPECT_FALSE(e.component<QWidget>("chkImprimeImpostoLivros")->isEnabled());
                 EXPECT_FALSE(e.DBGridImprimeGTA->isEnabled());

                 // Pages are brought forward from the outside in, first the main tab, then the
                 // Funrural tab, then the receipt note, because a memo on a page in the background
                 // is not visible and cannot hold the focus.
                 e.PageControl1->setCurrentWidget(e.TabSheet1);
                 e.PgCFunrural->setCurrentWidget(e.TabSFunruralObs);
                 EXPECT_EQ(e.PgCObsFunruralDanfe->currentWidget(), e.TabSDanfeFolha);
                 e.PgCObsFunruralDanfe->setCurrentWidget(e.TabSDanfeReceita);
                 ASSERT_TRUE(e.mmDadosReceita->isEnabled());
                 e.mmDadosReceita->setFocus();
                 // Selecting everything makes the typed text replace the stored note; without it
                 // the typing would be added to the old text and the exact comparison after the
                 // save would fail.
                 e.mmDadosReceita->selectAll();
                 QTest::keyClicks(e.mmDadosReceita, "Receita alterada");
                 // Copying the percentage into the total makes the two equal whatever the demo
                 // record contains, so the composition check passes. The same is done for the
                 // legal person's pair.
                 e.MainTable->fieldByName("FUNRURAL_PF_TOTAL").setValue(
                     e.MainTable->fieldByName("FUNRURAL_PESSOA_FISICA").value());
                 e.MainTable->fieldByName("FUNRURAL_PJ_TOTAL").setValue(
                     e.MainTable->fieldByName("FUNRURAL_PESSOA_JURIDICA").value());
                 e.B_Grava->click();
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_FALSE(ficouAberto);
    EXPECT_EQ(valor("select observacao_funrural_receita from orbex_pec.parametros where codigo_empresa = 1"),
              "Receita alterada");
}

TEST_F(TelaParametros, ChangingTheCompanyOfARecordMovesItsRow)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 // The value is set on the field because DBEdit1 is read-only for an existing
                 // record and would take no typing.
                 e.MainTable->fieldByName("CODIGO_EMPRESA").setAsFloat(3);
                 e.MainTable->fieldByName("FUNRURAL_PF_TOTAL").setValue(
                     e.MainTable->fieldByName("FUNRURAL_PESSOA_FISICA").value());
                 e.MainTable->fieldByName("FUNRURAL_PJ_TOTAL").setValue(
                     e.MainTable->fieldByName("FUNRURAL_PESSOA_JURIDICA").value());
                 e.B_Grava->click();
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // A lone "3" proves that the existing row changed its key; had the save added a second row,
    // the aggregate would hold both 1 and 3.
    EXPECT_EQ(valor("select string_agg(codigo_empresa::text, ',') from orbex_pec.parametros"), "3");
}

TEST_F(TelaParametros, DeleteAsksFirst)
{
    struct Caso {
        Answer resposta;
        const char* restam;
    };
    // The order matters: answering No must leave the one record in place, so that the second pass
    // still has something to delete when the answer is Yes.
    for (const Caso& caso : {Caso{Answer::No, "1"}, Caso{Answer::Yes, "0"}}) {
        auto& l = abreLista();
        caixas.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", caso.resposta);
        l.B_Exclui->click();
        caixas.verify();
        EXPECT_EQ(compra_gado::F_ParametrosCompraGadoDetalhe, nullptr) << "the editor is released";
        EXPECT_EQ(valor("select count(*) from orbex_pec.parametros"), caso.restam);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(TelaParametros, UpdateRestrictionOpensTheRecordReadOnly)
{
    // The user is switched before the list is opened, because the list's own buttons already
    // depend on the restriction when they are checked below.
    conectaComo("consulta");
    auto& l = abreLista();
    EXPECT_FALSE(l.B_Novo->isEnabled());
    EXPECT_FALSE(l.B_Exclui->isEnabled());
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 EXPECT_FALSE(e.B_Grava->isEnabled());
                 EXPECT_FALSE(e.B_Novo->isEnabled());
                 EXPECT_FALSE(e.campos().botaoDe("DBEdit35")->isEnabled());
                 EXPECT_TRUE(e.DBGridLinhaProducao->readOnly());
                 // Whatever is typed is dropped when the window closes.
                 e.mmDadosFolha->setFocus();
                 QTest::keyClicks(e.mmDadosFolha, "Nao gravar");
                 e.close();
             });
    EXPECT_FALSE(ficouAberto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_FALSE(valor("select observacao_funrural_folha from orbex_pec.parametros").contains("Nao gravar"));
}

TEST_F(TelaParametros, FreightPermissionOfOneUserOrOfEveryone)
{
    // The apostrophe in the second user name is the point of this row: pasted into a statement
    // unescaped, it would end the string literal early. The first employee has no user name and
    // serves as the one to be left alone.
    pg->exec("insert into orbex_rh.funcionario (id_funcionario, nome, username) values "
             "(9901, 'Sem usuário', null), (9902, 'Aspas', 'D''AVILA')");
    // Everyone starts at 1, so a 0 found later can only come from the calls under test.
    pg->exec("update orbex_rh.funcionario set permite_valor_adicional_frete = 1");
    auto& l = abreLista();
    l.AtualizaPermissaoUsuarioValorAdicionalFrete("D'AVILA", compra_gado::puExcluir);
    EXPECT_EQ(valor("select string_agg(id_funcionario::text, ',') from orbex_rh.funcionario "
                    "where permite_valor_adicional_frete = 0"),
              "9902");
    l.AtualizaPermissaoUsuarioValorAdicionalFrete("", compra_gado::puExcluir);
    // string_agg skips nulls, so coalesce turns them into -1 to make them show. A plain "0" means
    // that each employee with a user name was set; one null left over would give "-1" in the
    // result as well.
    EXPECT_EQ(valor("select string_agg(distinct coalesce(permite_valor_adicional_frete, -1)::text, ',') "
                    "from orbex_rh.funcionario where username is not null"),
              "0");
    EXPECT_EQ(valor("select permite_valor_adicional_frete from orbex_rh.funcionario where id_funcionario = 9901"),
              "1") << "employees without a user name are left alone";
}

}  // namespace

namespace {

TEST_F(TelaParametros, EditorNewSavesAndOpensAnotherRecordUnlocked)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 // Confirms the lock first, otherwise finding the same edit unlocked after B_Novo
                 // would prove nothing.
                 ASSERT_TRUE(e.campos().editDe("DBEdit12")->isReadOnly());
                 e.MainTable->fieldByName("FUNRURAL_PF_TOTAL").setValue(
                     e.MainTable->fieldByName("FUNRURAL_PESSOA_FISICA").value());
                 e.MainTable->fieldByName("FUNRURAL_PJ_TOTAL").setValue(
                     e.MainTable->fieldByName("FUNRURAL_PESSOA_JURIDICA").value());
                 e.B_Novo->click();
                 EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert);
                 EXPECT_FALSE(e.DBEdit1->isReadOnly()) << "the show steps ran again for the new record";
                 EXPECT_FALSE(e.campos().editDe("DBEdit12")->isReadOnly());
                 EXPECT_TRUE(e.component<QWidget>("chkImprimeImpostoLivros")->isEnabled());
                 EXPECT_EQ(e.MainTable->fieldByName("LAYOUT_ACERTO").asString(), "A");
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // The new record exists only in the editor's dataset at this point, so the table still has the
    // one demo row.
    EXPECT_EQ(valor("select count(*) from orbex_pec.parametros"), "1") << "nothing saved for the blank record";
}

TEST_F(TelaParametros, ShowStepsFollowTheConfiguration)
{
    struct Caso {
        int ordemRecebimento, visualizaHistorico;
    };
    // Both settings are written before the list and editor are opened, since the show steps read
    // them on the way in. The second pass turns them off again and expects both panels hidden.
    for (const Caso c : {Caso{1, 1}, Caso{0, 0}}) {
        pg->exec("update orbex.config_orbex set utiliza_ordem_recebimento = " + std::to_string(c.ordemRecebimento));
        pg->exec("update orbex_fis.parametro_contabil set valor_n = " + std::to_string(c.visualizaHistorico) +
                 " where nome = 'p$_visualiza_historico_titulo_pagar'");
        auto& l = abreLista();
        noEditor([&] { l.B_Altera->click(); },
                 [&](Editor& e) {
                     // isHidden() reports the panel's own state, while isVisible() would also be
                     // false when the panel merely sits on a page in the background.
                     EXPECT_EQ(!e.Panel9->isHidden(), c.ordemRecebimento == 1);
                     EXPECT_EQ(!e.panelHistorico->isHidden(), c.visualizaHistorico == 1);
                     EXPECT_EQ(e.Label12->text(), "Empenho");
                     EXPECT_EQ(e.Label14->text(), "Empenho Compra ");
                 });
    }
}

TEST_F(TelaParametros, ReservedLotBoxNeedsTheSettingAndAManualLotType)
{
    struct Caso {
        const char* reservados;
        const char* tipo;
        bool visivel;
    };
    // The first member is spliced unquoted into the update, so "null" becomes an SQL null. Only
    // the setting 1 together with type M shows the box; 50 does not count as switched on.
    const Caso casos[] = {{"1", "M", true}, {"1", "A", false}, {"50", "M", false}, {"null", "M", false}};
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 // The box lives on the slaughter schedule's lot page.
                 e.dbcbLoteAbateReservaPecuarista = new ui::DBCheckBox("Lotes de Abate reservados por Pecuarista",
                                                                       e.tbEscala);
                 for (const Caso& c : casos) {
                     pg->exec(std::string("update orbex.config_orbex set lotes_abate_manual_reservados = ") +
                              c.reservados);
                     e.MainTable->fieldByName("TIPO_LOTE_ABATE").setAsString(c.tipo);
                     // Called again after each change, because the setting is altered on the
                     // server while the editor is already open.
                     l.HabilitaDesabilitaCheckLote();
                     EXPECT_EQ(!e.dbcbLoteAbateReservaPecuarista->isHidden(), c.visivel) << c.reservados << c.tipo;
                 }
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace

namespace {

TEST_F(TelaParametros, ServerErrorOnSaveKeepsTheRecordForAnotherTry)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 digita(e.DBEdit1, "1");  // the company already has its record
                 e.MainTable->fieldByName("FUNRURAL_PF_TOTAL").setAsFloat(2.3);
                 e.B_Grava->click();
                 EXPECT_EQ(erros.size(), 1) << "the server's refusal reaches the error presentation";
                 ASSERT_TRUE(e.isVisible());
                 EXPECT_EQ(valor("select count(*) from orbex_pec.parametros"), "1");

                 digita(e.DBEdit1, "3");
                 e.B_Grava->click();
                 EXPECT_FALSE(e.isVisible());
             });
    // erros keeps what was collected inside the callback, so a size still at 1 means that the
    // second save added no error of its own.
    EXPECT_EQ(erros.size(), 1) << erros.join("\n").toStdString();
    EXPECT_EQ(valor("select string_agg(codigo_empresa::text, ',' order by codigo_empresa) from orbex_pec.parametros"),
              "1,3");
}

TEST_F(TelaParametros, NewRecordRefusedByTheFunruralTextBlockIsInsertedOnTheRetry)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 digita(e.DBEdit1, "2");
                 e.MainTable->fieldByName("FUNRURAL_PF_TOTAL").setAsFloat(2.3);
                 // The server takes 4000; the memo stops there, a value set otherwise does not.
                 e.MainTable->fieldByName("OBSERVACAO_FUNRURAL_FOLHA").setValue(QString(4001, 'x'));
                 e.B_Grava->click();
                 EXPECT_EQ(erros.size(), 1) << "the server's refusal reaches the error presentation";
                 ASSERT_TRUE(e.isVisible());
                 // The refusal must leave no partial row behind, even though only one of the notes
                 // was too long, by a single character.
                 EXPECT_EQ(valor("select count(*) from orbex_pec.parametros where codigo_empresa = 2"), "0");

                 e.mmDadosFolha->setPlainText(QStringLiteral("Folha corrigida"));
                 e.B_Grava->click();
                 EXPECT_FALSE(e.isVisible());
             });
    EXPECT_EQ(erros.size(), 1) << erros.join("\n").toStdString();
    // The retry has to insert again. If the editor took the record for already stored after the
    // first attempt, an update would match no row and this query would find nothing.
    EXPECT_EQ(valor("select observacao_funrural_folha from orbex_pec.parametros where codigo_empresa = 2"),
              "Folha corrigida");
    EXPECT_EQ(l.MainTable->recordCount(), 2);
    EXPECT_FALSE(l.MainTable->updatesPending());
}

}  // namespace
