#pragma once

#include <sys/types.h>

#include <string>

namespace mw::desktop {

// A real desktop for the scenarios: an X server of its own on the first free display and a window
// manager on it. Both are stopped by their process ids when the session ends, and by the kernel
// should the test process die first.
class DesktopSession {
 public:
  DesktopSession() = default;
  ~DesktopSession();
  DesktopSession(const DesktopSession &) = delete;
  DesktopSession &operator=(const DesktopSession &) = delete;

  // Starts both at the screen size and points DISPLAY at them; an empty text, or what went wrong.
  std::string Start(int width, int height);
  void Stop();
  const std::string &Display() const { return display_; }

 private:
  pid_t server_ = 0;
  pid_t manager_ = 0;
  std::string display_;
  std::string dir_;
};

}  // namespace mw::desktop
