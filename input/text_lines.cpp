#include "input/text_lines.h"

#include "input/free_fields.h"

namespace vexa {

InputLine StreamLines::readLine(std::string& line) {
  line.clear();
  if (!std::getline(in_, line)) {
    line.clear();
    return in_.bad() ? InputLine::Error : InputLine::End;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kInputLineLength) {
    line.resize(kInputLineLength);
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
  if (status == InputLine::Cut && detail::freeFields(line).size() <= n) return NumberRead::Bad;
  switch (detail::freeReals(line, out, n)) {
    case detail::FreeStatus::Ok: return NumberRead::Ok;
    case detail::FreeStatus::Short: return NumberRead::Short;
    case detail::FreeStatus::Bad: break;
  }
  return NumberRead::Bad;
}

}  // namespace vexa
