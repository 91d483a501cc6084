/*
 * Runs a dialog model as a Qt dialog and supplies message boxes, popup menus and locale texts to
 * the program. RunModalDialog prepares the model, then HostDialog builds a bound widget per
 * control and enters the event loop. A widget event goes through Forward to the model, and
 * AfterModel then refreshes the widgets, moves the focus and closes the window once the model has
 * ended. Flags shared by these steps keep the dialog from reacting to changes it makes itself and
 * to events that arrive during a model call. The model must outlive the host, which holds only a
 * reference.
 */
#include "gui/dialog_host.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/graph_model.h"
#include "gui/control_binding.h"
#include "gui/control_widgets.h"
#include "gui/qt_text.h"
#include "platform/string_table.h"

namespace mw::gui {
namespace {

constexpr unsigned kAppTitleString = 2;

// Judges by kind alone; whether the control is enabled, visible or a tab stop is checked
// separately where it matters.
bool TakesFocus(ControlKind k) {
  switch (k) {
    case ControlKind::kStatic:
    case ControlKind::kGroupBox:
    case ControlKind::kPanel3D:
    case ControlKind::kGraph:
    case ControlKind::kSpinButton:
      return false;
    default:
      return true;
  }
}

class HostDialog : public QDialog {
 public:
  HostDialog(CDialog &model, QWidget *parent) : QDialog(parent), model_(model) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setObjectName(QString("dlg_%1").arg(model.TemplateId()));
    font_ = DialogFont(model.Template());
    setFont(font_);
    // The base units come from the font, so the font must be settled before any size is worked
    // out. A template 200 units wide with a base width of 7 gives 200 * 7 / 4 = 350 pixels.
    base_ = DialogBaseUnits(font_);
    Size size = model.Template().size;
    setFixedSize(MulDiv(size.cx, base_.width(), 4), MulDiv(size.cy, base_.height(), 8));
    // A dialog without a caption is a pop-up window without a title bar.
    if (model.Caption().empty() && model.Template().caption.empty())
      setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  }

  // Widgets are made in the order of the model's controls, so a position in bound_ is also a
  // position in Controls(); FixBuddies relies on this. Group boxes go to the bottom of the
  // stacking order afterwards, or they could cover the controls they surround.
  void Build() {
    const auto &controls = model_.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) BuildOne(*controls[i], i);
    for (auto &b : bound_)
      if (b->Control().kind == ControlKind::kGroupBox) b->Widget()->lower();
  }

  // Copies the model's state to the widgets. While refreshing_ is set, nested calls return at once
  // and eventFilter drops focus changes, such as those caused by disabling the focused widget. The
  // focus is applied after the flag is cleared, once widgets are enabled and shown as the model
  // wants.
  void Refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    QString caption = Q(model_.Caption());
    if (windowTitle() != caption) setWindowTitle(caption);
    for (auto &b : bound_) b->Refresh();
    refreshing_ = false;
    ApplyFocus();
  }

  // An event that has happened to a widget: the model reacts, then the widgets show its new state.
  void Forward(int id, const ControlEvent &ev) {
    if (busy_ > 0 || closing_) return;  // a nested window is in front; the press is not for us
    // The model may open another modal window inside this call, which runs its own event loop. The
    // raised count makes events for this dialog fall through until the call returns.
    ++busy_;
    model_.HandleEvent(id, ev);
    --busy_;
    AfterModel();
  }

  void AfterModel() {
    Refresh();
    if (model_.IsEnded() && !closing_) {
      // Set before closing, so that events raised by the closing window no longer reach the model.
      // The base class's done is named explicitly because the override below leads back to reject.
      closing_ = true;
      QDialog::done(model_.Result());
    }
  }

  QWidget *WidgetFor(int id) const {
    for (const auto &b : bound_)
      if (b->Control().id == id) return b->Widget();
    return nullptr;
  }

 protected:
  void keyPressEvent(QKeyEvent *e) override {
    const int key = e->key();
    // Keys the dialog keys do not cover go to the model first; a pop-up closes on any of them.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape && busy_ == 0 && !closing_ &&
        model_.PressKey(key)) {
      AfterModel();
      return;
    }
    // Shift and the keypad flag don't matter to Enter and Escape, so Shift+Enter still counts as
    // Enter. With Ctrl, Alt or Meta held the key goes to QDialog.
    if (e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return QDialog::keyPressEvent(e);
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Handled here and not by QDialog, whose own default-button logic would otherwise choose
        // what Enter presses.
        CallModel([this] { model_.PressEnter(); });
        return;
      case Qt::Key_Escape:
        CallModel([this] { model_.PressEscape(); });
        return;
      default:
        QDialog::keyPressEvent(e);
    }
  }

  // The close box and anything else that would reject the dialog: the model decides, as with Escape.
  void reject() override {
    // A model that has already ended only needs its window closed. Otherwise Escape is put to the
    // model, and AfterModel closes the window only if that ended it, so a model that refuses
    // leaves the dialog open.
    if (model_.IsEnded()) {
      closing_ = true;
      QDialog::done(model_.Result());
      return;
    }
    CallModel([this] { model_.PressEscape(); });
  }

  // The code passed in is dropped, since the result is always the model's.
  void done(int) override { reject(); }

  // Gets the presses that no child widget has taken. The position is in pixels of the dialog, not
  // dialog units, and a button other than right or middle counts as left.
  void mousePressEvent(QMouseEvent *e) override {
    MouseButton button = e->button() == Qt::RightButton    ? MouseButton::kRight
                         : e->button() == Qt::MiddleButton ? MouseButton::kMiddle
                                                           : MouseButton::kLeft;
    QPoint p = e->position().toPoint();
    Forward(kSurfaceId, ControlEvent(EventKind::kSurfaceClick, {p.x(), p.y()}, button));
  }

  void showEvent(QShowEvent *e) override {
    QDialog::showEvent(e);
    // Waits for the event loop, so that the focus is chosen after Qt has finished showing the
    // window. The timer is tied to this object and dies with it.
    QTimer::singleShot(0, this, [this] { InitialFocus(); });
  }

  // Watches the control widgets for focus changes, clicks on notifying statics and double clicks.
  // Returning true keeps the event from the widget; everything else goes on to it after the model
  // has been told.
  bool eventFilter(QObject *watched, QEvent *e) override {
    auto it = ids_.find(watched);
    if (it == ids_.end()) return QDialog::eventFilter(watched, e);
    int id = it->second;
    switch (e->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut: {
        auto reason = static_cast<QFocusEvent *>(e)->reason();
        // Focus that leaves with the window or for a popup list stays where it was for the model.
        if (syncingFocus_ || refreshing_ || reason == Qt::ActiveWindowFocusReason ||
            reason == Qt::PopupFocusReason)
          break;
        // Forward ends in ApplyFocus, which must not move the focus while Qt is still in the
        // middle of moving it. This flag makes it postpone that.
        inFocusEvent_ = true;
        if (e->type() == QEvent::FocusIn) {
          Forward(id, ControlEvent(EventKind::kSetFocus));
        } else {
          Forward(id, ControlEvent(EventKind::kKillFocus));
        }
        inFocusEvent_ = false;
        break;
      }
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && IsNotifyStatic(id)) {
          Forward(id, ControlEvent(EventKind::kClick));
          return true;
        }
        break;
      case QEvent::MouseButtonDblClick:
        if (IsNotifyStatic(id) || IsButton(id)) {
          Forward(id, ControlEvent(EventKind::kDoubleClick));
          // A static has no use for the event, but a button still needs it, because Qt treats the
          // second press of a double click as an ordinary press.
          if (IsNotifyStatic(id)) return true;
        }
        break;
      default:
        break;
    }
    return QDialog::eventFilter(watched, e);
  }

 private:
  // Forward's guard and order of steps, for calls to the model that aren't control events.
  template <class F>
  void CallModel(F &&f) {
    if (busy_ > 0 || closing_) return;
    ++busy_;
    f();
    --busy_;
    AfterModel();
  }

  const CControl *ControlOf(int id) const { return model_.FindControl(id); }
  bool IsNotifyStatic(int id) const {
    const CControl *c = ControlOf(id);
    return c && c->kind == ControlKind::kStatic && c->style.notify;
  }
  bool IsButton(int id) const {
    const CControl *c = ControlOf(id);
    return c && (IsPushButtonKind(c->kind) || c->kind == ControlKind::kRadioButton);
  }

  QRect PixelRect(const Rect &du) const {
    return ToQRectPx(DialogUnitsToPixels(du, base_.width(), base_.height()));
  }
  static QRect ToQRectPx(const Rect &r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

  void BuildOne(CControl &c, std::size_t index) {
    auto binding = std::make_unique<ControlBinding>(
        c, this, BindingStyle{}, [this](int id, const ControlEvent &ev) { Forward(id, ev); });
    QWidget *w = binding->Widget();
    QRect r = PixelRect(c.rect);
    if (IsRule(c)) r.setHeight(2);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
      int itemHeight = std::max(1, QFontMetrics(font_).height() + 2);
      // The template height has to be read here, before it is cut down to the closed box. With 120
      // pixels and a font height of 16, an item is 18 high and 120 / 18 - 1 gives 5 visible items;
      // the list never shows fewer than 4 before it scrolls.
      combo->setMaxVisibleItems(std::max(4, r.height() / itemHeight - 1));
      // The template's height is that of the open list; closed, the box is as high as its text.
      r.setHeight(std::min(r.height(), combo->sizeHint().height()));
    }
    if (c.style.enlargedIcon) r.setSize(w->sizeHint());  // keeps its top-left corner
    if (auto *label = qobject_cast<QLabel *>(w); label && !c.style.noPrefix)
      pendingBuddies_.emplace_back(label, index);
    w->setGeometry(r);
    w->setFont(font_);
    // A tab stop is reached by Tab and by mouse; other controls that take the focus are reached by
    // mouse only.
    if (TakesFocus(c.kind))
      w->setFocusPolicy(c.style.tabstop ? Qt::StrongFocus : Qt::ClickFocus);
    else
      w->setFocusPolicy(Qt::NoFocus);
    // Overrides the policy just set, since TakesFocus answers true for this kind.
    if (c.kind == ControlKind::kOwnerDrawButton) w->setFocusPolicy(Qt::NoFocus);
    if (c.id != -1) w->setObjectName(QString("ctl_%1").arg(c.id));
    w->installEventFilter(this);
    ids_[w] = c.id;
    // Passed on only after the rule, combo box and icon adjustments, so the binding works from the
    // final rectangle.
    binding->SetBaseRect(r);
    bound_.push_back(std::move(binding));
    // A label's partner comes after it, so the search must wait until the last control exists.
    if (index + 1 == model_.Controls().size()) FixBuddies();
  }

  // A label's "&x" moves the focus to the next control that takes it.
  void FixBuddies() {
    // The search starts just behind the label: for a label at 3 with a group box at 4 and a check
    // box at 5, the partner is 5. A label with no such control after it gets none.
    for (auto &[label, index] : pendingBuddies_) {
      for (std::size_t j = index + 1; j < bound_.size(); ++j) {
        if (TakesFocus(bound_[j]->Control().kind)) {
          label->setBuddy(bound_[j]->Widget());
          break;
        }
      }
    }
    pendingBuddies_.clear();
  }

  // Moves the keyboard focus to where the model put it.
  void ApplyFocus() {
    if (inFocusEvent_) {
      // Qt is moving the focus right now; move it again once that is over.
      QTimer::singleShot(0, this, [this] { ApplyFocus(); });
      return;
    }
    int id = model_.FocusId();
    if (id == kNoFocus) return;
    QWidget *w = WidgetFor(id);
    // isHidden is true only for a widget that was itself hidden, so the focus can already be set
    // before the dialog is on the screen.
    if (!w || !w->isEnabled() || w->isHidden() || w->focusPolicy() == Qt::NoFocus) return;
    if (focusWidget() == w) return;
    // The model asked for this move, so eventFilter must not report it back as if the user had
    // made it.
    syncingFocus_ = true;
    w->setFocus(Qt::OtherFocusReason);
    syncingFocus_ = false;
  }

  // When the dialog first shows: the focus the dialog set, or the first control Tab stops on.
  void InitialFocus() {
    if (closing_) return;
    if (model_.FocusId() != kNoFocus) {
      ApplyFocus();
      return;
    }
    // Takes the first usable tab stop in template order. A control with id -1 is passed over.
    for (const auto &b : bound_) {
      const CControl &c = b->Control();
      if (c.id == -1 || !c.style.tabstop || !c.enabled || !c.visible || !TakesFocus(c.kind)) continue;
      syncingFocus_ = true;
      b->Widget()->setFocus(Qt::TabFocusReason);
      syncingFocus_ = false;
      // The filter was silenced during setFocus, so the model is told of the new focus here.
      Forward(c.id, ControlEvent(EventKind::kSetFocus));
      return;
    }
  }

  CDialog &model_;
  QFont font_;
  QSize base_;
  // Owns the bindings, in the order of the model's controls.
  std::vector<std::unique_ptr<ControlBinding>> bound_;
  std::unordered_map<const QObject *, int> ids_;
  std::vector<std::pair<QLabel *, std::size_t>> pendingBuddies_;
  // Above zero while a model call made by Forward or CallModel is running.
  int busy_ = 0;
  bool refreshing_ = false;
  bool syncingFocus_ = false;
  // Never cleared once set; from then on nothing more is forwarded to the model.
  bool closing_ = false;
  bool inFocusEvent_ = false;
};

// Has to run before BeginModal, so that graph controls have their models by the time the dialog
// starts up.
void AttachModels(CDialog &dlg) {
  for (const auto &c : dlg.Controls())
    if (c->kind == ControlKind::kGraph) AttachGraphModel(*c);
}

}  // namespace

QFont DialogFont(const DialogTemplate &t) {
  QString face = QString::fromStdString(t.fontFace);
  QString lower = face.toLower();
  QStringList families;
  if (!face.isEmpty()) families << face;
  if (lower.contains("serif") && !lower.contains("sans"))
    families << "Liberation Serif"
             << "Times New Roman"
             << "Nimbus Roman"
             << "DejaVu Serif";
  else if (lower.contains("courier") || lower.contains("mono"))
    families << "Liberation Mono"
             << "Courier New"
             << "Nimbus Mono PS"
             << "DejaVu Sans Mono";
  else
    families << "Liberation Sans"
             << "Arial"
             << "Nimbus Sans"
             << "DejaVu Sans";
  QFont f;
  f.setFamilies(families);
  f.setStyleHint(QFont::SansSerif);
  // Qt rejects a point size of zero or less.
  f.setPointSize(std::max(1, t.fontPoints));
  return f;
}

QSize DialogBaseUnits(const QFont &font) {
  QFontMetrics fm(font);
  // The average of the 52 letters, rounded, as the old platform measured a dialog font.
  int letters = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // letters / 26 is twice the average width, and adding 1 before halving rounds it: 390 pixels
  // give 15, then 16 / 2 = 8 for an average of 7.5. Neither value drops below 1, so a dialog never
  // shrinks to nothing.
  return {std::max(1, (letters / 26 + 1) / 2), std::max(1, fm.height())};
}

int RunModalDialog(CDialog &dlg, QWidget *parent) {
  AttachModels(dlg);
  if (!dlg.BeginModal()) return -1;
  // A model that ended during its start-up gives its result without a window being made.
  if (dlg.IsEnded()) return dlg.Result();
  HostDialog host(dlg, parent);
  host.Build();
  host.Refresh();
  if (!dlg.IsEnded()) host.exec();
  // Closed from outside (the application quitting): the model is cancelled, and the caller hears
  // that the dialog could not run, so a prompt that repeats until answered stops repeating.
  if (!dlg.IsEnded()) {
    dlg.EndDialog(IDCANCEL);
    return -1;
  }
  return dlg.Result();
}

bool SaveDialogScreenshot(CDialog &dlg, const QString &pngPath) {
  AttachModels(dlg);
  if (!dlg.BeginModal()) return false;
  HostDialog host(dlg, nullptr);
  host.Build();
  host.Refresh();
  // Must be set before show, which then lays out and polishes the widgets as usual without putting
  // a window on the screen.
  host.setAttribute(Qt::WA_DontShowOnScreen);
  host.show();
  QPixmap shot = host.grab();
  host.hide();
  return shot.save(pngPath, "PNG");
}

// ---------------------------------------------------------------- QtUiServices

QWidget *QtUiServices::Parent() const {
  // The innermost modal window comes first, so that a new box opens in front of it. main_ turns
  // null when the main window is destroyed, and the result may be null as well.
  if (QWidget *modal = QApplication::activeModalWidget()) return modal;
  if (main_) return main_;
  return QApplication::activeWindow();
}

MessageAnswer QtUiServices::MessageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                                       MessageButtons buttons) {
  QMessageBox::Icon qicon = QMessageBox::NoIcon;
  switch (ResolveMessageIcon(icon, buttons)) {
    case MessageIcon::kInformation:
      qicon = QMessageBox::Information;
      break;
    case MessageIcon::kExclamation:
      qicon = QMessageBox::Warning;
      break;
    case MessageIcon::kQuestion:
      qicon = QMessageBox::Question;
      break;
    case MessageIcon::kStop:
      qicon = QMessageBox::Critical;
      break;
    case MessageIcon::kNone:
    case MessageIcon::kDefault:
      break;
  }
  QMessageBox::StandardButtons qbuttons = QMessageBox::Ok;
  QMessageBox::StandardButton first = QMessageBox::Ok;
  switch (buttons) {
    case MessageButtons::kOk:
      break;
    case MessageButtons::kOkCancel:
      qbuttons = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case MessageButtons::kYesNo:
      qbuttons = QMessageBox::Yes | QMessageBox::No;
      first = QMessageBox::Yes;
      break;
    case MessageButtons::kYesNoCancel:
      qbuttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      first = QMessageBox::Yes;
      break;
  }
  QMessageBox box(qicon, Q(caption), Q(text), qbuttons, Parent());
  box.setDefaultButton(first);
  box.setObjectName("messageBox");
  int answer = box.exec();
  switch (answer) {
    case QMessageBox::Ok:
      return MessageAnswer::kOk;
    case QMessageBox::Yes:
      return MessageAnswer::kYes;
    case QMessageBox::No:
      return MessageAnswer::kNo;
    case QMessageBox::Cancel:
      return MessageAnswer::kCancel;
    default:
      // Closed without a button: what Escape would have chosen.
      if (buttons == MessageButtons::kOk) return MessageAnswer::kOk;
      // Without a Cancel button, No is the answer that declines.
      if (buttons == MessageButtons::kYesNo) return MessageAnswer::kNo;
      return MessageAnswer::kCancel;
  }
}

int QtUiServices::RunModal(CDialog &dlg) {
  return RunModalDialog(dlg, Parent());
}

// Blocks until the menu closes and returns the chosen item's id, or 0 when it was dismissed.
// Disabling items with id 0 keeps that value unambiguous.
unsigned QtUiServices::TrackPopupMenu(const PopupMenu &menu) {
  QWidget *origin = QApplication::activeModalWidget();
  // While no dialog is open, the point is in the main window's client coordinates.
  if (!origin) origin = main_.data();
  QMenu qmenu(origin);
  qmenu.setObjectName("popupMenu");
  for (const auto &item : menu.items) {
    if (item.separator) {
      qmenu.addSeparator();
      continue;
    }
    QAction *action = qmenu.addAction(Q(item.text));
    action->setData(item.id);
    // Titles and notes (id 0) are shown but never chosen.
    action->setEnabled(item.id != 0 && !item.grayed);
    if (item.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
  QPoint at(menu.at.x, menu.at.y);
  if (origin) at = origin->mapToGlobal(at);
  // The menu hasn't been shown yet, so its width comes from the size hint. Centred on x = 300, a
  // menu 200 wide starts at 200; right-aligned, it starts at 100.
  int width = qmenu.sizeHint().width();
  if (menu.align == PopupMenu::Align::kCenter)
    at.rx() -= width / 2;
  else if (menu.align == PopupMenu::Align::kRight)
    at.rx() -= width;
  QAction *chosen = qmenu.exec(at);
  return chosen ? chosen->data().toUInt() : 0;
}

void QtUiServices::ShowHelp(unsigned contextId) {
  if (help_) help_(contextId);
}

std::string QtUiServices::DateText(const CalendarDate &d, DateForm form) const {
  const QDate date(d.year, d.month, d.day);
  // A date that doesn't exist, such as 30 February, comes back in its ISO form instead of as an
  // empty text.
  if (!date.isValid()) return d.Iso();
  const QLocale locale;
  switch (form) {
    case DateForm::kLong:
      return locale.toString(date, QLocale::LongFormat).toStdString();
    case DateForm::kShort:
      return locale.toString(date, QStringLiteral("ddd d MMM")).toStdString();
    case DateForm::kMonth:
      // The standalone name is the form used without a day, which differs in languages that
      // inflect month names.
      return (locale.standaloneMonthName(d.month) + ' ' + QString::number(d.year)).toStdString();
  }
  return d.Iso();
}

int QtUiServices::FirstDayOfWeek() const {
  // The remainder turns Sunday from 7 into 0 and leaves Monday to Saturday as 1 to 6.
  return static_cast<int>(QLocale().firstDayOfWeek()) % 7;  // Qt counts Monday 1 … Sunday 7
}

std::string QtUiServices::AppTitle() const {
  return std::string(LoadString(kAppTitleString));
}

}  // namespace mw::gui
