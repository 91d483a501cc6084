#pragma once

#include <QColor>
#include <QMdiSubWindow>
#include <QString>

#include "data/diet_document.h"
#include "platform/command_table.h"

namespace mw::gui {

class CMainFrame;

// One open day: an MDI child window owning its document and the view that shows it.
class CDocWindow : public QMdiSubWindow {
  Q_OBJECT
 public:
  CDocWindow(CMainFrame &frame, CAthDoc doc, QColor viewColor);
  ~CDocWindow() override;

  CAthDoc &Document() { return doc_; }
  const CAthDoc &Document() const { return doc_; }
  QWidget *View() const { return view_; }

  // The document's commands (save, save as, close), and the view's while it has a table of its own.
  const CommandTable &DocCommands() const { return docCommands_; }
  const CommandTable *ViewCommands() const { return viewCommands_; }
  void SetViewCommands(const CommandTable *table) { viewCommands_ = table; }

  // The caption from the document's title.
  void UpdateTitle();
  // The document as a clean absolute path, empty for a new day.
  QString FilePath() const;

  // After the frame has asked about every document at shutdown: close without asking again.
  void CloseWithoutPrompt();

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  // "Export Day as CSV...": the day's entries to a CSV file the user names.
  void ExportCsv();

  CMainFrame &frame_;
  CAthDoc doc_;
  QWidget *view_;
  CommandTable docCommands_;
  const CommandTable *viewCommands_ = nullptr;
  bool prompted_ = false;
};

}  // namespace mw::gui
