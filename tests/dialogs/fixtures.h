#pragma once

// The test templates of tests/dialogs/fixtures/, compiled and registered as a
// module of their own, and templates built directly as bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogs/compiler/dlg_compiler.h"
#include "dialogs/dialog_layer.h"
#include "dialogs/resources.h"

namespace vexa::test {

constexpr int kFixtureModule = 77;
constexpr int kBytesModule = 78;

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compiles every fixture file; fails the test on a compiler error.
inline void registerFixtures() {
  DlgCompiler c;
  for (const auto& e : std::filesystem::directory_iterator(VEXA_DLG_FIXTURES)) {
    if (e.path().extension() == ".dlg") c.addSource(readFile(e.path()), e.path().filename().string());
  }
  ASSERT_TRUE(c.ok()) << (c.errors().empty() ? "" : c.errors().front());
  std::vector<DlgModuleResource> res;
  for (const auto& r : c.resources()) res.push_back({r.type, r.id, r.bytes});
  registerDlgModule(kFixtureModule, std::move(res));
}

// One template from its source text (the emitted bytes, no further checks).
inline DlgTemplate templateFromText(const std::string& text) {
  DlgCompiler c;
  c.addSource(text, "inline.dlg");
  EXPECT_TRUE(c.ok()) << (c.errors().empty() ? "" : c.errors().front());
  return c.templates().empty() ? DlgTemplate{} : c.templates().front();
}

// Registers raw bytes as template `id` of the bytes module, beside what is there.
inline void registerBytes(int id, std::vector<std::uint8_t> bytes, int type = kResourceDialog) {
  static std::vector<DlgModuleResource> held;
  std::erase_if(held, [&](const DlgModuleResource& r) { return r.type == type && r.id == id; });
  held.push_back({type, id, std::move(bytes)});
  registerDlgModule(kBytesModule, held);
}

inline DlgItemTemplate buttonItem(int id, std::uint32_t style, const std::string& title = "B") {
  DlgItemTemplate i;
  i.id = id;
  i.style = 0x50000000u | style;
  i.windowClass.ordinal = kAtomButton;
  i.title.text = title;
  return i;
}

// The platform stop, as an exception a test can catch.
struct ProgramStopped {};

struct RecordedBox {
  std::string text, caption;
  int count = 0;
};

inline RecordedBox& installStopRecorder() {
  static RecordedBox box;
  box = {};
  setDlgPlatform({[](const std::string& t, const std::string& c) {
                    box.text = t;
                    box.caption = c;
                    ++box.count;
                  },
                  []() { throw ProgramStopped{}; },
                  {},
                  {}});
  return box;
}

}  // namespace vexa::test
