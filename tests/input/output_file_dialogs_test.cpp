// Dialogs 140 and 141 as the user meets them: the names offered, the confirmation box that
// follows the radio buttons, and what comes back.

#include "input/output_file_dialogs.h"

#include "formats/openutfil.h"
#include "session_fixture.h"

namespace vexa::test {
namespace {

class OutputFileDialogs : public Session {};

TEST_F(OutputFileDialogs, ConfirmationFollowsTheRadioButtons) {
  std::vector<std::string> states;
  auto confirm = [&](FakeDlgBackend& f, DLGREC& d, const char* after) {
    const FakeWindow& w = f.control(d, kConfirmOverwrite);
    states.push_back(std::string(after) + (w.check ? " checked" : " clear") + (w.enabled ? " enabled" : " disabled"));
  };
  fake.answer(141, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1143).text, "/w/run.log");
    EXPECT_NE(f.control(d, kAppendButton).check, 0);
    EXPECT_EQ(f.control(d, kOverwriteButton).check, 0);
    confirm(f, d, "start");
    f.click(d, kOverwriteButton);
    confirm(f, d, "Overwrite");
    f.click(d, kConfirmOverwrite);
    confirm(f, d, "ticked");
    f.click(d, kAppendButton);
    confirm(f, d, "Append the New Data");
    f.click(d, kOverwriteButton);
    f.click(d, kConfirmOverwrite);
    f.click(d, 1);
  });
  OutputFileRequest request;
  request.log = true;
  request.name = "/w/run.log";
  const OutputFileAnswer a = outputFileDialog(request);
  EXPECT_EQ(states, (std::vector<std::string>{"start clear disabled", "Overwrite clear enabled",
                                              "ticked checked enabled", "Append the New Data clear disabled"}));
  EXPECT_FALSE(a.cancelled);
  EXPECT_TRUE(a.overwrite);
  EXPECT_TRUE(a.confirmOverwrite);
  EXPECT_EQ(a.name, "/w/run.log");
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(OutputFileDialogs, PeakListNamesAndCancel) {
  std::vector<std::string> items;
  fake.answer(140, [&](FakeDlgBackend& f, DLGREC& d) {
    items = f.control(d, 1502).items;
    EXPECT_EQ(f.control(d, 1502).text, "/w/a.peak");
    f.click(d, 1130);
    f.click(d, 1);
  });
  fake.answer(140, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1119); });
  OutputFileRequest request;
  request.name = "/w/a.peak";
  request.recent = {"/w/a.peak", "/w/b.peak"};
  OutputFileAnswer a = outputFileDialog(request);
  EXPECT_EQ(items, request.recent);
  EXPECT_FALSE(a.cancelled);
  EXPECT_TRUE(a.useOpenDialog);
  a = outputFileDialog(request);
  EXPECT_TRUE(a.cancelled);
  EXPECT_TRUE(fake.unanswered.empty());
}

}  // namespace
}  // namespace vexa::test
