/*
 * Holds a window's controls, turns a person's actions into events, and adds the modal life of a
 * dialog on top. Click, TypeText and the like first check that the control can be used, then go
 * through HandleEvent, which updates check marks and focus in React before OnEvent runs the
 * registered handler. In a dialog, an OK or Cancel click without a handler falls to OnOK or
 * OnCancel. The controls come from a template at construction; BeginModal resets the run state,
 * EndDialog records the result, and DoModal shows the deferred messages after the run.
 */
#include "platform/dialog.h"

#include <cstdint>
#include <stdexcept>

#include "platform/string_table.h"

namespace mw {
namespace {

constexpr unsigned kParseIntMessage = 61704;
constexpr unsigned kParseIntRangeMessage = 61705;
constexpr unsigned kParseMaxCharsMessage = 61708;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

// Takes blanks, an optional sign, digits and more blanks, and nothing else; out is written only on
// success.
bool ParseFrameworkInt(std::string_view s, int &out, IntWidth width) {
  std::size_t i = 0, n = s.size();
  while (i < n && IsBlank(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const long long limit = width == IntWidth::k16 ? 32768 : 2147483648LL;  // magnitude of the minimum
  long long v = 0;
  std::size_t digits = i;
  for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
    // The largest v is limit * 10 + 9, far inside long long. The loop still walks the remaining
    // digits, so that the check for trailing text starts after them.
    if (v <= limit) v = v * 10 + (s[i] - '0');  // stops growing once it is out of range anyway
  }
  if (i == digits) return false;
  while (i < n && IsBlank(s[i])) ++i;
  if (i != n) return false;
  if (negative) v = -v;
  // The negative side reaches one further: for k16, -32768 passes while 32768 is refused, as limit
  // - 1 is 32767.
  if (v < -limit || v > limit - 1) return false;
  out = static_cast<int>(v);
  return true;
}

// ---------------------------------------------------------------- CControlHost

CControl &CControlHost::AddControl(const ControlTemplate &t) {
  // Several controls may share id -1; they are stored in order but can't be found by id.
  if (t.id != -1 && byId_.count(t.id))
    throw std::logic_error("control id " + std::to_string(t.id) + " twice");
  // Each control is its own heap object, so the pointers in byId_ stay valid when the vector
  // grows.
  controls_.push_back(std::make_unique<CControl>(t));
  CControl &c = *controls_.back();
  if (c.id != -1) byId_.emplace(c.id, &c);
  return c;
}

CControl &CControlHost::AddControl(ControlKind kind, int id, std::string_view text, Rect rect) {
  ControlTemplate t;
  t.kind = kind;
  t.id = id;
  t.text = std::string(text);
  t.rect = rect;
  return AddControl(t);
}

CControl *CControlHost::FindControl(int id) {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

const CControl *CControlHost::FindControl(int id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

CControl &CControlHost::Control(int id) {
  CControl *c = FindControl(id);
  if (!c) throw std::out_of_range("no control with id " + std::to_string(id));
  return *c;
}

const CControl &CControlHost::Control(int id) const {
  const CControl *c = FindControl(id);
  if (!c) throw std::out_of_range("no control with id " + std::to_string(id));
  return *c;
}

void CControlHost::On(int id, EventKind kind, Handler fn) {
  handlers_[{id, kind}] = std::move(fn);
}

void CControlHost::On(int id, EventKind kind, std::function<void()> fn) {
  handlers_[{id, kind}] = [fn = std::move(fn)](const ControlEvent &) { fn(); };
}

bool CControlHost::HandleEvent(int id, const ControlEvent &ev) {
  if (!AcceptsEvents()) return false;
  CControl *c = FindControl(id);
  // Losing the focus is let through, or a control disabled while it has the focus would keep it.
  // An id with no control passes too, so its handler can still run.
  if (c && (!c->enabled || !c->visible) && ev.kind != EventKind::kKillFocus) return false;
  // State changes come first, so a click handler already sees the new check mark.
  React(c, id, ev);
  return OnEvent(id, ev);
}

bool CControlHost::OnEvent(int id, const ControlEvent &ev) {
  auto it = handlers_.find({id, ev.kind});
  if (it == handlers_.end()) return false;
  Handler fn = it->second;  // the handler may register others
  fn(ev);
  return true;
}

void CControlHost::React(CControl *c, int id, const ControlEvent &ev) {
  switch (ev.kind) {
    case EventKind::kSetFocus:
      focus_ = id;
      break;
    case EventKind::kKillFocus:
      if (focus_ == id) focus_ = kNoFocus;
      break;
    case EventKind::kClick:
      if (!c || !c->style.autoCheck) break;
      if (c->kind == ControlKind::kCheckBox)
        c->checked = c->style.threeState ? (c->checked + 1) % 3 : (c->checked ? 0 : 1);
      else if (c->kind == ControlKind::kRadioButton)
        CheckInGroup(*c);
      break;
    default:
      break;
  }
}

// A group runs from a control with the group style to the control before the next one.
void CControlHost::CheckInGroup(const CControl &radio) {
  std::size_t at = 0;
  while (controls_[at].get() != &radio) ++at;
  std::size_t first = at;
  while (first > 0 && !controls_[first]->style.group) --first;
  // With the group style on controls 2 and 5 and the radio button at 3, first is 2 and the loop
  // covers 2 to 4. If no earlier control has the style, the group starts at 0.
  for (std::size_t i = first; i < controls_.size(); ++i) {
    CControl &c = *controls_[i];
    if (i > first && c.style.group) break;
    if (c.kind == ControlKind::kRadioButton) c.checked = &c == &radio ? 1 : 0;
  }
}

CControl *CControlHost::Actionable(int id) {
  CControl &c = Control(id);
  return AcceptsEvents() && c.enabled && c.visible ? &c : nullptr;
}

bool CControlHost::Click(int id) {
  // The result tells whether the click was handled: an automatic check box without a handler still
  // toggles but gives false.
  return Actionable(id) && HandleEvent(id, {EventKind::kClick});
}

bool CControlHost::DoubleClick(int id) {
  return Actionable(id) && HandleEvent(id, {EventKind::kDoubleClick});
}

bool CControlHost::SelectItem(int id, int index) {
  CControl *c = Actionable(id);
  if (!c || !c->IsList() || index < 0 || index >= c->Count()) return false;
  c->SetCurSel(index);
  return HandleEvent(id, {EventKind::kSelChange});
}

bool CControlHost::DoubleClickItem(int id, int index) {
  CControl *c = Actionable(id);
  if (!c || !c->IsList() || index < 0 || index >= c->Count()) return false;
  bool handled = false;
  // The selection changes first, and its handler may disable or hide the control. The double click
  // is then refused, but handled still reports the first event.
  if (c->CurSel() != index) handled = SelectItem(id, index);
  return HandleEvent(id, {EventKind::kDoubleClick}) || handled;
}

bool CControlHost::TypeText(int id, std::string_view text) {
  CControl *c = Actionable(id);
  if (!c || c->kind != ControlKind::kEdit || c->style.readOnly) return false;
  // Cuts by characters: a limit of 3 makes "abcd" into "abc", with the caret then at 3. The text
  // replaces what was there.
  if (c->textLimit > 0) text = FirstChars(text, static_cast<std::size_t>(c->textLimit));
  c->SetText(text);
  c->selStart = c->selEnd = static_cast<int>(CharCount(text));
  return HandleEvent(id, {EventKind::kEditChange});
}

bool CControlHost::SpinUp(int id) {
  return Actionable(id) && HandleEvent(id, {EventKind::kSpinUp});
}

bool CControlHost::SpinDown(int id) {
  return Actionable(id) && HandleEvent(id, {EventKind::kSpinDown});
}

bool CControlHost::ClickSurface(Point at, MouseButton button) {
  return HandleEvent(kSurfaceId, {EventKind::kSurfaceClick, at, button});
}

bool CControlHost::MoveFocus(int id) {
  if (!Actionable(id)) return false;
  // The old control hears of the loss first, and React has already cleared focus_ when its handler
  // runs.
  if (focus_ != kNoFocus && focus_ != id) HandleEvent(focus_, {EventKind::kKillFocus});
  HandleEvent(id, {EventKind::kSetFocus});
  return true;
}

void CControlHost::SetText(int id, std::string_view text) {
  // A change made by code raises no event and works on disabled or hidden controls, as do the
  // setters below.
  Control(id).SetText(text);
}

std::string CControlHost::GetText(int id) const {
  return Control(id).WindowText();
}

void CControlHost::SetInt(int id, long long value) {
  Control(id).SetText(std::to_string(value));
}

void CControlHost::Enable(int id, bool on) {
  Control(id).enabled = on;
}

bool CControlHost::IsEnabled(int id) const {
  return Control(id).enabled;
}

void CControlHost::Show(int id, bool on) {
  Control(id).visible = on;
}

bool CControlHost::IsVisible(int id) const {
  return Control(id).visible;
}

void CControlHost::Check(int id, int state) {
  Control(id).checked = state;
}

int CControlHost::IsChecked(int id) const {
  return Control(id).checked;
}

void CControlHost::CheckRadioButton(int first, int last, int checkId) {
  for (auto &c : controls_) {
    // Goes by id range, not by group; a checkId outside the range clears them all.
    if (c->id < first || c->id > last) continue;
    if (c->kind == ControlKind::kRadioButton || c->kind == ControlKind::kCheckBox)
      c->checked = c->id == checkId ? 1 : 0;
  }
}

int CControlHost::GetCheckedRadioButton(int first, int last) const {
  for (const auto &c : controls_)
    if (c->id >= first && c->id <= last && c->kind == ControlKind::kRadioButton && c->checked) return c->id;
  return 0;
}

void CControlHost::FillList(int id, const std::vector<std::string> &items) {
  CControl &c = Control(id);
  c.ResetContent();
  for (const auto &item : items)
    if (c.AddString(item) < 0) break;
}

int CControlHost::AddItem(int id, std::string item) {
  return Control(id).AddString(std::move(item));
}

void CControlHost::ClearList(int id) {
  Control(id).ResetContent();
}

int CControlHost::SetSelection(int id, int index) {
  return Control(id).SetCurSel(index);
}

int CControlHost::GetSelection(int id) const {
  return Control(id).CurSel();
}

int CControlHost::ItemCount(int id) const {
  return Control(id).Count();
}

std::string CControlHost::ItemText(int id, int index) const {
  return Control(id).ItemText(index);
}

void CControlHost::SetTextLimit(int id, int limit) {
  Control(id).textLimit = limit;
}

void CControlHost::SetFocus(int id) {
  Control(id);  // the id must exist
  // No focus handler runs here, unlike in MoveFocus.
  focus_ = id;
}

void CControlHost::SelectAllText(int id) {
  Control(id).SelectAllText();
}

void CControlHost::FailField(int id) {
  CControl &c = Control(id);
  focus_ = id;
  if (c.kind == ControlKind::kEdit) c.SelectAllText();
}

bool CControlHost::GetInt(int id, int &out, IntWidth width) {
  int v = 0;
  // For a combo box this parses the selected item; with nothing selected the text is empty and
  // fails.
  if (!ParseFrameworkInt(GetText(id), v, width)) {
    Message(LoadString(kParseIntMessage));
    FailField(id);
    return false;
  }
  out = v;
  return true;
}

bool CControlHost::GetIntInRange(int id, int lo, int hi, int &out, IntWidth width) {
  int v = 0;
  // GetInt has already shown its message and marked the field, so one failure gives one message.
  if (!GetInt(id, v, width)) return false;
  if (v < lo || v > hi) {
    Message(FormatString(kParseIntRangeMessage, {std::to_string(lo), std::to_string(hi)}));
    FailField(id);
    return false;
  }
  out = v;
  return true;
}

bool CControlHost::GetText(int id, std::size_t maxChars, std::string &out) {
  std::string text = GetText(id);
  if (CharCount(text) > maxChars) {
    Message(FormatString(kParseMaxCharsMessage, {std::to_string(maxChars)}));
    FailField(id);
    return false;
  }
  out = std::move(text);
  return true;
}

// ---------------------------------------------------------------- CDialog

CDialog::CDialog(unsigned templateId, UiServices &ui) : CControlHost(ui) {
  auto loaded = LoadDialogTemplate(templateId);
  if (loaded.ok()) {
    template_ = std::move(*loaded);
  } else {
    // The object is still built, with the id asked for but no controls, and the error is kept.
    template_.id = templateId;
    templateError_ = loaded.error();
  }
  Build();
}

CDialog::CDialog(const DialogTemplate &tmpl, UiServices &ui) : CControlHost(ui), template_(tmpl) {
  Build();
}

void CDialog::Build() {
  caption_ = template_.caption;
  // Template order is kept, which CheckInGroup and DefaultButton depend on.
  for (const auto &c : template_.controls) AddControl(c);
}

int CDialog::DoModal() {
  if (!IsValid()) return -1;
  const int result = Ui().RunModal(*this);
  std::vector<std::string> messages;
  // Emptied before anything is shown, so running the dialog again from within Message can't
  // disturb this loop.
  messages.swap(afterClose_);
  for (const std::string &text : messages) Message(text);
  return result;
}

bool CDialog::BeginModal() {
  if (!IsValid()) return false;
  // Clears what an earlier run left, so the same object can run again. OnInitDialog comes last, as
  // an EndDialog called in it would otherwise be wiped out.
  ended_ = false;
  result_ = 0;
  afterClose_.clear();
  OnInitDialog();
  return true;
}

void CDialog::EndDialog(int result) {
  ended_ = true;
  result_ = result;
}

int CDialog::DefaultButton() const {
  for (const auto &c : Controls())
    if (c->kind == ControlKind::kDefPushButton) return c->id;
  // IDOK serves even without such a button, since OnEvent turns its click into OnOK.
  return IDOK;
}

bool CDialog::PressEnter() {
  if (!AcceptsEvents()) return false;
  const CControl *focused = FindControl(FocusId());
  // A focused push button takes Enter ahead of the default one. HandleEvent then ignores it if it
  // is disabled or hidden.
  int id = focused && IsPushButtonKind(focused->kind) ? focused->id : DefaultButton();
  return HandleEvent(id, {EventKind::kClick});
}

bool CDialog::PressEscape() {
  if (!AcceptsEvents()) return false;
  // The framework sends IDCANCEL even when its button is disabled or missing.
  return OnEvent(IDCANCEL, {EventKind::kClick});
}

bool CDialog::PressKey(int key) {
  return AcceptsEvents() && OnKeyDown(key);
}

void CDialog::ShowDialogHelp() {
  Ui().ShowHelp(kHelpDialogBase + TemplateId());
}

bool CDialog::OnEvent(int id, const ControlEvent &ev) {
  // A registered handler replaces the default: with one for an IDOK click, OnOK isn't called from
  // here.
  if (CControlHost::OnEvent(id, ev)) return true;
  if (ev.kind != EventKind::kClick) return false;
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

}  // namespace mw
