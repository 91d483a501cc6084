#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "app/command_line.h"
#include "app/doc_template.h"
#include "gui/help_window.h"
#include "gui/splash_window.h"

class QPrinter;
class QWidget;

namespace mw {
class CProgramState;
class UiServices;
}  // namespace mw

namespace mw::gui {

class CMainFrame;
class QtUiServices;

// What a test or the screenshot mode changes about the start-up.
struct AppOptions {
  int screenHeight = 0;      // 0: the primary screen's height
  UiServices *ui = nullptr;  // null: the program's own message boxes and dialogs
  // The file dialogs: given the suggested name, the chosen path or an empty text for Cancel.
  std::function<QString(const QString &suggested)> openFileName;
  std::function<QString(const QString &suggested)> saveFileName;
  // How long the splash window stays without input; 0: the program's own time.
  unsigned splashMilliseconds = 0;
};

// The application object: the start-up in its fixed order, the splash window, the program-wide
// state and services, and the shutdown.
class CAthApp : public QObject {
  Q_OBJECT
 public:
  explicit CAthApp(CommandLine cl, AppOptions options = {});
  ~CAthApp() override;
  CAthApp(const CAthApp &) = delete;
  CAthApp &operator=(const CAthApp &) = delete;

  // Everything up to the event loop; false when the main frame cannot be made.
  bool InitInstance();

  CProgramState &State() { return *state_; }
  UiServices &Ui() { return *ui_; }
  CDocTemplate &DocTemplate() { return template_; }
  const AppOptions &Options() const { return options_; }
  const CommandLine &CommandLineArgs() const { return cl_; }
  CMainFrame *MainFrame() const;
  int ScreenHeight() const { return screenHeight_; }

  // ---- Splash window.
  CSplashWindow *SplashWindow() const { return splash_; }
  void DestroySplash();

  // ---- Help: one window, made when first asked for. Context 0 shows the contents.
  void ShowHelp(unsigned context);
  CHelpWindow *HelpWindow() const { return help_; }

  // The printer of print set-up and printing, made when first needed.
  QPrinter &Printer();

  // The frame's destruction: writes "fad.dat" once, telling the user when it cannot.
  void ShutdownFrame();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void ShowSplash();
  unsigned SplashDuration() const;
  void OnSplashTimer();
  bool HandleHelpKey(QObject *watched, QEvent *event);
  bool HandleContextHelp(QObject *watched, QEvent *event);
  unsigned ContextHelpAt(QWidget *widget, QPoint pos) const;
  CHelpWindow &OwnedHelpWindow();

  CommandLine cl_;
  AppOptions options_;
  std::unique_ptr<CProgramState> state_;
  std::unique_ptr<QtUiServices> qtUi_;
  UiServices *ui_ = nullptr;
  CDocTemplate template_;
  QPointer<CMainFrame> frame_;
  QPointer<CSplashWindow> splash_;
  unsigned splashTime_ = 0;
  bool showingSplash_ = false;
  QPointer<CHelpWindow> help_;
  std::unique_ptr<QPrinter> printer_;
  int screenHeight_ = 0;
  bool frameShutDown_ = false;
};

// Registers the compiled-in images and help pages (once per process, before any window).
void InitResources();

// The tick count: milliseconds since the system started.
unsigned TickCount();

// Runs the windowed program: start-up, the event loop, shutdown. Returns the exit status.
int RunApplication(int &argc, char **argv, const CommandLine &cl);

}  // namespace mw::gui
