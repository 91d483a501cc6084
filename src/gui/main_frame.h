#pragma once

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/diary.h"
#include "app/document_manager.h"
#include "app/frame_commands.h"
#include "app/main_frame_model.h"
#include "platform/calendar_date.h"
#include "platform/command_table.h"
#include "platform/menu_resource.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QUrl;

namespace mw::gui {

class CAthApp;
class CDocWindow;

// The main window: the MDI area with one child window per open day, the toolbar, the status bar, the
// two menu bars and the accelerators, and the commands that work with or without a day. The days'
// life cycle is the document manager's; the frame shows what it decides.
class CMainFrame : public QMainWindow, public FrameSite, private DocumentSite {
  Q_OBJECT
 public:
  static constexpr int kToolbarId = 59392;
  static constexpr int kStatusBarId = 59393;
  static constexpr unsigned kNoDocMenu = 2, kDocMenu = 4;

  CMainFrame(CAthApp &app, int screenHeight);
  ~CMainFrame() override;
  CAthApp &App() const { return app_; }

  // The frame's creation: toolbar, status bar, menus and accelerators, then the frame data of the
  // program state. False when a part cannot be made.
  bool Create();

  // ---- Documents.
  CDocWindow *OnFileNew();
  // Opens the day, or activates its window when it is open already; null when it fails (the
  // message has been shown).
  CDocWindow *OpenDocumentFile(const QString &path);
  // Save, or Save As (always for a new day); false when it was cancelled or failed.
  bool SaveDocument(CDocWindow *doc, bool saveAs);
  // "Save Changes to %1?" for a modified day: false when the user cancelled or the save failed.
  bool SaveModified(CDocWindow *doc);
  // Asks about every modified day; false as soon as one is cancelled.
  bool SaveAllModified();
  QList<CDocWindow *> Documents() const;
  CDocWindow *ActiveDocument() const;
  void ActivateDocument(CDocWindow *doc);
  QMdiArea *MdiArea() const { return mdi_; }
  // Files dropped on the window: each day file among them opens; returns how many were days.
  int OpenDroppedFiles(const QList<QUrl> &urls);

  // ---- The diary: a day file a day, named by its date, in the diary folder.
  QString DiaryFolder() const;
  // The date of a window's day when it is a diary day.
  std::optional<CalendarDate> DiaryDateOf(const CDocWindow *doc) const;
  // Opens the diary day, or activates its window; a day without a file yet opens empty and saves to
  // its own name without asking.
  CDocWindow *OpenDiaryDay(const CalendarDate &date);
  // The day before (-1) or after (+1) the active diary day, or today's neighbour. The diary day left
  // behind closes when it has nothing unsaved, so that stepping pages through the diary.
  CDocWindow *StepDiaryDay(int step);
  // The Go to Date dialog, then the day chosen.
  void GoToDate();
  // What the caption calls a day: a diary day by its date and file name, any other by its title.
  QString DocumentCaption(const CDocWindow *doc) const;

  // ---- Commands.
  // Routes the command through the active view and document, the frame and the application.
  bool OnCommand(unsigned id);
  // Runs the update handlers of every action (the toolbar's state follows them).
  void UpdateCommandUI();
  bool IsCommandEnabled(unsigned id);
  // The action of a command id, shared by its menu items and toolbar button; made when first asked.
  QAction *Action(unsigned id);
  QToolBar *ToolBar() const { return toolBar_; }
  const ToolbarLayout &Toolbar() const { return toolbarLayout_; }
  // The menu bar shown: 2 without a day, 4 with one.
  unsigned CurrentMenuId() const { return currentMenu_; }
  QList<QMenu *> MenusOf(unsigned menuId) const;

  // ---- Status bar.
  QLabel *MessagePane() const { return message_; }
  QLabel *IndicatorPane(int pane) const;  // 1 CAP, 2 NUM, 3 SCRL
  QString IdleText() const;
  void SetMessageText(std::string_view text) override;
  void SetPaneText(int pane, std::string_view text) override;
  void RepaintStatusBar() override;
  // The lock keys' state, as the last key event told it.
  void SetLockIndicators(bool caps, bool num, bool scroll);

  // The help topic of the main window: with or without a day.
  unsigned HelpContext() const;

  // ---- Called by the child windows.
  void UpdateFrameTitle();
  void DocumentDestroyed(CDocWindow *doc);

 protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

 private:
  bool CreateToolBar();
  bool CreateStatusBar();
  bool CreateMenus();
  QMenu *BuildPopup(const MenuItem &popup, QWidget *parent);
  void SetMenuBar(unsigned menuId);
  void UpdateMenu(QMenu *menu);
  void UpdateAction(QAction *action);
  void FillRecentFiles(QMenu *menu);
  void FillWindowList(QMenu *menu);
  void RegisterCommands();
  void OnFileOpen();
  void OnOpenRecentFile(std::size_t index);
  void CascadeDocuments();
  void ArrangeIcons();
  void ShowHelpForActiveWindow();
  void DocumentsChanged();
  QString PromptFileName(bool save, const QString &suggested);
  CDocWindow *WindowOf(const CAthDoc *doc) const;
  // DocumentSite
  std::vector<CAthDoc *> OpenDocuments() override;
  void ActivateDocument(CAthDoc &doc) override;
  CAthDoc &ShowDocument(CAthDoc &&doc) override;
  std::string PromptFileName(bool save, const std::string &suggested) override;
  void DocumentSaved(CAthDoc &doc) override;
  std::vector<const CommandTable *> CommandChain() const;
  QString CurrentDir() const;
  QColor ViewColor() const;

  CAthApp &app_;
  int screenHeight_;
  CDocumentManager docs_;
  CDiary diary_;
  QMdiArea *mdi_ = nullptr;
  QToolBar *toolBar_ = nullptr;
  ToolbarLayout toolbarLayout_;
  QLabel *message_ = nullptr;
  QLabel *indicators_[3] = {};
  std::map<unsigned, QAction *> actions_;
  QList<QKeySequence> accelKeys_;                      // the accelerator table's keys
  std::map<unsigned, std::vector<QMenu *>> menuBars_;  // menu id → its top-level popups
  std::vector<QMenu *> recentMenus_;                   // the File popups holding the recent-file list
  std::map<QMenu *, QAction *> recentMarkers_;
  std::vector<QAction *> recentActions_;
  QMenu *windowMenu_ = nullptr;
  std::vector<QAction *> windowListActions_;
  unsigned currentMenu_ = 0;
  std::unique_ptr<FrameContext> frameContext_;
  CommandTable frameTable_;
  CommandTable appTable_;
  QPointer<CDocWindow> lastActive_;
  QString frameTitle_;
  QString shownIdleText_;
  bool closing_ = false;
};

}  // namespace mw::gui
