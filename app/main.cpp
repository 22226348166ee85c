#include "dialogs/qt/qt_dialogs.h"
#include "input/zornik.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "shell/initialsettings.h"
#include "shell/program_wiring.h"
#include "shell/program_thread.h"
#include "shell/zormain.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vexa::initGui();
  vexa::createFrame();
  vexa::installQtDialogs();
  vexa::wireProgram();
  vexa::INITIALSETTINGS();
  vexa::showFrame();

  vexa::setStartupHooks({.zornik = &vexa::ZORNIK, .popupDispatch = {}});
  vexa::ProgramThread program(std::vector<std::string>(argv, argv + argc));
  program.start();
  const int rc = app.exec();
  // Releases every wait of the program thread before it is joined.
  vexa::shutdownRuntime();
  program.wait();
  return rc;
}
