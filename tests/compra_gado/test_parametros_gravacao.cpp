// Every way out of the parameters editor saves the same way: the buttons, their keys and
// "Sim" to the close question write the company grids' pending rows too; an exit check that
// refuses a value stops the save that ran it; a new record's grids follow its company after
// a refused first save; a locked field never holds the focus; and a save never undoes, nor
// silently misses, another session's change of the record.
#include "mensagens.h"
#include "telaparametros.h"

#include "compra_gado/ParametrosTiposImposto.h"
#include "db/Field.h"
#include "ui/DBGrid.h"

#include <QTest>
#include <QToolButton>

using namespace orbex;
using namespace orbex::test;
using Editor = compra_gado::TF_ParametrosCompraGadoDetalhe;

namespace {

const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// A tare row typed into its grid and not yet posted.
void novaTara(Editor& e, const char* tara)
{
    db::Query& taras = e.gradeEmpresa("DBGridTaraGrupoEspecie")->query();
    taras.append();
    taras.fieldByName("ID_GRUPO_ESPECIE").setAsString("1");
    taras.fieldByName("TARA").setAsString(tara);
}

}  // namespace

TEST_F(TelaParametros, EveryWayOutSavesThePendingCompanyRowsAsGravaDoes)
{
    struct Saida {
        const char* nome;
        bool registroAlterado;  // the record changed too, not only a grid row
        std::function<void(Editor&, DialogScript&)> sai;
    };
    const Saida saidas[] = {
        {"&Grava", true, [](Editor& e, DialogScript&) { e.B_Grava->click(); }},
        {"Ctrl+S", true,
         [](Editor& e, DialogScript&) { QTest::keyClick(e.DBEdit1, Qt::Key_S, Qt::ControlModifier); }},
        {"Esc, Sim", true,
         [](Editor& e, DialogScript& caixas) {
             caixas.expectMessage(ui::MessageKind::Confirmation, kDadosAlterados, ui::Answer::Yes);
             QTest::keyClick(e.DBEdit1, Qt::Key_Escape);
         }},
        {"closing the window, Sim, only a grid row pending", false,
         [](Editor& e, DialogScript& caixas) {
             caixas.expectMessage(ui::MessageKind::Confirmation, kDadosAlterados, ui::Answer::Yes);
             e.close();
         }},
    };
    int n = 0;
    for (const Saida& s : saidas) {
        SCOPED_TRACE(s.nome);
        const QString tara = QStringLiteral("7.%1").arg(++n);
        auto& l = abreLista();
        noEditor([&] { l.B_Altera->click(); },
                 [&](Editor& e) {
                     totaisFunrural(e);
                     if (s.registroAlterado) e.MainTable->fieldByName("SERIE").setAsString(QString::number(n));
                     novaTara(e, qPrintable(tara));
                     e.DBEdit1->setFocus();
                     s.sai(e, caixas);
                     caixas.verify();
                     EXPECT_FALSE(e.isVisible()) << "saved and closed";
                 });
        EXPECT_EQ(valor("select count(*) from orbex_pec.tara_grupo_especie where codigo_empresa = 1 and tara = " +
                        tara.toStdString()),
                  "1")
            << "the pending tare row is written";
        if (s.registroAlterado) {
            EXPECT_EQ(valor("select serie from orbex_pec.parametros where codigo_empresa = 1"), QString::number(n));
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A code typed and not yet left is checked by the save; a refusal stops it, by the button
// or by "Sim" to the close question, and nothing is stored.
TEST_F(TelaParametros, ARefusedExitCheckStopsTheSaveThatRanIt)
{
    struct Campo {
        QString edit, coluna, mensagem;
        ui::MessageKind tipo;
    };
    std::vector<Campo> campos;
    for (const compra_gado::TipoImpostoEdit& t : compra_gado::TiposImpostoContribuicoes())
        campos.push_back({t.edit, t.coluna, t.naoCadastrado, ui::MessageKind::Error});
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 totaisFunrural(e);
                 for (const Campo& c : campos) {
                     SCOPED_TRACE(c.edit.toStdString());
                     auto* edit = e.campos().editDe(c.edit);
                     mostra(edit);
                     ASSERT_TRUE(edit->isEnabled() && !edit->isReadOnly());
                     const std::string guardado = "select coalesce(" + c.coluna.toStdString() +
                                                  "::text, '-') from orbex_pec.parametros where codigo_empresa = 1";
                     const QString antes = valor(guardado);
                     edit->setFocus();
                     edit->selectAll();
                     QTest::keyClicks(edit, "999");
                     caixas.expectMessage(c.tipo, c.mensagem);
                     e.B_Grava->click();
                     caixas.verify();
                     EXPECT_TRUE(e.isVisible()) << "the save stopped";
                     EXPECT_TRUE(edit->hasFocus());
                     EXPECT_EQ(valor(guardado), antes) << "nothing stored";
                     digita(edit, "");
                 }
                 // The close question's "Sim" runs the same check.
                 auto* edit = e.campos().editDe(campos.front().edit);
                 mostra(edit);
                 edit->setFocus();
                 QTest::keyClicks(edit, "999");
                 caixas.expectMessage(campos.front().tipo, campos.front().mensagem);
                 e.close();
                 caixas.verify();
                 EXPECT_TRUE(e.isVisible());
             });
    EXPECT_EQ(valor("select count(*) from orbex_pec.parametros where tipo_imposto_funrural = 999"), "0");
}

TEST_F(TelaParametros, ALockedReceivingPlaceNeverHoldsTheFocus)
{
    pg->exec("update orbex_pec.parametros set local_recebimento_animais = null where codigo_empresa = 1");
    auto& l = abreLista();
    noEditor([&] { l.B_Altera->click(); },
             [&](Editor& e) {
                 auto* local = e.component<ui::DBEdit>("edtLocalRecebimentoAnimais");
                 mostra(local);
                 ASSERT_TRUE(local->isReadOnly()) << "an existing record's place is locked";
                 local->setFocus();
                 QTest::keyClick(local, Qt::Key_Tab);
                 EXPECT_FALSE(local->hasFocus());
                 caixas.verify();  // no warning
             });
}

// After the server refused a new record's first save, the record is still new: changing its
// company moves its grids to the new company, and rows added then are written under it.
TEST_F(TelaParametros, ANewRecordsGridsFollowItsCompanyAfterARefusedFirstSave)
{
    auto& l = abreLista();
    noEditor([&] { l.B_Novo->click(); },
             [&](Editor& e) {
                 digita(e.DBEdit1, "1");  // company 1 has its record already
                 totaisFunrural(e);
                 e.B_Grava->click();
                 EXPECT_EQ(erros.size(), 1) << "the server refuses a second record of the company";
                 erros.clear();
                 EXPECT_TRUE(e.isVisible());
                 EXPECT_TRUE(e.MainTable->currentRowIsNew());
                 digita(e.DBEdit1, "3");
                 compra_gado::GradeEmpresa* taras = e.gradeEmpresa("DBGridTaraGrupoEspecie");
                 EXPECT_EQ(taras->empresa(), 3);
                 novaTara(e, "8.5");
                 EXPECT_TRUE(taras->gravaPendente());
                 e.MainTable->cancel();
                 e.MainTable->cancelUpdates();
             });
    EXPECT_EQ(valor("select codigo_empresa from orbex_pec.tara_grupo_especie where tara = 8.5"), "3");
}

// Another session's work on the same record: a column nobody else touched saves and keeps
// the other's change; the same column, or the record deleted, is refused in the user's
// language with the editor left open and nothing stored.
TEST_F(TelaParametros, ASaveNeverUndoesOrMissesAnotherSessionsChange)
{
    struct Caso {
        const char* nome;
        const char* outro;
        bool recusado;
        const char* serie;  // stored afterwards
    };
    const Caso casos[] = {
        {"other columns",
         "update orbex_pec.parametros set observacao_npr = 'do outro', observacao_funrural_folha = 'do outro' "
         "where codigo_empresa = 1",
         false, "N1"},
        {"the same column", "update orbex_pec.parametros set serie = 'X' where codigo_empresa = 1", true, "X"},
        {"the record deleted", "delete from orbex_pec.parametros where codigo_empresa = 1", true, "<none>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& l = abreLista();
        noEditor([&] { l.B_Altera->click(); },
                 [&](Editor& e) {
                     totaisFunrural(e);
                     e.MainTable->fieldByName("SERIE").setAsString(c.recusado ? "N2" : "N1");
                     pg->exec(c.outro);
                     e.B_Grava->click();
                     EXPECT_EQ(e.isVisible(), c.recusado);
                     if (c.recusado) EXPECT_EQ(erros, QStringList{kAlteradoPorOutro});
                     else EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
                     erros.clear();
                     // The refused change stays cached until the user leaves without saving.
                     if (c.recusado) e.MainTable->cancelUpdates();
                 });
        EXPECT_EQ(valor("select serie from orbex_pec.parametros where codigo_empresa = 1"), c.serie);
        if (!c.recusado) {
            EXPECT_EQ(valor("select observacao_npr || '/' || observacao_funrural_folha from orbex_pec.parametros "
                            "where codigo_empresa = 1"),
                      "do outro/do outro")
                << "the other session's changes stay";
        }
    }
}
