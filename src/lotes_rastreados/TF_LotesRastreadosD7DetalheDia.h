#pragma once
// The editor of one D.I.A. document of a GTA, built for fast entry at the pens: every field
// has a function key, and a serial ear-tag reader types the number, which is saved at once
// and a new document started.
#include "framework/DetailGrid.h"

#include "db/DataSource.h"
#include "db/Query.h"

class QLabel;
class QToolButton;

namespace orbex::ui {
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DBSpinEdit;
class DBText;
class LeitorSerial;
}  // namespace orbex::ui

namespace orbex::lotes_rastreados {

class TF_LotesRastreadosD7Detalhe;

class TF_LotesRastreadosD7DetalheDia : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    // `editor` owns the D.I.A. dataset this form edits.
    TF_LotesRastreadosD7DetalheDia(QWidget* owner, TF_LotesRastreadosD7Detalhe* editor);
    ~TF_LotesRastreadosD7DetalheDia() override;

    TF_LotesRastreadosD7Detalhe* Editor;
    ui::DBText* DBText1 = nullptr;
    ui::DBEdit* DBEdit3 = nullptr;
    ui::DBRadioGroup* dbRgSexo = nullptr;
    ui::DBDateEdit* dbDataNascimento = nullptr;
    ui::DBLookupComboBox* dbLkpRaca = nullptr;
    ui::DBSpinEdit* dbIdadeMeses = nullptr;
    QToolButton* b_porta = nullptr;
    QLabel* ComLed1 = nullptr;  // lamp of the reader's port; its hint tells the state
    ui::LeitorSerial* ComPort = nullptr;
    db::Query* Q_Raca = nullptr;
    db::DataSource* ds_Raca = nullptr;

    void b_portaClick();
    void ComDataPacket1Packet(const QString& pacote);
    // Saves the document when its number is new and starts the next one.
    void passoLeitura();
    void dbDataNascimentoExit();
    // Pads a 15-character number, saves the document and starts the next one.
    void completaDocumento();
    // Saves as the record editor does; a number another session stored meanwhile is told as
    // the duplicate it is.
    void Grava() override;

protected:
    void FormShow();

private:
    void criaControles();
    bool teclaPrevia(QKeyEvent* e);
    void propoeMacho();
    void abrePorta();
    void fechaPorta();
    void mostraLampada(bool aberta, const QString& aviso = {});
    bool documentoGuardado();
    db::Field& campo(const char* nome) const;
};

}  // namespace orbex::lotes_rastreados
