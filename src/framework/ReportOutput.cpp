/*
 * Routes printer setup and the choice of a PDF name through one replaceable object, which is the
 * pair of Qt dialogs until setReportOutput installs another.
 */
#include "ReportOutput.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace orbex::framework {

namespace {
class QtReportOutput : public ReportOutput {
public:
    bool setupPrinter(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    QString pdfFileName(const QString& suggested, QWidget* parent) override
    {
        return QFileDialog::getSaveFileName(parent, QString(), suggested, QStringLiteral("PDF (*.pdf)"));
    }
};

QtReportOutput qtOutput;
ReportOutput* active = &qtOutput;
}  // namespace

ReportOutput& reportOutput() { return *active; }

ReportOutput* setReportOutput(ReportOutput* output)
{
    // Null stands for the built-in output, so passing the returned value back restores what was
    // active.
    ReportOutput* previous = active == &qtOutput ? nullptr : active;
    active = output ? output : &qtOutput;
    return previous;
}

}  // namespace orbex::framework
