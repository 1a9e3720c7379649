/*
 * Draws the interface's images in code and gathers them into lists. Each Draw works in the logical
 * units of its list's size; paint gives it a clear pixmap of double resolution, and paintAll turns
 * a row of Draws into a row of pixmaps. The disabled lists are made by drawing the same images
 * again and greying the pixels. All drawing happens while TdmResources is constructed, so the Qt
 * application object must exist by then.
 */
#include "ui/TdmResources.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

TdmResources* dmResources = nullptr;

namespace {

using Draw = std::function<void(QPainter&)>;

const QColor NAVY(0x1f, 0x4e, 0x79);
const QColor BLUE(0x2f, 0x75, 0xb5);
const QColor OUTLINE(0x4a, 0x55, 0x63);

// Drawn at twice the size, so the images stay sharp on high-density screens.
QPixmap paint(QSize sizeP, const Draw& drawP)
{
    // A 24 x 24 image gets 48 x 48 device pixels; with the ratio set on the pixmap, the drawing
    // code still counts from 0 to 24.
    const qreal ratio = 2.0;
    QPixmap pixmap(sizeP * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's pixels are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawP(painter);
    return pixmap;
}

// The disabled look: grey and faint.
QPixmap disabled(const QPixmap& pixmapP)
{
    // In this format each pixel is one QRgb whose colour is not premultiplied by its alpha, so the
    // loop can set grey and alpha independently.
    QImage image = pixmapP.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Lifts the grey into the upper half of the range: black gives 128, white 128 + 127 =
            // 255.
            const int grey = 128 + qGray(line[x]) / 2;
            // Two fifths of the alpha remain: 255 becomes 102, and a clear pixel stays clear.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    // Keeps the logical size of the source: 48 device pixels at ratio 2 count as 24.
    result.setDevicePixelRatio(pixmapP.devicePixelRatio());
    return result;
}

std::vector<QPixmap> disabled(const std::vector<QPixmap>& pixmapsP)
{
    std::vector<QPixmap> result;
    for (const QPixmap& pixmap : pixmapsP) {
        result.push_back(disabled(pixmap));
    }
    return result;
}

QPen pen(const QColor& colorP, qreal widthP = 1.2)
{
    return QPen(colorP, widthP, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawNew(QPainter& p)
{
    QPainterPath page;
    page.moveTo(5.5, 2.5);
    page.lineTo(14.5, 2.5);
    page.lineTo(19.5, 7.5);
    page.lineTo(19.5, 21.5);
    page.lineTo(5.5, 21.5);
    page.closeSubpath();
    p.setPen(pen(OUTLINE));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(0xdd, 0xe3, 0xea));
    p.drawPolygon(QPolygonF({{14.5, 2.5}, {14.5, 7.5}, {19.5, 7.5}}));
    p.setPen(pen(QColor(0xb0, 0xb8, 0xc2), 1.0));
    // Gives four lines, at 11.5, 14, 16.5 and 19.
    for (qreal y = 11.5; y < 20; y += 2.5) {
        p.drawLine(QPointF(8, y), QPointF(17, y));
    }
    // A spark in the corner: something new.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xb1, 0x1b));
    QPolygonF star;
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        // Even steps use the long radius and odd steps the short one, so eight corners 45 degrees
        // apart make a star of four points.
        const double radius = i % 2 ? 1.8 : 4.5;
        star << QPointF(6 + radius * std::cos(angle), 6 + radius * std::sin(angle));
    }
    p.drawPolygon(star);
}

void drawOpen(QPainter& p)
{
    p.setPen(pen(QColor(0x9a, 0x6b, 0x12)));
    p.setBrush(QColor(0xe8, 0xb8, 0x4a));
    p.drawPolygon(QPolygonF({{2.5, 5.5}, {9, 5.5}, {11, 7.5}, {19.5, 7.5}, {19.5, 19.5}, {2.5, 19.5}}));
    p.setBrush(QColor(0xf6, 0xd3, 0x7a));
    // The slanted front overlaps the back of the folder and so has to be drawn after it.
    p.drawPolygon(QPolygonF({{5.5, 11.5}, {22.5, 11.5}, {19.5, 19.5}, {2.5, 19.5}}));
}

void drawSave(QPainter& p)
{
    p.setPen(pen(NAVY));
    p.setBrush(BLUE);
    p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 3.5, 11, 7));
    p.setBrush(QColor(0xc9, 0xd3, 0xdf));
    p.drawRect(QRectF(7.5, 14.5, 9, 6));
    p.setBrush(NAVY);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(13.5, 4.5, 2.5, 5));
}

void drawPrint(QPainter& p)
{
    p.setPen(pen(OUTLINE));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 2.5, 9, 7));
    p.setBrush(QColor(0x8a, 0x95, 0xa3));
    // The body covers the lower edge of the upper sheet; the lower sheet is drawn after the body
    // and lies in front of it.
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 14.5, 9, 7));
    p.setPen(pen(QColor(0xb0, 0xb8, 0xc2), 1.0));
    p.drawLine(QPointF(9, 17), QPointF(15, 17));
    p.drawLine(QPointF(9, 19.2), QPointF(15, 19.2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5c, 0xc1, 0x5c));
    p.drawEllipse(QPointF(18.5, 11), 1, 1);
}

void drawConfiguration(QPainter& p)
{
    const QPointF centre(12, 12);
    QPolygonF gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth takes four corners 11.25 degrees apart, two on the outer radius and then two
        // on the inner. The half step back puts the first two at -5.625 and +5.625 degrees, so
        // that tooth is centred on the horizontal axis.
        const double angle = (i - 0.5) * M_PI * 2 / (teeth * 4);
        const double radius = (i % 4 < 2) ? 9.5 : 7.0;
        gear << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    p.setPen(pen(QColor(0x3e, 0x4a, 0x59)));
    p.setBrush(QColor(0x7d, 0x8b, 0x9c));
    p.drawPolygon(gear);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 3, 3);
}

void drawHelp(QPainter& p)
{
    p.setPen(pen(NAVY));
    p.setBrush(BLUE);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    QFont font = QGuiApplication::font();
    font.setBold(true);
    // A pixel size ties the mark to the circle's coordinates; a point size would vary with the
    // screen's resolution.
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
}

// A curved arrow turning to the left; the redo arrow is its mirror image.
void drawUndo(QPainter& p)
{
    QPainterPath curve;
    curve.moveTo(6, 10);
    curve.cubicTo(10, 5, 20, 6, 19.5, 13);
    curve.cubicTo(19, 18, 14, 19.5, 10, 19);
    p.setPen(pen(BLUE, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(pen(NAVY, 1.0));
    p.setBrush(BLUE);
    // Drawn after the curve, so the head lies over the curve's start.
    p.drawPolygon(QPolygonF({{2.5, 6}, {10.5, 4.5}, {8, 13}}));
}

void drawRedo(QPainter& p)
{
    // Moves the origin to the right edge of the 24-wide image, then reverses x, so 2.5 lands at 24
    // - 2.5 = 21.5. With the two calls swapped, the shift would be reversed too and the arrow
    // would fall left of the image. The painter stays mirrored afterwards; paint makes a new one
    // for each image.
    p.translate(24, 0);
    p.scale(-1, 1);
    drawUndo(p);
}

void drawUser(QPainter& p, const QColor& colorP)
{
    p.setPen(pen(colorP.darker(150), 1.0));
    p.setBrush(colorP);
    p.drawEllipse(QPointF(8, 5), 3, 3);
    // Qt counts these angles in sixteenths of a degree, so this is the upper half of the ellipse,
    // from y 9 to y 15.
    p.drawChord(QRectF(2.5, 9, 11, 12), 0, 180 * 16);
}

// The diver-down flag: red with a white diagonal.
void drawDive(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0x1e, 0x18));
    p.drawRect(QRectF(1.5, 3, 13, 10));
    p.setPen(QPen(Qt::white, 2.2));
    p.drawLine(QPointF(1.5, 3), QPointF(14.5, 13));
    // The frame comes last, so it lies over the ends of the diagonal.
    p.setPen(pen(QColor(0x6b, 0x0e, 0x0b), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 3, 13, 10));
}

// A navigation item or a tab: a soft vertical gradient with a hairline at the bottom.
Draw band(QSize sizeP, const QColor& topP, const QColor& bottomP, const QColor& lineP, bool roundedP = false)
{
    // Captures by copy, because the returned Draw is called after this function and its sizeP are
    // gone.
    return [=](QPainter& p) {
        QLinearGradient gradient(0, 0, 0, sizeP.height());
        gradient.setColorAt(0, topP);
        gradient.setColorAt(1, bottomP);
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        if (roundedP) {
            // For a tab 31 high the shape runs from y 1 to y 36. Its lower corners, 5 high, fall
            // below the image, so only the upper ones look round.
            p.drawRoundedRect(QRectF(0.5, 1, sizeP.width() - 1, sizeP.height() + 4), 5, 5);
        } else {
            p.drawRect(QRectF(QPointF(0, 0), sizeP));
        }
        p.setPen(QPen(lineP, 1));
        p.drawLine(QPointF(0, sizeP.height() - 0.5), QPointF(sizeP.width(), sizeP.height() - 0.5));
    };
}

Draw closeButton(const QColor& circleP, const QColor& crossP)
{
    return [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        // With a circle colour of alpha 0 just the cross is seen.
        p.setBrush(circleP);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(pen(crossP, 1.8));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    };
}

Draw arrow(const QColor& colorP)
{
    return [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colorP);
        p.drawPolygon(QPolygonF({{2.5, 1}, {8.5, 5}, {2.5, 9}}));
    };
}

std::vector<QPixmap> paintAll(QSize sizeP, const std::vector<Draw>& drawsP)
{
    std::vector<QPixmap> result;
    for (const Draw& draw : drawsP) {
        result.push_back(paint(sizeP, draw));
    }
    return result;
}

// The drawings for TOOL, STATE and ARROW use fixed coordinates, so changing one of these sizes
// would crop or pad the image and not scale it. The bands for MENU and TAB follow their size.
const QSize TOOL(24, 24);
const QSize STATE(16, 16);
const QSize MENU(240, 30);
const QSize TAB(150, 31);
const QSize ARROW(10, 10);

std::vector<QPixmap> mainImages()
{
    // The position here is the index by which an image is fetched, and the disabled list takes the
    // same order, so a new image belongs at the end.
    return paintAll(TOOL, {drawNew, drawOpen, drawSave, drawPrint, drawConfiguration, drawHelp});
}

std::vector<QPixmap> diveImages()
{
    return paintAll(TOOL, {drawUndo, drawRedo});
}

} // namespace

TdmResources::TdmResources()
    : imageListMainEnabled(TOOL, mainImages()), imageListMainDisabled(TOOL, disabled(mainImages())),
      imageListDiveEnabled(TOOL, diveImages()), imageListDiveDisabled(TOOL, disabled(diveImages())),
      imageListImport(
          STATE, paintAll(STATE, {[](QPainter& p) { drawUser(p, QColor(0x5b, 0x8d, 0xc9)); },
                                  [](QPainter& p) { drawUser(p, QColor(0xf2, 0xb1, 0x1b)); }, drawDive})),
      imageListMenu(
          MENU,
          paintAll(
              MENU,
              {band(MENU, QColor(0xfb, 0xfb, 0xfc), QColor(0xe4, 0xe8, 0xee), QColor(0xc8, 0xce, 0xd6)),
               band(MENU, QColor(0xf0, 0xf5, 0xfc), QColor(0xd3, 0xe2, 0xf4), QColor(0xb4, 0xc8, 0xe2)),
               band(MENU, QColor(0x3a, 0x72, 0xae), QColor(0x1f, 0x4e, 0x79), QColor(0x16, 0x38, 0x57)),
               band(MENU, QColor(0x4f, 0x8a, 0xc8), QColor(0x2a, 0x60, 0x95), QColor(0x16, 0x38, 0x57))})),
      imageListTab(
          TAB, paintAll(TAB, {band(TAB, Qt::white, QColor(0xe8, 0xf0, 0xfa), QColor(0x2f, 0x75, 0xb5), true),
                              band(TAB, QColor(0xf0, 0xf2, 0xf5), QColor(0xd8, 0xdd, 0xe4),
                                   QColor(0xb8, 0xbf, 0xc8), true)})),
      imageListCloseButton(STATE, paintAll(STATE, {closeButton(QColor(0, 0, 0, 0), QColor(0x6b, 0x75, 0x82)),
                                                   closeButton(QColor(0, 0, 0, 0), QColor(0xc0, 0xc4, 0xca)),
                                                   closeButton(QColor(0xd9, 0x3b, 0x34), Qt::white)})),
      imageListArrows(ARROW,
                      paintAll(ARROW, {arrow(QColor(0x8a, 0x95, 0xa3)), arrow(QColor(0xe0, 0x7b, 0x12))}))
{
    // The lists are filled before the body runs, so the global never points at a half-built
    // object.
    dmResources = this;
}

TdmResources::~TdmResources()
{
    // Another instance may have taken the global over since; its entry must stay.
    if (dmResources == this) {
        dmResources = nullptr;
    }
}
