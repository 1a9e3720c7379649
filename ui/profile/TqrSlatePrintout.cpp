/*
 * Copies the profile rows once, at construction, and turns them with the header and the print date
 * into a finished document. Preview and PDF export only read that document, so later model changes
 * do not reach an existing slate.
 */
#include "ui/profile/TqrSlatePrintout.h"

#include "toolkit/ITextModel.h"
#include "ui/TextLocale.h"
#include "ui/report/ReportRenderer.h"

#include <QDate>
#include <QString>
#include <QWidget>

using Halvex::Diving::IDiveProfileFacade;

namespace {

const int HELP_CONTEXT = 14;

} // namespace

TqrSlatePrintout::TqrSlatePrintout(QObject* ownerP,
                                   Halvex::ModelToolkit::IValueModel<IDiveProfileFacade::Rows>& rowsP,
                                   bool lostDecoP, const std::string& lostGasesP)
    : QObject(ownerP), m_header(Halvex::Reports::makeSlateHeader(lostDecoP, lostGasesP))
{
    // Dereferenced unchecked below: the model must hold a vector, if only an empty one.
    const IDiveProfileFacade::Rows rows = rowsP.getValue();
    for (const IDiveProfileFacade::ProfileData& row : *rows) {
        m_rows.push_back(Halvex::Reports::makeSlateRow(row.runtime, row.depth, row.gas, row.alarm));
    }
    // Follows the language of the slate's texts: in German, 5 March 2024 prints as 05.03.24.
    const std::string printed =
        textLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    m_document = Halvex::Reports::layoutSlate(m_header, printed, m_rows);
}

void TqrSlatePrintout::previewModal(QWidget* parentP) const
{
    Halvex::Reports::previewReport(m_document, parentP, HELP_CONTEXT);
}

bool TqrSlatePrintout::exportPdf(const QString& pathP) const
{
    return Halvex::Reports::writePdf(m_document, pathP);
}

void TqrSlatePrintout::preview(QWidget* ownerP, IDiveProfileFacade& facadeP)
{
    // On the stack, hence without an owner; the modal preview returns before it is destroyed.
    const TqrSlatePrintout slate(nullptr, facadeP.getProfile(), facadeP.getLostDecoShown().getValue(),
                                 Halvex::ModelToolkit::ITextModel::getString(facadeP.getLostGasesText()));
    slate.previewModal(ownerP);
}
