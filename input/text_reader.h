#pragma once

// What every text reader of the input command shares: the situation it reads in,
// the window services it needs (wired by the application), and its outcome. A reader
// decodes into vectors of its own; the caller replaces the working data set only
// when the outcome is Done.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

struct TextReadContext {
  bool laterSeriesFile = false;  // FSMODE > 0: no dialogs, the first file's choices
  bool laterSet = false;         // MULTISET and ISET > 1
  int NPTS1 = 0;                 // points of set 1, the limit of a later set
  int ISET = 1;
  int NSETS = 1;
};

struct TextReaderHooks {
  // Message box with an OK button.
  std::function<void(std::string_view text, std::string_view caption)> message;
  // WRITESTATUSWIN(1, text): the status bar at once.
  std::function<void(std::string_view text)> showStatus;
  // WRITESTATUSWIN(0): the default status text again.
  std::function<void()> restoreStatus;
  // The hourglass cursor on (true) and the saved cursor back (false).
  std::function<void(bool)> waitCursor;
};

// EndEarly: the points are in, without the finishing steps (absorption test, sort,
// status, recent files); a set of a multiple input is still stored.
enum class ReadExit { Done, ReadError, Abandon, NewFile, EndEarly };

struct TextReadResult {
  ReadExit exit = ReadExit::Abandon;
  int lineCounter = 0;  // the data line of a read error
  std::vector<double> XDATA, IDATA, WDATA;
  int NDATA = 0;
  std::string STATUSTEXT;
  std::optional<std::string> DATATITLE;  // set by the formats with a title line
  bool cutPlotRange = false;             // IPLOT2 := min(IPLOT2, NDATA) once the points are in
  bool inputEnded = false;  // the reader left the data sets itself (an image's eight bands)
};

inline constexpr const char* kMoreThanFirstText =
    "This Set Contains More Points Than The First! Some Data Will Be Lost";
inline constexpr const char* kMultipleInputCaption = "Multiple Data Input";

// The status note of a later series file cut to the first file's n points.
std::string seriesCutNote(int n);

// A later set of a multiple input keeps at most the points of set 1.
int limitToFirstSet(int ndata, const TextReadContext& ctx, const TextReaderHooks& hooks);

inline constexpr const char* kTooFewPointsText = "This file contains at most 1 data point - abort";
inline constexpr const char* kTooFewPointsCaption = "Too Few Data Points";

// Sizes the result's arrays; on failure shows the memory message and gives false.
bool allocatePoints(TextReadResult& r, int n, const TextReaderHooks& hooks);

// Keeps the first n points, the ones read, and sets NDATA.
void shrinkTo(TextReadResult& r, int n);

}  // namespace vexa
