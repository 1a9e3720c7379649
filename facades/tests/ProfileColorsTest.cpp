/*
 * Pins the event texts, event colours and mixture colours to literal values, and the fallback for
 * codes and indexes outside the known range.
 */
#include "facades/ProfileColors.h"

#include <gtest/gtest.h>

using namespace Halvex::Diving;

TEST(ProfileColorsTest, EveryEventCodeHasItsTextAndColour)
{
    struct Case
    {
        int code;
        const char* text;
        int color;
    };
    // The named events run from 1 to 12; code 0 and the two neighbours outside, -1 and 13, give an
    // empty text and 0xFFFFFF.
    const Case cases[] = {
        {0, "", 0xFFFFFF},
        {1, "Gas changed", 0xFFFFFF},
        {2, "Ascent", 0x3232FD},
        {3, "Deco", 0xFFFFFF},
        {4, "Pressure low", 0x3232FD},
        {5, "Out of bounds", 0x3232FD},
        {6, "Deep stop", 0xFFFFFF},
        {7, "OTU", 0x3232FD},
        {8, "CNS", 0x3232FD},
        {9, "PO2", 0x3232FD},
        {10, "END", 0x3B86F6},
        {11, "ICD warning", 0x3B86F6},
        {12, "ICD alarm", 0x3232FD},
        {-1, "", 0xFFFFFF},
        {13, "", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // The streamed code tells which row failed.
        EXPECT_EQ(eventName(c.code), c.text) << c.code;
        EXPECT_EQ(eventColor(c.code), c.color) << c.code;
    }
}

TEST(ProfileColorsTest, MixtureColoursByIndexWithIndexZeroForAnythingElse)
{
    EXPECT_EQ(mixtureColor(0), 0xD6C54D);
    EXPECT_EQ(mixtureColor(2), 0x11DDBC);
    EXPECT_EQ(mixtureColor(7), 0xDFEEEE);
    EXPECT_EQ(mixtureColor(8), 0xD6C54D);
    EXPECT_EQ(mixtureColor(-1), 0xD6C54D);
}
