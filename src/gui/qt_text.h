#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/string_table.h"

// The core's UTF-8 texts as Qt's, and back.
namespace mw::gui {

inline QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A text of the string table.
inline QString StringQ(unsigned id) {
  return Q(LoadString(id));
}

inline std::string U(const QString &s) {
  return s.toStdString();
}

}  // namespace mw::gui
