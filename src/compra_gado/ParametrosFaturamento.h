#pragma once
// Pages "Natureza da Operação / Categoria" ("Outras Operações"), "Fechamento Frete" and
// "Ressarcimento" of the purchase parameters editor: the natures-of-operation grid with its
// row checks, the freight-permission user list, and the reimbursement fields' cascades and
// enabling rules. `registro` is always the list's record.
#include "ParametrosGrades.h"
#include "db/Types.h"

#include <QString>
#include <QStringList>

namespace orbex::db {
class Query;
}

namespace orbex::compra_gado {

extern const QString SQL_NaturezaOperacao;
extern const QString SQL_NaturezaCategoriaRepetida;
extern const QString SQL_NomeNaturezaOperacao;
extern const QString SQL_UsuarioValorAdicionalFrete;

// Q_Paramentros_Natureza_Operacao: new rows take an id, the company and GERA_FINANCEIRO 0;
// a row is refused when incomplete (silently), repeated for the company, equal to one of the
// record's own categories, or naming an unknown CFOP.
GradeDefinicao DefinicaoNaturezaOperacao(db::Query& registro);
// True when the CFOP (a code, as a number or its text) exists; otherwise warns
// "<rotulo> Não Cadastrada! ..." and gives false.
bool ValidarNaturezaOperacao(const db::Value& cfop, const QString& rotulo);
// The save and close steps: posts a pending row. An incomplete row, which a post refuses
// without a word, is not dropped: the user is told, the row stays in edit and false returns.
bool GravaNaturezaOperacao(GradeEmpresa& naturezas);

// Q_UsuarioValorAdicionalFrete: the employees holding the freight surcharge permission.
GradeDefinicao DefinicaoUsuarioValorAdicionalFrete();
extern const QString SQL_PesquisaUsuarioValorAdicionalFrete;
// Before granting the permission to a chosen user: its entity must be active, else the user
// is told and false returns.
bool UsuarioPodeReceberValorAdicionalFrete(const QString& usuario);

// Click on the "Ressarcimento" choice: for a value other than 'N' an empty prefix becomes
// "RESSARCIMENTO / ", a due day of 0 becomes 20 and "Vencimento no Próximo Mês" is ticked.
// Returns the flag for HabilitaRessarcimento.
bool EscolheuRessarcimento(db::Query& registro);

// HabilitaRessarcimento and HabilitaBancoContaCorrente as data: each control of the page and
// whether it is enabled for the given reimbursement flag and collection species type.
struct ControleRessarcimento {
    QString nome;
    bool bancoConta;  // follows HabilitaBancoContaCorrente instead of the reimbursement flag
};
const QList<ControleRessarcimento>& ControlesRessarcimento();
bool BancoContaHabilitados(bool ressarcimento, const QString& tipoEspecieCobranca);
bool ControleHabilitado(const ControleRessarcimento& controle, bool ressarcimento, const QString& tipoEspecieCobranca);

// Exits of the reimbursement edits. Each fills the record's description columns; false means
// the user was told and the focus goes back to the edit.
bool SaiEmpresaLocal(db::Query& registro);
bool SaiEspecieTituloRessarcimento(db::Query& registro);
bool SaiContaContabilRessarcimento(db::Query& registro);
bool SaiEspecieCobranca(db::Query& registro);
// `bancoAoEntrar`: the code the edit held when it took the focus (0 when empty); leaving
// with the same code keeps the account the user chose.
bool SaiBanco(db::Query& registro, double bancoAoEntrar);
// Reads the account by its number within the record's bank when one is set.
bool SaiContaCorrente(db::Query& registro);
// The current account search: the accounts of the record's bank (of every bank while it has
// none), by name; the "ID" column (5) is the one picked.
extern const QString SQL_PesquisaContaCorrente;
// The picked account id is stored and its number read into the edit's column.
void EscolheuContaCorrente(db::Query& registro, const db::Value& id);
bool SaiMoeda(db::Query& registro);

}  // namespace orbex::compra_gado
