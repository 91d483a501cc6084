// The USDA food library, linked in whole. The bytes lie in read-only memory that the system maps on
// demand, so the program pays nothing for them until the library is first read.

#include <string_view>

extern "C" {
extern const char mw_usda_sr24_begin[];
extern const char mw_usda_sr24_end[];
}

__asm__(
    ".section .rodata\n"
    ".balign 16\n"
    ".global mw_usda_sr24_begin\n"
    "mw_usda_sr24_begin:\n"
    ".incbin \"" MW_USDA_RESOURCE
    "\"\n"
    ".global mw_usda_sr24_end\n"
    "mw_usda_sr24_end:\n"
    ".byte 0\n"
    ".previous\n");

namespace mw {

std::string_view UsdaTableResource() {
  return std::string_view(mw_usda_sr24_begin,
                          static_cast<std::size_t>(mw_usda_sr24_end - mw_usda_sr24_begin));
}

}  // namespace mw
