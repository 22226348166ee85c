#pragma once

// The lines of an input text file as the text readers see them: at most 256
// characters each, a longer line reported as cut.

#include "common/text_file.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

enum class InputLine { Ok, Cut, End, Error };

class InputLines {
 public:
  virtual ~InputLines() = default;
  // The next line without its end; at End and Error `line` is empty.
  virtual InputLine readLine(std::string& line) = 0;
  // The same line as a view, valid until the next read; `storage` may hold it.
  virtual InputLine readLineView(std::string_view& line, std::string& storage) {
    const InputLine s = readLine(storage);
    line = storage;
    return s;
  }
  // The next lines while each starts with n plain numbers and can be read straight from the
  // file's block (TextReader::readPlainRows); the rest of the lines come through readLine.
  virtual std::size_t readPlainRows(std::size_t /*n*/, double* const* /*columns*/, std::size_t /*maxRows*/) {
    return 0;
  }
  virtual bool rewind() = 0;
  // Bytes after the last line read; -1 when unknown.
  virtual std::int64_t bytesLeft() { return -1; }
};

// Lines of an open input file.
class FileLines : public InputLines {
 public:
  explicit FileLines(TextReader& file) : file_(file) {}
  InputLine readLine(std::string& line) override;
  InputLine readLineView(std::string_view& line, std::string& storage) override;
  std::size_t readPlainRows(std::size_t n, double* const* columns, std::size_t maxRows) override {
    return file_.readPlainRows(n, columns, maxRows);
  }
  bool rewind() override { return file_.rewind(); }
  std::int64_t bytesLeft() override { return file_.bytesLeft(); }

 private:
  TextReader& file_;
};

// Lines of a stream (text held in memory).
class StreamLines : public InputLines {
 public:
  explicit StreamLines(std::istream& in) : in_(in) {}
  InputLine readLine(std::string& line) override;
  bool rewind() override;
  std::int64_t bytesLeft() override;

 private:
  std::istream& in_;
};

bool blankLine(std::string_view line);

enum class NumberRead { Ok, Short, Bad };

// The first n numbers of a line in free format. On a cut line a value that may run
// past the cut is Bad, never read as a shorter number. A whole line of plain numbers between
// blanks is read directly, to the same values; every other line goes the general way.
NumberRead readNumbers(std::string_view line, InputLine status, std::size_t n,
                       std::vector<double>& out);
// The general way alone.
NumberRead readNumbersInGeneral(std::string_view line, InputLine status, std::size_t n,
                                std::vector<double>& out);

}  // namespace vexa
