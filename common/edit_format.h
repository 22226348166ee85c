#pragma once

// Writing values through edit descriptors ("F13.4", "(1PE12.3)", "(F9.3,1PE11.3)", "I8",
// "A", "3X", "'text'", "$") with the rounding, blanking and overflow rules that the
// program's texts and files have always had.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vexa {

// One value written by a descriptor: integers by I, reals by F/E, text by A.
using EditValue = std::variant<std::int64_t, double, std::string>;

// Writes `values` through `format`, with or without the enclosing parentheses
// ("F8.2" and "(F8.2)" are the same). Records separated by "/" are joined by '\n'.
// Format reversion applies when values remain after the last descriptor.
// An invalid format gives a string of '*' (callers validate run-time formats
// first with editFormatError).
std::string editWrite(std::string_view format, std::span<const EditValue> values);

template <class... A>
std::string editWrite(std::string_view format, const A&... values) {
  const EditValue v[] = {EditValue(values)...};
  return editWrite(format, std::span<const EditValue>(v, sizeof...(A)));
}
inline std::string editWrite(std::string_view format) {
  return editWrite(format, std::span<const EditValue>());
}

// nullopt when `format` is a valid run-time format that fits `capacity` characters
// (0: no limit); otherwise the reason, in words fit for a message box.
std::optional<std::string> editFormatError(std::string_view format, std::size_t capacity = 0);

}  // namespace vexa
