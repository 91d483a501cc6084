#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace mw {

// The numbered string table: every text the user sees, from resources/strings/*.tsv.
// Each line is "<id>\t<text>"; in the text, \n, \t and \\ stand for a line break, a tab and a backslash.

// The text with this number, or an empty view when there is none.
std::string_view LoadString(unsigned id);
bool HasString(unsigned id);

// Replaces %1 … %9 in the text by the arguments, in order; "%%" is a single "%".
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> args);
std::string FormatString(unsigned id, std::initializer_list<std::string_view> args);

}  // namespace mw
