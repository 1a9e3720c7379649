#pragma once

#include "ui/report/ReportPage.h"
#include "ui/report/TdmPrint.h"

#include <string>

class QString;
class QWidget;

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
    // The sheet's table in the print module.
    using DataSet = TPrintDataSet TdmPrint::*;
    using Fill = void (*)(TPrintDataSet& rowP, Halvex::Diving::IGasMixFacade& facadeP);
    using Layout = Halvex::Reports::ReportDocument (*)(const TPrintDataSet& rowP,
                                                       const std::string& printDateP);

    TqrGasMixSheet(Halvex::Diving::IGasMixFacade* facadeP, DataSet dataSetP, Fill fillP, Layout layoutP)
        : m_facade(facadeP), m_dataSet(dataSetP), m_fill(fillP), m_layout(layoutP)
    {}

    // One field of the row being filled: the text model's text, cut to the field's size.
    static void copyText(TPrintDataSet& rowP, const char* fieldP, Halvex::ModelToolkit::ITextModel& textP);

private:
    Halvex::Diving::IGasMixFacade* m_facade;
    DataSet m_dataSet;
    Fill m_fill;
    Layout m_layout;
};
