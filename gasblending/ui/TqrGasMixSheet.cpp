/*
 * Runs a sheet in two steps, filling its table row and laying out the page from it, with the
 * table, filler and layout handed in by the derived class. Preview and PDF export both go through
 * run, and both take a document without pages as the sign that there is nothing to show or write.
 */
#include "gasblending/ui/TqrGasMixSheet.h"

#include "toolkit/ErrorLog.h"
#include "toolkit/ITextModel.h"
#include "ui/TextLocale.h"
#include "ui/report/ReportRenderer.h"
#include "ui/report/TdmPrint.h"

#include <QDate>
#include <QString>

namespace {

const int HELP_CONTEXT = 740;

} // namespace

void TqrGasMixSheet::copyText(TPrintDataSet& rowP, const char* fieldP,
                              Halvex::ModelToolkit::ITextModel& textP)
{
    rowP.setField(fieldP, Halvex::ModelToolkit::ITextModel::getString(textP));
}

void TqrGasMixSheet::QuickRepBeforePrint()
{
    // The table is held as a pointer to member and looked up in dmPrint at each run, so a sheet
    // can be built before the print module exists.
    if (VERIFY(dmPrint != nullptr)) {
        m_fill(dmPrint->*m_dataSet, *m_facade);
    }
}

Halvex::Reports::ReportDocument TqrGasMixSheet::run()
{
    QuickRepBeforePrint();
    // Checked again because QuickRepBeforePrint does not report that it skipped the fill.
    if (dmPrint == nullptr) {
        return Halvex::Reports::ReportDocument();
    }
    const std::string printed =
        textLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    return m_layout(dmPrint->*m_dataSet, printed);
}

void TqrGasMixSheet::previewModal(QWidget* parentP)
{
    const Halvex::Reports::ReportDocument document = run();
    if (!document.pages.empty()) {
        Halvex::Reports::previewReport(document, parentP, HELP_CONTEXT);
    }
}

bool TqrGasMixSheet::exportPdf(const QString& pathP)
{
    const Halvex::Reports::ReportDocument document = run();
    return !document.pages.empty() && Halvex::Reports::writePdf(document, pathP);
}
