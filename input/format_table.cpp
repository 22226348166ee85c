#include "input/format_table.h"

namespace vexa {

std::optional<InputFormat> formatByCode(int code) {
  for (const auto& f : kInputFormats)
    if (f.code == code) return f;
  return std::nullopt;
}

std::optional<InputFormat> formatByPosition(int position) {
  for (const auto& f : kInputFormats)
    if (f.position == position) return f;
  return std::nullopt;
}

}  // namespace vexa
