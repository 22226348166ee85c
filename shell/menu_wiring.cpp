#include "shell/menu_wiring.h"

#include "common/records.h"
#include "fit/fit_func_window.h"
#include "fit/fit_session.h"
#include "fit/output_format.h"
#include "input/zornik.h"
#include "platform/surface.h"
#include "plot/hooks.h"
#include "shell/history_close.h"
#include "shell/menu_callbacks.h"
#include "shell/menu_command.h"
#include "shell/menu_state.h"
#include "shell/series_menus.h"

namespace vexa {

void wireMenus() {
  plotHooks().GRAYMENUS = [] { GRAYMENUS(); };
  plotHooks().ENABLEMENUS = [] { ENABLEMENUS(); };

  MenuHooks& m = menuHooks();
  m.ZORNIK = [](int code) { ZORNIK(code); };
  // The menu command already runs on the executor under the guard: the fit runs inside it,
  // between its focus and bracket, not as a command of its own.
  m.fitCommand = [](int code) {
    records().cmdword.ICMD = code;
    ZORAPP(4);
  };
  m.initFonts = [] { return fontFamilyCount(); };
  m.SUBCOG = [](bool) { subCogMenu(); };
  m.POLYDATAFIT = [] { polyDataFitMenu(); };
  m.NONSPECFUNC = [] { nonSpecFuncMenu(); };
  m.SUBPOLYREF = [] { subPolyRefMenu(); };
  m.OUTFORMAT = [] { OUTFORMAT_dialog(); };

  barPartHooks().addSeriesMenus = [] { addSeriesMenus(); };
  barPartHooks().addSetMenus = [](int items) { addSetMenus(items); };
  setSeriesRoutines(&SUBGETNEXT, &SUBGETPREV, &SUBAUTOFIT);
  setSetMenuRoutines({&SUBACTSHOW, &SUBACT, &SUBACTN, &SUBACTP, &SUBOFF, &SUBARIO, &SUBSHIFTSET});
  installSeriesMenuHooks();

  installHistoryOnClose();
}

}  // namespace vexa
