#pragma once
// The traced lots list: for a company and a slaughter date (or a D.I.A. number) the cattle
// receipts with their GTAs, one row per GTA. Its main query is the GTA record the editor
// works on: the list supplies the new-row defaults, the save validation and the statements.
#include "framework/EntryGrid.h"

#include <QImage>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace orbex::framework {
class BandedReport;
}
namespace orbex::ui {
class DBGrid;
class RowMarks;
}  // namespace orbex::ui

namespace orbex::lotes_rastreados {

class TF_LotesRastreadosD7Detalhe;

class TF_LotesRastreadosD7 : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LotesRastreadosD7(QWidget* owner = nullptr);
    ~TF_LotesRastreadosD7() override;

    QComboBox* DBLookupComboBox1 = nullptr;  // company (Q_Empresa)
    QDateEdit* edtDataAbateLote = nullptr;
    QCheckBox* cb_DIA = nullptr;
    QLineEdit* edtDIA = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    ui::DBGrid* cxGrid3 = nullptr;
    db::Query* Q_Empresa = nullptr;
    db::Query* Q_Parametros = nullptr;
    db::Query* Q_Relatorio = nullptr;
    // The GTAs marked for the report, by ID_GTA, kept beside the data.
    ui::RowMarks* Marcas = nullptr;
    // The one lot editor of the list.
    TF_LotesRastreadosD7Detalhe* F_Detalhe = nullptr;

    void B_LocalizaClick() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void cb_DIAClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    // The selected company (Null when none) and the slaughter date.
    db::Value empresa() const;
    QDate dataAbate() const;
    // CADASTRAR_GTA_LOTE_ABATE of Q_Parametros is 1.
    bool porLote() const;
    // The rows of the D.I.A. report for the marked GTAs (after B_PrintClick's first steps).
    void preparaRelatorio();
    // Shows the report in the preview window.
    void mostraRelatorio();
    // The report "Relação de DIA's" over Q_Relatorio, with the company logo.
    std::unique_ptr<framework::BandedReport> criaRelatorio();

protected:
    void FormShow();
    void MainTableBeforeInsert();
    void MainTableAfterInsert();
    void MainTableBeforePost();
    // TOTAL_RECEBIDO follows the GTA's lot: a GTA per lot covers that lot's animals only.
    void recalculaTotalRecebido();
    void MainTableAfterOpen();
    void MainTableAfterScroll();

private:
    void criaFiltros();
    void criaGrade();
    bool escalaFechada();
    bool recusaExclusao();
    void habilitaAposPesquisa(bool abrindo);
    void habilitaNaRolagem();
    void sincronizaMenu();
    void marcaTodos(int modo);

    bool logoCarregado_ = false;
    QImage logo_;
    struct Lembrado {
        db::Value recebimento, ordem, total, data;
    } lembrado_;
};

// The list that is open (set when it is created).
extern TF_LotesRastreadosD7* F_LotesRastreadosD7;

}  // namespace orbex::lotes_rastreados
