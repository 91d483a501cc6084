/*
 * Keeps a control's text, items, selection and properties as plain data, consistent with each
 * other as they change. AddString and InsertString both end in Insert, which, like DeleteString,
 * renumbers the caret and the selected set so that they follow their items. Each change of the
 * items also raises the revision counter. Text positions count UTF-8 characters, not bytes, and
 * item comparison folds ASCII letters only.
 */
#include "platform/control.h"

#include <algorithm>
#include <cstdint>

namespace mw {
namespace {

bool IsContinuation(char c) {
  // A UTF-8 continuation byte has the top bits 10; each other byte starts a character.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, non-ASCII text sorts after ASCII; a plain char may be signed and
    // would put it first.
    auto ca = static_cast<unsigned char>(Lower(a[i])), cb = static_cast<unsigned char>(Lower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && CompareNoCase(s.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace

std::size_t CharCount(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuation(c); }));
}

std::string_view FirstChars(std::string_view utf8, std::size_t n) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // The cut falls just before the first byte of character n, so no character is split: for "éa"
    // and n = 1 it is at byte 2.
    if (!IsContinuation(utf8[i]) && chars++ == n) return utf8.substr(0, i);
  }
  return utf8;
}

CControl::CControl(ControlKind k, int controlId) : kind(k), id(controlId) {}

CControl::CControl(const ControlTemplate &t)
    : kind(t.kind),
      id(t.id),
      text(t.text),
      rect(t.rect),
      style(t.style),
      enabled(!t.style.disabled),
      visible(!t.style.hidden),
      textLimit(t.style.limit) {
  // No item limit or hook is set yet, so the template's items are all kept and these first
  // properties reach no hook.
  for (const auto &item : t.items) AddString(item);
  for (const auto &[name, value] : t.properties) SetProperty(name, value);
}

std::string CControl::WindowText() const {
  return kind == ControlKind::kComboBox ? ItemText(curSel_) : text;
}

void CControl::SetText(std::string_view t) {
  text = std::string(t);
  selStart = selEnd = 0;
}

void CControl::SelectAllText() {
  selStart = 0;
  selEnd = static_cast<int>(CharCount(text));
}

int CControl::Insert(std::size_t pos, std::string item) {
  if (itemLimit != 0 && items_.size() >= itemLimit) return kErrSpace;
  int index = static_cast<int>(pos);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(item));
  ++itemsRevision_;
  // The selected items stay selected under their new indices.
  if (curSel_ >= index) ++curSel_;
  // Elements of a set can't be changed in place, so a new one is built: inserting at 2 turns {1,
  // 3} into {1, 4}.
  std::set<int> moved;
  for (int s : selected_) moved.insert(s >= index ? s + 1 : s);
  selected_ = std::move(moved);
  return index;
}

int CControl::AddString(std::string item) {
  std::size_t pos = items_.size();
  if (style.sorted) {
    // upper_bound puts an item after its equals, so equal texts keep the order they were added in.
    // The binary search needs the items to be in this order already.
    auto it =
        std::upper_bound(items_.begin(), items_.end(), item,
                         [](const std::string &a, const std::string &b) { return CompareNoCase(a, b) < 0; });
    pos = static_cast<std::size_t>(it - items_.begin());
  }
  return Insert(pos, std::move(item));
}

int CControl::InsertString(int index, std::string item) {
  if (index < -1 || index > Count()) return kErr;
  return Insert(index == -1 ? items_.size() : static_cast<std::size_t>(index), std::move(item));
}

int CControl::DeleteString(int index) {
  if (index < 0 || index >= Count()) return kErr;
  items_.erase(items_.begin() + index);
  ++itemsRevision_;
  if (curSel_ == index)
    curSel_ = -1;
  else if (curSel_ > index)
    --curSel_;
  std::set<int> moved;
  for (int s : selected_)
    if (s != index) moved.insert(s > index ? s - 1 : s);
  selected_ = std::move(moved);
  return Count();
}

void CControl::ResetContent() {
  items_.clear();
  ++itemsRevision_;
  curSel_ = -1;
  selected_.clear();
}

std::string CControl::ItemText(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)] : std::string();
}

int CControl::FindString(std::string_view prefix, int after) const {
  int n = Count();
  for (int k = 1; k <= n; ++k) {
    // Starts just past after and wraps, testing that item itself last: with 3 items and after = 1
    // the order is 2, 0, 1. An empty list skips the loop, so there is no division by zero.
    int i = ((after < 0 ? -1 : after) + k) % n;
    if (StartsWithNoCase(items_[static_cast<std::size_t>(i)], prefix)) return i;
  }
  return kErr;
}

int CControl::FindStringExact(std::string_view item, int after) const {
  int n = Count();
  for (int k = 1; k <= n; ++k) {
    int i = ((after < 0 ? -1 : after) + k) % n;
    if (CompareNoCase(items_[static_cast<std::size_t>(i)], item) == 0) return i;
  }
  return kErr;
}

int CControl::SetCurSel(int index) {
  selected_.clear();
  if (index < 0 || index >= Count()) {
    curSel_ = -1;
    return index == -1 ? -1 : kErr;
  }
  curSel_ = index;
  if (IsMultiSelect()) selected_.insert(index);
  return index;
}

bool CControl::SetSel(int index, bool select) {
  if (index < -1 || index >= Count()) return false;
  if (index == -1) {
    selected_.clear();
    if (select)
      for (int i = 0; i < Count(); ++i) selected_.insert(i);
    return true;
  }
  if (select)
    selected_.insert(index);
  else
    selected_.erase(index);
  // The caret moves here even when the item is deselected; index -1 leaves it where it was.
  curSel_ = index;
  return true;
}

bool CControl::IsSelected(int index) const {
  // In a multi-select list curSel_ is only the caret and may sit on an unselected item, so the set
  // decides.
  return IsMultiSelect() ? selected_.count(index) != 0 : index >= 0 && index == curSel_;
}

void CControl::SetProperty(std::string_view name, PropertyValue value) {
  auto it = properties_.find(name);
  if (it == properties_.end())
    it = properties_.emplace(std::string(name), std::move(value)).first;
  else
    it->second = std::move(value);
  // Runs after the store, so a hook that reads the property back gets the new value.
  if (hook_) hook_(*this, it->first, it->second);
}

const PropertyValue *CControl::GetProperty(std::string_view name) const {
  auto it = properties_.find(name);
  return it == properties_.end() ? nullptr : &it->second;
}

int CControl::IntProperty(std::string_view name, int fallback) const {
  const PropertyValue *v = GetProperty(name);
  if (!v) return fallback;
  if (const int *i = std::get_if<int>(v)) return *i;
  if (const float *f = std::get_if<float>(v)) {
    // INT32_MAX as a float rounds up to 2147483648, so the upper test must be strict to keep the
    // cast in range. NaN fails the comparison and gives the fallback.
    if (*f >= static_cast<float>(INT32_MIN) && *f < static_cast<float>(INT32_MAX))
      return static_cast<int>(*f);
  }
  return fallback;
}

float CControl::FloatProperty(std::string_view name, float fallback) const {
  const PropertyValue *v = GetProperty(name);
  if (!v) return fallback;
  if (const float *f = std::get_if<float>(v)) return *f;
  if (const int *i = std::get_if<int>(v)) return static_cast<float>(*i);
  return fallback;
}

std::string CControl::TextProperty(std::string_view name) const {
  const PropertyValue *v = GetProperty(name);
  const std::string *s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string();
}

}  // namespace mw
