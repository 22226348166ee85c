#pragma once

// A printed document handed to the print system so that its answer is known: the job's number,
// or the print system's reason for not taking it. A test puts its own submitter in the print
// system's place.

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
};

using JobSubmitter = std::function<JobOutcome(const PrintJob&)>;

// The submitter prints go through: the print system's own unless a test has put another.
JobSubmitter& jobSubmitter();

// The job on the queue's CUPS server; waits for its answer.
JobOutcome submitToCups(const PrintJob& job);

}  // namespace vexa
