#pragma once

// Writing values through edit descriptors ("F13.4", "(1PE12.3)", "(F9.3,1PE11.3)", "I8",
// "A", "3X", "'text'", "$") with the rounding, blanking and overflow rules that the
// program's texts and files have always had.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vexa {

// One value written by a descriptor: integers by I, reals by F/E, text by A.
using EditValue = std::variant<std::int64_t, double, std::string>;

// Writes `values` through `format`, with or without the enclosing parentheses
// ("F8.2" and "(F8.2)" are the same). Records separated by "/" are joined by '\n'.
// Format reversion applies when values remain after the last descriptor.
// Output follows gfortran's: a negative value that rounds to zero keeps its sign
// ("-0.00"); a value that does not fit, a NaN or an infinity fills its field with '*',
// and so does a value of the wrong kind (a real through I, text through F).
// An invalid format gives as many '*' as the format has characters (callers validate
// run-time formats first with editFormatError).
std::string editWrite(std::string_view format, std::span<const EditValue> values);

template <class... A>
  requires(std::is_constructible_v<EditValue, const A&> && ...)
std::string editWrite(std::string_view format, const A&... values) {
  const EditValue v[] = {EditValue(values)...};
  return editWrite(format, std::span<const EditValue>(v, sizeof...(A)));
}
inline std::string editWrite(std::string_view format) {
  return editWrite(format, std::span<const EditValue>());
}

// A number for an edit box through one descriptor ("F11.1", "I17", "1PE12.4"); I writes
// the nearest integer. A value too wide for the field is written as 1PEw.d of the same
// width, never as asterisks, so that the box reads back.
std::string editBoxNumber(std::string_view descriptor, double value);

// nullopt when `format` is a valid run-time format that fits `capacity` characters
// (0: no limit); otherwise the reason, in words fit for a message box.
std::optional<std::string> editFormatError(std::string_view format, std::size_t capacity = 0);

// The written text and whether the record ends ('$' keeps the cursor on the line,
// as '(A,$)' does for text windows).
struct EditRecords {
  std::string text;
  bool advance = true;
};
EditRecords editWriteRecords(std::string_view format, std::span<const EditValue> values);

// A parsed format, shared by writing and fixed-field reading ("8X,3F8.0").
struct EditItem {
  enum class Kind { I, F, E, D, A, X, P, Literal, Slash, Colon, Dollar, Group };
  Kind kind = Kind::Literal;
  int repeat = 1;
  int w = -1;  // field width; -1 for A without width
  int d = 0;   // decimals
  int m = -1;  // Iw.m minimum digits, Ew.dEe exponent digits; -1 when absent
  int k = 0;   // scale factor of kP
  std::string text;            // Literal
  std::vector<EditItem> items;  // Group
  bool isData() const { return kind <= Kind::A; }
};

struct EditFormat {
  std::vector<EditItem> items;  // the outermost group's items
  std::string error;            // empty when the format is valid
  bool hasData = false;         // holds at least one data descriptor
};

// Accepts the format with or without enclosing parentheses; letters in either case.
EditFormat parseEditFormat(std::string_view format);

// Format control shared by writing and reading: walks the items in order with
// repeat counts, groups and reversion (a new record, then the last top-level group).
class EditFormatVisitor {
 public:
  virtual ~EditFormatVisitor() = default;
  virtual bool moreValues() const = 0;
  // false stops format control (a failed read, for instance).
  virtual bool data(const EditItem& item) = 0;
  virtual bool control(const EditItem& item) = 0;  // X, P, Literal, Dollar
  virtual bool nextRecord() = 0;
};

// false when a visitor call stopped it or values remain with no data descriptor.
bool runEditFormat(const EditFormat& format, EditFormatVisitor& visitor);

}  // namespace vexa
