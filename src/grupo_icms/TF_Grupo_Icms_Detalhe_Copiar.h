#pragma once
// "Copiar Item Grupo ICMS": a new item of the same group from the group editor's current
// item. The user changes the destination, order category, nature of operation, tax
// situation and rate; every other column comes from the stored source item, and the new
// row goes through the item's own save checks and insert statement.
#include "framework/BaseForm.h"

#include "db/Types.h"

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orbex::framework {
class TNumEdit;
}

namespace orbex::grupo_icms {

class TF_Grupo_Icms_Detalhe;

// The nature of operation (CFOP) the user means by `texto`: "5102", "5.102" and "5,102"
// give 5102; an empty text gives an empty value; anything else gives nullopt.
std::optional<db::Value> NaturezaOperacaoDigitada(const QString& texto);

class TF_Grupo_Icms_Detalhe_Copiar : public framework::TF_Single_Form {
    Q_OBJECT
public:
    TF_Grupo_Icms_Detalhe_Copiar(QWidget* owner, TF_Grupo_Icms_Detalhe* grupo);

    TF_Grupo_Icms_Detalhe* Grupo = nullptr;
    QLineEdit* Edit1 = nullptr;              // destination
    framework::TNumEdit* nEdit2 = nullptr;   // order category
    QLineEdit* nEdit3 = nullptr;             // nature of operation
    QLineEdit* Edit2 = nullptr;              // tax situation
    framework::TNumEdit* nEdit5 = nullptr;   // rate
    QLabel *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr;
    QToolButton *B_Destino = nullptr, *B_Categoria = nullptr, *B_Natureza = nullptr, *B_Situacao = nullptr;
    QToolButton* SpeedButton5 = nullptr;  // "&Copiar"

    void Edit1Exit();
    void nEdit2Exit();
    void nEdit3Exit();
    void Edit2Exit();
    void SpeedButton5Click();

private:
    void FormShow();
    void criaOrigem();
    void criaDestino();
    // Writes the copy; the item list is reopened on the source item afterwards, also after
    // a failure.
    void insereCopia(const db::Value& natureza);
};

}  // namespace orbex::grupo_icms
