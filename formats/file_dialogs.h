#pragma once

// The system's Open and Save As dialogs, described by the FILEDLG record that the
// caller fills just before the call.

#include <string>
#include <string_view>

#include "common/filedlg.h"
#include "formats/formats_ui.h"

namespace vexa {

struct FileChoice {
  int ISTAT = -1;    // 0 a file was chosen, -1 cancelled or failed
  std::string NAME;  // the chosen path; empty when none
};

// The longest path the dialogs hand back, in bytes.
inline constexpr std::size_t kMaxDialogPath = 255;

// "FITS Files\0*.fits;*.fts\0All Files\0*.*\0\0" -> "FITS Files (*.fits *.fts);;All Files (*)".
std::string qtFileFilter(std::string_view FDFILTER);
// The dialog's request from FILEDLG: blank fields give empty texts, the caption
// ends at its NUL.
FileDialogRequest fileDialogRequest(const FILEDLG& request, bool save);

FileChoice FILEOPEN();
FileChoice FILESAVE();

}  // namespace vexa
