#pragma once

// Modules of resources: the program's own (module 0, the table the template
// compiler makes from data/dialogs/) and any a caller registers under a handle.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vexa {

struct DlgResource {
  int type = 0;
  int id = 0;
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// Defined by the generated table.
std::span<const DlgResource> module0Resources();

struct DlgModuleResource {
  int type = 0;
  int id = 0;
  std::vector<std::uint8_t> bytes;
};

// Registers (or replaces) the module with that handle; false for handle 0, the
// program's own, which only the build fills.
bool registerDlgModule(int handle, std::vector<DlgModuleResource> resources);
void unregisterDlgModule(int handle);

// The bytes of resource (type, id) in that module; nullopt when there is none.
std::optional<std::vector<std::uint8_t>> findDlgResource(int module, int type, int id);

}  // namespace vexa
