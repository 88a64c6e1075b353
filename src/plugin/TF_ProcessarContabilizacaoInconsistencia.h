#pragma once
// The accounting inconsistencies of a failed online accounting: a grid and its printed report.
#include "framework/BaseForm.h"

#include <QString>

class QLabel;
class QToolButton;

namespace orbex::db {
class Query;
class DataSource;
}
namespace orbex::ui {
class DBGrid;
}
namespace orbex::framework {
class BandedReport;
struct ReportItem;
}

namespace orbex::host {

class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    void FormCreate();
    void FormShow();
    void B_ImprimeClick();
    void RelatorioBeforePrint();

    db::Query* Q_Inconsistencia = nullptr;
    db::DataSource* DS_Inconsistencia = nullptr;
    ui::DBGrid* cxGrid1 = nullptr;
    QToolButton* B_Imprime = nullptr;
    QLabel* Footer_Total = nullptr;
    // The report over Q_Inconsistencia: title, company and period, column headings, one line
    // per row that grows with its whole description, and the page footer.
    framework::BandedReport* Relatorio = nullptr;
    framework::ReportItem* QRLabelEmpresa = nullptr;  // sEmpresaContabil, set before printing
    framework::ReportItem* QRLabelPeriodo = nullptr;  // sPeriodoContabil, set before printing
    QString sEmpresaContabil, sPeriodoContabil;

private:
    void criaRelatorio();
};

}  // namespace orbex::host
