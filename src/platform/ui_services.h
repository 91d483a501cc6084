#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar_date.h"
#include "platform/geometry.h"

namespace mw {

class CDialog;

enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
// kDefault is the framework's choice: an exclamation mark with OK and OK/Cancel, a question mark
// with Yes/No and Yes/No/Cancel.
enum class MessageIcon { kDefault, kNone, kInformation, kExclamation, kQuestion, kStop };
enum class MessageAnswer { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

// How a date is written for the user: "Friday, 25 December 2026", "Fri 25 Dec", "December 2026".
enum class DateForm { kLong, kShort, kMonth };

MessageIcon ResolveMessageIcon(MessageIcon icon, MessageButtons buttons);

// A menu built at run time and opened at a point. Items with id 0 carry no command: they are
// titles and notes, shown but never chosen.
struct PopupItem {
  unsigned id = 0;
  std::string text;
  bool separator = false;
  bool grayed = false;
  bool checked = false;
};

struct PopupMenu {
  enum class Align { kLeft, kCenter, kRight };  // which edge of the menu (or its middle) is at `at`
  std::vector<PopupItem> items;
  Point at;  // top of the menu, in the client coordinates of the window that opens it
  Align align = Align::kLeft;
  bool rightButton = false;  // items are chosen with the right mouse button
};

// What dialogs and views ask of the user interface beyond their own controls. The program gives the
// Qt implementation; tests give ScriptedUi.
class UiServices {
 public:
  virtual ~UiServices() = default;

  virtual MessageAnswer MessageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                                   MessageButtons buttons) = 0;
  // Runs a dialog modally: calls dlg.BeginModal(), lets the user work until the dialog ends and
  // returns its result; -1 when the dialog could not be made.
  virtual int RunModal(CDialog &dlg) = 0;
  // Opens the menu and returns the id of the chosen item, 0 when none was chosen.
  virtual unsigned TrackPopupMenu(const PopupMenu &menu) = 0;
  // Opens the help file at a context number.
  virtual void ShowHelp(unsigned contextId) = 0;
  virtual std::string AppTitle() const = 0;

  // The user's locale: a date in words, and the day a week starts on (0 Sunday … 6 Saturday). The
  // defaults are English with weeks from Monday; the program gives the locale's own.
  virtual std::string DateText(const CalendarDate &date, DateForm form) const;
  virtual int FirstDayOfWeek() const { return 1; }

  // The framework's message box: the application's title as the caption.
  MessageAnswer Message(std::string_view text, MessageButtons buttons = MessageButtons::kOk,
                        MessageIcon icon = MessageIcon::kDefault);
};

// Help context numbers: a command's topic and a dialog's topic.
inline constexpr unsigned kHelpCommandBase = 0x10000;
inline constexpr unsigned kHelpDialogBase = 0x20000;

}  // namespace mw
