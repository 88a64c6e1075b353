#pragma once
// The coded fields of the parameter editor: an edit holding a code, a search button that
// picks the code in the shared search dialog, and a description looked up when the user
// leaves the edit. Each field is one row of data; the mechanism is the same for all.
#include "framework/PesquisaCampos.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QToolButton;
class QWidget;

namespace orbex::db {
class DataSource;
class Query;
}  // namespace orbex::db
namespace orbex::ui {
class DBEdit;
}

namespace orbex::compra_gado {

struct CampoCodificado {
    QString edit;     // the coded edit
    QString coluna;   // the record's column it holds
    QString botao;    // its search button
    QString rotulo;   // caption beside it
    QString nomeRotulo;  // the caption's component name (empty: "lbl" + edit)
    QString descricao;   // the record's column shown beside the button (empty: none)
    QString nomeDescricao;  // its component name (empty: "desc" + edit)
    // Search statement; ":CODIGO_EMPRESA" is bound to the record's company. Empty with
    // `contas` set: the account search.
    QString pesquisa;
    bool contas = false;
    int resultado = 1;
    framework::pgStyle estilo = framework::pgWordSearch;
    int operador = 1;      // 1 "Iniciado", 3 "Contendo"
    int colunaPadrao = 1;
    bool f3SoHabilitado = false;  // F3 only while the button is enabled
    bool f3RodaSaida = false;     // F3 runs the exit check instead of the search
    bool focaCampo = true;        // the button first moves the focus to the edit
    // The exit lookup: (column of `tabela`, column of the record) by `chave` = the code.
    QString tabela, chave, condicao;
    QList<QPair<QString, QString>> preenche;
    bool vazioNaoBusca = false;  // an empty code leaves the description as it is
    QString exigeColuna;         // the exit fills nothing while this column of the record is empty
};

// The account search: active financial accounts; with the unified chart of accounts only
// leaf ledger accounts of the record's company or of a company it is a branch of.
QString SqlContas(bool planoUnificado);

class CamposCodificados {
public:
    // `registro` gives the edited record; `planoUnificado` the chart-of-accounts setting.
    CamposCodificados(std::function<db::Query*()> registro, std::function<bool()> planoUnificado);

    // Creates caption, edit, button and description of each row in `container`, bound to
    // `fonte`, and attaches the button, F3 and exit handlers.
    void adiciona(QWidget* container, db::DataSource* fonte, const std::vector<CampoCodificado>& campos);

    // The search button: picks a code and runs the exit lookup.
    void pesquisa(const QString& edit);
    // Leaving the edit: fills the description columns from the code.
    void sai(const QString& edit);
    // F3 in the edit: clicks the button unless the field or its button is locked.
    bool teclaF3(const QString& edit);

    const CampoCodificado* campo(const QString& edit) const;
    ui::DBEdit* editDe(const QString& edit) const;
    QToolButton* botaoDe(const QString& edit) const;

private:
    struct Controles {
        CampoCodificado campo;
        ui::DBEdit* edit = nullptr;
        QToolButton* botao = nullptr;
    };
    const Controles& controles(const QString& edit) const;
    std::function<db::Query*()> registro_;
    std::function<bool()> planoUnificado_;
    std::map<QString, Controles> campos_;
};

}  // namespace orbex::compra_gado
