#include "formats/openutfil.h"

#include "common/atomic_file.h"
#include "common/blanks.h"
#include "common/file_open.h"
#include "common/records.h"
#include "formats/file_dialogs.h"
#include "formats/formats_ui.h"

namespace vexa {

namespace {

using namespace std::string_literals;

std::vector<std::string> recentPeakFiles(const std::string& NAME) {
  const HistoryLists& h = records().history;
  std::vector<std::string> items;
  for (int k = 1; k <= h.NHISTPEAK; ++k) items.emplace_back(trimRight(h.HISTPEAK(k)));
  if (items.empty()) items.emplace_back(trimRight(NAME));
  return items;
}

// The system's open dialog for a blank name; false when cancelled.
bool askOpenDialog(bool peak, std::string& NAME) {
  FILEDLG& fd = records().filedlg;
  fd.FDDIR.clear();
  if (peak) {
    fd.FDTITLE = "Open Peak List File\0"s;
    fd.FDFILTER = "Peak Files\0*.peak\0All Files\0*.*\0\0"s;
    fd.FDNAME = ".peak";
  } else {
    fd.FDTITLE = "Open Log File\0"s;
    fd.FDFILTER = "Log Files\0*.log\0All Files\0*.*\0\0"s;
    fd.FDNAME = ".log";
  }
  const FileChoice choice = FILEOPEN();
  if (choice.ISTAT == -1) return false;
  NAME = choice.NAME;
  return true;
}

std::string_view openErrorText(OpenStatus status) {
  switch (status) {
    case OpenStatus::NotFound: return "Requested File does not Exist";
    case OpenStatus::Locked: return "File Locked by Another Program Please Select a Different Name";
    default: return "Could not Open Requested File";
  }
}

}  // namespace

std::function<void()>& afterLogOpen() {
  static std::function<void()> hook;
  return hook;
}

ConfirmBox OVERWRITE(int ID) {
  if (ID == kOverwriteButton) return {true, false};
  return {false, false};
}

void OPENUTFIL(int, std::string& NAME, int& KIND, OpenedLog* log) {
  const bool peak = KIND == kPeakListKind;
  for (;;) {
    OutputFileRequest request;
    request.log = !peak;
    request.name = trimRight(NAME);
    if (peak) request.recent = recentPeakFiles(NAME);
    const OutputFileAnswer answer = formatsUi().chooseOutputFile(request);
    if (answer.cancelled) {
      KIND = -1;
      return;
    }
    NAME = answer.useOpenDialog ? std::string() : std::string(trimRight(answer.name));
    bool APPEND = true;
    if (!peak && answer.overwrite) APPEND = !answer.confirmOverwrite;
    if (trimRight(NAME).empty() && !askOpenDialog(peak, NAME)) {
      KIND = -1;
      return;
    }
    if (peak || !log) return;
    // Opened at its end even for an overwrite: the old log stays whole until the new header
    // replaces it. The name's links are followed once, and the file they end at is made by
    // an open that makes it or nothing, so the made file's path and the handle are one file
    // whatever the link names afterwards.
    std::string made = NAME;
    OpenResult r;
    if (followLinks(made)) r = openFile(made, OpenMode::CreateNew, Share::DenyWrite);
    if (!r.file) {
      made.clear();
      r = openFile(NAME, OpenMode::Append, Share::DenyWrite);
    }
    if (r.file) {
      if (afterLogOpen()) afterLogOpen()();
      log->file = r.file;
      log->APPEND = APPEND;
      log->made = made;
      return;
    }
    formatsUi().message("Open Error", openErrorText(r.status));
  }
}

}  // namespace vexa
