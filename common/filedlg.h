#pragma once

// Request of the system file dialogs, filled by the caller before each call.

#include <string>

namespace vexa {

struct FILEDLG {
  bool operator==(const FILEDLG&) const = default;
  std::string FDNAME;    // default file name; empty: an empty name box
  std::string FDDIR;     // initial directory; empty: the dialog's own choice
  std::string FDTITLE;   // caption
  // Description and pattern pairs, each part ended by '\0', the list by one
  // more '\0': "Peak Files\0*.peak\0All Files\0*.*\0\0".
  std::string FDFILTER;
};

}  // namespace vexa
