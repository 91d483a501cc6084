#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/dialog_template.h"
#include "platform/error.h"
#include "platform/geometry.h"
#include "platform/ui_services.h"

namespace mw {

enum class EventKind {
  kClick,
  kDoubleClick,
  kSelChange,
  kEditChange,
  kSetFocus,
  kKillFocus,
  kSpinUp,
  kSpinDown,
  kSurfaceClick,  // a mouse press on the window itself, not on a control; id kSurfaceId
};

enum class MouseButton { kLeft, kRight, kMiddle };

struct ControlEvent {
  ControlEvent(EventKind k = EventKind::kClick) : kind(k) {}  // NOLINT: an event is its kind
  ControlEvent(EventKind k, Point p, MouseButton b = MouseButton::kLeft) : kind(k), point(p), button(b) {}

  EventKind kind;
  Point point;  // surface click: where, in client coordinates
  MouseButton button = MouseButton::kLeft;
};

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int kSurfaceId = 0;  // surface clicks carry this id; no control has it
inline constexpr int kNoFocus = 0;

enum class IntWidth { k16, k32 };

// An integer field as the framework reads it: blanks (spaces, tabs), an optional sign, digits,
// blanks, nothing else. A number that does not fit the field's width is not an integer either.
bool ParseFrameworkInt(std::string_view text, int &out, IntWidth width = IntWidth::k32);

// A window made of controls addressed by id: the base of dialogs and of the main view. It owns its
// controls, routes events to handlers by id and kind, and gives the data exchange and validation
// every dialog needs.
class CControlHost {
 public:
  explicit CControlHost(UiServices &ui) : ui_(&ui) {}
  virtual ~CControlHost() = default;
  CControlHost(const CControlHost &) = delete;
  CControlHost &operator=(const CControlHost &) = delete;

  UiServices &Ui() const { return *ui_; }

  // ---- Controls, in creation order (which is also the tab order).
  CControl &AddControl(const ControlTemplate &t);
  CControl &AddControl(ControlKind kind, int id, std::string_view text = {}, Rect rect = {});
  CControl *FindControl(int id);
  const CControl *FindControl(int id) const;
  // Throws std::out_of_range for an id the window does not have: always a programming error.
  CControl &Control(int id);
  const CControl &Control(int id) const;
  const std::vector<std::unique_ptr<CControl>> &Controls() const { return controls_; }

  // ---- Events. A handler registered for (id, kind) runs when that event arrives.
  using Handler = std::function<void(const ControlEvent &)>;
  void On(int id, EventKind kind, Handler fn);
  void On(int id, EventKind kind, std::function<void()> fn);
  // The entry for the host: an event that has already happened to the control (the toolkit changed
  // the selection or text). Ignored for a disabled or hidden control and once a dialog has ended.
  // Auto check boxes and radio buttons change their check here. Returns whether a handler ran.
  bool HandleEvent(int id, const ControlEvent &ev);

  // ---- What a person does: change the control as the toolkit would, then raise the event. They
  // refuse (false, nothing changed) a disabled or hidden control. Click does not move the focus.
  bool Click(int id);
  bool DoubleClick(int id);
  bool SelectItem(int id, int index);
  bool DoubleClickItem(int id, int index);       // selects the item first, as the first click does
  bool TypeText(int id, std::string_view text);  // replaces an edit's text, cut at its limit
  bool SpinUp(int id);
  bool SpinDown(int id);
  bool ClickSurface(Point at, MouseButton button = MouseButton::kLeft);
  bool MoveFocus(int id);  // kill focus to the old control, set focus to the new; false if refused

  // ---- Data exchange from code (no events raised).
  void SetText(int id, std::string_view text);
  std::string GetText(int id) const;  // a combo box gives its selected item
  void SetInt(int id, long long value);
  void Enable(int id, bool on = true);
  bool IsEnabled(int id) const;
  void Show(int id, bool on = true);
  bool IsVisible(int id) const;
  void Check(int id, int state = 1);
  int IsChecked(int id) const;
  // Checks checkId and clears every other check box or radio button with an id in [first, last].
  void CheckRadioButton(int first, int last, int checkId);
  int GetCheckedRadioButton(int first, int last) const;          // 0 when none is checked
  void FillList(int id, const std::vector<std::string> &items);  // replaces the items, no selection
  int AddItem(int id, std::string item);
  void ClearList(int id);
  int SetSelection(int id, int index);
  int GetSelection(int id) const;
  int ItemCount(int id) const;
  std::string ItemText(int id, int index) const;
  void SetTextLimit(int id, int limit);
  void SetFocus(int id);
  int FocusId() const { return focus_; }
  void SelectAllText(int id);
  template <class T>
  void SetProperty(int id, std::string_view name, T &&value) {
    Control(id).SetProperty(name, std::forward<T>(value));
  }
  // The framework's message box with the application's title.
  MessageAnswer Message(std::string_view text, MessageButtons buttons = MessageButtons::kOk,
                        MessageIcon icon = MessageIcon::kDefault) {
    return ui_->Message(text, buttons, icon);
  }

  // ---- Validation. On failure each shows the framework's message, moves the focus to the field
  // (selecting an edit's text) and returns false; out is then unchanged.
  bool GetInt(int id, int &out, IntWidth width = IntWidth::k32);  // "Please enter an integer."
  // ... and "Please enter an integer between %1 and %2."
  bool GetIntInRange(int id, int lo, int hi, int &out, IntWidth width = IntWidth::k32);
  bool GetText(int id, std::size_t maxChars, std::string &out);  // "Please enter no more than %1 characters."
  void FailField(int id);

 protected:
  virtual bool AcceptsEvents() const { return true; }
  // Routes an event after the control's own reaction; this one looks the handler table up.
  virtual bool OnEvent(int id, const ControlEvent &ev);

 private:
  CControl *Actionable(int id);
  void React(CControl *c, int id, const ControlEvent &ev);
  void CheckInGroup(const CControl &radio);

  UiServices *ui_;
  std::vector<std::unique_ptr<CControl>> controls_;
  std::unordered_map<int, CControl *> byId_;
  std::map<std::pair<int, EventKind>, Handler> handlers_;
  int focus_ = kNoFocus;
};

// A modal dialog made from its template. A derived dialog registers its handlers in its constructor,
// fills its controls in OnInitDialog, and ends with EndDialog (OnOK and OnCancel by default).
class CDialog : public CControlHost {
 public:
  // The template dialogs/<templateId>.dlg; when it is missing or malformed the dialog has no
  // controls, IsValid() is false and DoModal() returns -1.
  CDialog(unsigned templateId, UiServices &ui);
  CDialog(const DialogTemplate &tmpl, UiServices &ui);

  unsigned TemplateId() const { return template_.id; }
  const DialogTemplate &Template() const { return template_; }
  bool IsValid() const { return Succeeded(templateError_); }
  const Error &TemplateError() const { return templateError_; }
  const std::string &Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { caption_ = std::string(caption); }

  // Runs the dialog through the UI services; returns its result.
  int DoModal();
  // For the UI services: starts a run (OnInitDialog); false when the dialog could not be made.
  bool BeginModal();
  void EndDialog(int result);
  // A message for once the dialog has closed: DoModal shows it after the window is gone.
  void MessageAfterClose(std::string_view text) { afterClose_.emplace_back(text); }
  bool IsEnded() const { return ended_; }
  int Result() const { return result_; }

  // The keyboard: Enter clicks the focused push button, else the default button; Escape (and the
  // close box) sends IDCANCEL whether or not there is such a button.
  bool PressEnter();
  bool PressEscape();
  // Any other key, by the toolkit's key code: the dialog's OnKeyDown decides. False when not taken.
  bool PressKey(int key);
  // The default push button of the template, IDOK when it has none.
  int DefaultButton() const;
  // Help on this dialog's topic.
  void ShowDialogHelp();

 protected:
  virtual void OnInitDialog() {}
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // A key that is neither Enter nor Escape; true when the dialog took it.
  virtual bool OnKeyDown(int /*key*/) { return false; }
  bool AcceptsEvents() const override { return !ended_; }
  // The handler table first; then a click of IDOK or IDCANCEL goes to OnOK or OnCancel.
  bool OnEvent(int id, const ControlEvent &ev) override;

 private:
  void Build();

  DialogTemplate template_;
  Error templateError_;
  std::string caption_;
  bool ended_ = false;
  int result_ = 0;
  std::vector<std::string> afterClose_;
};

}  // namespace mw
