#pragma once
// The accounting inconsistencies of a failed online accounting: a grid and its printed report.
#include "framework/BaseForm.h"

#include <QString>

class QLabel;
class QPagedPaintDevice;
class QToolButton;

namespace orbex::db {
class Query;
class DataSource;
}
namespace orbex::ui {
class DBGrid;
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
    // Renders the report (header, one detail band per row, footer) on `device`.
    void renderRelatorio(QPagedPaintDevice& device);

    db::Query* Q_Inconsistencia = nullptr;
    db::DataSource* DS_Inconsistencia = nullptr;
    ui::DBGrid* cxGrid1 = nullptr;
    QToolButton* B_Imprime = nullptr;
    QLabel* Footer_Total = nullptr;
    QString sEmpresaContabil, sPeriodoContabil;

private:
    QString headerEmpresa_, headerPeriodo_;  // the report's header labels
};

}  // namespace orbex::host
