#include "input/free_fields.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vexa::detail {

namespace {
bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::vector<std::string> freeFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSeparator(line[i])) ++i;
    if (i >= line.size() || line[i] == '/') break;
    std::string field;
    if (line[i] == '\'' || line[i] == '"') {
      const char quote = line[i++];
      while (i < line.size() && line[i] != quote) field += line[i++];
      ++i;
    } else {
      while (i < line.size() && !isSeparator(line[i]) && line[i] != '/') field += line[i++];
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

std::optional<double> freeReal(std::string_view f) {
  std::size_t i = 0;
  if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < f.size() && isDigit(f[i])) ++i, ++digits;
  if (i < f.size() && f[i] == '.') {
    ++i;
    while (i < f.size() && isDigit(f[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  std::string text(f.substr(0, i));
  if (i < f.size()) {
    const char e = static_cast<char>(std::toupper(static_cast<unsigned char>(f[i])));
    if (e != 'E' && e != 'D' && e != 'Q') return std::nullopt;
    ++i;
    std::size_t start = i;
    if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < f.size() && isDigit(f[i])) ++i, ++expDigits;
    if (expDigits == 0 || i != f.size()) return std::nullopt;
    text += 'e';
    text += f.substr(start);
  }
  errno = 0;
  const double v = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && std::fabs(v) > 1.0) return std::nullopt;
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> freeInteger(std::string_view f) {
  std::size_t i = 0;
  if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
  if (i == f.size()) return std::nullopt;
  for (std::size_t k = i; k < f.size(); ++k)
    if (!isDigit(f[k])) return std::nullopt;
  std::string text(f);
  errno = 0;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || v > 2147483647LL || v < -2147483648LL) return std::nullopt;
  return v;
}

FreeStatus freeReals(std::string_view line, std::vector<double>& out, std::size_t n) {
  const auto fields = freeFields(line);
  out.clear();
  for (std::size_t k = 0; k < n; ++k) {
    if (k >= fields.size()) return FreeStatus::Short;
    const auto v = freeReal(fields[k]);
    if (!v) return FreeStatus::Bad;
    out.push_back(*v);
  }
  return FreeStatus::Ok;
}

}  // namespace vexa::detail
