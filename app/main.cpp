#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/statusbar.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vexa::initGui();
  vexa::createFrame();
  vexa::setFrameTitle("Vexa. Spectrum Analyzer 11.0");
  vexa::setStatusText(vexa::StatusText::Running, "Vexa");
  vexa::setFramePlacement(0, 0, 1024, 768);
  vexa::insertMenuItem(1, 0, vexa::MenuState::Enabled, "Help", nullptr);
  vexa::setWindowListMenu(1);
  vexa::UnitConfig graphics;
  graphics.widthPx = 800;
  graphics.heightPx = 592;
  graphics.cols = 100;
  graphics.rows = 37;
  graphics.title = " ";
  vexa::setUnitConfig(vexa::kGraphicsUnit, graphics);
  vexa::openUnit(vexa::kGraphicsUnit, vexa::UnitKind::Graphics);
  vexa::setUnitButtons(vexa::kGraphicsUnit, false, false, false);
  vexa::showFrame();
  const int rc = app.exec();
  vexa::shutdownRuntime();
  return rc;
}
