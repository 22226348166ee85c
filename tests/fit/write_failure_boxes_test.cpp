// What the box of a failed write says of the file, writer by writer: a file with a second name
// is written in place, so an I/O error part-way leaves it damaged, and the box says so, or says
// it is unchanged when the error came before any old byte was overwritten.

#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fit/text_export.h"
#include "formats/history.h"
#include "input/binary_export.h"
#include "input/input_hooks.h"
#include "input/view_display.h"
#include "result_files_fixture.h"
#include "shell/editor_sessions.h"
#include "shell/initialsettings.h"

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
    // Runs the writer's command into the file; the text of the box that reports its failure.
    std::function<std::string(const std::string& file)> run;
  } rows[] = {
      {"text export",
       [this](const std::string& file) {
         someData();
         fake.answer(118, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
         fake.answer(118, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); });  // asked again
         ui.fileAnswer = file;
         textExport();
         return lastBox();
       }},
      {"log file",
       [this](const std::string& file) {
         records().inputchoice.DATAFILE = path("run.spe");
         records().logstate.LOGON = true;
         records().fitstate.IMODEL = 1;
         ui.outputAnswers = {okOutput(file, true, true)};
         W2LOGFILE(0);
         return lastBox();
       }},
      {"peak file",
       [](const std::string& file) {
         // The editor session shows this text in its box as it stands.
         return writePeakLines(file, {"  410.5  1000 a", "  420.5   500 b"}, 2).value_or("(written)");
       }},
      {"binary export",
       [](const std::string& file) {
         someData();
         records().binfile.BINFILE = file;
         writeBinaryCommand();
         return lastBox();
       }},
      {"history",
       [this](const std::string& file) {
         records().history.HISTFILE = file;
         HISTOUPDATE(1, "/data/run7.dat");
         HISTOWRITE();
         return ui.messages.empty() ? "(no box)" : ui.messages.back().text;
       }},
      {"PostScript",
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
  for (const Row& row : rows) {
    for (const bool overFile : {false, true}) {
      SCOPED_TRACE(std::string(row.writer) + (overFile ? ": cut over the file" : ": cut while gathered"));
      testmode::reset();
      ui.messages.clear();
      const std::string file = path("written.out");
      write(file, old);
      const std::string second = path("second name");
      std::filesystem::remove(second);
      ASSERT_EQ(::link(file.c_str(), second.c_str()), 0);
      auto gathered = std::make_shared<std::string>();
      injectFault(overFile, kKeep, gathered);
      const std::string box = row.run(file);
      writeFault() = nullptr;
      closeLogFile();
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
      EXPECT_NE(box.find(file), std::string::npos) << box;
    }
  }
}

}  // namespace
}  // namespace vexa::test
