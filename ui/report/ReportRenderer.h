#pragma once

#include "ui/report/ReportPage.h"

class QFont;
class QPagedPaintDevice;
class QPainter;
class QString;
class QWidget;

namespace Halvex::Reports {

// The one paint path of every printout: the print preview, the printer and PDF all go through
// paintReport, so what the user sees is what comes out.

// Gives the device the document's paper and margins. The preview's printer gets them once, before the
// user may change them in the preview.
void applyPageLayout(QPagedPaintDevice& deviceP, const ReportDocument& documentP);

// Paints every page of the document on the device, one device page per report page. False when no
// painter could be started on it (a printer gone, a file that cannot be written).
bool paintReport(QPagedPaintDevice& deviceP, const ReportDocument& documentP);

// The font a printout's text is drawn in.
QFont reportFont(const ReportFont& fontP);

// One page on a painter whose origin is the top left corner of the printable area; scaleP is device
// pixels per design unit.
void paintPage(QPainter& painterP, const ReportPage& pageP, double scaleP);

// The document as a PDF file; false when the file could not be written.
bool writePdf(const ReportDocument& documentP, const QString& pathP);

// The modal print preview from which the user prints; F1 in it shows help at that context.
void previewReport(const ReportDocument& documentP, QWidget* parentP, int helpContextP);

} // namespace Halvex::Reports
