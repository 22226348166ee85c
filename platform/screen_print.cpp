#include "platform/screen_print.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <new>
#include <optional>
#include <utility>

#include "platform/file_dialogs.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/msgbox.h"
#include "platform/print_output.h"
#include "platform/print_server.h"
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

// Printer pixels of the room between the page's margins, where the painter's origin lies.
QSize room(const QPagedPaintDevice& printer) {
  return printer.pageLayout().paintRectPixels(printer.logicalDpiX()).size();
}

// Printer pixels of the page: OX, OY the page's own left and top margins, those it has until the
// user types one (a printer's unprintable band), and PW, PH the printable page, the page less its
// own margins. A typed margin narrows only the room between the margins, so that it counts once.
struct PageGeometry {
  int OX = 0, OY = 0, PW = 0, PH = 0;
};

PageGeometry pageGeometry(const QPagedPaintDevice& printer, const QMarginsF& own) {
  const QPageLayout layout = printer.pageLayout();
  const int res = printer.logicalDpiX();
  const QRect full = layout.fullRectPixels(res);
  const QPageLayout untyped(layout.pageSize(), layout.orientation(), own, layout.units());
  const QRect printable = untyped.paintRectPixels(res);
  return {printable.left() - full.left(), printable.top() - full.top(), printable.width(), printable.height()};
}

// The plot as the printable page gives it, kept inside the room between the margins as printed:
// a typed margin takes from the plot only what no longer fits, a width cut keeps the proportions,
// and a height the room is too short for is that room's.
PrintedSize keptInRoom(PrintedSize size, int W, int H, const PageGeometry& g, QSize room) {
  if (size.DW > room.width()) {
    size.DW = room.width();
    size.DH = static_cast<int>(std::min<std::int64_t>(std::int64_t{size.DW} * H / W, g.PH - 2 * g.OY));
  }
  size.DH = std::min(size.DH, room.height());
  return size;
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

void printPicture(const QPagedPaintDevice& printer, const QImage& picture, QPainter& p) {
  const QSize size = picture.size().scaled(room(printer), Qt::KeepAspectRatio);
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

void printLines(QPagedPaintDevice& printer, const std::vector<std::string>& lines, QPainter& p) {
  const double width = room(printer).width();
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
  const int perPage = std::max(1, static_cast<int>(room(printer).height() / spacing));
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const int onPage = static_cast<int>(i % static_cast<std::size_t>(perPage));
    if (i > 0 && onPage == 0) printer.newPage();
    p.drawText(QPointF(0, onPage * spacing + m.ascent()), printed[i]);
  }
}

void printWindowNow(int unit) {
  const std::optional<UnitKind> kind = unitKind(unit);
  if (!kind) return;
  const PrintServerGuard server;
  QPrinter printer(QPrinter::HighResolution);
  offerScreenDump(printer);
  if (!printDialog(printer)) return;
  PrintOutput output(printer);
  bool ok = output.start(std::nullopt);
  if (ok) {
    QPagedPaintDevice& device = output.device();
    QPainter p;
    const bool begun = p.begin(&device);
    if (begun && *kind == UnitKind::Graphics)
      printPicture(device, surface(unit).snapshot(), p);
    else if (begun)
      printLines(device, unitTextLines(unit), p);
    const bool printed = begun && p.end() && !output.deviceFailed();
    ok = output.finish(printed) == PrintOutput::Outcome::Printed;
  }
  failureReason() = output.failure();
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
  const PrintServerGuard server;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(kScreenDump);
  if (!choosePrinter(printer, DEFPRINTER)) return 1;
  PrintOutput output(printer);
  // The geometry is that of the page as it is printed, turned as ORIENT asks.
  std::optional<QPageLayout::Orientation> orientation;
  if (ORIENT == 1 || ORIENT == 2) orientation = ORIENT == 1 ? QPageLayout::Portrait : QPageLayout::Landscape;
  if (!output.start(orientation)) {
    failureReason() = output.failure();
    return 6;
  }
  QPagedPaintDevice& device = output.device();
  const PageGeometry g = pageGeometry(device, output.ownMargins());
  const PrintedSize size = keptInRoom(printedSize(W, H, SW, g.OX, g.OY, g.PW, g.PH), W, H, g, room(device));
  QPainter p;
  // The painter's origin is the corner of the room between the margins, where the plot's edges lie.
  const bool begun = p.begin(&device);
  if (begun) p.drawImage(QRect(0, 0, size.DW, size.DH), mono);
  const bool printed = begun && p.end() && !output.deviceFailed();
  const PrintOutput::Outcome outcome = output.finish(printed);
  failureReason() = output.failure();
  if (!begun) return 6;
  switch (outcome) {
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
