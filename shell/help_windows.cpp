#include "shell/help_windows.h"

#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "platform/frame.h"
#include "platform/textgrid.h"
#include "shell/help_texts.h"
#include "shell/menu_callbacks.h"

namespace vexa {

namespace {

HelpWindow gWindows[] = {
    {"non_menu_commands", 191, 195, 1311, 34, false},
    {"fit_process", 192, 194, 1312, 46, false},
    {"weights", 199, 198, 1311, 14, false},
    {"edit_windows", 206, 205, 1311, 23, false},
    {"text_output", 209, 209, 1311, 8, true},
    {"publication", 213, 213, 1394, 27, false},
};

void showHelp(const HelpWindow& w) {
  const int id = records().winmetrics.SMALLFONT == 1 ? w.smallTemplate : w.normalTemplate;
  DLGREC dlg;
  if (!DLGINIT(id, dlg)) {
    if (w.reportsInitFailure) outText(kGraphicsUnit, "init IDD_HLPTXTLF failed");
    return;
  }
  DlgScope scope(dlg);
  const std::vector<std::string> lines = helpLines(embeddedText(w.text));
  DLGSETINT(dlg, w.listBox, w.items, DX_NITEMS);
  for (int k = 1; k <= w.items && k <= static_cast<int>(lines.size()); ++k)
    DLGSETCHAR(dlg, w.listBox, lines[static_cast<std::size_t>(k - 1)], k);
  DLGMODAL(dlg);
}

}  // namespace

std::span<HelpWindow> helpWindows() { return gWindows; }

std::vector<std::string> helpLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void HLPNC(bool) { showHelp(gWindows[0]); }
void HLPFR(bool) { showHelp(gWindows[1]); }
void HLPWU(bool) { showHelp(gWindows[2]); }
void HLPEDIT(bool) { showHelp(gWindows[3]); }
void HLPTXT(bool) { showHelp(gWindows[4]); }
void HLPPQP(bool) { showHelp(gWindows[5]); }

}  // namespace vexa
