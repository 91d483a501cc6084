#pragma once

#include <string_view>

namespace mw {

// Text resources compiled into the program, addressed by their path below resources/
// ("foods.tsv", "strings/data.tsv"). Returns an empty view for an unknown path.
std::string_view EmbeddedResource(std::string_view path);

// Visits every embedded resource whose path starts with prefix, in path order.
template <class F>
void ForEachEmbeddedResource(std::string_view prefix, F &&visit);

namespace platform::detail {
struct EmbeddedEntry {
  std::string_view path;
  std::string_view bytes;
};
extern const EmbeddedEntry kEmbedded[];
extern const std::size_t kEmbeddedCount;
}  // namespace platform::detail

template <class F>
void ForEachEmbeddedResource(std::string_view prefix, F &&visit) {
  for (std::size_t i = 0; i < platform::detail::kEmbeddedCount; ++i) {
    const auto &e = platform::detail::kEmbedded[i];
    if (e.path.starts_with(prefix)) visit(e.path, e.bytes);
  }
}

}  // namespace mw
