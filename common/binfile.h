#pragma once

// Name and header title of the binary data file; the title last read is
// offered again at the next export.

#include <string>

namespace vexa {

struct BinaryFile {
  static constexpr int kTextLength = 256;

  std::string BINFILE;
  std::string BINTITLE;
};

}  // namespace vexa
