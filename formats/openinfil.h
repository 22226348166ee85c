#pragma once

// Opening the data file (unit 4) or the MAPS bias file (unit 24) in the form its
// format needs, with the system's open dialog for a blank name and a new choice
// after a failed open.

#include <cstdio>
#include <string>
#include <string_view>

#include "common/text_file.h"

namespace vexa {

inline constexpr int kDataUnit = 4;
inline constexpr int kBiasUnit = 24;

// The open input file: text lines for the text formats, a byte stream for the others.
class InputUnit {
 public:
  InputUnit() = default;
  ~InputUnit() { close(); }
  InputUnit(const InputUnit&) = delete;
  InputUnit& operator=(const InputUnit&) = delete;

  bool openText(const std::string& path);
  bool openBytes(const std::string& path, bool bigEndian);
  void close();
  bool isOpen() const { return text_.isOpen() || stream_ != nullptr; }
  TextReader& text() { return text_; }
  std::FILE* stream() { return stream_; }
  bool bigEndian() const { return bigEndian_; }

 private:
  TextReader text_;
  std::FILE* stream_ = nullptr;
  bool bigEndian_ = false;
};

// Whether format IFORM is read as text lines.
bool textFormat(int IFORM);

// The open dialog's title and NUL-separated filter for format IFORM on unit IUNIT.
std::string openDialogTitle(int IFORM, int IUNIT);
std::string openDialogFilter(int IFORM, int IUNIT);

// Opens DATAFILE on `unit`; IUNIT becomes -1 when the user cancels. DATAFILE names
// the file actually opened.
void OPENINFIL(int& IUNIT, InputUnit& unit);

}  // namespace vexa
