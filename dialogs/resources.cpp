#include "dialogs/resources.h"

#include <map>
#include <mutex>

namespace vexa {

namespace {

struct Registry {
  std::mutex lock;
  std::map<int, std::vector<DlgModuleResource>> modules;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

bool registerDlgModule(int handle, std::vector<DlgModuleResource> resources) {
  if (handle == 0) return false;
  auto& r = registry();
  std::lock_guard g(r.lock);
  r.modules[handle] = std::move(resources);
  return true;
}

void unregisterDlgModule(int handle) {
  auto& r = registry();
  std::lock_guard g(r.lock);
  r.modules.erase(handle);
}

std::optional<std::vector<std::uint8_t>> findDlgResource(int module, int type, int id) {
  if (module == 0) {
    for (const auto& res : module0Resources()) {
      if (res.type == type && res.id == id) return std::vector<std::uint8_t>(res.data, res.data + res.size);
    }
    return std::nullopt;
  }
  auto& r = registry();
  std::lock_guard g(r.lock);
  auto m = r.modules.find(module);
  if (m == r.modules.end()) return std::nullopt;
  for (const auto& res : m->second) {
    if (res.type == type && res.id == id) return res.bytes;
  }
  return std::nullopt;
}

}  // namespace vexa
