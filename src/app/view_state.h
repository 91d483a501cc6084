#pragma once

#include <optional>

#include "analysis/analysis_panel.h"
#include "platform/geometry.h"

namespace mw {

class CAthView;

// ---------------------------------------------------------------- layout

// What the view's layout is computed from: the child frame's client area once it is maximised, the
// default font of the view's device context, the rows of the analysis panel and the system's icon
// size. The screen's height and colour depth pick the smaller bitmaps and the tighter spacing.
struct ViewMetrics {
  int clientWidth = 0;     // W
  int clientHeight = 0;    // Hc
  int lineHeight = 16;     // L: character height plus external leading
  int aveCharWidth = 8;    // A
  int nutrientCount = 15;  // n: rows of the analysis panel
  Size icon{32, 32};       // CX x CY
  int screenHeight = 768;
  bool monochrome = false;  // one plane of one bit
};

// The control rectangles of the view, in client pixels (right and bottom just outside).
struct ViewLayout {
  ViewMetrics metrics;
  int lineHeight = 0;   // L
  int margin = 0;       // H: half a line, between controls and around them
  int charWidth = 0;    // A
  int editHeight = 0;   // E
  int buttonWidth = 0;  // B
  int listWidth = 0;    // C: chooser and list width
  int panelHeight = 0;  // P
  int listTop = 0;      // T
  int listHeight = 0;   // D

  Rect mealChooser, groupChooser, searchField, mealList, foodList;
  Rect deleteButton, amountButton, amountField, eatButton;
  Rect fatIndicator;  // the indicator's place, CX x CY
  // The bitmap buttons, each the size of its bitmap.
  Rect fatButton, calorieSource, normalOrder, reverseOrder, globalSearch, localSearch, sortAscending,
      sortDescending;
  Rect client;

  // The rectangle a control of the view is created with; empty for an id the view does not have.
  Rect ControlRect(int id) const;
  bool ScreenBelow480() const { return metrics.screenHeight < 480; }
  bool ScreenAtLeast600() const { return metrics.screenHeight >= 600; }
};

// ---------------------------------------------------------------- program-wide view state

// Shared by every view of the run.
struct CSharedViewState {
  std::optional<ViewLayout> layout;  // computed by the first view to be shown, then kept
  std::optional<AnalysisPanelLayout> panelLayout;
  bool reverseGroupOrder = false;
  bool foodListSorted = false;
  bool sortAscending = false;  // the direction of the last sort; descending at first
  int sortNutrient = 0;
  CAthView *activeView = nullptr;
};

}  // namespace mw
