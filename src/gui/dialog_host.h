#pragma once

#include <QFont>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/dialog.h"
#include "platform/ui_services.h"

namespace mw::gui {

// Builds a modal QDialog from the model's template, forwards every widget event to the model by
// control id, refreshes the widgets from the model after each event, and returns the model's result:
// -1 when the dialog could not be made or was closed from outside (the application quitting).
int RunModalDialog(CDialog &dlg, QWidget *parent);

// Renders the dialog as it first appears (after OnInitDialog) into a PNG file, without showing it.
bool SaveDialogScreenshot(CDialog &dlg, const QString &pngPath);

// The installed font closest to a template's face, at its point size.
QFont DialogFont(const DialogTemplate &t);
// One dialog unit is a quarter of base.width() across and an eighth of base.height() down.
QSize DialogBaseUnits(const QFont &font);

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
  // The locale's own long date, names and first day of the week.
  std::string DateText(const CalendarDate &date, DateForm form) const override;
  int FirstDayOfWeek() const override;

 private:
  QWidget *Parent() const;

  QPointer<QWidget> main_;
  std::function<void(unsigned)> help_;
};

}  // namespace mw::gui
