/*
 * Turns the text of a menu resource into a tree of menu items and a flat list of accelerators.
 * ParseMenuResource takes one line at a time: Word cuts off the keyword and operands, Number and
 * QuotedText convert them, and a stack of item lists tells which popup the next item goes into. A
 * malformed line ends the parse with kBadFormat, and no partial menu is returned.
 */
#include "platform/menu_resource.h"

#include <charconv>

#include "platform/resources.h"

namespace mw {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first blank-separated word.
std::string_view Word(std::string_view &s) {
  s = Trim(s);
  std::size_t end = s.find_first_of(" \t");
  std::string_view w = s.substr(0, end);
  s = end == std::string_view::npos ? std::string_view() : Trim(s.substr(end));
  return w;
}

// The whole word has to be digits that fit: "12x", "-1" and an empty word are refused.
bool Number(std::string_view w, unsigned &out) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && p == w.data() + w.size();
}

bool QuotedText(std::string_view s, std::string &out) {
  s = Trim(s);
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  s = s.substr(1, s.size() - 2);
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash gives the next character as it is, except that t becomes a tab; one at the very
    // end stands for itself.
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      out.push_back(n == 't' ? '\t' : n);
    } else {
      out.push_back(s[i]);
    }
  }
  return true;
}

}  // namespace

Result<MenuResource> ParseMenuResource(std::string_view text) {
  const Error bad(ErrorKind::kBadFormat);
  MenuResource menu;
  std::vector<std::vector<MenuItem> *> open;  // the item lists being filled, innermost last
  bool started = false;
  while (!text.empty()) {
    std::size_t eol = text.find('\n');
    std::string_view line = Trim(text.substr(0, eol));
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    if (line.empty() || line.front() == '#') continue;
    std::string_view rest = line;
    std::string_view keyword = Word(rest);
    if (!started) {
      if (keyword != "MENU" || !Number(Word(rest), menu.id)) return bad;
      started = true;
      open.push_back(&menu.popups);
      continue;
    }
    if (keyword == "ACCEL") {
      Accelerator a;
      a.key = std::string(Word(rest));
      if (a.key.empty() || !Number(Word(rest), a.command)) return bad;
      menu.accelerators.push_back(std::move(a));
      continue;
    }
    if (keyword == "END") {
      if (open.size() < 2) return bad;
      open.pop_back();
      continue;
    }
    MenuItem item;
    if (keyword == "POPUP") {
      item.kind = MenuItem::Kind::kPopup;
      if (!QuotedText(rest, item.text)) return bad;
    } else if (keyword == "ITEM") {
      if (!Number(Word(rest), item.id) || !QuotedText(rest, item.text)) return bad;
    } else if (keyword == "SEPARATOR") {
      item.kind = MenuItem::Kind::kSeparator;
    } else if (keyword == "RECENT") {
      item.kind = MenuItem::Kind::kRecentFiles;
    } else {
      return bad;
    }
    if (open.size() == 1 && item.kind != MenuItem::Kind::kPopup) return bad;  // the bar holds popups only
    open.back()->push_back(std::move(item));
    // The pointers in open stay valid because only the innermost list grows: a parent list gets no
    // new item, and so does not move its popups, until END has popped the child's list.
    if (open.back()->back().kind == MenuItem::Kind::kPopup) open.push_back(&open.back()->back().items);
  }
  // Empty text leaves started unset, and a popup without END leaves more than the bar on the
  // stack.
  if (!started || open.size() != 1) return bad;
  return menu;
}

Result<MenuResource> LoadMenuResource(unsigned id) {
  return ParseMenuResource(EmbeddedResource("menus/" + std::to_string(id) + ".menu"));
}

}  // namespace mw
