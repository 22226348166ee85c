#pragma once

// Line lists for the reader tests, built column by column.

#include <cstdio>
#include <string>
#include <vector>

namespace vexa::test {

inline void put(std::string& s, std::size_t first, std::size_t last, const std::string& text) {
  if (s.size() < last) s.resize(last, ' ');
  const std::size_t w = last - first + 1;
  const std::string t = text.size() >= w ? text.substr(0, w) : std::string(w - text.size(), ' ') + text;
  s.replace(first - 1, w, t);
}

inline std::string num(const char* fmt, double v) {
  char b[64];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}

// A data line of a Cowan listing.
inline std::string cowanLine(int lower, int upper, double wavenumber, double wavelength, double gf,
                             double gA) {
  std::string s;
  put(s, 23, 24, std::to_string(lower));
  put(s, 53, 54, std::to_string(upper));
  put(s, 65, 76, num("%.3f", wavenumber));
  put(s, 79, 88, num("%.4f", wavelength));
  put(s, 99, 105, num("%.4f", gf));
  put(s, 115, 123, num("%.3E", gA));
  return s;
}

inline std::string cowanHeader(const std::string& words = "E      J   CONF") {
  return std::string(12, ' ') + words + "       more columns";
}

// A Cowan listing: a title, the header, the line under it, the data lines and (unless
// `end` is false) the blank line that ends them.
inline std::vector<std::string> cowanFile(const std::vector<std::string>& data, bool end = true) {
  std::vector<std::string> f = {"title", cowanHeader(), " ---"};
  f.insert(f.end(), data.begin(), data.end());
  if (end) f.push_back("");
  return f;
}

// A transition line of an HTRANS listing; the intensity field as given.
inline std::string htransLine(double position, const std::string& intensity) {
  std::string s = "  17:";
  put(s, 20, 32, num("%.4f", position));
  if (!intensity.empty()) put(s, 66, 78, intensity);
  return s;
}

}  // namespace vexa::test
