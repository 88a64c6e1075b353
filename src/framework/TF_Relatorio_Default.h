#pragma once
// The page frame of the listings: the title and the company logo over a rule at the top of
// every page, the product caption, the issue date and the page number at the bottom.
// TF_Relatorio_Default (flavour 2) prints nothing for an empty dataset;
// TF_Relatorio_Default5 prints its frame even then. One implementation, thin flavours.
#include "BandedReport.h"

class QWidget;

namespace orbex::framework {

class RelatorioPadrao : public BandedReport {
    Q_OBJECT
public:
    ReportItem* QRLabel1 = nullptr;    // title
    ReportItem* QRImage1 = nullptr;    // company logo, stretched
    ReportItem* QRLabel4 = nullptr;    // product caption
    ReportItem* QRLabel5 = nullptr;    // "Emissão:"
    ReportItem* QRSysData1 = nullptr;  // date and time of printing
    ReportItem* QRLabel6 = nullptr;    // "Página:"
    ReportItem* QRSysData2 = nullptr;  // page number

    int flavour() const { return flavour_; }
    // Loads the company logo into QRImage1 once in the report's life; a logo that cannot
    // be read leaves the image empty.
    void carregaLogotipo();
    bool logotipoCarregado() const { return logotipoCarregado_; }
    // Turns a portrait page to landscape and moves the footer's date and page number with
    // the new right edge; a landscape page is left as it is.
    void viraPaisagem();
    // Shows the report in the preview window, modally.
    void Preview(QWidget* owner = nullptr);

protected:
    RelatorioPadrao(QObject* owner, int flavour);

private:
    int flavour_;
    bool logotipoCarregado_ = false;
};

class TF_Relatorio_Default : public RelatorioPadrao {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject* owner = nullptr) : RelatorioPadrao(owner, 2) {}
};

class TF_Relatorio_Default5 : public RelatorioPadrao {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject* owner = nullptr) : RelatorioPadrao(owner, 5) {}
};

}  // namespace orbex::framework
