#pragma once
// The list of purchase parameter records, one line per company. Its main query is the
// record the editor works on: the list supplies the new-record defaults, the save-time
// validation and the statements that store the record.
#include "framework/EntryGrid.h"

class QObject;

namespace orbex::ui {
class DBGrid;
}

namespace orbex::compra_gado {

enum TPermissaoUsuario { puIncluir, puExcluir };

class TF_ParametrosCompraGado : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ParametrosCompraGado(QWidget* owner = nullptr);
    ~TF_ParametrosCompraGado() override;

    ui::DBGrid* DBGrid1 = nullptr;

    // New, alter, delete and the grid's double click: opens the editor for the action of
    // `Sender` and releases it afterwards.
    void B_NovoClick(QObject* Sender);
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;

    // Shows the editor's "reserved lots per producer" box only where the suite works with
    // manual reserved slaughter lots and the record's lot type is manual.
    void HabilitaDesabilitaCheckLote();
    // Grants or withdraws the additional-freight permission of one user; an empty name
    // (or 'TODOS') addresses every employee that has a user name.
    void AtualizaPermissaoUsuarioValorAdicionalFrete(const QString& Username, TPermissaoUsuario permissao);

protected:
    void FormShow();
    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableAfterPost();
    void MainTableAfterOpen();
};

// The list that is open (set when it is created).
extern TF_ParametrosCompraGado* F_ParametrosCompraGado;

}  // namespace orbex::compra_gado
