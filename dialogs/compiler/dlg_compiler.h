#pragma once

// The template compiler: dialog templates written as text (a strict subset of the
// resource-script syntax, described in data/dialogs/README.md) into resource bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/template.h"

namespace vexa {

struct DlgCompiledResource {
  int type = 0;  // kResourceDialog or kResourceDlgInit
  int id = 0;
  std::vector<std::uint8_t> bytes;
  std::string file;
  int line = 0;
};

class DlgCompiler {
 public:
  // Reads one source file's text; problems are kept as "file:line: message".
  void addSource(std::string_view text, const std::string& file);
  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<DlgCompiledResource>& resources() const { return resources_; }
  // The parsed templates, in source order (for callers that want them unpacked).
  const std::vector<DlgTemplate>& templates() const { return templates_; }

 private:
  std::vector<std::string> errors_;
  std::vector<DlgCompiledResource> resources_;
  std::vector<DlgTemplate> templates_;
};

// A C++ source holding every resource as the program's own module table.
std::string dlgTableSource(const std::vector<DlgCompiledResource>& resources);

}  // namespace vexa
