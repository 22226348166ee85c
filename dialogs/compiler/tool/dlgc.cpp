// The template compiler run by the build: every .dlg file named on the command
// line into one C++ table, written whole or not at all.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/compiler/dlg_compiler.h"

int main(int argc, char** argv) {
  std::string out;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      out = argv[++i];
    } else {
      inputs.push_back(a);
    }
  }
  if (out.empty()) {
    std::cerr << "usage: vexa_dlgc -o table.cpp file.dlg ...\n";
    return 2;
  }
  vexa::DlgCompiler compiler;
  for (const auto& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << path << ": cannot be read\n";
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    compiler.addSource(text.str(), path);
  }
  if (!compiler.ok()) {
    for (const auto& e : compiler.errors()) std::cerr << e << "\n";
    return 1;
  }
  const std::string tmp = out + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << vexa::dlgTableSource(compiler.resources());
    f.close();
    if (!f) {
      std::cerr << tmp << ": cannot be written\n";
      std::remove(tmp.c_str());
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), out.c_str()) != 0) {
    std::cerr << out << ": cannot be written\n";
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
