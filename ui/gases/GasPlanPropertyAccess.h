#pragma once

// How the gas editors' own controls are bound: the spin edits in whole units, the tank gauge's colour
// by the gas's index.

#include "toolkit/PropertyAccess.h"
#include "toolkit/Rounding.h"
#include "ui/gases/TTankGauge.h"
#include "ui/widgets/TSpinEdit.h"

namespace Halvex::Adapters {

// The pickers behind these edits count in whole units.
template <>
struct PropertyAccess<TSpinEdit, SpinProperty>
{
    static double getValue(TSpinEdit& c) { return c.value(); }
    static void setValue(TSpinEdit& c, double v) { c.setValue(whole(v)); }
    static void setMinimum(TSpinEdit& c, double v) { c.setMinimum(whole(v)); }
    static void setMaximum(TSpinEdit& c, double v) { c.setMaximum(whole(v)); }
    static void setIncrement(TSpinEdit& c, double v) { c.setSingleStep(whole(v) > 0 ? whole(v) : 1); }

private:
    static int whole(double v) { return SwToolkit::toWholeNumber(SwToolkit::RoundTo(v, 0)); }
};

template <>
struct PropertyAccess<TTankGauge, GaugeForeColorProperty>
{
    static int get(TTankGauge& c) { return c.getColorIndex(); }
    static void set(TTankGauge& c, int v) { c.setColorIndex(v); }
};

template <>
struct PropertyAccess<TTankGauge, GaugeEnabledProperty>
{
    static void set(TTankGauge& c, bool v) { c.setBarEnabled(v); }
};

} // namespace Halvex::Adapters
