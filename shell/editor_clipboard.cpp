#include "common/records.h"
#include "common/text_code.h"
#include "platform/clipboard.h"
#include "shell/editor_run.h"
#include "shell/editor_screen.h"

#include <algorithm>

namespace vexa {

namespace {

// The only failure the clipboard reports is as a whole; it counts as not opened.
constexpr int kOpenFailed = -1;

}  // namespace

int COPYTOCLIPMULTI(int N, EditLines& LINES, int NFIX, EditLines& FIXLINES) {
  const EditorWords& w = records().editorwords;
  if (!w.EDSEL || !w.EDSELLINES) return -10;
  std::vector<std::string> rows;
  for (int r = w.EDSELROW1; r <= w.EDSELROW2; ++r) {
    LineCells line(kLineWidth, U' ');
    LINESTORAD(1, line, r - NFIX, N, LINES, NFIX, FIXLINES);
    rows.push_back(cellsToText(line));
  }
  return editorScreen().copyText(joinClipboardLines(rows)) ? 0 : kOpenFailed;
}

int COPYTOCLIPBOARD(std::string_view TEXT, int I1, int I2) {
  const std::u32string cells = textToCells(TEXT);
  const int first = std::max(I1, 1);
  const int last = std::min(I2, static_cast<int>(cells.size()));
  const std::string piece =
      last < first ? std::string()
                   : cellsToText(std::u32string_view(cells).substr(
                         static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
  return editorScreen().copyText(piece) ? 0 : kOpenFailed;
}

int COPYFROMCLIPBOARD(std::string& TEXT, int& NCHAR) {
  const std::optional<std::string> line = editorScreen().pasteText();
  if (!line) return -1;
  TEXT.assign(256, ' ');
  const std::size_t n = wholeCharacters(*line, 256);
  std::copy_n(line->begin(), n, TEXT.begin());
  NCHAR = static_cast<int>(n);
  return 0;
}

}  // namespace vexa
