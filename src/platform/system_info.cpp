#include "platform/system_info.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>

#include <charconv>
#include <cstdio>
#include <string_view>

namespace mw {
namespace {

// "MemAvailable:   12345 kB" from /proc/meminfo, in bytes; none when the kernel does not give it.
std::optional<std::uint64_t> MemAvailable() {
  std::FILE *f = std::fopen("/proc/meminfo", "re");
  if (!f) return std::nullopt;
  char line[256];
  std::optional<std::uint64_t> out;
  constexpr std::string_view kKey = "MemAvailable:";
  while (std::fgets(line, sizeof line, f)) {
    std::string_view s(line);
    if (!s.starts_with(kKey)) continue;
    s.remove_prefix(kKey.size());
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    std::uint64_t kb = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), kb);
    if (ec == std::errc()) out = kb * 1024;
    break;
  }
  std::fclose(f);
  return out;
}

}  // namespace

std::uint64_t LinuxSystemInfo::FreeMemoryBytes() const {
  if (auto available = MemAvailable()) return *available;
  struct sysinfo si {};
  if (sysinfo(&si) != 0) return 0;
  return (static_cast<std::uint64_t>(si.freeram) + si.bufferram) * si.mem_unit;
}

bool LinuxSystemInfo::HasCoprocessor() const {
// Every processor the program is built for does floating point in hardware unless the compiler was
// told to emulate it.
#if defined(__SOFTFP__) || defined(__riscv_float_abi_soft) || defined(__mips_soft_float)
  return false;
#else
  return true;
#endif
}

std::optional<std::uint64_t> LinuxSystemInfo::FreeDiskBytes() const {
  struct statvfs vfs {};
  if (statvfs(".", &vfs) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

}  // namespace mw
