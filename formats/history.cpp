#include "formats/history.h"
#include "common/blanks.h"

#include <mutex>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <string>

#include "common/atomic_file.h"
#include "common/paths.h"
#include "common/records.h"
#include "common/text_file.h"
#include "formats/case_fold.h"
#include "formats/formats_ui.h"

namespace vexa {

namespace {

constexpr std::string_view kHistName = "Vexa.hist";

std::atomic<unsigned> gWrites{0};
std::atomic<bool> gReporting{false};
std::atomic<bool> gAskedMeanwhile{false};  // a write asked while the failure was being told

// Clears the report flag however the message returns.
struct Reporting {
  ~Reporting() { gReporting = false; }
};

// One list of the record seen without regard to its capacity.
struct List {
  std::string* entries;
  int& count;
  int capacity;
  std::string& operator()(int i) { return entries[i - 1]; }
};

List listOf(int kind) {
  HistoryLists& h = records().history;
  switch (kind) {
    case 1: return {h.HISTDATA.data(), h.NHISTDATA, h.HISTDATA.size()};
    case 2: return {h.HISTPEAK.data(), h.NHISTPEAK, h.HISTPEAK.size()};
    case 3: return {h.HISTCALC.data(), h.NHISTCALC, h.HISTCALC.size()};
    default: return {h.HISTBIAS.data(), h.NHISTBIAS, h.HISTBIAS.size()};
  }
}

constexpr std::array<std::string_view, 4> kSectionLines = {
    "DATA FILES (max 10) *****",
    "PEAK FILES (max 10) *****",
    "CALCULATED SPECTRUM FILES (max 5) *****",
    "BIAS FILES (only .mps input, max 5) *****",
};

// The marker that ends the section of each kind.
constexpr std::array<std::string_view, 4> kNextMarker = {"PEAK", "CALC", "BIAS", "END*"};

bool beginsWith(const std::string& line, std::string_view marker) {
  return line.size() >= marker.size() && line.compare(0, marker.size(), marker) == 0;
}

std::string historyPath() {
  std::string dir(trimRight(records().inputchoice.PROGDIR));
  if (dir.empty()) dir = programDir();
  return dir + std::string(kHistName);
}

// A name ends at its last character other than a blank or a stray CR: written back, a CR at
// the end would be taken for part of the line end and the name would read differently.
std::string_view trimEntry(std::string_view line) {
  const auto end = line.find_last_not_of(" \r");
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

bool nextLine(TextReader& in, std::string& line) {
  const LineStatus st = in.readLine(line);
  return st == LineStatus::Ok || st == LineStatus::Cut;
}

// Reads the entries of one section; true when the next section's marker was met.
bool readSection(TextReader& in, int kind) {
  List list = listOf(kind);
  const std::string_view next = kNextMarker[static_cast<std::size_t>(kind - 1)];
  std::string line;
  while (list.count < list.capacity) {
    if (!nextLine(in, line)) return false;
    if (beginsWith(line, next)) return true;
    ++list.count;
    list(list.count) = std::string(trimEntry(line));
  }
  // A full section must be followed by its marker.
  return nextLine(in, line) && beginsWith(line, next);
}

struct HistoryFailure {
  std::string path;
  std::string fileState;  // what the failed write left of the file
};

// One write; what failed, if it did.
std::optional<HistoryFailure> writeHistory() {
  ++gWrites;
  std::unique_lock lock(historyMutex());
  HistoryLists& h = records().history;
  if (h.NHISTDATA == 0 && h.NHISTPEAK == 0 && h.NHISTCALC == 0 && h.NHISTBIAS == 0) return std::nullopt;
  if (trimRight(h.HISTFILE).empty()) h.HISTFILE = historyPath();

  std::string text =
      "% Vexa.hist\n"
      "% This file contains the recent file names used by Vexa.\n"
      "% The history is read and written by Vexa, so do NOT edit or change any\n"
      "% lines, except possibly to edit the file names.\n";
  for (int kind = 1; kind <= 4; ++kind) {
    text += kSectionLines[static_cast<std::size_t>(kind - 1)];
    text += '\n';
    List list = listOf(kind);
    for (int i = 1; i <= list.count; ++i) {
      text += trimRight(list(i));
      text += '\n';
    }
  }
  text += "END*\n";

  // A failure's box says what it left of the old file (unchanged, or damaged where it is
  // written in place).
  std::string path(trimRight(h.HISTFILE));
  lock.unlock();  // a failure's message runs an event loop in which other windows may close
  AtomicFile file;
  if (file.begin(path) && file.write(text) && file.commit()) return std::nullopt;
  return HistoryFailure{path, file.fileState()};
}

}  // namespace

void HISTOREAD() {
  HistoryLists& h = records().history;
  h.HISTFILE = historyPath();
  TextReader in;
  const bool opened = in.open(h.HISTFILE);
  h.NHISTDATA = h.NHISTPEAK = h.NHISTCALC = h.NHISTBIAS = 0;
  if (!opened) return;

  std::string line;
  while (true) {
    if (!nextLine(in, line)) return;
    if (beginsWith(line, "DATA")) break;
  }
  for (int kind = 1; kind <= 4; ++kind) {
    if (!readSection(in, kind)) return;
  }
}

std::mutex& historyMutex() {
  static std::mutex m;
  return m;
}

void HISTOUPDATE(int KIND, std::string_view NAME) {
  if (KIND < 1 || KIND > 4) return;
  std::lock_guard lock(historyMutex());
  List list = listOf(KIND);
  // Kept whole: a name relative to today's working directory finds nothing in a later run.
  const std::string name = keptName(trimRight(NAME), InputChoice::kPathLength);
  if (list.count == 0) {
    list.count = 1;
    list(1) = std::string(name);
    return;
  }
  int match = 0;
  for (int i = 1; i <= list.count && match == 0; ++i) {
    const std::string_view entry = trimRight(list(i));
    if (entry.size() == name.size() && equalIgnoringCase(entry, name)) match = i;
  }
  if (match == 1) return;  // the newest keeps its spelling
  if (match > 1) {
    for (int i = match; i < list.count; ++i) list(i) = std::move(list(i + 1));
    for (int i = list.count; i > 1; --i) list(i) = std::move(list(i - 1));
  } else {
    list.count = std::min(list.count + 1, list.capacity);
    for (int i = list.count; i > 1; --i) list(i) = std::move(list(i - 1));
  }
  list(1) = std::string(name);
}

unsigned historyWrites() { return gWrites.load(); }
bool historyFailureShowing() { return gReporting.load(); }

void HISTOWRITE() {
  // Asked again while its own failure is told (a window closed under the box, whose write is
  // asked once its close has returned; Quit on another thread), the write comes after the box,
  // once, with the lists as they are then.
  if (gReporting.load()) {
    gAskedMeanwhile = true;
    if (gReporting.load()) return;
  }
  do {
    gAskedMeanwhile = false;
    const std::optional<HistoryFailure> failed = writeHistory();
    if (!failed) continue;
    if (gReporting.exchange(true)) {  // another thread is telling it; it writes again after
      gAskedMeanwhile = true;
      return;
    }
    const Reporting reporting;
    formatsUi().message("Error writing the Vexa.hist file",
                        "An error occured while trying to save the history file to\n" + failed->path +
                            "\nPerhaps you do not have write access to this directory\n" + failed->fileState);
  } while (gAskedMeanwhile.exchange(false));
}

}  // namespace vexa
