/*
 * Packs and unpacks a colour integer one byte per channel: 0x8080FF gives red 255, green 128, blue
 * 128. Alpha is not carried.
 */
#include "ui/ColorConversion.h"

namespace Halvex::Adapters {

QColor toQColor(int colorP)
{
    const auto value = static_cast<unsigned int>(colorP);
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

int toColorValue(const QColor& colorP)
{
    const QColor rgb = colorP.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

} // namespace Halvex::Adapters
