// Global search dialogs on the real server: the condition built from a bound value,
// automatic choice of a single match, operator preselection, title order, cancel, the
// flavour-1 word search with its order recovery, and the multiple selection.
#include "frameworktest.h"
#include "pesquisacasos.h"

#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal5Report.h"
#include "db/Errors.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace orbex;
using framework::pgSingle;
using framework::pgWordSearch;

namespace {

// The order of the columns matters: the dialogs address them by position from 1, so a result field
// of 1 returns the code and 2 returns the name.
const QString kPessoas = "SELECT CODIGO, NOME, ATIVO FROM ORBEX.TESTE_PESSOA";

// Fixture with a table of eight people and helpers that fill in a search dialog. A test first
// hands its steps to duranteModal and then calls Open, which does not return until the dialog has
// closed; the steps run in between.
class PesquisaTest : public test::FrameworkTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the connection used on the next line has to be ready.
        FrameworkTest::SetUp();
        // The names carry characters with a meaning in SQL: apostrophe, backslash, percent,
        // comment signs and a whole statement. Codes 4 and 6 are inactive, which leaves six active
        // rows; codes 2 and 22 share their first digit, and three names begin with B.
        pg->exec("CREATE TABLE orbex.teste_pessoa (codigo numeric PRIMARY KEY, nome varchar2(60), ativo numeric(1));"
                 "INSERT INTO orbex.teste_pessoa VALUES (1, 'Alfa', 1), (2, 'Beta', 1), (3, 'D''Ávila', 1),"
                 " (4, 'Barra\\invertida', 0), (5, '100% puro', 1), (6, 'x -- y /* z */', 0),"
                 " (7, '''; DROP TABLE orbex.teste_pessoa; --', 1), (22, 'Bento', 1)");
    }
    template <typename D>
    D* dialogo()
    {
        // No parent, so the fixture owns the dialog; one dialog can be opened several times in a
        // test.
        auto* d = ui::createForm<D>(nullptr);
        owned.emplace_back(d);
        return d;
    }
    // Chooses column, operator, case option and value as a user does.
    static void escolhe(framework::TF_PesquisaCampos* d, const QString& coluna, const QString& operador,
                        QRadioButton* caixa, const QString& valor)
    {
        d->ComboBox1->setCurrentText(coluna);
        // On a combo box that cannot be edited, setCurrentText selects an existing entry and
        // ignores other text, so the operator must be spelled as the dialog lists it.
        d->ComboBox2->setCurrentText(operador);
        caixa->setChecked(true);
        d->Word_Search->setText(valor);
    }
    // Red pixels drawn in the name cell of a row of the grid.
    static int vermelhos(ui::DBGrid* grid, int row)
    {
        // The grid is judged by what it paints: the viewport is drawn into an image, and the cell
        // rectangle is in the same viewport coordinates.
        const QImage image = grid->viewport()->grab().toImage();
        // Column 2 is the name when the statement begins with SEL and CODIGO.
        const QRect cell = grid->visualRect(grid->model()->index(row, 2));
        int count = 0;
        // QRect includes its bottom and right edges, hence <= in both loops.
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Strong red with little green and blue. A pixel of (200, 40, 40) counts; black
                // text fails on red and a white background fails on green.
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++count;
            }
        return count;
    }
    std::vector<std::unique_ptr<QWidget>> owned;
};

TEST(Predicado, ValueIsBoundWithTheOperatorsWildcards)
{
    struct Case { const char* op; const char* texto; const char* valor; };
    const Case cases[] = {
        {"Contendo", "LIKE :pValorPesquisa ", "%a'b%"},  {"Iniciado", "LIKE :pValorPesquisa ", "a'b%"},
        {"Finalizado", "LIKE :pValorPesquisa ", "%a'b"}, {"=", "= :pValorPesquisa ", "a'b"},
        {"<=", "<= :pValorPesquisa ", "a'b"},            {"<>", "<> :pValorPesquisa ", "a'b"},
    };
    for (const Case& c : cases) {
        // The blanks around the text are cut off before the wildcards go on: "  a'b " becomes
        // "%a'b%" for "Contendo". The apostrophe is not doubled, because the value is bound and
        // does not become part of the statement.
        const framework::PredicadoPesquisa p = framework::Predicado(c.op, "  a'b ");
        EXPECT_EQ(p.texto, c.texto) << c.op;
        EXPECT_EQ(p.valor, c.valor) << c.op;
    }
    // The operator, unlike the value, does go into the statement text, so one that is not in the
    // known list is refused with an exception.
    EXPECT_THROW(framework::Predicado("= 1 OR 1 =", "x"), db::Error);
    // The first entry is the one a dialog starts with: "Contendo" in flavour 2, "Iniciado" in
    // flavour 5.
    EXPECT_EQ(framework::operadoresFlavour2().first(), "Contendo");
    EXPECT_EQ(framework::operadoresFlavour5().first(), "Iniciado");
}

TEST_F(PesquisaTest, HostileValuesAreFoundAndChangeNothing)
{
    auto* d = dialogo<framework::TF_PesquisaGlobal2>();
    const QString valores[] = {"D'Ávila", "Barra\\invertida", "100% puro", "x -- y /* z */",
                               "'; DROP TABLE orbex.teste_pessoa; --"};
    // "Contendo" matches a backslash as itself, as "=" does.
    for (const QString operador : {QStringLiteral("="), QStringLiteral("Contendo")})
        for (const QString& valor : valores) {
            QVariant achado;
            // The steps are registered before Open is called, as Open blocks while the dialog is
            // up.
            duranteModal(d, [&] {
                escolhe(d, "NOME", operador, d->RadioIdentico, valor);
                d->B_Pesquisa->click();
                EXPECT_EQ(d->Query->recordCount(), 1) << operador.toStdString() << " " << valor.toStdString();
                // The value travels as a parameter, so the statement text must not contain it.
                EXPECT_FALSE(d->Query->sqlText().contains(valor));
                d->B_OK->click();
            });
            // Result field 2 brings back the name, which has to equal the text searched for,
            // character by character.
            achado = d->Open(kPessoas, 2, 1, 1, pgWordSearch);
            EXPECT_EQ(achado.toString(), valor);
        }
    // The table still exists and still has its eight rows after the ten searches, including those
    // for the name that reads like a DROP statement.
    EXPECT_EQ(*pg->value("SELECT count(*) FROM orbex.teste_pessoa"), "8");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Flavour 5 closes by itself when a search leaves exactly one row; with no row or several it stays
// open for another search or a choice.
TEST_F(PesquisaTest, Flavour5ChoosesASingleMatchAndStaysOpenOtherwise)
{
    auto* d = dialogo<framework::TF_PesquisaGlobal5>();
    duranteModal(d, [&] {
        EXPECT_TRUE(d->Word_Search->hasFocus());
        escolhe(d, "NOME", "Contendo", d->RadioMaiuscula, "zzz");
        d->B_Localiza->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Query->recordCount(), 0);
        escolhe(d, "NOME", "Iniciado", d->RadioMaiuscula, "b");  // Barra, Beta, Bento
        // Enter in the search text starts the search just as B_Localiza does.
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Query->recordCount(), 3);
        EXPECT_EQ(d->Query->recNo(), 1);
        // With several rows found, the focus goes to the grid, on the first row, so that the user
        // can choose there.
        EXPECT_TRUE(d->DBGrid1->hasFocus());
        // The case option makes "d'á" match "D'Ávila", accented letter included. It is the one
        // match, so the dialog closes without B_OK.
        escolhe(d, "NOME", "Contendo", d->RadioMaiuscula, "d'á");  // an apostrophe in a name
        d->B_Localiza->click();
        EXPECT_FALSE(d->isVisible());
    });
    // Result field 1 returns the code of the row chosen, here 3.
    EXPECT_EQ(d->Open(kPessoas, 1, 2, 3, pgWordSearch, "NOME").toInt(), 3);
    // Open leaves the query closed, so the same dialog can be opened again with another statement.
    EXPECT_FALSE(d->Query->active());

    // A number column: compared as a number when identical, as text otherwise.
    duranteModal(d, [&] {
        // "=" compares whole values: 22 finds one row, although code 2 has the same digit.
        escolhe(d, "CODIGO", "=", d->RadioIdentico, "22");
        d->B_Localiza->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(d->Open(kPessoas, 2, 1, 1, pgWordSearch).toString(), "Bento");
    duranteModal(d, [&] {
        // "Iniciado" treats the number as text, so "2" matches both 2 and 22 and the dialog stays
        // open.
        escolhe(d, "CODIGO", "Iniciado", d->RadioMaiuscula, "2");
        d->B_Localiza->click();
        EXPECT_EQ(d->Query->recordCount(), 2);
    });
    // No row was chosen, so the result is an invalid QVariant.
    EXPECT_FALSE(d->Open(kPessoas, 2, 1, 1, pgWordSearch).isValid());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Numbers, dates and texts searched alike in every dialog that takes column, operator and
// value: the condition comes from the one shared builder, by the column's kind.
TEST_F(PesquisaTest, NumberDateAndTextColumnsInEachDialog)
{
    pg->exec(test::kCriaTesteLote);
    auto* d2 = dialogo<framework::TF_PesquisaGlobal2>();
    auto* d5 = dialogo<framework::TF_PesquisaGlobal5>();
    auto* d5r = dialogo<framework::TF_PesquisaGlobal5Report>();
    // The codes found: the rows left in the grid, or the value chosen when flavour 5 chose
    // by itself.
    const auto procura = [&](framework::TF_PesquisaCampos* d, const test::CasoPesquisa& c,
                             const std::function<QStringList()>& abre) {
        QStringList codigos;
        duranteModal(d, [&] {
            QRadioButton* caixa = c.caixa == test::Caixa::Maiusculas   ? d->RadioMaiuscula
                                  : c.caixa == test::Caixa::Minusculas ? d->RadioMinuscula
                                                                       : d->RadioIdentico;
            escolhe(d, c.coluna, c.operador, caixa, c.valor);
            // Not every dialog has B_Pesquisa; where the pointer is null, the search is started
            // with B_Localiza.
            if (d->B_Pesquisa) d->B_Pesquisa->click();
            else d->B_Localiza->click();
            // A dialog that has chosen by itself is already closed, and its code arrives through
            // the result of abre() below.
            if (!d->isVisible()) return;
            for (int r = 0; r < d->Query->recordCount(); ++r) codigos << d->Query->valueAt(r, 0).toString();
            // After the rows have been read the dialog is cancelled, so abre() adds nothing and no
            // code appears twice.
            d->B_Cancela->click();
        });
        codigos << abre();
        // Sorted as text, so that the order of the rows does not matter; the expected codes must
        // be in text order too, with "10" before "2".
        codigos.sort();
        return codigos;
    };
    // Turns a cancelled result into an empty list, so that it adds no code.
    const auto valor = [](const QVariant& v) { return v.isValid() ? QStringList{v.toString()} : QStringList{}; };
    for (const test::CasoPesquisa& c : test::casosPesquisa()) {
        SCOPED_TRACE(test::descreve(c));
        EXPECT_EQ(procura(d2, c, [&] { return valor(d2->Open(test::kTesteLote, 1, 1, 1, pgWordSearch)); }), c.codigos);
        EXPECT_EQ(procura(d5, c, [&] { return valor(d5->Open(test::kTesteLote, 1, 1, 1, pgWordSearch)); }), c.codigos);
        EXPECT_EQ(procura(d5r, c,
                          [&] {
                              // The statement is set for each case, because Open resets the
                              // parameters when it is done.
                              d5r->parametrosPesquisa.Sql = test::kTesteLote;
                              const auto lista = d5r->Open();
                              return lista ? *lista : QStringList{};
                          }),
                  c.codigos);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaTest, PreselectionOrderAndCancelPerFlavour)
{
    auto* d2 = dialogo<framework::TF_PesquisaGlobal2>();
    duranteModal(d2, [&] {
        EXPECT_EQ(d2->ComboBox2->currentText(), "Contendo");
        // The second number given to Open is the position of the column preselected for the
        // search: 2 is NOME.
        EXPECT_EQ(d2->ComboBox1->currentText(), "NOME");
        // Emits the signal of a click on the second title, which sorts by NOME and leaves the
        // query on its first row.
        d2->DBGrid1->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(d2->Query->sql().last(), "ORDER BY \"NOME\"");
        EXPECT_EQ(d2->Query->fieldByName("NOME").asString(), "'; DROP TABLE orbex.teste_pessoa; --");
        d2->B_Cancela->click();
    });
    EXPECT_FALSE(d2->Open(kPessoas, 1, 2, 1, pgWordSearch).isValid());

    auto* d5 = dialogo<framework::TF_PesquisaGlobal5>();
    duranteModal(d5, [&] {
        EXPECT_EQ(d5->ComboBox2->currentText(), "Iniciado");
        // Position 3 counts ROWID, which is then taken out of the list and hidden.
        EXPECT_EQ(d5->ComboBox1->currentText(), "NOME");
        EXPECT_EQ(d5->ComboBox1->findText("ROWID"), -1);
        EXPECT_TRUE(d5->DBGrid1->isColumnHidden(0));
        // The collation of the server decides which name comes first, so the expected one is asked
        // from the server rather than written here. Index 2 is the name, after ROWID and CODIGO.
        EXPECT_EQ(d5->Query->valueAt(0, 2).toString().toStdString(),
                  *pg->value("SELECT nome FROM orbex.teste_pessoa ORDER BY nome LIMIT 1"));  // the initial order
        QTest::keyClick(d5->Word_Search, Qt::Key_Escape);
    });
    EXPECT_FALSE(d5->Open("SELECT CODIGO ROWID, CODIGO, NOME FROM ORBEX.TESTE_PESSOA", 3, 3, 1, pgWordSearch, "NOME")
                     .isValid());

    duranteModal(d5, [&] {
        // With pgSingle there is nothing to search for: the search controls are hidden or disabled
        // and the focus starts in the grid.
        EXPECT_FALSE(d5->Panel1->isVisible());
        EXPECT_FALSE(d5->B_Localiza->isVisible());
        EXPECT_FALSE(d5->Pesquisar1->isEnabled());
        EXPECT_TRUE(d5->DBGrid1->hasFocus());
        // Rows are ordered by CODIGO here, so the last one is 22, Bento.
        d5->Query->last();
        QTest::keyClick(d5->DBGrid1, Qt::Key_Return);  // Enter in the grid chooses
    });
    EXPECT_EQ(d5->Open(kPessoas, 2, 1, 1, pgSingle, "CODIGO").toString(), "Bento");
}

// Flavour 1 takes its statement from the dialog's own query and its options from fields set
// beforehand, instead of arguments to Open.
TEST_F(PesquisaTest, Flavour1WordSearchResultsAndOrderRecovery)
{
    auto* d = dialogo<framework::TF_PesquisaGlobal>();
    const auto prepara = [&](const QString& sql) {
        // Must run before each Open. The statement needs a :WordSearch parameter, to which the
        // dialog binds the search text.
        d->Query->clearSql();
        d->Query->setSql(sql);
        d->ResultField = 2;
        d->WordSearch = true;
    };
    prepara("SELECT CODIGO, NOME FROM ORBEX.TESTE_PESSOA WHERE UPPER(NOME) LIKE :WordSearch ORDER BY CODIGO");
    duranteModal(d, [&] {
        EXPECT_TRUE(d->Panel1->isVisible());
        // Before a text is entered the parameter lets every row through, hence eight.
        EXPECT_EQ(d->Query->recordCount(), 8);
        d->Word_Search->setText("be");
        d->RadioButton2->setChecked(true);  // "Iniciado por"
        d->B_Pesquisa->click();
        // "be" finds Beta and Bento but not Barra. The statement compares with UPPER(NOME), so the
        // dialog has to put the text in capitals as well.
        EXPECT_EQ(d->Query->recordCount(), 2);
        // The first click sorts ascending, the second turns the order round; the direction is
        // noted in a comment at the end of the statement.
        for (int clique = 0; clique < 2; ++clique) d->DBGrid1->horizontalHeader()->sectionClicked(1);
        EXPECT_TRUE(d->Query->sqlText().contains("order by \"NOME\" DESC /* ORDER DESC */"));
        EXPECT_EQ(d->Query->valueAt(0, 1).toString(), "Beta");  // "Beta" after "Bento" descending
        EXPECT_EQ(d->Query->valueAt(1, 1).toString(), "Bento");
        // Puts the cursor on Beta, since B_OK takes the current row.
        d->Query->first();
        d->B_OK->click();
    });
    EXPECT_EQ(d->Open().toString(), "Beta");
    // The other columns of the chosen row can still be read after the dialog and its query are
    // closed.
    EXPECT_EQ(d->GetResults(1).toInt(), 2);
    EXPECT_FALSE(d->Query->active());

    // "order by" inside a literal splits the statement wrongly: the old one comes back.
    prepara("SELECT CODIGO, NOME FROM ORBEX.TESTE_PESSOA WHERE NOME <> 'order by' AND UPPER(NOME) LIKE :WordSearch");
    test::DialogScript script;
    duranteModal(d, [&] {
        const QString antes = d->Query->sqlText();
        // The expected box is announced before the click that causes it.
        script.expectMessage(ui::MessageKind::Error, "Erro no filtro!");
        d->DBGrid1->horizontalHeader()->sectionClicked(0);
        // After the failed sort the statement is the one from before the click and the query is
        // open again with its eight rows, so the user can go on.
        EXPECT_EQ(d->Query->sqlText(), antes);
        EXPECT_TRUE(d->Query->active());
        EXPECT_EQ(d->Query->recordCount(), 8);
        d->B_Cancela->click();
    });
    EXPECT_FALSE(d->Open().isValid());
    EXPECT_EQ(d->GetResults(1).toInt(), 2);  // the last choice stays
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PesquisaTest, MultipleSelectionReturnsMarkedRowsAndFiltersActive)
{
    auto* d = dialogo<framework::TF_PesquisaGlobal5Report>();
    // A reference into the dialog: Open resets the fields in place, so p stays valid but has to be
    // filled again before the next Open.
    auto& p = d->parametrosPesquisa;
    p.Sql = "SELECT 0 SEL, CODIGO, NOME, ATIVO FROM ORBEX.TESTE_PESSOA WHERE CODIGO = 4";
    p.utilizaMultiplasSelecao = true;
    // The SEL column in front is not counted: 1 returns CODIGO here, and 2 returns NOME further
    // down.
    p.ResultField = 1;
    test::DialogScript script;
    duranteModal(d, [&] {
        QApplication::processEvents();  // the search that showing runs
        EXPECT_EQ(d->Query->recordCount(), 0);  // only active rows at first
        // setChecked changes the mark without the clicked signal; the two clicks then switch it
        // off and on again and do send the signal.
        d->chkInativos->setChecked(true);
        d->chkInativos->click();
        d->chkInativos->click();  // both checked again after a round trip: every row
        EXPECT_EQ(d->Query->recordCount(), 1);
        d->B_OK->click();
    });
    auto lista = d->Open();
    ASSERT_TRUE(lista);
    EXPECT_EQ(*lista, QStringList{"4"});  // the only row, though unmarked
    EXPECT_TRUE(d->parametrosPesquisa.Sql.isEmpty());  // reset after use
    // The parameters are back at their defaults, the preselected operator included.
    EXPECT_EQ(d->parametrosPesquisa.DefaultOperator.toInt(), 3);

    p.Sql = "SELECT 0 SEL, CODIGO, NOME, ATIVO FROM ORBEX.TESTE_PESSOA";
    p.utilizaMultiplasSelecao = true;
    p.ResultField = 2;
    duranteModal(d, [&] {
        QApplication::processEvents();
        EXPECT_TRUE(d->pnlAtivo->isVisible());
        EXPECT_TRUE(d->pnlMultiplasSelecao->isVisible());
        // The mark and the active flag are there for the dialog's own use and are not offered as
        // columns to search.
        EXPECT_EQ(d->ComboBox1->findText("ATIVO"), -1);
        EXPECT_EQ(d->ComboBox1->findText("SEL"), -1);
        EXPECT_EQ(d->ComboBox1->currentText(), "NOME");
        EXPECT_EQ(d->Query->recordCount(), 6);  // active only
        // One of the two situations must remain selected, so unmarking the only one brings up this
        // message.
        script.expectMessage(ui::MessageKind::Information, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        d->chkAtivos->click();
        script.verify();
        d->chkInativos->click();
        // Codes 4 and 6.
        EXPECT_EQ(d->Query->recordCount(), 2);  // inactive only
        // With both situations chosen again the grid shows the eight rows, so row index 3 is code
        // 4.
        d->chkAtivos->click();
        EXPECT_EQ(vermelhos(d->cxGrid1, 0), 0);  // "Alfa", active
        EXPECT_GT(vermelhos(d->cxGrid1, 3), 0);  // "Barra\invertida", inactive
        d->Query->first();
        d->b_SelecionarTodos->click();
        // Marking every row and then inverting leaves none marked, and the walk through the rows
        // must bring the cursor back to where it was.
        d->b_InverterSelecao->click();
        EXPECT_EQ(d->Query->recNo(), 1);
        // Marks the last row, code 22, through the query itself, as ticking it in the grid would.
        d->Query->last();
        d->Query->edit();
        d->Query->fieldByName("SEL").setValue(1);
        d->Query->post();
        d->Query->setRecNo(2);
        d->cxGrid1->onDblClick();  // marks the row and chooses
    });
    lista = d->Open();
    ASSERT_TRUE(lista);
    // Row 2 is marked by the double click, after row 22, yet comes first: the result follows the
    // order of the rows, not the order of marking.
    EXPECT_EQ(*lista, (QStringList{"Beta", "Bento"}));
    EXPECT_EQ(*pg->value("SELECT count(*) FROM orbex.teste_pessoa"), "8");  // marks are never written

    // Without multiple selection: column ResultField of the chosen row; no active column
    // in the statement, no active filter.
    p.Sql = "SELECT CODIGO, NOME FROM ORBEX.TESTE_PESSOA WHERE CODIGO < 3";
    // The earlier Open has already reset the multiple selection flag, so it need not be switched
    // off; with no SEL in front, 2 is again the second column, NOME.
    p.ResultField = 2;
    duranteModal(d, [&] {
        QApplication::processEvents();
        EXPECT_FALSE(d->pnlAtivo->isVisible());
        EXPECT_FALSE(d->pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(d->Query->recordCount(), 2);
        // Codes 1 and 2 are left, so the last row is Beta.
        d->Query->last();
        d->B_OK->click();
    });
    lista = d->Open();
    ASSERT_TRUE(lista);
    EXPECT_EQ(*lista, QStringList{"Beta"});

    p.Sql = kPessoas;
    // Cancelling gives no list at all, which is different from an empty one, and the parameters
    // are reset in this case too.
    duranteModal(d, [&] { d->B_Cancela->click(); });
    EXPECT_FALSE(d->Open());
    EXPECT_TRUE(d->parametrosPesquisa.Sql.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
