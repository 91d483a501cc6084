#include "gui/application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWhatsThis>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/diary.h"
#include "app/main_frame_model.h"
#include "app/program_state.h"
#include "app/summary_dialog.h"
#include "gui/dialog_host.h"
#include "gui/help_window.h"
#include "gui/lazy_icon.h"
#include "gui/main_frame.h"
#include "gui/plan_printing.h"
#include "gui/printing.h"
#include "gui/screenshots.h"
#include "gui/single_instance.h"
#include "gui/splash_window.h"
#include "gui/startup_marks.h"
#include "platform/profile_file.h"
#include "platform/string_table.h"
#include "string_ids.h"

// The compiled-in images and help pages live in the static Qt library: register them by name.
static void InitMealwrightResources() {
  Q_INIT_RESOURCE(images);
  Q_INIT_RESOURCE(help);
}

namespace mw::gui {

namespace {}  // namespace

namespace {

// X11's modifier bits of a key event: Caps Lock and, on every usual keymap, Num Lock.
constexpr quint32 kX11LockMask = 0x02, kX11NumLockMask = 0x10;

bool IsSplashInput(const QEvent *e) {
  switch (e->type()) {
    case QEvent::KeyPress:
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
      Qt::MouseButton b = static_cast<const QMouseEvent *>(e)->button();
      return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton;
    }
    default:
      return false;
  }
}

}  // namespace

void InitResources() {
  InitMealwrightResources();
}

unsigned TickCount() {
  using namespace std::chrono;
  return static_cast<unsigned>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CAthApp::CAthApp(CommandLine cl, AppOptions options)
    : cl_(std::move(cl)),
      options_(std::move(options)),
      state_(std::make_unique<CProgramState>()),
      template_(CDocTemplate::DayTemplate()) {
  if (options_.ui) {
    ui_ = options_.ui;
  } else {
    qtUi_ = std::make_unique<QtUiServices>();
    ui_ = qtUi_.get();
  }
}

CAthApp::~CAthApp() {
  if (qApp) qApp->removeEventFilter(this);
  DestroySplash();
  if (frame_) {
    ShutdownFrame();
    delete frame_.data();
  }
  if (qtUi_) qtUi_->SetMainWindow(nullptr);
}

CMainFrame *CAthApp::MainFrame() const {
  return frame_;
}

bool CAthApp::InitInstance() {
  // The menu generator draws from this generator; every run starts elsewhere in its sequence.
  state_->SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)), TickCount());

  // The settings (with the recent-file list) and the personal food file, before any window.
  const std::string settingsPath = cl_.settingsFile.empty() ? DefaultSettingsPath() : cl_.settingsFile;
  std::error_code ec;
  const bool firstStart = !std::filesystem::exists(settingsPath, ec);
  state_->Open(cl_);
  // The weight control planner prints through the program's printer and print font.
  InstallPlanPrinting(*this);
  // The summary of days prints the same way; its exports and the day's are saved where the user says.
  state_->outputSummary = [this](const CSummaryReport &report, ReportOutput how) {
    return OutputSummary(PrintEnvironmentFor(*this, state_->printFont, QApplication::activeWindow()), report,
                         how);
  };
  state_->askExportFileName = [this](unsigned captionId, const std::string &suggested) {
    auto q = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), q(LoadString(captionId)),
                                        QDir::current().filePath(q(suggested)), q(LoadString(kIdsCsvFilter)))
        .toStdString();
  };

  QScreen *screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
  screenHeight_ = options_.screenHeight > 0 ? options_.screenHeight : screenSize.height();

  auto *frame = new CMainFrame(*this, screenHeight_);
  frame_ = frame;
  if (!frame->Create()) {
    delete frame;
    return false;
  }
  ScreenMetrics metrics;
  metrics.width = screenSize.width();
  metrics.height = screenHeight_;
  metrics.colorPlanes = 1;
  metrics.bitsPerPixel = screen ? screen->depth() : 24;
  metrics.systemFontHeight = QFontMetrics(QApplication::font()).height();
  state_->LoadFrameData(metrics);

  if (qtUi_) {
    qtUi_->SetMainWindow(frame);
    qtUi_->SetHelpHandler([this](unsigned context) { ShowHelp(context); });
  }
  qApp->installEventFilter(this);

  if (cl_.exitAfterFirstPaint) MarkWhenMapped(*frame);
  // Without a window manager to maximise it, the frame still covers the screen.
  if (screen) frame->setGeometry(screen->availableGeometry());
  frame->showMaximized();

  // Said before anything else asks the user a question: where the data files live, or why the
  // settings will not be kept. Such a start goes without the splash window, which would cover the
  // message.
  std::string startMessage;
  MessageIcon startIcon = MessageIcon::kInformation;
  const Status settingsRead = state_->settings.file().ReadStatus();
  if (!Succeeded(settingsRead)) {
    startMessage = FormatString(kIdsSettingsUnreadable, {settingsPath, settingsRead.Message()});
    startIcon = MessageIcon::kExclamation;
  } else if (firstStart && cl_.screenshotDir.empty()) {
    startMessage = FormatString(kIdsFirstStart, {QDir::currentPath().toStdString(), settingsPath,
                                                 CurrentDiaryFolder(state_->settings)});
  }
  if (const std::string text = state_->FrameDataWarning(); !text.empty()) {
    startMessage = startMessage.empty() ? text : startMessage + "\n\n" + text;
    startIcon = MessageIcon::kExclamation;
  }
  // Answered before the day's first display, whose own questions would come over it.
  if (!startMessage.empty()) Ui().Message(startMessage, MessageButtons::kOk, startIcon);

  const StartupRequest request = StartupRequestFor(cl_, state_->today());
  if (!frame->isMinimized() && request.action == StartupRequest::Action::kNewDocument && startMessage.empty())
    ShowSplash();
  splashTime_ = TickCount();

  switch (request.action) {
    case StartupRequest::Action::kNewDocument:
      frame->OnFileNew();
      break;
    case StartupRequest::Action::kShellRequest:
      break;  // started to serve a request of the desktop: nothing to open
    case StartupRequest::Action::kOpenFile:
      frame->OpenDocumentFile(QString::fromStdString(request.path));
      break;
    case StartupRequest::Action::kOpenDiaryDay:
      frame->OpenDiaryDay(request.diaryDay);
      break;
  }
  return true;
}

// ---------------------------------------------------------------- splash window

unsigned CAthApp::SplashDuration() const {
  return options_.splashMilliseconds ? options_.splashMilliseconds : kSplashMilliseconds;
}

void CAthApp::ShowSplash() {
  auto *splash = new CSplashWindow(frame_);
  splash_ = splash;
  splash->CentreOnScreen();
  // Under a window manager showing a window can run the event loop, and the input that ends the
  // splash may come meanwhile: then it is deleted here, once it is no longer in use.
  showingSplash_ = true;
  splash->show();
  showingSplash_ = false;
  if (splash_ != splash) {
    delete splash;
    if (frame_) frame_->repaint();
    return;
  }
  splash->repaint();
  QTimer::singleShot(static_cast<int>(SplashDuration()) + 1, this, &CAthApp::OnSplashTimer);
}

void CAthApp::OnSplashTimer() {
  if (!splash_) return;
  const unsigned now = TickCount();
  if (SplashExpired(splashTime_, now, SplashDuration())) {
    DestroySplash();
    return;
  }
  const unsigned left = SplashDuration() + 1 - (now - splashTime_);
  QTimer::singleShot(static_cast<int>(left), this, &CAthApp::OnSplashTimer);
}

void CAthApp::DestroySplash() {
  CSplashWindow *splash = splash_;
  splash_ = nullptr;
  if (!splash || showingSplash_) return;
  // The event that ends it may be on its way to the splash window itself.
  splash->hide();
  splash->deleteLater();
  if (frame_) frame_->repaint();
}

// ---------------------------------------------------------------- help

CHelpWindow &CAthApp::OwnedHelpWindow() {
  // While a dialog runs modally, the help window belongs to it, so that it can be used.
  QWidget *owner = QApplication::activeModalWidget();
  if (!owner || owner == help_) owner = frame_;
  if (!help_) {
    help_ = new CHelpWindow(owner);
  } else if (help_->parentWidget() != owner) {
    help_->setParent(owner, help_->windowFlags());
  }
  return *help_;
}

void CAthApp::ShowHelp(unsigned context) {
  if (context == 0)
    OwnedHelpWindow().ShowContents();
  else
    OwnedHelpWindow().ShowContext(context);
}

bool CAthApp::HandleHelpKey(QObject *, QEvent *e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto *key = static_cast<QKeyEvent *>(e);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
  QWidget *modal = QApplication::activeModalWidget();
  if (!modal || modal == help_) return false;
  // The program's dialogs are named after their templates ("dlg_145"); any other (a file dialog)
  // gets the contents.
  unsigned id = 0;
  const QString name = modal->objectName();
  if (name.startsWith(QLatin1String("dlg_"))) id = name.mid(4).toUInt();
  ui_->ShowHelp(id ? kHelpDialogBase + id : 0);
  return true;
}

QPrinter &CAthApp::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// ---------------------------------------------------------------- shutdown

void CAthApp::ShutdownFrame() {
  if (frameShutDown_) return;
  frameShutDown_ = true;
  Status s = state_->SaveFrameData();
  // The program ends normally either way; the user learns once that the flags were not kept.
  if (!Succeeded(s))
    ui_->Message(state_->FrameDataNotSaved(s), MessageButtons::kOk, MessageIcon::kExclamation);
}

// The topic of what was clicked in context-help mode: a menu item's or toolbar button's command, a
// dialog, the main window with or without a day.
unsigned CAthApp::ContextHelpAt(QWidget *w, QPoint pos) const {
  auto commandOf = [](const QAction *a) { return a ? a->property("commandId").toUInt() : 0u; };
  if (auto *menu = qobject_cast<QMenu *>(w))
    if (const unsigned id = commandOf(menu->actionAt(pos))) return kHelpCommandBase + id;
  for (QWidget *p = w; p; p = p->parentWidget()) {
    if (auto *button = qobject_cast<QToolButton *>(p))
      if (const unsigned id = commandOf(button->defaultAction())) return kHelpCommandBase + id;
    if (p->isWindow()) {
      const QString name = p->objectName();
      if (name.startsWith(QLatin1String("dlg_"))) return kHelpDialogBase + name.mid(4).toUInt();
      break;
    }
  }
  return frame_ ? frame_->HelpContext() : 0;
}

bool CAthApp::HandleContextHelp(QObject *watched, QEvent *e) {
  if (!watched->isWidgetType()) return false;
  unsigned context = 0;
  if (e->type() == QEvent::WhatsThis) {
    context = ContextHelpAt(static_cast<QWidget *>(watched), static_cast<QHelpEvent *>(e)->pos());
    // Taken here, so that no parent shows it again.
    e->accept();
  } else if (e->type() == QEvent::MouseButtonRelease && QWhatsThis::inWhatsThisMode() &&
             qobject_cast<QMenu *>(watched)) {
    // A menu opened in the mode lets its items be clicked: the item names its topic instead of running.
    const QPoint at = static_cast<QMouseEvent *>(e)->position().toPoint();
    QAction *item = static_cast<QMenu *>(watched)->actionAt(at);
    if (!item || item->menu() || item->isSeparator()) return false;
    context = ContextHelpAt(static_cast<QWidget *>(watched), at);
  } else {
    return false;
  }
  // The mode ends, with any menu it was used in.
  QTimer::singleShot(0, this, [this, context] {
    QWhatsThis::leaveWhatsThisMode();
    while (QWidget *popup = QApplication::activePopupWidget()) popup->close();
    ui_->ShowHelp(context);
  });
  return true;
}

bool CAthApp::eventFilter(QObject *watched, QEvent *e) {
  if (splash_ && IsSplashInput(e)) DestroySplash();
  if (HandleContextHelp(watched, e)) return true;
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && frame_ &&
      QGuiApplication::platformName() == QLatin1String("xcb")) {
    const quint32 mods = static_cast<QKeyEvent *>(e)->nativeModifiers();
    frame_->SetLockIndicators(mods & kX11LockMask, mods & kX11NumLockMask, false);
  }
  if (HandleHelpKey(watched, e)) return true;
  return QObject::eventFilter(watched, e);
}

// ---------------------------------------------------------------- entry

int RunApplication(int &argc, char **argv, const CommandLine &cl) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Mealwright"));
  InitResources();
  // Every window's icon, the frame's too; read in the sizes the window system asks for.
  QApplication::setWindowIcon(
      LazyIcon(QStringLiteral(":/images/app-%1.png"), {16, 22, 24, 32, 48, 64, 128, 256}));
  if (!cl.screenshotDir.empty()) return RunScreenshots(QString::fromStdString(cl.screenshotDir), cl);

  QGuiApplication::setDesktopFileName(QStringLiteral("mealwright"));

  // A day opened from the desktop while the program runs goes to the running program.
  SingleInstance instance;  // outlives the frame
  if (!cl.exitAfterFirstPaint && instance.TryHandOff(StartupRequestFor(cl, LocalToday()))) return 0;
  CAthApp ath(cl);
  if (!ath.InitInstance()) return 1;
  if (!cl.exitAfterFirstPaint) ServeOpenRequests(instance, *ath.MainFrame());
  return app.exec();
}

}  // namespace mw::gui
