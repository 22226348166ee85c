#pragma once

// Scripted answers to dialogs in the platform's test mode: queued per template id
// (answer kind "dialog <id>"), performed on the real widgets as a user would once the
// dialog is open, each step posted after the previous one returned. What each dialog
// showed and did is recorded; a dialog without an answer, or still open after it,
// counts as unanswered and is closed, so nothing hangs.
//
//   dlgScript().dialog(202).setText(1327, "12.5").click(1341).select(1437, 9).click(1);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/records.h"

namespace vexa {

class DlgWindow;

enum class DlgKey { Esc, Enter, F1 };

class DlgAnswer {
 public:
  DlgAnswer& setText(int id, std::string text);
  DlgAnswer& click(int id);
  DlgAnswer& select(int id, int item);  // item from 1
  DlgAnswer& scroll(int id, int request, int position = 0);
  DlgAnswer& tab(int id, int k);        // tab from 1
  DlgAnswer& key(DlgKey k);
  // A look at the open dialog between steps (for tests that check what it shows).
  DlgAnswer& look(std::function<void(DLGREC&)> f);

  using Step = std::function<void(DlgWindow&)>;
  std::vector<Step> steps;
};

struct DlgRun {
  int id = 0;
  std::string caption;
  std::vector<DLGCTRL> opened;  // control values once opened
  std::vector<DLGCTRL> closed;  // and once closed
  std::vector<std::pair<int, int>> callbacks;  // (control id, callback type) in order
  int returnValue = 0;
};

class DlgScript {
 public:
  // Forgets what was recorded (the answers live in the test-mode script).
  void reset();
  DlgAnswer& dialog(int templateId);
  const std::vector<DlgRun>& runs() const { return runs_; }
  // One line per dialog opened without an answer or left open after its steps.
  const std::vector<std::string>& failures() const { return failures_; }

  void opened(DlgWindow& d);
  void closed(DlgWindow& d);

 private:
  void perform(DlgWindow* d, std::size_t run, std::shared_ptr<DlgAnswer> answer, std::size_t step);
  void fail(const std::string& what);

  bool observing_ = false;
  std::vector<DlgRun> runs_;
  std::vector<std::pair<const DLGREC*, std::size_t>> open_;  // innermost last
  std::vector<std::string> failures_;
};

DlgScript& dlgScript();

// Called by the window side around a modal dialog's run.
void dlgScriptOpened(DlgWindow& d);
void dlgScriptClosed(DlgWindow& d);

}  // namespace vexa
