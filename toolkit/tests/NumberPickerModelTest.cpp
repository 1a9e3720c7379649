/*
 * Checks how a number picker turns a bounded value into a list of items and back. Each test puts a
 * picker over a value model; changes run both ways, from the value to the selected index and from
 * a selected item to the value. The cases cover whole and fractional steps, values and indexes
 * outside the range, swapped bounds and a step count below one.
 */
#include "toolkit/TNumberPickerModel.h"
#include "toolkit/TValueModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Halvex::ModelToolkit;

TEST(NumberPickerModelTest, IntegerRangeOfTheGasReserves)
{
    TValueModel<int> reserve(33);
    TNumberPickerModel<int> picker(reserve, 10, 66, 56);
    EXPECT_EQ(picker.getCount(), 57);
    // A tenth of a step of 1 is 0 in whole numbers.
    EXPECT_EQ(picker.getOffset(), 0);
    EXPECT_EQ(picker.getSelection(), 23);
    struct Case
    {
        int value;
        int index;
    };
    for (const Case& c :
         {Case{33, 23}, Case{5, 0}, Case{10, 0}, Case{11, 1}, Case{65, 55}, Case{66, 56}, Case{80, 56}}) {
        EXPECT_EQ(picker.indexOf(c.value), c.index) << "value " << c.value;
    }
    EXPECT_EQ(picker.valueAt(0), 10);
    EXPECT_EQ(picker.valueAt(56), 66);
    // Indexes outside 0 to 56 give the nearest end of the range.
    EXPECT_EQ(picker.valueAt(-1), 10);
    EXPECT_EQ(picker.valueAt(57), 66);
    EXPECT_EQ(getString(picker, 0), "10");
    EXPECT_EQ(getString(picker, 56), "66");
}

TEST(NumberPickerModelTest, EveryItemOfADoubleRangeMapsBackToItself)
{
    struct Case
    {
        double a, b;
        int steps;
        double offset;
    };
    // The unit interval, the ppO2 limits in tenths of a bar, the imperial SAC rates in hundredths.
    for (const Case& c : {Case{0.0, 1.0, 10, 0.01}, Case{0.5, 1.6, 11, 0.01}, Case{0.1, 2.99, 289, 0.001}}) {
        SCOPED_TRACE(c.b);
        TValueModel<double> value(c.a);
        TNumberPickerModel<double> picker(value, c.a, c.b, c.steps);
        EXPECT_EQ(picker.getCount(), c.steps + 1);
        // The offset is a tenth of one step: (1.6 - 0.5) / 11 is 0.1, which gives 0.01.
        EXPECT_NEAR(picker.getOffset(), c.offset, 1e-12);
        for (int i = 0; i < picker.getCount(); ++i) {
            // Steps such as 0.1 have no exact binary form, so each computed value has to be shown
            // to find its own index and not the one below.
            EXPECT_EQ(picker.indexOf(picker.valueAt(i)), i) << "item " << i;
            picker.setSelection(i);
            EXPECT_EQ(picker.getSelection(), i) << "item " << i;
        }
    }
}

TEST(NumberPickerModelTest, ItemTextsOfTheDoubleRange)
{
    TValueModel<double> ppo2(1.4);
    TNumberPickerModel<double> picker(ppo2, 0.5, 1.6, 11);
    EXPECT_EQ(getString(picker, 0), "0.5");
    EXPECT_EQ(getString(picker, 1), "0.6");
    EXPECT_EQ(getString(picker, 9), "1.4");
    EXPECT_EQ(getString(picker, 11), "1.6");
    EXPECT_EQ(picker.getSelection(), 9);
}

TEST(NumberPickerModelTest, SelectionFollowsTheItemAtOrBelowTheValue)
{
    TValueModel<double> value(0.55);
    TNumberPickerModel<double> picker(value, 0.0, 1.0, 10);
    // 0.55 lies halfway between items 5 and 6 and belongs to the lower one.
    EXPECT_EQ(picker.getSelection(), 5);
    value.setValue(-4.0);
    EXPECT_EQ(picker.getSelection(), 0);
    // NaN compares false with both bounds, yet must still give an index in the list.
    value.setValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(picker.getSelection(), 0);
    value.setValue(1.7);
    EXPECT_EQ(picker.getSelection(), 10);
}

TEST(NumberPickerModelTest, BoundsInEitherOrder)
{
    TValueModel<int> a(0), b(0);
    TNumberPickerModel<int> forward(a, 0, 4, 4), backward(b, 4, 0, 4);
    EXPECT_EQ(forward.getMin(), backward.getMin());
    EXPECT_EQ(forward.getMax(), backward.getMax());
    EXPECT_EQ(backward.getMin(), 0);
    // Items ascend from the smaller bound even when it is passed second.
    EXPECT_EQ(backward.valueAt(4), 4);
}

TEST(NumberPickerModelTest, FewerThanOneStepIsOneStep)
{
    TValueModel<double> value(0.0);
    // Zero steps count as one, which leaves two items, 0 and 6.
    TNumberPickerModel<double> picker(value, 0.0, 6.0, 0);
    EXPECT_EQ(picker.getCount(), 2);
    EXPECT_EQ(picker.valueAt(1), 6.0);
    picker.setSelection(1);
    EXPECT_EQ(value.getValue(), 6.0);
    EXPECT_EQ(picker.getSelection(), 1);
}

TEST(NumberPickerModelTest, WideStepsKeepTheSelectionInsideTheList)
{
    // A tenth of a 100-unit step is 10 units; added to the index it would point past the last item.
    TValueModel<int> value(150);
    TNumberPickerModel<int> picker(value, 0, 1000, 10);
    EXPECT_EQ(picker.getOffset(), 10);
    EXPECT_LT(picker.getSelection(), picker.getCount());
    // 999 is just below the maximum, where an addition to the index would soonest pass the last
    // one, 10.
    EXPECT_LT(picker.indexOf(999), picker.getCount());
}
