// The item editor's tab "Fundersul" on the server: shown by the configuration, its codes'
// descriptions filled on opening and on showing the tab (a browsed row too), the payable
// box that unlocks or erases the codes, the five exits, a search through F3 and the button,
// the rate's exit (an empty rate is no error) and the save check of a payable without its
// codes, with the row stored end to end; and its picture for the docs.
#include "contasretencao.h"
#include "editoritem.h"

#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "framework/PesquisaCampos.h"
#include "grupo_icms/PaginaFundersul.h"
#include "grupo_icms/TF_Grupo_Icms.h"
#include "grupo_icms/TF_Grupo_Icms_Detalhe.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"
#include "grupo_icms/ValidacaoItemGrupoIcms.h"
#include "host/Rotinas.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace orbex;
using grupo_icms::PaginaFundersul;
using grupo_icms::TF_Grupo_Icms;
using grupo_icms::TF_Grupo_Icms_Detalhe;
using grupo_icms::TF_Grupo_Icms_Item;
using test::digita;
using ui::MessageKind;

namespace {

// Item 911 of group 10 with a complete Fundersul payable.
const char* const kPayableCompleto =
    "update orbex_ven.item_grupo_icms set aliquota_fundersul = 2.5, gerar_titulo_pagar_fundersul = 1, "
    "empresa_local_fundersul = 1, especie_fundersul = 2, fornecedor_fundersul = 1, conta_contabil_fundersul = 21101, "
    "objeto_custo_fundersul = 101 where sequencial_item_grupo_icms = 911";

// In the order of `rotulos`, so entry k is the text expected in label k when `kPayableCompleto` is
// stored: company 1, species 2, supplier 1, account 21101 and cost object 101. Changing a code in
// that update means changing its text here.
const char* const kDescricoes[] = {"Frigorífico Sul Pecuária Ltda", "NF - Nota fiscal",
                                   "Cooperativa dos Pecuaristas de Ribas Ltda", "Fornecedores de gado",
                                   "Compra de gado"};

// The fund is on for the tests of this fixture unless one updates the configuration again before
// opening the editor. The fixture also makes sure the global search form exists, since F3 and the
// code buttons open it.
class AbaFundersul : public test::EditorItem {
protected:
    void SetUp() override
    {
        EditorItem::SetUp();
        pg->exec("update orbex.config_orbex set utiliza_fundersul = 1");
        // Remembers whether this fixture made the form, so that `TearDown` deletes only what it
        // created and leaves a form that was already there.
        criouPesquisa = !framework::F_PesquisaGlobal2;
        if (criouPesquisa) framework::F_PesquisaGlobal2 = ui::createForm<framework::TF_PesquisaGlobal2>(nullptr);
    }
    void TearDown() override
    {
        lista.reset();
        if (criouPesquisa) {
            delete framework::F_PesquisaGlobal2;
            // Has to go back to null: the next `SetUp` creates a form only when the pointer is
            // null and would otherwise take a deleted form for a live one.
            framework::F_PesquisaGlobal2 = nullptr;
        }
        EditorItem::TearDown();
    }
    // Runs `passos` in the item editor of item 911 (group 10) opened for alteration; what
    // the steps leave unsaved is cancelled.
    void noItem(std::function<void(TF_Grupo_Icms_Item&, db::Query&)> passos) { EditorItem::noItem(10, false, 911, passos); }
    bool criouPesquisa = false;
};

using test::mostraAba;

// This list, `botoes` and `rotulos` share one order: company, species, supplier, account, cost
// object. The tests pair edit, button and label by index, as do `kDescricoes` and `Saida::indice`,
// so a change of order must be made in all of them.
std::vector<ui::DBEdit*> codigos(PaginaFundersul& p)
{
    return {p.DBE_EmpresaLocal, p.DBE_Especie, p.DBE_Fornecedor, p.DBE_ContaContabil, p.DBE_ObjetoCusto};
}
std::vector<QToolButton*> botoes(PaginaFundersul& p)
{
    return {p.B_EmpresaLocalFundersul, p.B_EspecieFundersul, p.B_FornecedorFundersul, p.B_ContaContabilFundersul,
            p.B_ObjetoCustoFundersul};
}
std::vector<QLabel*> rotulos(PaginaFundersul& p)
{
    return {p.LBL_DescEmpresa, p.LBL_DescEspecie, p.LBL_DescFornecedor, p.LBL_DescContaContabil, p.LBL_DescObjetoCusto};
}

// The five codes and buttons unlocked (white) or locked (menu colour).
void esperaCodigos(PaginaFundersul& p, bool livres)
{
    for (ui::DBEdit* e : codigos(p)) {
        EXPECT_EQ(e->isEnabled(), livres) << e->objectName().toStdString();
        EXPECT_EQ(e->palette().color(QPalette::Base), livres ? QColor(Qt::white) : host::CorMenu())
            << e->objectName().toStdString();
    }
    // The buttons are checked for their enabled state alone; the colour is a sign of the edits.
    for (QToolButton* b : botoes(p)) EXPECT_EQ(b->isEnabled(), livres) << b->objectName().toStdString();
}

TEST_F(AbaFundersul, TheControlsOfTheTabWithTheirCaptionsAndColumnsStartLocked)
{
    // Overrides the value set in `SetUp`, and must run before `noItem` opens the editor.
    pg->exec("update orbex.config_orbex set utiliza_fundersul = 0");
    noItem([](TF_Grupo_Icms_Item& i, db::Query&) {
        PaginaFundersul& p = *i.Fundersul;
        EXPECT_EQ(p.TBS_Fundersul->objectName(), "TBS_Fundersul");
        EXPECT_EQ(i.PageControl1->tabText(i.PageControl1->indexOf(p.TBS_Fundersul)), "Fundersul");
        EXPECT_EQ(p.DBE_Aliquota->field()->fieldName(), "ALIQUOTA_FUNDERSUL");
        // Caption labels have no member of their own here; they are found by the name "lbl" plus
        // the edit's object name, so renaming an edit also breaks this lookup.
        EXPECT_EQ(p.TBS_Fundersul->findChild<QLabel*>("lblDBE_Aliquota")->text(), "Aliquota");
        EXPECT_EQ(p.TBS_Fundersul->findChild<QLabel*>("lblUnidadeDBE_Aliquota")->text(), "%");
        EXPECT_EQ(p.DBCHK_GeraTituloPagar->text(), "Gerar Titulo Pagar");
        EXPECT_EQ(p.DBCHK_GeraTituloPagar->field()->fieldName(), "GERAR_TITULO_PAGAR_FUNDERSUL");
        const char* colunas[] = {"EMPRESA_LOCAL_FUNDERSUL", "ESPECIE_FUNDERSUL", "FORNECEDOR_FUNDERSUL",
                                 "CONTA_CONTABIL_FUNDERSUL", "OBJETO_CUSTO_FUNDERSUL"};
        const char* legendas[] = {"Empresa Local", "Espécie", "Fornecedor", "Conta Contábil", "Objeto Custo"};
        const char* nomesBotoes[] = {"B_EmpresaLocalFundersul", "B_EspecieFundersul", "B_FornecedorFundersul",
                                     "B_ContaContabilFundersul", "B_ObjetoCustoFundersul"};
        const char* nomesRotulos[] = {"LBL_DescEmpresa", "LBL_DescEspecie", "LBL_DescFornecedor",
                                      "LBL_DescContaContabil", "LBL_DescObjetoCusto"};
        // The four arrays above follow the order of `codigos`, so index k picks the column,
        // caption, button and label of the same code.
        for (int k = 0; k < 5; ++k) {
            ui::DBEdit* e = codigos(p)[k];
            EXPECT_EQ(e->field()->fieldName(), colunas[k]);
            EXPECT_EQ(p.TBS_Fundersul->findChild<QLabel*>("lbl" + e->objectName())->text(), QString::fromUtf8(legendas[k]));
            EXPECT_EQ(botoes(p)[k]->objectName(), nomesBotoes[k]);
            EXPECT_EQ(rotulos(p)[k]->objectName(), nomesRotulos[k]);
            // Without the fund nothing filled the labels at opening.
            EXPECT_EQ(rotulos(p)[k]->text(), "-");
            EXPECT_FALSE(e->isEnabled());
            EXPECT_FALSE(botoes(p)[k]->isEnabled());
        }
    });
    // Checked after `noItem` has returned, so that errors raised while the editor closes count
    // too.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// One opening of the editor: `utiliza` goes to the configuration and `titulo` to the item's
// payable box, while `aba` is the expected visibility of the tab.
struct Abertura {
    const char* caso;
    int utiliza;
    bool titulo;
    bool aba;
};

TEST_F(AbaFundersul, TheConfigurationShowsTheTabAndOpeningAndShowingItFillTheDescriptions)
{
    // The first case keeps the payable ticked and all five codes stored, so labels left at "-"
    // there can only come from the fund being off, not from missing data.
    const Abertura casos[] = {
        {"without the fund", 0, true, false},
        {"payable ticked", 1, true, true},
        {"payable not ticked", 1, false, true},
    };
    for (const Abertura& c : casos) {
        SCOPED_TRACE(c.caso);
        pg->exec("update orbex.config_orbex set utiliza_fundersul = " + std::to_string(c.utiliza));
        pg->exec(kPayableCompleto);
        // Must come after `kPayableCompleto`, which sets the payable to 1; in the other order the
        // third case would open with the box ticked.
        pg->exec("update orbex_ven.item_grupo_icms set gerar_titulo_pagar_fundersul = " + std::to_string(c.titulo ? 1 : 0) +
                 " where sequencial_item_grupo_icms = 911");
        // The editor is opened once per case within the same test, so the count of openings starts
        // again from zero each time.
        aberturas = 0;
        noItem([&](TF_Grupo_Icms_Item& i, db::Query& r) {
            PaginaFundersul& p = *i.Fundersul;
            EXPECT_EQ(i.PageControl1->isTabVisible(i.PageControl1->indexOf(i.TBS_Fundersul)), c.aba);
            // Read before `mostraAba` is called, so these texts come from the opening and not from
            // showing the tab.
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(rotulos(p)[k]->text(), c.utiliza ? QString::fromUtf8(kDescricoes[k]) : QStringLiteral("-"));
            // Leaves only the lambda: the case ends here, since a hidden tab cannot be shown, and
            // the loop goes on with the next one.
            if (!c.aba) return;
            // On a browsed row too: the tab's show fills the labels again.
            r.cancel();
            ASSERT_EQ(r.state(), db::DataSetState::Browse);
            // The opening has already filled the labels. Overwriting them makes sure that the
            // descriptions found below were written by showing the tab.
            for (QLabel* l : rotulos(p)) l->setText("-");
            mostraAba(i, i.TBS_Fundersul);
            for (int k = 0; k < 5; ++k) EXPECT_EQ(rotulos(p)[k]->text(), QString::fromUtf8(kDescricoes[k]));
            // The lock follows the stored payable even on a row that is not being edited.
            esperaCodigos(p, c.titulo);
            EXPECT_EQ(r.state(), db::DataSetState::Browse) << "showing the tab writes nothing";
            EXPECT_EQ(r.fieldByName("EMPRESA_LOCAL_FUNDERSUL").asInteger(), 1);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(AbaFundersul, TickingThePayableUnlocksTheCodesAndClearingItErasesThem)
{
    pg->exec(kPayableCompleto);
    // Leaves a row with the payable off but all its codes still stored. Only from such a row can
    // the test tell that ticking keeps the codes and that clearing the box is what erases them.
    pg->exec("update orbex_ven.item_grupo_icms set gerar_titulo_pagar_fundersul = 0 where sequencial_item_grupo_icms = 911");
    noItem([](TF_Grupo_Icms_Item& i, db::Query& r) {
        PaginaFundersul& p = *i.Fundersul;
        mostraAba(i, i.TBS_Fundersul);
        esperaCodigos(p, false);
        p.DBCHK_GeraTituloPagar->click();
        // The click reaches the column at once, without leaving the box or saving.
        EXPECT_EQ(r.fieldByName("GERAR_TITULO_PAGAR_FUNDERSUL").asInteger(), 1);
        esperaCodigos(p, true);
        EXPECT_EQ(r.fieldByName("CONTA_CONTABIL_FUNDERSUL").asInteger(), 21101) << "ticking clears nothing";
        EXPECT_EQ(p.LBL_DescContaContabil->text(), "Fornecedores de gado");
        p.DBCHK_GeraTituloPagar->click();
        EXPECT_EQ(r.fieldByName("GERAR_TITULO_PAGAR_FUNDERSUL").asInteger(), 0);
        esperaCodigos(p, false);
        for (const char* coluna : {"EMPRESA_LOCAL_FUNDERSUL", "ESPECIE_FUNDERSUL", "FORNECEDOR_FUNDERSUL",
                                   "CONTA_CONTABIL_FUNDERSUL", "OBJETO_CUSTO_FUNDERSUL"})
            EXPECT_TRUE(r.fieldByName(coluna).isNull()) << coluna;
        // Erased codes give an empty label, not the "-" a label shows before anything has filled
        // it.
        for (QLabel* l : rotulos(p)) EXPECT_EQ(l->text(), "") << l->objectName().toStdString();
        EXPECT_DOUBLE_EQ(r.fieldByName("ALIQUOTA_FUNDERSUL").asFloat(), 2.5) << "the rate stays";
        // Ticking again does not bring the codes back.
        p.DBCHK_GeraTituloPagar->click();
        esperaCodigos(p, true);
        EXPECT_TRUE(r.fieldByName("EMPRESA_LOCAL_FUNDERSUL").isNull());
        EXPECT_EQ(p.LBL_DescEmpresa->text(), "");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// One code's exit: a value that is found with its description, and one that is not found with the
// message it brings.
struct Saida {
    int indice;  // in company, species, supplier, account, cost object
    const char* achado;
    const char* descricao;
    const char* inexistente;
    // Part of the expectation, because the kind differs between the codes: an unknown company is
    // an error, the other four are warnings.
    MessageKind tipo;
    const char* mensagem;
};

// The texts differ in punctuation from code to code and are written here exactly as expected, so
// they cannot be merged into one pattern. The species label joins two parts: key 6 is shown as "NC
// - Nota de crédito (não contabiliza)".
const Saida kSaidas[] = {
    {0, "2", "Frigorífico Sul Pecuária Ltda - Filial Goiás", "77", MessageKind::Error, "Empresa não encontrada. Verifique!"},
    {1, "6", "NC - Nota de crédito (não contabiliza)", "77", MessageKind::Warning,
     "Espécie não encontrada, por favor, verifique!"},
    {2, "2", "Leilões Pantanal Ltda", "77", MessageKind::Warning, "Fornecedor não encontrado. por favor, verifique!"},
    {3, "11306", "Adiantamento a fornecedores de gado", "77", MessageKind::Warning,
     "Conta Contábil não encontrada, por favor, verifique"},
    {4, "102", "Abate", "77", MessageKind::Warning, "Objeto Custo não encontrado, por favor, verifique!"},
};

TEST_F(AbaFundersul, EachCodeIsDescribedOnExitAndAnUnknownOneIsRefused)
{
    noItem([this](TF_Grupo_Icms_Item& i, db::Query& r) {
        PaginaFundersul& p = *i.Fundersul;
        mostraAba(i, i.TBS_Fundersul);
        // The codes start locked on this item, so the payable has to be ticked before anything can
        // be typed into them.
        p.DBCHK_GeraTituloPagar->click();
        for (const Saida& c : kSaidas) {
            ui::DBEdit* e = codigos(p)[c.indice];
            QLabel* l = rotulos(p)[c.indice];
            SCOPED_TRACE(e->objectName().toStdString());
            digita(e, c.achado);
            QApplication::processEvents();
            EXPECT_EQ(l->text(), QString::fromUtf8(c.descricao));
            EXPECT_EQ(e->field()->asString(), c.achado);

            // The message has to be announced before the typing that triggers it; `verify` then
            // confirms that it came.
            caixas.expectMessage(c.tipo, QString::fromUtf8(c.mensagem));
            digita(e, c.inexistente);
            QApplication::processEvents();
            caixas.verify();
            EXPECT_EQ(QApplication::focusWidget(), e) << "the focus stays in the refused code";
            EXPECT_EQ(l->text(), "");
            EXPECT_EQ(e->field()->asString(), c.inexistente) << "the typed value stays";
            caixas.expectMessage(c.tipo, QString::fromUtf8(c.mensagem));
            // Running the exit directly on the refused value must refuse it again with the same
            // message. A refusal that was remembered and skipped the second time would let the bad
            // code through.
            EXPECT_FALSE(p.Campos.sai(e->objectName()));
            caixas.verify();

            // A blank code has no description, at once and on exit.
            digita(e, c.achado);
            EXPECT_EQ(l->text(), QString::fromUtf8(c.descricao));
            // With the focus in the edit and no exit run, two spaces already count as blank, so
            // the label is emptied by the change of text itself.
            e->setFocus();
            e->setText("  ");
            EXPECT_EQ(l->text(), "");
            // The label is empty already; a marker is put in it so that the next check proves the
            // exit clears it too.
            l->setText("-");
            digita(e, "");
            QApplication::processEvents();
            EXPECT_EQ(l->text(), "");
            // An emptied code is stored as null, not as 0 or as an empty text.
            EXPECT_TRUE(r.fieldByName(e->field()->fieldName()).isNull());
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The account is described only for the company the user works in (or a branch of it).
TEST_F(AbaFundersul, TheAccountOfAnotherCompanyIsNotDescribed)
{
    test::criaContasDeRetencao(*pg);
    noItem([this](TF_Grupo_Icms_Item& i, db::Query&) {
        PaginaFundersul& p = *i.Fundersul;
        mostraAba(i, i.TBS_Fundersul);
        p.DBCHK_GeraTituloPagar->click();
        digita(p.DBE_ContaContabil, "77005");
        QApplication::processEvents();
        EXPECT_EQ(p.LBL_DescContaContabil->text(), "Da filial");
        caixas.expectMessage(MessageKind::Warning, "Conta Contábil não encontrada, por favor, verifique");
        // Refused with the same message and the same empty label as the unknown account 77 in
        // `kSaidas`; the user is not told that the account belongs elsewhere.
        digita(p.DBE_ContaContabil, "77004");
        QApplication::processEvents();
        caixas.verify();
        EXPECT_EQ(p.LBL_DescContaContabil->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), p.DBE_ContaContabil);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(AbaFundersul, F3AndTheButtonSearchTheCodesOnlyWhileTheyAreUnlocked)
{
    noItem([this](TF_Grupo_Icms_Item& i, db::Query& r) {
        PaginaFundersul& p = *i.Fundersul;
        mostraAba(i, i.TBS_Fundersul);
        // Locked: F3 opens nothing.
        QTest::keyClick(p.DBE_Especie, Qt::Key_F3);
        // Reaching the item editor already counts two openings. The number still being 2 after F3
        // shows that no search was opened.
        EXPECT_EQ(aberturas, 2);

        p.DBCHK_GeraTituloPagar->click();
        QStringList colunas;
        // Both start at -1, a value neither check below accepts, so the test fails if the search
        // never opens instead of passing on a leftover 0.
        int operador = -1, coluna = -1;
        // Registered before the key press, because the search is worked and closed while
        // `keyClick` is still running; the values it collects are read right after.
        quandoAbrir([] { return static_cast<QWidget*>(framework::F_PesquisaGlobal2); }, [&](QWidget&) {
            framework::TF_PesquisaGlobal2& d = *framework::F_PesquisaGlobal2;
            colunas = d.Query->fieldNames();
            operador = d.ComboBox2->currentIndex();
            coluna = d.ComboBox1->currentIndex();
            d.Word_Search->setText("fiscal");
            d.B_Pesquisa->click();
            EXPECT_EQ(d.Query->recordCount(), 1);
            d.B_OK->click();
        });
        p.DBE_Especie->setFocus();
        QTest::keyClick(p.DBE_Especie, Qt::Key_F3);
        EXPECT_EQ(colunas, QStringList({"Cód", "Descrição", "Código"}));
        EXPECT_EQ(operador, 0);
        // Index 1 is the choice the search starts with, and "fiscal" finds "Nota fiscal" without
        // the test picking another column.
        EXPECT_EQ(coluna, 1);
        EXPECT_EQ(r.fieldByName("ESPECIE_FUNDERSUL").asInteger(), 2) << "the species key, not its code";
        EXPECT_EQ(p.LBL_DescEspecie->text(), "NF - Nota fiscal");

        // The account search: the company is bound, only leaf accounts are offered.
        QStringList contas;
        quandoAbrir([] { return static_cast<QWidget*>(framework::F_PesquisaGlobal2); }, [&](QWidget&) {
            framework::TF_PesquisaGlobal2& d = *framework::F_PesquisaGlobal2;
            EXPECT_TRUE(d.Query->sqlText().contains(":CODIGO_EMPRESA"));
            // Walks the whole list before the word search narrows it, so the checks on accounts
            // with children cover everything offered and not just the row for 21305.
            for (d.Query->first(); !d.Query->eof(); d.Query->next()) contas << d.Query->field(1).asString();
            d.Word_Search->setText("21305");
            d.B_Pesquisa->click();
            d.B_OK->click();
        });
        p.B_ContaContabilFundersul->click();
        EXPECT_TRUE(contas.contains("21101"));
        EXPECT_FALSE(contas.contains("1")) << "an account with children is not offered";
        EXPECT_FALSE(contas.contains("2"));
        EXPECT_EQ(r.fieldByName("CONTA_CONTABIL_FUNDERSUL").asInteger(), 21305);
        EXPECT_EQ(p.LBL_DescContaContabil->text(), "Funrural a recolher");
    });
    // The two openings of the editor plus one search by F3 and one by the button. Any extra search
    // window would raise the number.
    EXPECT_EQ(aberturas, 4);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// One rate typed into the edit. `gravado` is compared with the column's number turned back into
// text, so "3,5" typed with a comma is expected as "3.5".
struct Aliquota {
    const char* texto;
    const char* mensagem;  // empty: accepted
    const char* gravado;   // the column afterwards ("" for empty)
};

TEST_F(AbaFundersul, TheRateMayBeEmptyButNeverNegativeNorText)
{
    // The order matters: the empty text follows 3,5 to show that a stored rate can be removed, and
    // 0 follows the refused -1 to show that correcting the value releases the field.
    const Aliquota casos[] = {
        {"3,5", "", "3.5"},
        {"", "", ""},
        {"-1", "A Porcentagem da Aliquota não pode ser negativa. Verifique!", "-1"},
        {"0", "", "0"},
    };
    noItem([&](TF_Grupo_Icms_Item& i, db::Query& r) {
        PaginaFundersul& p = *i.Fundersul;
        mostraAba(i, i.TBS_Fundersul);
        for (const Aliquota& c : casos) {
            SCOPED_TRACE(c.texto);
            // The first character decides: an empty message is a lone terminator, which reads as
            // false, so no message box is announced for accepted rates.
            if (*c.mensagem) caixas.expectMessage(MessageKind::Error, QString::fromUtf8(c.mensagem));
            digita(p.DBE_Aliquota, c.texto);
            QApplication::processEvents();
            caixas.verify();
            // The focus must stay in the edit for a refused rate and must leave it for an accepted
            // one. The refusal does not undo the value: -1 is already in the column.
            EXPECT_EQ(QApplication::focusWidget() == p.DBE_Aliquota, *c.mensagem != 0);
            const db::Field& f = r.fieldByName("ALIQUOTA_FUNDERSUL");
            EXPECT_EQ(f.isNull() ? QString() : QString::number(f.asFloat()), c.gravado);
        }
        // A text that is no number is refused, never read as 0.
        p.DBE_Aliquota->setText("abc");
        caixas.expectMessage(MessageKind::Error, "'abc' não é uma Porcentagem da Aliquota válida. Verifique!");
        // The exit is called directly because typed text would be stopped earlier, by the edit's
        // own conversion, as the next test shows. The exit reports the problem itself and then
        // throws `db::Abort` to stop.
        EXPECT_THROW(p.DBE_AliquotaExit(), db::Abort);
        caixas.verify();
        // Emptying the edit also keeps "abc" from being left behind when the editor is closed.
        p.DBE_Aliquota->setText("");
        EXPECT_NO_THROW(p.DBE_AliquotaExit());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(AbaFundersul, TypingATextIntoTheRateIsRefusedWithAClearMessage)
{
    noItem([this](TF_Grupo_Icms_Item& i, db::Query& r) {
        PaginaFundersul& p = *i.Fundersul;
        mostraAba(i, i.TBS_Fundersul);
        digita(p.DBE_Aliquota, "abc");
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), p.DBE_Aliquota);
        EXPECT_DOUBLE_EQ(r.fieldByName("ALIQUOTA_FUNDERSUL").asFloat(), 0) << "the stored rate stays";
        // Asserted rather than expected, since the next check reads the first entry and must not
        // run on an empty list.
        ASSERT_EQ(erros.size(), 1);
        // The edit's conversion refuses it before the exit runs, naming the value and the column.
        EXPECT_EQ(erros[0], "'abc' não é um valor válido para o campo ALIQUOTA_FUNDERSUL");
        // This error was expected. It is removed so that the check at the end of the test reports
        // only others.
        erros.clear();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A required column to empty, and the object name of the edit that must receive the focus when the
// save is refused.
struct Falta {
    const char* coluna;
    const char* foco;
};

// One text for all four missing codes; only the focus tells which one is absent. The trailing
// space belongs to the expected message.
const QString kSemCodigos = QStringLiteral(
    "Quando marcar o campo \"Gerar Titulo Pagar\" na aba Fundersul, é necessário informar os campos: Empresa Local, "
    "Espécie, Fornecedor e Conta Contábil! ");

TEST_F(AbaFundersul, APayableWithoutItsCodesIsRefusedOnSaveAndACompleteOneIsStored)
{
    const Falta faltas[] = {
        {"EMPRESA_LOCAL_FUNDERSUL", "DBE_EmpresaLocal"},
        {"ESPECIE_FUNDERSUL", "DBE_Especie"},
        {"FORNECEDOR_FUNDERSUL", "DBE_Fornecedor"},
        {"CONTA_CONTABIL_FUNDERSUL", "DBE_ContaContabil"},
    };
    const std::pair<const char*, int> completo[] = {{"EMPRESA_LOCAL_FUNDERSUL", 1},
                                                    {"ESPECIE_FUNDERSUL", 2},
                                                    {"FORNECEDOR_FUNDERSUL", 1},
                                                    {"CONTA_CONTABIL_FUNDERSUL", 21101}};
    noItem([&](TF_Grupo_Icms_Item& i, db::Query& r) {
        PaginaFundersul& p = *i.Fundersul;
        mostraAba(i, i.TBS_Fundersul);
        p.DBCHK_GeraTituloPagar->click();
        for (const Falta& f : faltas) {
            SCOPED_TRACE(f.coluna);
            // All four codes are filled again in each round so that just one is missing. Without
            // this the company emptied in the first round would still be null in the second, and
            // the focus would go to it instead of the species.
            for (const auto& [coluna, valor] : completo) r.fieldByName(coluna).setValue(valor);
            r.fieldByName(f.coluna).clear();
            // Moves to another tab first, so that finding the Fundersul tab current afterwards
            // proves the refusal brought it back.
            i.PageControl1->setCurrentWidget(i.TabGeral);
            caixas.expectMessage(MessageKind::Error, kSemCodigos);
            i.B_Grava->click();
            QApplication::processEvents();
            caixas.verify();
            ASSERT_TRUE(i.isVisible());
            EXPECT_EQ(i.PageControl1->currentWidget(), i.TBS_Fundersul);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), f.foco);
            // The dataset already holds a ticked payable, so the 0 read from the table shows that
            // the refused save did not reach the database. `valor` is the query helper here; the
            // loop variable of the same name ended with its loop.
            EXPECT_EQ(valor("select gerar_titulo_pagar_fundersul from orbex_ven.item_grupo_icms where "
                            "sequencial_item_grupo_icms = 911"),
                      "0")
                << "nothing stored";
        }
        // The cost object is not required.
        for (const auto& [coluna, valor] : completo) r.fieldByName(coluna).setValue(valor);
        // Set to null on purpose, as it is the one code of the five that the save may find empty.
        r.fieldByName("OBJETO_CUSTO_FUNDERSUL").clear();
        r.fieldByName("ALIQUOTA_FUNDERSUL").setValue(2.5);
        i.B_Grava->click();
        EXPECT_FALSE(i.isVisible());
    });
    // The row is compared as one text. In SQL, joining a null makes the whole result null, so the
    // empty cost object has to be turned into "-" by `coalesce`.
    EXPECT_EQ(valor("select aliquota_fundersul || '/' || gerar_titulo_pagar_fundersul || '/' || empresa_local_fundersul "
                    "|| '/' || especie_fundersul || '/' || fornecedor_fundersul || '/' || conta_contabil_fundersul || "
                    "'/' || coalesce(objeto_custo_fundersul::text, '-') from orbex_ven.item_grupo_icms where "
                    "sequencial_item_grupo_icms = 911"),
              "2.5/1/1/2/1/21101/-");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(AbaFundersul, WithoutTheFundAPayableWithoutCodesIsNotChecked)
{
    pg->exec("update orbex.config_orbex set utiliza_fundersul = 0");
    // Makes sure the configuration reader sees the change, so that the save below passes because
    // the fund is off.
    EXPECT_EQ(grupo_icms::LeConfiguracaoGrupoIcms().utiliza_fundersul, 0);
    noItem([](TF_Grupo_Icms_Item& i, db::Query& r) {
        // Written straight to the dataset because the tab with the box is hidden when the fund is
        // off. The four codes stay empty, the same state the previous test sees refused.
        r.fieldByName("GERAR_TITULO_PAGAR_FUNDERSUL").setValue(1);
        i.B_Grava->click();
        EXPECT_FALSE(i.isVisible());
    });
    // The payable is stored as ticked with no company, which shows that the save neither refused
    // the row nor cleared the box.
    EXPECT_EQ(valor("select gerar_titulo_pagar_fundersul || '/' || coalesce(empresa_local_fundersul::text, '-') from "
                    "orbex_ven.item_grupo_icms where sequencial_item_grupo_icms = 911"),
              "1/-");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(AbaFundersul, PictureOfTheFundersulTab)
{
    pg->exec(kPayableCompleto);
    noItem([](TF_Grupo_Icms_Item& i, db::Query&) {
        mostraAba(i, i.TBS_Fundersul);
        EXPECT_EQ(i.Fundersul->LBL_DescObjetoCusto->text(), "Compra de gado");
        // A fixed size keeps the picture's layout the same from run to run; the pending events are
        // then processed so that the grab sees the resized form.
        i.resize(820, 760);
        QApplication::processEvents();
        // The picture goes to the docs folder of the sources only when the variable is exactly 1.
        // An ordinary run writes to the build folder and leaves the sources unchanged.
        const QString pasta = qEnvironmentVariableIntValue("ORBEX_UPDATE_DOCS") == 1
                                  ? qEnvironmentVariable("ORBEX_SOURCE_DIR") + QStringLiteral("/docs")
                                  : qEnvironmentVariable("ORBEX_BINARY_DIR");
        const QImage imagem = i.grab().toImage();
        ASSERT_FALSE(imagem.isNull());
        // `save` returns false when the folder does not exist or cannot be written, so a wrong or
        // unset directory variable can show up here as a failure.
        EXPECT_TRUE(imagem.save(pasta + QStringLiteral("/grupo-icms-fundersul.png")));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
