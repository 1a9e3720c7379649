#include "testsupport/ErrorLogCapture.h"
#include "ui/report/TdmPrint.h"

#include <gtest/gtest.h>

namespace {

// A sheet empties its table, appends a record, fills it and posts it; the printout reads the fields.
TEST(PrintDataSet, SheetFillsOneRecordThePrintoutReads)
{
    TdmPrint print;
    ASSERT_EQ(dmPrint, &print);
    TPrintDataSet& sheet = dmPrint->dsContinuous;
    ASSERT_EQ(sheet.getFields().size(), 9u);

    for (const char* stage : {"first fill", "second fill"}) {
        sheet.emptyDataSet();
        sheet.append();
        sheet.setField("fieldStage", stage);
        sheet.setField("fieldFillO2", "32 %");
        sheet.post();
    }
    EXPECT_EQ(sheet.recordCount(), 1);
    EXPECT_EQ(sheet.getField("fieldStage"), "second fill");
    EXPECT_EQ(sheet.getField("fieldFillO2"), "32 %");
    EXPECT_EQ(sheet.getField("fieldFillHe"), "");
}

// A value longer than its field is cut at the field's size in characters, never inside a character.
TEST(PrintDataSet, LongValueIsCutAtTheFieldSizeInCharacters)
{
    TdmPrint print;
    TPrintDataSet& sheet = print.dsPartialMix;
    sheet.append();
    sheet.setField("fieldTopupGas", "Trimix 18/45 \xc3\xa4\xc3\xb6\xc3\xbc with more words"); // 20 characters
    sheet.setField("fieldStage", std::string(150, 'x'));
    sheet.post();
    EXPECT_EQ(sheet.getField("fieldTopupGas"), "Trimix 18/45 \xc3\xa4\xc3\xb6\xc3\xbc wit");
    EXPECT_EQ(sheet.getField("fieldStage"), std::string(100, 'x'));
}

// Writing a field that does not exist, or outside a record, is logged and changes nothing.
TEST(PrintDataSet, UnknownFieldOrNoRecordIsLoggedAndIgnored)
{
    const Halvex::TestSupport::ErrorLogCapture log;
    TdmPrint print;
    print.dsContinuous.setField("fieldStage", "no record");
    print.dsContinuous.append();
    print.dsContinuous.setField("fieldNoSuch", "x");
    print.dsContinuous.post();
    EXPECT_EQ(print.dsContinuous.recordCount(), 1);
    EXPECT_EQ(print.dsContinuous.getField("fieldStage"), "");
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
