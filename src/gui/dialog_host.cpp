#include "gui/dialog_host.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
#include "gui/control_widgets.h"
#include "platform/string_table.h"

namespace mw::gui {
namespace {

constexpr unsigned kAppTitleString = 2;

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string U(const QString &s) {
  return s.toStdString();
}

// "&x" shows x; "&&" shows "&".
QString StripMnemonics(const QString &s) {
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (++i == s.size()) break;
    }
    out += s[i];
  }
  return out;
}

// A static of no text and at most two dialog units high is a horizontal rule.
bool IsRule(const CControl &c) {
  return c.kind == ControlKind::kStatic && c.text.empty() && !c.style.icon && c.rect.Height() <= 2;
}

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

// A group box as the old platform drew it: an etched frame whose top line runs through the middle of
// the title, so the controls inside keep clear of it.
class GroupFrame : public QWidget {
 public:
  explicit GroupFrame(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  void SetTitle(const QString &title) {
    if (title == title_) return;
    title_ = title;
    update();
  }
  const QString &Title() const { return title_; }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QFontMetrics fm(font());
    int top = fm.height() / 2;
    QRect frame(0, top, width() - 1, height() - top - 1);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title_.isEmpty()) return;
    QString shown = title_;
    int textWidth = fm.horizontalAdvance(StripMnemonics(shown));
    QRect text(6, 0, std::min(textWidth + 4, std::max(0, width() - 12)), fm.height());
    p.fillRect(text, palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, shown);
  }

 private:
  QString title_;
};

// One control of the model and the widget that shows it.
struct Bound {
  CControl *control = nullptr;
  QWidget *widget = nullptr;
  std::vector<std::string> items;  // the list items the widget shows
  int selStart = -1, selEnd = -1;  // the edit selection last given to or taken from the widget
  QRect rect;                      // where the template puts it, in pixels
};

class HostDialog : public QDialog {
 public:
  HostDialog(CDialog &model, QWidget *parent) : QDialog(parent), model_(model) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setObjectName(QString("dlg_%1").arg(model.TemplateId()));
    font_ = DialogFont(model.Template());
    setFont(font_);
    base_ = DialogBaseUnits(font_);
    Size size = model.Template().size;
    setFixedSize(MulDiv(size.cx, base_.width(), 4), MulDiv(size.cy, base_.height(), 8));
    // A dialog without a caption is a pop-up window without a title bar.
    if (model.Caption().empty() && model.Template().caption.empty())
      setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  }

  void Build() {
    const auto &controls = model_.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) BuildOne(*controls[i], i);
    for (auto &b : bound_)
      if (b.control->kind == ControlKind::kGroupBox) b.widget->lower();
  }

  void Refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    QString caption = Q(model_.Caption());
    if (windowTitle() != caption) setWindowTitle(caption);
    for (auto &b : bound_) Update(b);
    refreshing_ = false;
    ApplyFocus();
  }

  // An event that has happened to a widget: the model reacts, then the widgets show its new state.
  void Forward(int id, const ControlEvent &ev) {
    if (busy_ > 0 || closing_) return;  // a nested window is in front; the press is not for us
    ++busy_;
    model_.HandleEvent(id, ev);
    --busy_;
    AfterModel();
  }

  void AfterModel() {
    Refresh();
    if (model_.IsEnded() && !closing_) {
      closing_ = true;
      QDialog::done(model_.Result());
    }
  }

  QWidget *WidgetFor(int id) const {
    for (const auto &b : bound_)
      if (b.control->id == id) return b.widget;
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
    if (e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return QDialog::keyPressEvent(e);
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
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
    if (model_.IsEnded()) {
      closing_ = true;
      QDialog::done(model_.Result());
      return;
    }
    CallModel([this] { model_.PressEscape(); });
  }

  void done(int) override { reject(); }

  void mousePressEvent(QMouseEvent *e) override {
    MouseButton button = e->button() == Qt::RightButton    ? MouseButton::kRight
                         : e->button() == Qt::MiddleButton ? MouseButton::kMiddle
                                                           : MouseButton::kLeft;
    QPoint p = e->position().toPoint();
    Forward(kSurfaceId, ControlEvent(EventKind::kSurfaceClick, {p.x(), p.y()}, button));
  }

  void showEvent(QShowEvent *e) override {
    QDialog::showEvent(e);
    QTimer::singleShot(0, this, [this] { InitialFocus(); });
  }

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
          if (IsNotifyStatic(id)) return true;
        }
        break;
      default:
        break;
    }
    return QDialog::eventFilter(watched, e);
  }

 private:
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
    QWidget *w = nullptr;
    QRect r = PixelRect(c.rect);
    const int id = c.id;
    switch (c.kind) {
      case ControlKind::kStatic: {
        if (IsRule(c)) {
          auto *line = new QFrame(this);
          line->setFrameShape(QFrame::HLine);
          line->setFrameShadow(QFrame::Sunken);
          r.setHeight(2);
          w = line;
          break;
        }
        auto *label = new QLabel(this);
        Qt::Alignment align = c.style.align == TextAlign::kRight    ? Qt::AlignRight
                              : c.style.align == TextAlign::kCenter ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
        label->setAlignment(align | Qt::AlignTop);
        label->setWordWrap(!c.style.icon);
        label->setTextFormat(Qt::PlainText);
        if (!c.style.notify) label->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (!c.style.noPrefix) pendingBuddies_.emplace_back(label, index);
        w = label;
        break;
      }
      case ControlKind::kEdit: {
        if (c.style.multiline) {
          auto *edit = new QPlainTextEdit(this);
          edit->setReadOnly(c.style.readOnly);
          edit->setTabChangesFocus(true);
          connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, id] {
            if (refreshing_) return;
            CControl *ctl = model_.FindControl(id);
            if (!ctl) return;
            ctl->SetText(U(edit->toPlainText()));
            Forward(id, ControlEvent(EventKind::kEditChange));
          });
          w = edit;
        } else {
          auto *edit = new QLineEdit(this);
          edit->setReadOnly(c.style.readOnly);
          if (c.style.password) edit->setEchoMode(QLineEdit::Password);
          edit->setAlignment(c.style.align == TextAlign::kRight    ? Qt::AlignRight
                             : c.style.align == TextAlign::kCenter ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft);
          connect(edit, &QLineEdit::textEdited, this, [this, edit, id](const QString &text) {
            CControl *ctl = model_.FindControl(id);
            if (!ctl) return;
            ctl->SetText(U(text));
            ctl->selStart = ctl->selEnd = edit->cursorPosition();
            if (Bound *b = BoundOf(id)) {
              b->selStart = ctl->selStart;
              b->selEnd = ctl->selEnd;
            }
            Forward(id, ControlEvent(EventKind::kEditChange));
          });
          w = edit;
        }
        break;
      }
      case ControlKind::kPushButton:
      case ControlKind::kDefPushButton: {
        auto *button = new QPushButton(this);
        button->setAutoDefault(false);
        button->setDefault(c.kind == ControlKind::kDefPushButton);
        connect(button, &QPushButton::clicked, this,
                [this, id] { Forward(id, ControlEvent(EventKind::kClick)); });
        w = button;
        break;
      }
      case ControlKind::kCheckBox: {
        auto *box = new QCheckBox(this);
        box->setTristate(c.style.threeState);
        connect(box, &QCheckBox::clicked, this, [this, id] { Forward(id, ControlEvent(EventKind::kClick)); });
        w = box;
        break;
      }
      case ControlKind::kRadioButton: {
        auto *radio = new QRadioButton(this);
        radio->setAutoExclusive(false);  // the model checks and clears the group
        connect(radio, &QRadioButton::clicked, this,
                [this, id] { Forward(id, ControlEvent(EventKind::kClick)); });
        w = radio;
        break;
      }
      case ControlKind::kGroupBox:
        w = new GroupFrame(this);
        break;
      case ControlKind::kComboBox: {
        auto *combo = new QComboBox(this);
        int itemHeight = std::max(1, QFontMetrics(font_).height() + 2);
        combo->setMaxVisibleItems(std::max(4, r.height() / itemHeight - 1));
        connect(combo, &QComboBox::activated, this, [this, id](int row) {
          CControl *ctl = model_.FindControl(id);
          if (!ctl || ctl->CurSel() == row) return;
          ctl->SetCurSel(row);
          Forward(id, ControlEvent(EventKind::kSelChange));
        });
        // The template's height is that of the open list; closed, the box is as high as its text.
        r.setHeight(std::min(r.height(), combo->sizeHint().height()));
        w = combo;
        break;
      }
      case ControlKind::kListBox: {
        auto *list = new QListWidget(this);
        list->setSelectionMode(c.style.extendedSelect ? QAbstractItemView::ExtendedSelection
                               : c.style.multiSelect  ? QAbstractItemView::MultiSelection
                                                      : QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setWordWrap(c.style.ownerDrawVariable);
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list, id] {
          if (refreshing_) return;
          CControl *ctl = model_.FindControl(id);
          if (!ctl) return;
          if (ctl->IsMultiSelect()) {
            ctl->SetSel(-1, false);
            for (int i = 0; i < list->count(); ++i)
              if (list->item(i)->isSelected()) ctl->SetSel(i, true);
            if (list->currentRow() >= 0) ctl->SetSel(list->currentRow(), list->currentItem()->isSelected());
          } else {
            auto selected = list->selectedItems();
            ctl->SetCurSel(selected.isEmpty() ? -1 : list->row(selected.front()));
          }
          Forward(id, ControlEvent(EventKind::kSelChange));
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, id](QListWidgetItem *) { Forward(id, ControlEvent(EventKind::kDoubleClick)); });
        w = list;
        break;
      }
      case ControlKind::kSpinButton: {
        auto *spin = new SpinButtonWidget(c, this);
        connect(spin, &SpinButtonWidget::spinUp, this,
                [this, id] { Forward(id, ControlEvent(EventKind::kSpinUp)); });
        connect(spin, &SpinButtonWidget::spinDown, this,
                [this, id] { Forward(id, ControlEvent(EventKind::kSpinDown)); });
        w = spin;
        break;
      }
      case ControlKind::kPanel3D:
        w = new PanelWidget(c, this);
        break;
      case ControlKind::kCommand3D: {
        auto *button = new Command3DButton(c, this);
        connect(button, &Command3DButton::clicked, this,
                [this, id] { Forward(id, ControlEvent(EventKind::kClick)); });
        w = button;
        break;
      }
      case ControlKind::kGraph: {
        auto *graph = new GraphWidget(FindGraphModel(c), this);
        connect(graph, &GraphWidget::clicked, this,
                [this, id] { Forward(id, ControlEvent(EventKind::kClick)); });
        w = graph;
        break;
      }
      case ControlKind::kOwnerDrawButton: {
        if (c.text == "EnlargedIcon") {
          auto *icon = new EnlargedIconWidget(this);
          r.setSize(icon->sizeHint());  // keeps its top-left corner
          w = icon;
        } else {
          auto *button = new QPushButton(this);
          button->setAutoDefault(false);
          button->setFlat(true);
          connect(button, &QPushButton::clicked, this,
                  [this, id] { Forward(id, ControlEvent(EventKind::kClick)); });
          w = button;
        }
        break;
      }
    }
    w->setGeometry(r);
    w->setFont(font_);
    if (TakesFocus(c.kind))
      w->setFocusPolicy(c.style.tabstop ? Qt::StrongFocus : Qt::ClickFocus);
    else
      w->setFocusPolicy(Qt::NoFocus);
    if (c.kind == ControlKind::kOwnerDrawButton) w->setFocusPolicy(Qt::NoFocus);
    if (c.id != -1) w->setObjectName(QString("ctl_%1").arg(c.id));
    w->installEventFilter(this);
    ids_[w] = c.id;
    bound_.push_back(Bound{&c, w, {}, -1, -1, r});
    if (index + 1 == model_.Controls().size()) FixBuddies();
  }

  // A label's "&x" moves the focus to the next control that takes it.
  void FixBuddies() {
    for (auto &[label, index] : pendingBuddies_) {
      for (std::size_t j = index + 1; j < bound_.size(); ++j) {
        if (TakesFocus(bound_[j].control->kind)) {
          label->setBuddy(bound_[j].widget);
          break;
        }
      }
    }
    pendingBuddies_.clear();
  }

  Bound *BoundOf(int id) {
    for (auto &b : bound_)
      if (b.control->id == id) return &b;
    return nullptr;
  }

  void UpdateItems(Bound &b, const std::function<void(const std::vector<std::string> &)> &fill) {
    if (b.items == b.control->Items()) return;
    b.items = b.control->Items();
    fill(b.items);
  }

  void Update(Bound &b) {
    CControl &c = *b.control;
    QWidget *w = b.widget;
    if (w->isHidden() == c.visible) w->setVisible(c.visible);
    if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
    QString text = Q(c.text);
    switch (c.kind) {
      case ControlKind::kStatic:
        if (auto *label = qobject_cast<QLabel *>(w)) {
          if (c.style.icon) {
            if (label->pixmap().isNull()) label->setPixmap(EnlargedIconWidget::ProgramIcon());
            break;
          }
          // A label shows its mnemonic when it has a control to move to; without one the marks go.
          QString shown = c.style.noPrefix || label->buddy() ? text : StripMnemonics(text);
          if (label->text() != shown) {
            label->setText(shown);
            FitLine(b, c.style.noPrefix ? shown : StripMnemonics(text), c.style.align);
          }
        }
        break;
      case ControlKind::kEdit:
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
          int limit = c.textLimit > 0 ? c.textLimit : 32767;
          if (edit->maxLength() != limit) edit->setMaxLength(limit);
          if (edit->text() != text) edit->setText(text);
          if (c.selStart != b.selStart || c.selEnd != b.selEnd) {
            int len = static_cast<int>(edit->text().size());
            int start = std::clamp(c.selStart, 0, len), end = std::clamp(c.selEnd, 0, len);
            if (end > start)
              edit->setSelection(start, end - start);
            else
              edit->setCursorPosition(start);
            b.selStart = c.selStart;
            b.selEnd = c.selEnd;
          }
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
          if (plain->toPlainText() != text) plain->setPlainText(text);
        }
        break;
      case ControlKind::kPushButton:
      case ControlKind::kDefPushButton:
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->text() != text)
          button->setText(text);
        break;
      case ControlKind::kCheckBox:
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
          if (box->text() != text) {
            box->setText(text);
            FitButton(b);
          }
          Qt::CheckState state = c.checked == 2 ? Qt::PartiallyChecked
                                 : c.checked    ? Qt::Checked
                                                : Qt::Unchecked;
          if (box->checkState() != state) box->setCheckState(state);
        }
        break;
      case ControlKind::kRadioButton:
        if (auto *radio = qobject_cast<QRadioButton *>(w)) {
          if (radio->text() != text) {
            radio->setText(text);
            FitButton(b);
          }
          if (radio->isChecked() != (c.checked != 0)) radio->setChecked(c.checked != 0);
        }
        break;
      case ControlKind::kGroupBox:
        static_cast<GroupFrame *>(w)->SetTitle(text);
        break;
      case ControlKind::kComboBox:
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
          QSignalBlocker block(combo);
          UpdateItems(b, [combo](const std::vector<std::string> &items) {
            combo->clear();
            for (const auto &item : items) combo->addItem(Q(item));
          });
          if (combo->currentIndex() != c.CurSel()) combo->setCurrentIndex(c.CurSel());
        }
        break;
      case ControlKind::kListBox:
        if (auto *list = qobject_cast<QListWidget *>(w)) {
          QSignalBlocker block(list);
          UpdateItems(b, [list](const std::vector<std::string> &items) {
            list->clear();
            for (const auto &item : items) list->addItem(Q(item));
          });
          if (c.IsMultiSelect()) {
            for (int i = 0; i < list->count(); ++i)
              if (list->item(i)->isSelected() != c.IsSelected(i)) list->item(i)->setSelected(c.IsSelected(i));
          } else if (c.CurSel() < 0) {
            list->clearSelection();
            list->setCurrentRow(-1);
          } else if (list->currentRow() != c.CurSel() || !list->currentItem()->isSelected()) {
            list->setCurrentRow(c.CurSel());
          }
        }
        break;
      case ControlKind::kSpinButton:
      case ControlKind::kPanel3D:
        w->update();
        break;
      case ControlKind::kCommand3D:
        static_cast<Command3DButton *>(w)->Refresh();
        break;
      case ControlKind::kGraph:
        static_cast<GraphWidget *>(w)->Sync();
        break;
      case ControlKind::kOwnerDrawButton:
        if (auto *button = qobject_cast<QPushButton *>(w); button && button->text() != text)
          button->setText(text);
        w->update();
        break;
    }
  }

  // Our fonts run a little wider than the ones the dialogs were laid out for. A one-line label whose
  // text is wider than its place grows toward its free side instead of wrapping or losing its end.
  void FitLine(Bound &b, const QString &shown, TextAlign align) {
    auto *label = static_cast<QLabel *>(b.widget);
    QFontMetrics fm(font_);
    QRect r = b.rect;
    bool oneLine = r.height() < 2 * fm.height();
    label->setWordWrap(!oneLine);
    int need = fm.horizontalAdvance(shown) + 1;
    if (oneLine && need > r.width()) {
      int grow = need - r.width();
      if (align == TextAlign::kRight)
        r.setLeft(r.left() - grow);
      else if (align == TextAlign::kCenter)
        r.adjust(-grow / 2, 0, grow - grow / 2, 0);
      else
        r.setWidth(need);
    }
    if (label->geometry() != r) label->setGeometry(r);
  }

  void FitButton(Bound &b) {
    QRect r = b.rect;
    r.setWidth(std::max(r.width(), b.widget->sizeHint().width()));
    if (b.widget->geometry() != r) b.widget->setGeometry(r);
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
    if (!w || !w->isEnabled() || w->isHidden() || w->focusPolicy() == Qt::NoFocus) return;
    if (focusWidget() == w) return;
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
    for (const auto &b : bound_) {
      const CControl &c = *b.control;
      if (c.id == -1 || !c.style.tabstop || !c.enabled || !c.visible || !TakesFocus(c.kind)) continue;
      syncingFocus_ = true;
      b.widget->setFocus(Qt::TabFocusReason);
      syncingFocus_ = false;
      Forward(c.id, ControlEvent(EventKind::kSetFocus));
      return;
    }
  }

  CDialog &model_;
  QFont font_;
  QSize base_;
  std::vector<Bound> bound_;
  std::unordered_map<const QObject *, int> ids_;
  std::vector<std::pair<QLabel *, std::size_t>> pendingBuddies_;
  int busy_ = 0;
  bool refreshing_ = false;
  bool syncingFocus_ = false;
  bool closing_ = false;
  bool inFocusEvent_ = false;
};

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
  f.setPointSize(std::max(1, t.fontPoints));
  return f;
}

QSize DialogBaseUnits(const QFont &font) {
  QFontMetrics fm(font);
  // The average of the 52 letters, rounded, as the old platform measured a dialog font.
  int letters = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return {std::max(1, (letters / 26 + 1) / 2), std::max(1, fm.height())};
}

int RunModalDialog(CDialog &dlg, QWidget *parent) {
  AttachModels(dlg);
  if (!dlg.BeginModal()) return -1;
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
  host.setAttribute(Qt::WA_DontShowOnScreen);
  host.show();
  QPixmap shot = host.grab();
  host.hide();
  return shot.save(pngPath, "PNG");
}

// ---------------------------------------------------------------- QtUiServices

QWidget *QtUiServices::Parent() const {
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
      if (buttons == MessageButtons::kYesNo) return MessageAnswer::kNo;
      return MessageAnswer::kCancel;
  }
}

int QtUiServices::RunModal(CDialog &dlg) {
  return RunModalDialog(dlg, Parent());
}

unsigned QtUiServices::TrackPopupMenu(const PopupMenu &menu) {
  QWidget *origin = QApplication::activeModalWidget();
  if (!origin) origin = popupOrigin_ ? popupOrigin_.data() : main_.data();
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

std::string QtUiServices::AppTitle() const {
  return std::string(LoadString(kAppTitleString));
}

}  // namespace mw::gui
