// Dialog templates: the .dlg compiler on text (answer byte even), or DLGINIT on raw
// template bytes and type-240 data (odd; the second answer byte splits the two).

#include <string>
#include <vector>

#include "dialogs/compiler/dlg_compiler.h"
#include "dialogs/dialog_layer.h"
#include "dialogs/resources.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vexa;

namespace {

constexpr int kModule = 91;

// DLGINIT on template `id` of the module gives false or a record within its items.
void initEach(const std::vector<DlgModuleResource>& resources) {
  for (const DlgModuleResource& r : resources) {
    if (r.type != kResourceDialog) continue;
    DLGREC dlg;
    if (DLGINITWITHRESOURCEHANDLE(r.id, kModule, dlg)) {
      fuzz::check(dlg.ncontrols >= 0 && static_cast<std::size_t>(dlg.ncontrols) == dlg.controls.size(),
                  "a record holds its item count");
      DLGUNINIT(dlg);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 2);
  const std::string_view bytes = in.file();
  std::vector<DlgModuleResource> resources;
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
    for (const DlgModuleResource& r : resources) {
      if (r.type != kResourceDialog) continue;
      DLGREC dlg;
      fuzz::check(DLGINITWITHRESOURCEHANDLE(r.id, kModule, dlg), "compiled templates initialise");
      DLGUNINIT(dlg);
    }
  } else {
    const std::size_t split = in.answer(1) * bytes.size() / 256;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    resources.push_back({kResourceDialog, 100, std::vector<std::uint8_t>(p, p + split)});
    resources.push_back({kResourceDlgInit, 100, std::vector<std::uint8_t>(p + split, p + bytes.size())});
    registerDlgModule(kModule, resources);
    initEach(resources);
  }
  unregisterDlgModule(kModule);
  return 0;
}
