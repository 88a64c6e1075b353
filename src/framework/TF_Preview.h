#pragma once
// The report preview window: a page viewer with page navigation, a page number field, a
// zoom box, printing and saving as PDF.
#include "ui/Form.h"

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

namespace orbex::framework {

class BandedReport;
class ReportViewer;
class TNumEdit;

class TF_Preview : public ui::Form {
    Q_OBJECT
public:
    // Items of AdrockComboBox1.
    enum Zoom { LarguraDaPagina, PaginaInteira, TamanhoNormal };

    explicit TF_Preview(QWidget* owner = nullptr);

    ReportViewer* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    QToolButton* B_Sair = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_ExportaPDF = nullptr;
    QToolButton* SpeedButton3 = nullptr;  // first page
    QToolButton* SpeedButton4 = nullptr;  // previous page
    QToolButton* SpeedButton5 = nullptr;  // next page
    QToolButton* SpeedButton6 = nullptr;  // last page
    QLabel* Label1 = nullptr;             // "Paginação"
    TNumEdit* NumEdit1 = nullptr;
    QLabel* Label2 = nullptr;             // "Zoom"
    QComboBox* AdrockComboBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* IrParaPagina1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Sair1 = nullptr;

    // How the window opens: maximised or not, and the zoom item selected when shown.
    bool previewMaximized = false;
    int zoomInicial = LarguraDaPagina;

    // Attaches `report` to the viewer (the caller keeps it) without showing the window.
    void Attach(BandedReport* report);
    // Attaches `report` and shows the window modally.
    int Execute(BandedReport* report);
    bool generated() const { return generated_; }

    void B_ImprimeClick();
    void B_ExportaPDFClick();
    void AdrockComboBox1Change();
    // Goes to the page typed in NumEdit1.
    void NumEdit1Exit();
    bool NumEdit1KeyDown(QKeyEvent* event);

private:
    void FormShow();
    void NumEdit1Enter();
    bool generated_ = false;
};

}  // namespace orbex::framework
