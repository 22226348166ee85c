#include "output/ps_file.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "common/atomic_file.h"
#include "common/edit_format.h"
#include "common/records.h"
#include "common/sp.h"
#include "output/ps_pen.h"
#include "output/ps_writer.h"

namespace vexa {

namespace {

constexpr std::string_view kProlog[] = {
    "/inch {72 mul} bind def",
    "/Ah {moveto lineto lineto stroke} def",
    "/Ar {moveto 2 copy lineto 4 -2 roll",
    "     moveto lineto lineto stroke } def",
    "/arcit {S /A2 exch def /A1 exch def /Rad exch def",
    "        /Yc exch def /Xc exch def",
    "        Xc Rad A1 cos mul add Yc Rad A1 sin mul add",
    "        moveto newpath",
    "        Xc Yc Rad A1 A2 arc stroke} def",
    "/C {/Rad exch def /Yc exch def /Xc exch def",
    "         Xc Yc Rad 0 360 arc closepath",
    "        } def",
    "/c0sf {closepath 0 setgray fill} def",
    "/cf {closepath fill} def",
    "/Cs {closepath stroke} def",
    "/Cln {newpath 3 1 roll",
    "      moveto {lineto} repeat clip newpath",
    "     } def",
    "/Cs {closepath stroke} def",
    "/Fb {newpath moveto",
    " Dx 0 rlineto 0 Dy rlineto Dx neg 0 rlineto closepath",
    " fill } def",
    "/Fbn { newpath 3 1 roll moveto {lineto} repeat",
    "       closepath fill } def",
    "/Fbnc { newpath 3 1 roll moveto",
    "       {lineto} repeat closepath fill } def",
    "/L /lineto load def",
    "/Lend {/Strlen exch stringwidth pop def} def",
    "/Lendi {/Strlen exch stringwidth pop 1.5 mul def} def",
    "/Lends {/Strlen exch stringwidth pop 1.1 mul def} def",
    "/Lenssd {/Strlenss exch stringwidth pop 3 mul 4 div def} def",
    "/LSM {2 copy lineto stroke moveto} def",
    "/lsm {Xp Yp lineto stroke mover} def",
    "/M /moveto load def",
    "/mover {Xp Yp moveto} def",
    "/Np {newpath} def",
    "/S /stroke load def",
    "/Sc {setrgbcolor} def",
    "/Sg {setgray} def",
    "/Setf {Curfnt exch scalefont setfont} def",
    "/SM {stroke moveto} def",
    "/sm {stroke mover} def",
    "",  // the line width procedure, composed with the points per millimetre
    "/Slw0 {.24 setlinewidth} bind def",
    "%Line Breaking Procedure",
    "/TurnLineFL",
    "   { /T exch def /spacewidth space stringwidth pop def",
    "     /currentw 0 def /wordspace_count 0 def",
    "     /restart 0 def  /remainder T def",
    "     {remainder space search",
    "       {/nextword exch def pop",
    "        /remainder exch def",
    "        /nextwordwidth nextword stringwidth pop def",
    "        currentw nextwordwidth add lw gt",
    "        {T restart wordspace_count restart sub",
    "         getinterval showline",
    "         /restart wordspace_count def",
    "         /currentw nextwordwidth spacewidth add def",
    "        }",
    "        {/currentw currentw nextwordwidth add",
    "         spacewidth add def",
    "        }",
    "        ifelse",
    "        /wordspace_count wordspace_count",
    "        nextword length add 1 add def",
    "       }",
    "       {pop exit}",
    "       ifelse",
    "     } loop",
    "     /lrem remainder stringwidth pop def",
    "     currentw lrem add lw gt",
    "     {T restart wordspace_count restart sub",
    "      getinterval showline remainder showline}",
    "     {/lastchar T length def",
    "      T restart lastchar restart sub getinterval",
    "      lm y moveto show}",
    "     ifelse",
    "   } def",
    " /parms {/y exch def /lm exch def /rm exch def",
    "         /leading exch def /pointsize exch def",
    "         /lw rm lm sub def",
    "         findfont pointsize scalefont setfont",
    "         /showline {lm y moveto show",
    "         /y y leading sub def} def",
    "         lm y moveto } def",
    "/Xposd {/Xpos exch def} def",
    "/Xposjd  {/Xpos exch Xpos exch Strlen mul sub def} def",
    "/xydef {/Xp Xpos def /Yp Ypos def} def",
    "%/Xypd {/Yp exch def /Xp exch def} def",
    "/Xypos0d {/Xpos0 Xpres def /Ypos0 Ypres def} def",
    "/Xyprset {dup /Xpres exch cos Strlen mul Xpos add def",
    "              /Ypres exch sin Strlen mul Ypos add def} def",
    "/Xyprset0 {dup /Xpres exch cos Strlen mul Xpos0 add def",
    "               /Ypres exch sin Strlen mul Ypos0 add def} def",
    "/Yposd {/Ypos exch def} def",
    "/Yposjd  {/Ypos exch Ypos exch Strlen mul sub def} def",
    "/space ( ) def",
    "%%EndProlog",
};
constexpr std::size_t kWidthProcedure = 42;

// The one open file: a temporary beside the target, renamed over it when the page ends.
std::unique_ptr<AtomicFile>& current() {
  static std::unique_ptr<AtomicFile> f;
  return f;
}

PsClock& clock() {
  static PsClock c;
  return c;
}

std::tm localNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string squeeze(std::string_view line) {
  const int n = LENSTR(line, static_cast<int>(line.size()));
  std::string out;
  out.reserve(static_cast<std::size_t>(n));
  int depth = 0;
  bool blank = false;
  char previous = '\0';
  for (int i = 0; i < n; ++i) {
    const char c = line[static_cast<std::size_t>(i)];
    if (c == ' ' && blank && depth == 0) continue;
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 127) out += c;
    blank = c == ' ';
    if (previous != '\\') {
      if (c == '(') ++depth;
      if (c == ')') --depth;
    }
    previous = c;
  }
  return out;
}

void writeHeader() {
  const PSSTATE& s = ps::state();
  ps::writeLine("%!PS-Adobe-3.0");
  std::string title = s.fileName.substr(0, 80);
  title.erase(static_cast<std::size_t>(LENSTR(title, static_cast<int>(title.size()))));
  ps::writeLine("%%Title: " + title);
  const std::tm t = clock() ? clock()() : localNow();
  ps::writeLine(fmt::format("%%CreationDate: {:04d}{:02d}{:02d} {:02d}:{:02d}:{:02d}", t.tm_year + 1900,
                            t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec));
  ps::writeLine("%%Creator: Vexa using PSPLOT PostScript Plotting Package");
  ps::writeLine("%%Pages: (atend)");
  ps::writeLine("%%EndComments");
  ps::writeLine("%%BeginProlog");
}

void writeProlog() {
  for (std::size_t i = 0; i < std::size(kProlog); ++i) {
    if (i == kWidthProcedure) {
      ps::writeLine("/Slw {" + editWrite("F7.4", double(ps::state().pointsPerMm)) +
                    " mul setlinewidth} def");
    } else {
      ps::writeLine(kProlog[i]);
    }
  }
}

void writePageSetUp(bool portrait) {
  PSSTATE& s = ps::state();
  ps::writeLine("%%Page: 1 1");
  s.charWidthRatio = 0.6f;
  s.fontSize = 12;
  SETFNT(20);
  s.scale = 1.0f;
  FACTOR(1.0f);
  ps::writeLine("Slw0");
  s.lineWidth = 0.0f;
  ps::writeLine(editWrite("F7.3", 0.0) + " Sg");
  SETCOLR(0.0f, 0.0f, 0.0f);
  if (!portrait) ps::writeLine("90 rotate 0 -8.5 inch translate");
  const float d = 18.0f / s.pointsPerMm;
  YRPLOT(d, d, -3);
  if (portrait) {
    YRPLOT(d, 0.0f, -3);
  } else {
    YRPLOT(0.0f, d, -3);
  }
}

}  // namespace

namespace ps {

PSSTATE& state() { return records().psstate; }

bool writing() {
  const auto& f = current();
  return f && f->isOpen();
}

void writeRaw(std::string_view line) {
  // After a failure the file is discarded and nothing more is written.
  if (!writing()) return;
  std::string record(line);
  record += '\n';
  current()->write(record);
}

void writeLine(std::string_view composed) { writeRaw(squeeze(composed)); }

float points(float mm) { return mm * state().pointsPerMm; }

std::string coord(float pts) {
  std::string field = editWrite("F8.2", double(pts));
  if (field.front() == ' ' && field.find('*') == std::string::npos) return field;
  std::string wide = editWrite("F50.2", double(pts));
  return " " + wide.substr(wide.find_first_not_of(' '));
}

void writeWidth(float width) {
  if (double(std::abs(width)) < sp(0.00001f)) {
    writeLine("Slw0");
  } else {
    writeLine(editWrite("F7.3", double(width)) + " Slw");
  }
}

PsStatus endPage() {
  auto& f = current();
  if (!f) return {"The PostScript file is not open."};
  PSSTATE& s = state();
  writeLine("stroke showpage");
  writeLine("%%Trailer");
  writeLine("%%Pages: " + BLKSTP(editWrite("I6", std::int64_t{s.pageCount})));
  writeLine("%%EOF");
  const bool ok = f->isOpen() && f->commit();
  PsStatus status;
  if (!ok) status.error = f->error();
  f.reset();
  return status;
}

}  // namespace ps

void NEWDEV(std::string_view name) {
  PSSTATE& s = ps::state();
  s.fileName = std::string(name.substr(0, static_cast<std::size_t>(
                                              LENSTR(name, static_cast<int>(name.size())))));
  s.nameState = 999;
}

PsStatus PSINIT(bool portrait) {
  PSSTATE& s = ps::state();
  if (s.nameState == 0) s.fileName = "psplot.ps";
  s.nameState = 1;

  // A file left open by an earlier plot is dropped with its temporary.
  if (s.fileName.empty()) {
    current().reset();
    return {"No name was given for the PostScript file."};
  }
  auto f = std::make_unique<AtomicFile>();
  if (!f->begin(s.fileName)) {
    current().reset();
    return {f->error()};
  }
  current() = std::move(f);

  s.pageCount = 1;
  s.pointsPerMm = 2.8346457f;
  writeHeader();
  writeProlog();
  writePageSetUp(portrait);
  return {};
}

void FILLER() {
  const PSSTATE& s = ps::state();
  ps::writeLine(std::string_view(s.LINE.data(), s.LINE.size()));
}

void FACTOR(float f) {
  PSSTATE& s = ps::state();
  const double undo = 1.0f / s.scale;
  ps::writeLine(editWrite("F7.3", undo) + editWrite("F7.3", undo) + " scale");
  s.scale = f;
  ps::writeLine(editWrite("F7.3", double(f)) + editWrite("F7.3", double(f)) + " scale");
}

int LENSTR(std::string_view s, int n) {
  const std::size_t len = std::min(s.size(), static_cast<std::size_t>(std::max(n, 0)));
  const std::size_t last = s.substr(0, len).find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
}

std::string BLKSTP(std::string_view in) {
  std::string out;
  for (char c : in) {
    if (c != ' ') out += c;
  }
  return out;
}

void setPsClock(PsClock c) { clock() = std::move(c); }

}  // namespace vexa
