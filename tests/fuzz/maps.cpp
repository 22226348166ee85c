// MAPS files (.mps, also as bias files): the header with its information lines, then the X
// values and the frames of every exposure. Answer byte: how many frames to read.

#include <algorithm>
#include <vector>

#include "common/imginfo.h"
#include "formats/byte_source.h"
#include "formats/maps_file.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vexa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 1);
  const std::string_view file = in.file();
  MemorySource src(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
  int NPTS = 0;
  IMGINFO INFO;
  MapsText TEXT;
  MapsGrating grating;
  GETMAPS1(src, NPTS, INFO, TEXT, grating, [](std::string_view, std::string_view) {});
  fuzz::check(NPTS >= -2, "NPTS a count, -1 or -2");
  if (NPTS < 1) return 0;
  fuzz::accepted();
  // A count the file cannot hold is refused before anything is allocated.
  fuzz::check(static_cast<std::size_t>(NPTS) <= file.size(), "the point count fits the file");
  for (int k = 1; k <= 7; ++k) fuzz::check(TEXT(k).size() <= 80, "information lines of 80 characters at most");
  std::vector<double> A(static_cast<std::size_t>(NPTS)), B(A.size()), C(A.size());
  if (!GETMAPS2(src, A, B, C, NPTS, -1, INFO)) return 0;
  const int frames = std::min<int>(1 + static_cast<int>(in.answer(0) % 8), std::max<int>(INFO(3), 1));
  for (int mode = 0; mode < frames; ++mode)
    if (!GETMAPS2(src, A, B, C, NPTS, mode, INFO)) break;
  return 0;
}
