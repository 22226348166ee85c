// The calculated spectrum's line lists: free format, Cowan and HTRANS decoders. Answer
// bytes: the decoder and the choices of its dialog.

#include <cmath>
#include <string>
#include <vector>

#include "calcspec/decoders.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vexa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 3);
  std::vector<std::string> lines = fuzz::splitLines(in.file());
  const RewindableLines src = linesOf(std::move(lines));
  CspRange range;
  range.whole = (in.answer(1) & 1u) != 0;
  range.lo = static_cast<double>(in.answer(1) >> 1) * 10.0;
  range.hi = range.lo + static_cast<double>(in.answer(2)) * 10.0;
  CspDecoded d;
  switch (in.answer(0) % 3) {
    case 0: d = decodeFreeFormat(src, range); break;
    case 1: {
      CowanChoice c;
      c.wavelength = (in.answer(0) & 4u) != 0;
      c.gA = (in.answer(0) & 8u) != 0;
      c.range = range;
      c.allConfigurations = (in.answer(0) & 16u) != 0;
      c.lowConf = static_cast<int>(in.answer(2) % 5);
      c.highConf = c.lowConf + static_cast<int>(in.answer(2) >> 5);
      d = decodeCowan(src, c);
      break;
    }
    default: d = decodeHtrans(src, range); break;
  }
  fuzz::check(d.x.size() == d.i.size(), "one intensity per position");
  if (d.status == 0) {
    fuzz::accepted();
    fuzz::check(!d.x.empty(), "a read list has a line");
    for (std::size_t k = 0; k < d.x.size(); ++k)
      fuzz::check(std::isfinite(d.x[k]) && std::isfinite(d.i[k]), "lines finite");
    if (!range.whole)
      for (double x : d.x) fuzz::check(x >= range.lo && x <= range.hi, "lines within the range asked for");
  }
  return 0;
}
