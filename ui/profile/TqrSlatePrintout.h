#pragma once

#include "facades/IDiveProfileFacade.h"
#include "toolkit/IValueModel.h"
#include "ui/profile/SlateLayout.h"
#include "ui/report/ReportPage.h"

#include <QObject>

#include <string>
#include <vector>

class QString;
class QWidget;

// The dive slate: the profile-table rows of the plan as shown (or of its backup plan, with the lost
// gases named) with runtime, depth, gas and the event, laid out on A4 pages at construction, for the
// print preview, the printer and PDF. Built for one preview and freed afterwards.
class TqrSlatePrintout : public QObject
{
public:
    // lostDecoP: the backup plan without the lost deco gases is shown; lostGasesP names them.
    TqrSlatePrintout(QObject* ownerP,
                     Halvex::ModelToolkit::IValueModel<Halvex::Diving::IDiveProfileFacade::Rows>& rowsP,
                     bool lostDecoP, const std::string& lostGasesP);

    const std::vector<Halvex::Reports::SlateRow>& getRows() const { return m_rows; }
    const Halvex::Reports::ReportDocument& getDocument() const { return m_document; }

    // Modal; the user prints from the preview.
    void previewModal(QWidget* parentP) const;
    bool exportPdf(const QString& pathP) const;

    // What the Print command and the table's "Print slate" do: a slate of what the facade shows now,
    // previewed and freed.
    static void preview(QWidget* ownerP, Halvex::Diving::IDiveProfileFacade& facadeP);

private:
    Halvex::Reports::SlateHeader m_header;
    std::vector<Halvex::Reports::SlateRow> m_rows;
    Halvex::Reports::ReportDocument m_document;
};
