/*
 * Checks the text models: plain text, the text of a selection, a replaceable inner model, and a
 * number shown and entered in a chosen unit. Each test changes a text model or the model below it,
 * then reads the text back through textOf and counts the events. Where a text model wraps another,
 * it must publish with itself as the source and stop listening to the wrapped model when replaced
 * or destroyed. In the quantity model a typed text is parsed, converted to the internal unit and
 * stored; reading goes the opposite way.
 */
#include "toolkit/TLengthUnit.h"
#include "toolkit/TPluggableTextModel.h"
#include "toolkit/TQuantityTextModel.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TSelectionTextModel.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TTimeUnit.h"
#include "toolkit/TValueModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Halvex::ModelToolkit;
using Halvex::SwToolkit::IFunction1;

namespace {

struct Counter : ITextModel::Observer
{
    void notify(const ITextModel::Event& eventP) override
    {
        ++count;
        source = eventP.source;
    }
    int count = 0;
    const ITextModel* source = nullptr;
};

struct NotEmpty : IFunction1<bool, const char*>
{
    // Relies on the model to turn null away first, since strlen must not be given null.
    bool operator()(const char* textP) override { return std::strlen(textP) > 0; }
};

std::string textOf(const IText& textP)
{
    // Goes through getString and so cuts the text at 2047 characters.
    return ITextModel::getString(textP);
}

} // namespace

TEST(TextModelTest, SetTextPublishesOnEveryCallAndKeepsRefusedTextOut)
{
    TextModel model("Dive 1");
    NotEmpty notEmpty;
    model.setValidator(&notEmpty);
    Counter counter;
    model.attach(&counter);

    model.setText("Dive 1");
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.source, &model);
    model.setText("");
    // A refused text is published too, although the stored text stays as it was.
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(textOf(model), "Dive 1");
    EXPECT_FALSE(model.isValid(""));
    EXPECT_FALSE(model.isValid(nullptr));
    model.setText(nullptr);
    EXPECT_EQ(textOf(model), "Dive 1");
    model.setText("Wreck");
    // Four calls to setText, four events, whether the text was the same, refused, null or new.
    EXPECT_EQ(counter.count, 4);
    EXPECT_EQ(textOf(model), "Wreck");
    model.detach(&counter);
}

TEST(TextModelTest, GetStringCutsLongTextsAt2047Characters)
{
    TextModel model(std::string(3000, 'x').c_str());
    EXPECT_EQ(textOf(model).size(), 2047u);
    char small[4];
    // One of the four bytes holds the terminating NUL, and the returned length does not count it.
    EXPECT_EQ(model.getText(small, sizeof(small)), 3u);
    EXPECT_STREQ(small, "xxx");
}

TEST(SelectionTextModelTest, FollowsTheSelectionAndTheItems)
{
    SelectionModel selection({"Metric", "Imperial"}, 0);
    Counter counter;
    {
        SelectionTextModel text(selection);
        text.attach(&counter);
        EXPECT_EQ(textOf(text), "Metric");
        selection.setSelection(1);
        EXPECT_EQ(counter.count, 1);
        EXPECT_EQ(counter.source, &text);
        EXPECT_EQ(textOf(text), "Imperial");
        selection.setItems({"a", "b"}, 0);
        // New items and their selection arrive together as one event.
        EXPECT_EQ(counter.count, 2);
        EXPECT_EQ(textOf(text), "a");
        text.setText("ignored");
        EXPECT_EQ(textOf(text), "a");
        EXPECT_EQ(counter.count, 2);
        // Here -1 means that nothing is selected: it is accepted and published, and the text
        // becomes empty.
        selection.setSelection(-1);
        EXPECT_EQ(counter.count, 3);
        EXPECT_EQ(textOf(text), "");
    }
    // The text model detached itself when it went.
    selection.setSelection(1);
    EXPECT_EQ(counter.count, 3);
}

TEST(SelectionTextModelTest, NamesTheSelectedUnit)
{
    LengthUnit unit;
    SelectionTextModel text(unit);
    Counter counter;
    text.attach(&counter);
    unit.setSelection(5);
    EXPECT_EQ(textOf(text), "ft");
    unit.setSelection(5);
    // Selecting the same unit again is passed on as well.
    EXPECT_EQ(counter.count, 2);
}

TEST(PluggableTextModelTest, WithoutAnInnerModel)
{
    PluggableTextModel pluggable;
    // With no model to store a text in, no text counts as valid.
    EXPECT_FALSE(pluggable.isValid("x"));
    EXPECT_EQ(textOf(pluggable), "");
    pluggable.setText("lost");
    EXPECT_EQ(textOf(pluggable), "");
    EXPECT_EQ(pluggable.getText(nullptr, 10), 0u);
}

TEST(PluggableTextModelTest, ForwardsAndRepublishesTheInnerModel)
{
    TextModel first("Air");
    TextModel second("EAN32");
    NotEmpty notEmpty;
    second.setValidator(&notEmpty);
    PluggableTextModel pluggable;
    Counter counter;
    pluggable.attach(&counter);

    // The false leaves ownership with the test. Both inner models are locals, declared before the
    // pluggable so that they outlive it.
    pluggable.setModel(&first, false);
    // Plugging in a model counts as a change of the text and is published.
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.source, &pluggable);
    EXPECT_EQ(textOf(pluggable), "Air");
    first.setText("Tx18/45");
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(counter.source, &pluggable);

    pluggable.setModel(&second, false);
    EXPECT_EQ(counter.count, 3);
    first.setText("not heard");
    EXPECT_EQ(counter.count, 3);
    EXPECT_FALSE(pluggable.isValid(""));
    EXPECT_TRUE(pluggable.isValid("x"));
    pluggable.setText("EAN50");
    EXPECT_EQ(textOf(second), "EAN50");
    // The text goes down to the inner model, whose event comes back up as one event of the
    // pluggable.
    EXPECT_EQ(counter.count, 4);
}

TEST(PluggableTextModelTest, DeletesAnOwnedInnerModel)
{
    static int deleted = 0;
    struct Tracked : TextModel
    {
        ~Tracked() override { ++deleted; }
    };
    // Static storage outlives a single run, so the count is reset in case the test is repeated in
    // the same process.
    deleted = 0;
    {
        PluggableTextModel pluggable;
        pluggable.setModel(new Tracked, true);
        pluggable.setModel(new Tracked, true);
        // Plugging in the second model deletes the first; the second goes together with the
        // pluggable.
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 2);
}

TEST(QuantityTextModelTest, LengthShownAndEnteredInFeet)
{
    TValueModel<double> depth(3.048);
    LengthUnit unit;
    TQuantityTextModel<double, LengthUnit> text(depth, unit);
    Counter counter;
    text.attach(&counter);
    EXPECT_EQ(textOf(text), "3.048");
    unit.setSelection(5);
    EXPECT_EQ(counter.count, 1);
    // One foot is 0.3048 m, so 3.048 m is shown as 10.
    EXPECT_EQ(textOf(text), "10");

    text.setText("20");
    EXPECT_EQ(depth.getValue(), 6.096);
    // One event for one entry: 20 ft is stored as 6.096 m, and the change of depth is relayed
    // once.
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(counter.source, &text);
    EXPECT_EQ(textOf(text), "20");
    // The same value again: the value model stays silent, and so does the text model.
    text.setText("20");
    EXPECT_EQ(counter.count, 2);
    depth.setValue(30.48);
    EXPECT_EQ(counter.count, 3);
    EXPECT_EQ(textOf(text), "100");
}

TEST(QuantityTextModelTest, TextsThatAreNotNumbersStoreZero)
{
    struct Case
    {
        const char* text;
        double stored;
        int storedInt;
    };
    const Case cases[] = {
        {"12.5", 12.5, 12}, {"abc", 0.0, 0},     {"", 0.0, 0},     {"-", 0.0, 0},     {nullptr, 0.0, 0},
        {" 7", 7.0, 7},     {"12abc", 12.0, 12}, {"-3", -3.0, -3}, {"1e2", 100.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "null");
        // Starts at 99 so that a stored zero can be told from a value left untouched.
        TValueModel<double> value(99.0);
        TQuantityTextModel<double> text(value);
        text.setText(c.text);
        EXPECT_EQ(value.getValue(), c.stored);

        TValueModel<int> count(99);
        TQuantityTextModel<int> countText(count);
        countText.setText(c.text);
        // The int model reads digits and stops at the first other character: "1e2" gives 1 here
        // but 100 as a double, and "12.5" gives 12.
        EXPECT_EQ(count.getValue(), c.storedInt);
    }
}

TEST(QuantityTextModelTest, SecondsInMinutesAreTruncatedTowardZero)
{
    TValueModel<int> seconds(150);
    TTimeUnit<> minutes;
    minutes.setSelection(1);
    TQuantityTextModel<int> text(seconds, minutes);
    // 150 s are 2.5 min. Truncation gives 2, and -2 for the negative value below, where rounding
    // down would give -3.
    EXPECT_EQ(textOf(text), "2");
    seconds.setValue(-150);
    EXPECT_EQ(textOf(text), "-2");
    text.setText("3");
    EXPECT_EQ(seconds.getValue(), 180);
    // 2.5 is read as the int 2 before the conversion.
    text.setText("2.5");
    EXPECT_EQ(seconds.getValue(), 120);
    // Far beyond an int of seconds: the value saturates instead of wrapping.
    text.setText("99999999");
    // 99999999 min are 5999999940 s, more than an int holds.
    EXPECT_EQ(seconds.getValue(), 2147483647);
    text.setText("-99999999");
    // Written as a difference because 2147483648 does not fit an int literal.
    EXPECT_EQ(seconds.getValue(), -2147483647 - 1);
}

TEST(QuantityTextModelTest, FormatterWritesTheConvertedValue)
{
    struct OneDecimal : IFunction1<std::string, double>
    {
        std::string operator()(double valueP) override { return toString(valueP, 1) + " ft"; }
    };
    TValueModel<double> depth(3.048);
    LengthUnit unit;
    unit.setSelection(5);
    TQuantityTextModel<double> text(depth, unit);
    OneDecimal formatter;
    text.setFormatter(&formatter);
    EXPECT_EQ(textOf(text), "10.0 ft");
    text.setFormatter(nullptr);
    EXPECT_EQ(textOf(text), "10");
}

TEST(QuantityTextModelTest, RefusedValueStillRepublishes)
{
    struct Positive : IFunction1<bool, const double&>
    {
        bool operator()(const double& valueP) override { return valueP > 0; }
    };
    TValueModel<double> depth(10.0);
    Positive positive;
    depth.setValidator(&positive);
    TQuantityTextModel<double> text(depth);
    Counter counter;
    text.attach(&counter);
    text.setText("abc");
    EXPECT_EQ(depth.getValue(), 10.0);
    // "abc" is read as 0, which Positive refuses, so depth itself has not changed. The event lets
    // a view that still shows "abc" return to "10".
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(textOf(text), "10");
}

TEST(QuantityTextModelTest, DetachesFromValueAndUnitWhenDestroyed)
{
    TValueModel<double> depth(1.0);
    LengthUnit unit;
    Counter counter;
    {
        TQuantityTextModel<double> text(depth, unit);
        text.attach(&counter);
    }
    depth.setValue(2.0);
    unit.setSelection(5);
    // Both changes come after the text model is gone, so nothing is left to relay them to the
    // counter.
    EXPECT_EQ(counter.count, 0);
}
