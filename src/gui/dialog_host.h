#pragma once

#include <QString>
#include <functional>

#include "platform/dialog.h"
#include "platform/ui_services.h"

class QWidget;

namespace mw::gui {

// Builds a modal QDialog from the model's template, forwards every widget event to the model by
// control id, refreshes the widgets from the model after each event, and returns the model's result.
int RunModalDialog(CDialog &dlg, QWidget *parent);

// Renders the dialog as it first appears (after OnInitDialog) into a PNG file, without showing it.
bool SaveDialogScreenshot(CDialog &dlg, const QString &pngPath);

// The user-interface services of the program: message boxes with the application's title, modal
// dialogs through RunModalDialog, popup menus, help.
class QtUiServices : public UiServices {
 public:
  explicit QtUiServices(QWidget *mainWindow = nullptr) : main_(mainWindow) {}
  void SetMainWindow(QWidget *w) { main_ = w; }
  void SetHelpHandler(std::function<void(unsigned)> h) { help_ = std::move(h); }

  MessageAnswer MessageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                           MessageButtons buttons) override;
  int RunModal(CDialog &dlg) override;
  unsigned TrackPopupMenu(const PopupMenu &menu) override;
  void ShowHelp(unsigned contextId) override;
  std::string AppTitle() const override;

 private:
  QWidget *main_;
  std::function<void(unsigned)> help_;
};

}  // namespace mw::gui
