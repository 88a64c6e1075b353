// The item editor's opening and the rules of its tabs on the server: what an opened item
// shows, enables and offers by its stored values and the configuration; the exit and click
// handlers of the anticipated substitution, the PIS/COFINS exception, the nature of
// operation and the poverty fund; the tab changes; the ad rem search; the sub-list commands.
#include "editoritem.h"
#include "casename.h"
#include "grupo_icms/PaginaBeneficioFiscal.h"
#include "grupo_icms/PaginaImpostosAgregados.h"
#include "grupo_icms/TF_Grupo_Icms_Item_BeneficioFiscal.h"
#include "grupo_icms/TF_Grupo_Icms_Item_Imposto.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/PesquisaGlobal.h"
#include "host/Rotinas.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBRadioGroup.h"

#include <QLabel>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <set>

using namespace orbex;
using grupo_icms::TF_Grupo_Icms_Item;
using test::digita;
using test::EditorItem;

namespace {

// Tells whether the tab is offered to the user, not whether its page is in front. A widget that is
// not a page of PageControl1 has index -1 and counts as not visible.
bool abaVisivel(TF_Grupo_Icms_Item& i, QWidget* aba)
{
    return i.PageControl1->isTabVisible(i.PageControl1->indexOf(aba));
}

// One stored item with its set-up and what the editor must show on opening it. deducoes stands for
// all four deduction check boxes; fundersul stands for both the tab and the utiliza_fundersul
// value.
struct Abertura {
    const char* caso;
    int grupo, item;
    const char* preparo;  // SQL run before the item opens
    bool dief, difal, substituicao, retidoAnterior, codigoDae, deducoes, diferido, fundersul;
};

// The rows are filled by position in the order of the struct. dief and difal are opposite in every
// row: the item sold inside the state shows the first tab, the others the second.
const Abertura kAberturas[] = {
    // case                        group item  set-up
    //                             dief   difal  ST     060    DAE    deduct defer  fundersul
    {"060 sold inside the state", 10, 912, "",
     true, false, true, true, false, false, false, false},
    {"010 sold to another state", 10, 911, "",
     false, true, true, false, false, false, false, false},
    {"DAE document, PIS/COFINS exception, Fundersul", 10, 913,
     "update orbex_ven.item_grupo_icms set tipo_documento_icmsst_antec = 'D', codigo_dae = '123', "
     "possui_excecao_base_pis_cofins = 1 where sequencial_item_grupo_icms = 913;"
     "update orbex.config_orbex set utiliza_fundersul = 1",
     false, true, true, false, true, true, false, true},
    {"053 defers", 20, 922, "",
     false, true, false, false, false, false, true, false},
    {"no utiliza_fundersul column reads as 0", 10, 911,
     "alter table orbex.config_orbex drop column utiliza_fundersul",
     false, true, true, false, false, false, false, false},
    {"a situation without SUBSTITUICAO_TRIBUTARIA reads as 0", 10, 915,
     "update orbex_fis.situacao_tributaria set substituicao_tributaria = null where codigo_situacao_tributaria = '170'",
     false, true, false, false, false, false, false, false},
};

class AberturaDoItem : public EditorItem, public ::testing::WithParamInterface<Abertura> {};

// Nothing is typed here: whatever is shown or enabled comes from opening the item, and the last
// check makes sure that opening left the record unmodified.
TEST_P(AberturaDoItem, TheStoredItemAndTheConfigurationChooseWhatTheEditorShowsAndNothingChanges)
{
    const Abertura& c = GetParam();
    // The set-up must be in the database before the editor opens. Rows with an empty text skip
    // this call and use the demo data as it is.
    if (*c.preparo) pg->exec(c.preparo);
    noItem(c.grupo, false, c.item, [&](TF_Grupo_Icms_Item& i, db::Query& r) {
        EXPECT_EQ(abaVisivel(i, i.tabDief), c.dief);
        EXPECT_EQ(abaVisivel(i, i.tbsDIFAL), c.difal);
        EXPECT_EQ(i.GroupBox1->isEnabled(), c.substituicao);
        EXPECT_EQ(i.cxCalculaICMSRetido->isEnabled(), c.retidoAnterior);
        EXPECT_EQ(i.DBEdit_CODIGO_DAE->isEnabled(), c.codigoDae);
        for (ui::DBCheckBox* caixa : {i.DBCB_DEDUZ_ICMS_BASE_PIS, i.DBCB_DEDUZ_ICMS_BASE_COFINS,
                                      i.DBCB_DEDUZ_FECP_BASE_PIS, i.DBCB_DEDUZ_FECP_BASE_COFINS})
            EXPECT_EQ(caixa->isEnabled(), c.deducoes) << caixa->objectName().toStdString();
        EXPECT_EQ(i.dbIcmsDiferidoGeral->isEnabled(), c.diferido);
        EXPECT_EQ(abaVisivel(i, i.TBS_Fundersul), c.fundersul);
        EXPECT_EQ(i.utiliza_fundersul, c.fundersul ? 1 : 0);
        if (c.dief) {
            // An empty choice first, then the operations of each list.
            EXPECT_EQ(i.Q_DiefCom->recordCount(), 2);
            EXPECT_EQ(i.Q_DiefSem->recordCount(), 4);
            i.Q_DiefCom->last();
            EXPECT_EQ(i.Q_DiefCom->fieldByName("DESCRITIVO").asString(), "1 - Saída com ICMS ST destacado na nota fiscal");
        }
        EXPECT_EQ(i.focusWidget(), i.DBEdit4) << "the destination takes the focus";
        EXPECT_FALSE(host::RegistroAlterado(&r)) << "opening an item writes nothing into it";
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The case text names each test, so the texts in kAberturas have to stay distinct.
INSTANTIATE_TEST_SUITE_P(Itens, AberturaDoItem, ::testing::ValuesIn(kAberturas), test::NamedBy<&Abertura::caso>{});

// The buttons are taken in the order in which the group lists its children, counted from 0. An
// index beyond the last button gives a null pointer, which the callers would then use.
QRadioButton* botaoDe(ui::RadioGroup* grupo, int indice)
{
    return grupo->findChildren<QRadioButton*>().value(indice);
}

TEST_F(EditorItem, TheHandlersOfTheTabsFillEnableAndClearWhatTheyOwn)
{
    // Set before the item opens, so that the editor already finds the anticipated substitution
    // switched on.
    pg->exec("update orbex.config_orbex set utiliza_icms_st_antecipado = 1");
    // All the steps share one new item and build on each other: the destination, then the tax
    // situation and the nature, then one tab after another.
    noItem(30, true, 0, [&](TF_Grupo_Icms_Item& i, db::Query& r) {
        // The destination is typed in capitals.
        digita(i.DBEdit4, "fe");
        EXPECT_EQ(r.fieldByName("DESTINO").asString(), "FE");
        EXPECT_EQ(r.fieldByName("DESCRICAO_DESTINO").asString(), "Fora do estado");
        // A cleared tax situation frees the rate an exempt code locked.
        digita(i.DBEdit3, "040");
        // The lock is checked first; otherwise the freed rate after clearing the code would prove
        // nothing.
        EXPECT_FALSE(i.DBEdit5->isEnabled());
        digita(i.DBEdit3, "");
        EXPECT_TRUE(i.DBEdit5->isEnabled());
        EXPECT_TRUE(i.DBEdit6->isEnabled());
        EXPECT_FALSE(i.dbcheckDescontaIcmsIsento->isEnabled());
        EXPECT_FALSE(i.dbIcmsDiferidoGeral->isEnabled());
        EXPECT_TRUE(r.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").isNull());
        // Nature of operation: an outgoing "DE" nature shows the DIEF tab.
        digita(i.DBEdit2, "5405");
        EXPECT_EQ(r.fieldByName("NOME").asString(), "Venda de mercadoria com ST retida anteriormente");
        EXPECT_TRUE(abaVisivel(i, i.tabDief));
        digita(i.DBEdit2, "6101");
        EXPECT_FALSE(abaVisivel(i, i.tabDief));

        // Anticipated substitution: the operation's rate follows the item's rate while empty.
        i.PageControl1->setCurrentWidget(i.TabSheet2);
        // With the item's rate at 12 and the operation's rate empty, leaving DBEdit20 copies the
        // 12. Once the operation's rate is 7, leaving the field again keeps the 7, so a value
        // already entered is not overwritten.
        r.fieldByName("ALIQUOTA").setValue(12);
        digita(i.DBEdit20, "18");
        EXPECT_EQ(r.fieldByName("ICMS_OPERACAO").asFloat(), 12);
        r.fieldByName("ICMS_OPERACAO").setValue(7);
        digita(i.DBEdit20, "17");
        EXPECT_EQ(r.fieldByName("ICMS_OPERACAO").asFloat(), 7);
        // The DAE code belongs to the DAE document.
        EXPECT_FALSE(i.DBEdit_CODIGO_DAE->isEnabled());
        // The second button stores D and enables the code field; the first one disables it again.
        botaoDe(i.cxDBRG_TipoDocumentoIcmsstAntec, 1)->click();
        EXPECT_EQ(r.fieldByName("TIPO_DOCUMENTO_ICMSST_ANTEC").asString(), "D");
        EXPECT_TRUE(i.DBEdit_CODIGO_DAE->isEnabled());
        // A code is entered so that going back to the other document has something to clear. A
        // value kept in a disabled field could no longer be removed by the user.
        digita(i.DBEdit_CODIGO_DAE, "77");
        botaoDe(i.cxDBRG_TipoDocumentoIcmsstAntec, 0)->click();
        EXPECT_FALSE(i.DBEdit_CODIGO_DAE->isEnabled());
        EXPECT_TRUE(r.fieldByName("CODIGO_DAE").isNull());

        // PIS/COFINS exception: the company's deductions, or none.
        i.PageControl1->setCurrentWidget(i.TabGeral);
        // The names and the expected values below are parallel arrays: the company's settings give
        // 1 for the two ICMS deductions and 0 for the two FECP ones.
        const char* deducoes[] = {"DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS", "DEDUZ_FECP_BASE_PIS",
                                  "DEDUZ_FECP_BASE_COFINS"};
        const double daEmpresa[] = {1, 1, 0, 0};
        i.DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS->click();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(r.fieldByName(deducoes[k]).asFloat(), daEmpresa[k]) << deducoes[k];
        EXPECT_TRUE(i.DBCB_DEDUZ_FECP_BASE_COFINS->isEnabled());
        // The second click takes the exception away: the four deductions return to 0 and their
        // boxes are locked again.
        i.DBCB_POSSUI_EXCECAO_BASE_PIS_COFINS->click();
        for (const char* d : deducoes) EXPECT_EQ(r.fieldByName(d).asFloat(), 0) << d;
        EXPECT_FALSE(i.DBCB_DEDUZ_ICMS_BASE_PIS->isEnabled());

        // Poverty fund per product code: no general rate.
        i.PageControl1->setCurrentWidget(i.tbsDIFAL);
        // A rate of 2 is put in first, so the null after the click shows that the choice cleared
        // it and not that it was empty all along.
        r.fieldByName("ALIQUOTA_FUNDO_POBREZA_DIFAL").setValue(2);
        botaoDe(i.rdgAliqFundoPobreza, 1)->click();
        EXPECT_TRUE(i.edtAliquotaFundoPobreza->isHidden());
        EXPECT_TRUE(i.lbledtAliquotaFundoPobreza->isHidden());
        EXPECT_TRUE(i.unidadeFundoPobreza->isHidden());
        EXPECT_TRUE(r.fieldByName("ALIQUOTA_FUNDO_POBREZA_DIFAL").isNull());
        // Going back brings the field and its unit into view again; the cleared rate itself is not
        // expected to return.
        botaoDe(i.rdgAliqFundoPobreza, 0)->click();
        EXPECT_FALSE(i.edtAliquotaFundoPobreza->isHidden());
        EXPECT_FALSE(i.unidadeFundoPobreza->isHidden());
        EXPECT_EQ(i.unidadeFundoPobreza->text(), QStringLiteral("%"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(EditorItem, ActivatingATabRunsItsStep)
{
    // The line of business is changed before opening, and the price list tab is then required to
    // be visible before it is activated.
    pg->exec("update orbex_fis.empresa set ramo_atividade = 'FRIG' where codigo_empresa = 1");
    noItem(10, false, 911, [&](TF_Grupo_Icms_Item& i, db::Query&) {
        ASSERT_TRUE(abaVisivel(i, i.TabProdutoPauta));
        i.PageControl1->setCurrentWidget(i.TabProdutoPauta);
        EXPECT_EQ(i.focusWidget(), i.component<QWidget>("CkB_NaoUtilizaPautaICMS"));
        i.PageControl1->setCurrentWidget(i.TabS_BeneficioFiscal);
        EXPECT_EQ(i.focusWidget(), i.BeneficioFiscal->Grid_BeneficioFiscal);
        // The exception tabs registered their refresh; one step per tab.
        EXPECT_THROW(i.aoAtivarAba(i.tabSimplesNacional, [] {}), db::Error);
        EXPECT_THROW(i.aoAtivarAba(i.tabConsumidorFinal, [] {}), db::Error);
        int atualizacoes = 0;
        // The first registration for this tab is accepted and the next one is refused. The refused
        // one must not replace the counter, which the count below confirms.
        i.aoAtivarAba(i.tbsDIFAL, [&] { ++atualizacoes; });
        EXPECT_THROW(i.aoAtivarAba(i.tbsDIFAL, [] {}), db::Error);
        i.PageControl1->setCurrentWidget(i.tbsDIFAL);
        // Moving on to another tab must not run the step again: the count of 1 comes from entering
        // the tab, not from registering the step or leaving the page.
        i.PageControl1->setCurrentWidget(i.tabConsumidorFinal);
        EXPECT_EQ(atualizacoes, 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(EditorItem, TheAdRemSearchOffersTodaysValuesPerLitreAndFillsTheRate)
{
    const bool criou = !framework::F_PesquisaGlobal;
    if (criou) framework::F_PesquisaGlobal = ui::createForm<framework::TF_PesquisaGlobal>(nullptr);
    int pesquisas = 0;
    noItem(30, true, 0, [&](TF_Grupo_Icms_Item& i, db::Query& r) {
        digita(i.DBEdit4, "FE");
        // Prepares the answer to the next search and checks what it offers. The value is captured
        // by copy because the callback runs after this lambda has returned.
        const auto escolhe = [&](double escolhido) {
            quandoAbrir([] { return static_cast<QWidget*>(framework::F_PesquisaGlobal); }, [&, escolhido](QWidget&) {
                ++pesquisas;
                framework::TF_PesquisaGlobal& d = *framework::F_PesquisaGlobal;
                EXPECT_FALSE(d.WordSearch);
                EXPECT_EQ(d.ResultField, 1);
                // A set makes the comparison independent of the order of the records and of
                // repeated values.
                std::set<double> valores;
                for (d.Query->first(); !d.Query->eof(); d.Query->next()) valores.insert(d.Query->field(0).asFloat());
                // The expired value and the one per kilogram are not offered.
                EXPECT_EQ(valores, (std::set<double>{1.0635, 1.3721}));
                // The pass above ran to the end of the query, so this one starts again from the
                // first record and stops on the wanted value.
                for (d.Query->first(); !d.Query->eof(); d.Query->next())
                    if (d.Query->field(0).asFloat() == escolhido) break;
                d.B_OK->click();
            });
        };
        // Outside the single-phase codes the search is hidden, and F3 in the rate finds nothing.
        escolhe(1.0635);
        digita(i.DBEdit3, "000");
        EXPECT_TRUE(i.SpB_TributacaoMonofasica->isHidden());
        i.DBEdit5->setFocus();
        QTest::keyClick(i.DBEdit5, Qt::Key_F3);
        EXPECT_EQ(pesquisas, 0);
        // The last wait is the one set up for F3. Left running, it would also react to the search
        // opened by the button below, choose 1.0635 and spoil the count.
        esperas.back()->stop();  // a search that F3 wrongly opened would have been answered
        digita(i.DBEdit3, "015");
        ASSERT_FALSE(i.SpB_TributacaoMonofasica->isHidden());
        escolhe(1.3721);
        i.SpB_TributacaoMonofasica->click();
        EXPECT_DOUBLE_EQ(r.fieldByName("ALIQUOTA").asFloat(), 1.3721);
    });
    EXPECT_EQ(pesquisas, 1);
    if (criou) {
        delete framework::F_PesquisaGlobal;
        framework::F_PesquisaGlobal = nullptr;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The sub-lists' commands, through their real buttons, pop-up entries and double clicks.
TEST_F(EditorItem, ASubListCommandActsOnlyWhileItsButtonIsEnabledAndStoresANewItemFirst)
{
    noItem(30, true, 0, [&](TF_Grupo_Icms_Item& i, db::Query& r) {
        // Counts the stored items of the new group straight from the database, so an item that
        // exists only in the editor is not included.
        const auto gravados = [&] {
            return valor("select count(*) from orbex_ven.item_grupo_icms where sequencial_grupo_icms = 930");
        };
        digita(i.DBEdit4, "FE");
        digita(i.DBEdit3, "000");
        grupo_icms::PaginaImpostosAgregados& impostos = *i.ImpostosAgregados;
        // The pop-up entry is reached by its object name, so the test triggers the same action as
        // the menu does.
        QAction* adiciona = impostos.DBGrid1->findChild<QAction*>("Adiciona2");
        ASSERT_NE(adiciona, nullptr);
        // A disabled button: its pop-up entry and the grid's double click do nothing.
        impostos.b_adiciona->setEnabled(false);
        impostos.b_modifica->setEnabled(false);
        int abertos = 0;
        // The wait is already active during the blocked commands, so an editor they opened by
        // mistake would raise abertos. The same wait then serves the permitted command.
        quandoAbrir([&impostos] { return static_cast<QWidget*>(impostos.F_Imposto); }, [&](QWidget&) {
            ++abertos;
            EXPECT_EQ(r.state(), db::DataSetState::Browse) << "the new item is stored before its first tax";
            // The tax must carry the key of the item just stored; before that save there was no
            // stored item for it to belong to.
            EXPECT_EQ(impostos.Q_Imposto->fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").value(),
                      r.fieldByName("SEQUENCIAL_ITEM_GRUPO_ICMS").value());
            // The new tax is abandoned before its form closes, since only the item's own save is
            // examined here.
            impostos.Q_Imposto->cancel();
            impostos.F_Imposto->close();
        });
        adiciona->trigger();
        impostos.DBGrid1->onDblClick();
        EXPECT_EQ(abertos, 0);
        EXPECT_EQ(gravados(), "0");
        // Enabling the button alone is enough to make the same pop-up entry work: it opens one
        // editor and stores the item first, taking the count from 0 to 1.
        impostos.b_adiciona->setEnabled(true);
        adiciona->trigger();
        EXPECT_EQ(abertos, 1);
        EXPECT_EQ(gravados(), "1");
        // The tax form had the focus. The item editor has to be the active window again before
        // text is typed into it; the result of the wait is ignored.
        i.activateWindow();
        (void)QTest::qWaitForWindowActive(&i);

        // The benefit's command puts a newly stored item back into edit mode.
        i.Novo();
        digita(i.DBEdit4, "SP");
        digita(i.DBEdit3, "000");
        grupo_icms::PaginaBeneficioFiscal& beneficios = *i.BeneficioFiscal;
        QList<db::DataSetState> estados;
        // The hook runs when the command is about to use the benefit's editor. It notes the item's
        // state and ends the command with Abort, which must not reach the error list checked at
        // the end.
        beneficios.aoCriarEditor = [&](grupo_icms::TF_Grupo_Icms_Item_BeneficioFiscal&) {
            estados << r.state();
            throw db::Abort();  // only the state before the editor matters here
        };
        beneficios.Spb_AdicionarBeneficioFiscal->click();
        // Checked with ASSERT because the next line reads the first element, which would not exist
        // if the hook had not run.
        ASSERT_EQ(estados.size(), 1);
        EXPECT_EQ(estados[0], db::DataSetState::Edit);
        EXPECT_EQ(gravados(), "2");
        // A stored item is not saved again by a command.
        beneficios.Spb_AdicionarBeneficioFiscal->click();
        EXPECT_EQ(estados.size(), 2);
        EXPECT_EQ(gravados(), "2");
        // The hook refers to local variables of this callback, so it is removed before they go out
        // of scope.
        beneficios.aoCriarEditor = nullptr;
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace

namespace {

TEST_F(EditorItem, OpeningAnItemOfTheUnifiedChartTakesItsAccountFromTheCurrentCompany)
{
    // The item refers to another company's account of the same number.
    pg->exec("insert into orbex_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, "
             "codigo_empresa, codigo_conta_pai, ativa) values "
             "(9001, 777, 'Retenção (outra empresa)', '2.1.9', 3, NULL, 1), (9002, 777, 'Retenção', '2.1.9', 1, NULL, 1);"
             "update orbex_ven.item_grupo_icms set conta_contabil_retencao = 9001 where sequencial_item_grupo_icms = 911;"
             "update orbex.config_orbex set plano_contas_unificado = 1");
    // Opening finds the account by its number within the current company: 777 stays, and the
    // reference in the open record changes from 9001 to 9002.
    noItem(10, false, 911, [&](TF_Grupo_Icms_Item&, db::Query& r) {
        EXPECT_EQ(r.fieldByName("CONTA").asFloat(), 777);
        EXPECT_EQ(r.fieldByName("CONTA_CONTABIL_RETENCAO").asFloat(), 9002);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
