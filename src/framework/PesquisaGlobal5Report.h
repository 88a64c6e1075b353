#pragma once
// The flavour-5 search with multiple selection and an active/inactive filter: the caller
// fills parametrosPesquisa and receives a list of values.
#include "PesquisaCampos.h"

#include <QVariant>

#include <memory>

class QCheckBox;

namespace orbex::framework {

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;  // empty: detected from the statement
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    ui::DBGrid* cxGrid1;
    QFrame* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QFrame* pnlMultiplasSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    TParametrosPesquisa parametrosPesquisa;

    // The chosen values as texts (a new list owned by the caller); none when cancelled.
    // Errors inside end silently with what was collected.
    std::unique_ptr<QStringList> Open();
    void Pesquisa() override;

    void b_SelecionarTodosClick() { marca([](int) { return 1; }); }
    void b_DesmarcarTodosClick() { marca([](int) { return 0; }); }
    void b_InverterSelecaoClick() { marca([](int sel) { return sel == 1 ? 0 : 1; }); }

protected:
    QStringList linhasExtras() const override;

private:
    void reset() { parametrosPesquisa = TParametrosPesquisa{}; }
    void montaColunas();
    void marca(const std::function<int(int)>& novo);
    void cxGrid1DblClick();
    std::unique_ptr<QStringList> resultado();
    bool ativoVisivel() const;
    db::UpdateSql emMemoria_;  // no statements: the marks stay in the open dataset
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace orbex::framework
