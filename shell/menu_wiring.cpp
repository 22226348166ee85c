#include "shell/menu_wiring.h"

#include "input/zornik.h"
#include "plot/hooks.h"
#include "shell/history_close.h"
#include "shell/menu_callbacks.h"
#include "shell/menu_command.h"
#include "shell/menu_state.h"

#if __has_include("shell/series_menus.h")
#include "shell/series_menus.h"
#define VEXA_HAVE_SERIES_MENUS 1
#endif

#if __has_include("fit/fit_session.h")
#include "fit/fit_session.h"
#define VEXA_HAVE_FIT_SESSION 1
#endif

#include "common/records.h"

#include <QFontDatabase>
#include <QStringList>

namespace vexa {

void wireMenus() {
  plotHooks().GRAYMENUS = [] { GRAYMENUS(); };
  plotHooks().ENABLEMENUS = [] { ENABLEMENUS(); };

  MenuHooks& m = menuHooks();
  m.ZORNIK = [](int code) { ZORNIK(code); };
#ifdef VEXA_HAVE_FIT_SESSION
  // The menu command already runs on the executor under the guard: the fit runs inside it,
  // between its focus and bracket, not as a command of its own.
  m.fitCommand = [](int code) {
    records().cmdword.ICMD = code;
    ZORAPP(4);
  };
#endif
  m.initFonts = [] { return static_cast<int>(QFontDatabase::families().size()); };

#ifdef VEXA_HAVE_SERIES_MENUS
  barPartHooks().addSeriesMenus = [] { addSeriesMenus(); };
  barPartHooks().addSetMenus = [](int items) { addSetMenus(items); };
  setSeriesRoutines(&SUBGETNEXT, &SUBGETPREV, &SUBAUTOFIT);
  setSetMenuRoutines({&SUBACTSHOW, &SUBACT, &SUBACTN, &SUBACTP, &SUBOFF, &SUBARIO, &SUBSHIFTSET});
#endif

  installHistoryOnClose();
}

}  // namespace vexa
