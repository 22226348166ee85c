#include "input/fixed_format_input.h"
#include "common/blanks.h"

#include "common/free_read.h"
#include "dialogs/dialog_layer.h"
#include "formats/old_bfs.h"
#include "formats/openinfil.h"
#include "input/input_dialogs.h"
#include "input/zornik_state.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

int showTitled(int templateId, const FormatDialogShown& shown) {
  DialogRecord dlg(templateId);
  dlg.setText(1121, trimRight(shown.title));
  if (templateId == 125 || templateId == 137) dlg.setText(1123, shown.ab);
  if (templateId == 137) dlg.setText(1124, shown.count);
  return dlg.modal();
}

}  // namespace

FixedFormatDialogs fixedFormatDialogs() {
  FixedFormatDialogs d;
  d.zornik = [](const FormatDialogShown& s) { return showTitled(125, s); };
  d.jet = [](const FormatDialogShown& s) { return showTitled(126, s); };
  d.gremlin = [](const FormatDialogShown& s) { return showTitled(137, s); };
  d.bfs = [](const FormatDialogShown& s) {
    DialogRecord dlg(134);
    dlg.setText(1121, trimRight(s.title));
    dlg.setText(1122, s.count);
    dlg.setText(1168, "0.0");
    BfsAnswer a;
    a.button = dlg.modal();
    a.rate = dlg.text(1168);
    return a;
  };
  d.bochum = [](const FormatDialogShown& s) {
    DialogRecord dlg(136);
    dlg.setText(1121, trimRight(s.title));
    dlg.setText(1122, s.count);
    dlg.setCheck(1173, true);
    BochumAnswer a;
    a.button = dlg.modal();
    a.startStepChannels = dlg.checked(1173);
    a.start1109 = dlg.text(1109);
    a.step1170 = dlg.text(1170);
    a.start1110 = dlg.text(1110);
    return a;
  };
  d.GETSET = [](InputLines& src) { return readBfsHeader(src); };
  return d;
}

BfsHeader readBfsHeader(InputLines& src) {
  return readBfsHeader(src, [](std::string_view caption, std::string_view text) {
    messageBox(caption, text);
  });
}

TextReadResult readFixedFormat(int IFORM, InputLines& src, const TextReadContext& ctx,
                               const TextReaderHooks& hooks) {
  ZornikState& z = zornikState();
  FixedFormatSession& s = z.fixedFormat;
  const FixedFormatDialogs d = fixedFormatDialogs();
  switch (IFORM) {
    case 1: return readZornik(src, s, z.DLGSKIP, ctx, hooks, d);
    case 2: return readJet(src, s, ctx, hooks, d);
    case 3: return readOldBfs(src, s, ctx, hooks, d);
    case 4: return readBochum(src, s, ctx, hooks, d);
    case 12: return readGremlin(src, s, ctx, hooks, d);
    default: break;
  }
  return {};
}

}  // namespace vexa
