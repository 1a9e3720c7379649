/*
 * Paints report documents through Qt into a PDF file or onto a printer, including the one behind
 * the print preview. writePdf and previewReport both set the page layout first; paintReport then
 * derives a scale from the device's resolution and hands the pages one by one to paintPage.
 * Coordinates and line widths are multiplied by that scale, while fonts keep their point size and
 * are sized by the device.
 */
#include "ui/report/ReportRenderer.h"

#include "ui/ColorConversion.h"
#include "ui/HelpKey.h"
#include "ui/TextLocale.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace Halvex::Reports {

namespace {

QRectF toDevice(double xP, double yP, double widthP, double heightP, double scaleP)
{
    return QRectF(xP * scaleP, yP * scaleP, widthP * scaleP, heightP * scaleP);
}

int alignment(const ReportText& textP)
{
    // A wrapped text starts at the top of its box and runs down; an unwrapped one is centred
    // vertically.
    int flags = textP.wordWrap ? Qt::AlignTop | Qt::TextWordWrap : Qt::AlignVCenter;
    switch (textP.align) {
    case TextAlign::CENTER:
        flags |= Qt::AlignHCenter;
        break;
    case TextAlign::RIGHT:
        flags |= Qt::AlignRight;
        break;
    case TextAlign::LEFT:
        flags |= Qt::AlignLeft;
        break;
    }
    return flags;
}

QPen pen(int colorP, double widthP, double scaleP)
{
    QPen result(Adapters::toQColor(colorP));
    // Widths are design units too: at 1200 dpi a width of 1.0 becomes 12.5 pixels. A width of 0
    // gives Qt's cosmetic pen, one pixel wide at any scale.
    result.setWidthF(widthP * scaleP);
    return result;
}

} // namespace

void applyPageLayout(QPagedPaintDevice& deviceP, const ReportDocument& documentP)
{
    const QPageSize size(QSizeF(documentP.pageWidthMm, documentP.pageHeightMm), QPageSize::Millimeter);
    const QMarginsF margins(documentP.marginLeftMm, documentP.marginTopMm, documentP.marginRightMm,
                            documentP.marginBottomMm);
    const QPageLayout::Orientation orientation =
        documentP.pageWidthMm > documentP.pageHeightMm ? QPageLayout::Landscape : QPageLayout::Portrait;
    deviceP.setPageLayout(QPageLayout(size, orientation, margins, QPageLayout::Millimeter));
}

QFont reportFont(const ReportFont& fontP)
{
    // Points are physical: the font scales with the device by itself.
    QFont font(QString::fromStdString(fontP.family));
    // Japanese has no glyphs in the report's font. Left to the machine's fallbacks, kanji and kana may
    // come from two fonts, even within one word: one font is named for all of them.
    if (textLocale().script() == QLocale::JapaneseScript) {
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        // Guards front(): with no Japanese family installed the font keeps its single family.
        if (!japanese.isEmpty()) {
            // The family that stands in for the report's font draws the Latin letters, as in every
            // other language.
            font.setFamilies({QFontInfo(font).family(), japanese.front()});
        }
    }
    font.setPointSizeF(fontP.points);
    font.setBold(fontP.bold);
    // Letter spacing, even this far below a device pixel, turns ligatures off: "fi" stays two letters
    // that a search in the PDF finds.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    return font;
}

void paintPage(QPainter& painterP, const ReportPage& pageP, double scaleP)
{
    // Pen, brush and font change below; restore() gives the caller its own back.
    painterP.save();
    for (const ReportBox& box : pageP.boxes) {
        // NO_COLOR is -1 and no real colour, so it is tested before the conversion and turns off
        // the outline, or below, the fill.
        painterP.setPen(box.borderColor == NO_COLOR ? QPen(Qt::NoPen)
                                                    : pen(box.borderColor, box.borderWidth, scaleP));
        painterP.setBrush(box.fillColor == NO_COLOR ? QBrush(Qt::NoBrush)
                                                    : QBrush(Adapters::toQColor(box.fillColor)));
        const QRectF rect = toDevice(box.x, box.y, box.width, box.height, scaleP);
        const double radius = box.cornerRadius * scaleP;
        // With a radius of 0 Qt draws a plain rectangle.
        painterP.drawRoundedRect(rect, radius, radius);
    }
    painterP.setBrush(Qt::NoBrush);
    for (const ReportLine& line : pageP.lines) {
        painterP.setPen(pen(line.color, line.width, scaleP));
        painterP.drawLine(QPointF(line.x1 * scaleP, line.y1 * scaleP),
                          QPointF(line.x2 * scaleP, line.y2 * scaleP));
    }
    for (const ReportText& text : pageP.texts) {
        // The font is not multiplied by scaleP, because its points already follow the device's
        // resolution. For the same reason the scale must not move into the painter's transform:
        // that would enlarge the text a second time.
        painterP.setFont(reportFont(text.font));
        painterP.setPen(Adapters::toQColor(text.color));
        painterP.drawText(toDevice(text.x, text.y, text.width, text.height, scaleP), alignment(text),
                          QString::fromStdString(text.text));
    }
    painterP.restore();
}

bool paintReport(QPagedPaintDevice& deviceP, const ReportDocument& documentP)
{
    QPainter painter;
    if (!painter.begin(&deviceP)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At 1200 dpi the scale is 1200 / 96 = 12.5, so x 100 lands on pixel 1250. The horizontal
    // resolution serves both axes.
    const double scale = deviceP.logicalDpiX() / DESIGN_UNITS_PER_INCH;
    for (std::size_t i = 0; i < documentP.pages.size(); ++i) {
        // The device starts on its first page, so three report pages need two newPage() calls. A
        // failed one ends the painting with false.
        if (i > 0 && !deviceP.newPage()) {
            return false;
        }
        paintPage(painter, documentP.pages[i], scale);
    }
    return painter.end();
}

bool writePdf(const ReportDocument& documentP, const QString& pathP)
{
    QPdfWriter writer(pathP);
    writer.setTitle(QString::fromStdString(documentP.title));
    writer.setCreator(QStringLiteral("Halvex Fathomix"));
    // Must come before paintReport: the first page takes its size and margins when the painter
    // begins.
    applyPageLayout(writer, documentP);
    return paintReport(writer, documentP);
}

void previewReport(const ReportDocument& documentP, QWidget* parentP, int helpContextP)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(documentP.title));
    applyPageLayout(printer, documentP);
    QPrintPreviewDialog preview(&printer, parentP);
    preview.setWindowTitle(QString::fromStdString(documentP.title));
    setHelpContext(preview, helpContextP);
    // The dialog asks for the pages again when its settings change, so the whole document is
    // painted anew each time. Capturing documentP by reference relies on exec() below blocking
    // until the dialog is closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&documentP](QPrinter* printerP) { paintReport(*printerP, documentP); });
    preview.exec();
}

} // namespace Halvex::Reports
