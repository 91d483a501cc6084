/*
 * Ties one model control to one Qt widget and carries changes both ways. Make builds the widget
 * for the control's kind and connects its signals to handlers that, for text, selection and dates,
 * first write the user's change into the model and then call the sink with the control's id.
 * Refresh goes the other way and copies the model's state into the widget, mostly where the two
 * differ. While it runs, refreshing_ and a signal blocker keep that copying from coming back as
 * user events. The binding also remembers the selection and item revision last exchanged, so a
 * refresh leaves the caret and unchanged lists alone. SetBaseRect must come before the first
 * Refresh, because fitting starts from that rectangle.
 */
#include "gui/control_binding.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>

#include "app/main_view.h"
#include "controls/control_properties.h"
#include "controls/graph_model.h"
#include "gui/control_widgets.h"
#include "gui/graph_widget.h"
#include "gui/qt_text.h"

namespace mw::gui {

// The character after an ampersand is copied without being examined, which is how a doubled
// ampersand yields one: "A&&B" gives "A&B", and "Save &As" gives "Save As".
QString StripMnemonics(const QString &s) {
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      // The increment steps onto the marked character. A lone ampersand at the end has none, so
      // the loop stops before reading past the string and the mark is dropped.
      if (++i == s.size()) break;
    }
    out += s[i];
  }
  return out;
}

// Make asks this once, so a rule stays a rule even if the control is given text later. Icon
// statics are ruled out because they too can have empty text.
bool IsRule(const CControl &c) {
  return c.kind == ControlKind::kStatic && c.text.empty() && !c.style.icon && c.rect.Height() <= 2;
}

namespace {

// An id of zero or less means no image and gives a null pixmap. An id of 12 loads
// ":/images/bitmaps/12.png".
QPixmap BitmapImage(int id) {
  return id > 0 ? QPixmap(QStringLiteral(":/images/bitmaps/%1.png").arg(id)) : QPixmap();
}

// A list box with "usetabstops": the text after an item's tab is a second column, aligned right; the
// first is cut short with an ellipsis to make room for it.
class TabColumnsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Paints in two passes: the style draws the row without text, then both columns are drawn by
  // hand on top of it.
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyleOptionViewItem opt = option;
    // Fills opt with the item's text, font and palette. The option passed in does not have them
    // yet.
    initStyleOption(&opt, index);
    const QString text = opt.text;
    const qsizetype tab = text.indexOf('\t');
    // A row without a tab is left to the base class, which gets the untouched option and fills it
    // in itself.
    if (tab < 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // With the text emptied, the style still draws the background and selection but no caption
    // that would show through under the columns.
    opt.text.clear();
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const QRect r =
        style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(2, 0, -2, 0);
    // The first tab alone splits the row; a later one stays inside the right column's text.
    const QString right = text.mid(tab + 1);
    const int rightWidth = opt.fontMetrics.horizontalAdvance(right);
    const int gap = opt.fontMetrics.horizontalAdvance(QStringLiteral("  "));
    // The right column is served first and the left gets what remains. With 200 pixels of room, a
    // right text of 40 and a gap of 8, the left text is cut at 152.
    const QString left =
        opt.fontMetrics.elidedText(text.left(tab), Qt::ElideRight, r.width() - rightWidth - gap);
    painter->save();
    painter->setFont(opt.font);
    const bool selected = opt.state & QStyle::State_Selected;
    // The text is drawn by hand, so the colour the style would have picked for a selected or
    // disabled row has to be picked here.
    painter->setPen(
        opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                          selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, left);
    painter->drawText(r, Qt::AlignRight | Qt::AlignVCenter, right);
    painter->restore();
  }
};

// A group box as the old platform drew it: an etched frame whose top line runs through the middle of
// the title, so the controls inside keep clear of it.
class GroupFrame : public QWidget {
 public:
  // The frame covers the area of the controls it surrounds, which are not its children. Letting
  // the mouse through keeps it from swallowing their clicks when it is stacked above them.
  explicit GroupFrame(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  // Refresh calls this on each pass, so an unchanged title returns early and costs no repaint.
  void SetTitle(const QString &title) {
    if (title == title_) return;
    title_ = title;
    update();
  }

 protected:
  // The etched look comes from a dark rectangle and a light one shifted a pixel down and right.
  // The title is painted last, over the gap cleared for it.
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QFontMetrics fm(font());
    int top = fm.height() / 2;
    // The sizes leave room for the light rectangle's shift. In a widget 100 wide the dark lines
    // run from x 0 to 98 and the light ones from 1 to 99, so neither is cut off at the edge.
    QRect frame(0, top, width() - 1, height() - top - 1);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title_.isEmpty()) return;
    QString shown = title_;
    // The ampersands are not drawn, so they must not count in the width; the title itself keeps
    // them for the underline.
    int textWidth = fm.horizontalAdvance(StripMnemonics(shown));
    // The gap has two spare pixels on each side of the text and is held to the width less 12. A
    // 50-pixel title in a 40-pixel box gets min(54, 28) = 28, and a box narrower than 12 gets zero
    // rather than a negative width.
    QRect text(6, 0, std::min(textWidth + 4, std::max(0, width() - 12)), fm.height());
    // Wipes out the top line behind the title, so it has to come after both rectangles and before
    // the text.
    p.fillRect(text, palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, shown);
  }

 private:
  QString title_;
};

// Whether the widget shows exactly the model's items; compared in place, since most refreshes
// change no list.
template <class Text>
bool SameItems(const CControl &c, int count, const Text &itemText) {
  // Equal counts also make the indexing below valid, since the loop runs over the widget's rows
  // but reads the model's items.
  if (count != c.Count()) return false;
  for (int i = 0; i < count; ++i) {
    const std::string &s = c.Items()[static_cast<std::size_t>(i)];
    // The view reads the model's bytes as UTF-8 where they lie, and the comparison works across
    // encodings, so no QString is built per row from the model.
    const QUtf8StringView model(s.data(), static_cast<qsizetype>(s.size()));
    if (!QAnyStringView::equal(model, itemText(i))) return false;
  }
  return true;
}

QStringList ItemsOf(const CControl &c) {
  QStringList items;
  items.reserve(c.Count());
  for (const auto &s : c.Items()) items << Q(s);
  return items;
}

// Gives the horizontal part alone; the label adds its own vertical alignment. A value other than
// right or centre counts as left.
Qt::Alignment AlignmentOf(TextAlign align) {
  return align == TextAlign::kRight    ? Qt::AlignRight
         : align == TextAlign::kCenter ? Qt::AlignHCenter
                                       : Qt::AlignLeft;
}

}  // namespace

// The binding keeps a pointer to the control, so the control must outlive it. The widget comes out
// without its text or state; the host has to call Refresh to fill it.
ControlBinding::ControlBinding(CControl &control, QWidget *parent, const BindingStyle &style,
                               ControlEventSink sink)
    : control_(&control), style_(style), sink_(std::move(sink)) {
  // Make runs here and not in the initializer list because widget_ is declared before style_ and
  // sink_, and would be initialized before them, while Make reads style_.
  widget_ = Make(parent);
}

ControlBinding::~ControlBinding() {
  // The handlers capture this, so they must be cut off before the binding goes. The QPointer is
  // null if the parent has already deleted the widget. The call drops connections made elsewhere
  // from this widget's signals as well.
  if (widget_) QObject::disconnect(widget_, nullptr, nullptr, nullptr);
}

// Style flags such as multiline, read-only and password are read once, here; Refresh does not
// apply them again. The widget is the context of its own connections, so they end with it.
QWidget *ControlBinding::Make(QWidget *parent) {
  CControl &c = *control_;
  const int id = c.id;
  // Builds a handler for signals that carry nothing the model must store first. Such handlers skip
  // the refreshing_ test: the Qt buttons do not emit clicked when code sets their state.
  auto raise = [this, id](EventKind kind) { return [this, id, kind] { sink_(id, ControlEvent(kind)); }; };
  switch (c.kind) {
    case ControlKind::kStatic: {
      if (IsRule(c)) {
        auto *line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
      }
      auto *label = new QLabel(parent);
      label->setAlignment(AlignmentOf(c.style.align) | Qt::AlignTop);
      // This is a starting value; FitLine decides again from the label's height once there is
      // text.
      label->setWordWrap(!c.style.icon);
      // Without this a QLabel guesses the format, and a text that looks like markup would be
      // rendered instead of shown as written.
      label->setTextFormat(Qt::PlainText);
      // A static that reports nothing lets clicks through to what lies behind it.
      if (!c.style.notify) label->setAttribute(Qt::WA_TransparentForMouseEvents);
      return label;
    }
    case ControlKind::kEdit: {
      if (c.style.multiline) {
        auto *edit = new QPlainTextEdit(parent);
        edit->setReadOnly(c.style.readOnly);
        // Tab moves on to the next control, as elsewhere in a dialog, instead of being typed into
        // the text.
        edit->setTabChangesFocus(true);
        // textChanged is emitted for changes made by code as well, so the handler has to ignore
        // those that Refresh makes. The model takes the text before the sink runs, so a host
        // reading the control sees the new value.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit, id] {
          if (refreshing_) return;
          control_->SetText(U(edit->toPlainText()));
          sink_(id, ControlEvent(EventKind::kEditChange));
        });
        return edit;
      }
      auto *edit = new QLineEdit(parent);
      edit->setReadOnly(c.style.readOnly);
      if (c.style.password) edit->setEchoMode(QLineEdit::Password);
      edit->setAlignment(AlignmentOf(c.style.align));
      // textEdited reports the user's edits alone, unlike textChanged.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [this, edit, id](const QString &text) {
        if (refreshing_) return;
        control_->SetText(U(text));
        // After an edit nothing is selected, so both ends are the caret. Storing the same values
        // in selStart_ and selEnd_ tells the next Refresh that the widget already has this
        // position, and it leaves the caret where the user is typing.
        control_->selStart = control_->selEnd = edit->cursorPosition();
        selStart_ = control_->selStart;
        selEnd_ = control_->selEnd;
        sink_(id, ControlEvent(EventKind::kEditChange));
      });
      return edit;
    }
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton: {
      auto *button = new QPushButton(parent);
      // In a dialog Qt would otherwise let a focused push button become the default one, taking
      // Enter away from the button the model names.
      button->setAutoDefault(false);
      button->setDefault(c.kind == ControlKind::kDefPushButton);
      QObject::connect(button, &QPushButton::clicked, button, raise(EventKind::kClick));
      return button;
    }
    case ControlKind::kCheckBox: {
      auto *box = new QCheckBox(parent);
      box->setTristate(c.style.threeState);
      // The click is reported but the model's check is not written here. The next Refresh puts the
      // box in whatever state the model then has, overriding Qt's own toggle if they differ.
      QObject::connect(box, &QCheckBox::clicked, box, raise(EventKind::kClick));
      return box;
    }
    case ControlKind::kRadioButton: {
      auto *radio = new QRadioButton(parent);
      radio->setAutoExclusive(false);  // the model checks and clears the group
      QObject::connect(radio, &QRadioButton::clicked, radio, raise(EventKind::kClick));
      return radio;
    }
    case ControlKind::kGroupBox:
      return new GroupFrame(parent);
    case ControlKind::kComboBox: {
      auto *combo = new QComboBox(parent);
      // activated comes with each user choice, even of the row already shown. If row 2 is current
      // and is picked again, nothing is raised unless reselectNotifies is set.
      QObject::connect(combo, &QComboBox::activated, combo, [this, id](int row) {
        if (refreshing_ || (control_->CurSel() == row && !style_.reselectNotifies)) return;
        control_->SetCurSel(row);
        sink_(id, ControlEvent(EventKind::kSelChange));
      });
      return combo;
    }
    case ControlKind::kListBox: {
      auto *list = new QListWidget(parent);
      // Extended selection wins when a control has both flags.
      list->setSelectionMode(c.style.extendedSelect ? QAbstractItemView::ExtendedSelection
                             : c.style.multiSelect  ? QAbstractItemView::MultiSelection
                                                    : QAbstractItemView::SingleSelection);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->setWordWrap(c.style.ownerDrawVariable);
      if (c.style.useTabStops) {
        // A view does not take ownership of its delegate, so the list is made its parent and
        // deletes it.
        list->setItemDelegate(new TabColumnsDelegate(list));
        list->setUniformItemSizes(true);  // thousands of items refill at once
      }
      QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, list, id] {
        if (refreshing_) return;
        CControl &ctl = *control_;
        if (ctl.IsMultiSelect()) {
          // The model's selection is rebuilt from the widget's: cleared first with -1 as the row,
          // then set row by row.
          ctl.SetSel(-1, false);
          for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) ctl.SetSel(i, true);
          // The current row is given once more at the end, with its own state, so the last SetSel
          // concerns the row the user acted on even when it has just been deselected.
          if (list->currentRow() >= 0) ctl.SetSel(list->currentRow(), list->currentItem()->isSelected());
        } else {
          auto selected = list->selectedItems();
          // With nothing selected the model gets -1, the value Refresh reads back as no selection.
          ctl.SetCurSel(selected.isEmpty() ? -1 : list->row(selected.front()));
        }
        sink_(id, ControlEvent(EventKind::kSelChange));
      });
      // The row is not passed on: a change of selection has reached the model through the handler
      // above.
      QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                       [this, id](QListWidgetItem *) { sink_(id, ControlEvent(EventKind::kDoubleClick)); });
      return list;
    }
    case ControlKind::kSpinButton: {
      auto *spin = new SpinButtonWidget(c, parent);
      QObject::connect(spin, &SpinButtonWidget::spinUp, spin, raise(EventKind::kSpinUp));
      QObject::connect(spin, &SpinButtonWidget::spinDown, spin, raise(EventKind::kSpinDown));
      return spin;
    }
    case ControlKind::kPanel3D:
      return new PanelWidget(c, parent);
    case ControlKind::kCalendar: {
      // The widget names the day it chose; the model hears of it as a change or a double click.
      auto *calendar = new CalendarWidget(c, parent);
      // The plain raise helper will not do here, because the date must be in the control before
      // the sink runs.
      auto choose = [this, id](EventKind kind) {
        return [this, id, kind](const QString &iso) {
          control_->SetProperty(prop::kDate, iso.toStdString());
          sink_(id, ControlEvent(kind));
        };
      };
      QObject::connect(calendar, &CalendarWidget::chosen, calendar, choose(EventKind::kSelChange));
      QObject::connect(calendar, &CalendarWidget::activated, calendar, choose(EventKind::kDoubleClick));
      return calendar;
    }
    case ControlKind::kCommand3D: {
      auto *button = new Command3DButton(c, parent);
      QObject::connect(button, &Command3DButton::clicked, button, raise(EventKind::kClick));
      return button;
    }
    case ControlKind::kGraph: {
      auto *graph = new GraphWidget(FindGraphModel(c), parent);
      QObject::connect(graph, &GraphWidget::clicked, graph, raise(EventKind::kClick));
      return graph;
    }
    case ControlKind::kOwnerDrawButton: {
      // Tested first, so an enlarged icon wins over the host's bitmap button style. It is given no
      // connections and raises no events.
      if (c.style.enlargedIcon) return new EnlargedIconWidget(parent);
      if (style_.bitmapButtons) {
        auto *button = new QToolButton(parent);
        button->setAutoRaise(false);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
        // The button shows an image alone, so its caption is offered as a tooltip.
        if (!c.text.empty()) button->setToolTip(Q(c.text).remove('&'));
        QObject::connect(button, &QToolButton::pressed, button, [this] { SetBitmaps(true); });
        QObject::connect(button, &QToolButton::released, button, [this] { SetBitmaps(false); });
        QObject::connect(button, &QToolButton::clicked, button, raise(EventKind::kClick));
        return button;
      }
      auto *button = new QPushButton(parent);
      button->setAutoDefault(false);
      button->setFlat(true);
      QObject::connect(button, &QPushButton::clicked, button, raise(EventKind::kClick));
      return button;
    }
  }
  // A kind with no branch gets a plain widget, so widget_ is set after construction and Refresh
  // can still show, hide and enable it.
  return new QWidget(parent);
}

// Called from the button's signals and from Refresh. The cast turns the call into a no-op for
// widgets that are not tool buttons.
void ControlBinding::SetBitmaps(bool pressed) {
  auto *button = qobject_cast<QToolButton *>(widget_);
  if (!button) return;
  const int up = control_->IntProperty(kBitmapUpProperty);
  const int down = control_->IntProperty(kBitmapDownProperty);
  // A button without a down image keeps its up image while pressed: with up 10 and down 0, both
  // states show 10.
  QPixmap image = BitmapImage(pressed && down > 0 ? down : up);
  button->setIcon(QIcon(image));
  // Qt would scale the image to the style's icon size; this shows it at its own size.
  button->setIconSize(image.size());
}

bool ControlBinding::ItemsChanged() {
  // The flag covers the first call, when the initial shownItems_ of 0 could happen to equal the
  // control's revision. A call that returns true also records the revision, so asking twice gives
  // true and then false.
  if (itemsShown_ && shownItems_ == control_->ItemsRevision()) return false;
  itemsShown_ = true;
  shownItems_ = control_->ItemsRevision();
  return true;
}

// Can be run as often as the host likes, since nearly each setter is guarded by a comparison. The
// casts below rely on the control keeping the kind it had when Make ran.
void ControlBinding::Refresh() {
  CControl &c = *control_;
  QWidget *w = widget_;
  refreshing_ = true;
  // The blocker silences this widget's signals until the function ends; refreshing_ is the test
  // the handlers make themselves.
  QSignalBlocker block(w);
  // isHidden tells the widget's own flag. isVisible would also be false under a hidden parent, and
  // the call would then be repeated on each refresh.
  if (w->isHidden() == c.visible) w->setVisible(c.visible);
  if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
  const QString text = Q(c.text);
  switch (c.kind) {
    case ControlKind::kStatic:
      // The cast fails for a rule, which is a bare QFrame and has no text to update.
      if (auto *label = qobject_cast<QLabel *>(w)) {
        if (c.style.icon) {
          if (label->pixmap().isNull()) label->setPixmap(EnlargedIconWidget::ProgramIcon());
          break;
        }
        // A label shows its mnemonic when it has a control to move to; without one the marks go.
        QString shown = c.style.noPrefix || label->buddy() ? text : StripMnemonics(text);
        if (label->text() != shown) {
          label->setText(shown);
          // The width is measured on what is drawn: a buddy label keeps its ampersand in the text
          // but shows an underline instead. Fitting happens when the text changes, so a new base
          // rectangle alone does not move the label.
          FitLine(c.style.noPrefix ? shown : StripMnemonics(text));
        }
      }
      break;
    case ControlKind::kEdit:
      if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        int limit = c.textLimit > 0 ? c.textLimit : 32767;
        // The limit goes in before the text, because a QLineEdit cuts new text to the limit in
        // force. Going from 5 to 20 with a 12-character text would otherwise show 5 characters.
        if (edit->maxLength() != limit) edit->setMaxLength(limit);
        // Qt puts the caret at the end of a new text; the model says where it goes.
        const bool replaced = edit->text() != text;
        if (replaced) edit->setText(text);
        // The model is compared with the selection last exchanged, not with the live caret. A user
        // who has merely moved the caret is therefore not pulled back by a refresh.
        if (replaced || c.selStart != selStart_ || c.selEnd != selEnd_) {
          int len = static_cast<int>(edit->text().size());
          // A model selection may reach past the text: with 5 characters, 0 to 100 selects 0 to 5.
          // An end at or before the start becomes a plain caret.
          int start = std::clamp(c.selStart, 0, len), end = std::clamp(c.selEnd, 0, len);
          if (end > start)
            edit->setSelection(start, end - start);
          else
            edit->setCursorPosition(start);
          // The model's values are kept as they are, not clamped, or an out-of-range selection
          // would look changed on each refresh.
          selStart_ = c.selStart;
          selEnd_ = c.selEnd;
        }
      } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        // Setting the text resets the caret and the undo history, so equal text is left alone.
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
          FitButton();
        }
        // 2 is the third state; another nonzero value counts as checked.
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
          FitButton();
        }
        if (radio->isChecked() != (c.checked != 0)) radio->setChecked(c.checked != 0);
      }
      break;
    case ControlKind::kGroupBox:
      // GroupFrame declares no Q_OBJECT, so qobject_cast cannot be used; the cast holds because
      // Make creates this class for the kind.
      static_cast<GroupFrame *>(w)->SetTitle(text);
      break;
    case ControlKind::kComboBox:
      if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // The revision is the cheap test and comes first; the items are compared only when it has
        // moved. A revision that changed with equal contents causes no refill.
        if (ItemsChanged() && !SameItems(c, combo->count(), [combo](int i) { return combo->itemText(i); })) {
          combo->clear();
          combo->addItems(ItemsOf(c));
        }
        // Comes after the refill, which loses the current row. A model row of -1 leaves the combo
        // with nothing chosen.
        if (combo->currentIndex() != c.CurSel()) combo->setCurrentIndex(c.CurSel());
      }
      break;
    case ControlKind::kListBox:
      if (auto *list = qobject_cast<QListWidget *>(w)) {
        // Skipping the refill for equal items also keeps the list's scroll position.
        if (ItemsChanged() && !SameItems(c, list->count(), [list](int i) { return list->item(i)->text(); })) {
          list->clear();
          list->addItems(ItemsOf(c));
        }
        if (c.IsMultiSelect()) {
          for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected() != c.IsSelected(i)) list->item(i)->setSelected(c.IsSelected(i));
        } else if (c.CurSel() < 0) {
          // Clearing the selection leaves the current row in place, so that is reset too.
          list->clearSelection();
          list->setCurrentRow(-1);
        } else if (list->currentRow() != c.CurSel() || !list->currentItem()->isSelected()) {
          // This makes the row current and selected in one step, which also restores a row that is
          // still current but was deselected.
          list->setCurrentRow(c.CurSel());
        }
      }
      break;
    case ControlKind::kSpinButton:
    case ControlKind::kPanel3D:
    case ControlKind::kCalendar:
      // These widgets read the control while painting, so a repaint is the whole update.
      w->update();
      break;
    case ControlKind::kCommand3D:
      static_cast<Command3DButton *>(w)->Refresh();
      break;
    case ControlKind::kGraph:
      static_cast<GraphWidget *>(w)->Sync();
      break;
    case ControlKind::kOwnerDrawButton:
      if (auto *tool = qobject_cast<QToolButton *>(w)) {
        // A refresh may come while the mouse holds the button, so the image follows the button's
        // present state.
        SetBitmaps(tool->isDown());
      } else if (auto *button = qobject_cast<QPushButton *>(w)) {
        if (button->text() != text) button->setText(text);
        w->update();
      }
      break;
  }
  refreshing_ = false;
}

// Our fonts run a little wider than the ones the dialogs were laid out for. A one-line label whose
// text is wider than its place grows toward its free side instead of wrapping or losing its end.
void ControlBinding::FitLine(const QString &shown) {
  // The cast holds because Refresh calls this after it has found a QLabel.
  auto *label = static_cast<QLabel *>(widget_.data());
  QFontMetrics fm(label->font());
  // Starts from the base and not from the present geometry, so growth does not add up and a
  // shorter text shrinks the label back.
  QRect r = base_;
  // A place lower than two text lines cannot wrap usefully. With a font height of 16, a base of 30
  // is one line and a base of 32 wraps.
  bool oneLine = r.height() < 2 * fm.height();
  label->setWordWrap(!oneLine);
  int need = fm.horizontalAdvance(shown) + 1;
  if (oneLine && need > r.width()) {
    // With a base at x 100, 50 wide, and a need of 71, grow is 21. Right-aligned text moves the
    // left edge to 79, centred text gains 10 on the left and 11 on the right, and left-aligned
    // text becomes 71 wide.
    int grow = need - r.width();
    if (control_->style.align == TextAlign::kRight)
      r.setLeft(r.left() - grow);
    else if (control_->style.align == TextAlign::kCenter)
      r.adjust(-grow / 2, 0, grow - grow / 2, 0);
    else
      r.setWidth(need);
  }
  if (label->geometry() != r) label->setGeometry(r);
}

// Used for check boxes and radio buttons. The size hint includes the indicator, and the result is
// not narrower than the base: a base of 80 with a hint of 95 gives 95. The left edge and the
// height stay.
void ControlBinding::FitButton() {
  QRect r = base_;
  r.setWidth(std::max(r.width(), widget_->sizeHint().width()));
  if (widget_->geometry() != r) widget_->setGeometry(r);
}

}  // namespace mw::gui
