#include "platform/print_server.h"

#include <QPrinterInfo>

#include "platform/gui.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

// Qt's print support, made once by the first thread that prints, gives libcups a password prompt
// of its own for that thread: a window, which off the GUI thread never shows and waits for ever.
// It is made here with no server to ask, and then each printing thread asks for no password.
void noPasswordPromptsHere() {
  thread_local bool done = false;
  if (done) return;
  {
    const NoPrintServer none;
    QPrinterInfo::availablePrinterNames();
  }
  noPasswordPrompts();
  done = true;
}

}  // namespace

PrintServerGuard::PrintServerGuard() {
  const bool onGui = isGuiThread();
  noPasswordPromptsHere();
  try {
    if (!onGui) runOnGui(noPasswordPromptsHere);
  } catch (const GuiGone&) {
  }
  const ServerCheck check = checkPrintServer();
  if (check.kind == ServerCheck::Kind::Answered) return;
  if (check.kind == ServerCheck::Kind::Silent)
    messageBox("Printing Error ", "The print server at " + check.server + " does not answer (" + check.reason +
                                      "), so no printer can be chosen now.\nThe print can still go into a PDF "
                                      "file: choose \"Print to File (PDF)\" in the print dialog.");
  here_.emplace();
  try {
    if (!onGui) runOnGui([this] { gui_.emplace(); });
  } catch (const GuiGone&) {
  }
}

PrintServerGuard::~PrintServerGuard() {
  try {
    if (gui_) runOnGui([this] { gui_.reset(); });
  } catch (const GuiGone&) {
  }
}

}  // namespace vexa
