#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/numerics.h"
#include "common/records.h"
#include "shell/editor_run.h"
#include "shell/editor_screen.h"
#include "shell/editor_sessions.h"

#include <cstdint>
#include <numeric>
#include <optional>

namespace vexa {

namespace {

EditorWords& words() { return records().editorwords; }

void redrawRow(EditRun& run, int row, std::string_view text) {
  run.writeAt(row, 1, std::string(static_cast<std::size_t>(run.MAXLEN), ' '));
  run.writeAt(row, 1, text);
}

// The X position of a peak line: its first value in free format. A line that starts with a
// null value (a comma) or a slash has none.
std::optional<double> firstValue(const std::string& line) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos || line[first] == ',' || line[first] == '/') return std::nullopt;
  double x = 0.0;
  if (!readList(std::string_view(line).substr(first), x).ok()) return std::nullopt;
  return x;
}

void reference(EditRun& run) {
  for (int c = run.L + 1; c <= 54; ++c) {
    run.writeAt(run.R, c, " ");
    run.at(c) = U' ';
  }
  // A wide letter in columns 54 and 55 goes with the rest of the columns from 55 on.
  const bool across = run.rest(55);
  if (across) run.at(54) = U' ';
  const int from = across ? 54 : 55;
  run.at(55) = U'R';
  for (int c = 56; c <= kLineWidth; ++c) run.at(c) = U' ';
  run.writeAt(run.R, from, run.cols(from, run.MAXLEN));
  run.L = 56;
  run.C = 57;
  run.toCaret();
  run.store();
}

void sort(EditRun& run) {
  const int N = run.N;
  std::vector<double> keys(static_cast<std::size_t>(N));
  std::vector<int> perm(static_cast<std::size_t>(N));
  std::iota(perm.begin(), perm.end(), 1);
  for (int j = 1; j <= N; ++j) {
    const auto x = firstValue(run.shown(j));
    if (!x) {
      editorScreen().message("Internal Read Error", "Invalid X-Value Found in Line" +
                                                        editWrite("I6", std::int64_t{j}) +
                                                        " - Sorting Aborted");
      run.toCaret();
      return;
    }
    keys[static_cast<std::size_t>(j - 1)] = *x;
  }
  sortWithPermutation(keys, perm);  // equal positions keep their order
  EditLines sorted;
  for (int k : perm) sorted.push_back(run.LINES[static_cast<std::size_t>(k - 1)]);
  for (int k = 0; k < N; ++k) run.LINES[static_cast<std::size_t>(k)] = sorted[static_cast<std::size_t>(k)];
  for (int k = 1; k <= N; ++k) redrawRow(run, run.NFIX + k, run.shown(k));
  run.K = run.R - run.NFIX;
  run.fetch(run.K);
  run.C = run.L + 1;
  run.toCaret();
}

void deleteRows(EditRun& run) {
  EditorWords& w = words();
  if (w.EDSELROW1 <= run.NFIX || w.EDSELROW2 <= run.NFIX) {
    DESELECT(run.N, run.LINES, run.NFIX, run.FIXLINES);
    run.toCaret();
    return;
  }
  w.EDSEL = false;
  w.EDSELLINES = false;
  const int M = w.EDSELROW2 - w.EDSELROW1 + 1;
  const int T = run.N + run.NFIX;
  const int k1 = w.EDSELROW1 - run.NFIX;
  const std::string blank(static_cast<std::size_t>(run.MAXLEN), ' ');
  int row;
  if (w.EDSELROW2 >= T) {
    for (int r = w.EDSELROW2; r >= w.EDSELROW1; --r) run.writeAt(r, 1, blank);
    row = w.EDSELROW1 - 1;
  } else {
    for (int r = w.EDSELROW1; r <= T - M; ++r)
      redrawRow(run, r, run.shown(r + M - run.NFIX));
    for (int r = T - M + 1; r <= T; ++r) run.writeAt(r, 1, blank);
    for (int j = k1; j <= run.N - M; ++j)
      run.LINES[static_cast<std::size_t>(j - 1)] = run.LINES[static_cast<std::size_t>(j + M - 1)];
    row = w.EDSELROW1;
  }
  run.N -= M;
  w.NEDLINES = run.N;
  if (run.N == 0) {
    // No line left: only save and cancel act; the caret waits at the top.
    run.K = 0;
    run.R = run.NFIX + 1;
    run.EDLINE.assign(kLineWidth, U' ');
    run.L = 0;
    run.C = 1;
    run.toCaret();
    return;
  }
  run.R = row;
  run.K = row - run.NFIX;
  run.fetch(run.K);
  run.C = lastNonBlank(run.EDLINE) + 1;
  run.toCaret();
}

}  // namespace

void usePeakListCommands() { peakListEditCommands() = {reference, sort, deleteRows}; }

}  // namespace vexa
