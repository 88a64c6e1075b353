// The coded fields of the parameter editor: the description looked up on leaving the edit,
// the search opened by F3 or the button, the account search under the unified chart of
// accounts, and the company rows kept beside the record.
#include "telaparametros.h"

#include "db/Field.h"
#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/DBText.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace orbex;
using namespace orbex::test;

namespace {

// The search-dialog helpers live in TelaParametros.
class CamposParametros : public TelaParametros {};

struct Saida {
    const char* edit;
    const char* codigo;
    const char* coluna;    // a column the exit fills
    const char* esperado;  // its value afterwards ("" for empty)
};

// Types each code into one open editor and compares the column that leaving the edit fills. The
// record is never saved: noEditor cancels it and closes the editor once the steps end.
TEST_F(CamposParametros, LeavingACodedEditLooksItsDescriptionUp)
{
    // The order matters, since all cases share one record. 2151 fills TRANSF_FORA_ESTADO first, so
    // the empty text expected after 999999 proves that an old description is cleared, not merely
    // that none was set. In the same way 201 sets ID_HISTORICO to 3 before 777 has to empty it.
    const Saida casos[] = {
        {"DBEdit15", "2151", "TRANSF_FORA_ESTADO", "Transferência para industrialização - fora do estado"},
        {"DBEdit15", "999999", "TRANSF_FORA_ESTADO", ""},
        {"DBEdit12", "11501", "DESCRICAO_EMPENHO_TRANSF", "Transferências entre filiais"},
        {"DBEdit35", "201", "DESCRICAO_HISTORICO", "Ressarcimento de produtor rural"},
        {"DBEdit35", "201", "ID_HISTORICO", "3"},
        {"DBEdit35", "777", "ID_HISTORICO", ""},
        {"DBEdit1", "3", "RAZAO_SOCIAL", "Boi Forte Comércio de Carnes S.A."},
    };
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 for (const Saida& c : casos) {
                     // The QString makes this a comparison of text; two plain char pointers would
                     // compare addresses. The page has to be in front before digita, or the edit
                     // could not take the focus.
                     e.PageControl1->setCurrentWidget(c.edit == QString("DBEdit35") ? e.TabSheet3 : e.TabSheet2);
                     // digita ends with Tab, so the lookup on exit has run by the time the columns
                     // are read.
                     digita(e.campos().editDe(c.edit), c.codigo);
                     EXPECT_EQ(e.MainTable->fieldByName(c.coluna).asString(), c.esperado) << c.edit << " " << c.codigo;
                     // Holds for the unknown codes too: after 999999 the description is empty but
                     // the code column still reads 999999.
                     EXPECT_EQ(e.MainTable->fieldByName(e.campos().campo(c.edit).coluna).asString(), c.codigo)
                         << "the code is kept as typed";
                 }
                 // The last case left company 3 in the record, so the label must show that
                 // company's name as well.
                 EXPECT_EQ(e.DBText1->text(), "Boi Forte Comércio de Carnes S.A.");
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(CamposParametros, F3SearchesOnlyWhereTheFieldCanChange)
{
    auto& l = abreLista();
    // A new record: F3 opens the search; a single match is chosen and described.
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 ui::DBEdit* natureza = e.campos().editDe("DBEdit15");
                 natureza->setFocus();
                 // Armed before the key press, because the dialog runs its own loop inside
                 // keyClick. The timer acts from within that loop, and keyClick returns once the
                 // dialog has closed.
                 naPesquisa([](framework::TF_PesquisaGlobal5& d) {
                     d.Word_Search->setText("2151");
                     // OK is not clicked here. A single match has to be taken by the search
                     // itself, as naPesquisa cancels a dialog that is still open after these
                     // steps.
                     d.B_Localiza->click();
                 });
                 QTest::keyClick(natureza, Qt::Key_F3);
                 EXPECT_EQ(pesquisas, 1);
                 EXPECT_EQ(e.MainTable->fieldByName("NATUREZA_TRANSF_FORA_UF").asString(), "2151");
                 EXPECT_EQ(e.MainTable->fieldByName("TRANSF_FORA_ESTADO").asString(),
                           "Transferência para industrialização - fora do estado");
             });
    // An existing record: its general page is locked, and F3 there opens nothing.
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 ui::DBEdit* natureza = e.campos().editDe("DBEdit15");
                 ASSERT_TRUE(natureza->isReadOnly());
                 natureza->setFocus();
                 // Empty steps are enough: the call sets pesquisas to 0, and a dialog that did
                 // open would be counted and cancelled.
                 naPesquisa([](framework::TF_PesquisaGlobal5&) {});
                 QTest::keyClick(natureza, Qt::Key_F3);
                 // Several ticks of the 10 ms timer, so a dialog that opened late would still be
                 // counted. The same timer keeps waiting for the company edit below, and TearDown
                 // deletes it.
                 QTest::qWait(50);
                 EXPECT_EQ(pesquisas, 0);
                 e.DBEdit1->setFocus();
                 QTest::keyClick(e.DBEdit1, Qt::Key_F3);
                 QTest::qWait(50);
                 EXPECT_EQ(pesquisas, 0) << "nor in the locked company";
             });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(CamposParametros, UnifiedChartListsOnlyLeafAccountsOfTheCompanyAndItsHead)
{
    // SetUp turned the unified chart off; it goes on before the editor opens, whose captions are
    // checked first.
    pg->exec("update orbex.config_orbex set plano_contas_unificado = 1");
    // Both accounts belong in the plain list only. This test gives 113 no chart row, and 31001
    // gets one under company 3, while the search is made for company 2.
    pg->exec("insert into orbex_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, "
             "tipo_empenho_financeiro) values (113, 'Adiantamentos', 3, 1, 1), (31001, 'Outra empresa', 3, 1, 1)");
    pg->exec("insert into orbex_fis.conta_contabil (codigo_conta_contabil, conta, descricao, classificacao, "
             "codigo_empresa, codigo_conta_pai, ativa) values (90, 31001, 'Outra empresa', '3.1', 3, null, 1)");
    auto& l = abreLista();
    QStringList plano, unificado;
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 EXPECT_EQ(e.component<QLabel>("Label12")->text(), "Conta Contábil");
                 EXPECT_EQ(e.component<QLabel>("Label14")->text(), "Conta Contábil Compra");
                 EXPECT_EQ(e.component<QLabel>("Label27")->text(), "C. Contábil Adiantamento ICMS");
                 digita(e.DBEdit1, "2");
                 naPesquisa([&](framework::TF_PesquisaGlobal5& d) { unificado = codigos(d); });
                 e.campos().botaoDe("DBEdit12")->click();
                 // Switches the open editor to the plain chart, so both lists come from the same
                 // button and the same record.
                 e.UsaPlanoContasUnificadoValor = 0;
                 naPesquisa([&](framework::TF_PesquisaGlobal5& d) { plano = codigos(d); });
                 e.campos().botaoDe("DBEdit12")->click();
             });
    // The order of the dialog's rows is not under test. The sort is by text, which puts "113"
    // before "11306" in the expected list.
    unificado.sort();
    plano.sort();
    EXPECT_EQ(unificado, QStringList({"11306", "11307", "11501", "21101", "21305"}));
    EXPECT_EQ(plano, QStringList({"113", "11306", "11307", "11501", "21101", "21305", "31001"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// Posts a row in each of two company queries and reads the tables back by SQL, without ever
// pressing B_Grava.
TEST_F(CamposParametros, CompanyRowsAreWrittenAsSoonAsTheyArePosted)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 // A failed ASSERT leaves only this lambda; noEditor still cancels the pending
                 // rows and closes the editor.
                 ASSERT_FALSE(e.Q_LinhaProducao->isEmpty());
                 const QString linha = e.Q_LinhaProducao->fieldByName("ID_LINHA_PRODUCAO").asString();
                 // The new value is the opposite of the present one, so the post changes something
                 // whatever the demo data holds: 1 becomes 0, and anything else becomes 1.
                 const bool pesava = e.Q_LinhaProducao->fieldByName("PESAGEM_ITEM_RECEBIMENTO").asFloat() == 1;
                 e.Q_LinhaProducao->edit();
                 e.Q_LinhaProducao->fieldByName("PESAGEM_ITEM_RECEBIMENTO").setAsFloat(pesava ? 0 : 1);
                 e.Q_LinhaProducao->post();
                 EXPECT_EQ(valor("select pesagem_item_recebimento from orbex_pcp.linha_producao where id_linha_producao = " +
                                 linha.toStdString()),
                           pesava ? "0" : "1");
                 ASSERT_TRUE(e.Q_Imprime_GTA->locate("UF", "GO"));
                 e.Q_Imprime_GTA->edit();
                 e.Q_Imprime_GTA->fieldByName("IMPRIME_GTA_NOTA").setAsFloat(1);
                 e.Q_Imprime_GTA->post();
             });
    // noEditor found the editor open, cancelled the main record and closed it. The GTA flag read
    // next must still be 1, which shows that it did not depend on saving the record.
    EXPECT_TRUE(ficouAberto) << "left without saving the record";
    EXPECT_EQ(valor("select imprime_gta_nota from orbex_mat.estado where uf = 'GO'"), "1");
}

}  // namespace
