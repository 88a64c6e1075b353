#pragma once
// The save-time validation of an ICMS group item (Q_Item_Grupo_IcmsBeforePost): numbered
// steps over the row being posted. The first step that fails shows its message, focuses
// the item editor's control and raises the silent abort, so the editor stays open.
#include "db/Types.h"

#include <QString>
#include <QStringList>

namespace orbex::db {
class Query;
}

namespace orbex::grupo_icms {

// The configuration the group editor reads when it opens.
struct ConfiguracaoGrupoIcms {
    int plano_contas_unificado = 0;
    int utiliza_credito_presumido = 0;
    int utiliza_ICMS_ST_antecipado = 0;
    int utiliza_fundersul = 0;
};
// Reads the values; missing ones read as 0.
ConfiguracaoGrupoIcms LeConfiguracaoGrupoIcms();

// The account lookup Q_ContaContabil as the checks read it.
struct ContaContabilItem {
    bool encontrada = false;
    double possui_centro_custo = 0;
    double possui_objeto_custo = 0;
    // The account's one cost object and its description (empty unless exactly one is linked).
    db::Value codigo_objeto_custo, descricao;
    db::Value codigo_conta_contabil;
};

// What the checks need from the item editor that is open.
class EditorDoItem {
public:
    virtual ~EditorDoItem() = default;
    // "Descontar Valor ICMS Isento " is enabled and ticked.
    virtual bool descontaIcmsIsentoMarcado() const = 0;
    virtual bool podeFocar(const QString& controle) const = 0;
    virtual void foca(const QString& controle) = 0;
    // Makes the named tab of PageControl1 the active one.
    virtual void mostraAba(const QString& aba) = 0;
    // verifica_conta_contabil: reopens the account lookup for `conta` and the current
    // company, may set the row's account key and cost object, and returns the lookup.
    virtual ContaContabilItem verifica_conta_contabil(const db::Value& conta) = 0;
};

// Every control a step may focus; the item editor resolves them when it is built.
QStringList ControlesDaValidacao();

// Runs every step in order. Without an item editor the save is refused with an error.
void Q_Item_Grupo_IcmsBeforePost(db::Query& item, const ConfiguracaoGrupoIcms& config, EditorDoItem* editor);

// The tax situation must have been found (its description filled).
void verificarRed(db::Query& item, EditorDoItem* editor);

}  // namespace orbex::grupo_icms
