#pragma once

#include <cstdint>
#include <optional>

namespace mw {

// What the About box tells of the machine. The program gives the Linux implementation; tests give
// fixed figures.
class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // Memory that programs can still have, in bytes.
  virtual std::uint64_t FreeMemoryBytes() const = 0;
  // Whether the processor does floating point in hardware.
  virtual bool HasCoprocessor() const = 0;
  // Free space of the file system that holds the working directory; none when it cannot be read.
  virtual std::optional<std::uint64_t> FreeDiskBytes() const = 0;
};

// The running machine: available memory from the kernel, free space of the current directory's file
// system for an unprivileged user.
class LinuxSystemInfo : public SystemInfo {
 public:
  std::uint64_t FreeMemoryBytes() const override;
  bool HasCoprocessor() const override;
  std::optional<std::uint64_t> FreeDiskBytes() const override;
};

}  // namespace mw
