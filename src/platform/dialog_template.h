#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/error.h"
#include "platform/geometry.h"

namespace mw {

enum class ControlKind {
  kStatic,
  kEdit,
  kPushButton,
  kDefPushButton,
  kCheckBox,
  kRadioButton,
  kGroupBox,
  kComboBox,  // always a drop-down list: the user picks, never types
  kListBox,
  kSpinButton,
  kPanel3D,
  kCommand3D,
  kGraph,
  kOwnerDrawButton,
  kCalendar,  // a month of days to pick one from
};

// The custom controls are addressed by their class name ("SpinButton", "SSPanel", "SSCommand",
// "GRAPH", "Calendar"); empty for the standard kinds.
std::string_view CustomClassName(ControlKind kind);
inline bool IsCustomControl(ControlKind kind) {
  return !CustomClassName(kind).empty();
}
inline bool IsPushButtonKind(ControlKind kind) {
  return kind == ControlKind::kPushButton || kind == ControlKind::kDefPushButton ||
         kind == ControlKind::kCommand3D || kind == ControlKind::kOwnerDrawButton;
}

// A named property of a custom control: an integer, a single-precision float or a text.
using PropertyValue = std::variant<int, float, std::string>;

enum class TextAlign { kLeft, kCenter, kRight };

// Styles and options of a control as its template states them; nothing is implied by the kind.
struct ControlStyle {
  bool disabled = false;
  bool hidden = false;
  bool group = false;  // first control of a group (radio buttons, arrow-key movement)
  bool tabstop = false;
  TextAlign align = TextAlign::kLeft;  // static and edit
  bool noPrefix = false;               // static: "&" is shown, not a mnemonic
  bool icon = false;                   // static: shows the icon named by its text
  bool notify = false;                 // static, list box: sends clicks and double clicks
  bool readOnly = false;               // edit
  bool multiline = false;              // edit
  bool password = false;               // edit
  int limit = 0;                       // edit: most characters the user can type, 0 for no limit
  bool vscroll = false;                // edit, list, combo
  bool autoCheck = false;              // check box, radio button: a click changes the check itself
  bool threeState = false;             // check box
  bool sorted = false;                 // list, combo: items are kept in order of their text
  bool ownerDraw = false;              // list: the owner draws fixed-height items
  bool ownerDrawVariable = false;      // list: the owner draws and measures each item
  bool multiSelect = false;            // list: a click toggles an item
  bool extendedSelect = false;         // list: shift and control extend the selection
  bool border = false;                 // list
  bool enlargedIcon = false;           // owner-drawn button: the program's icon, drawn enlarged
  bool useTabStops = false;            // list: a tab in an item starts a right-aligned column
  friend bool operator==(const ControlStyle &, const ControlStyle &) = default;
};

struct ControlTemplate {
  ControlKind kind = ControlKind::kStatic;
  int id = -1;  // -1 for labels and frames that are never addressed
  std::string text;
  Rect rect;  // in dialog units
  ControlStyle style;
  std::vector<std::string> items;                                 // initial list or combo items
  std::vector<std::pair<std::string, PropertyValue>> properties;  // initial custom-control properties
};

struct DialogTemplate {
  unsigned id = 0;
  std::string caption;
  Size size;  // in dialog units
  int fontPoints = 8;
  std::string fontFace = "Sans Serif";
  std::vector<ControlTemplate> controls;  // in creation (and tab) order

  const ControlTemplate *Find(int controlId) const;
};

// The text format of resources/dialogs/<id>.dlg (see the README there). A malformed template gives
// kBadFormat with "line N" as the error's path.
Result<DialogTemplate> ParseDialogTemplate(std::string_view text);
// The template compiled in as dialogs/<id>.dlg; kFileNotFound when there is none.
Result<DialogTemplate> LoadDialogTemplate(unsigned id);

// Dialog units to pixels for a font whose average character is baseX wide and baseY high:
// x × baseX / 4 and y × baseY / 8, rounded.
Rect DialogUnitsToPixels(const Rect &du, int baseX, int baseY);

}  // namespace mw
