// The lot editor's save against another session's work on the same GTA, and a lost server
// session: the editor can always be left, and nothing unsaved is claimed as saved.
#include "mensagens.h"
#include "telalotes.h"

#include <libpq-fe.h>

using namespace orbex;
using namespace orbex::test;
using ui::Answer;
using ui::MessageKind;

TEST_F(TelaLotes, AGtaSaveNeverUndoesOrMissesAnotherSessionsChange)
{
    struct Caso {
        const char* nome;
        const char* outro;
        bool recusado;
        const char* guardado;  // marca/guia of GTA 502 afterwards
    };
    const Caso casos[] = {
        {"another column", "update orbex_pec.gta set guia_recolhimento = 'G-9' where id_gta = 502", false, "ZZ/G-9"},
        {"the same column", "update orbex_pec.gta set marca_rebanho = 'OUTRA' where id_gta = 502", true, "OUTRA/G-9"},
        {"the GTA deleted", "delete from orbex_pec.gta where id_gta = 502", true, "<none>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& l = abreLista();
        vaiPara(502);
        noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
            digita(e.component<ui::DBEdit>("DBEditMARCA_REBANHO"), c.recusado ? "YY" : "ZZ");
            pg->exec(c.outro);
            e.B_Grava->click();
            EXPECT_EQ(e.isVisible(), c.recusado);
            if (c.recusado) EXPECT_EQ(erros, QStringList{kAlteradoPorOutro});
            else EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
            erros.clear();
            if (c.recusado) {
                e.MainTable->cancelUpdates();
                e.B_Sair->click();
            }
        });
        caixas.verify();
        EXPECT_EQ(valor("select marca_rebanho || '/' || guia_recolhimento from orbex_pec.gta where id_gta = 502"),
                  c.guardado);
    }
}

// The server session is lost while the editor is open: a change is not claimed as saved, and
// "Sair", Esc or the window's close still leave the editor.
TEST_F(TelaLotes, ALostSessionNeverTrapsTheUserInTheLotEditor)
{
    struct Saida {
        const char* nome;
        bool alterado;  // a change waits: the question comes, and "Sim" cannot save it
        std::function<void(Editor&)> sai;
    };
    const Saida saidas[] = {
        {"Sair", false, [](Editor& e) { e.B_Sair->click(); }},
        {"Esc", false, [](Editor& e) { QTest::keyClick(&e, Qt::Key_Escape); }},
        {"the window's close, after a change", true, [](Editor& e) { e.close(); }},
    };
    for (const Saida& s : saidas) {
        SCOPED_TRACE(s.nome);
        conectaComo("compras");
        auto& l = abreLista();
        vaiPara(502);
        bool fechou = false;
        noEditor([&] { l.B_Altera->click(); }, [&](Editor& e) {
            if (s.alterado) digita(e.component<ui::DBEdit>("DBEditMARCA_REBANHO"), "PERDIDA");
            pg->exec("select pg_terminate_backend(" + std::to_string(PQbackendPID(session->get())) + ")");
            if (s.alterado) {
                caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", Answer::Yes);
                s.sai(e);
                caixas.verify();
                EXPECT_TRUE(e.isVisible()) << "the change was not saved: the editor stays for the user to decide";
                EXPECT_EQ(erros, QStringList{kConexaoPerdida});
                erros.clear();
                caixas.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?", Answer::No);
            }
            s.sai(e);
            caixas.verify();
            fechou = !e.isVisible();
        });
        EXPECT_TRUE(fechou);
        EXPECT_FALSE(erros.isEmpty());
        for (const QString& erro : erros) EXPECT_EQ(erro, kConexaoPerdida);
        erros.clear();
        lista.reset();
    }
    EXPECT_EQ(valor("select count(*) from orbex_pec.gta where marca_rebanho = 'PERDIDA'"), "0");
}
