// The item editor's account check of the presumed-credit retention, on the server: for each
// kind of account of the current company (or of a branch whose head company it is) the
// account key, the cost object and the cost-object controls it leaves; an account the
// company does not have writes nothing and is said when the editor opens.
#include "contasretencao.h"
#include "editoritem.h"

#include "db/Field.h"
#include "db/Query.h"
#include "grupo_icms/TF_Grupo_Icms_Item.h"
#include "ui/DBEdit.h"

#include <QToolButton>

using namespace orbex;
using grupo_icms::TF_Grupo_Icms_Item;

namespace {

class ContaRetencao : public test::EditorItem {
protected:
    void SetUp() override
    {
        EditorItem::SetUp();
        test::criaContasDeRetencao(*pg);
    }
};

struct CasoConta {
    const char* caso;
    int conta;
    bool encontrada;
    int chave;           // CONTA_CONTABIL_RETENCAO afterwards
    int objeto;          // OBJETO_CUSTO_RETENCAO afterwards (0: empty)
    const char* nome;    // NOME_OBJ_CUSTO afterwards
    bool objetoLiberado; // the cost-object edit and button
};

TEST_F(ContaRetencao, TheCheckSetsTheKeyAndTheCostObjectByTheAccountsSettings)
{
    // Before each case the row holds key 5 and cost object 102 ("Abate").
    const CasoConta casos[] = {
        {"one linked cost object", 77001, true, 9101, 8801, "Abate bovino", false},
        {"several cost objects keep the typed one", 77002, true, 9102, 102, "Abate", true},
        {"no cost centre clears it", 77003, true, 9103, 0, "", false},
        {"a branch whose head company is the current one", 77005, true, 9105, 8803, "Expedição filial", false},
        {"another company's account writes no key", 77004, false, 5, 0, "", false},
        {"an unknown account writes no key", 99999, false, 5, 0, "", false},
    };
    noItem(10, false, 911, [&](TF_Grupo_Icms_Item& item, db::Query& r) {
        for (const CasoConta& c : casos) {
            SCOPED_TRACE(c.caso);
            r.fieldByName("CONTA_CONTABIL_RETENCAO").setValue(5);
            r.fieldByName("OBJETO_CUSTO_RETENCAO").setValue(102);
            r.fieldByName("NOME_OBJ_CUSTO").setValue(QStringLiteral("Abate"));
            const grupo_icms::ContaContabilItem lida = item.verifica_conta_contabil(db::Value(c.conta));
            EXPECT_EQ(lida.encontrada, c.encontrada);
            EXPECT_EQ(r.fieldByName("CONTA_CONTABIL_RETENCAO").asInteger(), c.chave);
            if (c.objeto)
                EXPECT_EQ(r.fieldByName("OBJETO_CUSTO_RETENCAO").asInteger(), c.objeto);
            else
                EXPECT_TRUE(r.fieldByName("OBJETO_CUSTO_RETENCAO").isNull());
            EXPECT_EQ(r.fieldByName("NOME_OBJ_CUSTO").asString(), QString::fromUtf8(c.nome));
            EXPECT_EQ(item.DBE_ObjetoCustoRetencao->isReadOnly(), !c.objetoLiberado);
            EXPECT_EQ(item.B_ObjetoCustoRetencao->isEnabled(), c.objetoLiberado);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// A stored item whose account the current company does not have: opening it says so and
// keeps the stored key; one of its own accounts opens silently.
TEST_F(ContaRetencao, OpeningAnItemWhoseAccountTheCompanyLacksSaysSo)
{
    pg->exec("update orbex_ven.item_grupo_icms set conta_contabil_retencao = 9104 where sequencial_item_grupo_icms = 911");
    caixas.expectMessage(ui::MessageKind::Warning, "Conta Contábil 77004 do Crédito Presumido não encontrada para a empresa 1!");
    noItem(10, false, 911, [](TF_Grupo_Icms_Item&, db::Query& r) {
        EXPECT_EQ(r.fieldByName("CONTA_CONTABIL_RETENCAO").asInteger(), 9104);
    });
    caixas.verify();

    pg->exec("update orbex_ven.item_grupo_icms set conta_contabil_retencao = 9101 where sequencial_item_grupo_icms = 911");
    noItem(10, false, 911, [](TF_Grupo_Icms_Item&, db::Query& r) {
        EXPECT_EQ(r.fieldByName("OBJETO_CUSTO_RETENCAO").asInteger(), 8801);
        EXPECT_EQ(r.fieldByName("NOME_OBJ_CUSTO").asString(), QStringLiteral("Abate bovino"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace
