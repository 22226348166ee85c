#pragma once

// The block of result lines that a fit writes to the text panel: function, iterations and
// chi-square, common widths, background, and the peaks in the formats of their class.

#include <string>
#include <vector>

namespace vexa {

struct ResultBlock {
  std::vector<std::string> lines;  // 22 characters each
  std::string overflowFormat;      // the working format when a peak line overflowed
  bool overflow() const { return !overflowFormat.empty(); }
};

// The block of the current table; stops at the first peak line longer than 22 characters.
ResultBlock buildResultBlock();

// The text of the "Output Overflow" box for a working format.
std::string outputOverflowText(const std::string& format);

// Writes the block to the panel; on overflow shows the box, abandons the block and returns
// false.
bool writeResultBlock();

}  // namespace vexa
