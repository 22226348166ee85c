#include "platform/beep.h"

#include "platform/gui.h"
#include "platform/test_mode.h"

#include <QApplication>

#include <string>

namespace vexa {

void beep(int frequencyHz, int durationMs) {
  testmode::record("beep", std::to_string(frequencyHz), std::to_string(durationMs));
  if (testmode::active()) return;
  postToGui([] { QApplication::beep(); });
}

}  // namespace vexa
