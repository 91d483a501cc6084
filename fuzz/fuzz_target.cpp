// One libFuzzer target: MW_FUZZ_CHECK names the reader check it runs (see CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reader_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  mw::reliability::MW_FUZZ_CHECK(std::string_view(reinterpret_cast<const char *>(data), size));
  return 0;
}
