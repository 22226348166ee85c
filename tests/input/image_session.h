#pragma once

// A session ready for image input: the image dialogs' callbacks of the shell, an 800 x 592
// graphics window, and WinView/WinSpec files of 2-byte unsigned pixels made on request.

#include <functional>
#include <string>

#include "input/image_window.h"
#include "platform/surface.h"
#include "session_fixture.h"
#include "shell/dialog_titles.h"

namespace vexa::test {

class ImageSession : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    ZORNIK(0);
    ZORNIK(1);
    imageDialogHooks() = {CBINIT, CBTITLE, CBTITLE3D};
    surface(0).resize(800, 592);
    surface(0).setCellSize(8, 16);
    surface(0).setTextGrid(100, 37);
  }
  void TearDown() override {
    imageDialogHooks() = {};
    Session::TearDown();
  }
  // A WinView/WinSpec file of 2-byte unsigned pixels f(column, row); INFO(5) = 1 says that
  // its background is already subtracted.
  std::string spe(const std::string& name, int W, int H, const std::function<int(int, int)>& f, int info5 = 0) {
    std::string b(4100, '\0');
    auto put16 = [&b](std::size_t at, int v) {
      b[at] = static_cast<char>(v & 0xFF);
      b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    put16(42, W);
    put16(108, 3);
    put16(150, info5);
    put16(656, H);
    for (int r = 1; r <= H; ++r)
      for (int c = 1; c <= W; ++c) {
        const int v = f(c, r);
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>((v >> 8) & 0xFF));
      }
    return write(name, b);
  }
};

}  // namespace vexa::test
