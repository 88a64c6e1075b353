// The item editor on the server: the tax situation typed into a new item enables, locks and
// fills the controls its code asks for, the destination shows or hides the DIFAL tab, and
// an item opened for alteration keeps its creation-only flags.
#include "editoritem.h"
#include "mensagens.h"

#include "db/Field.h"
#include "db/Query.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"
#include "framework/PesquisaGlobal.h"
#include "host/Rotinas.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBRadioGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace orbex;
using test::EditorItem;
using test::digita;
using grupo_icms::TF_Grupo_Icms;
using grupo_icms::TF_Grupo_Icms_Detalhe;
using grupo_icms::TF_Grupo_Icms_Item;
using ui::Answer;
using ui::MessageKind;

namespace {

// One row of expectations for a tax situation code. The rows are filled by position, so a new
// member must take the same place here and in every row of kSituacoes.
struct Situacao {
    const char* codigo;
    const char* rotuloAliquota;
    const char* unidade;
    // In order: rate field enabled, reduction field enabled, ad rem search button shown,
    // substitution group enabled, withheld ICMS check box enabled, exempt discount enabled,
    // deferral enabled, destination rate usable, withheld rate usable.
    bool aliquota, reducao, adRem, substituicao, retidoAnterior, desconto, diferido, destino, retido;
    double aliquotaDepois;  // the rate set to 5 before the code
};

// The rows run one after another in the same open item, so each also checks that the previous
// code's state is undone. 060 enables cxCalculaICMSRetido, for example, and 010 right after it
// must disable it again.
const Situacao kSituacoes[] = {
    // code   label                 unit         rate   red    adrem  ST     060    disc   defer  dest   ret    rate
    {"015", "Valor ad rem ICMS", "Por Litro", false, true, true, false, false, false, false, true, false, 5},
    {"061", "Valor ad rem ICMS", "Por Litro", false, false, false, false, false, false, false, false, true, 0},
    {"053", "Valor ad rem ICMS", "Por Litro", false, false, true, false, false, false, true, false, false, 5},
    {"060", "Alíquota", "%", true, false, false, true, true, false, false, false, false, 5},
    {"010", "Alíquota", "%", true, false, false, true, false, false, false, false, false, 5},
    {"070", "Alíquota", "%", true, true, false, true, false, true, false, false, false, 5},
    {"040", "Alíquota", "%", false, true, false, false, false, true, false, false, false, 0},
    {"000", "Alíquota", "%", true, false, false, false, false, false, false, false, false, 5},
    {"051", "Alíquota", "%", true, true, false, false, false, true, true, false, false, 5},
};

TEST_F(EditorItem, TheTaxSituationEnablesLocksAndFillsWhatItsCodeAsksFor)
{
    // The arguments are the group's code, whether a new item is started, the item's number (0 for
    // a new one) and the steps to run in the open editor with its query.
    noItem(30, true, 0, [&](TF_Grupo_Icms_Item& i, db::Query& r) {
        digita(i.DBEdit4, "FE");
        for (const Situacao& s : kSituacoes) {
            SCOPED_TRACE(s.codigo);
            // Both values are reset for each code. 061 and 040 turn the rate into 0, which would
            // otherwise carry over to the next row; 015 fills the destination rate, which must be
            // back at 0 for the check after the loop.
            r.fieldByName("ALIQUOTA").setValue(5);
            r.fieldByName("ALIQUOTA_DESTINO").setValue(0);
            digita(i.DBEdit3, s.codigo);
            EXPECT_EQ(i.Label5->text(), s.rotuloAliquota);
            EXPECT_EQ(i.Label8->text(), s.unidade);
            EXPECT_EQ(i.DBEdit5->isEnabled(), s.aliquota);
            EXPECT_EQ(i.DBEdit6->isEnabled(), s.reducao);
            // isHidden tells whether the control itself was hidden. isVisible would also be false
            // when a parent or its page is not shown, and would mix up the two reasons.
            EXPECT_EQ(!i.SpB_TributacaoMonofasica->isHidden(), s.adRem);
            EXPECT_EQ(i.GroupBox1->isEnabled(), s.substituicao);
            EXPECT_EQ(i.cxCalculaICMSRetido->isEnabled(), s.retidoAnterior);
            EXPECT_EQ(i.dbcheckDescontaIcmsIsento->isEnabled(), s.desconto);
            EXPECT_EQ(i.dbIcmsDiferidoGeral->isEnabled(), s.diferido);
            // Usable means enabled and not hidden at once, so a row with false accepts either a
            // disabled or a hidden field.
            EXPECT_EQ(i.Edt_AliquotaDestino->isEnabled() && !i.Edt_AliquotaDestino->isHidden(), s.destino);
            EXPECT_EQ(i.Edt_AliquotaIcmsRetido->isEnabled() && !i.Edt_AliquotaIcmsRetido->isHidden(), s.retido);
            // The rate was 5 before the code was typed: 061 and 040 must leave 0, the other rows
            // must leave 5 even where the field is locked, as with 015 and 053.
            EXPECT_EQ(r.fieldByName("ALIQUOTA").asFloat(), s.aliquotaDepois);
            // The expected description is read from the table, so the check follows the stored
            // text and does not repeat it for each code.
            EXPECT_EQ(r.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(),
                      valor(std::string("select descricao from orbex_fis.situacao_tributaria where "
                                        "codigo_situacao_tributaria = '") + s.codigo + "'"));
        }
        // 015 puts 0,3333 into an empty destination percentage.
        digita(i.DBEdit3, "015");
        // The last row, 051, left the destination rate at the 0 set at the start of its pass, so
        // typing 015 again finds it empty and fills it.
        EXPECT_DOUBLE_EQ(r.fieldByName("ALIQUOTA_DESTINO").asFloat(), 0.3333);
        // An unknown code keeps the focus with its message.
        caixas.expectMessage(MessageKind::Error, "Situação Tributária do ICMS informada não encontrada!");
        // The message appears while the code is being typed and left, so it has to be announced
        // before this call.
        digita(i.DBEdit3, "999");
        caixas.verify();
        EXPECT_EQ(i.focusWidget(), i.DBEdit3);
        // The description of the preceding valid code must not remain beside a code that was not
        // found.
        EXPECT_TRUE(r.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(EditorItem, ADestinationInsideTheStateHidesTheDifalTabAndZeroesItsRates)
{
    noItem(10, false, 911, [&](TF_Grupo_Icms_Item& i, db::Query& r) {
        // Hiding a tab keeps its page in the widget, so this index stays valid through all the
        // changes of the destination below.
        const int difal = i.PageControl1->indexOf(i.tbsDIFAL);
        EXPECT_TRUE(i.PageControl1->isTabVisible(difal));
        // The stored 17 gives the later check for 0 its meaning: the rate must really have been
        // cleared by the new destination.
        EXPECT_EQ(r.fieldByName("ALIQUOTA_INTERNA_DEST_DIFAL").asFloat(), 17);
        digita(i.DBEdit4, "DE");
        EXPECT_FALSE(i.PageControl1->isTabVisible(difal));
        EXPECT_EQ(r.fieldByName("ALIQUOTA_INTERNA_DEST_DIFAL").asFloat(), 0);
        EXPECT_EQ(r.fieldByName("ALIQUOTA_FUNDO_POBREZA_DIFAL").asFloat(), 0);
        EXPECT_EQ(r.fieldByName("TIPO_FUNDO_POBREZA_DIFAL").asString(), "G");
        EXPECT_EQ(r.fieldByName("DESCRICAO_DESTINO").asString(), "Dentro do estado");
        // An empty destination is not treated as one inside the state, so the tab comes back.
        digita(i.DBEdit4, "");
        EXPECT_TRUE(i.PageControl1->isTabVisible(difal));
    });
}

// The DIFAL ranges hold whenever one of the three values is set, a positive internal rate
// or not; the refused save leaves the editor open and the stored item as it was.
TEST_F(EditorItem, TheDifalRangesHoldWithoutAPositiveInternalRate)
{
    // Each row breaks one range and leaves the other two values at 0: -5 lies below the lower
    // limit and 150 above the upper one. foco is the object name of the field that must receive
    // the focus after the message.
    const struct {
        const char *interna, *reducao, *fundo, *mensagem, *foco;
    } casos[] = {
        {"-5", "0", "0", "O valor do campo alíquota interna destino deve ser entre 0 e 100!", "edtAliquotaInternaDestino"},
        {"0", "150", "0", "O valor do campo alíquota interna redução destino deve ser entre 0 e 100!",
         "edtAliquotaInternaReducaoDestino"},
        {"0", "0", "150", "O valor do campo alíquota fundo pobreza deve ser entre 0 e 100!", "edtAliquotaFundoPobreza"},
    };
    // The three stored rates are joined into one text, so a single comparison before and after
    // shows that none of them changed. A null in one of them would make the whole text null.
    const std::string difal = "select aliquota_interna_dest_difal || '/' || aliq_int_reducao_dest_difal || '/' || "
                              "aliquota_fundo_pobreza_difal from orbex_ven.item_grupo_icms where "
                              "sequencial_item_grupo_icms = 911";
    const QString antes = valor(difal);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        aberturas = 0;
        noItem(10, false, 911, [&](TF_Grupo_Icms_Item& i, db::Query&) {
            // The fields' page must be in front before they are typed into, because a field on a
            // page that is not shown cannot take the keyboard focus.
            i.PageControl1->setCurrentWidget(i.tbsDIFAL);
            digita(i.component<ui::DBEdit>("edtAliquotaInternaDestino"), c.interna);
            digita(i.component<ui::DBEdit>("edtAliquotaInternaReducaoDestino"), c.reducao);
            digita(i.component<ui::DBEdit>("edtAliquotaFundoPobreza"), c.fundo);
            caixas.expectMessage(MessageKind::Information, c.mensagem);
            i.B_Grava->click();
            caixas.verify();
            EXPECT_TRUE(i.isVisible());
            // focusWidget may be null; the empty name then fails the comparison with a readable
            // result and does not crash the test.
            EXPECT_EQ(i.focusWidget() ? i.focusWidget()->objectName() : QString(), c.foco);
        });
        // Read from the database after the editor's steps have ended, so it checks what was stored
        // and not what the form still holds.
        EXPECT_EQ(valor(difal), antes);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(EditorItem, AnItemOpenedForAlterationKeepsItsCreationOnlyFlagsAndNothingChanges)
{
    noItem(20, false, 921, [&](TF_Grupo_Icms_Item& i, db::Query& r) {
        // These check boxes are looked up by object name; the name is added to the failure text to
        // tell which of the four was enabled.
        for (const char* nome : {"AdrockDBCheckBox1", "AdrockDBCheckBox2", "AdrockDBCheckBox3", "AdrockDBCheckBox4"})
            EXPECT_FALSE(i.component<QWidget>(nome)->isEnabled()) << nome;
        EXPECT_EQ(i.Label5->text(), "Valor ad rem ICMS");
        EXPECT_FALSE(i.PageControl1->isTabVisible(i.PageControl1->indexOf(i.TabSheet1)));
        EXPECT_FALSE(i.PageControl1->isTabVisible(i.PageControl1->indexOf(i.TBS_Fundersul)));
        EXPECT_EQ(i.PageControl1->currentWidget(), i.TabGeral);
        EXPECT_FALSE(host::RegistroAlterado(&r)) << "opening an item writes nothing into it";
    });
}

// Every tax situation without reduction: viewing its item keeps the final consumer's
// reduction, an observation-only save stores it unchanged, and only a tax situation the user
// enters clears it.
class ReducaoConsumidorFinal : public EditorItem, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// The item is opened three times: to look at it, to save only its observation, and to enter
// another code. The stored value is read again after the second and the third opening.
TEST_P(ReducaoConsumidorFinal, ViewingOrSavingTheItemKeepsItOnlyANewTaxSituationClearsIt)
{
    const auto [item, codigo] = GetParam();
    const std::string chave = std::to_string(item);
    // The item is given its code and the 33.33 here, not by the demo data. This lets item 910
    // serve two cases, once with 000 and once with 090.
    pg->exec("update orbex_ven.item_grupo_icms set reducao_consumidor_final = 33.33, codigo_situacao_tributaria = '" +
             std::string(codigo) + "' where sequencial_item_grupo_icms = " + chave);
    const auto reducao = [&] {
        return valor("select reducao_consumidor_final from orbex_ven.item_grupo_icms where sequencial_item_grupo_icms = " +
                     chave);
    };
    // Viewing: nothing written, no question on leaving.
    noEditorDoItem(10, item, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe& g) {
        EXPECT_FALSE(i.DBEdit6->isEnabled());
        EXPECT_DOUBLE_EQ(g.Q_Item_Grupo_Icms->fieldByName("REDUCAO_CONSUMIDOR_FINAL").asFloat(), 33.33);
        EXPECT_FALSE(host::RegistroAlterado(g.Q_Item_Grupo_Icms));
        i.B_Sair->click();
    });
    caixas.verify();
    // An observation-only save; leaving the tax situation with its own code changes nothing.
    noEditorDoItem(10, item, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe& g) {
        // Retyping the stored code runs the field's exit handling without a real change. It must
        // be told apart from a new code, or the save would store a cleared reduction.
        digita(i.DBEdit3, codigo);
        g.Q_Item_Grupo_Icms->fieldByName("OBSERVACAO").setValue(QStringLiteral("só a observação"));
        i.B_Grava->click();
    });
    EXPECT_EQ(reducao(), "33.33");
    EXPECT_EQ(valor("select observacao from orbex_ven.item_grupo_icms where sequencial_item_grupo_icms = " + chave),
              "só a observação");
    // Another tax situation without reduction, entered by the user, clears it.
    noEditorDoItem(10, item, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe& g) {
        // The new code must differ from the stored one and also be without reduction: an item with
        // 000, 010, 060 or 110 gets 090, and the one with 090 gets 000.
        digita(i.DBEdit3, QString::fromLatin1(codigo) == "090" ? "000" : "090");
        EXPECT_EQ(g.Q_Item_Grupo_Icms->fieldByName("REDUCAO_CONSUMIDOR_FINAL").asFloat(), 0);
        // The change is dropped before leaving, so the 0 is seen in the open record while the
        // database still holds 33.33 afterwards.
        g.Q_Item_Grupo_Icms->cancel();
        i.B_Sair->click();
    });
    EXPECT_EQ(reducao(), "33.33");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The test names come from the code alone, as in cst000 and cst090. An item may appear twice, but
// a code may not, because names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(SemReducao, ReducaoConsumidorFinal,
                         ::testing::Values(std::pair{910, "000"}, std::pair{911, "010"}, std::pair{912, "060"},
                                           std::pair{910, "090"}, std::pair{914, "110"}),
                         [](const auto& p) { return std::string("cst") + p.param.second; });

TEST_F(EditorItem, F3AndTheButtonSearchTheTaxSituationAndThePickedCodeRunsTheExitRules)
{
    // The search form is a global. The test creates it only when there is none and later deletes
    // only what it created.
    const bool criou = !framework::F_PesquisaGlobal;
    if (criou) framework::F_PesquisaGlobal = ui::createForm<framework::TF_PesquisaGlobal>(nullptr);
    int pesquisas = 0;
    noItem(30, true, 0, [&](TF_Grupo_Icms_Item& i, db::Query& r) {
        // Prepares the answer to one search, so it is called before each command that opens one.
        // codigo is captured by value because the callback runs after this lambda has returned and
        // its argument may be gone.
        const auto escolhe = [&](const QString& codigo) {
            quandoAbrir([] { return static_cast<QWidget*>(framework::F_PesquisaGlobal); }, [&, codigo](QWidget&) {
                ++pesquisas;
                framework::TF_PesquisaGlobal& d = *framework::F_PesquisaGlobal;
                // The result column is counted from 1 and query fields from 0, so result field 2
                // and field(1) below are the same column, the code.
                EXPECT_EQ(d.ResultField, 2);
                // Leaves the query on the record with the wanted code, which B_OK then takes as
                // the user's choice.
                for (d.Query->first(); !d.Query->eof(); d.Query->next())
                    if (d.Query->field(1).asString() == codigo) break;
                d.B_OK->click();
            });
        };
        escolhe("060");
        i.DBEdit3->setFocus();
        QTest::keyClick(i.DBEdit3, Qt::Key_F3);
        EXPECT_EQ(r.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), "060");
        EXPECT_EQ(r.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(),
                  "ICMS cobrado anteriormente por substituição tributária");
        EXPECT_TRUE(i.cxCalculaICMSRetido->isEnabled());
        escolhe("015");
        i.component<QToolButton>("b_tributaria")->click();
        EXPECT_EQ(i.Label5->text(), "Valor ad rem ICMS");
        escolhe("FE");
        i.component<QToolButton>("b_destino")->click();
        EXPECT_EQ(r.fieldByName("DESCRICAO_DESTINO").asString(), "Fora do estado");
    });
    // One search each for F3, the tax situation button and the destination button. A search that
    // did not open would leave its checks unrun, and the count would show it.
    EXPECT_EQ(pesquisas, 3);
    if (criou) {
        delete framework::F_PesquisaGlobal;
        // A pointer left to the deleted form would make the next test believe the search form
        // still exists.
        framework::F_PesquisaGlobal = nullptr;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace

namespace {

TEST_F(EditorItem, TheCompanysCountryAndTheInstallationsCountryChooseThePages)
{
    // A company outside Brazil sees only the aggregated taxes, as a page without tabs.
    pg->exec("update orbex_fis.empresa set id_pais = 2 where codigo_empresa = 1");
    noItem(10, false, 911, [&](TF_Grupo_Icms_Item& i, db::Query&) {
        EXPECT_EQ(i.PageControl1->currentWidget(), i.TabImpostoAgregado);
        EXPECT_FALSE(i.PageControl1->tabBar()->isVisible());
        EXPECT_FALSE(i.PageControl1->isTabVisible(i.PageControl1->indexOf(i.TabGeral)));
    });
    // The company goes back to the first country in the same step, so the second opening shows the
    // effect of the installation's country alone.
    pg->exec("update orbex_fis.empresa set id_pais = 1 where codigo_empresa = 1;"
             "update orbex.config_orbex set codigo_pais_empresa = 5860");
    aberturas = 0;
    noItem(10, false, 911, [&](TF_Grupo_Icms_Item& i, db::Query&) {
        EXPECT_EQ(i.Label7->text(), "Rubro");
        EXPECT_FALSE(i.PageControl1->isVisible());
        EXPECT_FALSE(i.component<QWidget>("PnlDesconto")->isVisible());
        EXPECT_TRUE(i.component<QWidget>("DBEditInciso")->isVisible());
        EXPECT_TRUE(i.component<QWidget>("DBEditInciso")->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace

// Another session's work on the item being saved: an observation it changed stays when this
// save changes only the rate; the same rate changed, or the item deleted, is refused in the
// user's language and the item editor stays open with nothing stored.
TEST_F(EditorItem, AnItemSaveNeverUndoesOrMissesAnotherSessionsChange)
{
    // outro is the statement the other session runs while the item is open. recusado tells whether
    // the save must then fail.
    struct Caso {
        const char* nome;
        const char* outro;
        bool recusado;
        const char* guardado;  // rate/observation of item 921 afterwards
    };
    // The cases build on each other and must keep this order. The first stores rate 9 with the
    // other session's observation; the second finds that observation still there, hence 4/Do
    // outro; the third deletes the row.
    const Caso casos[] = {
        {"the observation", "update orbex_ven.item_grupo_icms set observacao = 'Do outro' where "
                            "sequencial_item_grupo_icms = 921",
         false, "9/Do outro"},
        {"the rate", "update orbex_ven.item_grupo_icms set aliquota = 4 where sequencial_item_grupo_icms = 921", true,
         "4/Do outro"},
        {"the item deleted", "delete from orbex_ven.item_grupo_icms where sequencial_item_grupo_icms = 921", true,
         "<none>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        noItem(20, false, 921, [&](TF_Grupo_Icms_Item& i, db::Query& r) {
            // The first case saves 9. The refused ones use 8, which differs from the 9 stored by
            // then and from the other session's 4, so the save has a change of its own to the
            // rate.
            r.fieldByName("ALIQUOTA").setValue(c.recusado ? 8 : 9);
            // Runs after the item was read and before it is saved, which is the moment at which
            // the two sessions collide.
            pg->exec(c.outro);
            i.B_Grava->click();
            EXPECT_EQ(i.isVisible(), c.recusado);
            if (c.recusado) EXPECT_EQ(erros, QStringList{test::kAlteradoPorOutro});
            else EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
            // The expected refusal is removed from the list, so the next case starts with no
            // errors and its comparison sees only its own.
            erros.clear();
            // The refused change is still pending in the query; it is dropped so the steps end
            // without it.
            if (c.recusado) r.cancelUpdates();
        });
        const test::Rows guardado = pg->rows("select aliquota || '/' || observacao from orbex_ven.item_grupo_icms "
                                       "where sequencial_item_grupo_icms = 921");
        EXPECT_EQ(guardado.empty() ? std::string("<none>") : guardado[0][0].value_or("<null>"), c.guardado);
    }
}
