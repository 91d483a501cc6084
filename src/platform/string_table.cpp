/*
 * Builds a map from number to text out of the embedded string files and serves lookups from it.
 * The first lookup parses the files through Table; later ones reuse the same map. Formatting is a
 * separate pass over a finished text, with FormatString joining the two.
 */
#include "platform/string_table.h"

#include <cctype>
#include <charconv>
#include <unordered_map>

#include "platform/resources.h"

namespace mw {
namespace {

std::string Unescape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\\' && i + 1 < raw.size()) {
      char n = raw[++i];
      if (n == 'n')
        c = '\n';
      else if (n == 't')
        c = '\t';
      else if (n == '\\')
        c = '\\';
      else {
        // An unknown escape keeps its backslash, so \q stays \q; a lone backslash at the end is
        // also kept.
        out.push_back('\\');
        c = n;
      }
    }
    out.push_back(c);
  }
  return out;
}

const std::unordered_map<unsigned, std::string> &Table() {
  // Built once and never changed afterwards, so the views LoadString returns stay valid until the
  // program's static objects are destroyed.
  static const std::unordered_map<unsigned, std::string> table = [] {
    std::unordered_map<unsigned, std::string> t;
    ForEachEmbeddedResource("strings/", [&](std::string_view, std::string_view bytes) {
      while (!bytes.empty()) {
        std::size_t eol = bytes.find('\n');
        std::string_view line = bytes.substr(0, eol);
        bytes = eol == std::string_view::npos ? std::string_view() : bytes.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        // A string code names starts with its name (for the generated string_ids.h), then a tab.
        if (std::isalpha(static_cast<unsigned char>(line[0]))) {
          const std::size_t tab = line.find('\t');
          if (tab == std::string_view::npos) continue;
          // "NAME\t12\tHello" becomes "12\tHello" and then reads like an unnamed line.
          line.remove_prefix(tab + 1);
        }
        unsigned id = 0;
        auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), id);
        if (ec != std::errc() || p == line.data() + line.size() || *p != '\t') continue;
        // emplace keeps the first text when a number occurs twice.
        t.emplace(id, Unescape(line.substr(static_cast<std::size_t>(p - line.data()) + 1)));
      }
    });
    return t;
  }();
  return table;
}

}  // namespace

std::string_view LoadString(unsigned id) {
  const auto &t = Table();
  auto it = t.find(id);
  return it == t.end() ? std::string_view() : std::string_view(it->second);
}

bool HasString(unsigned id) {
  return Table().count(id) != 0;
}

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size() + 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      char n = text[i + 1];
      if (n == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
      if (n >= '1' && n <= '9') {
        auto k = static_cast<std::size_t>(n - '1');
        // A marker without an argument vanishes: %3 with two arguments adds nothing. Inserted text
        // is not scanned again, so a %1 inside an argument stays.
        if (k < args.size()) out.append(*(args.begin() + k));
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string FormatString(unsigned id, std::initializer_list<std::string_view> args) {
  return FormatText(LoadString(id), args);
}

}  // namespace mw
