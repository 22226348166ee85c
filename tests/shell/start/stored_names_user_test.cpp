// Names and choices the program stored in older bytes, chosen as the dialogs offer them: a
// Vexa.hist that an older version wrote in Latin-1 (each recent list) and a VEXA.INI that names a
// format in Latin-1 (both format lists). The file read is the one stored, never a UTF-8 file of
// the same letters beside it; the format read is the one picked, also the second of two formats
// of one name; Vexa.hist keeps the bytes. A name the user types, pastes or edits at the keyboard
// is the UTF-8 file of the letters shown, even where it looks like the entry stored.

#include "tests/started_program.h"

#include "common/text_code.h"
#include "dialogs/qt/dlg_window.h"
#include "formats/history.h"
#include "input/maps_dialog.h"
#include "input/zornik_state.h"
#include "shell/editor_handover.h"
#include "tests/user_input.h"
#include "tests/wait_bound.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace vexa {
namespace {

namespace fs = std::filesystem;
using test::kExample;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The example's first `n` lines: a spectrum of `n` points.
std::string exampleHead(int n) {
  std::ifstream in(kExample);
  std::string text, line;
  for (int k = 0; k < n && std::getline(in, line); ++k) text += line + '\n';
  return text;
}

class StoredNames;

struct Row {
  const char* what;
  const char* section;  // of Vexa.hist that lists `stored`; empty: none
  std::string stored;   // file name in the data folder, in the bytes stored
  std::function<void(StoredNames&)> use;
  std::function<void(StoredNames&)> expect;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.what; }

class StoredNames : public test::StartUp, public testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    StartUp::SetUp();
    data_ = dir_ / "data";
    fs::create_directories(data_);
  }
  void TearDown() override {
    EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
    if (HasFailure()) ADD_FAILURE() << "What happened: " << happened();
    StartUp::TearDown();
  }

 public:
  using StartUp::choose;
  std::string in(const std::string& name) const { return (data_ / name).string(); }

  // Vexa.hist listing `entry` in `section`, and in DATA the `more` after it.
  void writeHistory(const std::string& section, const std::string& entry,
                    const std::vector<std::string>& more = {}) {
    std::string text = "% Vexa.hist\nDATA FILES (max 10) *****\n";
    if (section == "DATA") text += entry + "\n";
    if (section == "DATA")
      for (const std::string& m : more) text += m + "\n";
    text += "PEAK FILES (max 10) *****\n";
    if (section == "PEAK") text += entry + "\n";
    text += "CALCULATED SPECTRUM FILES (max 5) *****\n";
    if (section == "CALC") text += entry + "\n";
    text += "BIAS FILES (only .mps input, max 5) *****\n";
    if (section == "BIAS") text += entry + "\n";
    writeAll(dir_ / "Vexa.hist", text + "END*\n");
  }
  // VEXA.INI with the general column format named in Latin-1.
  void renameColumnFormat() {
    std::string ini = readAll(dir_ / "VEXA.INI");
    const std::string shipped = "YES General Column (.csv)";
    ini.replace(ini.find(shipped), shipped.size(), "YES Colonnes s\xE9par\xE9" "es (.csv)");
    writeAll(dir_ / "VEXA.INI", ini);
  }
  // VEXA.INI whose free format, first in the list, takes the general column format's name.
  void nameFreeFormatLikeColumns() {
    std::string ini = readAll(dir_ / "VEXA.INI");
    const std::string shipped = "YES Free format (X, I, (dI))";
    ini.replace(ini.find(shipped), shipped.size(), "YES General Column (.csv)");
    writeAll(dir_ / "VEXA.INI", ini);
  }
  std::string columnFile() {
    writeAll(in("colonnes.csv"), "1;10;2\n2;20;4\n3;30;6\n");
    return in("colonnes.csv");
  }
  static void answerColumns() {
    dlgScript().dialog(282).setText(1514, "1").setText(1171, "2").setText(1515, "3").click(1);
  }
  // The general column format, second in the list, picked for the column file. Should another
  // format be read, the free-format reader balks at line 1: the user gives up.
  void pickColumnsInFormatSelection() {
    dlgScript().dialog(122).select(1283, 2).setText(1502, columnFile()).click(1142).click(1);
    answerColumns();
    dlgScript().dialog(287).click(3);
    dlgScript().dialog(122).click(1153);
    start({});
  }
  // The same for the second set, the example being the first.
  void pickColumnsInMultipleInput() {
    dlgScript().dialog(122).setText(1151, "2").setText(1502, kExample).click(1142).click(1);
    dlgScript().dialog(900).select(1283, 2).setText(1502, columnFile()).click(1);
    answerColumns();
    dlgScript().dialog(287).click(3);
    dlgScript().dialog(122).click(1153);
    start({});
  }
  static void expectColumnsRead() {
    EXPECT_EQ(records().inputchoice.IFORM, 14) << "the general column format";
    EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{10, 20, 30}));
  }
  static void expectColumnsAsSecondSet() {
    EXPECT_EQ(records().inputchoice.IFORM, 14) << "the general column format";
    ASSERT_EQ(records().setstate.NSETS, 2);
    EXPECT_EQ(records().setdata.SETNPTS(1), 401);
    EXPECT_EQ(records().setdata.SETNPTS(2), 3);
    EXPECT_EQ(records().setdata.SETI(2, 2), 20.0);
  }
  using StartUp::start;
  static std::vector<std::string> boxes() {
    std::vector<std::string> b;
    for (const auto& r : testmode::records(testmode::kBox)) b.push_back(r.caption + ": " + r.text);
    return b;
  }
  fs::path data_;
};

constexpr int kEditorUnit = 30;

const Row kRows[] = {
    {"recent data file beside its UTF-8 twin", "DATA", "sp\xE9.dat",
     [](StoredNames& t) {
       fs::copy_file(kExample, t.in("sp\xE9.dat"));
       writeAll(t.in("sp\xC3\xA9.dat"), exampleHead(201));
       dlgScript().dialog(122).click(1);
       t.start({});
     },
     [](StoredNames& t) {
       EXPECT_EQ(records().dataset.NDATA, 401) << "the file stored, not its twin of 201 points";
       EXPECT_EQ(records().inputchoice.DATAFILE, t.in("sp\xE9.dat"));
     }},
    {"recent data file that is gone, its UTF-8 twin there", "DATA", "sp\xE9-gone.dat",
     [](StoredNames& t) {
       writeAll(t.in("sp\xC3\xA9-gone.dat"), exampleHead(201));
       dlgScript().dialog(122).click(1);
       dlgScript().dialog(124).click(2);
       dlgScript().dialog(122).click(1153);
       t.start({});
     },
     [](StoredNames& t) {
       EXPECT_EQ(records().dataset.NDATA, 0) << "no other file read";
       const auto& runs = dlgScript().runs();
       ASSERT_GE(runs.size(), 2u);
       ASSERT_EQ(runs[1].id, 124) << "the open error";
       const std::vector<DLGCTRL>& c = runs[1].opened;
       for (const DLGCTRL& k : c) {
         if (k.id == 1120) {
           EXPECT_EQ(k.C(1), dlgPad("Open Error - Please Select a New File"));
         } else if (k.id == 1502) {
           EXPECT_EQ(k.C(1), dlgPad(t.in("sp\xE9-gone.dat"))) << "it names the file stored";
         }
       }
     }},
    {"recent peak file", "PEAK", "sp\xE9.peak",
     [](StoredNames& t) {
       writeAll(t.in("sp\xE9.peak"), "    420.0000     100\n    430.0000     200\n    440.0000     300\n");
       t.start({kExample});
       dlgScript().dialog(140).select(1502, 1).click(1);
       t.choose("Peak &File");
       ASSERT_TRUE(waitOnGui([] { return editorRunning() || !testmode::records(testmode::kBox).empty(); },
                             kMustHappenMs));
     },
     [](StoredNames& t) {
       ASSERT_TRUE(editorRunning()) << (t.boxes().empty() ? "" : t.boxes().front());
       ASSERT_TRUE(waitOnGui([] { return unitOpen(kEditorUnit); }, kMustHappenMs));
       ASSERT_TRUE(waitEditorIdle(kMustHappenMs));
       EXPECT_EQ(records().editorwords.NEDLINES, 3) << "the lines of the file stored";
       EXPECT_EQ(records().peakfilestate.PEAKFILE, t.in("sp\xE9.peak"));
       EXPECT_FALSE(fs::exists(t.in("sp\xC3\xA9.peak"))) << "no file made under another name";
       t.choose("Exit/Cancel \t (Esc)");
       EXPECT_TRUE(waitOnGui(
           [] { return !editorRunning() && !unitOpen(kEditorUnit) && records().menustate.IEDITMODE == 0; },
           kMustHappenMs));
       EXPECT_TRUE(waitOnGui([] { return menuText(1, 13) == "Quit"; }, kMustHappenMs)) << "the main bar is back";
     }},
    {"recent calculated-spectrum file", "CALC", "sp\xE9.lines",
     [](StoredNames& t) {
       writeAll(t.in("sp\xE9.lines"), "410 1\n420 2\n430 4\n");
       t.start({kExample});
       dlgScript().dialog(152).click(1);
       dlgScript().dialog(155).click(1);
       dlgScript().dialog(278).click(1);
       // Should the name miss its file, the user gives up when asked again.
       dlgScript().dialog(152).click(2);
       t.choose("Input Calculated Spectrum");
     },
     [](StoredNames&) {
       EXPECT_EQ(records().calcspec.NCSPPEAK, 3) << "the lines of the file stored";
       EXPECT_EQ(records().calcspec.CSPX.v, (std::vector<double>{410, 420, 430}));
     }},
    {"recent bias file", "BIAS", "bias-\xE9t\xE9.txt",
     [](StoredNames& t) {
       const std::string maps = std::string(VEXA_SOURCE_DIR) + "/tests/input/data/maps/";
       fs::copy_file(maps + "bias.txt", t.in("bias-\xE9t\xE9.txt"));
       fs::copy_file(maps + "three.mps", t.in("three.mps"));
       // "MAPS binary CCD data (.mps)" is the sixth format.
       dlgScript().dialog(122).select(1283, 6).setText(1502, t.in("three.mps")).click(1142).click(1);
       dlgScript().dialog(kMapsThreeOptions).click(kMapsBias).click(1);
       // Should the name miss its file, the user gives up the bias when asked for another.
       dlgScript().dialog(124).click(2);
       t.start({});
     },
     [](StoredNames& t) {
       EXPECT_EQ(zornikState().maps.BIASFILE, t.in("bias-\xE9t\xE9.txt"));
       // The sum of three exposures less three times the bias (1 2 1 0 3).
       EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{-2, 4, 3, 7, -3}));
     }},
    {"format in Input Format Selection", "", "",
     [](StoredNames& t) {
       t.renameColumnFormat();
       t.pickColumnsInFormatSelection();
     },
     [](StoredNames&) { StoredNames::expectColumnsRead(); }},
    {"format in Multiple Input Data", "", "",
     [](StoredNames& t) {
       t.renameColumnFormat();
       t.pickColumnsInMultipleInput();
     },
     [](StoredNames&) { StoredNames::expectColumnsAsSecondSet(); }},
    {"second of two formats of one name in Input Format Selection", "", "",
     [](StoredNames& t) {
       t.nameFreeFormatLikeColumns();
       t.pickColumnsInFormatSelection();
     },
     [](StoredNames&) { StoredNames::expectColumnsRead(); }},
    {"second of two formats of one name in Multiple Input Data", "", "",
     [](StoredNames& t) {
       t.nameFreeFormatLikeColumns();
       t.pickColumnsInMultipleInput();
     },
     [](StoredNames&) { StoredNames::expectColumnsAsSecondSet(); }},
};

TEST_P(StoredNames, TheEntryChosenAsOfferedIsTheOneStored) {
  const Row& row = GetParam();
  const std::string entry = row.stored.empty() ? std::string() : in(row.stored);
  writeHistory(row.section, entry);
  row.use(*this);
  row.expect(*this);
  EXPECT_EQ(testmode::unanswered(), 0);
  EXPECT_TRUE(dlgScript().failures().empty()) << dlgScript().failures().front();

  if (entry.empty()) return;
  HISTOWRITE();
  const std::string history = readAll(dir_ / "Vexa.hist");
  EXPECT_NE(history.find('\n' + entry + '\n'), std::string::npos) << "kept in its bytes:\n" << history;
  const std::string utf8 = in(asUtf8(row.stored));
  EXPECT_EQ(history.find(utf8), std::string::npos) << "never in UTF-8 beside:\n" << history;
}

INSTANTIATE_TEST_SUITE_P(Lists, StoredNames, testing::ValuesIn(kRows));

// The user's keys in the file box of the open dialog, then OK clicked.
void typeInto(DlgAnswer& answer, int id, std::function<void()> keys) {
  answer.steps.push_back([id, keys](DlgWindow& d) {
    ASSERT_TRUE(test::activeWindow(&d));
    test::clickOn(d.control(id));
    keys();
  });
  answer.steps.push_back([](DlgWindow& d) {
    ASSERT_TRUE(test::activeWindow(&d));
    test::clickOn(d.control(1));
  });
}

constexpr int kFileBox = 1502;

// A Latin-1 entry of 401 points in Vexa.hist and the UTF-8 file of its look, 201 points.
void twins(StoredNames& t, const std::string& latin1, const std::string& utf8) {
  fs::copy_file(kExample, t.in(latin1));
  writeAll(t.in(utf8), exampleHead(201));
}

void expectUtf8Read(const std::string& utf8, StoredNames& t) {
  EXPECT_EQ(records().dataset.NDATA, 201) << "the UTF-8 file typed, not the Latin-1 one stored";
  EXPECT_EQ(records().inputchoice.DATAFILE, t.in(utf8));
}

const Row kTyped[] = {
    {"Input File: End, Backspace, the last letter again", "DATA", "sp\xE9-old.dat",
     [](StoredNames& t) {
       twins(t, "sp\xE9-old.dat", "sp\xC3\xA9-old.dat");
       typeInto(dlgScript().dialog(122), kFileBox, [] { test::retypeLastLetter("t"); });
       t.start({});
     },
     [](StoredNames& t) { expectUtf8Read("sp\xC3\xA9-old.dat", t); }},
    {"Input File: the name pasted over the entry", "DATA", "sp\xE9-old.dat",
     [](StoredNames& t) {
       twins(t, "sp\xE9-old.dat", "sp\xC3\xA9-old.dat");
       const std::string name = t.in("sp\xC3\xA9-old.dat");
       typeInto(dlgScript().dialog(122), kFileBox, [name] { test::pasteOverAll(name); });
       t.start({});
     },
     [](StoredNames& t) { expectUtf8Read("sp\xC3\xA9-old.dat", t); }},
    {"Input File: the name typed while another entry is current", "DATA", "sp\xE9-old.dat",
     [](StoredNames& t) {
       twins(t, "sp\xE9-old.dat", "sp\xC3\xA9-old.dat");
       t.writeHistory("DATA", t.in("sp\xE9-old.dat"), {t.in("alpha.dat")});
       const std::string name = t.in("sp\xC3\xA9-old.dat");
       typeInto(dlgScript().dialog(122), kFileBox, [name] {
         // Down twice: the first entry, then alpha.
         test::press(Qt::Key_Down);
         test::press(Qt::Key_Down);
         test::typeOverAll(name);
       });
       t.start({});
     },
     [](StoredNames& t) { expectUtf8Read("sp\xC3\xA9-old.dat", t); }},
    {"open error: the UTF-8 name of the gone entry typed", "DATA", "sp\xE9-gone.dat",
     [](StoredNames& t) {
       writeAll(t.in("sp\xC3\xA9-gone.dat"), exampleHead(201));
       dlgScript().dialog(122).click(1);
       const std::string name = t.in("sp\xC3\xA9-gone.dat");
       typeInto(dlgScript().dialog(124), kFileBox, [name] { test::typeOverAll(name); });
       // Should the open fail again, the user gives up and stops.
       dlgScript().dialog(124).click(2);
       dlgScript().dialog(122).click(1153);
       t.start({});
     },
     [](StoredNames& t) {
       expectUtf8Read("sp\xC3\xA9-gone.dat", t);
       std::vector<int> ids;
       for (const auto& run : dlgScript().runs()) ids.push_back(run.id);
       EXPECT_EQ(ids, (std::vector<int>{122, 124})) << "the open error once";
     }},
};

class TypedNames : public StoredNames {};

TEST_P(TypedNames, ANameTypedIsTheUtf8FileOfItsLetters) {
  const Row& row = GetParam();
  const std::string entry = in(row.stored);
  writeHistory(row.section, entry);
  row.use(*this);
  row.expect(*this);
  EXPECT_EQ(testmode::unanswered(), 0);
  EXPECT_TRUE(dlgScript().failures().empty()) << dlgScript().failures().front();

  HISTOWRITE();
  const std::string history = readAll(dir_ / "Vexa.hist");
  EXPECT_NE(history.find('\n' + entry + '\n'), std::string::npos) << "the entry kept in its bytes:\n" << history;
  EXPECT_NE(history.find('\n' + in(asUtf8(row.stored)) + '\n'), std::string::npos)
      << "the file read listed in UTF-8:\n"
      << history;
}

INSTANTIATE_TEST_SUITE_P(Keyboard, TypedNames, testing::ValuesIn(kTyped));

}  // namespace
}  // namespace vexa
