#pragma once

// The lines of an input text file as the text readers see them: at most 256
// characters each, a longer line reported as cut.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace vexa {

inline constexpr std::size_t kInputLineLength = 256;

enum class InputLine { Ok, Cut, End, Error };

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its end; at End and Error `line` is empty.
  virtual InputLine readLine(std::string& line) = 0;
  virtual bool rewind() = 0;
};

// Lines of a stream (an open file or a string in tests).
class StreamLines : public LineSource {
 public:
  explicit StreamLines(std::istream& in) : in_(in) {}
  InputLine readLine(std::string& line) override;
  bool rewind() override;

 private:
  std::istream& in_;
};

bool blankLine(const std::string& line);

enum class NumberRead { Ok, Short, Bad };

// The first n numbers of a line in free format. On a cut line a value that may run
// past the cut is Bad, never read as a shorter number.
NumberRead readNumbers(const std::string& line, InputLine status, std::size_t n,
                       std::vector<double>& out);

}  // namespace vexa
