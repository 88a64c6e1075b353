#pragma once
// Where printed reports go: the printer dialog and the name of a PDF file are asked through
// one replaceable service, so tests print without a printer or a file dialog.
#include <QString>

class QPrinter;
class QWidget;

namespace orbex::framework {

class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    // Lets the user set up `printer`; false when the user cancelled.
    virtual bool setupPrinter(QPrinter& printer, QWidget* parent) = 0;
    // The PDF file to write; empty when the user cancelled.
    virtual QString pdfFileName(const QString& suggested, QWidget* parent) = 0;
};

// The active service (Qt's print and save dialogs unless replaced).
ReportOutput& reportOutput();
// Installs `output` (nullptr: Qt's dialogs again) and returns the previous one.
ReportOutput* setReportOutput(ReportOutput* output);

}  // namespace orbex::framework
