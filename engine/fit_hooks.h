#pragma once

// What the fit driver and the peak ordering ask of the window side: the busy
// cursor, the status line and the "Set fixed parameters free" notice. The app
// wires the functions; unset ones are recorded, so the engine runs headless.

#include <functional>
#include <string>
#include <vector>

namespace vexa {

struct FitHooks {
  std::function<void(int)> cursor;                     // 2 busy, -1 restore the previous one
  std::function<void(const std::string&, int)> status;  // flag 1 show the text, 0 the default text
  std::function<void()> notice;                        // dialog 164, modal

  std::vector<std::string> calls;  // requests made while the matching function is unset

  void setCursor(int request) {
    if (cursor) cursor(request);
    else calls.push_back("cursor " + std::to_string(request));
  }
  void setStatus(const std::string& text, int flag) {
    if (status) status(text, flag);
    else calls.push_back("status " + std::to_string(flag) + (text.empty() ? "" : " " + text));
  }
  void showNotice() {
    if (notice) notice();
    else calls.push_back("notice 164");
  }
};

}  // namespace vexa
