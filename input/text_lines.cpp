#include "input/text_lines.h"

#include "common/free_read.h"

namespace vexa {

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
