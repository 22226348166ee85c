#pragma once

// Before a print dialog the print server is asked once, within its patience. One that does not
// answer is told to the user, and for the rest of the print no call of this thread or of the GUI
// thread, where the dialog runs, asks it again, Qt's own included: the dialog offers a PDF file
// only. One that cannot be reached is not asked again either; the dialog offers a PDF file, as
// where there is no printer. No print call of either thread asks the user for a password.

#include <optional>

#include "platform/print_job.h"

namespace vexa {

class PrintServerGuard {
 public:
  PrintServerGuard();
  ~PrintServerGuard();
  PrintServerGuard(const PrintServerGuard&) = delete;
  PrintServerGuard& operator=(const PrintServerGuard&) = delete;

 private:
  std::optional<NoPrintServer> here_;
  std::optional<NoPrintServer> gui_;  // made and ended on the GUI thread
};

}  // namespace vexa
