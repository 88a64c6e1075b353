// The multiple-selection search on the real server: the wrapped statement, the word search
// with its value bound as a parameter, the marks, and what confirming returns.
#include "filterstest.h"
#include "pesquisacasos.h"

#include "framework/TF_PesquisaMultiplaSelecao.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace orbex;
using framework::TF_PesquisaMultiplaSelecao;

namespace {

// Opens the search dialog on a statement, acts in it as a user and checks the codes it returns.
// abre queues the actions and calls Open, which runs them while the dialog is modal; procura fills
// in and starts a search from inside them. A result without a value means cancelled, while an
// empty list means confirmed with no row marked. If just one row is left, its code is returned
// without a mark, and a search that finds one row closes the dialog by itself.
const QString kMotivos = QStringLiteral("SELECT CODIGO \"Motivo\", DESCRICAO \"Descrição\" FROM ORBEX.TESTE_MOTIVO");

class PesquisaMultiplaTest : public test::FiltersTest {
protected:
    void SetUp() override
    {
        FiltersTest::SetUp();
        pg->exec("CREATE TABLE orbex.teste_motivo (codigo numeric PRIMARY KEY, descricao varchar2(60));"
                 "INSERT INTO orbex.teste_motivo VALUES (1, 'BOI MAGRO'), (2, 'Boi Doente'), (3, 'VACA'),"
                 " (4, 'D''ÁGUA'), (5, 'NOVILHA')");
        dialogo.reset(ui::createForm<TF_PesquisaMultiplaSelecao>(nullptr));
    }
    std::optional<QStringList> abre(std::function<void()> acoes, const QString& sql = kMotivos,
                                    const QString& ordem = {})
    {
        // Has to come before Open, which returns only after these actions have closed the dialog.
        duranteModal(dialogo.get(), std::move(acoes));
        return dialogo->Open(sql, 1, 2, 3, ordem);
    }
    // Without caixa the search uses RadioMaiuscula. The column in ComboBox1 is left as it is, so a
    // test that needs another one selects it beforehand. The text is set before the click because
    // B_Localiza is disabled while the text is empty, and a disabled button ignores click().
    void procura(const QString& texto, QRadioButton* caixa = nullptr, const QString& operador = "Contendo")
    {
        (caixa ? caixa : dialogo->RadioMaiuscula)->setChecked(true);
        dialogo->ComboBox2->setCurrentText(operador);
        dialogo->Word_Search->setText(texto);
        dialogo->B_Localiza->click();
    }
    int linhas() { return dialogo->QueryConsulta->recordCount(); }
    std::unique_ptr<TF_PesquisaMultiplaSelecao> dialogo;
};

TEST_F(PesquisaMultiplaTest, OpeningWrapsTheStatementAndBindsTheGrid)
{
    auto r = abre(
        [&] {
            auto& d = *dialogo;
            // The given statement is wrapped so that each row gets a mark column SEL, starting at
            // 0, in front of its own columns. The order passed as Motivo with blanks around it
            // arrives trimmed and quoted.
            EXPECT_EQ(d.QueryConsulta->sql(),
                      (QStringList{"SELECT 0 SEL, V.* FROM (", "SELECT * FROM (", kMotivos, ")) V",
                                   "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY V.\"Motivo\""}));
            EXPECT_EQ(d.ComboBox1->count(), 2);
            EXPECT_EQ(d.ComboBox1->currentText(), "Descrição");
            EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");
            EXPECT_EQ(d.windowTitle(), "Pesquisa ");
            EXPECT_FALSE(d.B_Localiza->isEnabled());
            const auto& colunas = d.cxGrid1DBTableView1->columns();
            ASSERT_EQ(colunas.size(), 10u);
            EXPECT_TRUE(colunas[0].mark);
            EXPECT_EQ(colunas[2].field, "Descrição");
            EXPECT_TRUE(colunas[2].visible);
            EXPECT_FALSE(colunas[3].visible);
            EXPECT_TRUE(d.cxGrid1DBTableView1->model()->headerData(0, Qt::Horizontal).toString().trimmed().isEmpty());
            // Column 0 is the mark, so the code is in column 1; the fifth row by Motivo is 5.
            EXPECT_EQ(d.QueryConsulta->valueAt(4, 1).toString(), "5");
            d.B_OK->click();
        },
        kMotivos, " Motivo ");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isEmpty());  // several rows, none marked
    EXPECT_FALSE(dialogo->QueryConsulta->active());
}

TEST_F(PesquisaMultiplaTest, ASearchFindingOneRowConfirmsAtOnceWithItsValue)
{
    auto r = abre([&] { procura("vaca"); });
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, QStringList{"3"});
}

TEST_F(PesquisaMultiplaTest, TheOnlyRowOfTheStatementIsReturnedUnmarked)
{
    // Same click on B_OK as in the opening test, but with a single row the code comes back
    // although nothing was marked.
    auto r = abre([&] { dialogo->B_OK->click(); }, kMotivos + " WHERE CODIGO = 5");
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, QStringList{"5"});
}

TEST_F(PesquisaMultiplaTest, CaseOptionsOperatorsAndASecondSearchReplacingTheFirst)
{
    struct Caso {
        QString texto;
        // A pointer to member, so the table names the radio button and the dialog is applied to it
        // only when the case runs.
        QRadioButton* TF_PesquisaMultiplaSelecao::*caixa;
        QString operador;
        int esperadas;
    };
    // Worked counts: boi under RadioMaiuscula finds BOI MAGRO and Boi Doente, but none under
    // RadioIdentico. A capital A ends VACA, D'ÁGUA and NOVILHA, which makes 3, and the four other
    // texts sort before VACA.
    const Caso casos[] = {
        {"boi", &TF_PesquisaMultiplaSelecao::RadioMaiuscula, "Contendo", 2},
        {"boi", &TF_PesquisaMultiplaSelecao::RadioIdentico, "Contendo", 0},
        {"BOI", &TF_PesquisaMultiplaSelecao::RadioMinuscula, "Iniciado", 2},
        {"a", &TF_PesquisaMultiplaSelecao::RadioIdentico, "Finalizado", 0},
        {"A", &TF_PesquisaMultiplaSelecao::RadioIdentico, "Finalizado", 3},
        {"VACA", &TF_PesquisaMultiplaSelecao::RadioIdentico, "<", 4},
        {"'", &TF_PesquisaMultiplaSelecao::RadioMaiuscula, "Contendo", 1},
        {"x' OR 'a' = 'a", &TF_PesquisaMultiplaSelecao::RadioMaiuscula, "=", 0},
        {"%' --", &TF_PesquisaMultiplaSelecao::RadioIdentico, "Contendo", 0},
    };
    abre([&] {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto.toStdString() + " " + c.operador.toStdString());
            procura(c.texto, dialogo.get()->*c.caixa, c.operador);
            if (c.esperadas == 1) {
                EXPECT_FALSE(dialogo->isVisible());
                return;
            }
            EXPECT_EQ(linhas(), c.esperadas);
            EXPECT_EQ(dialogo->QueryConsulta->sql().count("/* Clausula WHERE */"), 1);
            const QStringList sql = dialogo->QueryConsulta->sql();
            // A new search has to replace the condition of the last one. The blank after WHERE
            // belongs to the prefix, and the marker line starts with a comment sign, so it is not
            // counted.
            EXPECT_EQ(std::count_if(sql.begin(), sql.end(), [](const QString& l) { return l.startsWith("WHERE "); }), 1);
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(dialogo->modalResult(), QDialog::Accepted);
}

// Numbers, dates and texts are searched by the condition the search dialogs build too.
TEST_F(PesquisaMultiplaTest, NumberDateAndTextColumns)
{
    pg->exec(test::kCriaTesteLote);
    for (const test::CasoPesquisa& c : test::casosPesquisa()) {
        SCOPED_TRACE(test::descreve(c));
        QStringList codigos;
        // The same dialog is opened again for each case, so what the previous case chose and
        // searched must not show in the next result.
        auto r = abre(
            [&] {
                QRadioButton* caixa = c.caixa == test::Caixa::Maiusculas   ? dialogo->RadioMaiuscula
                                      : c.caixa == test::Caixa::Minusculas ? dialogo->RadioMinuscula
                                                                           : dialogo->RadioIdentico;
                // Chosen after opening and before procura, which does not set the column.
                dialogo->ComboBox1->setCurrentText(c.coluna);
                procura(c.valor, caixa, c.operador);
                if (!dialogo->isVisible()) return;  // one row: confirmed at once
                // Marks every hit, so that the returned codes are exactly the rows the search
                // found.
                dialogo->b_SelecionarTodos->click();
                dialogo->B_OK->click();
            },
            test::kTesteLote);
        ASSERT_TRUE(r);
        codigos = *r;
        // Sorts as text, which makes the comparison independent of row order; the expected codes
        // must be in text order too, with 10 before 2.
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaMultiplaTest, MarkButtonsAndTheMarkedRowsReturned)
{
    auto r = abre([&] {
        auto& d = *dialogo;
        procura("o");  // BOI MAGRO, Boi Doente, NOVILHA
        ASSERT_EQ(linhas(), 3);
        d.QueryConsulta->next();
        d.b_SelecionarTodos->click();
        // Marking all rows must leave the current row where next() put it.
        EXPECT_EQ(d.QueryConsulta->recNo(), 2);
        d.b_DesmarcarTodos->click();
        // tick the second row as in the grid, then invert: the first and third stay marked
        const QModelIndex marca = d.cxGrid1DBTableView1->model()->index(1, 0);
        EXPECT_TRUE(d.cxGrid1DBTableView1->model()->setData(marca, Qt::Checked, Qt::CheckStateRole));
        d.b_InverterSelecao->click();
        d.B_OK->click();
    });
    ASSERT_TRUE(r);
    // Only the second hit, code 2, was ticked; inverting leaves the hits BOI MAGRO and NOVILHA
    // marked.
    EXPECT_EQ(*r, (QStringList{"1", "5"}));
}

// Enter in the search text searches and moves to the grid; Enter there confirms; F3 searches.
TEST_F(PesquisaMultiplaTest, KeysSearchAndConfirm)
{
    auto r = abre([&] {
        auto& d = *dialogo;
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        QTest::keyClicks(d.Word_Search, "boi");
        QTest::keyClick(d.Word_Search, Qt::Key_F3);
        EXPECT_EQ(linhas(), 2);
        // The x is typed and deleted again to edit the text after a search; with the o put in
        // front it then reads oboi.
        QTest::keyClicks(d.Word_Search, "x");
        QTest::keyClick(d.Word_Search, Qt::Key_Backspace);
        QTest::keyClick(d.Word_Search, Qt::Key_Home);
        QTest::keyClicks(d.Word_Search, "o");  // "oboi": nothing
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(linhas(), 0);
        // Enter moves to the grid even when the search found nothing.
        EXPECT_EQ(QApplication::focusWidget(), d.cxGrid1DBTableView1);
        d.Word_Search->setFocus();
        d.Word_Search->setText("o");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(linhas(), 3);
        EXPECT_EQ(QApplication::focusWidget(), d.cxGrid1DBTableView1);
        QTest::keyClick(d.cxGrid1DBTableView1, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(r);
    // Three rows and no mark: Enter in the grid confirms with an empty list, which is not the same
    // as cancelling.
    EXPECT_TRUE(r->isEmpty());
}

TEST_F(PesquisaMultiplaTest, MarksOnAnEmptyResultAndCancel)
{
    auto r = abre([&] {
        procura("nada disso");
        EXPECT_EQ(linhas(), 0);
        // With no rows to mark, both buttons must do nothing and raise no error, as the check of
        // errors at the end confirms.
        dialogo->b_SelecionarTodos->click();
        dialogo->b_InverterSelecao->click();
        dialogo->B_Cancela->click();
    });
    EXPECT_FALSE(r);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaMultiplaTest, AFailedSearchKeepsTheDialogOpen)
{
    auto r = abre([&] {
        // Finds no row and is no error. The one error counted below comes from um in the numeric
        // column Motivo, and it arrives in errors through the fixture's handler.
        procura("x", dialogo->RadioIdentico, "=");
        dialogo->ComboBox1->setCurrentText("Motivo");
        procura("um", dialogo->RadioIdentico, "=");  // not a number: refused before it reaches the server
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_EQ(errors.size(), 1);
        dialogo->Word_Search->clear();
        EXPECT_FALSE(dialogo->B_Localiza->isEnabled());
        dialogo->B_Cancela->click();
    });
    EXPECT_FALSE(r);
}

}  // namespace
