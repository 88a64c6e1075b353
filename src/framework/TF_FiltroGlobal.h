#pragma once
// The flavour-2 list's filter: the user writes a selection criterion (helped by operator
// buttons that write values as literals of their field's kind) and picks an order; the
// dialog returns a statement wrapping the list's initial one, once the server accepted it.
// The criterion text is the user's own SQL, run in the user's own session and rights.
#include "BaseForm.h"
#include "FiltroGlobal.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace orbex::framework {

class TF_FiltroGlobal : public TF_Global_Form, public FiltroGlobal {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* owner = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Critério de Seleção"
    QWidget* TabSheet2 = nullptr;  // "Classificação"
    QListWidget* ListFieldWhere = nullptr;
    QPlainTextEdit* MemoWhere = nullptr;
    QPushButton* B_Limpar = nullptr;
    QPushButton* B_Restaurar = nullptr;
    QGroupBox* GroupBoxOperadores = nullptr;
    QListWidget* ListFieldOrder = nullptr;
    QListWidget* ListFieldOrderSelect = nullptr;
    QPushButton* B_Adiciona = nullptr;
    QPushButton* B_Remove = nullptr;
    QCheckBox* CheckDecrescente = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;

    QString StrWhere;       // the criterion as it was when the dialog opened
    QString ResultCommand;  // the statement handed back

    // Shown unless `Oculto` (then confirmed at once with the caller's settings). Returns
    // ResultCommand when confirmed, otherwise the query's current statement. Criterio and
    // OrderBy then hold the dialog's criterion and order, Parametros the query's parameters.
    QString Filtro(db::Query& query, bool Oculto) override;

    // The operator buttons: a comparison with `operador`, asked under `titulo`; a pattern
    // (1 "Iniciado por", 2 "Contendo", 3 "Finalizado por"); a period.
    void Expressao(const QString& titulo, const QString& operador);
    void ExpressaoLike(int opcao);
    void Periodo();
    void B_AdicionaClick();
    void B_RemoveClick();
    // Builds the statement and tries it on the server; closes confirmed when it passes.
    void B_OKClick();

private:
    QPushButton* operadorButton(const char* name, const QString& caption, const QString& hint);
    // The selected field of ListFieldWhere, empty when none.
    QString campoSelecionado() const;
    // The value typed for the selected field as a literal of its kind; nullopt (after the
    // message) when it is none.
    std::optional<QString> literal(const QString& campo, const QString& valor);
    void acrescenta(const QString& trecho);

    db::Query* query_ = nullptr;
    bool aceito_ = false;  // the last confirmation passed the server's test
};

}  // namespace orbex::framework
