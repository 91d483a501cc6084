/*
 * Turns the line-based text of a dialog template into a DialogTemplate and converts dialog units
 * to pixels. LoadDialogTemplate gets the text by number and hands it to ParseDialogTemplate, which
 * cuts each line into tokens, picks a branch by the first token and passes control lines on to
 * ParseControl and ApplyOption. The helpers report failure with a plain false, and the parser
 * turns the first one into an error carrying the current line number, so no partly filled template
 * gets out. Tokens are views into the input text, which must outlive the parse; whatever the
 * template keeps is copied into its own strings.
 */
#include "platform/dialog_template.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/resources.h"

namespace mw {
namespace {

// Carriage return counts as a blank, so files with CRLF line ends parse the same as those with LF.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into blank-separated tokens; a double-quoted stretch (with \" inside) belongs to its
// token even when it holds blanks. Returns false for a quote that is never closed.
bool Tokenize(std::string_view line, std::vector<std::string_view> &tokens) {
  // The quotes and escapes stay in the token for Unquote to decode. For example, EDIT 5 "a b" 0 0
  // 9 9 gives seven tokens, the third being "a b" with its quotes.
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    std::size_t start = i;
    bool quoted = false;
    for (; i < line.size(); ++i) {
      char c = line[i];
      if (quoted) {
        // Skips the escaped character, so that \" does not end the quoted stretch.
        if (c == '\\' && i + 1 < line.size())
          ++i;
        else if (c == '"')
          quoted = false;
      } else if (c == '"') {
        quoted = true;
      } else if (IsBlank(c)) {
        break;
      }
    }
    if (quoted) return false;
    tokens.push_back(line.substr(start, i - start));
  }
  return true;
}

// A token that is one quoted text, with \" \\ \n \t decoded.
bool Unquote(std::string_view token, std::string &out) {
  // The size check comes first because a lone quote character is both front and back of its token.
  if (token.size() < 2 || token.front() != '"' || token.back() != '"') return false;
  out.clear();
  for (std::size_t i = 1; i + 1 < token.size(); ++i) {
    char c = token[i];
    if (c == '"') return false;  // a second quoted stretch glued on
    if (c == '\\') {
      // The last character is the closing quote and may not serve as the escaped one: in "a\"
      // (four characters) the backslash is at i = 2, and 2 + 2 reaches the size, so the token is
      // refused.
      if (i + 2 >= token.size()) return false;
      char n = token[++i];
      if (n == 'n')
        c = '\n';
      else if (n == 't')
        c = '\t';
      else if (n == '"' || n == '\\')
        c = n;
      else
        return false;
    }
    out.push_back(c);
  }
  return true;
}

// Accepts a whole token that is a decimal number in [lo, hi], with a minus sign but no plus. An
// empty token, trailing characters or overflow fail, and out is then untouched.
bool Integer(std::string_view w, int lo, int hi, int &out) {
  int v = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || p != w.data() + w.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Upper bound for positions, sizes and right and bottom edges, and also for an edit's limit.
constexpr int kMaxCoordinate = 32767;

struct KindName {
  std::string_view name;
  ControlKind kind;
};
constexpr KindName kKinds[] = {
    {"STATIC", ControlKind::kStatic},         {"EDIT", ControlKind::kEdit},
    {"PUSHBUTTON", ControlKind::kPushButton}, {"DEFPUSHBUTTON", ControlKind::kDefPushButton},
    {"CHECKBOX", ControlKind::kCheckBox},     {"RADIOBUTTON", ControlKind::kRadioButton},
    {"GROUPBOX", ControlKind::kGroupBox},     {"COMBOBOX", ControlKind::kComboBox},
    {"LISTBOX", ControlKind::kListBox},       {"SPIN", ControlKind::kSpinButton},
    {"PANEL3D", ControlKind::kPanel3D},       {"COMMAND3D", ControlKind::kCommand3D},
    {"GRAPH", ControlKind::kGraph},           {"OWNERBUTTON", ControlKind::kOwnerDrawButton},
    {"CALENDAR", ControlKind::kCalendar},
};

// The match is exact, including upper case. No value means the keyword is not a control, which the
// parser treats as a bad line.
std::optional<ControlKind> KindFromName(std::string_view w) {
  for (const auto &k : kKinds)
    if (k.name == w) return k.kind;
  return std::nullopt;
}

// One bit per kind, so a set of kinds fits in an unsigned; this holds while the enumerators stay
// below the number of bits in it.
constexpr unsigned Bit(ControlKind k) {
  return 1u << static_cast<unsigned>(k);
}
constexpr unsigned kAll = ~0u;
constexpr unsigned kText = Bit(ControlKind::kStatic) | Bit(ControlKind::kEdit);
constexpr unsigned kLists = Bit(ControlKind::kListBox) | Bit(ControlKind::kComboBox);
constexpr unsigned kChecks = Bit(ControlKind::kCheckBox) | Bit(ControlKind::kRadioButton);

// Ties an option word to the kinds that may carry it and to the flag it sets. A new plain flag
// needs just a row in kOptions, since ApplyOption works from the table.
struct Option {
  std::string_view name;
  unsigned kinds;
  bool ControlStyle::*flag;
};
constexpr Option kOptions[] = {
    {"disabled", kAll, &ControlStyle::disabled},
    {"hidden", kAll, &ControlStyle::hidden},
    {"group", kAll, &ControlStyle::group},
    {"tabstop", kAll, &ControlStyle::tabstop},
    {"noprefix", Bit(ControlKind::kStatic), &ControlStyle::noPrefix},
    {"icon", Bit(ControlKind::kStatic), &ControlStyle::icon},
    {"notify", Bit(ControlKind::kStatic) | Bit(ControlKind::kListBox), &ControlStyle::notify},
    {"readonly", Bit(ControlKind::kEdit), &ControlStyle::readOnly},
    {"multiline", Bit(ControlKind::kEdit), &ControlStyle::multiline},
    {"password", Bit(ControlKind::kEdit), &ControlStyle::password},
    {"vscroll", Bit(ControlKind::kEdit) | kLists, &ControlStyle::vscroll},
    {"auto", kChecks, &ControlStyle::autoCheck},
    {"3state", Bit(ControlKind::kCheckBox), &ControlStyle::threeState},
    {"sorted", kLists, &ControlStyle::sorted},
    {"ownerdraw", Bit(ControlKind::kListBox), &ControlStyle::ownerDraw},
    {"ownerdrawvariable", Bit(ControlKind::kListBox), &ControlStyle::ownerDrawVariable},
    {"multiselect", Bit(ControlKind::kListBox), &ControlStyle::multiSelect},
    {"extendedsel", Bit(ControlKind::kListBox), &ControlStyle::extendedSelect},
    {"border", Bit(ControlKind::kListBox), &ControlStyle::border},
    {"enlargedicon", Bit(ControlKind::kOwnerDrawButton), &ControlStyle::enlargedIcon},
    {"usetabstops", Bit(ControlKind::kListBox), &ControlStyle::useTabStops},
};

// ASCII letters and digits, not starting with a digit.
bool IsPropertyName(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// The spelling chooses the type held in the variant: "2" in quotes is a text, 2.0 and 2e0 are
// floats, and a bare 2 is an int. A property meant as a float therefore needs a point or an
// exponent in the template.
bool PropertyFromText(std::string_view text, PropertyValue &out) {
  if (!text.empty() && text.front() == '"') {
    std::string s;
    if (!Unquote(text, s)) return false;
    out = std::move(s);
    return true;
  }
  if (text.find_first_of(".eE") != std::string_view::npos) {
    float f = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = f;
    return true;
  }
  int v = 0;
  if (!Integer(text, INT32_MIN, INT32_MAX, v)) return false;
  out = v;
  return true;
}

// One option word of a control line: a style, "limit=N" or a custom control's Name=value.
bool ApplyOption(std::string_view w, ControlTemplate &c) {
  if (w == "left" || w == "center" || w == "right") {
    if (!(kText & Bit(c.kind))) return false;
    c.style.align = w == "left" ? TextAlign::kLeft : w == "center" ? TextAlign::kCenter : TextAlign::kRight;
    return true;
  }
  for (const auto &o : kOptions) {
    if (o.name != w) continue;
    // A known word on the wrong kind of control fails the line instead of being ignored.
    if (!(o.kinds & Bit(c.kind))) return false;
    c.style.*o.flag = true;
    return true;
  }
  std::size_t eq = w.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view name = w.substr(0, eq), value = w.substr(eq + 1);
  // limit is taken here before custom properties are considered, so no custom control can have a
  // property of that name. Zero is refused; leaving the option out is how a template says no
  // limit.
  if (name == "limit")
    return c.kind == ControlKind::kEdit && Integer(value, 1, kMaxCoordinate, c.style.limit);
  if (!IsCustomControl(c.kind) || !IsPropertyName(name)) return false;
  PropertyValue v;
  if (!PropertyFromText(value, v)) return false;
  // Properties keep the order of the line, and a repeated name is added again, not replaced.
  c.properties.emplace_back(std::string(name), std::move(v));
  return true;
}

// Expects keyword, id, quoted text, x, y, width and height, then any number of options. The text
// is required even when empty, written as "".
bool ParseControl(ControlKind kind, const std::vector<std::string_view> &t, ControlTemplate &c) {
  c.kind = kind;
  if (t.size() < 7) return false;
  bool unnamedAllowed = kind == ControlKind::kStatic || kind == ControlKind::kGroupBox;
  // 0 is kept for the window itself (surface clicks, no focus).
  if (!Integer(t[1], unnamedAllowed ? -1 : 1, 65535, c.id) || c.id == 0) return false;
  if (!Unquote(t[2], c.text)) return false;
  int x, y, cx, cy;
  // The size limit depends on the position, which keeps the far edges within kMaxCoordinate: with
  // x = 32000 the width may be at most 767. x and y must therefore be parsed before cx and cy.
  if (!Integer(t[3], 0, kMaxCoordinate, x) || !Integer(t[4], 0, kMaxCoordinate, y) ||
      !Integer(t[5], 0, kMaxCoordinate - x, cx) || !Integer(t[6], 0, kMaxCoordinate - y, cy))
    return false;
  c.rect = Rect::FromSize(x, y, cx, cy);
  for (std::size_t i = 7; i < t.size(); ++i)
    if (!ApplyOption(t[i], c)) return false;
  return true;
}

}  // namespace

// IsCustomControl is derived from this switch, so giving a kind a name here also lets its template
// lines carry Name=value properties.
std::string_view CustomClassName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kSpinButton:
      return "SpinButton";
    case ControlKind::kPanel3D:
      return "SSPanel";
    case ControlKind::kCommand3D:
      return "SSCommand";
    case ControlKind::kGraph:
      return "GRAPH";
    case ControlKind::kCalendar:
      return "Calendar";
    default:
      return {};
  }
}

const ControlTemplate *DialogTemplate::Find(int controlId) const {
  for (const auto &c : controls)
    if (c.id == controlId) return &c;
  return nullptr;
}

Result<DialogTemplate> ParseDialogTemplate(std::string_view text) {
  DialogTemplate dlg;
  bool started = false, haveCaption = false, haveSize = false, haveFont = false;
  int lineNo = 0;
  // Captures lineNo by reference, so each call reports the line reached at that moment.
  auto bad = [&lineNo] {
    return Error(ErrorKind::kBadFormat, FileOp::kRead, "line " + std::to_string(lineNo));
  };
  std::vector<std::string_view> t;
  while (!text.empty()) {
    ++lineNo;
    std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    std::size_t first = line.find_first_not_of(" \t\r");
    // A # starts a comment only as the first non-blank character of a line. Passing this test also
    // guarantees that Tokenize yields at least one token, which t[0] relies on.
    if (first == std::string_view::npos || line[first] == '#') continue;
    t.clear();
    if (!Tokenize(line, t)) return bad();
    std::string_view keyword = t[0];
    // The first meaningful line must be DIALOG with its id. A second DIALOG line matches none of
    // the later branches and is refused at the end of the chain.
    if (!started) {
      int id = 0;
      if (keyword != "DIALOG" || t.size() != 2 || !Integer(t[1], 1, 65535, id)) return bad();
      dlg.id = static_cast<unsigned>(id);
      started = true;
    } else if (keyword == "CAPTION") {
      if (haveCaption || t.size() != 2 || !Unquote(t[1], dlg.caption)) return bad();
      haveCaption = true;
    } else if (keyword == "SIZE") {
      if (haveSize || t.size() != 3 || !Integer(t[1], 1, kMaxCoordinate, dlg.size.cx) ||
          !Integer(t[2], 1, kMaxCoordinate, dlg.size.cy))
        return bad();
      haveSize = true;
    } else if (keyword == "FONT") {
      if (haveFont || t.size() != 3 || !Integer(t[1], 1, 72, dlg.fontPoints) ||
          !Unquote(t[2], dlg.fontFace) || dlg.fontFace.empty())
        return bad();
      haveFont = true;
    } else if (keyword == "ITEM") {
      std::string item;
      // An ITEM belongs to the control line most recently read, so items must follow their list or
      // combo box before another control begins.
      if (dlg.controls.empty() || t.size() != 2 || !Unquote(t[1], item)) return bad();
      ControlKind last = dlg.controls.back().kind;
      if (last != ControlKind::kListBox && last != ControlKind::kComboBox) return bad();
      dlg.controls.back().items.push_back(std::move(item));
    } else if (auto kind = KindFromName(keyword)) {
      ControlTemplate c;
      if (!ParseControl(*kind, t, c)) return bad();
      // Ids must be unique for lookup to be unambiguous; -1 may repeat because such controls are
      // never addressed.
      if (c.id != -1 && dlg.Find(c.id)) return bad();
      dlg.controls.push_back(std::move(c));
    } else {
      return bad();
    }
  }
  if (!started || !haveSize) return bad();
  return dlg;
}

Result<DialogTemplate> LoadDialogTemplate(unsigned id) {
  std::string path = "dialogs/" + std::to_string(id) + ".dlg";
  std::string_view text = EmbeddedResource(path);
  if (text.empty()) return Error(ErrorKind::kFileNotFound, FileOp::kRead, path);
  auto dlg = ParseDialogTemplate(text);
  if (!dlg.ok()) return Error(ErrorKind::kBadFormat, FileOp::kRead, path + " " + dlg.error().path);
  // The id inside the text must agree with the one in the path, which catches a template stored
  // under another dialog's number.
  if (dlg->id != id) return Error(ErrorKind::kBadFormat, FileOp::kRead, path + " names another dialog");
  return dlg;
}

// Converts the four edges rather than the width and height, so controls that share an edge in
// dialog units still share it in pixels. With baseX 6, an edge at 10 lands on 10 × 6 / 4 = 15.
Rect DialogUnitsToPixels(const Rect &du, int baseX, int baseY) {
  return {MulDiv(du.left, baseX, 4), MulDiv(du.top, baseY, 8), MulDiv(du.right, baseX, 4),
          MulDiv(du.bottom, baseY, 8)};
}

}  // namespace mw
