#pragma once

// The text formats with a fixed layout: 1 "Zornik (.zor)", 2 "JET data", 3 "Old BFS",
// 4 "Bochum" and 12 "Gremlin". Each reads into a result of its own; the caller keeps
// the working data set until the read is Done.

#include "input/text_lines.h"
#include "input/text_reader.h"

#include <functional>
#include <string>
#include <string_view>

namespace vexa {

// Choices kept for the whole session, reused by the later files of a series.
struct FixedFormatSession {
  int NDATA = 0;        // point count of the series' first file
  double a = 0.0;       // formats 1, 12: X = a + b (index - 1)
  double b = 0.0;
  double rate = 0.0;    // format 3: the typed background rate / 100
  int gaugeMode = 1;    // format 4: 1 start, step and channels; 2 start and length gauge
  double start = 0.0;
  double step = 0.0;

  bool operator==(const FixedFormatSession&) const = default;
};

inline constexpr int kNewFileButton = 1154;
inline constexpr int kCancelButton = 2;

// The texts a format dialog shows; `count` is "Number of Data Points:" and NDATA (I8).
struct FormatDialogShown {
  std::string title;  // 1121
  std::string ab;     // 125: 1123 "a =" ... (I7, I5); 137: 1123 (1P,E17.8 twice)
  std::string count;  // 134, 136: 1122; 137: 1124
};

struct BfsAnswer {
  int button = 3;
  std::string rate = "0.0";  // edit 1168
};

struct BochumAnswer {
  int button = 3;
  bool startStepChannels = true;  // radio 1173 (else 1174)
  std::string start1109;
  std::string step1170;
  std::string start1110;
};

// Old BFS header: title, point count, the file left at the first data line.
struct BfsHeader {
  bool ok = false;  // false: not usable, its message already shown
  std::string title;
  int NPTS = 0;
};

struct FixedFormatDialogs {
  std::function<int(const FormatDialogShown&)> zornik;   // "Zornik Format" (125)
  std::function<int(const FormatDialogShown&)> jet;      // "JET Data" (126)
  std::function<BfsAnswer(const FormatDialogShown&)> bfs;        // "BFS Raw Data" (134)
  std::function<BochumAnswer(const FormatDialogShown&)> bochum;  // "Bochum Input Format" (136)
  std::function<int(const FormatDialogShown&)> gremlin;  // "Gremlin Input Format" (137)
  std::function<BfsHeader(InputLines&)> GETSET;
};

// GETSET without its window: the Old BFS header, `message` showing the refusal.
using BfsMessage = std::function<void(std::string_view caption, std::string_view text)>;
BfsHeader readBfsHeader(InputLines& src, const BfsMessage& message);

// DLGSKIP: the confirming dialog of format 1 is skipped once (and cleared) for a file
// named on the command line.
TextReadResult readZornik(InputLines& src, FixedFormatSession& session, int& DLGSKIP,
                          const TextReadContext& ctx, const TextReaderHooks& hooks,
                          const FixedFormatDialogs& dialogs);
TextReadResult readJet(InputLines& src, FixedFormatSession& session, const TextReadContext& ctx,
                       const TextReaderHooks& hooks, const FixedFormatDialogs& dialogs);
TextReadResult readOldBfs(InputLines& src, FixedFormatSession& session,
                          const TextReadContext& ctx, const TextReaderHooks& hooks,
                          const FixedFormatDialogs& dialogs);
TextReadResult readBochum(InputLines& src, FixedFormatSession& session,
                          const TextReadContext& ctx, const TextReaderHooks& hooks,
                          const FixedFormatDialogs& dialogs);
TextReadResult readGremlin(InputLines& src, FixedFormatSession& session,
                           const TextReadContext& ctx, const TextReaderHooks& hooks,
                           const FixedFormatDialogs& dialogs);

}  // namespace vexa
