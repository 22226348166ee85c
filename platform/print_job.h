#pragma once

// A printed document handed to the print system so that its answer is known: the job's number,
// or the print system's reason for not taking it. A test puts its own submitter in the print
// system's place. Nothing here waits on the print server longer than printServerPatience() at a
// time, and no password is asked for: a server that wants one refuses.

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vexa {

struct PrintJob {
  std::string queue;  // the print system's name of the printer
  std::string file;   // the document, a PDF file
  std::string title;  // the job's name, as the queue lists it
  std::vector<std::pair<std::string, std::string>> options;  // name and value (empty: a plain flag)
};

struct JobOutcome {
  int job = 0;         // the job's number; 0: not taken
  std::string reason;  // the print system's reason, when not taken
  bool noServer = false;  // not taken because the print server could not be reached or did not answer
  std::string server{};   // that server, as the user names it (host:port or its socket)
};

using JobSubmitter = std::function<JobOutcome(const PrintJob&)>;

// The submitter prints go through: the print system's own unless a test has put another.
JobSubmitter& jobSubmitter();

// The job on the queue's CUPS server; waits for its answer.
JobOutcome submitToCups(const PrintJob& job);

// How long the print server may take to take a connection, and to give each answer.
std::chrono::milliseconds& printServerPatience();

// The print server that this thread's print calls ask: "host:port", or the path of its socket.
std::string printServerName();

// The print server asked once, within printServerPatience().
struct ServerCheck {
  enum class Kind { Answered, Unreachable, Silent };
  Kind kind = Kind::Answered;  // Answered: any answer, a refusal too
  std::string server;          // as printServerName()
  std::string reason;          // why it was not reached, or how long it was waited on
};
ServerCheck checkPrintServer();

// While it lives, the print calls of this thread, Qt's included, find no print server at once;
// the job and the check above still ask the server named before.
class NoPrintServer {
 public:
  NoPrintServer();
  ~NoPrintServer();
  NoPrintServer(const NoPrintServer&) = delete;
  NoPrintServer& operator=(const NoPrintServer&) = delete;
};

// The print calls of this thread ask for no password, neither in a window nor on a terminal.
void noPasswordPrompts();

}  // namespace vexa
