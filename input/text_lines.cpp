#include "input/text_lines.h"

#include "common/free_read.h"

#include <charconv>
#include <cstdint>

namespace vexa {

namespace {

// Exact powers of ten: a mantissa below 2^53 times or over one of these is correctly rounded.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool digit(char c) { return c >= '0' && c <= '9'; }

// A plain number "[+-]digits[.digits][(e|E)[+-]digits]" ending at a blank or the line's end,
// read to the same double as the general free-format read gives it (correct rounding). False
// for anything else, which the general read then takes.
bool plainNumber(const char*& p, const char* end, double& out) {
  const char* const start = p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const char* const body = p;
  std::uint64_t m = 0;
  int digits = 0, fraction = 0;
  for (; p < end && digit(*p); ++p, ++digits) m = m * 10 + static_cast<unsigned>(*p - '0');
  if (p < end && *p == '.') {
    for (++p; p < end && digit(*p); ++p, ++digits, ++fraction) m = m * 10 + static_cast<unsigned>(*p - '0');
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
bool plainNumbers(const std::string& line, std::size_t n, std::vector<double>& out) {
  const char* p = line.data();
  const char* const end = p + line.size();
  for (std::size_t k = 0; k < n; ++k) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end || !plainNumber(p, end, out[k])) return false;
  }
  return true;
}

}  // namespace

InputLine FileLines::readLine(std::string& line) {
  switch (file_.readLine(line)) {
    case LineStatus::Ok: return InputLine::Ok;
    case LineStatus::Cut: return InputLine::Cut;
    case LineStatus::EndOfFile: return InputLine::End;
    case LineStatus::Error: break;
  }
  return InputLine::Error;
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

bool blankLine(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

NumberRead readNumbers(const std::string& line, InputLine status, std::size_t n,
                       std::vector<double>& out) {
  out.resize(n);
  if (status == InputLine::Ok && plainNumbers(line, n, out)) return NumberRead::Ok;
  return readNumbersInGeneral(line, status, n, out);
}

NumberRead readNumbersInGeneral(const std::string& line, InputLine status, std::size_t n,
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
