#pragma once

#include "ui/ReportPage.h"

#include <string>

class QString;
class QWidget;
class TPrintDataSet;
class TdmPrint;

namespace Halvex::Diving {
class IGasMixFacade;
}
namespace Halvex::ModelToolkit {
class ITextModel;
}

// A printed blending sheet. Each run (each preview, print or export) first copies the facade's sheet
// texts of that moment into the sheet's table of the print module, one row, then lays the page out
// from that row. Needs the print module (dmPrint); without it nothing is printed.
class TqrGasMixSheet
{
public:
    virtual ~TqrGasMixSheet() = default;

    TqrGasMixSheet(const TqrGasMixSheet&) = delete;
    TqrGasMixSheet& operator=(const TqrGasMixSheet&) = delete;

    // The report's BeforePrint: fills the print module's row.
    void QuickRepBeforePrint();
    // Runs the report: the sheet as of now. No pages without the print module.
    Halvex::Reports::ReportDocument run();

    // Modal; the user prints from the preview.
    void previewModal(QWidget* parentP);
    // False when the file could not be written or there is no print module.
    bool exportPdf(const QString& pathP);

protected:
    explicit TqrGasMixSheet(Halvex::Diving::IGasMixFacade* facadeP) : m_facade(facadeP) {}

    // One field of the row being filled: the text model's text, cut to the field's size.
    static void copyText(TPrintDataSet& rowP, const char* fieldP, Halvex::ModelToolkit::ITextModel& textP);

    virtual TPrintDataSet& dataSet(TdmPrint& printP) const = 0;
    virtual void fill(TPrintDataSet& rowP, Halvex::Diving::IGasMixFacade& facadeP) const = 0;
    virtual Halvex::Reports::ReportDocument layout(const TPrintDataSet& rowP,
                                                   const std::string& printDateP) const = 0;

private:
    Halvex::Diving::IGasMixFacade* m_facade;
};
