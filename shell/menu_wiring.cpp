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

#include <QFontDatabase>
#include <QStringList>

namespace vexa {

void wireMenus() {
  plotHooks().GRAYMENUS = [] { GRAYMENUS(); };
  plotHooks().ENABLEMENUS = [] { ENABLEMENUS(); };

  MenuHooks& m = menuHooks();
  m.ZORNIK = [](int code) { ZORNIK(code); };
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
