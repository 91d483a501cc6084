#include "gui/view_widget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringEncoder>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

#include "app/program_state.h"
#include "gui/application.h"
#include "gui/control_binding.h"
#include "gui/main_frame.h"
#include "gui/printing.h"
#include "gui/qpainter_dc.h"
#include "gui/qt_text.h"
#include "gui/startup_marks.h"

namespace mw::gui {
namespace {}  // namespace

// ---------------------------------------------------------------- popups on the view

// The program's UI services, except that popup menus open at a point of this view.
class CAthViewWidget::PopupUi : public UiServices {
 public:
  PopupUi(UiServices &base, QWidget *view) : base_(&base), view_(view) {}

  MessageAnswer MessageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                           MessageButtons buttons) override {
    return base_->MessageBox(text, caption, icon, buttons);
  }
  int RunModal(CDialog &dlg) override { return base_->RunModal(dlg); }
  void ShowHelp(unsigned contextId) override { base_->ShowHelp(contextId); }
  std::string AppTitle() const override { return base_->AppTitle(); }

  unsigned TrackPopupMenu(const PopupMenu &menu) override {
    QMenu popup(view_);
    std::map<QAction *, unsigned> ids;
    for (const PopupItem &item : menu.items) {
      if (item.separator) {
        popup.addSeparator();
        continue;
      }
      QAction *a = popup.addAction(Q(item.text));
      a->setEnabled(!item.grayed);
      if (item.checked) {
        a->setCheckable(true);
        a->setChecked(true);
      }
      ids[a] = item.id;
    }
    QPoint at = view_->mapToGlobal(QPoint(menu.at.x, menu.at.y));
    const int width = popup.sizeHint().width();
    if (menu.align == PopupMenu::Align::kCenter) at.rx() -= width / 2;
    if (menu.align == PopupMenu::Align::kRight) at.rx() -= width;
    QAction *chosen = popup.exec(at);
    auto it = ids.find(chosen);
    return it == ids.end() ? 0 : it->second;
  }

 private:
  UiServices *base_;
  QWidget *view_;
};

// ---------------------------------------------------------------- owner-drawn list items

class CAthViewWidget::ItemDelegate : public QStyledItemDelegate {
 public:
  explicit ItemDelegate(QListWidget *list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    if (index.row() < 0) return;
    const std::string_view text = Utf8(index.data().toString());
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = (option.state & QStyle::State_HasFocus) && list_->hasFocus();
    QPainterDC dc(*painter);
    DrawListItem(dc, text, FromQRect(option.rect), selected, focused);
  }

  QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override {
    // Measured against the list's whole window width, as the items always were. A layout asks for
    // every item: one measuring device serves them all.
    const int width = list_->width();
    if (width != heightsWidth_ || heights_.size() > kMaxRemembered) {
      heights_.clear();
      heightsWidth_ = width;
    }
    const QString text = index.data().toString();
    auto it = heights_.constFind(text);
    if (it == heights_.constEnd()) {
      if (!measure_) measure_ = std::make_unique<MeasuringDC>();
      it = heights_.insert(text, std::max(1, MeasureListItem(measure_->dc, Utf8(text), width)));
    }
    return {list_->viewport()->width(), *it};
  }

 private:
  // The default font on a scratch image, kept open while the list lives.
  struct MeasuringDC {
    MeasuringDC() : scratch(1, 1, QImage::Format_RGB32), painter(&scratch), dc(painter) {}
    QImage scratch;
    QPainter painter;
    QPainterDC dc;
  };

  // The item's text in a buffer reused from item to item.
  std::string_view Utf8(const QString &text) const {
    utf8_.resize(static_cast<std::size_t>(encoder_.requiredSpace(text.size())));
    char *end = encoder_.appendToBuffer(utf8_.data(), text);
    utf8_.resize(static_cast<std::size_t>(end - utf8_.data()));
    return utf8_;
  }

  // Every refill lays the whole list out again, mostly with texts measured before: their heights
  // at the list's width are kept.
  static constexpr qsizetype kMaxRemembered = 20000;

  QListWidget *list_;
  mutable std::unique_ptr<MeasuringDC> measure_;
  mutable QHash<QString, int> heights_;
  mutable int heightsWidth_ = -1;
  mutable QStringEncoder encoder_{QStringEncoder::Utf8};
  mutable std::string utf8_;
};

// ---------------------------------------------------------------- drawing on the view

struct CAthViewWidget::BackingDC {
  explicit BackingDC(QPaintDevice &device) : painter(&device), dc(painter) {}
  QPainter painter;
  QPainterDC dc;
};

// ---------------------------------------------------------------- the widget

CAthViewWidget::CAthViewWidget(CProgramState &state, CAthDoc &doc, UiServices &ui, QWidget *parent,
                               ViewDialogs dialogs)
    : QWidget(parent), state_(&state), doc_(&doc), ui_(std::make_unique<PopupUi>(ui, this)) {
  setObjectName(QStringLiteral("mainView"));
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);

  ViewServices s;
  s.ui = ui_.get();
  s.metrics = [this] { return MeasureMetrics(); };
  s.viewDC = [this] { return PanelDC(); };
  s.drawn = [this](const Rect &r) { update(ToQRect(r)); };
  s.invalidate = [this] { update(); };
  s.sendToFrame = [this](unsigned id) {
    if (frameCommand_)
      frameCommand_(id);
    else if (state_->sendFrameCommand)
      state_->sendFrameCommand(id);
  };
  s.chooseColor = [this](Color current) -> std::optional<Color> {
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, Qt::white);
    QColor c = QColorDialog::getColor(ToQColor(current), this);
    if (!c.isValid()) return std::nullopt;
    return RGB(c.red(), c.green(), c.blue());
  };
  s.dialogs = std::move(dialogs);
  view_ = std::make_unique<CAthView>(state, std::move(s));
  // Menus, accelerators and the toolbar reach the model through its table; show what they changed.
  view_->Commands().SetAfterCommand([this](unsigned) { After(); });
}

CAthViewWidget::~CAthViewWidget() = default;

ViewMetrics CAthViewWidget::MeasureMetrics() const {
  ViewMetrics m;
  m.clientWidth = width();
  m.clientHeight = height();
  QImage scratch(1, 1, QImage::Format_RGB32);
  {
    QPainter p(&scratch);
    QPainterDC dc(p);
    const TextMetrics tm = dc.GetTextMetrics();
    m.lineHeight = tm.height + tm.externalLeading;
    m.aveCharWidth = tm.aveCharWidth;
  }
  m.nutrientCount = state_->nutrients.DisplayedNutrientCount();
  const int icon = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
  m.icon = {icon, icon};
  if (QScreen *s = screen()) {
    m.screenHeight = s->geometry().height();
    m.monochrome = s->depth() == 1;
  }
  if (screenHeight_ > 0) m.screenHeight = screenHeight_;
  return m;
}

CAthViewWidget *CreateDayView(CAthApp &app, CAthDoc &doc) {
  QScreen *screen = QGuiApplication::primaryScreen();
  ScreenMetrics metrics;
  metrics.width = screen ? screen->geometry().width() : 1024;
  metrics.height = app.ScreenHeight() > 0 ? app.ScreenHeight() : 768;
  metrics.bitsPerPixel = screen ? screen->depth() : 24;
  metrics.systemFontHeight = QFontMetrics(QApplication::font()).height();
  ViewDialogs dialogs = DefaultViewDialogs(app.State(), app.Ui(), metrics);
  dialogs.printerFont = [&app] {
    return ChoosePrinterFont(PrintEnvironmentFor(app, app.State().printFont, app.MainFrame())) ? IDOK
                                                                                               : IDCANCEL;
  };
  auto *view = new CAthViewWidget(app.State(), doc, app.Ui(), nullptr, std::move(dialogs));
  view->SetScreenHeight(app.ScreenHeight());
  view->SetQuitAfterFirstPaint(app.CommandLineArgs().exitAfterFirstPaint);
  return view;
}

void CAthViewWidget::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  if (initialized_) return;
  // The layout is measured once, so not before the window manager has given the top-level window
  // its final size: that is known when the window is first exposed.
  QWindow *top = window()->windowHandle();
  if (top && !top->isExposed()) {
    if (!exposeWatched_) top->installEventFilter(this);
    exposeWatched_ = top;
    return;
  }
  QTimer::singleShot(0, this, [this] { InitialUpdate(); });
}

void CAthViewWidget::InitialUpdate() {
  if (initialized_) return;
  initialized_ = true;
  view_->OnInitialUpdate(*doc_);
  // Never smaller than the layout; a scroll area around the view shows the rest.
  const Rect &client = view_->Layout().client;
  setMinimumSize(std::max(minimumWidth(), client.Width()), std::max(minimumHeight(), client.Height()));
  CreateWidgets();
  After();
  update();
}

QWidget *CAthViewWidget::ControlWidget(int id) const {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second;
}

void CAthViewWidget::CreateWidgets() {
  QFont controlFont;
  {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    QPainterDC dc(p);
    controlFont = ToQFont(FontSpec{}, &scratch);
  }
  QWidget *previous = nullptr;
  BindingStyle style;
  style.bitmapButtons = true;
  style.reselectNotifies = true;
  for (const auto &owned : view_->Controls()) {
    CControl &c = *owned;
    auto binding = std::make_unique<ControlBinding>(c, this, style, [this](int id, const ControlEvent &ev) {
      if (refreshing_) return;
      view_->HandleEvent(id, ev);
      After();
    });
    QWidget *w = binding->Widget();
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
      combo->setMaxVisibleItems(std::max(1, c.rect.Height() / std::max(1, view_->Layout().lineHeight) - 1));
    } else if (auto *list = qobject_cast<QListWidget *>(w)) {
      list->setUniformItemSizes(false);
      list->setWordWrap(true);
      list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      list->setItemDelegate(new ItemDelegate(list));
    } else if (c.kind == ControlKind::kOwnerDrawButton) {
      w->setFocusPolicy(Qt::NoFocus);
    }
    w->setObjectName(QStringLiteral("ctl_%1").arg(c.id));
    w->setFont(controlFont);
    w->installEventFilter(this);
    if (c.style.tabstop) {
      w->setFocusPolicy(Qt::StrongFocus);
      if (previous) setTabOrder(previous, w);
      previous = w;
    }
    widgets_[c.id] = w;
    bindings_.push_back(std::move(binding));
  }
}

void CAthViewWidget::Refresh() {
  refreshing_ = true;
  for (const auto &binding : bindings_) {
    binding->Refresh();
    QWidget *w = binding->Widget();
    QRect r = ToQRect(binding->Control().rect);
    // The chooser's rectangle is its height with its list open.
    if (qobject_cast<QComboBox *>(w)) r.setHeight(std::min(r.height(), view_->Layout().editHeight));
    if (w->geometry() != r) w->setGeometry(r);
  }
  refreshing_ = false;
}

void CAthViewWidget::After() {
  Refresh();
  emit Changed();
  if (QWidget *w = ControlWidget(view_->FocusId()); w && w->isVisible() && !w->hasFocus() && isVisible())
    w->setFocus(Qt::OtherFocusReason);
}

bool CAthViewWidget::SendCommand(unsigned id) {
  const bool taken = view_->OnMenuCommand(id);
  After();
  return taken;
}

bool CAthViewWidget::eventFilter(QObject *watched, QEvent *event) {
  if (watched == exposeWatched_ && event->type() == QEvent::Expose && exposeWatched_->isExposed()) {
    exposeWatched_->removeEventFilter(this);
    exposeWatched_ = nullptr;
    // Laid out before this exposure is painted, so that it paints the day at once. A first display
    // that asks the user something waits until the window has painted, to ask over it.
    if (!initialized_) {
      if (view_->FirstDisplayAsks())
        QTimer::singleShot(0, this, [this] { InitialUpdate(); });
      else
        InitialUpdate();
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress && HandleKey(watched, *static_cast<QKeyEvent *>(event))) return true;
  if (event->type() == QEvent::FocusIn) {
    for (const auto &[id, w] : widgets_) {
      if (w != watched) continue;
      view_->HandleEvent(id, {EventKind::kSetFocus});
      state_->viewState.activeView = view_.get();
      break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool CAthViewWidget::HandleKey(QObject *watched, const QKeyEvent &key) {
  // The keys a person expects of these fields and lists, each doing what a button of the view does.
  if (key.modifiers() & ~Qt::KeypadModifier) return false;
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  int button = 0;
  if (enter && watched == ControlWidget(CAthView::kAmountField))
    button = CAthView::kAmountButton;
  else if (enter && watched == ControlWidget(CAthView::kSearchField))
    button = CAthView::kGlobalSearchButton;
  else if (enter && watched == ControlWidget(CAthView::kFoodList))
    button = CAthView::kEatButton;
  else if (key.key() == Qt::Key_Delete && watched == ControlWidget(CAthView::kMealList))
    button = CAthView::kDeleteButton;
  const CControl *c = button ? view_->FindControl(button) : nullptr;
  if (!c || !c->enabled) return false;
  view_->Click(button);
  After();
  return true;
}

// ---- painting

std::shared_ptr<CanvasDC> CAthViewWidget::PanelDC() {
  // A column operation asks for the paint of its column (services.drawn), which draws the view from
  // its state: what it draws itself goes to a scratch image.
  if (scratch_.isNull()) scratch_ = QImage(1, 1, QImage::Format_RGB32);
  auto holder = std::make_shared<BackingDC>(scratch_);
  return std::shared_ptr<CanvasDC>(holder, &holder->dc);
}

void CAthViewWidget::paintEvent(QPaintEvent *) {
  // The whole view from its state, clipped by Qt to the region to paint; Qt's backing store keeps
  // the picture, so the view keeps no copy of its own.
  QPainter p(this);
  {
    QPainterDC dc(p);
    view_->EraseBackground(dc, Rect::FromSize(0, 0, width(), height()));
    view_->OnPaint(dc);
  }
  if (quitAfterFirstPaint_ && initialized_) {
    quitAfterFirstPaint_ = false;
    QuitAfterThisPaint();
  }
}

void CAthViewWidget::mousePressEvent(QMouseEvent *e) {
  MouseButton button = MouseButton::kLeft;
  if (e->button() == Qt::RightButton)
    button = MouseButton::kRight;
  else if (e->button() != Qt::LeftButton)
    button = MouseButton::kMiddle;
  const QPoint at = e->position().toPoint();
  view_->ClickSurface({at.x(), at.y()}, button);
  After();
}

void CAthViewWidget::focusInEvent(QFocusEvent *e) {
  QWidget::focusInEvent(e);
  if (!initialized_) return;
  view_->OnSetFocus();
  After();
}

}  // namespace mw::gui
