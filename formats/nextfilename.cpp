#include "formats/nextfilename.h"
#include "common/blanks.h"

#include <cstdint>

#include "common/edit_format.h"
#include "common/records.h"

namespace vexa {

namespace {

std::string_view trimLeft(std::string_view s) {
  const auto start = s.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : s.substr(start);
}

}  // namespace

std::string nextFileName(std::string_view CORE, int NUMBER, std::string_view EXT, bool mapsZeros) {
  const std::string_view core = trimRight(CORE);
  if (!mapsZeros) {
    const std::string number(trimLeft(editWrite("I4", std::int64_t{NUMBER})));
    return std::string(core) + "-" + number + "." + std::string(trimRight(EXT));
  }
  const auto slash = core.find_last_of('/');
  const int nameLength = static_cast<int>(slash == std::string_view::npos ? core.size() : core.size() - slash - 1);
  std::string number(trimLeft(editWrite("I8", std::int64_t{NUMBER})));
  const int digits = 7 - nameLength;
  if (static_cast<int>(number.size()) < digits)
    number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
  return std::string(core) + "-" + number + ".mps";
}

void NEXTFILENAME(std::string_view CORE, int NUMBER, std::string_view EXT) {
  Records& r = records();
  r.inputchoice.DATAFILE =
      nextFileName(CORE, NUMBER, EXT, r.fileseries.FSZEROS && r.inputchoice.IFORM == 8);
}

}  // namespace vexa
