// The tax benefits of an ICMS group item on the server: added, altered and deleted while the
// item is still being inserted (the item saved first), each saved at once; the benefit's save
// checks; the company restricted to the user's permitted companies; the EFD substitution
// fields typed into the observation; the formula text the server gives.
#include "contasretencao.h"
#include "editoritem.h"

#include "db/Field.h"
#include "db/Query.h"
#include "framework/PesquisaCampos.h"
#include "grupo_icms/PaginaBeneficioFiscal.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"
#include "grupo_icms/TF_Grupo_Icms_Item_BeneficioFiscal.h"
#include "grupo_icms/TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"

#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>

#include <optional>

using namespace orbex;
using test::digita;
using grupo_icms::TF_Grupo_Icms;
using grupo_icms::TF_Grupo_Icms_Detalhe;
using grupo_icms::TF_Grupo_Icms_Item;
using grupo_icms::TF_Grupo_Icms_Item_BeneficioFiscal;
using ui::Answer;
using ui::MessageKind;

namespace {

// What the benefit list shows in FORMULA when no formula is defined; `FormulaBeneficio` itself
// returns an empty value in that case.
const QString kSemFormula = QStringLiteral(
    "Fórmula para Cálculo ainda não definida! Realize a parametrização no Cadastro de Fórmulas Benefício Fiscal");

// Adds the benefit editor as a third level inside the group and item editors. Each level is
// registered with `quandoAbrir` before the click that opens it, because the click does not return
// until that modal window is closed. The steps are therefore nested lambdas, and what they capture
// by reference is still alive when they run.
class Beneficios : public test::EditorItem {
protected:
    void SetUp() override
    {
        EditorItem::SetUp();
        // The search form is a global that may already exist. The flag records whether this
        // fixture made it, so that TearDown deletes only its own.
        criouPesquisa = !framework::F_PesquisaGlobal5;
        if (criouPesquisa) framework::F_PesquisaGlobal5 = ui::createForm<framework::TF_PesquisaGlobal5>(nullptr);
    }
    void TearDown() override
    {
        // Closes the list before the search form it may use goes away. The base TearDown resets it
        // again, which does nothing on an empty pointer.
        lista.reset();
        if (criouPesquisa) {
            delete framework::F_PesquisaGlobal5;
            // A search step that never fired keeps its timer until the base TearDown deletes it,
            // and that timer reads this pointer. It must find null, not a deleted form.
            framework::F_PesquisaGlobal5 = nullptr;
        }
        EditorItem::TearDown();
    }
    // Runs `passos` in the item editor of a new item of group 10 (item 0) or of the item
    // with that key.
    void noItem(int item, std::function<void(TF_Grupo_Icms_Item&, TF_Grupo_Icms_Detalhe&)> passos)
    {
        // The group is fixed, so the items the tests name (910, 912, 913) must be found in group
        // 10. Unlike the base's `noItem`, which this one hides, nothing here leaves the item
        // editor: `passos` has to click its B_Sair, or the window is rejected and `ficouAberta` is
        // set.
        noEditorDoItem(10, item, passos);
    }
    // Runs `passos` in the benefit editor that `comando` opens.
    void noBeneficio(TF_Grupo_Icms_Item& i, QToolButton* comando, std::function<void(TF_Grupo_Icms_Item_BeneficioFiscal&)> passos)
    {
        i.PageControl1->setCurrentWidget(i.TabS_BeneficioFiscal);
        grupo_icms::PaginaBeneficioFiscal* pagina = i.BeneficioFiscal;
        // The page pointer is copied, but `F_BeneficioFiscal` is read again at each poll, since
        // the editor may not exist yet when the wait is registered.
        quandoAbrir([pagina] { return static_cast<QWidget*>(pagina->F_BeneficioFiscal); }, [passos](QWidget& w) {
            passos(static_cast<TF_Grupo_Icms_Item_BeneficioFiscal&>(w));
        });
        // Returns after the modal editor has closed, so `passos` has run by then and callers can
        // check the stored result on the next line.
        comando->click();
    }
    // Picks the row whose text contains `texto` in the next search dialog; the rows offered
    // (first column) go to `oferecidos`.
    void naPesquisa(const QString& texto, QStringList* oferecidos = nullptr)
    {
        // Has to be called before the click or key that opens the search. `texto` is copied, while
        // `oferecidos` is kept as a pointer and must outlive the search.
        quandoAbrir([] { return static_cast<QWidget*>(framework::F_PesquisaGlobal5); }, [texto, oferecidos](QWidget&) {
            framework::TF_PesquisaGlobal5& d = *framework::F_PesquisaGlobal5;
            if (oferecidos) {
                oferecidos->clear();
                // Read before the search text is typed, so the list holds what the dialog offers
                // and not what the text would leave. The walk ends past the last row; the row is
                // chosen by the search below.
                for (d.Query->first(); !d.Query->eof(); d.Query->next()) *oferecidos << d.Query->field(0).asString();
            }
            d.Word_Search->setText(texto);
            d.B_Localiza->click();
        });
    }
    // A "CP" benefit that passes every check, for company 1.
    static void preencheValido(db::Query& q)
    {
        // Sets the fields directly, without entering or leaving an edit, so what remains to be
        // tested is the check made on save. The query must already be in insert or edit state.
        // BENEFICIO_FISCAL is not set because a new benefit starts as "CP".
        q.fieldByName("CODIGO_EMPRESA").setValue(1);
        q.fieldByName("UF").setValue("MS");
        q.fieldByName("RAZAO_SOCIAL").setValue("Frigorífico Sul Pecuária Ltda");
        q.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").setValue(7);
        q.fieldByName("DECRETO").setValue("Decreto 1/2020");
        q.fieldByName("CODIGO_AJUSTE").setValue("MS10000009");
        q.fieldByName("CODIGO_AJUSTE_APURACAO").setValue("MS020009");
        q.fieldByName("ID_HISTORICO_ICMS").setValue(1);
        q.fieldByName("OBSERVACAO").setValue("Observação");
    }
    bool criouPesquisa = false;
};

// Takes one new item through adding, altering, a refused duplicate and deleting. The table is read
// after each step while the item editor is still open, which shows that a benefit does not wait
// for the item's own save.
TEST_F(Beneficios, BenefitsOfANewItemAreAddedAlteredAndDeletedAtOnceAfterTheItem)
{
    // The new item's key is not known to the test, so it is found by what is typed below. As a
    // scalar subquery it must match at most one row, or the statement fails; with no match it is
    // NULL and the counts read 0.
    const std::string itemNovo = "(select sequencial_item_grupo_icms from orbex_ven.item_grupo_icms where "
                                 "sequencial_grupo_icms = 910 and destino = 'SP' and codigo_natureza_operacao = 5101)";
    noItem(0, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe& g) {
        // Typed in lower case, while the subquery above looks for 'SP': the test passes only if
        // the item is stored in upper case.
        digita(i.DBEdit4, "sp");
        digita(i.DBEdit2, "5101");
        digita(i.DBEdit1, "1");
        digita(i.DBEdit3, "000");
        digita(i.DBEdit5, "12");
        // A failed ASSERT inside a step leaves that lambda only. `quandoAbrir` then rejects the
        // window still open, so the nested modal loops end and the test goes on to its final
        // checks.
        ASSERT_EQ(g.Q_Item_Grupo_Icms->state(), db::DataSetState::Insert);
        grupo_icms::PaginaBeneficioFiscal& p = *i.BeneficioFiscal;
        // The item has no benefit yet, so there is nothing to alter or delete.
        EXPECT_FALSE(p.Spb_AtualizaBeneficioFiscal->isEnabled());
        EXPECT_FALSE(p.Spb_ExcluirBeneficioFiscal->isEnabled());
        noBeneficio(i, p.Spb_AdicionarBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            EXPECT_EQ(valor("select count(*) from orbex_ven.item_grupo_icms where sequencial_item_grupo_icms = " +
                            itemNovo),
                      "1") << "the item is stored first";
            // Back in Edit and not in Browse, so the user can go on changing the item after this
            // early save.
            EXPECT_EQ(g.Q_Item_Grupo_Icms->state(), db::DataSetState::Edit);
            db::Query& q = *p.Qr_BeneficioFiscal;
            EXPECT_EQ(q.fieldByName("BENEFICIO_FISCAL").asString(), "CP");
            EXPECT_EQ(b.DBLookupComboBox1->currentText(), "Crédito Presumido");
            EXPECT_TRUE(b.Pnl_Empresa->isVisible());
            EXPECT_TRUE(b.Pnl_GeraTitulo->isVisible());
            EXPECT_FALSE(b.Pnl_PossuiResolucao->isVisible());
            EXPECT_TRUE(b.DBLookupComboBox1->isEnabled());
            // The retention counts as locked when the edit is disabled or read-only; either one
            // makes the expression false.
            EXPECT_FALSE(b.DBEdit17->isEnabled() && !b.DBEdit17->isReadOnly()) << "no payable: retention locked";
            // `digita` ends with Tab, and leaving the edit is what looks the company up: state,
            // name and formula all follow from the code 1. The formula is the one defined for "CP"
            // in MS.
            digita(b.Edit_CodigoEmpresa, "1");
            EXPECT_EQ(q.fieldByName("UF").asString(), "MS");
            EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL").asString(), "Frigorífico Sul Pecuária Ltda");
            EXPECT_EQ(b.DBMemo2->toPlainText(), "VALOR_ICMS * ALIQUOTA_CREDITO_PRESUMIDO / ALIQUOTA_ICMS");
            EXPECT_TRUE(b.DBMemo2->isReadOnly());
            digita(b.DBEdit3, "7");
            digita(b.DBEdit4, "Decreto 11.803/2005");
            digita(b.DBEdit6, "3");
            digita(b.DBEdit1, "MS10000001");
            digita(b.DBEdit2, "1");
            EXPECT_EQ(q.fieldByName("HISTORICO_ICMS").asString(), "Crédito presumido carne bovina");
            digita(b.DBEdit5, "MS020001");
            // The memo is not a QLineEdit, so `digita` cannot fill it. It keeps the focus too, as
            // `click()` does not move it, so the save has to take the text from a memo not yet
            // left.
            b.DBM_Observacao->setFocus();
            QTest::keyClicks(b.DBM_Observacao, "Credito presumido");
            b.B_Grava->click();
        });
        EXPECT_EQ(g.Q_Item_Grupo_Icms->state(), db::DataSetState::Edit) << "the item is edited again";
        // In SQL, joining with || gives NULL as soon as one part is NULL, so this comparison also
        // proves that no column was left empty. The 7 comes from DBEdit3, the 3 from DBEdit6 and
        // the last 0 is the resolution flag, which was never ticked.
        EXPECT_EQ(valor("select beneficio_fiscal || ':' || codigo_empresa || ':' || uf || ':' || "
                        "aliquota_credito_presumido || ':' || aliquota_custo_icms || ':' || id_historico_icms || ':' "
                        "|| observacao || ':' || possui_resolucao_sefaz_33 from orbex_ven.grupo_icms_beneficio_fiscal "
                        "where sequencial_item_grupo_icms = " + itemNovo),
                  "CP:1:MS:7:3:1:Credito presumido:0");
        ASSERT_EQ(p.Qr_BeneficioFiscal->recordCount(), 1);
        EXPECT_EQ(p.Qr_BeneficioFiscal->fieldByName("ALIQUOTA_CREDITO_BENEFICIO").displayText(), "7,000");
        EXPECT_TRUE(p.Spb_AtualizaBeneficioFiscal->isEnabled());

        // Altered: code and company are fixed, the rate changes.
        noBeneficio(i, p.Spb_AtualizaBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            EXPECT_FALSE(b.DBLookupComboBox1->isEnabled());
            EXPECT_FALSE(b.Edit_CodigoEmpresa->isEnabled());
            EXPECT_FALSE(b.SpB_Empresa->isEnabled());
            // Typed with a decimal comma; the server's text for the same number is 8.5.
            digita(b.DBEdit3, "8,5");
            b.B_Grava->click();
        });
        EXPECT_EQ(valor("select aliquota_credito_presumido from orbex_ven.grupo_icms_beneficio_fiscal where "
                        "sequencial_item_grupo_icms = " + itemNovo),
                  "8.5");

        // A second "CP" for the same company and state: announced on leaving the company and
        // refused on save.
        const QString duplicado = QStringLiteral(
            "Atenção! Para o Grupo Icms \"%1\", já existe Benefício Fiscal do \"Crédito Presumido\" cadastado para "
            "Empresa \"Frigorífico Sul Pecuária Ltda\" e UF \"MS\".")
                                      .arg(g.Q_Item_Grupo_Icms->fieldByName("NOME").asString());
        noBeneficio(i, p.Spb_AdicionarBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            // A box has to be announced before the action that raises it, and `verify()` then
            // checks that it came. The same text is expected twice, as leaving the company and
            // saving are separate checks.
            caixas.expectMessage(MessageKind::Warning, duplicado);
            digita(b.Edit_CodigoEmpresa, "1");
            caixas.verify();
            // Fills in everything else, so that the duplicate is the one reason left to refuse the
            // save.
            preencheValido(*p.Qr_BeneficioFiscal);
            caixas.expectMessage(MessageKind::Warning, duplicado);
            b.B_Grava->click();
            caixas.verify();
            EXPECT_TRUE(b.isVisible());
            // The refused record is still changed, so leaving asks; No throws it away, and the
            // count below stays at 1.
            caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", Answer::No);
            b.B_Sair->click();
        });
        EXPECT_EQ(valor("select count(*) from orbex_ven.grupo_icms_beneficio_fiscal where sequencial_item_grupo_icms = " +
                        itemNovo),
                  "1");

        // Deleted.
        caixas.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", Answer::Yes);
        p.Spb_ExcluirBeneficioFiscal->click();
        caixas.verify();
        EXPECT_EQ(valor("select count(*) from orbex_ven.grupo_icms_beneficio_fiscal where sequencial_item_grupo_icms = " +
                        itemNovo),
                  "0");
        // The list is empty again, so both buttons return to the state they had at the start.
        EXPECT_FALSE(p.Spb_AtualizaBeneficioFiscal->isEnabled());
        EXPECT_FALSE(p.Spb_ExcluirBeneficioFiscal->isEnabled());
        i.B_Sair->click();
    });
    // Set when `quandoAbrir` had to reject a window, so false means that each one was closed by
    // its own steps.
    EXPECT_FALSE(ficouAberta);
    // Exceptions that reach the error handler are collected as text instead of stopping the test,
    // so they go unnoticed unless this list is checked.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

struct CasoBeneficio {
    const char* caso;
    std::function<void(db::Query&)> altera;  // applied to a valid "CP" benefit of item 912
    // Not used when `mensagem` is null, as no box is expected then.
    MessageKind tipo;
    const char* mensagem;  // nullptr: saved
};

// Each case starts from the valid benefit of `preencheValido` and spoils or varies it. Texts of
// blanks count as empty, and the limits are tried just outside: 100.5 for the rate, -1 and 101 for
// the cost rate. A missing value is reported as Information, a value that is not registered or not
// permitted as Warning. A cleared rate is refused while a cleared cost rate is saved.
const CasoBeneficio kCasos[] = {
    {"valid", [](db::Query&) {}, MessageKind::Information, nullptr},
    {"no benefit code", [](db::Query& q) { q.fieldByName("BENEFICIO_FISCAL").setValue(" "); },
     MessageKind::Information, "O campo Benefício Fiscal deve ser informado!"},
    {"no company", [](db::Query& q) { q.fieldByName("CODIGO_EMPRESA").clear(); }, MessageKind::Information,
     "O campo Empresa deve ser informado!"},
    {"rate 0", [](db::Query& q) { q.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").setValue(0); },
     MessageKind::Information, "O valor do campo Alíquota deve ser maior que 0(zero)!"},
    {"rate empty", [](db::Query& q) { q.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").clear(); },
     MessageKind::Information, "O valor do campo Alíquota deve ser maior que 0(zero)!"},
    {"rate above 100", [](db::Query& q) { q.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").setValue(100.5); },
     MessageKind::Information, "O valor do campo Alíquota não por ser maior que 100%!"},
    {"rate 0 with a retention rate", [](db::Query& q) {
         // A rate of 0 is refused on its own, as in the case above, but passes once there is a
         // retention rate.
         q.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").setValue(0);
         q.fieldByName("ALIQUOTA_RETENCAO").setValue(2);
     }, MessageKind::Information, nullptr},
    {"no decree", [](db::Query& q) { q.fieldByName("DECRETO").setValue("  "); }, MessageKind::Information,
     "O campo Decreto deve ser informado!"},
    {"cost rate below 0", [](db::Query& q) { q.fieldByName("ALIQUOTA_CUSTO_ICMS").setValue(-1); },
     MessageKind::Information, "O valor do campo Alíquota Custo ICMS deve ser maior que 0 (zero)!"},
    {"cost rate above 100", [](db::Query& q) { q.fieldByName("ALIQUOTA_CUSTO_ICMS").setValue(101); },
     MessageKind::Information, "O valor do campo Alíquota Custo ICMS não por ser maior que 100%!"},
    {"cost rate empty reads 0", [](db::Query& q) { q.fieldByName("ALIQUOTA_CUSTO_ICMS").clear(); },
     MessageKind::Information, nullptr},
    {"payable without retention rate", [](db::Query& q) { q.fieldByName("GERAR_TITULO_PAGAR_RETENCAO").setValue(1); },
     MessageKind::Information, "O valor do campo Alíquota Retenção deve ser maior que zero(0)!"},
    {"payable without local company", [](db::Query& q) {
         // The payable cases show the order of the checks. The flag alone asks for the retention
         // rate, with rate 2 the local company is asked for, and with company 1 added the species.
         // Each case therefore has to fill what the earlier checks want.
         q.fieldByName("GERAR_TITULO_PAGAR_RETENCAO").setValue(1);
         q.fieldByName("ALIQUOTA_RETENCAO").setValue(2);
     }, MessageKind::Information, "O campo Empresa Local deve ser informado!"},
    {"payable with unknown local company", [](db::Query& q) {
         q.fieldByName("GERAR_TITULO_PAGAR_RETENCAO").setValue(1);
         q.fieldByName("ALIQUOTA_RETENCAO").setValue(2);
         q.fieldByName("EMPRESA_LOCAL_RETENCAO").setValue(99);
     }, MessageKind::Warning, "Empresa Local não cadastrada."},
    {"payable without species", [](db::Query& q) {
         q.fieldByName("GERAR_TITULO_PAGAR_RETENCAO").setValue(1);
         q.fieldByName("ALIQUOTA_RETENCAO").setValue(2);
         q.fieldByName("EMPRESA_LOCAL_RETENCAO").setValue(1);
     }, MessageKind::Information, "O campo Espécie deve ser informado!"},
    {"no adjustment code", [](db::Query& q) { q.fieldByName("CODIGO_AJUSTE").clear(); }, MessageKind::Information,
     "O campo Código Ajuste Doc. Fiscal da Apuração e EFD deve ser informado!"},
    {"no assessment adjustment code", [](db::Query& q) { q.fieldByName("CODIGO_AJUSTE_APURACAO").clear(); },
     MessageKind::Information, "O campo Código Ajuste Apuração ICMS da Apuração e EFD deve ser informado!"},
    {"no history", [](db::Query& q) { q.fieldByName("ID_HISTORICO_ICMS").clear(); }, MessageKind::Information,
     "O campo Histórico da Apuração e EFD deve ser informado!"},
    {"no observation", [](db::Query& q) { q.fieldByName("OBSERVACAO").setValue(" "); }, MessageKind::Information,
     "O campo Observação da Apuração e EFD deve ser informado!"},
    {"unknown history", [](db::Query& q) { q.fieldByName("ID_HISTORICO_ICMS").setValue(99); }, MessageKind::Warning,
     "Histórico não cadastrado."},
    {"unknown benefit code", [](db::Query& q) { q.fieldByName("BENEFICIO_FISCAL").setValue("ZZ"); },
     MessageKind::Warning, "Benefício Fiscal não cadastrado."},
    {"ID needs nothing of CP", [](db::Query& q) {
         // Clears four fields that "CP" must have or is normally given; under "ID" the record is
         // saved without them.
         q.fieldByName("BENEFICIO_FISCAL").setValue("ID");
         q.fieldByName("CODIGO_EMPRESA").clear();
         q.fieldByName("UF").clear();
         q.fieldByName("DECRETO").clear();
         q.fieldByName("OBSERVACAO").clear();
     }, MessageKind::Information, nullptr},
    {"ID with resolution 33 needs an observation", [](db::Query& q) {
         // Compare the case above: under "ID" the observation may be empty until the resolution
         // flag is set.
         q.fieldByName("BENEFICIO_FISCAL").setValue("ID");
         q.fieldByName("POSSUI_RESOLUCAO_SEFAZ_33").setValue(1);
         q.fieldByName("OBSERVACAO").clear();
     }, MessageKind::Information, "O campo Observação da Apuração e EFD deve ser informado!"},
    {"company not permitted", [](db::Query& q) { q.fieldByName("CODIGO_EMPRESA").setValue(2); },
     MessageKind::Warning, "Empresa não permitida para o usuário."},
};

// Runs the whole table in one item editor, opening a new benefit editor for each case.
TEST_F(Beneficios, TheSaveChecksOfABenefit)
{
    // The fiscal manager may use companies 1 and 3 only.
    pg->exec("delete from orbex.usuario_empresa where usuario = 'GERENTE'");
    // Company 1 keeps the valid benefit valid, and leaving out 2 is what makes the last case of
    // the table fail. The rows must be in place before the item editor opens.
    pg->exec("insert into orbex.usuario_empresa (usuario, codigo_empresa) values ('GERENTE', 1), ('GERENTE', 3)");
    noItem(912, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        for (const CasoBeneficio& c : kCasos) {
            SCOPED_TRACE(c.caso);
            // A case that was saved leaves a "CP" for company 1 and MS behind, and the next one
            // would then be refused as a duplicate.
            pg->exec("delete from orbex_ven.grupo_icms_beneficio_fiscal where sequencial_item_grupo_icms = 912");
            // The row was deleted by SQL, outside the screen, so the page has to read its list
            // again.
            i.BeneficioFiscal->reabre();
            noBeneficio(i, i.BeneficioFiscal->Spb_AdicionarBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
                db::Query& q = *i.BeneficioFiscal->Qr_BeneficioFiscal;
                preencheValido(q);
                // Applied after the valid values, which would otherwise overwrite the change.
                c.altera(q);
                if (c.mensagem) caixas.expectMessage(c.tipo, QString::fromUtf8(c.mensagem));
                b.B_Grava->click();
                caixas.verify();
                // A refused save keeps the editor open and an accepted one closes it.
                EXPECT_EQ(b.isVisible(), c.mensagem != nullptr);
                if (b.isVisible()) {
                    caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                                         Answer::No);
                    b.B_Sair->click();
                }
            });
            EXPECT_EQ(valor("select count(*) from orbex_ven.grupo_icms_beneficio_fiscal where "
                            "sequencial_item_grupo_icms = 912"),
                      c.mensagem ? "0" : "1");
        }
        i.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(Beneficios, OnlyTheUsersPermittedCompaniesAreOfferedAndAccepted)
{
    pg->exec("delete from orbex.usuario_empresa where usuario = 'GERENTE'");
    pg->exec("insert into orbex.usuario_empresa (usuario, codigo_empresa) values ('GERENTE', 1), ('GERENTE', 3)");
    noItem(912, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        noBeneficio(i, i.BeneficioFiscal->Spb_AdicionarBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            db::Query& q = *i.BeneficioFiscal->Qr_BeneficioFiscal;
            // Typed: a company outside the list is refused and its name and state cleared.
            caixas.expectMessage(MessageKind::Warning, "Empresa não permitida para o usuário.");
            // Company 2 is refused as not permitted, while 77 below gets the other message, for a
            // company that is not registered.
            digita(b.Edit_CodigoEmpresa, "2");
            caixas.verify();
            EXPECT_TRUE(q.fieldByName("UF").isNull());
            EXPECT_TRUE(q.fieldByName("RAZAO_SOCIAL").isNull());
            caixas.expectMessage(MessageKind::Warning, "Empresa não cadastrada.");
            digita(b.Edit_CodigoEmpresa, "77");
            caixas.verify();
            // Searched: only the permitted ones, by name.
            QStringList oferecidos;
            naPesquisa("Boi Forte", &oferecidos);
            b.SpB_Empresa->click();
            // Company 2 is missing because the user may not use it. 3 comes before 1 because the
            // rows are ordered by name: "Boi Forte" before "Frigorífico Sul".
            EXPECT_EQ(oferecidos, (QStringList{"3", "1"}));
            EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asFloat(), 3);
            EXPECT_EQ(q.fieldByName("UF").asString(), "MT");
            // The same text that "CP" gets for GO in the formula table: the formula for any state,
            // not the one of MS.
            EXPECT_EQ(q.fieldByName("FORMULA").asString(), "BASE_ICMS * ALIQUOTA_CREDITO_PRESUMIDO / 100");
            // Drops the new record, so leaving asks nothing. The editor itself is still open when
            // the steps end; `quandoAbrir` rejects it and sets `ficouAberta`, which this test does
            // not check.
            q.cancel();
        });
        i.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The history search shows each entry's type and reversal in words, and the chosen entry
// fills the code and its description.
TEST_F(Beneficios, TheHistorySearchShowsTypeAndReversalAndFillsTheHistory)
{
    noItem(912, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        noBeneficio(i, i.BeneficioFiscal->Spb_AdicionarBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            db::Query& q = *i.BeneficioFiscal->Qr_BeneficioFiscal;
            QStringList oferecidos;
            // Written out instead of using `naPesquisa`, which collects the first column only;
            // here three columns are read by their headings.
            quandoAbrir([] { return static_cast<QWidget*>(framework::F_PesquisaGlobal5); }, [&](QWidget&) {
                framework::TF_PesquisaGlobal5& d = *framework::F_PesquisaGlobal5;
                for (d.Query->first(); !d.Query->eof(); d.Query->next())
                    oferecidos << d.Query->fieldByName("Código Histórico").asString() + " "
                                      + d.Query->fieldByName("Tipo").asString() + " "
                                      + d.Query->fieldByName("Estorno").asString();
                d.Word_Search->setText("Estorno de crédito");
                d.B_Localiza->click();
            });
            b.B_HistoricoEFD->click();
            // Sorted so that the check does not depend on the order in which the search lists the
            // entries.
            oferecidos.sort();
            EXPECT_EQ(oferecidos, (QStringList{"1 Crédito Não", "2 Débito Sim", "3 Dedução Não"}));
            // "Estorno de crédito" is part of one description, the one of entry 2, and both the
            // code and the full description come from that row.
            EXPECT_EQ(q.fieldByName("ID_HISTORICO_ICMS").asFloat(), 2);
            EXPECT_EQ(q.fieldByName("HISTORICO_ICMS").asString(), "Estorno de crédito presumido");
            q.cancel();
        });
        i.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// With the unified chart the typed account decides the retention's cost object: its one
// linked object is filled in and locked, several leave it free, no cost centre clears it.
TEST_F(Beneficios, TheRetentionAccountDecidesTheCostObject)
{
    // Also switches on the unified chart of accounts, so it has to run before the screens open.
    test::criaContasDeRetencao(*pg);
    // `objeto` is the cost object expected after the account is typed, null when it must be
    // cleared, and `livre` tells whether the user may still change it. 77004 is left out because
    // it is refused, which the next test covers.
    const struct {
        const char* conta;
        QVariant objeto;
        const char* nome;
        bool livre;
    } casos[] = {
        {"77001", 8801, "Abate bovino", false},
        {"77002", 102, "Abate", true},
        {"77003", QVariant(), "", false},
        {"77005", 8803, "Expedição filial", false},
    };
    noItem(912, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        noBeneficio(i, i.BeneficioFiscal->Spb_AdicionarBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            db::Query& q = *i.BeneficioFiscal->Qr_BeneficioFiscal;
            // Ticked before an account is typed, since a new benefit opens with its retention
            // locked.
            b.DBCheckBox1->click();
            for (const auto& c : casos) {
                SCOPED_TRACE(c.conta);
                // Put back before each account so that filling, keeping and clearing can be told
                // apart: 77001 turns 102 into 8801, 77002 must leave 102 alone and 77003 must
                // empty it. Without this, 77002 would start from the 8801 of the row before.
                q.fieldByName("OBJETO_CUSTO_RETENCAO").setValue(102);
                q.fieldByName("NOME_OBJ_CUSTO").setValue(QStringLiteral("Abate"));
                digita(b.DBEdit15, QString::fromLatin1(c.conta));
                EXPECT_EQ(q.fieldByName("OBJETO_CUSTO_RETENCAO").value(), c.objeto);
                EXPECT_EQ(q.fieldByName("NOME_OBJ_CUSTO").asString(), QString::fromUtf8(c.nome));
                // The edit and its search button must agree, or a locked object could still be
                // changed through the search.
                EXPECT_EQ(!b.DBEdit16->isReadOnly(), c.livre);
                EXPECT_EQ(b.B_Objeto_Custo->isEnabled(), c.livre);
            }
            q.cancel();
        });
        i.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The retention account is looked up for the company the user works in: another company's
// account reads as unknown, a branch's is described.
TEST_F(Beneficios, TheRetentionAccountOfAnotherCompanyIsRefused)
{
    test::criaContasDeRetencao(*pg);
    noItem(912, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        noBeneficio(i, i.BeneficioFiscal->Spb_AdicionarBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            db::Query& q = *i.BeneficioFiscal->Qr_BeneficioFiscal;
            b.DBCheckBox1->click();
            // The account belongs to company 7, which is linked to company 1 in the branch table,
            // so it is found for the current company.
            digita(b.DBEdit15, "77005");
            EXPECT_EQ(q.fieldByName("NOME_CONTA_CONTABIL").asString(), "Da filial");
            caixas.expectMessage(MessageKind::Warning, "Conta Desativada!!");
            // 77004 belongs to company 3 and is stored as active; the box appears because the
            // lookup for company 1 does not find it.
            digita(b.DBEdit15, "77004");
            caixas.verify();
            // The name of 77005, filled in just before, must not stay beside a refused account.
            EXPECT_TRUE(q.fieldByName("NOME_CONTA_CONTABIL").isNull());
            // `digita` ended with Tab, so the refusal has to bring the focus back to the account.
            EXPECT_EQ(b.focusWidget(), b.DBEdit15);
            q.cancel();
        });
        i.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(Beneficios, SubstitutionFieldsOfTheBenefitGoIntoTheObservation)
{
    noItem(910, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        ASSERT_EQ(i.BeneficioFiscal->Qr_BeneficioFiscal->recordCount(), 1);
        noBeneficio(i, i.BeneficioFiscal->Spb_AtualizaBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            db::Query& q = *i.BeneficioFiscal->Qr_BeneficioFiscal;
            b.DBM_Observacao->setFocus();
            b.DBM_Observacao->selectAll();
            QTest::keyClick(b.DBM_Observacao, Qt::Key_Backspace);
            // The two spaces leave a gap for the field. "Conforme" has 8 letters, so position 9 is
            // between the spaces.
            QTest::keyClicks(b.DBM_Observacao, "Conforme  de hoje");
            QTextCursor cursor = b.DBM_Observacao->textCursor();
            cursor.setPosition(9);
            b.DBM_Observacao->setTextCursor(cursor);
            // F3 at the caret: only the fields of "CP" are offered.
            QStringList oferecidos;
            // Registered before F3, as the key press opens the search and returns after the
            // choice.
            naPesquisa("DECRETO", &oferecidos);
            QTest::keyClick(b.DBM_Observacao, Qt::Key_F3);
            EXPECT_EQ(oferecidos, (QStringList{"#DECRETO#", "#VALOR_CREDITO#"}));
            EXPECT_EQ(b.DBM_Observacao->toPlainText(), "Conforme #DECRETO# de hoje");
            // The button replaces the selection.
            cursor = b.DBM_Observacao->textCursor();
            cursor.setPosition(9);
            // "#DECRETO#" is 9 characters long, so 9 to 18 selects exactly the field inserted by
            // F3.
            cursor.setPosition(18, QTextCursor::KeepAnchor);
            b.DBM_Observacao->setTextCursor(cursor);
            naPesquisa("VALOR");
            b.B_AdicionaVariavelDados->click();
            EXPECT_EQ(b.DBM_Observacao->toPlainText(), "Conforme #VALOR_CREDITO# de hoje");
            b.B_Grava->click();
            EXPECT_FALSE(b.isVisible());
            (void)q;
        });
        i.B_Sair->click();
    });
    // Read after all the editors have closed, by the key of the benefit that was altered.
    EXPECT_EQ(valor("select observacao from orbex_ven.grupo_icms_beneficio_fiscal where id_grupo_icms_beneficio_fiscal = 501"),
              "Conforme #VALOR_CREDITO# de hoje");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(Beneficios, EarlierObservationsOfTheSameBenefitReplaceTheObservation)
{
    noItem(910, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        noBeneficio(i, i.BeneficioFiscal->Spb_AtualizaBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            QStringList oferecidas;
            // The dialog is looked up as a child of the benefit editor, since it has no global
            // pointer to poll; `findChild` gives null until it exists.
            quandoAbrir(
                [&b] { return static_cast<QWidget*>(b.findChild<grupo_icms::TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais*>()); },
                [&](QWidget& w) {
                    auto& d = static_cast<grupo_icms::TF_Grupo_Icms_Item_BeneficioFiscal_DadosAdicionais&>(w);
                    for (d.Qr_Formulas->first(); !d.Qr_Formulas->eof(); d.Qr_Formulas->next())
                        oferecidas << d.Qr_Formulas->field(0).asString();
                    // The walk ends past the last row, so the query goes back to the first one
                    // before it is accepted.
                    d.Qr_Formulas->first();
                    d.B_Grava->click();
                });
            b.B_SubstituirVariavelDados->click();
            // Benefit 501's own observation is not offered; benefit 502's is.
            EXPECT_EQ(oferecidas, QStringList{"Crédito presumido conforme Decreto 11.803/2005"});
            EXPECT_EQ(b.DBM_Observacao->toPlainText(), "Crédito presumido conforme Decreto 11.803/2005");
            // The replaced text counts as a change; No leaves benefit 501 as it was stored.
            caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", Answer::No);
            b.B_Sair->click();
        });
        i.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

struct CasoFormula {
    const char* beneficio;
    const char* uf;  // nullptr: none
    const char* formula;
};

// A formula of the state itself goes before the one for any state: "CP" in MS gets its own, while
// GO falls back to the general one. "ID" is asked without a state.
const CasoFormula kFormulas[] = {
    {"CP", "MS", "VALOR_ICMS * ALIQUOTA_CREDITO_PRESUMIDO / ALIQUOTA_ICMS"},  // the state's own
    {"CP", "GO", "BASE_ICMS * ALIQUOTA_CREDITO_PRESUMIDO / 100"},             // any state
    {"ID", nullptr, "BASE_ICMS * ALIQUOTA_BENEFICIO_FISCAL / 100"},
    {"RB", "MS", nullptr},                                                     // none defined
};

TEST_F(Beneficios, TheFormulaTextComesFromTheServer)
{
    for (const CasoFormula& c : kFormulas) {
        SCOPED_TRACE(c.beneficio);
        // Called without an open editor; a missing state is passed as a null value, not as empty
        // text.
        const db::Value f = TF_Grupo_Icms_Item_BeneficioFiscal::FormulaBeneficio(
            QString::fromLatin1(c.beneficio), c.uf ? db::Value(QString::fromLatin1(c.uf)) : db::Value());
        // Without a formula the value reads as empty text. The notice is not expected here, but in
        // the list further down.
        EXPECT_EQ(f.toString(), c.formula ? QString::fromUtf8(c.formula) : QString());
        // Inserted by SQL, so the save checks do not apply to rows with no company or decree. They
        // are stored before the item editor opens, which then reads them with its list.
        pg->exec(std::string("insert into orbex_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, "
                             "sequencial_item_grupo_icms, beneficio_fiscal, uf) values (nextval('orbex_ven.sq_grupo_icms_"
                             "beneficio_fiscal'), 913, '") + c.beneficio + "', " +
                 (c.uf ? std::string("'") + c.uf + "'" : std::string("null")) + ")");
    }
    // The list shows each benefit's formula, or the notice when there is none.
    noItem(913, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        db::Query& q = *i.BeneficioFiscal->Qr_BeneficioFiscal;
        QStringList formulas;
        for (q.first(); !q.eof(); q.next())
            formulas << q.fieldByName("BENEFICIO_FISCAL").asString() + ":" + q.fieldByName("FORMULA").asString();
        // Sorted to be free of the list's order: the BASE_ICMS line now comes before the
        // VALOR_ICMS line, although the row for MS was inserted first.
        formulas.sort();
        EXPECT_EQ(formulas, (QStringList{"CP:BASE_ICMS * ALIQUOTA_CREDITO_PRESUMIDO / 100",
                                         "CP:VALOR_ICMS * ALIQUOTA_CREDITO_PRESUMIDO / ALIQUOTA_ICMS",
                                         "ID:BASE_ICMS * ALIQUOTA_BENEFICIO_FISCAL / 100", "RB:" + kSemFormula}));
        i.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(Beneficios, ChoosingIdShowsTheResolutionPanelWhichTakesTheItemsRateAndReduction)
{
    noItem(913, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        noBeneficio(i, i.BeneficioFiscal->Spb_AdicionarBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            db::Query& q = *i.BeneficioFiscal->Qr_BeneficioFiscal;
            b.DBLookupComboBox1->setFocus();
            // `findText` gives -1 when the text is missing; the assertion stops the step before
            // that index is used.
            const int id = b.DBLookupComboBox1->findText("Isenção/Diferimento");
            ASSERT_GE(id, 0);
            b.DBLookupComboBox1->setCurrentIndex(id);
            // Qt emits `activated` for a choice made by the user and not for `setCurrentIndex`, so
            // the signal is sent by hand to run what a real choice would.
            emit b.DBLookupComboBox1->activated(id);
            EXPECT_EQ(q.fieldByName("BENEFICIO_FISCAL").asString(), "ID");
            EXPECT_FALSE(b.Pnl_Empresa->isVisible());
            EXPECT_FALSE(b.Pnl_GeraTitulo->isVisible());
            EXPECT_TRUE(b.Pnl_PossuiResolucao->isVisible());
            b.CkB_PossuiResolucao->click();
            // Ticking the box copies the rate 12 and the reduction 41.67 of item 913 into the
            // benefit; unticking it puts the reduction back to 0.
            EXPECT_EQ(q.fieldByName("ALIQUOTA_BENEFICIO_FISCAL").asFloat(), 12);
            EXPECT_NEAR(q.fieldByName("REDUCAO_BENEFICIO_FISCAL").asFloat(), 41.67, 1e-9);
            b.CkB_PossuiResolucao->click();
            EXPECT_EQ(q.fieldByName("REDUCAO_BENEFICIO_FISCAL").asFloat(), 0);
            q.cancel();
        });
        i.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The benefit editor on benefit 501 of item 910, for the docs (ORBEX_UPDATE_DOCS=1 writes into
// docs/, otherwise into the build folder).
TEST_F(Beneficios, PictureOfTheBenefitEditor)
{
    // An unset variable reads as 0, so the docs picture is replaced only when this is asked for.
    const QString pasta = qEnvironmentVariableIntValue("ORBEX_UPDATE_DOCS") == 1
                              ? qEnvironmentVariable("ORBEX_SOURCE_DIR") + QStringLiteral("/docs")
                              : qEnvironmentVariable("ORBEX_BINARY_DIR");
    noItem(910, [&](TF_Grupo_Icms_Item& i, TF_Grupo_Icms_Detalhe&) {
        noBeneficio(i, i.BeneficioFiscal->Spb_AtualizaBeneficioFiscal, [&](TF_Grupo_Icms_Item_BeneficioFiscal& b) {
            // Lets pending layout and paint events run before the window is grabbed.
            QApplication::processEvents();
            const QImage imagem = b.grab().toImage();
            ASSERT_FALSE(imagem.isNull());
            // `save` returns false when the file cannot be written, for instance when the folder
            // does not exist, and the test then fails.
            EXPECT_TRUE(imagem.save(pasta + QStringLiteral("/grupo-icms-beneficio.png")));
            // Nothing was changed, so no question is expected on leaving.
            b.B_Sair->click();
        });
        i.B_Sair->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
