// A peak file: readPeakFile, its reference lines, the calibration fit of a degree button
// and the calibrated copy of the list. Answer byte: the degree button.

#include <cmath>
#include <string>

#include "common/text_code.h"
#include "engine/reflines.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vexa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 1);
  const PeakFileText text = readPeakFile(fuzz::writeScratch("peaks.txt", in.file()));
  if (!text.error.empty()) return 0;
  if (!text.lines.empty()) fuzz::accepted();
  fuzz::check(text.lines.size() <= static_cast<std::size_t>(kPeakFileMaxLines), "at most 10000 lines");
  for (const std::string& l : text.lines)
    fuzz::check(textCells(l) <= static_cast<std::size_t>(kPeakFileLineLength), "lines cut to 80 characters");
  REFLINES ref;
  const RefReadResult r = readReferenceLines(text.lines, ref);
  POLYFIT pf;
  int degree = 1;
  if (r.status == RefReadResult::Status::Ok) {
    fuzz::check(r.nref >= 2 && r.nref <= kMaxRefLines && ref.NREF == r.nref, "2..100 reference lines");
    for (int k = 1; k <= ref.NREF; ++k)
      fuzz::check(std::isfinite(ref.REFMEAS(k)) && std::isfinite(ref.REFVAL(k)) && ref.REFWT(k) > 0.0,
                  "reference lines finite with a positive weight");
    const int button = kCalButton1 + static_cast<int>(in.answer(0) % 3);
    if (SUBLSQBUTT(ref, pf, button)) degree = ref.REFDEG;
  }
  calibratedPeakList(text.lines, pf, degree);
  return 0;
}
