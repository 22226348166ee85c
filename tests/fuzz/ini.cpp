// VEXA.INI through parseIniLines; the settings it gives must pass the checks the reader
// applies to each line.

#include <string>
#include <vector>

#include "common/edit_format.h"
#include "input/ini_file.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vexa;

namespace {

bool usableFormat(const std::string& w) { return w.size() <= 10 && !editFormatError(w, 10); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 0);
  const std::vector<std::string> lines = fuzz::splitLines(in.file());
  const IniResult r = parseIniLines(lines);
  const IniSettings& s = r.settings;
  static const IniSettings untouched = parseIniLines({}).settings;
  if (s != untouched) fuzz::accepted();
  using fuzz::check;
  check(s.NFMT >= 0 && static_cast<std::size_t>(s.NFMT) == s.FMTNAME.size() &&
            s.FMTNAME.size() == s.FMTPOS.size(),
        "one name and one position per active format");
  // A broken format block may leave no format without stopping (its message says so).
  check(!r.stop || s.NFMT == 0, "the program stops only when no format is active");
  for (std::size_t k = 0; k < s.FMTNAME.size(); ++k) {
    check(s.FMTNAME[k].size() <= 40, "format names of 40 characters at most");
    check(s.FMTPOS[k] >= 1 && s.FMTPOS[k] <= 14, "format positions 1..14");
  }
  // Intervals and minimum points below 1 are taken as read: the peak search raises them itself.
  check(s.FWHMCH >= 1, "FWHM channels at least 1");
  check(s.DEFPLOTTYPE >= 0 && s.DEFPLOTTYPE <= 14, "plot type 1..15");
  check(usableFormat(s.POSFMTX) && usableFormat(s.POSFMTPIX) && usableFormat(s.INTFMTINI),
        "result formats the writer accepts");
  return 0;
}
