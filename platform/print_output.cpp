#include "platform/print_output.h"

#include <QBuffer>
#include <QFile>
#include <QPrintEngine>
#include <QStringList>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "common/file_open.h"
#include "platform/file_dialogs.h"
#include "platform/print_job.h"
#include "platform/qt_text.h"

namespace vexa {

namespace {

// How much more the file the printer wrote into may take: 0 when a block more fits, else the
// reason (a full disk, a size limit) that cut the printer's output short.
int refusalOfMore(const std::string& scratch) {
  const int fd = ::open(scratch.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return errno;
  static const char zeros[65536] = {};
  int err = 0;
  for (std::size_t done = 0; done < sizeof zeros && err == 0;) {
    const ssize_t n = ::write(fd, zeros + done, sizeof zeros - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else if (n == 0 || errno != EINTR) err = n == 0 ? EIO : errno;
  }
  ::close(fd);
  return err;
}

// A margin's side on a page turned from `from` to `to`: a landscape page is the paper held
// portrait turned a quarter anticlockwise, as print systems turn it, so that its top edge lies on
// the paper's left edge.
QMarginsF turned(const QMarginsF& m, QPageLayout::Orientation from, QPageLayout::Orientation to) {
  if (from == to) return m;
  if (to == QPageLayout::Landscape) return {m.bottom(), m.left(), m.top(), m.right()};
  return {m.top(), m.right(), m.bottom(), m.left()};
}

bool same(double a, double b) { return std::abs(a - b) < 1e-3; }

// The page as it is printed in `orientation`. Each margin lies on the edge of the sheet where the
// dialog showed it: a file's page is the sheet itself, so a margin keeps its edge whichever way the
// page is printed; a printer's paper is held as the dialog showed it, and a page printed the other
// way turns on it, taking the margins along. The printer's own margins, the band it cannot print,
// are the page's minimum margins, below which Qt keeps no margin. Qt keeps a queue's own margins as
// its description states them, for the paper held portrait whatever the dialog shows, and shows
// those same numbers as the margins until the user types one: a margin equal to the printer's own
// on its side is the printer's.
QPageLayout pageAsPrinted(const QPageLayout& chosen, QPageLayout::Orientation orientation, bool queue) {
  const QMarginsF own = chosen.minimumMargins();
  QMarginsF band = own, set = chosen.margins();
  if (queue) {
    band = turned(own, QPageLayout::Portrait, orientation);
    const auto typed = [](double margin, double printers) { return same(margin, printers) ? 0.0 : margin; };
    const QMarginsF typedOnly(typed(set.left(), own.left()), typed(set.top(), own.top()),
                              typed(set.right(), own.right()), typed(set.bottom(), own.bottom()));
    set = turned(typedOnly, chosen.orientation(), orientation);
  }
  QPageLayout page(chosen.pageSize(), orientation, set, chosen.units(), band);
  page.setMode(chosen.mode());
  return page;
}

// The margins Qt gives every page printed into a PDF file, in `units`, as its print dialog shows
// them until the user types one.
QMarginsF pdfPageMargins(QPageLayout::Unit units) {
  QBuffer nowhere;
  QPageLayout page = QPdfWriter(&nowhere).pageLayout();
  page.setUnits(units);
  return page.margins();
}

// Why a device that did not take `page` prints nothing.
std::string refusal(const QPageLayout& page) {
  const QMarginsF m = page.margins(QPageLayout::Millimeter);
  return fmt::format("the page could not be laid out as {} {} with margins of {:.1f} mm left, {:.1f} mm top, "
                     "{:.1f} mm right and {:.1f} mm bottom",
                     fromQt(page.pageSize().name()),
                     page.orientation() == QPageLayout::Landscape ? "landscape" : "portrait", m.left(), m.top(),
                     m.right(), m.bottom());
}

// What a queue is told besides the document: the paper, copies, grey or colour, sides and the
// options chosen in the dialog's printer properties. No orientation: the document's page is
// already as printed, and the print system turns a landscape page onto the paper by itself.
std::vector<std::pair<std::string, std::string>> jobOptions(const QPrinter& printer, const QPageLayout& page) {
  std::vector<std::pair<std::string, std::string>> options{{"media", fromQt(page.pageSize().key())}};
  if (printer.copyCount() > 1) {
    options.emplace_back("copies", std::to_string(printer.copyCount()));
    if (printer.collateCopies()) options.emplace_back("Collate", "True");
  }
  // The document itself is in colour: the print system makes it grey.
  if (printer.colorMode() == QPrinter::GrayScale) options.emplace_back("print-color-mode", "monochrome");
  const bool landscape = page.orientation() == QPageLayout::Landscape;
  switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
      options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
      break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
  }
  // The print dialog keeps them as name, value, name, value under the engine's key 0xfe00.
  const QStringList chosen =
      printer.printEngine()->property(static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00)).toStringList();
  for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) options.emplace_back(fromQt(chosen[i]), fromQt(chosen[i + 1]));
  return options;
}

}  // namespace

PrintOutput::PrintOutput(QPrinter& printer) : printer_(printer), queue_(printQueue(printer)) {
  if (queue_.empty() && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    target_ = fromQt(printer.outputFileName());
}

PrintOutput::~PrintOutput() {
  if (memory_ >= 0) ::close(memory_);
}

QPagedPaintDevice& PrintOutput::device() {
  if (document_) return *document_;
  return printer_;
}

bool PrintOutput::deviceFailed() const { return !document_ && printer_.printerState() == QPrinter::Error; }

bool PrintOutput::start(std::optional<QPageLayout::Orientation> orientation) {
  const QPageLayout chosen = printer_.pageLayout();
  const QPageLayout page = pageAsPrinted(chosen, orientation.value_or(chosen.orientation()), !queue_.empty());
  if (!queue_.empty()) {
    if (!inMemory("the print on " + queue_)) return false;
    QPdfWriter& document = document_.emplace(toQt(scratch_));
    document.setResolution(printer_.resolution());
    document.setTitle(printer_.docName());
    document.setCreator(printer_.creator());
    if (!pageSetter()(document, page))
      return failed("Cannot print on " + queue_ + ": " + refusal(page) + "; nothing was sent");
    ownMargins_ = page.minimumMargins();
    return true;
  }
  if (target_.empty()) {
    if (orientation) printer_.setPageOrientation(*orientation);
    ownMargins_ = printer_.pageLayout().minimumMargins();
    return true;
  }
  if (!file_.begin(target_)) return failed(file_.error());
  if (!pageSetter()(printer_, page)) return failed("Cannot print into " + target_ + ": " + refusal(page));
  ownMargins_ = pdfPageMargins(page.units());
  scratch_ = file_.temporary();
  if (scratch_.empty() && !inMemory(target_)) return false;
  printer_.setOutputFileName(toQt(scratch_));
  return true;
}

PrintOutput::Outcome PrintOutput::finish(bool printed) {
  if (target_.empty() && queue_.empty()) return printed ? Outcome::Printed : Outcome::NotWritten;
  const std::string what = queue_.empty() ? target_ : "the print on " + queue_;
  QFile in(toQt(scratch_));
  QByteArray bytes;
  if (printed) {
    if (in.open(QIODevice::ReadOnly)) bytes = in.readAll();
    if (!in.isOpen() || in.error() != QFileDevice::NoError)
      return notWritten("Cannot read the printed document for " + what + ": " + fromQt(in.errorString()));
  }
  // A document written whole ends with its end-of-file marker.
  if (!printed || !bytes.trimmed().endsWith("%%EOF")) {
    const int err = refusalOfMore(scratch_);
    return notWritten("Cannot write " + what + ": " +
                      (err != 0 ? errnoText(err) : "the printer could not write the whole document"));
  }
  if (!queue_.empty()) return submit();
  const std::string_view document(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (memory_ >= 0 && !file_.write(document)) return notWritten(file_.error());
  if (!file_.commit()) return notWritten(file_.error());
  return Outcome::Printed;
}

// A scratch file in memory, named so that a printer and the print system can open it.
bool PrintOutput::inMemory(const std::string& what) {
  memory_ = ::memfd_create("vexa-print", MFD_CLOEXEC);
  if (memory_ < 0) return failed("Cannot print into memory for " + what + ": " + errnoText(errno));
  scratch_ = "/proc/self/fd/" + std::to_string(memory_);
  return true;
}

PrintOutput::Outcome PrintOutput::submit() {
  const PrintJob job{queue_, scratch_, fromQt(printer_.docName()), jobOptions(printer_, document_->pageLayout())};
  const JobOutcome answer = jobSubmitter()(job);
  if (answer.job > 0) return Outcome::Printed;
  const std::string server = answer.server.empty() ? "The print server" : "The print server at " + answer.server;
  failure_ = answer.noServer ? server + " is not running or did not answer; the job for " + queue_ +
                                   " was not taken: " + answer.reason
                             : "The print system did not take the job for " + queue_ + ": " + answer.reason;
  return Outcome::NotTaken;
}

bool PrintOutput::failed(const std::string& reason) {
  // Up to the writer's own failure, which says what it left, the target is untouched.
  failure_ = !target_.empty() && file_.fileState().empty() ? reason + ". " + file_.untouchedState() : reason;
  file_.discard();
  return false;
}

PrintOutput::Outcome PrintOutput::notWritten(const std::string& reason) {
  failed(reason);
  return Outcome::NotWritten;
}

std::function<bool(QPagedPaintDevice& device, const QPageLayout& page)>& pageSetter() {
  static std::function<bool(QPagedPaintDevice&, const QPageLayout&)> setter =
      [](QPagedPaintDevice& device, const QPageLayout& page) { return device.setPageLayout(page); };
  return setter;
}

}  // namespace vexa
