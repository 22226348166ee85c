#pragma once

// Name and header title of the binary data file; the title last read is
// offered again at the next export.

#include <string>

namespace vexa {

struct BinaryFile {
  bool operator==(const BinaryFile&) const = default;
  static constexpr int kTextLength = 256;

  std::string BINFILE;
  std::string BINTITLE;
  // BINFILE is the empty file the export made when its name was chosen, until it is written.
  bool BINMADE = false;
};

}  // namespace vexa
