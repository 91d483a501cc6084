#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/control.h"
#include "platform/dialog.h"

namespace mw::gui {

// Where a bound widget's events go: the control id and the event. The control has already taken
// the change the widget made (the selection, the text), so the host only raises the event.
using ControlEventSink = std::function<void(int id, const ControlEvent &ev)>;

// How the widgets of one host differ from those of the other.
struct BindingStyle {
  // Owner-drawn buttons are bitmap buttons showing the control's "BitmapUp" and "BitmapDown" images
  // (the day view); otherwise flat push buttons the dialog paints (dialogs).
  bool bitmapButtons = false;
  // A combo box choice of the row already selected raises a selection change all the same.
  bool reselectNotifies = false;
};

// One control of a model and the widget that shows it: makes the widget for the control's kind,
// sends the widget's events to the sink by control id, and puts the widget in the control's state
// (text, check, items, selection, enabled, visible) on each Refresh. Geometry, fonts and focus are
// the host's.
class ControlBinding {
 public:
  ControlBinding(CControl &control, QWidget *parent, const BindingStyle &style, ControlEventSink sink);
  // The widget stays with its parent; it stops sending events.
  ~ControlBinding();
  ControlBinding(const ControlBinding &) = delete;
  ControlBinding &operator=(const ControlBinding &) = delete;

  CControl &Control() const { return *control_; }
  QWidget *Widget() const { return widget_; }
  // Where the widget stands when its text needs no more room; a one-line label or a check box whose
  // text is wider grows from here.
  void SetBaseRect(const QRect &r) { base_ = r; }
  const QRect &BaseRect() const { return base_; }

  void Refresh();

 private:
  QWidget *Make(QWidget *parent);
  // Whether a list's items changed since the widget last showed them.
  bool ItemsChanged();
  void FitLine(const QString &shown);
  void FitButton();
  void SetBitmaps(bool pressed);

  CControl *control_;
  QPointer<QWidget> widget_;
  BindingStyle style_;
  ControlEventSink sink_;
  QRect base_;
  std::uint64_t shownItems_ = 0;
  bool itemsShown_ = false;
  int selStart_ = -1, selEnd_ = -1;  // the edit selection last given to or taken from the widget
  bool refreshing_ = false;
};

// "&x" shows x; "&&" shows "&".
QString StripMnemonics(const QString &s);
// A static of no text and at most two dialog units high is a horizontal rule.
bool IsRule(const CControl &c);

}  // namespace mw::gui
