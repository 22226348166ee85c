#pragma once

// Where a print goes, and what it came to.
//  - A PDF file: Qt's PDF printer writes straight into the file it is given, so a failed print
//    would leave a cut file in place of the old one. It prints into the atomic writer's
//    temporary file beside the target instead, which replaces the target once the document is
//    checked whole. Where the target is written in place (a locked folder, a file with other
//    names or another owner) it prints into memory, and the checked bytes go over the file.
//  - A print queue: Qt's own printing drops the print system's answer, so the page is printed
//    into a PDF document in memory, which goes to the queue as a job (through jobSubmitter());
//    a job not taken is a failed print with the print system's reason, and a server that cannot
//    be reached or does not answer is told as such.
// Either way the page is laid out as it is printed, each margin where the print dialog showed
// it, and never inside the printer's own unprintable band; a page the device does not take as
// given is a failed start, with the page named.

#include <functional>
#include <optional>
#include <string>

#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

#include "common/atomic_file.h"

namespace vexa {

class PrintOutput {
 public:
  enum class Outcome { Printed, NotWritten, NotTaken };

  // `printer` as the print dialog left it.
  explicit PrintOutput(QPrinter& printer);
  ~PrintOutput();
  PrintOutput(const PrintOutput&) = delete;
  PrintOutput& operator=(const PrintOutput&) = delete;

  // Lays the page out in `orientation` (nullopt: as chosen) and readies what the document is
  // printed into; false, with the reason, when the device does not take the page, the target
  // refuses the write or no scratch file can be had.
  bool start(std::optional<QPageLayout::Orientation> orientation);

  // What to paint on: the chosen printer, or the document that goes to its queue. The document
  // is a PDF writer, not a printer: a printer made for it would ask the print system for its
  // printers first, and wait as long as a silent server keeps it waiting.
  QPagedPaintDevice& device();
  // Whether the device says that it could not print (a PDF writer is judged by what it wrote).
  bool deviceFailed() const;

  // After start: the page's own margins, in its units on the page as printed, those the print
  // dialog shows until the user types one: a queue's are its printer's unprintable band, a PDF
  // file's those Qt gives every PDF page. The plot's offsets on the page.
  const QMarginsF& ownMargins() const { return ownMargins_; }

  // After the device's end (`printed`: it reported success): the target gets the whole
  // document or stays as it was; a queue gets the whole document as a job.
  Outcome finish(bool printed);

  // Why start or finish failed (naming the file, or the queue and the print system's reason);
  // empty when neither did.
  const std::string& failure() const { return failure_; }

 private:
  bool inMemory(const std::string& what);
  Outcome submit();
  bool failed(const std::string& reason);
  Outcome notWritten(const std::string& reason);

  QPrinter& printer_;
  std::string queue_;
  std::string target_;
  AtomicFile file_;
  std::optional<QPdfWriter> document_;  // what a queue's job is printed into
  std::string scratch_;  // the file the printer writes: the writer's temporary file, or memory
  int memory_ = -1;
  std::string failure_;
  QMarginsF ownMargins_;
};

// Lays `page` out on `device`; false when the device did not take it as given (Qt's setPageLayout).
// A test may put one in that refuses: Qt's own PDF devices take every page.
std::function<bool(QPagedPaintDevice& device, const QPageLayout& page)>& pageSetter();

}  // namespace vexa
