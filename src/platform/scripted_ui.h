#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui_services.h"

namespace mw {

// UI services for tests: records what was said and asked, answers from queues, and lets the test
// drive every child dialog through a callback.
class ScriptedUi : public UiServices {
 public:
  struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::kNone;
    MessageButtons buttons = MessageButtons::kOk;
  };

  explicit ScriptedUi(std::string appTitle = "Mealwright") : title_(std::move(appTitle)) {}

  MessageAnswer MessageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                           MessageButtons buttons) override;
  // Starts the dialog, hands it to onModal, and cancels it (Escape) if the callback left it open.
  int RunModal(CDialog &dlg) override;
  unsigned TrackPopupMenu(const PopupMenu &menu) override;
  void ShowHelp(unsigned contextId) override { helpContexts.push_back(contextId); }
  std::string AppTitle() const override { return title_; }

  // Answers to message boxes, in order; when none is queued, the first button (OK or Yes).
  std::deque<MessageAnswer> answers;
  // Choices for popup menus, in order; when none is queued, nothing is chosen (0). A choice the
  // menu does not offer throws std::invalid_argument.
  std::deque<unsigned> popupChoices;
  // Plays the person in each modal dialog.
  std::function<void(CDialog &)> onModal;

  std::vector<ShownMessage> messages;
  std::vector<unsigned> modalDialogs;  // template ids, in the order they ran
  std::vector<PopupMenu> popups;
  std::vector<unsigned> helpContexts;

  std::vector<std::string> MessageTexts() const;
  std::string LastMessage() const { return messages.empty() ? std::string() : messages.back().text; }
  void Clear();

 private:
  std::string title_;
};

}  // namespace mw
