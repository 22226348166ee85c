// Dialog templates: the .dlg compiler on text (answer byte even), or DLGINIT on raw
// template bytes and type-240 data (odd; the second answer byte splits the two).

#include <string>
#include <vector>

#include "dialogs/backend.h"
#include "dialogs/compiler/dlg_compiler.h"
#include "dialogs/dialog_layer.h"
#include "dialogs/resources.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vexa;

namespace {

constexpr int kModule = 91;

// The layer stops the program for a control style it cannot show; for a fuzzed template that
// stop is the right answer, so it ends only this input, as in the dialog tests.
struct ProgramStopped {};
std::string stopCaption;

void stopsEndTheInput() {
  static const bool wired = [] {
    setDlgPlatform({[](const std::string&, const std::string& caption) { stopCaption = caption; },
                    [] { throw ProgramStopped{}; },
                    {},
                    {}});
    return true;
  }();
  (void)wired;
}

// DLGINIT on template `id` of the module: a record within its items, a refusal, or the stop.
enum class Init { Record, Refused, Stopped };
Init initialise(int id) {
  DLGREC dlg;
  stopCaption.clear();
  try {
    if (!DLGINITWITHRESOURCEHANDLE(id, kModule, dlg)) return Init::Refused;
  } catch (const ProgramStopped&) {
    fuzz::check(stopCaption == "Unsupported Dialog Control Style", "the layer stops only for a style it cannot show");
    DLGUNINIT(dlg);
    return Init::Stopped;
  }
  fuzz::check(dlg.ncontrols >= 0 && static_cast<std::size_t>(dlg.ncontrols) == dlg.controls.size(),
              "a record holds its item count");
  DLGUNINIT(dlg);
  return Init::Record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 2);
  const std::string_view bytes = in.file();
  std::vector<DlgModuleResource> resources;
  stopsEndTheInput();
  if (in.answer(0) % 2 == 0) {
    DlgCompiler c;
    c.addSource(bytes, "fuzz.dlg");
    if (!c.ok()) {
      for (const std::string& e : c.errors())
        fuzz::check(e.rfind("fuzz.dlg:", 0) == 0, "a refusal names the file and line");
      return 0;
    }
    for (const auto& r : c.resources()) resources.push_back({r.type, r.id, r.bytes});
    registerDlgModule(kModule, resources);
    bool any = false;
    for (const DlgModuleResource& r : resources) {
      if (r.type != kResourceDialog) continue;
      fuzz::check(initialise(r.id) != Init::Refused, "compiled templates initialise");
      any = true;
    }
    if (any) fuzz::accepted();
  } else {
    const std::size_t split = in.answer(1) * bytes.size() / 256;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    resources.push_back({kResourceDialog, 100, std::vector<std::uint8_t>(p, p + split)});
    resources.push_back({kResourceDlgInit, 100, std::vector<std::uint8_t>(p + split, p + bytes.size())});
    registerDlgModule(kModule, resources);
    if (initialise(100) != Init::Refused) fuzz::accepted();
  }
  unregisterDlgModule(kModule);
  return 0;
}
