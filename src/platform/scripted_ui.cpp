/*
 * Plays the person at the user interface: each request is logged first, then answered from what
 * the test prepared. Message boxes and menus take the front of their queue, while a dialog runs to
 * its end inside RunModal.
 */
#include "platform/scripted_ui.h"

#include <stdexcept>

#include "platform/dialog.h"

namespace mw {

MessageAnswer ScriptedUi::MessageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                                     MessageButtons buttons) {
  messages.push_back({std::string(text), std::string(caption), icon, buttons});
  if (!answers.empty()) {
    MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  return buttons == MessageButtons::kOk || buttons == MessageButtons::kOkCancel ? MessageAnswer::kOk
                                                                                : MessageAnswer::kYes;
}

int ScriptedUi::RunModal(CDialog &dlg) {
  // Logged before BeginModal, so a dialog that fails to start is listed too.
  modalDialogs.push_back(dlg.TemplateId());
  if (!dlg.BeginModal()) return -1;
  // The dialog may have ended during BeginModal, and then the callback is skipped.
  if (!dlg.IsEnded() && onModal) onModal(dlg);
  if (!dlg.IsEnded()) dlg.PressEscape();
  if (!dlg.IsEnded()) dlg.EndDialog(IDCANCEL);  // a dialog that refuses Escape is closed all the same
  return dlg.Result();
}

unsigned ScriptedUi::TrackPopupMenu(const PopupMenu &menu) {
  popups.push_back(menu);
  if (popupChoices.empty()) return 0;
  unsigned id = popupChoices.front();
  // Removed before the check, so a choice that throws is not left for the next menu.
  popupChoices.pop_front();
  // A person can choose only what the menu offers; anything else is a fault in the test's script.
  for (const auto &item : menu.items)
    if (item.id == id && id != 0 && !item.separator && !item.grayed) return id;
  throw std::invalid_argument("popup menu has no item " + std::to_string(id));
}

std::vector<std::string> ScriptedUi::MessageTexts() const {
  std::vector<std::string> texts;
  for (const auto &m : messages) texts.push_back(m.text);
  return texts;
}

// Clears the records only; queued answers, popup choices and onModal stay.
void ScriptedUi::Clear() {
  messages.clear();
  modalDialogs.clear();
  popups.clear();
  helpContexts.clear();
}

}  // namespace mw
