// The print server as it answered: a refusal told with its reason, no answer or no connection told
// as such, and a server that never answers told before the print dialog, which then offers a PDF
// file only, with no wait beyond the program's own bound. Each server is the test's own.

#include "platform/file_dialogs.h"
#include "platform/gui.h"
#include "platform/print_job.h"
#include "platform/screen.h"
#include "platform/screen_capture.h"
#include "platform/screen_print.h"

#include "tests/platform/print_fixture.h"
#include "tests/common/temp_dir.h"
#include "tests/platform/fake_print_server.h"
#include "tests/pdf_pages.h"
#include "tests/wait_bound.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vexa {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr ColorRef kBlack = rgb(0, 0, 0);
constexpr int kGetPrinterAttributes = IPP_OP_GET_PRINTER_ATTRIBUTES;
constexpr int kCreateJob = IPP_OP_CREATE_JOB;
constexpr int kEvery = test::FakePrintServer::kEveryOperation;

long long since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

// The box for a server at `server` that gave no answer within 0.3 s.
std::string silentServerBox(const std::string& server) {
  return "The print server at " + server +
         " does not answer (no answer came within 0.3 s), so no printer can be chosen now.\nThe print can still go "
         "into a PDF file: choose \"Print to File (PDF)\" in the print dialog.";
}

// `text` with "{server}" replaced by where the test's server is.
std::string at(std::string text, const std::string& server) {
  for (std::size_t i; (i = text.find("{server}")) != std::string::npos;) text.replace(i, 8, server);
  return text;
}

class PrintServerTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    start_ = Clock::now();
    Surface& s = surface(0);
    s.resize(120, 80);
    s.setBkColorRGB(kBlack);
    s.clear();
    s.setColorRGB(rgb(255, 255, 255));
    s.rectangle(false, 1, 1, 119, 79);
  }
  void TearDown() override {
    testmode::enable();
    cupsSetServer(nullptr);
    closeUnit(kResultUnit);
    printServerPatience() = kPatience;
    PrintFixture::TearDown();
  }

  // The program's own bound where the test waits for no timeout: a server that answers is never
  // taken for a silent one, however slow the machine.
  static constexpr milliseconds kLong{kMustHappenMs};
  const milliseconds kPatience = printServerPatience();

  // The test's end: within the one bound. Its servers are ended halfway, so that a print that
  // waits on one without the program's bound returns, and the rest of the test can say so.
  Clock::time_point serversEnd() const { return start_ + milliseconds(kMustHappenMs / 2); }
  int msUntilTheEnd() const {
    const auto left = std::chrono::duration_cast<milliseconds>(start_ + milliseconds(kMustHappenMs) - Clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 1));
  }

  // The test's server: its own socket, or a TCP port of this machine on which nothing listens.
  struct Server {
    Server(const test::FakePrintServer::Fault& fault, Clock::time_point endAt, bool tcp = false) {
      if (tcp) {
        port.emplace();
        where = "127.0.0.1:" + std::to_string(port->port());
      } else {
        where = dir.file("cups.sock");
        fake.emplace(where, "Lab", test::FakePrintServer::JobAnswer{17, IPP_STATUS_OK, ""}, fault);
        end.emplace(*fake, endAt);
      }
    }
    bool ready() const { return fake ? fake->listening() : port->port() > 0; }
    // The print was still waiting on the server when the test ended it.
    bool ended() const { return end && end->reached(); }
    std::string waitedTooLong() const {
      return "the print still waited on the server at " + where + " after " + std::to_string(kMustHappenMs / 2000) +
             " s, and went on only when the test ended the server";
    }
    test::TempDir dir;
    std::optional<test::FakePrintServer> fake;
    std::optional<test::EndAt> end;
    std::optional<test::ClosedPort> port;
    std::string where;
  };

 private:
  Clock::time_point start_;
};

// A plot printed on a queue of the server: a server that answers with a refusal (HTTP 401, 403,
// 500; libcups gives no response for either) is told as refusing, with its reason; where the
// connection brought no answer, or none was made, the user is told that the server is not running
// or did not answer, and the job waits for its answer no longer than the program's bound (here
// shortened).
TEST_F(PrintServerTest, ARefusalIsToldWithItsReasonAndNoAnswerAsNone) {
  const struct {
    const char* what;
    int operation;  // of the server's fault
    int httpStatus;
    bool tcp;
    std::string reason;  // of the plot's print, which fails with status 6
  } cases[] = {
      {"the queue asks for a password", kGetPrinterAttributes, 401, false,
       "The print system did not take the job for Lab: Unauthorized"},
      {"the queue is forbidden to this client", kGetPrinterAttributes, 403, false,
       "The print system did not take the job for Lab: Forbidden"},
      {"the server fails on the queue", kGetPrinterAttributes, 500, false,
       "The print system did not take the job for Lab: Internal Server Error"},
      {"the job is forbidden to this client", kCreateJob, 403, false,
       "The print system did not take the job for Lab: Forbidden"},
      {"no answer about the queue", kGetPrinterAttributes, 0, false,
       "The print server at {server} is not running or did not answer; the job for Lab was not taken: no answer "
       "came within 0.2 s"},
      {"no answer to the job", kCreateJob, 0, false,
       "The print server at {server} is not running or did not answer; the job for Lab was not taken: no answer "
       "came within 0.2 s"},
      {"nothing listens on the server's TCP port", -1, 0, true,
       "The print server at {server} is not running or did not answer; the job for Lab was not taken: Connection "
       "refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Server server({-1, 0}, serversEnd(), c.tcp);
    ASSERT_TRUE(server.ready());
    cupsSetServer(server.where.c_str());
    printServerPatience() = kLong;
    const bool silent = c.httpStatus == 0 && !c.tcp;
    long long waited = -1;
    jobSubmitter() = [&](const PrintJob& job) {
      // The server as it is when the job goes: Qt's own calls before, which wait as long as libcups
      // lets them, met a server that answered. Only a wait that must end in the program's timeout is
      // shortened.
      if (server.fake) server.fake->setFault({c.operation, c.httpStatus});
      if (silent) printServerPatience() = milliseconds(200);
      const Clock::time_point start = Clock::now();
      JobOutcome outcome = submitToCups(job);
      waited = since(start);
      printServerPatience() = kLong;
      return outcome;
    };
    const std::size_t boxes = testmode::records(testmode::kBox).size();
    PrintToQueue queue;
    queue.queue = "Lab";
    testmode::pushAnswer(testmode::kPrint, queue);
    EXPECT_EQ(PRINTSCREENMONO(1, 1, 120, 80, kBlack, 2, false), 6);
    cupsSetServer(nullptr);
    EXPECT_EQ(printFailureReason(), at(c.reason, server.where));
    EXPECT_EQ(testmode::records(testmode::kBox).size(), boxes) << "a box before the dialog";
    EXPECT_FALSE(server.ended()) << server.waitedTooLong();
    if (silent) {
      EXPECT_GE(waited, 200) << "the server's answer was not waited for";
      EXPECT_LT(waited, kMustHappenMs);
    }
  }
}

// A print server that takes the connection and never answers, before the print dialog: the user is
// told so once the program's bound has passed (here shortened), and the print goes on into a PDF
// file; the print of a window likewise.
TEST_F(PrintServerTest, ASilentServerIsToldAndThePrintGoesIntoAPdfFile) {
  const Server server({kEvery, 0}, serversEnd());
  ASSERT_TRUE(server.ready());
  printServerPatience() = milliseconds(300);
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "the window's print" : "the plot's print");
    cupsSetServer(server.where.c_str());
    const std::size_t boxes = testmode::records(testmode::kBox).size();
    const std::size_t dialogs = testmode::records(testmode::kPrint).size();
    const std::string file = test::printFile(window ? "window.pdf" : "plot.pdf");
    PrintToPdf pdf;
    pdf.path = file;
    testmode::pushAnswer(testmode::kPrint, pdf);
    const Clock::time_point start = Clock::now();
    if (window) {
      ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
      surface(kResultUnit).setTextPosition(1, 1);
      surface(kResultUnit).outText("   1   4861.33");
      ASSERT_TRUE(activateUnit(kResultUnit));
      printActiveWindow();
      ASSERT_TRUE(waitOnGui([&] { return std::filesystem::exists(file); }, msUntilTheEnd()))
          << "no PDF file" << (server.ended() ? "; " + server.waitedTooLong() : std::string());
    } else {
      EXPECT_EQ(PRINTSCREENMONO(1, 1, 120, 80, kBlack, 2, false), 0);
    }
    const long long took = since(start);
    cupsSetServer(nullptr);
    ASSERT_FALSE(server.ended()) << server.waitedTooLong();
    const auto shown = testmode::records(testmode::kBox);
    ASSERT_EQ(shown.size(), boxes + 1);
    EXPECT_EQ(shown.back().caption, "Printing Error ");
    EXPECT_EQ(shown.back().text, silentServerBox(server.where));
    EXPECT_EQ(testmode::records(testmode::kPrint).size(), dialogs + 1) << "the print dialog";
    EXPECT_EQ(test::readAll(file).rfind("%PDF-", 0), 0u);
    EXPECT_GE(took, 300) << "the server's answer was not waited for";
    EXPECT_LT(took, kMustHappenMs);
  }
}

// As the user meets it: the print runs on a thread of its own, as the program's commands do, and
// the box and the print dialog are the real ones. A silent server is told once the bound has
// passed (here shortened), and the dialog then offers "Print to File (PDF)" only, without asking
// the server; a server that refuses this client (asking for a password), or a port on which
// nothing listens, shows the dialog at once, with no box and no wait; a server that answers
// offers its queue.
TEST_F(PrintServerTest, BeforeTheDialogASilentServerIsToldAndThePdfFileOffered) {
  const std::string pdfOnly = "Print to File (PDF)";
  const struct {
    const char* what;
    int operation;
    int httpStatus;
    bool tcp;
    milliseconds patience;
    bool told;  // the box that the server does not answer
    std::vector<std::string> printers;
  } cases[] = {
      // First: Qt's print support, made by the first thread that prints, would give this thread a
      // password window of its own, which off the GUI thread never shows.
      {"a server that asks for a password", kEvery, 401, false, kLong, false, {pdfOnly}},
      {"a server that never answers", kEvery, 0, false, milliseconds(300), true, {pdfOnly}},
      {"nothing listens on the server's port", -1, 0, true, kLong, false, {pdfOnly}},
      {"a server that answers", -1, 0, false, kLong, false, {"Lab", pdfOnly}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Server server({c.operation, c.httpStatus}, serversEnd(), c.tcp);
    ASSERT_TRUE(server.ready());
    printServerPatience() = c.patience;
    // The dialog asks from the GUI thread, which is this one.
    cupsSetServer(server.where.c_str());
    std::string box;
    long long boxAt = -1, dialogAt = -1;
    std::vector<std::string> printers;
    QTimer user;
    const Clock::time_point start = Clock::now();
    QObject::connect(&user, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* shown = qobject_cast<QMessageBox*>(modal)) {
        box = shown->text().toStdString();
        boxAt = since(start);
        shown->done(QMessageBox::Ok);
      } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
        dialogAt = since(start);
        // Between the queues and the file: a separator, no item.
        if (auto* list = dialog->findChild<QComboBox*>("printers"))
          for (int i = 0; i < list->count(); ++i)
            if (!list->itemText(i).isEmpty()) printers.push_back(list->itemText(i).toStdString());
        dialog->reject();
      }
    });
    user.start(10);
    testmode::enable(false);
    std::atomic<bool> done = false;
    int status = -99;
    std::thread command([&] {
      cupsSetServer(server.where.c_str());
      status = PRINTSCREENMONO(1, 1, 120, 80, kBlack, 2, false);
      cupsSetServer(nullptr);
      done = true;
    });
    // A print that waits on its server without bound, on this thread or the command's, goes on
    // to its dialog once the server is ended.
    if (!waitOnGui([&] { return done.load(); }, msUntilTheEnd())) {
      ADD_FAILURE() << c.what << ": the print still waits, with its server "
                    << (server.ended() ? "ended" : "answering as told");
      std::abort();  // the command's thread cannot be joined
    }
    command.join();
    user.stop();
    testmode::enable();
    cupsSetServer(nullptr);
    ASSERT_FALSE(server.ended()) << server.waitedTooLong();
    EXPECT_EQ(status, 1) << "the dialog was cancelled";
    ASSERT_GE(dialogAt, 0) << "no print dialog";
    EXPECT_EQ(printers, c.printers);
    if (c.told) {
      EXPECT_EQ(box, silentServerBox(server.where));
      EXPECT_GE(boxAt, 300) << "the server's answer was not waited for";
      // Without asking the server: a dialog that asks it shows when libcups gives up, minutes later.
      EXPECT_GE(dialogAt, boxAt);
      EXPECT_LT(dialogAt - boxAt, kMustHappenMs) << "the dialog waited on the server";
    } else {
      EXPECT_EQ(box, "") << "a box for a server that answered or was not there";
    }
  }
}

}  // namespace
}  // namespace vexa
