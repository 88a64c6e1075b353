#pragma once
// The search dialogs where the caller passes the statement and the user picks a column,
// an operator and a value: TF_PesquisaGlobal2 and TF_PesquisaGlobal5 (which adds an
// initial order, hides ROWID and chooses by itself when one row matches). One
// implementation; the multiple-selection dialog builds on flavour 5.
#include "PesquisaBase.h"
#include "Predicado.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace orbex::framework {

enum pgStyle { pgSingle, pgWordSearch };

class TF_PesquisaCampos : public TF_PesquisaBase {
    Q_OBJECT
public:
    QComboBox* ComboBox1 = nullptr;  // the query's column names
    QComboBox* ComboBox2 = nullptr;  // the operators
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QPushButton* B_Pesquisa = nullptr;   // flavour 2, in the search panel
    QToolButton* B_Localiza = nullptr;   // flavour 5, in the toolbar
    QAction* MenuPesquisa2 = nullptr;    // Pesquisar2 (flavour 2) or Localizar1 (flavour 5)

    void Pesquisa() override;
    bool pesquisaHabilitada() const override;
    // Title click: the statement's order becomes the clicked column, ascending.
    void DBGrid1TitleClick(int column);

protected:
    TF_PesquisaCampos(QWidget* owner, int flavour, ui::DBGrid* grid);
    int flavour5() const { return flavour_ == 5; }

    // Replaces the statement by `lines` and opens it.
    void abre(const QStringList& lines);
    // Lists the query's columns and preselects the defaults (1-based positions).
    void preencheListas(int DefaultField, int DefaultOperator);
    void mostraPainel(bool visivel);
    // The chosen row's column ResultField after a modal show; Null when cancelled.
    QVariant escolhe(int ResultField);
    // Lines added after the condition (the active-flag filter of the multiple selection).
    virtual QStringList linhasExtras() const { return {}; }
    // Runs after every open of the query.
    virtual void aposAbrir();

private:
    void FormShow();
    int flavour_;
};

class TF_PesquisaGlobal2 : public TF_PesquisaCampos {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);
    ui::DBGrid* DBGrid1;
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
};

class TF_PesquisaGlobal5 : public TF_PesquisaCampos {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);
    ui::DBGrid* DBGrid1;
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {});

protected:
    TF_PesquisaGlobal5(QWidget* owner, ui::DBGrid* grid);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace orbex::framework
