#include "input/zornik.h"

#include <string>

#include "common/records.h"
#include "fit/fit_func_window.h"
#include "input/binary_export.h"
#include "input/file_series.h"
#include "input/input_dialogs.h"
#include "input/input_hooks.h"
#include "input/session_end.h"
#include "input/set_menu_routines.h"
#include "input/view_commands.h"
#include "input/weights_command.h"
#include "plot/hooks.h"
#include "platform/executor.h"
#include "platform/test_mode.h"

namespace vexa {

void ZORNIK(int code) {
  // Calls from inside the running command nest; any other caller waits its turn.
  CommandLock guard;
  if (testmode::active()) testmode::record("zornik", "", std::to_string(code));
  wireFormatsUi();
  switch (code) {
    case 0: startDefaults(); break;
    case 1: resetBeforeInput(); break;
    case 2: readIniCommand(); break;
    case 4: formatDialogCommand(); break;
    case 5: readInputCommand(); break;
    case 6: afterInputCommand(); break;
    case 7: showSeriesFileCommand(); break;
    case 8: endOfSession(); break;
    case 9: quitCommand(); break;
    case 18: case 23: break;
    case 25: case 26: case 27: case 28: case 29: case 30: case 31: case 47: case 49:
      runSetCode(code);
      break;
    case 34: nextFileCommand(); break;
    case 35: previousFileCommand(); break;
    case 42: writeBinaryCommand(); break;
    case 43:
      weightsCommand(records(), {[] { inputHooks().ZORAPP(4); }, [] { plotHooks().CLEAR02(0); }});
      break;
    case 52: polyDataFitSession(); break;
    default:
      if (viewCommand(code)) break;
      startDefaults();
      break;
  }
  // Scratch arrays are containers owned by each body and go with it.
}

}  // namespace vexa
