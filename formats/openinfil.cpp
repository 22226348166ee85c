#include "formats/openinfil.h"
#include "common/blanks.h"

#include "common/file_open.h"
#include "common/paths.h"
#include "common/records.h"
#include "formats/file_dialogs.h"
#include "formats/formats_ui.h"
#include "formats/setdefdir.h"

namespace vexa {

namespace {

using namespace std::string_literals;

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

bool biasFile(int IFORM, int IUNIT) { return IFORM == 8 && IUNIT == kBiasUnit; }

}  // namespace

bool InputUnit::openText(const std::string& path) {
  close();
  return text_.open(path);
}

bool InputUnit::openBytes(const std::string& path, bool bigEndian) {
  close();
  stream_ = openFile(path, OpenMode::MustExist).file;  // a directory is refused too
  bigEndian_ = bigEndian;
  return stream_ != nullptr;
}

void InputUnit::close() {
  text_.close();
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
}

bool textFormat(int IFORM) {
  switch (IFORM) {
    case 6: case 8: case 9: case 10: case 11: case 13: return false;
    default: return true;
  }
}

std::string openDialogTitle(int IFORM, int IUNIT) {
  if (biasFile(IFORM, IUNIT)) return "Open MAPS Bias File";
  const FMTNAMES& f = records().fmtnames;
  const int position = formatsUi().position(IFORM);
  int k = 1;
  for (int i = 1; i <= f.NFMT; ++i)
    if (f.FMTPOS(i) == position) k = i;
  return "Open " + std::string(trimRight(f.FMTNAME(k)));
}

std::string openDialogFilter(int IFORM, int IUNIT) {
  const std::string all = "All Files\0*.*\0"s;
  if (biasFile(IFORM, IUNIT)) return all + '\0';
  std::string first;
  switch (IFORM) {
    case 1: first = "Zornik Files\0*.zor\0"s; break;
    case 3: first = "Old BFS Files\0*.dat\0"s; break;
    case 6: first = "Vexa Binary\0*.vxbin\0"s; break;
    case 8: first = "MAPS Files\0*.mps\0"s; break;
    case 9: first = "SPE Files\0*.spe\0"s; break;
    case 10: first = "Lynx Files\0*.zee\0"s; break;
    case 11: first = "FITS Files\0*.fits;*.fts\0"s; break;
    case 13: first = "Bit Map Files\0*.bmp\0"s; break;
    default: break;
  }
  return first + all + '\0';
}

void OPENINFIL(int& IUNIT, InputUnit& unit) {
  Records& r = records();
  std::string& DATAFILE = r.inputchoice.DATAFILE;
  const int IFORM = r.inputchoice.IFORM;
  for (;;) {
    if (blank(DATAFILE)) {
      FILEDLG& fd = r.filedlg;
      fd.FDNAME.clear();
      fd.FDDIR.clear();
      fd.FDTITLE = openDialogTitle(IFORM, IUNIT) + '\0';
      fd.FDFILTER = openDialogFilter(IFORM, IUNIT);
      const FileChoice choice = FILEOPEN();
      if (choice.ISTAT == -1) {
        IUNIT = -1;
        return;
      }
      DATAFILE = choice.NAME;
    }
    const std::string path(trimRight(DATAFILE));
    const bool text = biasFile(IFORM, IUNIT) || textFormat(IFORM);
    const bool opened = text ? unit.openText(path) : unit.openBytes(path, IFORM == 11);
    if (opened) {
      // Taken whole before the working directory moves: the name is used again later (output
      // names, the recent-file list) and must still lead to this file.
      DATAFILE = keptName(path, InputChoice::kPathLength);
      if (IUNIT != kBiasUnit) SETDEFDIR(DATAFILE);
      return;
    }
    if (!formatsUi().chooseNewFile("Open Error - Please Select a New File", DATAFILE)) {
      IUNIT = -1;
      return;
    }
  }
}

}  // namespace vexa
