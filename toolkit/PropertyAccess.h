#pragma once

namespace Halvex::Adapters {

// How a binding reads and writes one property of one kind of control. A view layer specialises it for
// each {control, property tag} pair it binds; a binding instantiated for a pair without one does not
// compile. What each binding asks of it:
//   selection: int getIndex(C&); setIndex(C&, int); setItems(C&, const std::vector<std::string>&)
//   spinner:   double getValue(C&); setValue(C&, double); setMinimum, setMaximum, setIncrement(C&, double)
//   boolean:   bool get(C&) (edit bindings only); set(C&, bool)
//   text:      set(C&, const std::string&); for HintProperty set(C&, const std::string&, bool shown)
//   value:     T get(C&); set(C&, T)
template <class Control, class Tag>
struct PropertyAccess;

// The item list and the selected item (radio groups, combo boxes).
struct SelectionProperty
{};
// A numeric spin edit: value, minimum, maximum, increment.
struct SpinProperty
{};
// A progress gauge: integer progress, minimum and maximum.
struct GaugeProperty
{};
// A track bar: integer position, minimum and maximum.
struct TrackProperty
{};
struct CheckedProperty
{};
struct VisibleProperty
{};
struct EnabledProperty
{};
// Bold in the control's font: set when true, cleared when false.
struct BoldProperty
{};
// A gauge's bar colour: its own colour when true, silver when false.
struct GaugeEnabledProperty
{};
// The displayed text of a label, button or edit.
struct CaptionProperty
{};
// A label's hint: shown exactly when it is not empty.
struct HintProperty
{};
// The background colour, 0x00BBGGRR.
struct ColorProperty
{};
// The font colour, 0x00BBGGRR.
struct FontColorProperty
{};
// A gauge's bar colour, looked up by value in the colour table of the view.
struct GaugeForeColorProperty
{};
// The dive-profile frame's view mode and backup-plan switch.
struct ViewModeProperty
{};
struct BackupEnabledProperty
{};
// The on or off look of a gas-plan mix row.
struct TfraMixItemOnOffProperty
{};

} // namespace Halvex::Adapters
