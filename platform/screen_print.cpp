#include "platform/screen_print.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <new>
#include <optional>
#include <utility>

#include "common/atomic_file.h"
#include "common/file_open.h"
#include "platform/file_dialogs.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/msgbox.h"
#include "platform/print_job.h"
#include "platform/qt_text.h"
#include "platform/screen.h"
#include "platform/screen_capture.h"

namespace vexa {

namespace {

int evenRowBytes(int W) { return ((W + 7) / 8 + 1) / 2 * 2; }

// The pixel value that the background has in the capture, compared byte by byte.
struct Background {
  int bytes = 0;
  std::uint8_t value[3] = {0, 0, 0};
};

// Printer pixels of the page: the paint rectangle's corner within the full page and its size.
struct PageGeometry {
  int OX = 0, OY = 0, PW = 0, PH = 0;
};

PageGeometry pageGeometry(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const int res = printer.resolution();
  const QRect full = layout.fullRectPixels(res);
  const QRect paint = layout.paintRectPixels(res);
  return {paint.left() - full.left(), paint.top() - full.top(), paint.width(), paint.height()};
}

// The print dialog, or the default printer without it; false: nothing to print on.
bool choosePrinter(QPrinter& printer, bool defaultPrinter) {
  if (!defaultPrinter) {
    offerScreenDump(printer);
    return printDialog(printer);
  }
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  printer.setPrinterName(info.printerName());
  return true;
}

std::string& failureReason() {
  thread_local std::string reason;
  return reason;
}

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

// The page as it is printed in `orientation`, with the margins of that page. A queue's margins
// are those of its paper held portrait, whatever the dialog shows (Qt takes them so from the
// printer's description and keeps them when the page turns); a file's are those of the page as
// chosen. Either way they turn with the page.
QPageLayout pageAsPrinted(const QPageLayout& chosen, QPageLayout::Orientation orientation, bool queue) {
  const QPageLayout::Orientation from = queue ? QPageLayout::Portrait : chosen.orientation();
  QPageLayout page(chosen.pageSize(), orientation, turned(chosen.margins(), from, orientation), chosen.units(),
                   turned(chosen.minimumMargins(), from, orientation));
  page.setMode(chosen.mode());
  return page;
}

// What a queue is told besides the document, as Qt's own printing tells it: the paper, copies,
// sides, a landscape page, and the options chosen in the dialog's printer properties.
std::vector<std::pair<std::string, std::string>> jobOptions(const QPrinter& printer, const QPageLayout& page) {
  std::vector<std::pair<std::string, std::string>> options{{"media", fromQt(page.pageSize().key())}};
  if (printer.copyCount() > 1) {
    options.emplace_back("copies", std::to_string(printer.copyCount()));
    if (printer.collateCopies()) options.emplace_back("Collate", "True");
  }
  const bool landscape = page.orientation() == QPageLayout::Landscape;
  switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto: options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge"); break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
  }
  if (landscape) options.emplace_back("landscape", "");
  // The print dialog keeps them as name, value, name, value under the engine's key 0xfe00.
  const QStringList chosen =
      printer.printEngine()->property(static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00)).toStringList();
  for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) options.emplace_back(fromQt(chosen[i]), fromQt(chosen[i + 1]));
  return options;
}

// Where a print goes, and what it came to.
//  - A PDF file: Qt's PDF printer writes straight into the file it is given, so a failed print
//    would leave a cut file in place of the old one. It prints into the atomic writer's
//    temporary file beside the target instead, which replaces the target once the document is
//    checked whole. Where the target is written in place (a locked folder, a file with other
//    names or another owner) it prints into memory, and the checked bytes go over the file.
//  - A print queue: Qt's own printing drops the print system's answer, so the page is printed
//    into a PDF document in memory, which goes to the queue as a job; a job not taken is a
//    failed print with the print system's reason.
class PrintOutput {
 public:
  enum class Outcome { Printed, NotWritten, NotTaken };

  explicit PrintOutput(QPrinter& printer) : printer_(printer), queue_(printQueue(printer)) {
    failureReason().clear();
    if (queue_.empty() && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
      target_ = fromQt(printer.outputFileName());
  }
  ~PrintOutput() {
    if (memory_ >= 0) ::close(memory_);
  }
  PrintOutput(const PrintOutput&) = delete;
  PrintOutput& operator=(const PrintOutput&) = delete;

  // Lays the page out in `orientation` (nullopt: as chosen) and readies what the document is
  // printed into; false, with the reason, when the target refuses the write or no scratch file
  // can be had.
  bool start(std::optional<QPageLayout::Orientation> orientation) {
    const QPageLayout page =
        pageAsPrinted(printer_.pageLayout(), orientation.value_or(printer_.pageLayout().orientation()), !queue_.empty());
    if (!queue_.empty()) {
      if (!inMemory("the print on " + queue_)) return false;
      QPrinter& document = document_.emplace(QPrinter::HighResolution);
      document.setOutputFormat(QPrinter::PdfFormat);
      document.setOutputFileName(toQt(scratch_));
      document.setResolution(printer_.resolution());
      document.setDocName(printer_.docName());
      document.setCreator(printer_.creator());
      document.setColorMode(printer_.colorMode());
      document.setPageLayout(page);
      return true;
    }
    if (target_.empty()) {
      if (orientation) printer_.setPageOrientation(*orientation);
      return true;
    }
    printer_.setPageLayout(page);
    if (!file_.begin(target_)) return failed(file_.error());
    scratch_ = file_.temporary();
    if (scratch_.empty() && !inMemory(target_)) return false;
    printer_.setOutputFileName(toQt(scratch_));
    return true;
  }

  // What to paint on: the chosen printer, or the document that goes to its queue.
  QPrinter& device() { return document_ ? *document_ : printer_; }

  // After the device's end (`printed`: it reported success): the target gets the whole
  // document or stays as it was; a queue gets the whole document as a job.
  Outcome finish(bool printed) {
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

 private:
  // A scratch file in memory, named so that a printer and the print system can open it.
  bool inMemory(const std::string& what) {
    memory_ = ::memfd_create("vexa-print", MFD_CLOEXEC);
    if (memory_ < 0) return failed("Cannot print into memory for " + what + ": " + errnoText(errno));
    scratch_ = "/proc/self/fd/" + std::to_string(memory_);
    return true;
  }

  Outcome submit() {
    const PrintJob job{queue_, scratch_, fromQt(printer_.docName()), jobOptions(printer_, document_->pageLayout())};
    const JobOutcome answer = jobSubmitter()(job);
    if (answer.job > 0) return Outcome::Printed;
    failureReason() = "The print system did not take the job for " + queue_ + ": " + answer.reason;
    return Outcome::NotTaken;
  }

  bool failed(const std::string& reason) {
    // Up to the writer's own failure, which says what it left, the target is untouched.
    failureReason() = !target_.empty() && file_.fileState().empty() ? reason + ". " + file_.untouchedState() : reason;
    file_.discard();
    return false;
  }
  Outcome notWritten(const std::string& reason) {
    failed(reason);
    return Outcome::NotWritten;
  }

  QPrinter& printer_;
  std::string queue_;
  std::string target_;
  AtomicFile file_;
  std::optional<QPrinter> document_;  // what a queue's job is printed into
  std::string scratch_;  // the file the printer writes: the writer's temporary file, or memory
  int memory_ = -1;
};

void printPicture(QPrinter& printer, const QImage& picture, QPainter& p) {
  const PageGeometry g = pageGeometry(printer);
  const QSize size = picture.size().scaled(g.PW, g.PH, Qt::KeepAspectRatio);
  p.drawImage(QRect(QPoint(0, 0), size), picture);
}

// A text window prints in a monospace font as large as kLargestPt, smaller so that its widest
// line fits the page's width, but no smaller than kSmallestPt, the size still legible; a line
// wider still goes on in continuation lines indented by kContinuationIndent.
constexpr double kLargestPt = 10.0;
constexpr double kSmallestPt = 6.0;
constexpr int kContinuationIndent = 4;

QFont printFont(double pointSize) {
  QFont font("Liberation Mono");
  font.setStyleHint(QFont::Monospace);
  font.setPointSizeF(pointSize);
  return font;
}

}  // namespace

std::vector<QString> printedPieces(QString line, const QFontMetricsF& m, double width) {
  std::vector<QString> pieces;
  const QString indent(kContinuationIndent, ' ');
  while (m.horizontalAdvance(line) > width) {
    const qsizetype first = pieces.empty() ? 0 : indent.size();  // the piece's own characters begin here
    qsizetype fits = first + 1;                                  // at least one character per piece
    for (qsizetype lo = fits, hi = line.size() - 1; lo <= hi;) {
      const qsizetype mid = (lo + hi) / 2;
      if (m.horizontalAdvance(line.left(mid)) <= width) {
        fits = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    const qsizetype blank = line.lastIndexOf(' ', fits);
    qsizetype cut = blank > first + (fits - first) / 2 ? blank : fits;
    // A letter beyond U+FFFF is two UTF-16 units: it goes whole to one piece or the next.
    if (cut < line.size() && line.at(cut).isLowSurrogate()) cut += cut - 1 > first ? -1 : 1;
    pieces.push_back(line.left(cut));
    QString rest = line.mid(cut);
    while (rest.startsWith(' ')) rest.remove(0, 1);
    line = indent + rest;
  }
  pieces.push_back(line);
  return pieces;
}

namespace {

void printLines(QPrinter& printer, const std::vector<std::string>& lines, QPainter& p) {
  const double width = pageGeometry(printer).PW;
  std::vector<QString> texts;
  for (const std::string& line : lines) texts.push_back(toQt(line));
  const auto widest = [&](double pointSize) {
    const QFontMetricsF m(printFont(pointSize), &printer);
    double w = 0;
    for (const QString& t : texts) w = std::max(w, m.horizontalAdvance(t));
    return w;
  };
  double size = kLargestPt;
  if (const double w = widest(kLargestPt); w > width) {
    size = std::max(kSmallestPt, kLargestPt * width / w);
    // Glyph widths need not scale exactly with the size.
    while (size > kSmallestPt && widest(size) > width) size = std::max(kSmallestPt, size - 0.1);
  }
  const QFont font = printFont(size);
  p.setFont(font);
  const QFontMetricsF m(font, &printer);
  std::vector<QString> printed;
  for (const QString& t : texts)
    for (QString& piece : printedPieces(t, m, width)) printed.push_back(std::move(piece));
  const double spacing = m.lineSpacing();
  const int perPage = std::max(1, static_cast<int>(pageGeometry(printer).PH / spacing));
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const int onPage = static_cast<int>(i % static_cast<std::size_t>(perPage));
    if (i > 0 && onPage == 0) printer.newPage();
    p.drawText(QPointF(0, onPage * spacing + m.ascent()), printed[i]);
  }
}

void printWindowNow(int unit) {
  const std::optional<UnitKind> kind = unitKind(unit);
  if (!kind) return;
  QPrinter printer(QPrinter::HighResolution);
  offerScreenDump(printer);
  if (!printDialog(printer)) return;
  PrintOutput output(printer);
  QPainter p;
  bool ok = output.start(std::nullopt);
  QPrinter& device = output.device();
  if (ok && !p.begin(&device)) {
    output.finish(false);
    ok = false;
  } else if (ok) {
    if (*kind == UnitKind::Graphics)
      printPicture(device, surface(unit).snapshot(), p);
    else
      printLines(device, unitTextLines(unit), p);
    const bool printed = p.end() && device.printerState() != QPrinter::Error;
    ok = output.finish(printed) == PrintOutput::Outcome::Printed;
  }
  if (!ok) {
    const std::string& reason = printFailureReason();
    messageBox("Printing Error ", "The window could not be printed." + (reason.empty() ? "" : "\n" + reason));
  }
}

}  // namespace

int IBMP1SIZE(int W, int H) { return H * evenRowBytes(W); }

int SCREEN2BMP1(int X1, int Y1, int X2, int Y2, std::vector<std::uint8_t>& BITS, ColorRef BGCOLOR) {
  const int depth = GET_COMPUTER_COLOR();
  if (depth != 8 && depth != 16 && depth != 24 && depth != 32) return -1;
  const ScreenCapture c = captureRect(X1, Y1, X2, Y2, depth);
  const int r = BGCOLOR & 0xFF, g = BGCOLOR >> 8 & 0xFF, b = BGCOLOR >> 16 & 0xFF;
  Background bg;
  if (depth >= 24) {
    bg = {3, {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r)}};
  } else if (depth == 16) {
    const int v = 1024 * channel5(r) + 32 * channel5(g) + channel5(b);
    bg = {2, {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8), 0}};
  } else {
    int k = 0;
    while (k < 256 && !(c.palette[4 * k] == b && c.palette[4 * k + 1] == g && c.palette[4 * k + 2] == r)) ++k;
    if (k == 256) return -4;
    bg = {1, {static_cast<std::uint8_t>(k), 0, 0}};
  }
  const int step = depth / 8;
  const int stride = (c.width * step + 3) / 4 * 4;
  const int out = evenRowBytes(c.width);
  BITS.assign(static_cast<std::size_t>(IBMP1SIZE(c.width, c.height)), 0);
  for (int row = 0; row < c.height; ++row) {
    const std::uint8_t* src = c.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride);
    std::uint8_t* dst = BITS.data() + static_cast<std::size_t>(c.height - 1 - row) * static_cast<std::size_t>(out);
    for (int x = 0; x < c.width; ++x) {
      const std::uint8_t* px = src + x * step;
      if (std::equal(bg.value, bg.value + bg.bytes, px)) dst[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    if ((c.width + 7) / 8 % 2 == 1) dst[out - 1] = 255;
  }
  return 0;
}

PrintedSize printedSize(int W, int H, int SW, int OX, int OY, int PW, int PH) {
  PrintedSize s;
  s.DW = static_cast<int>(std::min<std::int64_t>(std::int64_t{W} * PW / SW, PW - 2 * OX));
  s.DH = static_cast<int>(std::min<std::int64_t>(std::int64_t{s.DW} * H / W, PH - 2 * OY));
  return s;
}

int PRINTSCREENMONO(int X1, int Y1, int X2, int Y2, ColorRef BGCOLOR, int ORIENT, bool DEFPRINTER) {
  failureReason().clear();
  const int W = X2 - X1 + 1, H = Y2 - Y1 + 1;
  std::vector<std::uint8_t> bits;
  try {
    const int status = SCREEN2BMP1(X1, Y1, X2, Y2, bits, BGCOLOR);
    if (status != 0) return status;
  } catch (const std::bad_alloc&) {
    return -3;
  }
  QImage mono(W, H, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  const int rowBytes = (W + 7) / 8;
  for (int y = 0; y < H; ++y)
    std::copy_n(bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(evenRowBytes(W)), rowBytes,
                mono.scanLine(y));
  const int SW = screenMetrics().width;
  if (SW <= 0) return 3;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(kScreenDump);
  if (!choosePrinter(printer, DEFPRINTER)) return 1;
  PrintOutput output(printer);
  // The page turns with its margins: the offsets are those of the page as it is printed.
  std::optional<QPageLayout::Orientation> orientation;
  if (ORIENT == 1 || ORIENT == 2) orientation = ORIENT == 1 ? QPageLayout::Portrait : QPageLayout::Landscape;
  if (!output.start(orientation)) return 6;
  QPrinter& device = output.device();
  const PageGeometry g = pageGeometry(device);
  const PrintedSize size = printedSize(W, H, SW, g.OX, g.OY, g.PW, g.PH);
  QPainter p;
  // The painter's origin is the corner of the paint rectangle, (OX, OY) on the page.
  if (!p.begin(&device)) {
    output.finish(false);
    return 6;
  }
  p.drawImage(QRect(0, 0, size.DW, size.DH), mono);
  const bool printed = p.end() && device.printerState() != QPrinter::Error;
  switch (output.finish(printed)) {
    case PrintOutput::Outcome::Printed: return 0;
    case PrintOutput::Outcome::NotTaken: return 6;  // the job could not be started
    case PrintOutput::Outcome::NotWritten: break;
  }
  return 8;
}

const std::string& printFailureReason() { return failureReason(); }

namespace {

// Whether `file` may be written: in place when it exists, else as a new file in its folder.
bool mayWriteFile(const std::string& file) {
  // With the rights the print will have (a set file-system user included), which access() ignores.
  const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno != ENOENT) return false;
  const std::string folder = file.substr(0, file.find_last_of('/') + 1);
  if (folder.empty()) return false;
  // A file without a name needs the rights of a new one and leaves nothing behind.
  const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (unnamed >= 0) {
    ::close(unnamed);
    return true;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR) return false;
  // A file system without such files: a named one, removed at once.
  std::string probe = folder + ".vexa-probe-XXXXXX";
  const int named = ::mkostemp(probe.data(), O_CLOEXEC);
  if (named < 0) return false;
  ::close(named);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

std::string screenDumpFile(std::string_view workFolder, std::string_view home,
                           const std::function<bool(const std::string&)>& mayWrite) {
  std::string folder(home);
  if (folder.empty() || folder.back() != '/') folder += '/';
  const std::string inHome = folder + kScreenDump + ".pdf";
  // Only a folder below home: the part of "/home/anna" that "/home/ann" begins does not count.
  if (workFolder.size() > folder.size() && workFolder.starts_with(folder)) {
    std::string work(workFolder);
    if (work.back() != '/') work += '/';
    const std::string inWork = work + kScreenDump + ".pdf";
    if (mayWrite(inWork)) return inWork;
  }
  return inHome;
}

void offerScreenDump(QPrinter& printer) {
  printer.setDocName(kScreenDump);
  // The working folder is named as the system resolves it, so home is compared resolved too.
  const QString home = QDir::home().canonicalPath();
  const QString folder = home.isEmpty() ? QDir::homePath() : home;
  printer.setOutputFileName(
      toQt(screenDumpFile(fromQt(QDir::currentPath()), fromQt(folder), mayWriteFile)));
  // A PDF name turns the printer into a PDF writer, which the dialog would then preselect; a
  // system printer stays the first choice and the name waits in "Print to File (PDF)".
  printer.setOutputFormat(QPrinter::NativeFormat);
}

void printActiveWindow() {
  postToGui([] {
    const int unit = activeUnit();
    if (unit >= 0) printWindowNow(unit);
  });
}

std::vector<std::string> unitTextLines(int unit) {
  Surface& s = surface(unit);
  std::vector<std::string> lines;
  for (int r = 1; r <= s.textRows(); ++r) {
    std::string line = s.textRow(r);
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace vexa
