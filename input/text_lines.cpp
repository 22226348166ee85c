#include "input/text_lines.h"

#include "common/free_read.h"
#include "common/text_code.h"

namespace vexa {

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
    line.resize(wholeCharacters(line, kMaxLineLength));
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
  if (status == InputLine::Ok && readPlainNumbers(line, std::span<double>(out))) return NumberRead::Ok;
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
