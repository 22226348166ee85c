#include "common/free_read.h"

#include "common/edit_format.h"
#include "common/text_code.h"
#include "common/text_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexa {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A real in Fortran's input form: [sign] digits [. digits] [exponent], the exponent
// being E, D or Q with an optional sign, or a sign alone ("1.5+3"). Without a point
// the digits carry `implied` decimals; a scale factor divides a field without exponent.
std::optional<double> parseReal(std::string_view s, int implied = 0, int scale = 0) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string mantissa;
  bool point = false;
  int digits = 0;
  for (; i < s.size(); ++i) {
    if (isDigit(s[i])) {
      mantissa += s[i];
      ++digits;
    } else if (s[i] == '.' && !point) {
      mantissa += '.';
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  long exponent = 0;
  bool hasExponent = false;
  if (i < s.size()) {
    char c = s[i];
    bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
    if (!letter && c != '+' && c != '-') return std::nullopt;
    if (letter) ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
    if (i == s.size()) return std::nullopt;
    for (; i < s.size(); ++i) {
      if (!isDigit(s[i])) return std::nullopt;
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (expNegative) exponent = -exponent;
    hasExponent = true;
  }
  if (!point) exponent -= implied;
  if (!hasExponent) exponent -= scale;
  // Appended piece by piece: GCC 12 at -O3 warns falsely on chained operator+ here.
  std::string text = std::move(mantissa);
  text += 'e';
  text += std::to_string(exponent);
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    v = std::strtod(text.c_str(), nullptr);  // an underflow reads as zero, an overflow fails
    if (!std::isfinite(v)) return std::nullopt;
  } else if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return negative ? -v : v;
}

std::optional<std::int64_t> parseInteger(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  std::uint64_t mag = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), mag);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (mag > kMax + (negative ? 1 : 0)) return std::nullopt;
  return negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
}

// Stores a number field into a numeric target; false when it does not fit its kind.
bool storeNumber(const ReadTarget& t, std::string_view field, int implied, int scale) {
  switch (t.kind()) {
    case ReadTarget::Kind::Real: {
      auto v = parseReal(field, implied, scale);
      if (!v) return false;
      t.real() = *v;
      return true;
    }
    case ReadTarget::Kind::Int: {
      auto v = parseInteger(field);
      if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return false;
      t.integer() = static_cast<int>(*v);
      return true;
    }
    case ReadTarget::Kind::Int64: {
      auto v = parseInteger(field);
      if (!v) return false;
      t.integer64() = *v;
      return true;
    }
    case ReadTarget::Kind::Word:
      break;
  }
  return false;
}

void storeWord(const ReadTarget& t, std::string_view text) {
  t.word() = std::string(text.substr(0, t.length()));
}

enum class LineEnd { Filled, EndOfLine, Slash, Error };

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Free-format values of one line into targets[next...]; `next` advances per value stored.
LineEnd readListLine(std::string_view line, std::span<const ReadTarget> targets, std::size_t& next) {
  std::size_t pos = 0;
  bool afterValue = false;
  while (next < targets.size()) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    if (pos == line.size()) return LineEnd::EndOfLine;
    char c = line[pos];
    if (c == '/') return LineEnd::Slash;
    if (c == ',') {
      // An empty value would leave its target as it was: refuse it rather than
      // let a stale number pass as read.
      if (!afterValue) return LineEnd::Error;
      afterValue = false;
      ++pos;
      continue;
    }
    // r*c repeats the value c r times.
    std::size_t repeat = 1;
    std::size_t star = pos;
    while (star < line.size() && isDigit(line[star])) ++star;
    if (star > pos && star < line.size() && line[star] == '*') {
      auto r = parseInteger(line.substr(pos, star - pos));
      if (!r || *r <= 0) return LineEnd::Error;
      repeat = static_cast<std::size_t>(*r);
      pos = star + 1;
      if (pos == line.size() || isBlank(line[pos]) || line[pos] == ',' || line[pos] == '/') {
        return LineEnd::Error;  // r* alone: empty values
      }
      c = line[pos];
    }
    std::string value;
    bool quoted = c == '\'' || c == '"';
    if (quoted) {
      ++pos;
      for (;;) {
        if (pos == line.size()) return LineEnd::Error;
        char q = line[pos++];
        if (q == c) {
          if (pos < line.size() && line[pos] == c) {
            value += c;
            ++pos;
            continue;
          }
          break;
        }
        value += q;
      }
    } else {
      while (pos < line.size() && !isBlank(line[pos]) && line[pos] != ',' && line[pos] != '/') {
        value += line[pos++];
      }
    }
    for (std::size_t r = 0; r < repeat && next < targets.size(); ++r) {
      const ReadTarget& t = targets[next];
      if (t.kind() == ReadTarget::Kind::Word) {
        storeWord(t, value);
      } else if (quoted || !storeNumber(t, value, 0, 0)) {
        return LineEnd::Error;
      }
      ++next;
    }
    afterValue = true;
  }
  return LineEnd::Filled;
}

ReadResult finish(ReadStatus status, std::size_t count, int lines) {
  return {status, static_cast<int>(count), lines};
}

// Fixed fields through a parsed format; records come from `nextLine`.
class FieldReader : public EditFormatVisitor {
 public:
  FieldReader(std::span<const ReadTarget> targets, std::string record, const LineSource* lines,
              int linesRead)
      : targets_(targets), record_(std::move(record)), lines_(lines), linesRead_(linesRead) {}

  bool moreValues() const override { return next_ < targets_.size(); }

  bool data(const EditItem& item) override {
    const ReadTarget& t = targets_[next_];
    std::size_t width = item.w >= 0 ? static_cast<std::size_t>(item.w)
                                    : (t.kind() == ReadTarget::Kind::Word ? t.length() : 0);
    std::string field = take(width);  // a short record reads as blanks
    if (item.kind == EditItem::Kind::A) {
      if (t.kind() != ReadTarget::Kind::Word) return fail(ReadStatus::Error);
      // A field wider than the word keeps its rightmost characters.
      std::size_t keep = std::min(field.size(), t.length());
      t.word() = field.substr(field.size() - keep);
    } else {
      if (t.kind() == ReadTarget::Kind::Word) return fail(ReadStatus::Error);
      if (item.kind == EditItem::Kind::I && t.kind() == ReadTarget::Kind::Real) return fail(ReadStatus::Error);
      if (item.kind != EditItem::Kind::I && t.kind() != ReadTarget::Kind::Real) return fail(ReadStatus::Error);
      std::string digits;
      for (char c : field) {
        if (!isBlank(c)) digits += c;  // blanks inside a field are ignored
      }
      if (digits.empty()) digits.push_back('0');
      if (!storeNumber(t, digits, item.d, scale_)) return fail(ReadStatus::Error);
    }
    ++next_;
    return true;
  }

  bool control(const EditItem& item) override {
    if (item.kind == EditItem::Kind::X) {
      pos_ += static_cast<std::size_t>(item.w);
    } else if (item.kind == EditItem::Kind::P) {
      scale_ = item.k;
    } else if (item.kind == EditItem::Kind::Literal) {
      return fail(ReadStatus::Error);  // quoted text has no meaning in a read
    }
    return true;
  }

  bool nextRecord() override {
    if (!lines_) return fail(ReadStatus::End);
    ReadStatus s = (*lines_)(record_);
    if (s != ReadStatus::Ok) return fail(s);
    ++linesRead_;
    pos_ = 0;
    return true;
  }

  ReadResult result(bool completed) const {
    return finish(completed ? ReadStatus::Ok : status_, next_, linesRead_);
  }

 private:
  std::string take(std::size_t width) {
    std::string field = pos_ < record_.size() ? record_.substr(pos_, width) : std::string();
    field.resize(width, ' ');
    pos_ += width;
    return field;
  }
  bool fail(ReadStatus s) {
    status_ = s;
    return false;
  }

  std::span<const ReadTarget> targets_;
  std::string record_;
  const LineSource* lines_;
  int linesRead_;
  std::size_t next_ = 0;
  std::size_t pos_ = 0;
  int scale_ = 0;
  ReadStatus status_ = ReadStatus::Error;
};

ReadResult runFieldReader(std::string_view format, FieldReader& reader) {
  EditFormat f = parseEditFormat(format);
  if (!f.error.empty()) return reader.result(false);
  bool ok = runEditFormat(f, reader);
  // The format ran out of descriptors with targets left: no value can fill them.
  return reader.result(ok && !reader.moreValues());
}

std::vector<ReadTarget> realTargets(std::span<double> values) {
  return std::vector<ReadTarget>(values.begin(), values.end());
}

}  // namespace

namespace {

// The masks of a line's first 64 bytes, one bit per byte, up to the 16 bytes holding its LF.
struct LineMasks {
  std::uint64_t blank = 0, digit = 0, point = 0, lineFeed = 0;
};

#if defined(__SSE2__)
[[gnu::always_inline]] inline std::uint64_t byteMask(__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); }

[[gnu::always_inline]] inline LineMasks lineMasks(const char* text) {
  LineMasks m;
  const __m128i space = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n'),
                point = _mm_set1_epi8('.'), zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
  for (int at = 0; at < 64; at += 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const __m128i d = _mm_sub_epi8(c, zero);
    m.blank |= byteMask(_mm_or_si128(_mm_cmpeq_epi8(c, space), _mm_cmpeq_epi8(c, tab))) << at;
    m.digit |= byteMask(_mm_cmpeq_epi8(_mm_min_epu8(d, nine), d)) << at;
    m.point |= byteMask(_mm_cmpeq_epi8(c, point)) << at;
    m.lineFeed = byteMask(_mm_cmpeq_epi8(c, lf)) << at;
    if (m.lineFeed) break;
  }
  return m;
}
#else
[[gnu::always_inline]] inline LineMasks lineMasks(const char* text) {
  LineMasks m;
  for (int at = 0; at < 64 && !m.lineFeed; ++at) {
    const char c = text[at];
    const std::uint64_t bit = std::uint64_t{1} << at;
    if (c == ' ' || c == '\t') m.blank |= bit;
    if (isDigit(c)) m.digit |= bit;
    if (c == '.') m.point |= bit;
    if (c == '\n') m.lineFeed |= bit;
  }
  return m;
}
#endif

std::uint64_t load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The value of the first `len` (at most 8) digits of `chunk`, the first character in its low byte
// (the fast reads run on little-endian machines only).
std::uint64_t digitsValue(std::uint64_t chunk, unsigned len) {
  // Moved to the top, the bytes below the run read as leading zeros; two shifts let len be 0.
  std::uint64_t v = (chunk - 0x3030303030303030u) << (4 * (8 - len)) << (4 * (8 - len));
  v = v * 10 + (v >> 8);
  return (((v & 0x000000FF000000FFu) * 0x000F424000000064u) +
          (((v >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >> 32;
}

// Exact powers of ten: a mantissa below 2^53 times or over one of these is correctly rounded.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kPow10Int[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The digits at p appended to m (m * 10^k + digits; m wraps past 19 digits, which the
// caller then does not use); eight characters are looked at in one step where the text
// has them. Returns k.
[[gnu::always_inline]] inline int digitRun(const char*& p, const char* end, std::uint64_t& m) {
  int k = 0;
  while (end - p >= 8) {
    const std::uint64_t chunk = load8(p);
    // A byte is a digit when its high nibble is 3 before and after adding 6; a carry or
    // borrow only reaches the bytes after the first non-digit.
    const std::uint64_t high = 0xF0F0F0F0F0F0F0F0u, threes = 0x3030303030303030u;
    const std::uint64_t other = ((chunk & high) ^ threes) | (((chunk + 0x0606060606060606u) & high) ^ threes);
    const int run = other ? std::countr_zero(other) / 8 : 8;
    if (run == 0) return k;
    m = m * kPow10Int[run] + digitsValue(chunk, static_cast<unsigned>(run));
    p += run;
    k += run;
    if (run < 8) return k;
  }
  for (; p < end && isDigit(*p); ++p, ++k) m = m * 10 + static_cast<unsigned>(*p - '0');
  return k;
}

// A plain number "[+-]digits[.digits][(e|E)[+-]digits]" ending at a blank or the line's end,
// read to the same double as the general free-format read gives it (correct rounding). False
// for anything else, which the general read then takes.
[[gnu::always_inline]] inline bool plainNumber(const char*& p, const char* end, double& out) {
  const char* const start = p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const char* const body = p;
  std::uint64_t m = 0;
  int digits = 0, fraction = 0;
  digits = digitRun(p, end, m);
  if (p < end && *p == '.') {
    ++p;
    fraction = digitRun(p, end, m);
    digits += fraction;
  }
  if (digits == 0) return false;
  int exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool expNegative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* const e0 = p;
    for (; p < end && isDigit(*p) && p - e0 < 4; ++p) exponent = exponent * 10 + (*p - '0');
    if (p == e0 || (p < end && isDigit(*p))) return false;
    if (expNegative) exponent = -exponent;
  }
  if (p < end && *p != ' ' && *p != '\t') return false;
  exponent -= fraction;
  double v;
  if (digits <= 19 && m <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
    v = static_cast<double>(m);
    v = exponent < 0 ? v / kPow10[-exponent] : v * kPow10[exponent];
  } else {
    const auto r = std::from_chars(body, p, v);
    if (r.ec != std::errc() || r.ptr != p) {
      p = start;
      return false;
    }
  }
  out = negative ? -v : v;
  return true;
}

}  // namespace

bool readPlainNumbers(std::string_view line, std::span<double> out) {
  if constexpr (std::endian::native != std::endian::little) return false;
  const char* p = line.data();
  const char* const end = p + line.size();
  for (std::size_t k = 0; k < out.size(); ++k) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end || !plainNumber(p, end, out[k])) return false;
  }
  return true;
}

namespace {

// Where the values of a line stand; kept for the next line, which in a file written in columns
// often has its blanks, points and length in the same places. The length is the line's without
// its end: "150 189\r\n" and "151 1554\n" have the same blanks and LF but not the same values.
struct PlainLayout {
  static constexpr std::uint64_t kNoLine = ~std::uint64_t{0};  // no line's content: at most 63 bytes
  std::uint64_t blank = 0, points = 0, content = kNoLine;
  unsigned char start[kPlainLineMaxValues];     // the value's first character
  unsigned char lead[kPlainLineMaxValues];      // characters before the point (or the end), sign included
  unsigned char point[kPlainLineMaxValues];     // the point, or the end without one
  unsigned char fraction[kPlainLineMaxValues];  // digits after the point
};

// The values go to columns[k][row].
[[gnu::always_inline]] inline std::size_t plainLine(const char* text, std::size_t n, double* const* columns,
                                                    std::size_t row, PlainLayout& layout) {
  if constexpr (std::endian::native != std::endian::little) return 0;
  const LineMasks m = lineMasks(text);
  if (!m.lineFeed || n > kPlainLineMaxValues) return 0;
  const auto lf = static_cast<unsigned>(std::countr_zero(m.lineFeed));
  const unsigned length = lf - (lf > 0 && text[lf - 1] == '\r' ? 1 : 0);
  const std::uint64_t content = (std::uint64_t{1} << length) - 1;
  const std::uint64_t blank = m.blank & content;
  const std::uint64_t filled = content & ~m.blank;
  const std::uint64_t points = m.point & content;
  std::uint64_t starts = filled & ~(filled << 1);
  // Digits and points, and a sign where a value starts: anything else goes the general way.
  if ((filled & ~(m.digit | points | starts)) != 0) return 0;
  if (blank != layout.blank || points != layout.points || content != layout.content) {
    layout.content = PlainLayout::kNoLine;  // the layout is whole again only below
    // A second point in a value: the carry from the first point runs through the value onto it.
    if ((((filled + points) ^ filled ^ points) & points) != 0) return 0;
    const std::uint64_t stops = m.blank | ~content;
    for (std::size_t k = 0; k < n; ++k) {
      if (!starts) return 0;
      const auto s = static_cast<unsigned>(std::countr_zero(starts));
      starts &= starts - 1;
      const std::uint64_t from = ~std::uint64_t{0} << s;
      const auto e = static_cast<unsigned>(std::countr_zero(stops & from));
      const auto next = static_cast<unsigned>(std::countr_zero(points & from));  // 64 when none
      const unsigned at = std::min(next, e);
      layout.start[k] = static_cast<unsigned char>(s);
      layout.lead[k] = static_cast<unsigned char>(at - s);
      layout.point[k] = static_cast<unsigned char>(at);
      layout.fraction[k] = static_cast<unsigned char>(e - at - (next < e ? 1 : 0));
    }
    // Kept only once every value was found: a line with fewer is not taken.
    layout.blank = blank;
    layout.points = points;
    layout.content = content;
  }
  for (std::size_t k = 0; k < n; ++k) {
    const unsigned s = layout.start[k];
    const bool negative = text[s] == '-';
    const bool sign = negative || text[s] == '+';
    if (!sign && !(((m.digit | points) >> s) & 1)) return 0;
    const unsigned first = s + (sign ? 1 : 0);
    const unsigned whole = layout.lead[k] - (sign ? 1u : 0u), fraction = layout.fraction[k];
    if (whole + fraction == 0 || whole > 8 || fraction > 8) return 0;
    std::uint64_t mantissa;
    if (whole + fraction <= 8) {
      // The fraction's digits moved down over the point: one run of digits.
      const std::uint64_t below = whole == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * whole)) - 1;
      mantissa = digitsValue((load8(text + first) & below) | (load8(text + first + 1) & ~below), whole + fraction);
    } else {
      mantissa = digitsValue(load8(text + first), whole) * kPow10Int[fraction] +
                 digitsValue(load8(text + layout.point[k] + 1), fraction);
    }
    // At most 16 digits: a mantissa below 2^53 over an exact power of ten is correctly rounded.
    if (mantissa > (std::uint64_t{1} << 53)) return 0;
    const double v = static_cast<double>(mantissa) / kPow10[fraction];
    columns[k][row] = negative ? -v : v;
  }
  return lf + 1;
}

}  // namespace

std::size_t readPlainLine(const char* text, std::size_t n, double* out) {
  double* columns[kPlainLineMaxValues];
  for (std::size_t k = 0; k < kPlainLineMaxValues; ++k) columns[k] = out + k;
  PlainLayout layout;
  return plainLine(text, n, columns, 0, layout);
}

std::size_t readPlainLines(const char* text, std::size_t size, std::size_t n, double* const* columns,
                           std::size_t maxRows, std::size_t& used) {
  used = 0;
  if (n > kPlainLineMaxValues) return 0;
  std::size_t rows = 0;
  PlainLayout layout;
  while (rows < maxRows && size - used >= kPlainLineWindow) {
    // A line refused may have left values in its row: the row is not counted.
    const std::size_t length = plainLine(text + used, n, columns, rows, layout);
    if (length == 0) break;
    used += length;
    ++rows;
  }
  return rows;
}

ReadStatus readLine(std::istream& in, std::string& line, std::size_t length, bool pad) {
  line.clear();
  if (!std::getline(in, line)) {
    line.clear();
    return in.bad() ? ReadStatus::Error : ReadStatus::End;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > length) line.resize(wholeCharacters(line, length));
  if (pad) line.resize(length, ' ');
  return ReadStatus::Ok;
}

LineSource lineSource(std::istream& in, std::size_t length) {
  return [&in, length](std::string& line) { return readLine(in, line, length); };
}

LineSource lineSource(TextReader& file) {
  return [&file](std::string& line) {
    switch (file.readLine(line)) {
      case LineStatus::Ok:
      case LineStatus::Cut:
        return ReadStatus::Ok;
      case LineStatus::EndOfFile:
        return ReadStatus::End;
      case LineStatus::Error:
        break;
    }
    return ReadStatus::Error;
  };
}

ReadResult readList(std::string_view text, std::span<const ReadTarget> targets) {
  std::size_t next = 0;
  if (targets.empty()) return {};
  switch (readListLine(text, targets, next)) {
    case LineEnd::Filled:
      return finish(ReadStatus::Ok, next, 0);
    case LineEnd::Error:
      return finish(ReadStatus::Error, next, 0);
    default:
      return finish(ReadStatus::End, next, 0);
  }
}

ReadResult readList(const LineSource& lines, std::span<const ReadTarget> targets) {
  std::size_t next = 0;
  int count = 0;
  std::string line;
  while (next < targets.size()) {
    ReadStatus s = lines(line);
    if (s != ReadStatus::Ok) return finish(s, next, count);
    ++count;
    switch (readListLine(line, targets, next)) {
      case LineEnd::Filled:
        break;
      case LineEnd::EndOfLine:
        continue;
      case LineEnd::Slash:
        return finish(ReadStatus::End, next, count);
      case LineEnd::Error:
        return finish(ReadStatus::Error, next, count);
    }
  }
  return finish(ReadStatus::Ok, next, count);
}

ReadResult readFormatted(std::string_view format, std::string_view text,
                         std::span<const ReadTarget> targets) {
  FieldReader reader(targets, std::string(text), nullptr, 0);
  return runFieldReader(format, reader);
}

ReadResult readFormatted(std::string_view format, const LineSource& lines,
                         std::span<const ReadTarget> targets) {
  if (parseEditFormat(format).error.empty() && !targets.empty()) {
    std::string first;
    ReadStatus s = lines(first);
    if (s != ReadStatus::Ok) return finish(s, 0, 0);
    FieldReader reader(targets, std::move(first), &lines, 1);
    return runFieldReader(format, reader);
  }
  FieldReader reader(targets, std::string(), &lines, 0);
  return runFieldReader(format, reader);
}

ReadResult readList(std::string_view text, std::span<double> values) {
  return readList(text, std::span<const ReadTarget>(realTargets(values)));
}

ReadResult readList(const LineSource& lines, std::span<double> values) {
  return readList(lines, std::span<const ReadTarget>(realTargets(values)));
}

ReadResult readFormatted(std::string_view format, std::string_view text, std::span<double> values) {
  return readFormatted(format, text, std::span<const ReadTarget>(realTargets(values)));
}

ReadResult readFormatted(std::string_view format, const LineSource& lines, std::span<double> values) {
  return readFormatted(format, lines, std::span<const ReadTarget>(realTargets(values)));
}

}  // namespace vexa
