// The program's frame and its window set-up alone, for the tests on a Wayland desktop, which
// has no pointer to press the title bar's buttons with: the set-up runs as in the program, and
// each line of the standard input then does what a button of the title bar does ("restore",
// "maximize"). Argument 1 is the bound of the wait for the desktop's answer, in ms. One line
// says when the windows are laid out. It runs until it is ended.

#include "common/records.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "shell/initialsettings.h"
#include "shell/window_setup.h"

#include <QApplication>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QWindow>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vexa::initGui();
  vexa::createFrame();
  vexa::INITIALSETTINGS();
  vexa::showFrame();
  if (argc > 1) vexa::setFrameAnswerBound(std::atoi(argv[1]));

  // On a thread of its own, as the program's thread runs it.
  std::thread setUp([] {
    if (!vexa::ZORWSETUP()) return;
    const vexa::WINMETRICS& w = vexa::records().winmetrics;
    std::printf("laid out: %d columns, %d rows\n", w.ICOLS, w.IROWS);
    std::fflush(stdout);
  });

  std::string pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      input.setEnabled(false);  // it runs on until it is ended
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      QWindow* frame = vexa::frameWindow()->windowHandle();
      if (line == "restore") frame->setWindowState(Qt::WindowNoState);
      if (line == "maximize") frame->setWindowState(Qt::WindowMaximized);
    }
  });
  const int rc = QApplication::exec();
  vexa::shutdownRuntime();
  setUp.join();
  return rc;
}
