// Every place that keeps a text to a length cuts between whole letters: a field of so many
// bytes keeps the longest head of whole letters that fits, a text counted in letters keeps
// that many letters. Each routine is fed, through its public function or the dialog a user
// answers, texts whose cut falls inside a 2-, a 3- and a 4-byte letter.

#include "tests/input/session_fixture.h"

#include "common/blanks.h"
#include "dialogs/dialog_layer.h"
#include "formats/column_file.h"
#include "formats/old_bfs.h"
#include "input/binary_layout.h"
#include "input/binary_reader.h"
#include "input/file_series.h"
#include "input/fixed_formats.h"
#include "input/ini_file.h"
#include "input/text_lines.h"
#include "platform/clipboard.h"
#include "platform/frame.h"
#include "platform/statusbar.h"
#include "plot/plot_texts.h"
#include "plot/pub_layout.h"
#include "plot/pub_session.h"
#include "shell/editor_sessions.h"
#include "shell/window_setup.h"
#include "tests/plot/pub_frame.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace vexa::test {
namespace {

std::string a(std::size_t n) { return std::string(n, 'a'); }

class WholeLetters;
using Routine = std::string (*)(WholeLetters&, const std::string&);

struct Cut {
  std::string name;
  Routine routine;
  std::string text;
  std::string head;  // what the routine keeps
};
void PrintTo(const Cut& c, std::ostream* os) { *os << c.name; }

class WholeLetters : public Session, public ::testing::WithParamInterface<Cut> {
 protected:
  void SetUp() override {
    Session::SetUp();
    createFrame();
    showFrame();
  }
  void TearDown() override {
    closeUnit(kGraphicsUnit);
    clearStatusOverride();
    EXPECT_TRUE(fake.unanswered.empty()) << "a dialog opened without an answer";
    Session::TearDown();
    // A row's name holds a slash: its folder lies in one named after the test.
    std::error_code ec;
    fs::remove(dir.parent_path(), ec);
  }

 public:
  FakeDlgBackend& backend() { return fake; }
  const fs::path& folder() const { return dir; }
};

// The title of the peak-file editor: the file's name, its first 65 letters.
std::string editorTitle(WholeLetters&, const std::string& text) {
  const std::string prefix = "Edit Peak File: ";
  const std::string title = peakListTitle("/data/" + text);
  return title.starts_with(prefix) ? title.substr(prefix.size()) : "(no title) " + title;
}

// The title line of a Zornik file as its dialog shows it (DATATITLE, 60 bytes).
std::string fixedFormatTitle(WholeLetters&, const std::string& text) {
  std::istringstream in(text + "\n0 1\n1 2 3\n");
  StreamLines src(in);
  FixedFormatSession session;
  int dlgskip = 0;
  std::string shown = "(no dialog)";
  FixedFormatDialogs dialogs;
  dialogs.zornik = [&shown](const FormatDialogShown& s) {
    shown = s.title;
    return kCancelButton;
  };
  readZornik(src, session, dlgskip, {}, {}, dialogs);
  return shown;
}

// The title line of "Binary Direct Access Input": 60 letters, 50 with the small font.
std::string binaryTitle(int smallFont, const std::string& text) {
  BinHeader h;
  h.title = text;
  h.N = 2;
  h.NREC = 1;
  h.firstX = 0.0f;
  h.lastX = 1.0f;
  std::vector<std::uint8_t> bytes = encodeBinHeader(h);
  const std::vector<BinPoint> points{{0.0, 1.0, 1.0}, {1.0, 2.0, 1.0}};
  const std::vector<std::uint8_t> record = encodeBinRecord(points);
  bytes.insert(bytes.end(), record.begin(), record.end());
  BinSource src;
  src.size = static_cast<std::int64_t>(bytes.size());
  src.read = [&bytes](std::int64_t offset, std::span<std::uint8_t> out) {
    const auto from = std::min(static_cast<std::size_t>(offset), bytes.size());
    const std::size_t n = std::min(out.size(), bytes.size() - from);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), n, out.begin());
    return n;
  };
  BinReadContext ctx;
  ctx.SMALLFONT = smallFont;
  BINRANGE range;
  BinaryFile bin;
  TextReaderHooks hooks;
  hooks.message = [](std::string_view, std::string_view) {};
  std::string shown = "(no dialog)";
  readBinaryFile(src, ctx, range, bin, hooks, [&shown](const BinDialogShown& s, const BINRANGE&) {
    shown = s.titleLine;
    return BinDialogAnswer{};
  });
  return shown;
}
std::string binaryTitle60(WholeLetters&, const std::string& text) { return binaryTitle(0, text); }
std::string binaryTitle50(WholeLetters&, const std::string& text) { return binaryTitle(1, text); }

// A column of the first data line as the column dialog lists it: 20 letters and "...".
std::string columnContents(WholeLetters&, const std::string& text) { return columnText(text); }

// A format activated in VEXA.INI: its name, 40 bytes.
std::string iniFormatName(WholeLetters&, const std::string& text) {
  std::vector<std::string> lines{"10.0", "YES " + text};
  lines.resize(lines.size() + 13, "No");
  const IniResult r = parseIniLines(lines);
  return r.settings.FMTNAME.empty() ? "(no format)" : r.settings.FMTNAME[0];
}

// The extension typed into "Consecutively Numbered Files" (FSEXT, 10 bytes).
std::string seriesExtension(WholeLetters& t, const std::string& text) {
  Records& r = records();
  r.inputchoice.IFORM = 5;
  r.history.HISTDATA(1) = "/data/spec-12.dat";
  r.history.NHISTDATA = 1;
  r.inputchoice.DATAFILE = "/data/spec-12.dat";
  t.backend().answer(122, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1130);
    f.click(d, 1);
  });
  t.backend().answer(130, [text](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1158, text);
    f.click(d, 1);
  });
  ZORNIK(4);
  return r.fileseries.FSEXT;
}

// The extension typed into "Error opening next file" when the next file of a series is missing.
std::string nextFileExtension(WholeLetters& t, const std::string& text) {
  ZORNIK(0);
  ZORNIK(1);
  Records& r = records();
  r.inputchoice.IFORM = 5;
  FILESERIES& s = r.fileseries;
  s.FSCORE = (t.folder() / "run").string();
  s.FILENUM = 1;
  s.FSEXT = "dat";
  s.FSINCR = 1;
  s.FSMODE = 0;
  t.backend().answer(908, [text](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1123, text);
    f.click(d, 1);
  });
  // No file has that name either: "Terminate".
  t.backend().answer(908, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); });
  getNextInputFile();
  return s.FSEXT;
}

// The graphics window's title: at most 255 bytes and the NUL.
std::string windowTitle(WholeLetters&, const std::string& text) {
  if (!unitOpen(kGraphicsUnit)) openUnit(kGraphicsUnit, UnitKind::Graphics);
  records().inputchoice.DATANAME = text;
  CHILDWINTITLE();
  return unitTitle(kGraphicsUnit);
}

// The status bar's text: a buffer of 300 bytes with its NUL.
std::string statusText(WholeLetters&, const std::string& text) {
  WRITESTATUSWIN(1, text);
  return shownStatusText();
}

// A line pasted from the clipboard: at most 256 bytes.
std::string pastedLine(WholeLetters&, const std::string& text) {
  if (!copyTextToClipboard(text + "\r\nsecond line")) return "(not copied)";
  return pasteFromClipboard().value_or("(nothing pasted)");
}

// An axis label of "Publication Quality Plot": 80 bytes; one letter alone is no label.
std::string publicationLabel(WholeLetters& t, const std::string& text) {
  test::setPublicationFrame();
  t.backend().answer(114, [text](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1086, text);
    f.click(d, 1);
  });
  if (SPUBPLOT() != 0) return "(not taken)";
  const PUBLAYOUT& p = records().publayout;
  return p.NXLABEL == 1 ? p.XLABEL : p.XLABEL.empty() ? "" : "(dropped but kept) " + p.XLABEL;
}

// The text box of "Add Text to Plot" after the button "<U>" added its tag: 80 bytes.
std::string markupButton(WholeLetters& t, const std::string& text) {
  resetPubSession();
  records().publayout.IPUBSCREEN = 1;
  std::string shown = "(no dialog)";
  t.backend().answer(109, [text, &shown](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1404, text);
    f.click(d, 1398);
    DLGGETCHAR(d, 1404, shown);
    f.click(d, 2);
  });
  plotTextCommand();
  return std::string(trimRight(shown));
}

// A text line read from a stream: 256 bytes.
std::string streamLine(WholeLetters&, const std::string& text) {
  std::istringstream in(text + "\nnext line\n");
  StreamLines src(in);
  std::string line;
  return src.readLine(line) == InputLine::Cut ? line : "(not cut) " + line;
}

// A line of an old BFS file held in memory: 256 bytes.
std::string bfsLine(WholeLetters&, const std::string& text) {
  const std::string file = text + "\nnext line\n";  // the lines are views into it
  BfsLines lines = memoryBfsLines(file);
  std::string line;
  lines.next(line);
  return line;
}

// A dialog's text as the dialog layer takes it from its window: 255 bytes and the NUL.
std::string dialogText(WholeLetters&, const std::string& text) {
  std::string slot;
  dlgTextFromWindow(slot, text);
  return std::string(trimRight(slot));
}

// Texts for a field of n bytes: the cut at n falls after the first byte of "é", the second
// of "€" and the third of "𝄞"; a "λ" before shows that letters ahead of the cut stay.
std::vector<Cut> bytes(const char* name, Routine routine, std::size_t n) {
  const std::string what = std::string(name) + ", " + std::to_string(n) + " bytes: ";
  return {
      {what + "2-byte letter", routine, "λ" + a(n - 3) + "é" + "z", "λ" + a(n - 3)},
      {what + "3-byte letter", routine, "λ" + a(n - 4) + "€" + "z", "λ" + a(n - 4)},
      {what + "4-byte letter", routine, "λ" + a(n - 5) + "𝄞" + "z", "λ" + a(n - 5)},
  };
}

// Texts counted in n letters, where a cut after n bytes would fall inside a letter.
std::vector<Cut> letters(const char* name, Routine routine, std::size_t n, const std::string& tail = "") {
  const std::string what = std::string(name) + ", " + std::to_string(n) + " letters: ";
  return {
      {what + "2-byte letter", routine, a(n - 1) + "é" + "zz", a(n - 1) + "é" + tail},
      {what + "3-byte letter", routine, "λ" + a(n - 3) + "€" + "zz", "λ" + a(n - 3) + "€z" + tail},
      {what + "4-byte letter", routine, a(n - 2) + "𝄞" + "zz", a(n - 2) + "𝄞z" + tail},
  };
}

std::vector<Cut> table() {
  std::vector<Cut> rows;
  const auto add = [&rows](std::vector<Cut> more) { rows.insert(rows.end(), more.begin(), more.end()); };
  add(letters("editor title", editorTitle, 65));
  add(bytes("fixed-format title", fixedFormatTitle, 60));
  add(letters("binary title line", binaryTitle60, 60));
  add(letters("binary title line, small font", binaryTitle50, 50));
  add(letters("column contents", columnContents, 20, "..."));
  add(bytes("VEXA.INI format name", iniFormatName, 40));
  add(bytes("series extension", seriesExtension, 10));
  add(bytes("next file's extension", nextFileExtension, 10));
  add(bytes("window title", windowTitle, 255));
  add(bytes("status text", statusText, 299));
  add(bytes("pasted line", pastedLine, 256));
  // The 256th UTF-16 unit is the first half of "𝄞".
  rows.push_back({"pasted line, 256 bytes: a letter in two UTF-16 halves", pastedLine, a(255) + "𝄞", a(255)});
  add(bytes("publication label", publicationLabel, 80));
  rows.push_back({"publication label: one 2-byte letter is no label", publicationLabel, "Å", ""});
  rows.push_back({"publication label: one 4-byte letter is no label", publicationLabel, "𝄞", ""});
  rows.push_back({"publication label: two letters are a label", publicationLabel, "λé", "λé"});
  add(bytes("markup button", markupButton, 80));
  add(bytes("dialog text", dialogText, 255));
  add(bytes("stream line", streamLine, 256));
  add(bytes("old BFS line", bfsLine, 256));
  return rows;
}

TEST_P(WholeLetters, TheCutKeepsTheLongestHeadOfWholeLetters) {
  const Cut& c = GetParam();
  EXPECT_EQ(c.routine(*this, c.text), c.head) << c.name;
}

std::string rowName(const ::testing::TestParamInfo<Cut>& info) {
  std::string name;
  for (const char p : info.param.name) {
    const auto ch = static_cast<unsigned char>(p);
    if (std::isalnum(ch)) name += static_cast<char>(ch);
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  if (name.ends_with('_')) name.pop_back();
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cuts, WholeLetters, ::testing::ValuesIn(table()), rowName);

}  // namespace
}  // namespace vexa::test
