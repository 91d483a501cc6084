#include "platform/ui_services.h"

namespace mw {

MessageIcon ResolveMessageIcon(MessageIcon icon, MessageButtons buttons) {
  if (icon != MessageIcon::kDefault) return icon;
  return buttons == MessageButtons::kOk || buttons == MessageButtons::kOkCancel ? MessageIcon::kExclamation
                                                                                : MessageIcon::kQuestion;
}

MessageAnswer UiServices::Message(std::string_view text, MessageButtons buttons, MessageIcon icon) {
  return MessageBox(text, AppTitle(), ResolveMessageIcon(icon, buttons), buttons);
}

}  // namespace mw
