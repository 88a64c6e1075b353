#pragma once
// Moves the D.I.A. documents marked on a GTA's D.I.A. page (key 1 of ORBEX.CLAUSULA_IN) to
// another GTA of the same purchase order.
#include "framework/BaseForm.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace orbex::db {
class Query;
}

namespace orbex::lotes_rastreados {

class TF_LotesRastreadosD7Detalhe;

class TF_LotesRastreadosTransferir : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LotesRastreadosTransferir(QWidget* owner = nullptr);

    // Set by the caller before showing.
    double v_OrdemCompra = 0;
    double v_Recebimento = 0;
    double v_idGTAOrigem = 0;
    double v_IdLoteAbate = 0;  // 0 when the source GTA has no slaughter lot
    // The destination chosen, 0 while none.
    double v_idGTA = 0;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edtRecebimento = nullptr;
    QToolButton* b_recebimento = nullptr;
    QLabel* txtRecebimento = nullptr;
    QToolButton* B_CONFIRMA = nullptr;

    void b_recebimentoClick();
    void edtRecebimentoExit();
    void B_CONFIRMAClick();

private:
    void FormShow();
    // Shows the description of GTA v_idGTA, or warns and forgets it when it is no destination.
    void verificaGta();
    void semDestino();
    // Refuses (with its message) a destination that is closed, disqualified or without room
    // for `documentos` more; runs inside the transfer's transaction.
    bool destinoAceita(int documentos);
    TF_LotesRastreadosD7Detalhe* Editor = nullptr;
};

}  // namespace orbex::lotes_rastreados
