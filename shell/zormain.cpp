#include "shell/zormain.h"

#include "common/inputchoice.h"
#include "common/paths.h"
#include "common/records.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "shell/initialsettings.h"
#include "shell/menu_state.h"
#include "shell/submenu_commands.h"
#include "shell/submenus.h"
#include "shell/window_setup.h"

#include <mutex>

namespace vexa {

namespace {

constexpr int kMaxArguments = 100;

std::mutex gHooksMutex;
StartupHooks gHooks;

StartupHooks hooks() {
  std::lock_guard lock(gHooksMutex);
  return gHooks;
}

// Every menu but "Help" stays inert until the first data set is in.
void grayAllButHelp() {
  const int help = menuCount();
  for (int m = 1; m < help; ++m) modifyMenuState(m, 0, MenuState::Grayed);
  records().menustate.MENUSBUSY = true;
}

void runStartup(std::span<const std::string> arguments, const StartupHooks& h) {
  auto& in = records().inputchoice;
  // The whole start-up is one command: nothing from the menus or the mouse interleaves.
  CommandLock guard;
  grayAllButHelp();
  // The command thread starts now, once: if the system refuses it, no menu command could
  // ever run, so the program ends after the executor's message.
  if (!submitCommand(0, [](int) {})) {
    stopProgram();
    return;
  }

  in.PROGDIR = programDir();
  CommandLineFile file = joinArguments(arguments);
  // The start-up moves the working directory to the last data file's; a name given
  // relative to where the program was started is opened in its absolute form, so that
  // form is the one that must fit.
  if (file.CMDLINEFILE) {
    file.DATAFILE = absoluteName(file.DATAFILE);
    if (file.DATAFILE.size() > static_cast<std::size_t>(InputChoice::kPathLength)) {
      file = CommandLineFile{};
      file.tooLong = true;
    }
  }
  in.DATAFILE = file.DATAFILE;
  in.CMDLINEFILE = file.CMDLINEFILE;
  if (file.tooLong)
    messageBox("Open Error",
               "Sorry, the file name on the command line is longer than 256 characters!");

  setStatusText(StatusText::Running, "Vexa");

  h.zornik(2);
  if (shuttingDown()) return;
  h.zornik(0);
  if (shuttingDown()) return;
  // A session routine that leaves the windows alone still gets a fitted frame.
  if (records().winmetrics.IWINWPX == 0 && !ZORWSETUP()) return;

  records().pixbuf.PIXBUF.allocate(2 * records().winmetrics.IWINWPX);
  h.zornik(1);
  if (shuttingDown()) return;

  if (!runOnGui([] { return buildSubmenus(); })) {
    messageBox("ERROR", "Could not insert popup menu");
    stopProgram();
    return;
  }
  setPopupDispatcher(h.popupDispatch ? h.popupDispatch : [](int id) { hookproc(HookMessage::Command, id); });

  // The initialisation may have turned on absorption or the log file.
  checkMarks();

  for (;;) {
    if (!in.CMDLINEFILE) h.zornik(4);
    if (shuttingDown()) return;
    h.zornik(5);
    if (shuttingDown()) return;
    if (!in.NEWDATA) break;
    h.zornik(1);
    in.CMDLINEFILE = false;
    if (shuttingDown()) return;
  }
  h.zornik(6);
  records().menustate.MENUSBUSY = false;
}

}  // namespace

CommandLineFile joinArguments(std::span<const std::string> arguments) {
  CommandLineFile f;
  if (arguments.size() < 2 || arguments[1].empty()) return f;
  f.DATAFILE = arguments[1];
  for (std::size_t i = 2; i < arguments.size() && i <= kMaxArguments; ++i) {
    if (arguments[i].empty()) break;
    f.DATAFILE += ' ';
    f.DATAFILE += arguments[i];
  }
  f.CMDLINEFILE = true;
  if (f.DATAFILE.size() > static_cast<std::size_t>(InputChoice::kPathLength)) {
    f = CommandLineFile{};
    f.tooLong = true;
  }
  return f;
}

void setStartupHooks(StartupHooks h) {
  std::lock_guard lock(gHooksMutex);
  gHooks = std::move(h);
}

void ZORMAIN(std::span<const std::string> arguments) {
  const StartupHooks h = hooks();
  try {
    if (h.zornik) runStartup(arguments, h);
  } catch (const GuiGone&) {
    // The frame went while the start-up still ran; nothing is left to do.
  } catch (const ProgramStop&) {
    // The start-up stopped the program itself.
  }
  records().menustate.MENUSBUSY = false;  // also after a start-up cut short
}

}  // namespace vexa
