// The history file: HISTOREAD on the bytes, then HISTOWRITE and HISTOREAD again must give
// the same lists.

#include <string>

#include "common/records.h"
#include "formats/formats_ui.h"
#include "formats/history.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vexa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 0);
  records() = Records();
  formatsUi() = FormatsUi{};
  formatsUi().messageBox = [](std::string_view, std::string_view, FormatsUi::Buttons) {
    return FormatsUi::Button::Ok;
  };
  records().inputchoice.PROGDIR = fuzz::scratchDir().string() + "/";
  const std::string path = fuzz::writeScratch("Vexa.hist", in.file());
  HISTOREAD();
  const HistoryLists first = records().history;
  fuzz::check(first.NHISTDATA >= 0 && first.NHISTDATA <= 10 && first.NHISTPEAK >= 0 &&
                  first.NHISTPEAK <= 10 && first.NHISTCALC >= 0 && first.NHISTCALC <= 5 &&
                  first.NHISTBIAS >= 0 && first.NHISTBIAS <= 5,
              "list counts within their capacity");
  if (first.NHISTDATA + first.NHISTPEAK + first.NHISTCALC + first.NHISTBIAS > 0) fuzz::accepted();
  HISTOWRITE();
  HISTOREAD();
  fuzz::check(records().history == first, "history read, written and read again is the same");
  formatsUi() = FormatsUi{};
  return 0;
}
