#include "input/text_lines.h"

#include "common/free_read.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <cstdint>

namespace vexa {

namespace {

// Exact powers of ten: a mantissa below 2^53 times or over one of these is correctly rounded.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool digit(char c) { return c >= '0' && c <= '9'; }

constexpr std::uint64_t kPow10Int[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The digits at p appended to m (m * 10^k + digits; m wraps past 19 digits, which the
// caller then does not use); eight characters are looked at in one step where the text
// has them. Returns k.
[[gnu::always_inline]] inline int digitRun(const char*& p, const char* end, std::uint64_t& m) {
  int k = 0;
  while (end - p >= 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    // A byte is a digit when its high nibble is 3 before and after adding 6; a carry or
    // borrow only reaches the bytes after the first non-digit.
    const std::uint64_t high = 0xF0F0F0F0F0F0F0F0u, threes = 0x3030303030303030u;
    const std::uint64_t other = ((chunk & high) ^ threes) | (((chunk + 0x0606060606060606u) & high) ^ threes);
    const int run = other ? std::countr_zero(other) / 8 : 8;
    if (run == 0) return k;
    // Little-endian: the first character is the lowest byte; the run is moved to the top so
    // that the bytes below it read as leading zeros.
    std::uint64_t v = (chunk - threes) << (8 * (8 - run));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFu) * 0x000F424000000064u) +
         (((v >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >> 32;
    m = m * kPow10Int[run] + v;
    p += run;
    k += run;
    if (run < 8) return k;
  }
  for (; p < end && digit(*p); ++p, ++k) m = m * 10 + static_cast<unsigned>(*p - '0');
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
    for (; p < end && digit(*p) && p - e0 < 4; ++p) exponent = exponent * 10 + (*p - '0');
    if (p == e0 || (p < end && digit(*p))) return false;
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

// The first n numbers of a whole line made only of plain numbers between blanks.
bool plainNumbers(std::string_view line, std::size_t n, std::vector<double>& out) {
  const char* p = line.data();
  const char* const end = p + line.size();
  for (std::size_t k = 0; k < n; ++k) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end || !plainNumber(p, end, out[k])) return false;
  }
  return true;
}

}  // namespace

namespace {
InputLine inputLine(LineStatus s) {
  switch (s) {
    case LineStatus::Ok: return InputLine::Ok;
    case LineStatus::Cut: return InputLine::Cut;
    case LineStatus::EndOfFile: return InputLine::End;
    case LineStatus::Error: break;
  }
  return InputLine::Error;
}
}  // namespace

InputLine FileLines::readLine(std::string& line) { return inputLine(file_.readLine(line)); }

InputLine FileLines::readLineView(std::string_view& line, std::string& storage) {
  return inputLine(file_.readLine(line, storage));
}

InputLine StreamLines::readLine(std::string& line) {
  line.clear();
  if (!std::getline(in_, line)) {
    line.clear();
    return in_.bad() ? InputLine::Error : InputLine::End;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxLineLength) {
    line.resize(kMaxLineLength);
    return InputLine::Cut;
  }
  return InputLine::Ok;
}

bool StreamLines::rewind() {
  in_.clear();
  in_.seekg(0);
  return !in_.fail();
}

std::int64_t StreamLines::bytesLeft() {
  if (in_.eof()) return 0;
  const std::istream::pos_type at = in_.tellg();
  if (at < 0) return -1;
  in_.seekg(0, std::ios::end);
  const std::istream::pos_type end = in_.tellg();
  in_.seekg(at);
  return end < 0 ? -1 : static_cast<std::int64_t>(end - at);
}

bool blankLine(std::string_view line) {
  for (const char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

NumberRead readNumbers(std::string_view line, InputLine status, std::size_t n,
                       std::vector<double>& out) {
  out.resize(n);
  if (status == InputLine::Ok && plainNumbers(line, n, out)) return NumberRead::Ok;
  return readNumbersInGeneral(line, status, n, out);
}

NumberRead readNumbersInGeneral(std::string_view line, InputLine status, std::size_t n,
                                std::vector<double>& out) {
  out.assign(n, 0.0);
  const ReadResult r = readList(line, std::span<double>(out));
  if (r.status == ReadStatus::Error) return NumberRead::Bad;
  // On a cut line the last value in the buffer may be the head of a longer one, and
  // the values wanted beyond it are lost.
  if (status == InputLine::Cut) {
    std::vector<double> more(n + 1, 0.0);
    if (!readList(line, std::span<double>(more)).ok()) return NumberRead::Bad;
  }
  return r.ok() ? NumberRead::Ok : NumberRead::Short;
}

}  // namespace vexa
