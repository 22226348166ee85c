#pragma once

// Reading numbers and words from text lines: free format (values between blanks,
// commas or tabs), fixed fields through edit descriptors ("8X,3F8.0", "8F10.4"),
// and whole lines of at most 256 characters.

#include <cstdint>
#include <functional>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/read_status.h"

namespace vexa {

class TextReader;

struct ReadResult {
  ReadStatus status = ReadStatus::Ok;
  int count = 0;  // targets assigned, from the first; the rest keep their values
  int lines = 0;  // lines taken from a LineSource
  bool ok() const { return status == ReadStatus::Ok; }
};

// Where a value read goes: a real, an integer, or a word cut to `length` characters.
class ReadTarget {
 public:
  enum class Kind { Real, Int, Int64, Word };
  ReadTarget(double& v) : kind_(Kind::Real), p_(&v) {}
  ReadTarget(int& v) : kind_(Kind::Int), p_(&v) {}
  ReadTarget(std::int64_t& v) : kind_(Kind::Int64), p_(&v) {}
  ReadTarget(std::string& word, std::size_t length = 256) : kind_(Kind::Word), p_(&word), length_(length) {}

  Kind kind() const { return kind_; }
  double& real() const { return *static_cast<double*>(p_); }
  int& integer() const { return *static_cast<int*>(p_); }
  std::int64_t& integer64() const { return *static_cast<std::int64_t*>(p_); }
  std::string& word() const { return *static_cast<std::string*>(p_); }
  std::size_t length() const { return length_; }

 private:
  Kind kind_;
  void* p_;
  std::size_t length_ = 0;
};

// Successive lines of a file: Ok with the next line, End at the end of the file, Error
// when it cannot be read.
using LineSource = std::function<ReadStatus(std::string& line)>;

inline constexpr std::size_t kReadLineLength = 256;

// One line of at most `length` bytes (longer lines are cut between whole letters; with `pad`,
// the line is filled with blanks to `length` bytes); the line end (LF or CR LF) is dropped.
ReadStatus readLine(std::istream& in, std::string& line, std::size_t length = kReadLineLength,
                    bool pad = false);
LineSource lineSource(std::istream& in, std::size_t length = kReadLineLength);
// The lines of an open text file (a line cut at 256 bytes still reads).
LineSource lineSource(TextReader& file);

// Free format from one text: fewer values than targets is End; "2.5" into an integer,
// a field that is no number ("abc", "nan", "inf"), a number beyond a double and an
// empty field between two commas are Error.
ReadResult readList(std::string_view text, std::span<const ReadTarget> targets);
// Free format from the next lines: a read goes on to further lines until its targets
// are filled, and the rest of its last line is dropped.
ReadResult readList(const LineSource& lines, std::span<const ReadTarget> targets);

// Fixed fields: "(8X,3F8.0)" or "8F10.4". A blank field is 0; digits without a point
// take the descriptor's decimals; a short line reads as blanks; reversion of the
// format takes the next line (the next line of `lines`; End for a single text).
ReadResult readFormatted(std::string_view format, std::string_view text,
                         std::span<const ReadTarget> targets);
ReadResult readFormatted(std::string_view format, const LineSource& lines,
                         std::span<const ReadTarget> targets);

template <class... T>
  requires(sizeof...(T) > 0 && (std::is_constructible_v<ReadTarget, T&&> && ...))
ReadResult readList(std::string_view text, T&&... targets) {
  const ReadTarget t[] = {ReadTarget(std::forward<T>(targets))...};
  return readList(text, std::span<const ReadTarget>(t, sizeof...(T)));
}
template <class... T>
  requires(sizeof...(T) > 0 && (std::is_constructible_v<ReadTarget, T&&> && ...))
ReadResult readList(const LineSource& lines, T&&... targets) {
  const ReadTarget t[] = {ReadTarget(std::forward<T>(targets))...};
  return readList(lines, std::span<const ReadTarget>(t, sizeof...(T)));
}
template <class... T>
  requires(sizeof...(T) > 0 && (std::is_constructible_v<ReadTarget, T&&> && ...))
ReadResult readFormatted(std::string_view format, std::string_view text, T&&... targets) {
  const ReadTarget t[] = {ReadTarget(std::forward<T>(targets))...};
  return readFormatted(format, text, std::span<const ReadTarget>(t, sizeof...(T)));
}

// The first out.size() numbers of a line when they are plain, "[+-]digits[.digits][(e|E)[+-]digits]"
// between blanks, read directly to the values the general free-format read gives them; false for
// anything else, which the general read then takes.
bool readPlainNumbers(std::string_view line, std::span<double> out);

// Lines of plain numbers read straight from a file's block, the way a million-line spectrum
// comes: a line of at most 63 characters ending in LF (or CR LF) whose first n values (n at most
// kPlainLineMaxValues) are "[+-]digits[.digits]" between blanks or tabs, at most 8 digits on each
// side of the point, and whose later values hold only digits and points after their first
// character. Reads the n values into out and gives the line's length with its end; 0 for any
// other line, which the general read then takes, to the same values. kPlainLineWindow bytes
// from text must be readable.
inline constexpr std::size_t kPlainLineWindow = 80;
inline constexpr std::size_t kPlainLineMaxValues = 8;
std::size_t readPlainLine(const char* text, std::size_t n, double* out);
// Successive such lines of text[0, size), each taken while kPlainLineWindow bytes from its start
// lie in the text: the values go to columns[0..n-1][row], at most maxRows rows. Gives the rows
// and sets `used` to the bytes they took; the line that stopped it may have left values in the
// row after them.
std::size_t readPlainLines(const char* text, std::size_t size, std::size_t n, double* const* columns,
                           std::size_t maxRows, std::size_t& used);

// Arrays of reals, as "ten intensities per line" reads need them.
ReadResult readList(std::string_view text, std::span<double> values);
ReadResult readList(const LineSource& lines, std::span<double> values);
ReadResult readFormatted(std::string_view format, std::string_view text, std::span<double> values);
ReadResult readFormatted(std::string_view format, const LineSource& lines, std::span<double> values);

}  // namespace vexa
