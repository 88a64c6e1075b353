// The flavour-2 filter dialog on the real server: the criterion written with the operator
// buttons, the order page, the statement handed back and its test with "1 = 0", and the
// list's part as the browse list plays it (reopen only when the statement changed).
#include "filterstest.h"

#include "framework/TextoVirgulas.h"
#include "framework/TF_FiltroGlobal.h"
#include "ui/Form.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace orbex;
using framework::TF_FiltroGlobal;

namespace {

// Runs the filter dialog the way a browse list would and checks the statement it hands back. Each
// dialog test goes through filtra: a new dialog is filled from lembrado, the test's clicks run
// while it is modal, and the returned statement is put on lista and opened only if it differs from
// the current one. What passes from one use to the next is therefore held in lembrado and lista,
// not in the dialog.
const QString kInicial = QStringLiteral("SELECT CODIGO, NOME, NASCIMENTO FROM ORBEX.TESTE_FILTRO");
const QString kErroFiltro = QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");

// An item is quoted when it is empty or holds a blank, a comma or a quote, and an inner quote is
// doubled. Quoting is what keeps NOME desc one item: written bare, CODIGO desc comes back as two.
TEST(TextoVirgulas, ItemsRoundTripAndBareItemsSplitAtBlanks)
{
    const QStringList itens = {"CODIGO", "NOME desc", "A,B", "di\"to", ""};
    EXPECT_EQ(framework::textoVirgulas(itens), "CODIGO,\"NOME desc\",\"A,B\",\"di\"\"to\",\"\"");
    EXPECT_EQ(framework::itensVirgulas(framework::textoVirgulas(itens)), itens);
    EXPECT_EQ(framework::itensVirgulas(" \"NOME\", CODIGO desc"), (QStringList{"NOME", "CODIGO", "desc"}));
}

class FiltroGlobalTest : public test::FiltersTest {
protected:
    // The base class runs first because it attaches the database and gives lista another
    // statement, replaced here. The counter is hooked up after the first open, so aberturas starts
    // at 0 and leaves that opening out.
    void SetUp() override
    {
        FiltersTest::SetUp();
        lista.setSql(kInicial);
        lista.open();
        lista.afterOpen = [this](db::Query&) { ++aberturas; };
    }
    // What the list keeps between uses, and its filter step: the dialog's statement is run
    // only when it differs from the current one.
    struct Lembrado {
        QString criterio, ordem, extra;
    };
    void filtra(bool oculto, std::function<void(TF_FiltroGlobal&)> acoes = {})
    {
        std::unique_ptr<TF_FiltroGlobal> f(ui::createForm<TF_FiltroGlobal>(nullptr));
        f->SQL_MAINTABLE = kInicial;
        f->Criterio = lembrado.criterio;
        f->OrderBy = lembrado.ordem;
        f->CONDICAO_EXTRA = lembrado.extra;
        // Queued before Filtro is called, since a shown dialog holds that call until it is closed.
        if (acoes) duranteModal(f.get(), [&] { acoes(*f); });
        const QString antes = lista.sqlText();
        const QString novo = f->Filtro(lista, oculto);
        // A cancelled, refused or unchanged filter ends here: lembrado keeps its values and the
        // list stays open on its rows.
        if (novo.compare(antes, Qt::CaseInsensitive) == 0) return;
        lembrado = {f->Criterio, f->OrderBy, f->CONDICAO_EXTRA};
        lista.setSql(novo);
        // The parameters belong to the new statement, so they are filled after setSql and before
        // open. In the hidden test this carries pLimite = 4 over.
        for (const framework::ParametroFiltro& p : f->Parametros) {
            lista.paramByName(p.nome).setDataType(p.tipo);
            lista.paramByName(p.nome).setValue(p.valor);
        }
        lista.open();
    }
    // MatchExactly keeps CODIGO apart from CODIGO desc. The assertion returns from this helper
    // alone, so after a failure the caller's next clicks still run.
    static void seleciona(QListWidget* lista, const QString& texto)
    {
        const auto achados = lista->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << texto.toStdString();
        lista->setCurrentItem(achados.first());
    }
    static void clica(TF_FiltroGlobal& f, const char* botao) { f.findChild<QPushButton*>(botao)->click(); }

    Lembrado lembrado;
    int aberturas = 0;
};

TEST_F(FiltroGlobalTest, OperatorButtonsWriteValuesByFieldKind)
{
    test::DialogScript script;
    // Answers are used up in click order: one each for B_Igual, B_Maior and B_Contendo, two for
    // B_Periodo.
    script.expectInput("D'Ávila").expectInput("2").expectInput("a").expectInput("1/1/2024").expectInput("31/03/2024");
    filtra(false, [&](TF_FiltroGlobal& f) {
        seleciona(f.ListFieldWhere, "NOME");
        clica(f, "B_Igual");
        clica(f, "B_OU");
        clica(f, "B_AbreParenteses");
        seleciona(f.ListFieldWhere, "CODIGO");
        clica(f, "B_Maior");
        clica(f, "B_E");
        seleciona(f.ListFieldWhere, "NOME");
        clica(f, "B_Contendo");
        clica(f, "B_E");
        seleciona(f.ListFieldWhere, "NASCIMENTO");
        clica(f, "B_Periodo");
        clica(f, "B_FechaParenteses");
        // The field's kind decides how a value is written: text is quoted with its apostrophe
        // doubled, a number stays bare, and 1/1/2024 is padded to 01/01/2024 inside TO_DATE.
        EXPECT_EQ(f.MemoWhere->toPlainText(),
                  " \"NOME\" = 'D''Ávila' OR  (  \"CODIGO\" > 2 AND  \"NOME\" like '%a%' AND  \"NASCIMENTO\" BETWEEN "
                  "TO_DATE('01/01/2024', 'DD-MM-YYYY') AND TO_DATE('31/03/2024', 'DD-MM-YYYY') ) ");
        f.B_OK->click();
    });
    // Row 3 passes by its name alone. Row 4 has a code above 2 and an a in Gama, but its date
    // 20/12/2023 lies before the period; row 5 has no name to match.
    EXPECT_EQ(codigos(lista), (QStringList{"3"}));
    EXPECT_TRUE(lista.sqlText().startsWith("SELECT * FROM ( " + kInicial + ") X where (\"NOME\" = 'D''Ávila'"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FiltroGlobalTest, ButtonsRefuseWhatIsNoValueOfTheField)
{
    test::DialogScript script;
    // The queue follows the clicks below. B_Contendo without a field has no entry here, as its
    // error reaches errors through the fixture's handler and not as a box.
    script.expectInput("1")
        .expectMessage(ui::MessageKind::Error, "Selecione um campo disponível!")
        .expectMessage(ui::MessageKind::Error, "Selecione um campo disponível!")
        .expectInput("31/02/2024")
        .expectMessage(ui::MessageKind::Error, "Data Inválida!\n\rEstilo válido : DD/MM/AAAA")
        .expectInput("1 OR 1 = 1")
        .expectMessage(ui::MessageKind::Error, "Valor inválido no critério: 1 OR 1 = 1")
        .expectInput("")
        .expectInput("x' OR 'a'='a")
        .expectInput(std::nullopt);
    filtra(false, [&](TF_FiltroGlobal& f) {
        clica(f, "B_Igual");     // asks, then finds no field
        clica(f, "B_Periodo");   // finds no field first
        clica(f, "B_Contendo");  // raises without asking
        EXPECT_EQ(errors, QStringList{"Nenhum campo foi selecionado !"});
        seleciona(f.ListFieldWhere, "NASCIMENTO");
        clica(f, "B_Menor");
        seleciona(f.ListFieldWhere, "CODIGO");
        clica(f, "B_MaiorIgual");
        clica(f, "B_Diferente");  // empty: nothing
        EXPECT_EQ(f.MemoWhere->toPlainText(), "");
        seleciona(f.ListFieldWhere, "NOME");
        clica(f, "B_FinalizadoPor");
        clica(f, "B_IniciadoPor");  // cancelled: nothing
        // With its apostrophes doubled, the whole input stays one text literal instead of adding a
        // second condition.
        EXPECT_EQ(f.MemoWhere->toPlainText(), " \"NOME\" like '%x'' OR ''a''=''a'");
        f.B_Cancela->click();
    });
    EXPECT_EQ(aberturas, 0);
}

TEST_F(FiltroGlobalTest, ARejectedCriterionKeepsTheDialogOpenAndCancelKeepsTheList)
{
    ui::ScriptedDialogs script;
    filtra(false, [&](TF_FiltroGlobal& f) {
        f.MemoWhere->setPlainText("NOME = = 1");
        f.B_OK->click();
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].kind, ui::MessageKind::Error);
        EXPECT_TRUE(script.messages()[0].text.startsWith(kErroFiltro + "syntax error")) << script.messages()[0].text.toStdString();
        f.B_Cancela->click();
    });
    EXPECT_EQ(lista.sqlText(), kInicial);
    EXPECT_EQ(aberturas, 0);
}

TEST_F(FiltroGlobalTest, AnUnchangedCriterionDoesNotReopenTheList)
{
    filtra(false, [&](TF_FiltroGlobal& f) {
        f.MemoWhere->setPlainText("CODIGO > 3");
        f.B_OK->click();
    });
    EXPECT_EQ(codigos(lista), (QStringList{"4", "5"}));
    EXPECT_EQ(aberturas, 1);
    filtra(false, [&](TF_FiltroGlobal& f) {
        // The dialog object is new, so this text comes from lembrado.criterio; confirming it
        // unchanged yields the same statement.
        EXPECT_EQ(f.MemoWhere->toPlainText(), "CODIGO > 3");
        f.B_OK->click();
    });
    filtra(false, [&](TF_FiltroGlobal& f) {
        f.MemoWhere->setPlainText("CODIGO = 1");
        clica(f, "B_Restaurar");
        f.B_Cancela->click();
    });
    EXPECT_EQ(aberturas, 1);
    filtra(false, [&](TF_FiltroGlobal& f) {
        clica(f, "B_Limpar");
        f.B_OK->click();
    });
    // An empty criterion drops the where part but keeps the wrapper. The text differs from the
    // filtered one, so the list is opened a second time.
    EXPECT_EQ(lista.sqlText(), "SELECT * FROM ( " + kInicial + ") X");
    EXPECT_EQ(codigos(lista), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(aberturas, 2);
}

TEST_F(FiltroGlobalTest, OrderPage)
{
    lembrado.ordem = "\"NOME\"";  // as the list remembers a title sort
    filtra(false, [&](TF_FiltroGlobal& f) {
        auto textos = [](QListWidget* l) {
            QStringList out;
            for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
            return out;
        };
        EXPECT_EQ(textos(f.ListFieldOrderSelect), QStringList{"NOME"});
        EXPECT_EQ(textos(f.ListFieldOrder), (QStringList{"CODIGO", "NASCIMENTO"}));
        seleciona(f.ListFieldOrder, "NASCIMENTO");
        f.CheckDecrescente->setChecked(true);
        f.B_Adiciona->click();
        seleciona(f.ListFieldOrderSelect, "NOME");
        f.B_Remove->click();
        seleciona(f.ListFieldOrder, "CODIGO");
        // CheckDecrescente is still set from the earlier step, so this adds CODIGO desc.
        f.B_Adiciona->click();
        EXPECT_EQ(textos(f.ListFieldOrderSelect), (QStringList{"NASCIMENTO desc", "CODIGO desc"}));
        seleciona(f.ListFieldOrderSelect, "CODIGO desc");
        f.B_Remove->click();
        // A removed field loses its desc and returns to its place before NOME, not to the end.
        EXPECT_EQ(textos(f.ListFieldOrder), (QStringList{"CODIGO", "NOME"}));
        seleciona(f.ListFieldOrder, "CODIGO");
        f.CheckDecrescente->setChecked(false);
        f.B_Adiciona->click();
        f.B_OK->click();
    });
    EXPECT_EQ(lista.sqlText(),
              "SELECT * FROM ( " + kInicial + ") X/* Clausula ORDER BY */ order by \"NASCIMENTO\" desc,\"CODIGO\"");
    // The remembered text quotes the item with a blank as a whole, whereas the SQL quotes just the
    // field name and leaves desc outside.
    EXPECT_EQ(lembrado.ordem, "\"NASCIMENTO desc\",CODIGO");
    // Descending order puts the row without a date first; rows 2 and 5 share 15/03/2024 and are
    // settled by CODIGO.
    EXPECT_EQ(codigos(lista), (QStringList{"3", "2", "5", "1", "4"}));
}

// The hidden use of AplicaFiltro: the extra condition joins the criterion, nothing shown.
TEST_F(FiltroGlobalTest, HiddenUseAppliesCriterionAndExtraCondition)
{
    lembrado = {"NOME IS NOT NULL", "\"CODIGO desc\"", "CODIGO < :pLimite"};
    lista.close();
    // The extra condition names pLimite without giving it a value; the 4 is set on the list alone
    // and has to reach the new statement from there.
    lista.setSql(kInicial + " WHERE CODIGO <> :pLimite");
    lista.paramByName("pLimite").setAsFloat(4);
    lista.open();
    filtra(true);
    EXPECT_EQ(lista.sqlText().mid(lista.sqlText().indexOf(") X")),
              ") X where (NOME IS NOT NULL) AND (CODIGO < :pLimite)/* Clausula ORDER BY */ order by \"CODIGO\" desc");
    EXPECT_EQ(codigos(lista), (QStringList{"3", "2", "1"}));

    // The server refuses to compare a number with 'x'. Even in hidden use this shows the error
    // box, and the list keeps its statement.
    lembrado.extra = "CODIGO < 'x'";
    const QString antes = lista.sqlText();
    ui::ScriptedDialogs respostas;
    filtra(true);
    ASSERT_EQ(respostas.messages().size(), 1u);
    EXPECT_TRUE(respostas.messages()[0].text.startsWith(kErroFiltro));
    EXPECT_EQ(lista.sqlText(), antes);
}

}  // namespace
