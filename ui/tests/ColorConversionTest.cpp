/*
 * Checks the conversion between integer colour values and QColor in both directions, with red in
 * the lowest byte, green in the next and blue in the third.
 */
#include "ui/ColorConversion.h"

#include <gtest/gtest.h>

using namespace Halvex::Adapters;

TEST(ColorConversionTest, RedIsTheLowestByte)
{
    struct Case
    {
        int value;
        int red, green, blue;
    };
    const Case cases[] = {
        {0x8080FF, 255, 128, 128}, // light red, not light blue
        {0xFFFFFF, 255, 255, 255},    {0x000000, 0, 0, 0},   {0x0000FF, 255, 0, 0},
        {0x00FF00, 0, 255, 0},        {0xFF0000, 0, 0, 255}, {0xC0C0C0, 192, 192, 192},
        {0x123456, 0x56, 0x34, 0x12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QColor color = toQColor(c.value);
        EXPECT_EQ(color.red(), c.red);
        EXPECT_EQ(color.green(), c.green);
        EXPECT_EQ(color.blue(), c.blue);
        EXPECT_EQ(color.alpha(), 255);
        EXPECT_EQ(toColorValue(color), c.value);
    }
}

TEST(ColorConversionTest, TheTopByteCarriesNoColour)
{
    // Bits 24 to 31 are dropped on the way in, so -1, with all bits set, equals 0xFFFFFF.
    EXPECT_EQ(toQColor(0x7F8080FF), toQColor(0x8080FF));
    EXPECT_EQ(toQColor(-1), toQColor(0xFFFFFF));
    // Transparent is black with alpha 0, and alpha is not stored.
    EXPECT_EQ(toColorValue(QColor(Qt::transparent)), 0);
}
