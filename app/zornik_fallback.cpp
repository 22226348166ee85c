// Built only while the input folder has no session command routine of its own, so that the
// program links and opens its frame: it sets up the windows and takes the command-line file
// by name without reading it.

#include "common/records.h"
#include "input/zornik.h"
#include "platform/menus.h"
#include "shell/window_setup.h"

namespace vexa {

void ZORNIK(int code) {
  auto& in = records().inputchoice;
  switch (code) {
    case 0:
      ZORWSETUP();
      break;
    case 5:
      in.NEWDATA = false;
      in.DATANAME = in.DATAFILE;
      break;
    case 6:
      for (int m = 1; m < menuCount(); ++m)
        if (m != 10) modifyMenuState(m, 0, MenuState::Enabled);
      CHILDWINTITLE();
      break;
    default:
      break;
  }
}

}  // namespace vexa
