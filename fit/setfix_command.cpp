#include "fit/setfix_command.h"

#include "common/records.h"
#include "fit/setfix_lines.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

EditorStartHooks standIns() {
  EditorStartHooks h;
  // Until start-up wires the editors, a request opens nothing and changes nothing.
  h.peakList = [](std::vector<std::string>) {};
  h.setFix = [] {};
  h.totalResultBar = [] { records().menustate.IEDITMODE = 3; };
  return h;
}

}  // namespace

EditorStartHooks& editorStartHooks() {
  static EditorStartHooks h = standIns();
  return h;
}

void resetEditorStartHooks() { editorStartHooks() = standIns(); }

void setFixCommand(bool fromFitPath) {
  const Records& r = records();
  const int model = r.fitstate.IMODEL;
  if (model == 20) return;
  if (!((model > 0 && r.peaktab.PKRESULTS) || fromFitPath)) {
    messageBox(kSetFixCaption, "You must select a function by performing a fit before using this option!");
    return;
  }
  editorStartHooks().setFix();
}

}  // namespace vexa
