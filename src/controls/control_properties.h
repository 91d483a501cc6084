/*
 * Spells each property name once as a compile-time constant, so the readers of the controls and
 * the graph model look up and compare the same text. The constants are inline, which gives all
 * including sources one shared definition. Some names serve several controls: the foreground
 * colour is read by the spin button as well as the panel and the command button, so changing a
 * spelling reaches beyond the group it stands in.
 */
#pragma once

#include <string_view>

// The named properties of the custom controls, spelt as templates and dialogs give them. Code names
// them through these, so that a misspelt name fails to compile instead of being ignored.
namespace mw::prop {

// Spin button.
inline constexpr std::string_view kDelay = "Delay";
inline constexpr std::string_view kSpinOrientation = "SpinOrientation";
inline constexpr std::string_view kBorderThickness = "BorderThickness";
inline constexpr std::string_view kTdThickness = "TdThickness";

// 3-D panel and 3-D command button.
inline constexpr std::string_view kFloodPercent = "FloodPercent";
inline constexpr std::string_view kFloodColor = "FloodColor";
inline constexpr std::string_view kFloodType = "FloodType";
inline constexpr std::string_view kFloodShowPct = "FloodShowPct";
inline constexpr std::string_view kBevelWidth = "BevelWidth";
inline constexpr std::string_view kBorderWidth = "BorderWidth";
inline constexpr std::string_view kOutline = "Outline";
inline constexpr std::string_view kCaption = "Caption";
inline constexpr std::string_view kPicture = "Picture";
inline constexpr std::string_view kForeColor = "ForeColor";

// Graph.
inline constexpr std::string_view kGraphData = "GraphData";
inline constexpr std::string_view kNumPoints = "NumPoints";
inline constexpr std::string_view kNumSets = "NumSets";
// Besides placing the next data value, this makes ColorData colour series, while ThisPoint makes
// it colour points; whichever was assigned last decides.
inline constexpr std::string_view kThisSet = "ThisSet";
inline constexpr std::string_view kThisPoint = "ThisPoint";
inline constexpr std::string_view kDataReset = "DataReset";
inline constexpr std::string_view kLabelText = "LabelText";
inline constexpr std::string_view kLegendText = "LegendText";
inline constexpr std::string_view kColorData = "ColorData";
inline constexpr std::string_view kGraphTitle = "GraphTitle";
inline constexpr std::string_view kGraphType = "GraphType";
inline constexpr std::string_view kGraphStyle = "GraphStyle";
inline constexpr std::string_view kGridStyle = "GridStyle";
// A style number that switches the axis labels on or off; the texts themselves arrive one by one
// through LabelText.
inline constexpr std::string_view kLabels = "Labels";
inline constexpr std::string_view kYAxisStyle = "YAxisStyle";
inline constexpr std::string_view kPrintStyle = "PrintStyle";
inline constexpr std::string_view kFontUse = "FontUse";
// Changes the text chosen by the FontUse in force at that moment, so FontUse has to be assigned
// first.
inline constexpr std::string_view kFontSize = "FontSize";
inline constexpr std::string_view kDrawMode = "DrawMode";

// Calendar.
inline constexpr std::string_view kDate = "Date";
inline constexpr std::string_view kToday = "Today";
inline constexpr std::string_view kFirstDayOfWeek = "FirstDayOfWeek";
inline constexpr std::string_view kMarked = "Marked";

}  // namespace mw::prop
