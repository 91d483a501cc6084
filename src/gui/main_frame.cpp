/*
 * Builds the main window around an MDI area and turns each user action into a numbered command.
 * Menu items, toolbar buttons and accelerator keys all end in OnCommand, which routes the id along
 * a chain of command tables: the active view, its document, the frame, the application. The
 * document manager and the diary decide what opens, saves or closes, and call back through the
 * site methods to show a document or ask for a name. DocumentsChanged then brings menu bar,
 * caption, idle text and action states in line with the active window. Create must succeed before
 * the status bar and menus are used, and closing_ silences these refreshes during destruction.
 */
#include "gui/main_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWhatsThis>
#include <algorithm>

#include "app/command_ids.h"
#include "app/diary.h"
#include "app/program_state.h"
#include "data/food_attributes.h"
#include "gui/application.h"
#include "gui/doc_window.h"
#include "gui/printing.h"
#include "gui/qt_text.h"
#include "platform/string_table.h"
#include "settings/food_groups.h"
#include "string_ids.h"

namespace mw::gui {

namespace {

constexpr unsigned kHelpMainFrame = kHelpDialogBase + 2, kHelpDocFrame = kHelpDialogBase + 4;
constexpr int kDefaultButtonWidth = 24, kDefaultButtonHeight = 22;

// The menu text without its mnemonic marks and its shortcut: "&Open...\tCtrl+O" → "Open...".
QString PlainText(const QString &menuText) {
  QString t = menuText.section('\t', 0, 0);
  // A doubled mark stands for a real ampersand, so it is parked as \x01 while the single marks are
  // removed: "Salt && &Oil" becomes "Salt \x01 &Oil", then "Salt \x01 Oil", then "Salt & Oil".
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove('&');
  t.replace('\x01', '&');
  return t;
}

// Gives 0 for an action without the "commandId" property, such as a separator or an entry of the
// window list; UpdateMenu relies on this to leave those alone.
unsigned CommandOf(const QAction *a) {
  bool ok = false;
  unsigned id = a->property("commandId").toUInt(&ok);
  return ok ? id : 0;
}

// Each base id starts a run of kPersonalGroupCount ids, and groups count from 1: kShowGroup + 2
// yields group 3. When the id is in none of the runs, group keeps its value.
bool IsGroupItem(unsigned id, int &group) {
  for (unsigned base : {cmd::kAddFoodToGroup, cmd::kAddMealToGroup, cmd::kShowGroup, cmd::kDeleteFromGroup})
    if (id >= base && id < base + kPersonalGroupCount) {
      group = static_cast<int>(id - base) + 1;
      return true;
    }
  return false;
}

}  // namespace

// The diary receives docs_, so docs_ must stay declared before diary_ in the class. Both are given
// the frame while mdi_ is still null, which is why Documents and ActiveDocument test for that.
CMainFrame::CMainFrame(CAthApp &app, int screenHeight)
    : app_(app),
      screenHeight_(screenHeight),
      docs_(app.State(), app.DocTemplate(), app.Ui(), *this),
      diary_(app.State(), docs_, *this, app.Ui()) {
  setObjectName(QStringLiteral("mainFrame"));
  setAcceptDrops(true);

  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("mdiArea"));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  // The area reports null when no child is active any more. lastActive_ then keeps the previous
  // window, which ActiveDocument can fall back on.
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
    if (auto *doc = qobject_cast<CDocWindow *>(w)) lastActive_ = doc;
    DocumentsChanged();
  });
  UpdateFrameTitle();
}

// With closing_ set, the activation and destruction reports set off by the deletes no longer
// rebuild menus or titles from a half-destroyed frame.
CMainFrame::~CMainFrame() {
  // The child windows go first, while the frame they report to still exists.
  closing_ = true;
  // Every one, also a closed window still waiting for its deletion and so out of the area's list.
  for (CDocWindow *doc : findChildren<CDocWindow *>()) delete doc;
}

bool CMainFrame::Create() {
  // RegisterCommands dereferences this context, so it has to exist first. The tables in turn must
  // be filled before UpdateCommandUI asks them for the state of each action.
  frameContext_ = std::make_unique<FrameContext>(FrameContext{app_.State(), app_.Ui(), *this});
  RegisterCommands();
  if (!CreateToolBar() || !CreateStatusBar() || !CreateMenus()) return false;
  // Code that knows only the program state can run a frame command this way, with the same routing
  // as a menu click.
  app_.State().sendFrameCommand = [this](unsigned id) { OnCommand(id); };
  SetMenuBar(kNoDocMenu);
  UpdateCommandUI();
  return true;
}

// ---------------------------------------------------------------- toolbar, status bar, menus

QAction *CMainFrame::Action(unsigned id) {
  auto it = actions_.find(id);
  if (it != actions_.end()) return it->second;
  auto *a = new QAction(this);
  a->setObjectName(QStringLiteral("cmd_%1").arg(id));
  a->setProperty("commandId", id);
  a->setStatusTip(StringQ(id));
  a->setToolTip(StringQ(id));  // a menu item's own text replaces it
  // The accelerator keys belong to the QShortcut objects made in CreateMenus. The narrow context
  // keeps a key set on an action from competing with them across the window.
  a->setShortcutContext(Qt::WidgetShortcut);
  a->setIconVisibleInMenu(false);  // the menus show texts only; the images belong to the toolbar
  // The id is captured, not looked up from the action, so a later change of text or properties
  // doesn't alter what the action runs.
  connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
  actions_.emplace(id, a);
  return a;
}

bool CMainFrame::CreateToolBar() {
  toolbarLayout_ = ToolbarFor(screenHeight_);
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setProperty("controlId", kToolbarId);
  toolBar_->setWindowTitle(tr("Toolbar"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(ToolbarLayout::kImageWidth, ToolbarLayout::kImageHeight));
  toolBar_->setStyleSheet(
      QStringLiteral("QToolBar::separator { width: %1px; }").arg(ToolbarLayout::kSeparatorWidth));
  const QSize button = toolbarLayout_.largeButtons
                           ? QSize(ToolbarLayout::kLargeButtonWidth, ToolbarLayout::kLargeButtonHeight)
                           : QSize(kDefaultButtonWidth, kDefaultButtonHeight);

  // One image holds all button pictures side by side; entry.image is the index of the cell, so
  // cell 3 starts at x = 3 * kImageWidth.
  QPixmap strip(QStringLiteral(":/images/toolbar.png"));
  for (const ToolbarEntry &e : toolbarLayout_.entries) {
    if (e.IsSeparator()) {
      toolBar_->addSeparator();
      continue;
    }
    QAction *a = Action(e.command);
    QRect cell(e.image * ToolbarLayout::kImageWidth, 0, ToolbarLayout::kImageWidth,
               ToolbarLayout::kImageHeight);
    // If the strip is missing or too short for the cell, the button gets a transparent picture.
    // With no icon at all, a tool button would draw its text instead.
    if (!strip.isNull() && strip.rect().contains(cell)) {
      a->setIcon(QIcon(strip.copy(cell)));
    } else {
      QPixmap blank(ToolbarLayout::kImageWidth, ToolbarLayout::kImageHeight);
      blank.fill(Qt::transparent);
      a->setIcon(QIcon(blank));
    }
    toolBar_->addAction(a);
    // The toolbar makes the button itself when the action is added, so its size can only be set
    // afterwards.
    if (auto *b = qobject_cast<QToolButton *>(toolBar_->widgetForAction(a))) {
      b->setObjectName(QStringLiteral("tb_%1").arg(e.command));
      b->setFixedSize(button);
    }
  }
  addToolBar(Qt::TopToolBarArea, toolBar_);
  return true;
}

bool CMainFrame::CreateStatusBar() {
  QStatusBar *bar = statusBar();
  bar->setObjectName(QStringLiteral("statusBar"));
  bar->setProperty("controlId", kStatusBarId);
  bar->setSizeGripEnabled(true);
  // No document is open yet, so this is the plain idle message. It is set directly and
  // shownIdleText_ stays empty, a case DocumentsChanged allows for.
  message_ = new QLabel(IdleText(), bar);
  message_->setObjectName(QStringLiteral("statusMessage"));
  // A label otherwise asks for the full width of its text, and a long message would keep the
  // window from being made narrower.
  message_->setMinimumWidth(1);
  bar->addWidget(message_, 1);
  // The order must match the string ids counted from kIdsFirstIndicator, the pane numbers 1 to 3
  // and the arguments of SetLockIndicators.
  const char *names[] = {"statusCap", "statusNum", "statusScrl"};
  for (int i = 0; i < 3; ++i) {
    auto *pane = new QLabel(StringQ(kIdsFirstIndicator + static_cast<unsigned>(i)), bar);
    pane->setObjectName(QLatin1String(names[i]));
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    // All three panes are measured by the same word, so they come out equally wide whatever text
    // they carry.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
    // An indicator whose key is off keeps its pane but shows no text, as the old status bar did.
    QPalette pal = pane->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, Qt::transparent);
    pane->setPalette(pal);
    pane->setEnabled(false);
    bar->addPermanentWidget(pane);
    indicators_[i] = pane;
  }
  return true;
}

bool CMainFrame::CreateMenus() {
  for (unsigned id : {kNoDocMenu, kDocMenu}) {
    Result<MenuResource> res = LoadMenuResource(id);
    if (!res) return false;
    std::vector<QMenu *> popups;
    // The frame is the parent of the top-level popups, so they outlive the menu bar's contents and
    // can be put back when SetMenuBar switches.
    for (const MenuItem &item : res->popups) popups.push_back(BuildPopup(item, this));
    menuBars_[id] = std::move(popups);
    if (id == kNoDocMenu) {
      // Both menu bars carry the same accelerator table; one set of shortcuts serves both.
      for (const Accelerator &acc : res->accelerators) {
        const QKeySequence keys(QString::fromStdString(acc.key));
        // eventFilter compares pressed keys with this list, so a key missing here could be taken
        // by an edit field before its shortcut sees it.
        accelKeys_.push_back(keys);
        auto *sc = new QShortcut(keys, this);
        sc->setObjectName(QStringLiteral("accel_%1").arg(QString::fromStdString(acc.key)));
        sc->setContext(Qt::WindowShortcut);
        // A copy is captured because the accelerator belongs to the loaded resource, which is gone
        // when this pass of the loop ends.
        const unsigned command = acc.command;
        connect(sc, &QShortcut::activated, this, [this, command] { OnCommand(command); });
      }
    }
  }
  // The recent-file actions are made once and belong to no menu yet; FillRecentFiles inserts as
  // many as the list needs when a menu opens.
  for (std::size_t i = 0; i < CRecentFileList::kSize; ++i) {
    QAction *a = Action(cmd::kFileMru1 + static_cast<unsigned>(i));
    recentActions_.push_back(a);
  }
  // The table's keys are used in every state of the frame, also where an edit field has a standard
  // shortcut of its own for them (copy, cut and paste).
  qApp->installEventFilter(this);
  return true;
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *e) {
  // Qt offers a key to the focused widget with this event before it tries shortcuts. The filter
  // sits on the application because the focus may be in any nested child, and the window test
  // leaves dialogs their own editing keys.
  if (e->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
      static_cast<QWidget *>(watched)->window() == this) {
    const QKeySequence pressed(static_cast<QKeyEvent *>(e)->keyCombination());
    // Left unaccepted, the key goes to the frame's shortcut instead of the widget.
    if (accelKeys_.contains(pressed)) return true;
  }
  return QMainWindow::eventFilter(watched, e);
}

// Calls itself for submenus, each owned by the menu above it. An action with the same id in
// several popups is one shared object, so its text is the one set last.
QMenu *CMainFrame::BuildPopup(const MenuItem &popup, QWidget *parent) {
  auto *menu = new QMenu(Q(popup.text), parent);
  menu->setObjectName(QStringLiteral("menu_%1").arg(PlainText(Q(popup.text)).remove(' ')));
  menu->setToolTipsVisible(false);
  for (const MenuItem &item : popup.items) {
    switch (item.kind) {
      case MenuItem::Kind::kSeparator:
        menu->addSeparator();
        break;
      case MenuItem::Kind::kPopup:
        menu->addMenu(BuildPopup(item, menu));
        break;
      case MenuItem::Kind::kRecentFiles: {
        QAction *marker = menu->addSeparator();
        // The hidden separator only marks the place of the recent-file list. The entries are
        // inserted before it, so they stay in position however many there are.
        marker->setVisible(false);
        recentMarkers_[menu] = marker;
        recentMenus_.push_back(menu);
        break;
      }
      case MenuItem::Kind::kCommand: {
        QAction *a = Action(item.id);
        a->setText(Q(item.text));
        a->setProperty("menuText", Q(item.text));
        a->setToolTip(PlainText(Q(item.text)));
        menu->addAction(a);
        break;
      }
    }
  }
  // The menu is recognised by its displayed text, so renaming it in the resource would leave it
  // without its list of open windows.
  if (PlainText(Q(popup.text)) == QLatin1String("Window")) windowMenu_ = menu;
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
  // Status tips replace the message while the menu is open; the empty text brings the idle message
  // back.
  connect(menu, &QMenu::aboutToHide, this, [this] { SetMessageText({}); });
  return menu;
}

QList<QMenu *> CMainFrame::MenusOf(unsigned menuId) const {
  QList<QMenu *> list;
  auto it = menuBars_.find(menuId);
  if (it != menuBars_.end())
    for (QMenu *m : it->second) list.push_back(m);
  return list;
}

void CMainFrame::SetMenuBar(unsigned menuId) {
  // DocumentsChanged calls this at every activation, so the bar is rebuilt only when the id
  // differs. currentMenu_ starts at 0, which is neither menu, so the first call fills the bar.
  if (currentMenu_ == menuId) return;
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("menuBar"));
  bar->clear();
  for (QMenu *m : menuBars_[menuId]) bar->addMenu(m);
  currentMenu_ = menuId;
}

void CMainFrame::UpdateMenu(QMenu *menu) {
  // The lists are filled before the loop below, so that recent-file actions just inserted are
  // updated with the rest.
  if (std::find(recentMenus_.begin(), recentMenus_.end(), menu) != recentMenus_.end()) FillRecentFiles(menu);
  if (menu == windowMenu_) FillWindowList(menu);
  for (QAction *a : menu->actions())
    if (!a->menu() && CommandOf(a)) UpdateAction(a);
}

void CMainFrame::UpdateAction(QAction *a) {
  const unsigned id = CommandOf(a);
  int group = 0;
  // The name comes from the settings each time, so a renamed group shows up at the next update. A
  // handler that sets a text of its own still wins, because it is applied later.
  if (IsGroupItem(id, group)) a->setText(Q(GroupName(app_.State().settings, group)));
  CCmdUI ui(id);
  std::vector<const CommandTable *> chain = CommandChain();
  RouteUpdate({chain[0], chain[1], chain[2], chain[3]}, ui, true);
  // Only what a handler has set is applied; an action without a handler for a property keeps its
  // last state.
  if (ui.enabled) a->setEnabled(*ui.enabled);
  if (ui.checked) {
    // An action must be checkable before it can be checked. Any value other than 0 counts as
    // checked.
    a->setCheckable(true);
    a->setChecked(*ui.checked != 0);
  }
  if (ui.text) a->setText(Q(*ui.text));
}

void CMainFrame::UpdateCommandUI() {
  for (auto &[id, a] : actions_) UpdateAction(a);
}

bool CMainFrame::IsCommandEnabled(unsigned id) {
  QAction *a = Action(id);
  // The stored state may be older than the last change, so the handlers run before it is read. An
  // id asked for the first time gets its action here.
  UpdateAction(a);
  return a->isEnabled();
}

std::vector<const CommandTable *> CMainFrame::CommandChain() const {
  CDocWindow *doc = ActiveDocument();
  // There are four entries even without a document, the first two then being null. OnCommand and
  // UpdateAction index 0 to 3 and rely on that. The order sets which table is offered a command
  // first.
  return {doc ? doc->ViewCommands() : nullptr, doc ? &doc->DocCommands() : nullptr, &frameTable_, &appTable_};
}

bool CMainFrame::OnCommand(unsigned id) {
  std::vector<const CommandTable *> chain = CommandChain();
  bool handled = RouteCommand({chain[0], chain[1], chain[2], chain[3]}, id);
  // A command can change what other commands allow, so all actions are refreshed, not just the one
  // that ran.
  if (!closing_) UpdateCommandUI();
  return handled;
}

void CMainFrame::FillRecentFiles(QMenu *menu) {
  // All entries come out first, so a list that shrank or changed its order leaves nothing behind.
  for (QAction *a : recentActions_) menu->removeAction(a);
  const CRecentFileList &list = app_.State().recentFiles;
  QAction *marker = recentMarkers_[menu];
  const std::string dir = CurrentDir().toStdString();
  for (std::size_t i = 0; i < list.size() && i < recentActions_.size(); ++i) {
    QAction *a = recentActions_[i];
    a->setText(Q(list.MenuText(i, dir)));
    // Inserting each entry before the same marker keeps the list order: entry 0, entry 1, marker.
    menu->insertAction(marker, a);
  }
}

void CMainFrame::FillWindowList(QMenu *menu) {
  // The previous list, with its separator, is dropped and built anew at each opening. Deletion is
  // deferred because one of these actions may still be delivering its signal.
  for (QAction *a : windowListActions_) {
    menu->removeAction(a);
    a->deleteLater();
  }
  windowListActions_.clear();
  QList<CDocWindow *> docs = Documents();
  if (docs.isEmpty()) return;
  windowListActions_.push_back(menu->addSeparator());
  CDocWindow *active = ActiveDocument();
  int n = 0;
  for (CDocWindow *doc : docs) {
    QString title = doc->windowTitle();
    // A single ampersand would become a mnemonic: "R&D" is passed as "R&&D" and shows as "R&D".
    // The title is filled in after the number, so a "%1" inside it is not replaced.
    title.replace('&', QStringLiteral("&&"));
    QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(title));
    a->setObjectName(QStringLiteral("window_%1").arg(n));
    a->setCheckable(true);
    a->setChecked(doc == active);
    // The window may be gone by the time the entry is chosen; the guarded pointer is then null and
    // nothing happens.
    QPointer<CDocWindow> target = doc;
    connect(a, &QAction::triggered, this, [this, target] {
      if (target) ActivateDocument(target);
    });
    windowListActions_.push_back(a);
  }
}

// ---------------------------------------------------------------- commands

void CMainFrame::RegisterCommands() {
  RegisterFrameCommands(frameTable_, *frameContext_);

  frameTable_.On(cmd::kWindowCascade, [this] { CascadeDocuments(); });
  frameTable_.On(cmd::kWindowTile, [this] { mdi_->tileSubWindows(); });
  frameTable_.On(cmd::kWindowArrange, [this] { ArrangeIcons(); });
  for (unsigned id : {cmd::kWindowCascade, cmd::kWindowTile, cmd::kWindowArrange})
    frameTable_.OnUpdate(id, [this](CCmdUI &ui) { ui.Enable(!Documents().isEmpty()); });

  appTable_.On(cmd::kFileNew, [this] { OnFileNew(); });
  appTable_.On(cmd::kFileOpen, [this] { OnFileOpen(); });
  appTable_.On(cmd::kFilePrintSetup,
               [this] { PrintSetup(PrintEnvironmentFor(app_, app_.State().printFont, this)); });
  // Closing the window goes through closeEvent, so leaving by command asks about unsaved days just
  // as the window's close button does.
  appTable_.On(cmd::kAppExit, [this] { close(); });
  appTable_.On(cmd::kDiaryToday, [this] { OpenDiaryDay(app_.State().today()); });
  appTable_.On(cmd::kDiaryPreviousDay, [this] { StepDiaryDay(-1); });
  appTable_.On(cmd::kDiaryNextDay, [this] { StepDiaryDay(1); });
  appTable_.On(cmd::kGoToDate, [this] { GoToDate(); });
  for (std::size_t i = 0; i < CRecentFileList::kSize; ++i) {
    const unsigned id = cmd::kFileMru1 + static_cast<unsigned>(i);
    appTable_.On(id, [this, i] { OnOpenRecentFile(i); });
    // All slots keep a handler, and those beyond the present length of the list are disabled.
    appTable_.OnUpdate(id, [this, i](CCmdUI &ui) { ui.Enable(i < app_.State().recentFiles.size()); });
  }
  // Context 0 is the contents. In context-help mode the next click names its topic.
  for (unsigned id : {cmd::kHelpIndex, cmd::kDefaultHelp})
    appTable_.On(id, [this] { app_.Ui().ShowHelp(0); });
  appTable_.On(cmd::kContextHelp, [] { QWhatsThis::enterWhatsThisMode(); });
  appTable_.On(cmd::kHelpUsing, [this] { app_.Ui().ShowHelp(kHelpCommandBase + cmd::kHelpUsing); });
  appTable_.On(cmd::kHelp, [this] { ShowHelpForActiveWindow(); });
}

unsigned CMainFrame::HelpContext() const {
  return ActiveDocument() ? kHelpDocFrame : kHelpMainFrame;
}

void CMainFrame::ShowHelpForActiveWindow() {
  app_.Ui().ShowHelp(HelpContext());
}

void CMainFrame::CascadeDocuments() {
  // Each window a title bar below and right of the one before, all as large as the area then allows
  // (never less than half of it: then the steps start again at the top).
  QList<QMdiSubWindow *> windows;
  // Stacking order runs from the bottom window to the top one, so the window in front before the
  // cascade is placed last and stays in front.
  for (QMdiSubWindow *w : mdi_->subWindowList(QMdiArea::StackingOrder))
    if (w->isVisible() && !w->isMinimized()) windows.push_back(w);
  if (windows.isEmpty()) return;
  const QRect area = mdi_->viewport()->rect();
  // The lower bound of 1 guards the division by step below, should a style report no title bar or
  // frame.
  const int step = std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()) +
                                   2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
  const int room = std::min(area.width(), area.height()) / 2;
  // With an area of 1000 by 600 and a step of 30, room is 300, which allows 300 / 30 + 1 = 11
  // steps. Four windows use 4 steps and measure 910 by 510; twenty use 11 and measure 700 by 300,
  // the twelfth starting at the top again.
  const int steps = std::max(1, std::min(static_cast<int>(windows.size()), room / step + 1));
  const QSize size(area.width() - (steps - 1) * step, area.height() - (steps - 1) * step);
  int i = 0;
  for (QMdiSubWindow *w : windows) {
    // A maximised window fills the area, so it has to return to its normal state before a geometry
    // of its own can show.
    if (w->isMaximized()) w->showNormal();
    const int at = (i++ % steps) * step;
    w->setGeometry(QRect(area.topLeft() + QPoint(at, at), size));
    w->raise();
  }
  mdi_->setActiveSubWindow(windows.back());
}

void CMainFrame::ArrangeIcons() {
  // Minimised windows in a row along the bottom of the area, from the left.
  int x = 0;
  const int bottom = mdi_->viewport()->height();
  for (QMdiSubWindow *w : mdi_->subWindowList()) {
    if (!w->isMinimized()) continue;
    // Each window starts where the one before ended: with widths of 160 they stand at x = 0, 160,
    // 320.
    w->move(x, bottom - w->height());
    x += w->width();
  }
}

// ---------------------------------------------------------------- documents

QString CMainFrame::CurrentDir() const {
  return QDir::currentPath();
}

QList<CDocWindow *> CMainFrame::Documents() const {
  QList<CDocWindow *> docs;
  if (!mdi_) return docs;
  // Creation order doesn't change with activation, so a window keeps its number in the Window menu
  // while others open after it or come to the front.
  for (QMdiSubWindow *w : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (auto *doc = qobject_cast<CDocWindow *>(w)) docs.push_back(doc);
  return docs;
}

CDocWindow *CMainFrame::ActiveDocument() const {
  if (closing_ || !mdi_) return nullptr;
  if (auto *doc = qobject_cast<CDocWindow *>(mdi_->currentSubWindow())) return doc;
  // The remembered window counts only while the area still lists it, since a closed one can exist
  // until its deferred deletion.
  if (lastActive_ && Documents().contains(lastActive_.data())) return lastActive_;
  return nullptr;
}

// Null is accepted, so the result of WindowOf can be passed on unchecked. The refresh at the end
// is explicit because the area sends no signal when the window was active already.
void CMainFrame::ActivateDocument(CDocWindow *doc) {
  if (!doc) return;
  lastActive_ = doc;
  mdi_->setActiveSubWindow(doc);
  if (doc->isMinimized()) doc->showNormal();
  DocumentsChanged();
}

// The message is compared with the stock idle text as well, because shownIdleText_ is empty until
// SetMessageText first shows an idle text.
void CMainFrame::DocumentsChanged() {
  if (closing_) return;
  SetMenuBar(Documents().isEmpty() ? kNoDocMenu : kDocMenu);
  UpdateFrameTitle();
  // The idle text names the active diary day; a message of a command stays until it is replaced.
  if (message_ && (message_->text() == shownIdleText_ || message_->text() == StringQ(kIdsIdleMessage)))
    SetMessageText({});
  UpdateCommandUI();
}

void CMainFrame::DocumentDestroyed(CDocWindow *doc) {
  if (closing_) return;
  // The refresh is queued, and until it runs ActiveDocument could still find the dying window in
  // the area's list and return it.
  if (lastActive_ == doc) lastActive_ = nullptr;
  // The window is still in the area's list while it is being destroyed.
  QMetaObject::invokeMethod(
      this, [this] { DocumentsChanged(); }, Qt::QueuedConnection);
}

void CMainFrame::UpdateFrameTitle() {
  QString title = StringQ(kIdsAppTitle);
  CDocWindow *doc = ActiveDocument();
  // The marker shows as "*" while the day has changes that are not saved.
  if (doc) title += QStringLiteral(" - ") + DocumentCaption(doc) + QStringLiteral("[*]");
  // Stored before the title is set, because setting it raises the event in which changeEvent
  // compares the two.
  frameTitle_ = title;
  setWindowTitle(title);
  setWindowModified(doc && doc->Document().IsModified());
}

// Putting the title back raises the same event again; this time the titles match, so the nesting
// ends there.
void CMainFrame::changeEvent(QEvent *e) {
  // A maximised child window would add its own title in brackets: the caption names the day once.
  if (e->type() == QEvent::WindowTitleChange && !frameTitle_.isEmpty() && windowTitle() != frameTitle_)
    setWindowTitle(frameTitle_);
  QMainWindow::changeEvent(e);
}

QColor CMainFrame::ViewColor() const {
  const Color c = app_.State().ViewColor();
  return QColor::fromRgb(c.Red(), c.Green(), c.Blue());
}

CDocWindow *CMainFrame::OnFileNew() {
  CAthDoc doc;
  doc.OnNewDocument();
  doc.SetTitle(app_.DocTemplate().NextUntitledTitle());
  // The document moves into its window, which owns it from here on; addresses of documents used
  // elsewhere point into these windows.
  auto *w = new CDocWindow(*this, std::move(doc), ViewColor());
  mdi_->addSubWindow(w);
  w->showMaximized();
  ActivateDocument(w);
  return w;
}

void CMainFrame::OnFileOpen() {
  QString path = PromptFileName(false, QString());
  if (!path.isEmpty()) OpenDocumentFile(path);
}

CDocWindow *CMainFrame::OpenDocumentFile(const QString &path) {
  // The manager works on documents and calls ShowDocument or ActivateDocument on the frame. When
  // it returns null, no window matches and the result is null too.
  return WindowOf(docs_.OpenDocumentFile(path.toStdString()));
}

void CMainFrame::OnOpenRecentFile(std::size_t index) {
  docs_.OpenRecentFile(index);
}

CDocWindow *CMainFrame::WindowOf(const CAthDoc *doc) const {
  // Documents are told apart by address, not by path or title, so a copy of a document finds no
  // window.
  for (CDocWindow *w : Documents())
    if (&w->Document() == doc) return w;
  return nullptr;
}

std::vector<CAthDoc *> CMainFrame::OpenDocuments() {
  std::vector<CAthDoc *> docs;
  for (CDocWindow *w : Documents()) docs.push_back(&w->Document());
  return docs;
}

void CMainFrame::ActivateDocument(CAthDoc &doc) {
  ActivateDocument(WindowOf(&doc));
}

CAthDoc &CMainFrame::ShowDocument(CAthDoc &&doc) {
  auto *w = new CDocWindow(*this, std::move(doc), ViewColor());
  mdi_->addSubWindow(w);
  w->showMaximized();
  ActivateDocument(w);
  // The reference is to the document inside the new window, since the argument has been moved
  // from.
  return w->Document();
}

std::string CMainFrame::PromptFileName(bool save, const std::string &suggested) {
  // The converted argument picks the QString overload, which does the asking.
  return PromptFileName(save, Q(suggested)).toStdString();
}

void CMainFrame::DocumentSaved(CAthDoc &doc) {
  if (CDocWindow *w = WindowOf(&doc)) w->UpdateTitle();
  UpdateCommandUI();
}

QString CMainFrame::PromptFileName(bool save, const QString &suggested) {
  const AppOptions &opts = app_.Options();
  // A function supplied in the options answers in place of the dialog, for saving and opening
  // separately. In either case an empty result means that no file was chosen.
  if (save && opts.saveFileName) return opts.saveFileName(suggested);
  if (!save && opts.openFileName) return opts.openFileName(suggested);
  const CDocTemplate &t = app_.DocTemplate();
  const QString filters = Q(t.FilterName()) + QStringLiteral(";;") + StringQ(kIdsAllFilter);
  // A bare name is placed in the current directory, while an absolute suggestion is kept as it is.
  const QString dir = suggested.isEmpty() ? CurrentDir() : QDir(CurrentDir()).filePath(suggested);
  if (save) return QFileDialog::getSaveFileName(this, StringQ(kIdsSaveFile), dir, filters);
  return QFileDialog::getOpenFileName(this, StringQ(kIdsOpenFile), dir, filters);
}

bool CMainFrame::SaveDocument(CDocWindow *w, bool saveAs) {
  if (!w) return false;
  // The diary gets its turn before the manager saves, and only for a plain Save; with Save As the
  // name is the user's choice.
  if (!saveAs) diary_.PrepareSave(w->Document());
  return docs_.SaveDocument(w->Document(), saveAs);
}

bool CMainFrame::SaveModified(CDocWindow *w) {
  // No window means nothing to lose, so the answer is true, whereas SaveDocument returns false for
  // null.
  return !w || docs_.SaveModified(w->Document());
}

bool CMainFrame::SaveAllModified() {
  return docs_.SaveAllModified();
}

// ---------------------------------------------------------------- diary

QString CMainFrame::DiaryFolder() const {
  return Q(diary_.Folder());
}

std::optional<CalendarDate> CMainFrame::DiaryDateOf(const CDocWindow *doc) const {
  return diary_.DateOf(doc ? &doc->Document() : nullptr);
}

QString CMainFrame::DocumentCaption(const CDocWindow *doc) const {
  if (!doc) return {};
  if (std::optional<CalendarDate> date = DiaryDateOf(doc)) return Q(DiaryDayTitle(app_.Ui(), *date));
  return Q(doc->Document().Title());
}

CDocWindow *CMainFrame::OpenDiaryDay(const CalendarDate &date) {
  return WindowOf(diary_.OpenDay(date));
}

CDocWindow *CMainFrame::StepDiaryDay(int step) {
  CDocWindow *active = ActiveDocument();
  const CDiary::Stepped r = diary_.Step(active ? &active->Document() : nullptr, step);
  // The diary has already decided whether the old day may go: left is null when it stays, and
  // WindowOf then finds nothing to close.
  if (CDocWindow *left = WindowOf(r.left)) left->CloseWithoutPrompt();
  return WindowOf(r.shown);
}

void CMainFrame::GoToDate() {
  CDocWindow *active = ActiveDocument();
  diary_.GoToDate(active ? &active->Document() : nullptr);
}

// ---------------------------------------------------------------- status bar

QString CMainFrame::IdleText() const {
  CDocWindow *doc = ActiveDocument();
  if (doc && DiaryDateOf(doc))
    return Q(FormatString(kIdsDiaryIdleMessage,
                          {DocumentCaption(doc).toStdString(), LoadString(kIdsIdleMessage)}));
  return StringQ(kIdsIdleMessage);
}

QLabel *CMainFrame::IndicatorPane(int pane) const {
  // Panes count from 1 and the array from 0. For other numbers the result is null, and SetPaneText
  // then does nothing.
  return pane >= 1 && pane <= 3 ? indicators_[pane - 1] : nullptr;
}

void CMainFrame::SetMessageText(std::string_view text) {
  if (!message_) return;
  // An empty text asks for the idle message. What was shown is remembered, so that
  // DocumentsChanged can tell it from a command's message and renew it when the active day
  // changes.
  if (text.empty()) shownIdleText_ = IdleText();
  message_->setText(text.empty() ? shownIdleText_ : Q(text));
}

void CMainFrame::SetPaneText(int pane, std::string_view text) {
  if (QLabel *l = IndicatorPane(pane)) {
    l->setText(Q(text));
    // The text of a disabled pane is transparent, so new text would stay invisible without this.
    l->setEnabled(true);
  }
}

void CMainFrame::RepaintStatusBar() {
  statusBar()->repaint();
}

void CMainFrame::SetLockIndicators(bool caps, bool num, bool scroll) {
  const bool on[] = {caps, num, scroll};
  for (int i = 0; i < 3; ++i) {
    // SetPaneText may have put other text in the pane, so the key's own label is restored before
    // the state is set. The panes must exist by now.
    indicators_[i]->setText(StringQ(kIdsFirstIndicator + static_cast<unsigned>(i)));
    indicators_[i]->setEnabled(on[i]);
  }
}

// ---------------------------------------------------------------- events

bool CMainFrame::event(QEvent *e) {
  if (e->type() == QEvent::StatusTip) {
    // The tip arrives empty when the pointer leaves an item, which brings back the idle text.
    // Returning true keeps the status bar from showing the tip as a temporary message of its own,
    // which would hide the label.
    SetMessageText(static_cast<QStatusTipEvent *>(e)->tip().toStdString());
    return true;
  }
  return QMainWindow::event(e);
}

void CMainFrame::closeEvent(QCloseEvent *e) {
  // All questions come before the first window closes, so cancelling any one of them leaves every
  // day open.
  if (!SaveAllModified()) {
    e->ignore();
    return;
  }
  // The user has answered for each day by now, so the windows must not ask again. The loop runs
  // over a copy of the list, which closing does not disturb.
  for (CDocWindow *doc : Documents()) doc->CloseWithoutPrompt();
  app_.DestroySplash();
  app_.ShutdownFrame();
  e->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent *e) {
  // Without acceptance here no drop event would follow. Anything with URLs is let in, and the
  // files are sorted out at the drop.
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *e) {
  if (OpenDroppedFiles(e->mimeData()->urls()) > 0) e->acceptProposedAction();
}

int CMainFrame::OpenDroppedFiles(const QList<QUrl> &urls) {
  const CDocTemplate &t = app_.DocTemplate();
  QStringList files;
  // Remote URLs and files without the day extension are passed over. The paths are collected
  // first, so a drop with no day file neither raises the window nor counts as accepted.
  for (const QUrl &url : urls)
    if (url.isLocalFile() && t.HasFilterExt(url.toLocalFile().toStdString()))
      files.push_back(url.toLocalFile());
  if (files.isEmpty()) return 0;
  activateWindow();
  for (const QString &f : files) OpenDocumentFile(f);
  // Counts the files handed over for opening, also when one of them then fails to open.
  return static_cast<int>(files.size());
}

}  // namespace mw::gui
