#pragma once

// How the control bindings read and write the properties of Qt widgets. Include it wherever a view
// adapter instantiates a binding over a Qt widget.

#include "toolkit/PropertyAccess.h"
#include "toolkit/Rounding.h"
#include "ui/ColorConversion.h"
#include "ui/widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QWidget>

#include <algorithm>
#include <concepts>
#include <string>
#include <vector>

namespace Halvex::Adapters {

using SwToolkit::toWholeNumber;
// The fewest decimals (at most 6) that show valueP without rounding it.
int decimalsFor(double valueP);
QStringList toStringList(const std::vector<std::string>& itemsP);
// The text with its units kept whole where it breaks into lines: no break after the slash of a word such
// as "m/min" or "ft/min" (a word joined by one slash between letters), which gets an invisible word
// joiner (U+2060) after its slash; a break between number and unit, or between the words of "cu ft/min",
// stays allowed. Paths, of more slashes, keep their breaks.
QString withUnitsWhole(const QString& textP);

template <>
struct PropertyAccess<QComboBox, SelectionProperty>
{
    static int getIndex(QComboBox& c) { return c.currentIndex(); }
    static void setIndex(QComboBox& c, int indexP) { c.setCurrentIndex(indexP); }
    static void setItems(QComboBox& c, const std::vector<std::string>& itemsP)
    {
        c.clear();
        c.addItems(toStringList(itemsP));
    }
};

template <>
struct PropertyAccess<RadioGroup, SelectionProperty>
{
    static int getIndex(RadioGroup& c) { return c.itemIndex(); }
    static void setIndex(RadioGroup& c, int indexP) { c.setItemIndex(indexP); }
    static void setItems(RadioGroup& c, const std::vector<std::string>& itemsP)
    {
        c.setItems(toStringList(itemsP));
    }
};

// The spin box rounds every value to its decimals (two by default), so they follow the numbers it is
// given: an increment of 0.125 keeps three.
template <>
struct PropertyAccess<QDoubleSpinBox, SpinProperty>
{
    static double getValue(QDoubleSpinBox& c) { return c.value(); }
    static void setValue(QDoubleSpinBox& c, double v) { c.setValue(v); }
    static void setMinimum(QDoubleSpinBox& c, double v)
    {
        widenDecimals(c, v);
        c.setMinimum(v);
    }
    static void setMaximum(QDoubleSpinBox& c, double v)
    {
        widenDecimals(c, v);
        c.setMaximum(v);
    }
    static void setIncrement(QDoubleSpinBox& c, double v)
    {
        const int decimals = std::max({decimalsFor(v), decimalsFor(c.minimum()), decimalsFor(c.maximum())});
        c.setDecimals(decimals);
        c.setSingleStep(v);
    }

private:
    static void widenDecimals(QDoubleSpinBox& c, double v)
    {
        if (decimalsFor(v) > c.decimals()) {
            c.setDecimals(decimalsFor(v));
        }
    }
};

template <>
struct PropertyAccess<QProgressBar, GaugeProperty>
{
    static double getValue(QProgressBar& c) { return c.value(); }
    static void setValue(QProgressBar& c, double v) { c.setValue(toWholeNumber(v)); }
    static void setMinimum(QProgressBar& c, double v) { c.setMinimum(toWholeNumber(v)); }
    static void setMaximum(QProgressBar& c, double v) { c.setMaximum(toWholeNumber(v)); }
    static void setIncrement(QProgressBar&, double) {}
};

// The position, not the value: during the user's action the value follows only after the handlers ran.
template <>
struct PropertyAccess<QSlider, TrackProperty>
{
    static double getValue(QSlider& c) { return c.sliderPosition(); }
    static void setValue(QSlider& c, double v) { c.setValue(toWholeNumber(v)); }
    static void setMinimum(QSlider& c, double v) { c.setMinimum(toWholeNumber(v)); }
    static void setMaximum(QSlider& c, double v) { c.setMaximum(toWholeNumber(v)); }
    static void setIncrement(QSlider&, double) {}
};

template <>
struct PropertyAccess<QCheckBox, CheckedProperty>
{
    static bool get(QCheckBox& c) { return c.isChecked(); }
    static void set(QCheckBox& c, bool v) { c.setChecked(v); }
};

// Its own visibility, not whether its parents are shown.
template <class C>
requires std::derived_from<C, QWidget>
struct PropertyAccess<C, VisibleProperty>
{
    static bool get(C& c) { return !c.isHidden(); }
    static void set(C& c, bool v) { c.setVisible(v); }
};

template <class C>
requires std::derived_from<C, QWidget>
struct PropertyAccess<C, EnabledProperty>
{
    static bool get(C& c) { return c.isEnabled(); }
    static void set(C& c, bool v) { c.setEnabled(v); }
};

template <class C>
requires std::derived_from<C, QWidget>
struct PropertyAccess<C, BoldProperty>
{
    static bool get(C& c) { return c.font().bold(); }
    static void set(C& c, bool v)
    {
        QFont font = c.font();
        font.setBold(v);
        c.setFont(font);
    }
};

// A disabled gauge draws its bar in silver; an enabled one in the style's own bar colour.
template <>
struct PropertyAccess<QProgressBar, GaugeEnabledProperty>
{
    static void set(QProgressBar& c, bool v)
    {
        QPalette palette = c.palette();
        palette.setColor(QPalette::Highlight,
                         v ? QApplication::palette(&c).color(QPalette::Highlight) : toQColor(0xC0C0C0));
        c.setPalette(palette);
    }
};

// Texts from the models are plain text, never markup. A label that breaks its text into lines keeps its
// units whole; one that does not shows the model's text as it is.
template <class C>
requires std::derived_from<C, QLabel>
struct PropertyAccess<C, CaptionProperty>
{
    static void set(C& c, const std::string& v)
    {
        c.setTextFormat(Qt::PlainText);
        const QString text = QString::fromStdString(v);
        c.setText(c.wordWrap() ? withUnitsWhole(text) : text);
    }
};

template <class C>
requires std::derived_from<C, QAbstractButton>
struct PropertyAccess<C, CaptionProperty>
{
    static void set(C& c, const std::string& v) { c.setText(QString::fromStdString(v)); }
};

template <class C>
requires std::derived_from<C, QLineEdit>
struct PropertyAccess<C, CaptionProperty>
{
    static void set(C& c, const std::string& v) { c.setText(QString::fromStdString(v)); }
};

// The hint is the tool tip; a hint that is not shown is no tool tip at all.
template <class C>
requires std::derived_from<C, QWidget>
struct PropertyAccess<C, HintProperty>
{
    static void set(C& c, const std::string& v, bool shownP)
    {
        c.setToolTip(shownP ? QString::fromStdString(v) : QString());
    }
};

template <class C>
requires std::derived_from<C, QLabel>
struct PropertyAccess<C, FontColorProperty>
{
    static int get(C& c) { return toColorValue(c.palette().color(QPalette::WindowText)); }
    static void set(C& c, int v)
    {
        QPalette palette = c.palette();
        palette.setColor(QPalette::WindowText, toQColor(v));
        c.setPalette(palette);
    }
};

// The background of an edit field.
template <class C>
requires std::derived_from<C, QAbstractSpinBox>
struct PropertyAccess<C, ColorProperty>
{
    static int get(C& c) { return toColorValue(c.palette().color(QPalette::Base)); }
    static void set(C& c, int v)
    {
        QPalette palette = c.palette();
        palette.setColor(QPalette::Base, toQColor(v));
        c.setPalette(palette);
    }
};

} // namespace Halvex::Adapters
