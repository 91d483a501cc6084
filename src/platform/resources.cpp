#include "platform/resources.h"

#include <algorithm>

namespace mw {

std::string_view EmbeddedResource(std::string_view path) {
  using platform::detail::kEmbedded;
  using platform::detail::kEmbeddedCount;
  // The generator writes the table sorted by path.
  const auto *end = kEmbedded + kEmbeddedCount;
  const auto *it =
      std::lower_bound(kEmbedded, end, path, [](const auto &e, std::string_view p) { return e.path < p; });
  if (it != end && it->path == path) return it->bytes;
  return {};
}

}  // namespace mw
