#pragma once

// Controls without a display: plain records with the properties the bindings read and write. Setting a
// property of a spin edit fires its change handler the way a real control reports every change, user's
// or not, so the tests see what a binding would feed back.

#include "toolkit/PropertyAccess.h"

#include <functional>
#include <string>
#include <vector>

namespace FakeControls {

struct ListControl
{
    std::vector<std::string> items;
    int index = -1;
    int fills = 0;
};

struct SpinEdit
{
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 100.0;
    double increment = 1.0;
    std::function<void()> onChange;

    void changed()
    {
        if (onChange) {
            onChange();
        }
    }
    // Like the real control, the value is kept inside the range.
    void setValue(double valueP)
    {
        value = valueP < minimum ? minimum : (valueP > maximum ? maximum : valueP);
        changed();
    }
};

struct Gauge
{
    int progress = 0;
    int minimum = 0;
    int maximum = 100;
};

struct CheckBox
{
    bool checked = false;
};

struct Label
{
    std::string caption;
    std::string hint{"stale"};
    bool showHint = true;
    bool bold = false;
    bool visible = true;
    int fontColor = 0;
};

struct Button
{};

} // namespace FakeControls

namespace Halvex::Adapters {

template <>
struct PropertyAccess<FakeControls::ListControl, SelectionProperty>
{
    static int getIndex(FakeControls::ListControl& c) { return c.index; }
    static void setIndex(FakeControls::ListControl& c, int indexP) { c.index = indexP; }
    static void setItems(FakeControls::ListControl& c, const std::vector<std::string>& itemsP)
    {
        c.items = itemsP;
        c.index = -1;
        ++c.fills;
    }
};

template <>
struct PropertyAccess<FakeControls::SpinEdit, SpinProperty>
{
    static double getValue(FakeControls::SpinEdit& c) { return c.value; }
    static void setValue(FakeControls::SpinEdit& c, double v) { c.setValue(v); }
    // The maximum is moved first when the new minimum lies above it, as the real spin edit needs.
    static void setMinimum(FakeControls::SpinEdit& c, double v)
    {
        if (c.maximum < v) {
            c.maximum = v;
        }
        c.minimum = v;
        c.setValue(c.value);
    }
    static void setMaximum(FakeControls::SpinEdit& c, double v)
    {
        if (c.minimum > v) {
            c.minimum = v;
        }
        c.maximum = v;
        c.setValue(c.value);
    }
    static void setIncrement(FakeControls::SpinEdit& c, double v) { c.increment = v; }
};

template <>
struct PropertyAccess<FakeControls::Gauge, GaugeProperty>
{
    static double getValue(FakeControls::Gauge& c) { return c.progress; }
    static void setValue(FakeControls::Gauge& c, double v) { c.progress = static_cast<int>(v); }
    static void setMinimum(FakeControls::Gauge& c, double v) { c.minimum = static_cast<int>(v); }
    static void setMaximum(FakeControls::Gauge& c, double v) { c.maximum = static_cast<int>(v); }
    static void setIncrement(FakeControls::Gauge&, double) {}
};

template <>
struct PropertyAccess<FakeControls::CheckBox, CheckedProperty>
{
    static bool get(FakeControls::CheckBox& c) { return c.checked; }
    static void set(FakeControls::CheckBox& c, bool v) { c.checked = v; }
};

template <>
struct PropertyAccess<FakeControls::Label, BoldProperty>
{
    static void set(FakeControls::Label& c, bool v) { c.bold = v; }
};

template <>
struct PropertyAccess<FakeControls::Label, VisibleProperty>
{
    static void set(FakeControls::Label& c, bool v) { c.visible = v; }
};

template <>
struct PropertyAccess<FakeControls::Label, CaptionProperty>
{
    static void set(FakeControls::Label& c, const std::string& v) { c.caption = v; }
};

template <>
struct PropertyAccess<FakeControls::Label, HintProperty>
{
    static void set(FakeControls::Label& c, const std::string& v, bool shownP)
    {
        c.hint = v;
        c.showHint = shownP;
    }
};

template <>
struct PropertyAccess<FakeControls::Label, FontColorProperty>
{
    static int get(FakeControls::Label& c) { return c.fontColor; }
    static void set(FakeControls::Label& c, int v) { c.fontColor = v; }
};

} // namespace Halvex::Adapters
