// Reads a free-format "X I dI" file as session command 5 does (format 5, no window)
// and prints the points read and the seconds it took.

#include <chrono>
#include <cstdio>

#include "common/text_file.h"
#include "input/free_format.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_read_text FILE\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  vexa::TextReader file;
  if (!file.open(argv[1])) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  vexa::FileLines lines(file);
  vexa::FreeFormatSession session;
  const vexa::TextReadResult r =
      vexa::readFreeFormat(lines, session, vexa::TextReadContext{}, vexa::TextReaderHooks{}, vexa::FreeFormatDialogs{});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (r.exit != vexa::ReadExit::Done) {
    std::fprintf(stderr, "read failed at line %d\n", r.lineCounter);
    return 1;
  }
  std::printf("%zu %.6f\n", r.XDATA.size(), seconds);
  return 0;
}
