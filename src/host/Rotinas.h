#pragma once
// The library's toolbox of small database routines. Each routine that touches the database
// runs one statement on the connection Data_Base through a temporary query; nothing is
// cached, so results follow the session's role, current company and transaction.
#include "db/Params.h"
#include "db/Types.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QColor;
class QWidget;

namespace orbex::db {
class Query;
}
namespace orbex::ui {
class DBEdit;
}

namespace orbex::host {

using db::Value;

// First column of the first row of "SELECT campo FROM tabela WHERE chave = :1 [AND (condicao)]",
// or Null. Table, column and key expressions come from the library's own code; the key
// value is always bound.
Value BuscaValor(const QString& tabela, const QString& campo, const QString& chave,
                 const QString& condicao, const Value& valor);
// The same statement over a column list: one parameter per column (named after it, holding
// its value as text), or nullptr when there is no row.
std::unique_ptr<db::Params> BuscaRegistro(const QString& tabela, const QString& campos, const QString& chave,
                                          const QString& condicao, const Value& valor);
// A column of ORBEX.CONFIG_ORBEX, or Null when the table is empty.
Value BuscaConfiguracao(const QString& campo);
int EmpresaAtual();
// RAZAO_SOCIAL in upper case; "<Todas>" for 0 or less (no query).
QString NomeEmpresa(double codigo);
// The current company's logo; nullopt on any failure.
std::optional<QImage> LogotipoEmpresa();
QString RamoAtividadeEmpresa(double codigo);
QString UsuarioAtual();
// Whether the session's user holds a direct grant of the role.
bool UsuarioTemPapel(const QString& papel);
QDateTime DataServidor();
// Next value of the sequence; Error "Sequence <nome> não existe!" on any failure.
double ProximoSequencial(const QString& nome);
void LimpaClausulaIn(int chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; other types raise
// "Tipo de dado inválido!" before anything is sent.
void InsereClausulaIn(int chave, const Value& valor);
// Switches the sections "/*TAG(I)*/ … /*TAG(F)*/" of the query's SQL on or off.
void AtivaTrechoSQL(db::Query& query, const QStringList& tags, bool ativa);
// The same on a text (the query version writes the result back).
QString AtivaTrechoSQL(QString sql, const QStringList& tags, bool ativa);
QString SubstituiTexto(const QString& texto, const QString& procura, const QString& troca);
bool RegistroAlterado(db::Query* query);
Value ValorCondicional(const Value& condicao, const Value& verdadeiro, const Value& falso);
bool CstMonofasica(const QString& cst);
// Switches every control inside `container` (recursively) between editable and read-only,
// by kind: single-line edits become read-only, other controls are enabled or disabled.
void HabilitaControles(QWidget* container, bool habilita);
// Makes one edit control editable (white) or read-only (menu colour, out of the tab order).
void HabilitaCampo(QWidget* campo, bool habilita);
// The menu colour of locked edits.
QColor CorMenu();
// Enables the deferral edit when the tax situation defers ICMS (flag -1: look it up);
// otherwise disables it and sets its field to 0.
void HabilitaDiferimento(const QString& cst, ui::DBEdit* edit, int diferimento);
// True for an active order category (0 counts as none chosen); tells the user otherwise.
bool CategoriaPedidoAtiva(double sequencial);
double LayoutExportacaoAtivo(double id);
int EntidadeAtiva(double id);
// Starts the program with its arguments (no shell: a file name can never become a command),
// in a new process group, and waits until it ends. A program that cannot start is not
// reported.
void ExecutaProcesso(const QString& programa, const QStringList& argumentos);

}  // namespace orbex::host
