// Run-time formats: editFormatError, then editWrite on an accepted format with values of
// every kind. Answer bytes pick the values.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/edit_format.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vexa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 4);
  const std::string_view format = in.file();
  const std::size_t capacity = in.answer(0) % 2 == 0 ? 0 : 1 + in.answer(0);
  if (editFormatError(format, capacity)) return 0;
  fuzz::accepted();
  static const double reals[] = {0.0, -0.0, 1.0, -1.5, 1e308, -1e-308, 123456.789, 0.005,
                                 std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(), 9.99999e99, 1e-5};
  static const std::int64_t ints[] = {0, 1, -1, 42, std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::min(), 100000, -99999};
  std::vector<EditValue> values;
  const unsigned count = in.answer(1) % 8;
  for (unsigned k = 0; k < count; ++k) {
    const unsigned pick = in.answer(2 + k % 2) + k;
    switch (pick % 3) {
      case 0: values.emplace_back(reals[pick % (sizeof reals / sizeof reals[0])]); break;
      case 1: values.emplace_back(ints[pick % (sizeof ints / sizeof ints[0])]); break;
      default: values.emplace_back(std::string(fuzz::typedText(pick))); break;
    }
  }
  editWrite(format, values);
  return 0;
}
