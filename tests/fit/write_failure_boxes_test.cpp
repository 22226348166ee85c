// What the box of a failed write says of the file, writer by writer: a file with a second name
// is written in place, so an I/O error part-way leaves it damaged, and the box says so, or says
// it is unchanged when the error came before any old byte was overwritten; a new file that
// could not be written is not there afterwards, and the box says it was not created.

#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fit/peak_file.h"
#include "fit/setfix_command.h"
#include "fit/text_export.h"
#include "formats/history.h"
#include "input/binary_export.h"
#include "input/input_hooks.h"
#include "input/view_display.h"
#include "result_files_fixture.h"
#include "shell/editor_sessions.h"
#include "shell/initialsettings.h"
#include "tests/common/other_user.h"

namespace vexa::test {
namespace {

class WriteFailureBoxes : public ResultFiles {
 protected:
  void SetUp() override {
    ResultFiles::SetUp();
    resetInputHooks();
  }
  void TearDown() override {
    resetInputHooks();
    ResultFiles::TearDown();
  }
  static std::string lastBox() {
    const auto b = boxes();
    return b.empty() ? "(no box)" : b.back().text;
  }
  // Four points and a fit of one peak to export.
  static void someData() {
    Records& r = records();
    fourPoints();
    r.plotscale.IPLOT1 = 1;
    r.plotscale.IPLOT2 = 4;
    r.plotscale.XLOW = 410.0;
    r.plotscale.XHIGH = 413.0;
    r.plotscale.YLOW = 0.0;
    r.plotscale.YHIGH = 4000.0;
    r.plotscale.XSCALE = 1.0;
    r.fitstate.IFIRST = 1;
    r.fitstate.ILAST = 4;
  }
};

// The fault: with `overFile` the write that goes over the file in place (the content gathered
// first goes over it in one write that repeats every byte gathered before), else the first
// write, while the content is still gathered; `keep` of its bytes get through. `gathered` is
// then the whole new content.
void injectFault(bool overFile, std::size_t keep, std::shared_ptr<std::string> gathered) {
  auto writes = std::make_shared<int>(0);
  writeFault() = [=](std::string_view bytes) -> std::optional<WriteFault> {
    if (!overFile) return ++*writes == 1 ? std::optional(WriteFault{keep, EIO}) : std::nullopt;
    if (!gathered->empty() && bytes == *gathered) return WriteFault{keep, EIO};
    gathered->append(bytes);
    return std::nullopt;
  };
}

TEST_F(WriteFailureBoxes, EachBoxSaysWhatTheFileHolds) {
  const struct Row {
    const char* writer;
    // The command's own opening of its box, before the file's name.
    const char* opening;
    // Runs the writer's command into the file; the text of the box that reports its failure.
    std::function<std::string(const std::string& file)> run;
  } rows[] = {
      {"text export", "Could not write ",
       [this](const std::string& file) {
         someData();
         fake.answer(118, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
         fake.answer(118, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); });  // asked again
         ui.fileAnswer = file;
         textExport();
         return lastBox();
       }},
      {"log file", "Could not write the last result to the log file ",
       [this](const std::string& file) {
         records().inputchoice.DATAFILE = path("run.spe");
         records().logstate.LOGON = true;
         records().fitstate.IMODEL = 1;
         ui.outputAnswers = {okOutput(file, true, true)};
         W2LOGFILE(0);
         return lastBox();
       }},
      {"peak file", "Could not write the peak file ",
       [](const std::string& file) {
         // The editor session shows this text in its box as it stands.
         return writePeakLines(file, {"  410.5  1000 a", "  420.5   500 b"}, 2).value_or("(written)");
       }},
      {"binary export", "Could not write the input data to the binary file ",
       [](const std::string& file) {
         someData();
         records().binfile.BINFILE = file;
         writeBinaryCommand();
         return lastBox();
       }},
      {"history", "An error occured while trying to save the history file to\n",
       [this](const std::string& file) {
         records().history.HISTFILE = file;
         HISTOUPDATE(1, "/data/run7.dat");
         HISTOWRITE();
         return ui.messages.empty() ? "(no box)" : ui.messages.back().text;
       }},
      {"PostScript", "Could not write the plot to the PostScript file ",
       [](const std::string& file) {
         INITIALSETTINGS();
         someData();
         inputHooks().PS_DRIVE = [] { return 0; };  // the settings dialog answered with Write
         records().pubsettings.PSFILE = file;
         displayCommand(51);
         return lastBox();
       }},
  };
  const std::string old = "the old content of the file, every byte of it\n";
  constexpr std::size_t kKeep = 5;
  enum class Cut { WhileGathered, OverTheFile, ANewFile };
  for (const Row& row : rows) {
    for (const Cut cut : {Cut::WhileGathered, Cut::OverTheFile, Cut::ANewFile}) {
      const bool overFile = cut == Cut::OverTheFile;
      SCOPED_TRACE(std::string(row.writer) + (overFile                ? ": cut over the file"
                                              : cut == Cut::ANewFile ? ": a new file cut"
                                                                     : ": cut while gathered"));
      testmode::reset();
      ui.messages.clear();
      const std::string file = path("written.out");
      const std::string second = path("second name");
      fs::remove(file);
      fs::remove(second);
      if (cut != Cut::ANewFile) {
        write(file, old);
        ASSERT_EQ(::link(file.c_str(), second.c_str()), 0);
      }
      auto gathered = std::make_shared<std::string>();
      injectFault(overFile, kKeep, gathered);
      const std::string box = row.run(file);
      writeFault() = nullptr;
      closeLogFile();
      EXPECT_EQ(box.rfind(row.opening + file, 0), 0u) << box;
      // Every box but the history file's gives the reason after its opening.
      if (row.writer != std::string("history")) {
        EXPECT_NE(box.find(file + " (Cannot write " + file + ": Input/output error. "), std::string::npos) << box;
      }
      if (cut == Cut::ANewFile) {
        EXPECT_FALSE(fs::exists(file)) << "a file left that was not there before";
        EXPECT_TRUE(fs::is_empty(dir)) << "nothing left beside it";
        EXPECT_NE(box.find("The file was not created."), std::string::npos) << box;
        EXPECT_EQ(box.find("unchanged"), std::string::npos) << box;
        continue;
      }
      const std::string held = read(file);
      EXPECT_EQ(read(second), held);
      if (!overFile) {
        EXPECT_EQ(held, old);
        EXPECT_NE(box.find("The file is unchanged."), std::string::npos) << box;
        EXPECT_EQ(box.find("damaged"), std::string::npos) << box;
      } else {
        ASSERT_GT(gathered->size(), kKeep);
        EXPECT_EQ(held, gathered->substr(0, kKeep));
        EXPECT_NE(box.find("The file is damaged: it holds only the first " + std::to_string(kKeep) + " of the " +
                           std::to_string(gathered->size()) + " bytes of its new content."),
                  std::string::npos)
            << box;
        EXPECT_EQ(box.find("unchanged"), std::string::npos) << box;
      }
    }
  }
}

// A file made empty when it was chosen, before there was anything to write: the log's open
// makes it only for the write, which takes it away again when it fails; the peak file is made
// when chosen and stays, empty, as it was before the write. An empty file of the user's stays.
// A log named by a link to no file yet is made through the link: the file made goes again, the
// link stays.
TEST_F(WriteFailureBoxes, AFileMadeWhenChosenIsToldAsItIs) {
  // A fit result logged to the file, appended or over it.
  const auto logRun = [this](bool overwrite) {
    return [this, overwrite](const std::string& file) {
      records().logstate.LOGON = true;
      records().fitstate.IMODEL = 1;
      ui.outputAnswers = {overwrite ? okOutput(file, true, true) : okOutput(file)};
      W2LOGFILE(0);
      return lastBox();
    };
  };
  // Before the command: nothing, an empty file, or a link to "target.out", which is not there.
  enum class Before { Nothing, Empty, LinkToNothing };
  const struct Case {
    const char* what;
    Before there;
    std::function<std::string(const std::string& file)> run;
    bool left;  // an empty file after it
    const char* said;
  } cases[] = {
      {"a new log appended to", Before::Nothing, logRun(false), false, "The file was not created."},
      {"a new log overwritten", Before::Nothing, logRun(true), false, "The file was not created."},
      {"an empty log appended to", Before::Empty, logRun(false), true, "The file is unchanged."},
      {"an empty log overwritten", Before::Empty, logRun(true), true, "The file is unchanged."},
      {"a log named by a link to no file, appended to", Before::LinkToNothing, logRun(false), false,
       "The file was not created."},
      {"a log named by a link to no file, overwritten", Before::LinkToNothing, logRun(true), false,
       "The file was not created."},
      {"a new peak file, made when chosen", Before::Nothing,
       [this](const std::string& file) {
         std::vector<std::string> edited;
         editorStartHooks().peakList = [&](std::vector<std::string> lines) { edited = std::move(lines); };
         records().fitstate.IMODEL = 1;
         records().fitstate.NPEAK = 1;
         records().peaktab.PKRESULTS = true;
         records().peaktab.PKPOS(1) = 410.25;
         records().peaktab.PKINT(1) = 12.9;
         ui.outputAnswers = {okOutput(file)};
         peakFileCommand('Y');
         resetEditorStartHooks();
         EXPECT_EQ(edited.size(), 1u) << "the editor gets the peak";
         EXPECT_TRUE(fs::exists(file)) << "made when chosen";
         // The editor session shows this text in its box as it stands.
         return writePeakLines(file, edited, static_cast<int>(edited.size())).value_or("(written)");
       },
       true, "The file is unchanged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testmode::reset();
    closeLogFile();
    records().peakfilestate.PEAKFILEOPEN = false;
    const std::string file = path("chosen.out");
    fs::remove(file);
    if (c.there == Before::Empty) write(file, "");
    if (c.there == Before::LinkToNothing) fs::create_symlink("target.out", file);
    records().inputchoice.DATAFILE = path("run.spe");
    writeFault() = [](std::string_view bytes) -> std::optional<WriteFault> {
      return WriteFault{bytes.size() / 2, ENOSPC};
    };
    const std::string box = c.run(file);
    writeFault() = nullptr;
    closeLogFile();
    EXPECT_NE(box.find(file + ": No space left on device. " + c.said), std::string::npos) << box;
    EXPECT_EQ(fs::exists(file), c.left);
    if (c.left) {
      EXPECT_EQ(read(file), "");
    }
    const bool link = c.there == Before::LinkToNothing;
    if (link) {
      EXPECT_TRUE(fs::is_symlink(file)) << "the link stays";
      EXPECT_FALSE(fs::exists(path("target.out"))) << "nothing made through the link";
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, c.left || link ? 1u : 0u) << "nothing left beside it";
  }
}

// A log named by a link to no file yet, the link pointed at an empty file of the user's after
// the open made the file it linked to (right after the open, or once the choice is over): the
// header goes to the file the name names now, which a failed write leaves as it was, and the
// file the open made is taken away either way.
TEST_F(WriteFailureBoxes, ALogLinkPointedElsewhereAfterTheOpenKeepsTheFileItNamesNow) {
  const struct Case {
    const char* what;
    bool fails;
    bool inTheOpen;  // pointed elsewhere right after the open, before the choice returns
  } cases[] = {{"a failed first write", true, false},
               {"a first write that succeeds", false, false},
               {"pointed elsewhere in the open, a failed first write", true, true},
               {"pointed elsewhere in the open, a first write that succeeds", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testmode::reset();
    closeLogFile();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    const std::string file = path("chosen.out");
    const std::string mine = path("mine.out");
    const std::string made = path("target.out");
    write(mine, "");
    fs::create_symlink("target.out", file);
    Records& r = records();
    r.inputchoice.DATAFILE = path("run.spe");
    r.logstate.LOGON = true;
    r.fitstate.IMODEL = 1;
    r.logstate.LOGNAME = path("run.log");
    ui.outputAnswers = {okOutput(file, true, true)};  // "Overwrite", confirmed
    const auto pointElsewhere = [&] {
      ASSERT_TRUE(fs::is_regular_file(made)) << "the open made the file the link names";
      fs::remove(file);
      fs::create_symlink("mine.out", file);
    };
    if (c.inTheOpen) afterLogOpen() = pointElsewhere;
    int KIND = 2;
    OpenedLog opened;
    OPENUTFIL(kLogUnit, r.logstate.LOGNAME, KIND, &opened);
    afterLogOpen() = nullptr;
    ASSERT_EQ(KIND, 2);
    if (!c.inTheOpen) pointElsewhere();
    ASSERT_TRUE(fs::is_symlink(file));
    ASSERT_EQ(fs::read_symlink(file), "mine.out");
    if (c.fails) {
      writeFault() = [](std::string_view bytes) -> std::optional<WriteFault> {
        return WriteFault{bytes.size() / 2, ENOSPC};
      };
    }
    const bool started = startLog(opened, 0);
    writeFault() = nullptr;
    closeLogFile();
    EXPECT_EQ(started, !c.fails);
    ASSERT_TRUE(fs::is_regular_file(mine)) << "the user's file stays";
    if (c.fails) {
      EXPECT_EQ(lastBox(), "Could not write the last result to the log file " + file + " (Cannot write " + file +
                               ": No space left on device. The file is unchanged. The file it linked to when it "
                               "was opened, " +
                               made + ", was not created.)");
      EXPECT_EQ(read(mine), "");
    } else {
      EXPECT_TRUE(boxes().empty()) << lastBox();
      EXPECT_EQ(read(mine).rfind("\n INPUT DATA FILE: " + path("run.spe") + "\n", 0), 0u) << read(mine);
    }
    EXPECT_TRUE(fs::is_symlink(file)) << "the link stays";
    EXPECT_EQ(fs::symlink_status(made).type(), fs::file_type::not_found) << "the file the open made is taken away";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2u) << "the link and the user's file, nothing beside them";
  }
}

// The name peaks.peak, a link to an old real.peak, is pointed at `target` at the first write, so
// the lines go to real.peak and the read-back finds the target.
std::string nameRepointedWhileWritten(const OtherUserDir& d, const std::string& target) {
  std::ofstream(d.file("real.peak"), std::ios::binary) << "old";
  const std::string name = d.file("peaks.peak");
  [[maybe_unused]] const int rc = ::symlink("real.peak", name.c_str());
  auto moved = std::make_shared<bool>(false);
  writeFault() = [name, target, moved](std::string_view) -> std::optional<WriteFault> {
    if (!*moved) {
      ::unlink(name.c_str());
      [[maybe_unused]] const int rc = ::symlink(target.c_str(), name.c_str());
      *moved = true;
    }
    return std::nullopt;
  };
  return name;
}

// The peak file is read back after its write. A file that reads back otherwise says what it
// holds; one that cannot be read says so, and that what it holds cannot be told.
TEST_F(WriteFailureBoxes, APeakFileThatDoesNotReadBackSaysWhatItHolds) {
  const EditLines lines = {"  410.5  1000 a", "  420.5   500 b"};
  // Written as "  410.5  1000 a\n  420.5   500 b\n", 32 bytes.
  const struct Case {
    const char* what;
    // Makes the file in `d`; the name written.
    std::function<std::string(const OtherUserDir& d)> setUp;
    bool asOtherUser;
    std::string said;
  } cases[] = {
      {"the name pointed at another file while the lines are written",
       [](const OtherUserDir& d) {
         std::ofstream(d.file("other.peak"), std::ios::binary) << "  410.5  1000 b";
         return nameRepointedWhileWritten(d, d.file("other.peak"));
       },
       false,
       "it does not read back as written. The file holds 15 bytes; of the 32 bytes written, the first 14 read "
       "back as they were written."},
      {"the name pointed at a folder while the lines are written",
       [](const OtherUserDir& d) {
         fs::create_directory(d.file("folder"));
         return nameRepointedWhileWritten(d, d.file("folder"));
       },
       false,
       "it cannot be read back (Is a directory). The new lines were written whole, but what the file holds "
       "now cannot be told."},
      {"a file its user may write but not read",
       [](const OtherUserDir& d) {
         const std::string name = d.file("peaks.peak");
         std::ofstream(name, std::ios::binary) << "old";
         ::chmod(name.c_str(), 0200);
         giveToOtherUser(name);
         return name;
       },
       true,
       "it cannot be read back (Permission denied). The new lines were written whole, but what the file "
       "holds now cannot be told."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OtherUserDir d;
    ASSERT_FALSE(d.path().empty());
    const std::string name = c.setUp(d);
    std::optional<std::string> said;
    {
      std::optional<OtherUserRights> other;
      if (c.asOtherUser) other.emplace();
      ASSERT_TRUE(!other || other->ok());
      said = writePeakLines(name, lines, 2);
    }
    writeFault() = nullptr;
    ASSERT_TRUE(said.has_value()) << "written and read back";
    EXPECT_NE(said->find(name + ": " + c.said), std::string::npos) << *said;
  }
}

}  // namespace
}  // namespace vexa::test
