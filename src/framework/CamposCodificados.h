#pragma once
// Coded fields of a record editor: an edit holding a code, a search button that picks the
// code in a shared search dialog (TF_PesquisaGlobal5 unless the field chooses another), F3 in
// the edit, and the check run when the user leaves the edit (a description look-up, or the
// field's own rule). One row of data registers a field; the registration is the only place
// that wires its button, its F3 key, its exit and enter handlers and its description, so the
// three ways in always agree.
// Every widget of a field is created by the registration, so none is looked up by name later.
#include "PesquisaCampos.h"
#include "db/Types.h"
#include "ui/Dialogs.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QToolButton;
class QWidget;

namespace orbex::db {
class DataSource;
class Query;
}  // namespace orbex::db
namespace orbex::ui {
class DBEdit;
class DBText;
}  // namespace orbex::ui

namespace orbex::framework {

// The operators of the search dialog's list, by name (the dialog takes their position).
enum class OperadorPesquisa {
    Iniciado = 1,
    Finalizado,
    Contendo,
    Igual,
    Menor,
    MenorOuIgual,
    Maior,
    MaiorOuIgual,
    Diferente
};

struct CampoCodificado {
    QString edit;           // the coded edit
    QString coluna;         // the record's column it holds
    QString botao;          // its search button
    QString rotulo;         // caption beside it
    QString nomeRotulo;     // the caption's component name (empty: "lbl" + edit)
    QString descricao;      // the record's column shown beside the button (empty: none)
    QString nomeDescricao;  // its component name (empty: "desc" + edit)

    // The search. Parameters of the statement named like a column of the record take that
    // column's value and type (":CODIGO_EMPRESA" the record's company, ...).
    QString pesquisa;
    std::function<QString()> montaPesquisa;  // when set, builds the statement at each search
    int resultado = 1;                       // the dialog's column returned
    pgStyle estilo = pgWordSearch;
    OperadorPesquisa operador = OperadorPesquisa::Iniciado;
    int colunaPadrao = 1;
    // The flavour-1 dialog TF_PesquisaGlobal instead (no operator choice; its search panel
    // only with pgWordSearch).
    bool pesquisaSimples = false;
    // The flavour-2 dialog TF_PesquisaGlobal2 instead; `operador` is then a position in its
    // own operator list.
    bool pesquisa2 = false;
    // Binds the statement's parameters that are no column of the record (run after those).
    std::function<void(db::Query& pesquisa)> parametrosPesquisa;
    // Stores the picked value; unset: the value goes into `coluna`.
    std::function<void(db::Query& registro, const db::Value& escolhido)> guardaEscolha;

    bool f3SoHabilitado = false;  // F3 only while the button is enabled
    bool f3SoVisivel = false;     // F3 only while the button is visible
    bool f3RodaSaida = false;     // F3 runs the exit check instead of the search
    bool focaCampo = true;        // the button first moves the focus to the edit

    // The exit look-up: (column of `tabela`, column of the record) by `chave` = the code.
    QString tabela, chave, condicao;
    QList<QPair<QString, QString>> preenche;
    bool vazioNaoBusca = false;  // an empty code leaves the description as it is
    QString exigeColuna;         // the exit fills nothing while this column of the record is empty

    // A description that is no column of the record: a plain label named `nomeDescricao`
    // (initial text "-") showing `colunaDescricao` of `tabela` by `chave`. Its exit look-up
    // runs in any state of the record (browsing too): an unknown code shows `naoEncontrado`
    // in a box of `tipoNaoEncontrado`, empties the label and is refused; a blank edit
    // empties the label at once.
    QString colunaDescricao;
    QString naoEncontrado;
    ui::MessageKind tipoNaoEncontrado = ui::MessageKind::Warning;

    // The field's own exit check, a plain function over the record, run instead of the
    // look-up; false refuses the value (its message has been shown) and the focus returns to
    // the edit, but only while the user can change it; leaving the edit is then refused, and
    // a save that ran the check stops.
    std::function<bool(db::Query& registro)> valida;
    // Runs after every exit (screen rules that follow the field: enabling, captions).
    std::function<void()> aposSair;
    // Runs when the focus enters the edit.
    std::function<void(db::Query& registro)> aoEntrar;
};

class CamposCodificados {
public:
    // `registro` gives the edited record.
    explicit CamposCodificados(std::function<db::Query*()> registro);

    // Creates caption, edit, button and description of each row in `container`, bound to
    // `fonte`, and wires button, F3, enter and exit. A field registered twice is an error.
    void adiciona(QWidget* container, db::DataSource* fonte, const std::vector<CampoCodificado>& campos);

    // The search button (and F3): picks a code, stores it and runs the exit check.
    void pesquisa(const QString& edit);
    // Leaving the edit: the field's check or its description look-up; false when the value
    // was refused.
    bool sai(const QString& edit);
    // F3 in the edit: searches unless the field or its button is locked.
    bool teclaF3(const QString& edit);

    bool contem(const QString& edit) const { return campos_.count(edit) > 0; }
    const CampoCodificado& campo(const QString& edit) const;
    ui::DBEdit* editDe(const QString& edit) const;
    QToolButton* botaoDe(const QString& edit) const;
    ui::DBText* descricaoDe(const QString& edit) const;  // null without a description
    QLabel* rotuloDescricaoDe(const QString& edit) const;  // null without a label description
    QStringList nomes() const;

private:
    struct Controles {
        CampoCodificado campo;
        ui::DBEdit* edit = nullptr;
        QToolButton* botao = nullptr;
        ui::DBText* descricao = nullptr;
        QLabel* rotuloDescricao = nullptr;
    };
    const Controles& controles(const QString& edit) const;
    void busca(const Controles& c, db::Query& registro);
    bool descreve(const Controles& c, db::Query* registro);
    std::function<db::Query*()> registro_;
    std::map<QString, Controles> campos_;
};

}  // namespace orbex::framework
