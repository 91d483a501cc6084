#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/geometry.h"

namespace mw {

// Characters of a UTF-8 text, and its first n characters.
std::size_t CharCount(std::string_view utf8);
std::string_view FirstChars(std::string_view utf8, std::size_t n);

// One control of a dialog or view as plain data: what a person would see of it, addressed by id.
// The list and property operations keep the selection and the hooks consistent; everything else is
// read and written directly.
class CControl {
 public:
  static constexpr int kErr = -1;       // no such item
  static constexpr int kErrSpace = -2;  // the list holds as many items as it can

  CControl(ControlKind kind, int id);
  explicit CControl(const ControlTemplate &t);

  ControlKind kind;
  int id;
  std::string text;  // caption or edit text; a combo box shows its selected item instead
  Rect rect;         // dialog units for template controls
  ControlStyle style;
  bool enabled = true;
  bool visible = true;
  int checked = 0;    // check box and radio button: 0, 1, or 2 (indeterminate)
  int textLimit = 0;  // edit: most characters a person can type; 0 for no limit
  int selStart = 0;   // edit: the selected characters, [selStart, selEnd)
  int selEnd = 0;
  std::size_t itemLimit = 0;  // list and combo: most items it holds; 0 for no limit

  std::string_view CustomClass() const { return CustomClassName(kind); }
  bool IsList() const { return kind == ControlKind::kListBox || kind == ControlKind::kComboBox; }
  bool IsMultiSelect() const { return style.multiSelect || style.extendedSelect; }

  // What the control shows as its text: the selected item of a combo box, else text.
  std::string WindowText() const;
  void SetText(std::string_view t);  // also puts the edit caret at the start
  void SelectAllText();

  // List and combo items. A sorted control inserts by text, without regard to case.
  const std::vector<std::string> &Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // Changes with every change of the items, so that a window showing them need not compare them.
  std::uint64_t ItemsRevision() const { return itemsRevision_; }
  int AddString(std::string item);                // index, or kErrSpace when full
  int InsertString(int index, std::string item);  // at index, -1 for the end; kErr for a bad index
  int DeleteString(int index);                    // the count left, or kErr
  void ResetContent();
  std::string ItemText(int index) const;  // empty for a bad index
  // First item after `after` (wrapping, -1 searches all) that starts with prefix / equals text,
  // without regard to case; kErr when none.
  int FindString(std::string_view prefix, int after = -1) const;
  int FindStringExact(std::string_view item, int after = -1) const;

  // The selection. A bad index leaves nothing selected and returns kErr; -1 clears it. In a
  // multi-select list this selects only that item and makes it the caret, which CurSel returns.
  int SetCurSel(int index);
  int CurSel() const { return curSel_; }
  // Multi-select lists: select or deselect one item, or every item with index -1.
  bool SetSel(int index, bool select);
  bool IsSelected(int index) const;
  const std::set<int> &SelectedItems() const { return selected_; }

  // Named properties of the custom controls. Every assignment reaches the hook, so a control model
  // can act on the properties whose assignments append ("GraphData", "LabelText", "LegendText");
  // the value kept here is the last one given.
  using PropertyHook = std::function<void(CControl &, std::string_view name, const PropertyValue &value)>;
  void SetProperty(std::string_view name, PropertyValue value);
  void SetProperty(std::string_view name, int v) { SetProperty(name, PropertyValue(v)); }
  void SetProperty(std::string_view name, unsigned v) {
    SetProperty(name, PropertyValue(static_cast<int>(v)));
  }
  void SetProperty(std::string_view name, Color c) {
    SetProperty(name, PropertyValue(static_cast<int>(c.ref)));
  }
  void SetProperty(std::string_view name, float v) { SetProperty(name, PropertyValue(v)); }
  void SetProperty(std::string_view name, double v) {
    SetProperty(name, PropertyValue(static_cast<float>(v)));
  }
  void SetProperty(std::string_view name, const char *v) { SetProperty(name, PropertyValue(std::string(v))); }
  void SetProperty(std::string_view name, std::string_view v) {
    SetProperty(name, PropertyValue(std::string(v)));
  }
  void SetProperty(std::string_view name, const std::string &v) { SetProperty(name, PropertyValue(v)); }
  const PropertyValue *GetProperty(std::string_view name) const;
  // A float reads truncated as an integer and an integer as a float; a text reads as the fallback.
  int IntProperty(std::string_view name, int fallback = 0) const;
  float FloatProperty(std::string_view name, float fallback = 0) const;
  std::string TextProperty(std::string_view name) const;
  const std::map<std::string, PropertyValue, std::less<>> &Properties() const { return properties_; }
  void SetPropertyHook(PropertyHook hook) { hook_ = std::move(hook); }
  const PropertyHook &PropertyHookFunction() const { return hook_; }

 private:
  int Insert(std::size_t pos, std::string item);

  std::vector<std::string> items_;
  std::uint64_t itemsRevision_ = 0;
  int curSel_ = -1;
  std::set<int> selected_;
  std::map<std::string, PropertyValue, std::less<>> properties_;
  PropertyHook hook_;
};

}  // namespace mw
