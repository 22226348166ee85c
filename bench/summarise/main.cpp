// summarise SUITE OUTDIR: one table of every registered benchmark's result lines, the run facts
// (OUTDIR/facts.txt) above it, on the screen and as markdown in OUTDIR/summary.md. Exits 1 when a
// benchmark failed or was not built.

#include "bench/summarise/summarise.h"
#include "common/atomic_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::optional<std::string> slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vexa::bench;
  if (argc != 3) {
    std::fprintf(stderr, "usage: summarise SUITE OUTDIR\n");
    return 2;
  }
  const auto suite = slurp(argv[1]);
  if (!suite) {
    std::fprintf(stderr, "summarise: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::string dir = argv[2];
  std::vector<Row> rows;
  for (const SuiteEntry& e : parseSuite(*suite)) {
    const std::vector<Row> r = rowsOf(e.name, slurp(dir + "/" + e.name + ".txt"));
    rows.insert(rows.end(), r.begin(), r.end());
  }
  const std::string facts = slurp(dir + "/facts.txt").value_or("");
  std::printf("%s\n%s", facts.c_str(), textTable(rows).c_str());
  vexa::AtomicFile md;
  if (!md.begin(dir + "/summary.md") || !md.write("```\n" + facts + "```\n\n" + markdownTable(rows)) ||
      !md.commit()) {
    std::fprintf(stderr, "summarise: %s\n", md.error().c_str());
    return 1;
  }
  return anyFailed(rows) ? 1 : 0;
}
