#pragma once

// Work on a shown dialog runs on the GUI thread; on a record alone, anywhere.

#include "dialogs/backend.h"
#include "dialogs/records.h"

namespace vexa {

template <class F>
auto dlgOnGui(const DLGREC& dlg, F&& f) -> decltype(f()) {
  if (dlg.window == 0) return f();
  if constexpr (std::is_void_v<decltype(f())>) {
    dlgPlatform().runOnGui([&] { f(); });
  } else {
    decltype(f()) r{};
    dlgPlatform().runOnGui([&] { r = f(); });
    return r;
  }
}

}  // namespace vexa
