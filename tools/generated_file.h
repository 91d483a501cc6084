#pragma once

// What the table generators under tools/ share: their output is either written, or compared byte for
// byte with the committed file, which is how a test shows that the committed file is reproduced.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace mw::tools {

inline std::optional<std::string> ReadWholeFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// With checkPath, compares the generated text with that file (exit status 1 when they differ);
// otherwise writes it to outputPath, beside it first so that a failed write never leaves half a file.
inline int WriteOrCheck(std::string_view tool, const std::string &text, const std::string &outputPath,
                        const std::string &checkPath) {
  if (!checkPath.empty()) {
    auto existing = ReadWholeFile(checkPath);
    if (!existing) {
      std::cerr << tool << ": cannot read " << checkPath << "\n";
      return 1;
    }
    if (*existing != text) {
      std::cerr << tool << ": " << checkPath << " differs from the generated output\n";
      return 1;
    }
    return 0;
  }
  const std::string tmp = outputPath + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::cerr << tool << ": cannot write " << tmp << "\n";
      return 2;
    }
  }
  if (std::rename(tmp.c_str(), outputPath.c_str()) != 0) {
    std::cerr << tool << ": cannot replace " << outputPath << "\n";
    return 2;
  }
  return 0;
}

}  // namespace mw::tools
