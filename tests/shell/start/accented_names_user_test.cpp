// File names with letters beyond ASCII, typed or picked as a lab user would: the file read or
// written is the very one named, and every place that shows the name shows it as written.

#include "tests/started_program.h"

#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/dlg_window.h"
#include "formats/history.h"
#include "platform/textgrid.h"
#include "tests/wait_bound.h"

#include <QComboBox>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace vexa {
namespace {

namespace fs = std::filesystem;
using test::kExample;

struct Name {
  const char* what;
  const char* stem;  // UTF-8, as the system names the file
};

const Name kNames[] = {{"e acute", "spé"},         {"u umlaut", "grün"},  {"sharp s", "Maß"},
                       {"A ring", "Åström"},      {"Greek", "λ-scan"},   {"CJK", "光谱"}};

void PrintTo(const Name& n, std::ostream* os) { *os << n.what; }

std::string nameOf(const testing::TestParamInfo<Name>& info) {
  std::string s = info.param.what;
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

std::set<fs::path> entries(const fs::path& dir) {
  std::set<fs::path> s;
  for (const auto& e : fs::directory_iterator(dir)) s.insert(e.path().filename());
  return s;
}

// The shown text of an input dialog's name box, as Qt holds it, in UTF-8.
std::string comboText(DLGREC& d, int id, int item = -1) {
  auto* w = dynamic_cast<DlgWindow*>(dlgWidget(d.window));
  auto* c = w ? qobject_cast<QComboBox*>(w->control(id)) : nullptr;
  if (!c) return "(no combo)";
  return (item < 0 ? c->currentText() : c->itemText(item)).toStdString();
}

class AccentedInput : public test::StartUp, public testing::WithParamInterface<Name> {
 protected:
  void SetUp() override {
    StartUp::SetUp();
    data_ = dir_ / "data";
    fs::create_directories(data_);
    file_ = (data_ / (std::string(GetParam().stem) + ".dat")).string();
    fs::copy_file(kExample, file_);
  }
  // What the user sees of the file once it is read.
  void expectReadAndShown() {
    EXPECT_TRUE(testmode::records(testmode::kBox).empty());
    EXPECT_EQ(records().dataset.NDATA, 401);
    EXPECT_EQ(unitTitle(kGraphicsUnit), file_);
    ASSERT_GE(records().history.NHISTDATA, 1);
    EXPECT_EQ(records().history.HISTDATA(1), file_);
    EXPECT_EQ(writtenDataFiles().front(), file_);
  }
  fs::path data_;
  std::string file_;
};

TEST_P(AccentedInput, ANameTypedIntoInputFileReadsThatFile) {
  // "Use Windows Open File Dialog" starts checked without a recent file: the user clears it.
  dlgScript().dialog(122).setText(1502, file_).click(1142).click(1);
  // Should the name miss its file, the user cancels "Open Error" and stops at the format choice.
  dlgScript().dialog(124).click(2);
  dlgScript().dialog(122).click(1153);
  start({});
  ASSERT_EQ(dlgScript().runs().size(), 1u);
  expectReadAndShown();
  EXPECT_EQ(testmode::unanswered(), 0);
  EXPECT_TRUE(dlgScript().failures().empty());
}

// Picked in the system's dialog, the name comes back in the next dialog's recent files as
// written, and choosing it there reads that file again.
TEST_P(AccentedInput, APickedNameIsOfferedAgainAsWrittenAndReadsThatFile) {
  dlgScript().dialog(122).click(1);
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>(file_));
  start({});
  expectReadAndShown();

  std::string offered, listed;
  dlgScript()
      .dialog(122)
      .look([&](DLGREC& d) {
        offered = comboText(d, 1502);
        listed = comboText(d, 1502, 0);
      })
      .click(1);
  records().dataset.NDATA = 0;
  bool chosen = false;
  for (int i = 1; i <= menuItemCount(1) && !chosen; ++i)
    if (menuText(1, i) == "Input Ne&w Data Set") chosen = chooseMenuItem(1, i);
  ASSERT_TRUE(chosen);
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(offered, file_);
  EXPECT_EQ(listed, file_);
  ASSERT_EQ(dlgScript().runs().size(), 2u);
  expectReadAndShown();
  EXPECT_EQ(records().history.NHISTDATA, 1) << "the same file, not a second name";
  EXPECT_EQ(testmode::unanswered(), 0);
  EXPECT_TRUE(dlgScript().failures().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, AccentedInput, testing::ValuesIn(kNames), nameOf);

// The program started on a data file of the same name, which the log's header names.
class AccentedOutput : public test::StartedProgram, public testing::WithParamInterface<Name> {
 protected:
  std::string dataFile() override {
    fs::create_directories(dir_ / "in");
    const fs::path data = dir_ / "in" / (std::string(GetParam().stem) + ".dat");
    fs::copy_file(kExample, data);
    return data.string();
  }
  void SetUp() override {
    StartedProgram::SetUp();
    out_ = dir_ / "out";
    fs::create_directories(out_);
  }
  std::string inputName() { return (dir_ / "in" / (std::string(GetParam().stem) + ".dat")).string(); }
  fs::path named(const char* extension) { return out_ / (std::string(GetParam().stem) + extension); }
  fs::path out_;
};

TEST_P(AccentedOutput, ATypedPostScriptNameIsTheFileWritten) {
  const fs::path file = named(".ps");
  dlgScript().dialog(114).click(1);
  choose("&Publication Quality Plot");
  dlgScript().dialog(211).setText(1358, file.string()).click(1);
  choose("     &Postscript File");
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  ASSERT_EQ(entries(out_), std::set<fs::path>{file.filename()});
  EXPECT_GT(fs::file_size(file), 0u);
}

TEST_P(AccentedOutput, APickedBitmapNameIsTheFileWritten) {
  const fs::path file = named(".bmp");
  dlgScript().dialog(224).click(1);
  testmode::pushAnswer(testmode::kSaveFile, std::optional<std::string>(file.string()));
  choose("Save screen as a bitmap");
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  ASSERT_EQ(entries(out_), std::set<fs::path>{file.filename()});
  EXPECT_GT(fs::file_size(file), 0u);
}

TEST_P(AccentedOutput, ATypedLogNameIsTheFileWrittenWithTheFit) {
  const fs::path file = named(".log");
  choose("Enable Saving to &Log File");
  // A double click on the 422.0 peak fits it, and the first result asks for the log.
  dlgScript().dialog(141).setText(1143, file.string()).click(1);
  const PLOTFRAME& f = records().plotframe;
  const PLOTSCALE& sc = records().plotscale;
  const int px = f.IX0 + static_cast<int>((422.0 - sc.XLOW) * sc.XSCALE);
  runOnGui([&] { deliverMouseEvent(kGraphicsUnit, kLeftDouble, 0, px, f.IWINH - f.IY0 - f.IPLOTH / 2); });
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_EQ(unitTitle(kGraphicsUnit), inputName());
  EXPECT_EQ(records().logstate.LOGNAME, file.string());
  EXPECT_EQ(entries(out_), std::set<fs::path>{file.filename()});
  std::ifstream in(file);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find(" INPUT DATA FILE: " + inputName()), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Names, AccentedOutput, testing::ValuesIn(kNames), nameOf);

}  // namespace
}  // namespace vexa
