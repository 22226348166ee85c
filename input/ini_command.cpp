#include <filesystem>
#include "common/blanks.h"
#include <string>

#include "common/records.h"
#include "formats/history.h"
#include "formats/setdefdir.h"
#include "input/ini_file.h"
#include "input/input_dialogs.h"
#include "input/input_hooks.h"
#include "input/zornik.h"
#include "input/zornik_state.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

constexpr int kCantOpenTemplate = 990;

// A carriage return in a message is its line break.
std::string shownText(std::string text) {
  for (char& c : text)
    if (c == '\r') c = '\n';
  return text;
}

void show(const IniMessage& m) {
  if (m.kind == IniMessage::Kind::CantOpenDialog) {
    DialogRecord dlg(kCantOpenTemplate);
    dlg.setText(1121, m.text);
    dlg.modal();
    return;
  }
  messageBox(m.caption, shownText(m.text));
}

}  // namespace

void readIniCommand() {
  Records& r = records();
  ZornikState& z = zornikState();
  const IniResult ini = loadIniFile(std::filesystem::path(trimRight(r.inputchoice.PROGDIR)));
  applyIniSettings(ini.settings, r);
  for (const IniMessage& m : ini.messages) show(m);
  if (ini.stop) programStop();

  HISTOREAD();
  InputChoice& in = r.inputchoice;
  in.IFORM = 5;
  if (in.CMDLINEFILE) {
    z.DLGSKIP = 1;
    z.MAPSMODE = 0;
  } else {
    z.DLGSKIP = 0;
    if (r.history.NHISTDATA > 0) {
      in.DATAFILE = r.history.HISTDATA(1);
    } else {
      in.DATAFILE.clear();
      return;
    }
  }
  z.PREVDATAFILE = in.DATAFILE;
  if (!trimRight(in.DATAFILE).empty()) SETDEFDIR(in.DATAFILE);
  const DefaultInputFormat d = defaultInputFormat(in.DATAFILE, ini.settings);
  in.IFORM = d.IFORM;
  if (d.resetMapsMode) z.MAPSMODE = 0;
}

}  // namespace vexa
