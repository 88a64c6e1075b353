#pragma once
// A search over a caller's statement whose rows the user marks; returns one column of the
// marked rows (or of the only row). The caller creates one dialog per use.
#include "BaseForm.h"
#include "Predicado.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace orbex::ui {
class DBGrid;
}

namespace orbex::framework {

class TF_PesquisaMultiplaSelecao : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao(QWidget* owner = nullptr);

    db::Query* QueryConsulta = nullptr;  // marks stay in memory: its update object runs nothing
    db::UpdateSql UpdateConsulta;
    db::DataSource* DataSource1 = nullptr;
    ui::DBGrid* cxGrid1DBTableView1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QComboBox* ComboBox1 = nullptr;  // search column
    QComboBox* ComboBox2 = nullptr;  // search operator
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;

    static constexpr int kColunasGrade = 10;  // the mark and nine columns of the statement

    // Runs `SQL` and shows its rows. ResultField and DefaultField count the wrapped result's
    // columns (0 is the mark, 1 the statement's first column); DefaultOperator is 1-based;
    // OrderField, when given, orders the rows. Returns column ResultField of the marked rows
    // (of the only row, marked or not), or nothing when the user cancelled.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    const QString& OrderField = {});

    static const QStringList& operadores();

    void B_LocalizaClick();
    void B_OKClick();
    void b_SelecionarTodosClick() { marca([](int) { return 1; }); }
    void b_DesmarcarTodosClick() { marca([](int) { return 0; }); }
    void b_InverterSelecaoClick() { marca([](int atual) { return atual == 1 ? 0 : 1; }); }

private:
    void abre();
    void marca(const std::function<int(int atual)>& valor);
    bool teclas(QKeyEvent* event);

    int resultField_ = 1;
    std::optional<QStringList> resultado_;
};

}  // namespace orbex::framework
