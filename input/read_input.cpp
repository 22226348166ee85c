#include <algorithm>
#include "common/blanks.h"
#include <cstdint>
#include <cstdio>
#include <span>
#include <numeric>
#include <string>
#include <vector>

#include "common/edit_format.h"
#include "common/numerics.h"
#include "common/paths.h"
#include "common/records.h"
#include "formats/column_file.h"
#include "formats/history.h"
#include "formats/nextfilename.h"
#include "formats/openinfil.h"
#include "formats/setdefdir.h"
#include "input/binary_reader.h"
#include "input/file_series.h"
#include "input/fixed_format_input.h"
#include "input/column_routines.h"
#include "input/free_format.h"
#include "input/image_input.h"
#include "input/input_dialogs.h"
#include "input/input_hooks.h"
#include "input/maps_input.h"
#include "input/read_steps.h"
#include "input/zornik.h"
#include "input/zornik_state.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

constexpr int kFitControlMenu = 6;
constexpr int kAbsorptionItem = 10;
constexpr std::size_t kStatusLength = ZornikState::kStatusLength;
constexpr std::size_t kPath = InputChoice::kPathLength;

TextReaderHooks readerHooks() {
  TextReaderHooks h;
  h.message = [](std::string_view text, std::string_view caption) { messageBox(caption, text); };
  h.showStatus = [](std::string_view text) { inputHooks().WRITESTATUSWIN(1, text); };
  h.restoreStatus = [] { inputHooks().WRITESTATUSWIN(0, ""); };
  h.waitCursor = [](bool on) { inputHooks().CH_MOUSE(on ? 2 : -1); };
  return h;
}

TextReadContext readContext() {
  const Records& r = records();
  TextReadContext c;
  c.laterSeriesFile = r.fileseries.FSMODE > 0;
  c.laterSet = r.setstate.MULTISET && r.setstate.ISET > 1;
  c.NPTS1 = r.setstate.NPTS1;
  c.ISET = r.setstate.ISET;
  c.NSETS = r.setstate.NSETS;
  return c;
}

using Reader = TextReadResult (*)(InputUnit&);

TextReadResult readFormat5(InputUnit& unit) {
  FileLines lines(unit.text());
  return readFreeFormat(lines, zornikState().freeFormat, readContext(), readerHooks(), freeFormatDialogs());
}

TextReadResult readFormat7(InputUnit& unit) {
  FileLines lines(unit.text());
  return readFreeFormatOnlyI(lines, zornikState().freeFormat, readContext(), readerHooks(),
                             freeFormatDialogs());
}

TextReadResult readFormat14(InputUnit& unit) {
  FileLines lines(unit.text());
  return readGeneralColumn(lines, zornikState().freeFormat, readContext(), readerHooks(), columnRoutines());
}

TextReadResult readFormat6(InputUnit& unit) {
  std::FILE* f = unit.stream();
  BinSource src;
  if (f && std::fseek(f, 0, SEEK_END) == 0) src.size = std::ftell(f);
  src.read = [f](std::int64_t at, std::span<std::uint8_t> out) -> std::size_t {
    if (!f || std::fseek(f, static_cast<long>(at), SEEK_SET) != 0) return 0;
    return std::fread(out.data(), 1, out.size(), f);
  };
  Records& r = records();
  BinReadContext c;
  c.text = readContext();
  c.commandLine = r.inputchoice.CMDLINEFILE;
  c.SMALLFONT = r.winmetrics.SMALLFONT;
  if (c.commandLine) r.inputchoice.CMDLINEFILE = false;
  return readBinaryFile(src, c, r.binrange, r.binfile, readerHooks(), binRangeDialog());
}

template <int IFORM>
TextReadResult readFixed(InputUnit& unit) {
  FileLines lines(unit.text());
  return readFixedFormat(IFORM, lines, readContext(), readerHooks());
}

// The readers in the order the format code is tested; a reader still missing is nullptr.
struct ReaderEntry {
  int IFORM;
  Reader read;
};
constexpr ReaderEntry kReaders[] = {
    {1, readFixed<1>}, {14, readFormat14}, {2, readFixed<2>}, {3, readFixed<3>}, {4, readFixed<4>},
    {5, readFormat5},  {6, readFormat6},  {12, readFixed<12>}, {7, readFormat7}, {13, readImage},
    {11, readImage},   {9, readImage},    {10, readImage},     {8, readMaps},
};

struct Outcome {
  ReadExit exit = ReadExit::Abandon;
  TextReadResult result;
};

Outcome runReader(InputUnit& unit) {
  const int IFORM = records().inputchoice.IFORM;
  for (const ReaderEntry& e : kReaders) {
    if (e.IFORM != IFORM) continue;
    Outcome o;
    o.result = e.read(unit);
    o.exit = o.result.exit;
    return o;
  }
  return {};
}

}  // namespace

void abandonInput() {
  Records& r = records();
  records().imgstate.SHOWIMG = false;
  InputChoice& in = r.inputchoice;
  DATASET& d = r.dataset;
  auto freeWorkingSet = [&d] {
    d.XDATA.release();
    d.IDATA.release();
    d.WDATA.release();
  };
  if (r.setstate.MULTISET) {
    in.NEWDATA = true;
    r.setstate.MULTISET = false;
    freeWorkingSet();
    // Given up before its first set, the input still asked for several: the next single file
    // must not read as one of them.
    r.setstate.NSETS = 1;
    if (r.setstate.ISET > 1) {
      r.setstate.ISET = 1;
      r.setstate.ONLYACTIVE = false;
      r.setstate.NPTS1 = 1;
      r.setdata.release();
    }
    return;
  }
  FILESERIES& fs = r.fileseries;
  // A later file of a series recovers in the input command itself and never gets here.
  if (fs.FSMODE == 0 || (fs.FSMODE > 0 && r.cmdword.NEXTMENU)) inputHooks().removeSeriesMenus();
  fs.FSMODE = -1;
  in.NEWDATA = true;
  freeWorkingSet();
}

void readErrorStep(int lineCounter) {
  Records& r = records();
  r.inputchoice.CMDLINEFILE = false;
  zornikState().DLGSKIP = 0;
  const int IFORM = r.inputchoice.IFORM;
  const bool binary = IFORM == 8 || IFORM == 9 || IFORM == 10 || IFORM == 11;
  const std::string first = binary ? "    Binary file read error   "
                                   : "Read Error in Data Line" + editWrite("I8", std::int64_t{lineCounter});
  readErrorDialog(first, r.inputchoice.DATAFILE);
}

bool commitReadData(TextReadResult& result) {
  Records& r = records();
  DATASET& d = r.dataset;
  int n = static_cast<int>(result.XDATA.size());
  // A later series file never holds more points than the first, for which the plot was set up.
  const int first = zornikState().seriesPoints;
  if (r.fileseries.FSMODE == 0) zornikState().seriesPoints = n;
  if (r.fileseries.FSMODE > 0 && first > 0 && n > first) {
    n = first;
    for (auto* v : {&result.XDATA, &result.IDATA, &result.WDATA}) v->resize(static_cast<std::size_t>(n));
    result.STATUSTEXT = seriesCutNote(n);
  }
  d.NDATA = n;
  d.XDATA.v = std::move(result.XDATA);
  d.IDATA.v = std::move(result.IDATA);
  d.WDATA.v = std::move(result.WDATA);
  if (result.DATATITLE) zornikState().DATATITLE = *result.DATATITLE;
  if (result.cutPlotRange) r.plotscale.IPLOT2 = std::min(r.plotscale.IPLOT2, n);
  zornikState().STATUSTEXT = result.STATUSTEXT.substr(0, std::min(result.STATUSTEXT.size(), kStatusLength));
  return true;
}

bool finishInput() {
  Records& r = records();
  ZornikState& z = zornikState();
  DATASET& d = r.dataset;
  const int n = d.NDATA;
  // Only the points just read count: a later set's array may hold an earlier tail.
  if (n > 0) {
    const auto [lo, hi] = std::minmax_element(d.IDATA.v.begin(), d.IDATA.v.begin() + n);
    if (*lo < 0.0 && *hi < 0.0) {
      modifyMenuState(kFitControlMenu, kAbsorptionItem, MenuState::Checked);
      r.absorption.ABSORPTION = true;
      r.plotscale.YMINREQ = -9.0;
    }
  }
  // Every format is tested: falling positive X must be sorted as well.
  bool unordered = false;
  for (int i = 1; i < n && !unordered; ++i) unordered = d.XDATA(i) > d.XDATA(i + 1);
  if (unordered) {
    std::vector<double> keys(d.XDATA.v.begin(), d.XDATA.v.begin() + n);
    std::vector<int> perm(static_cast<std::size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    sortWithPermutation(keys, perm);
    std::vector<double> I(static_cast<std::size_t>(n)), W(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      I[static_cast<std::size_t>(i)] = d.IDATA.v[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)])];
      W[static_cast<std::size_t>(i)] = d.WDATA.v[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)])];
    }
    std::copy(keys.begin(), keys.end(), d.XDATA.v.begin());
    std::copy(I.begin(), I.end(), d.IDATA.v.begin());
    std::copy(W.begin(), W.end(), d.WDATA.v.begin());
    const std::string note = "Input data resorted in increasing X-values";
    const std::string had = trimBoth(z.STATUSTEXT);
    z.STATUSTEXT = had.size() > 1 ? had + ".  " + note : note;
    if (z.STATUSTEXT.size() > kStatusLength) z.STATUSTEXT.resize(kStatusLength);
    if (r.setstate.NSETS > 1) inputHooks().WRITESTATUSWIN(1, z.STATUSTEXT);
  }
  if (r.fileseries.FSMODE <= 0) HISTOUPDATE(1, r.inputchoice.DATAFILE);
  return r.setstate.MULTISET && inputHooks().storeSet();
}

void readInputCommand() {
  Records& r = records();
  ZornikState& z = zornikState();
  InputChoice& in = r.inputchoice;
  FILESERIES& fs = r.fileseries;
  // A later series file that cannot be read falls back once to the file one increment
  // below; when that fails too the step fails and the shown file stays.
  const std::string shownFile = z.LASTFILE;
  const int stepNumber = fs.FILENUM;
  bool fellBack = false;
  auto failStep = [&] {
    fs.FSFAIL = true;
    fs.FILENUM = stepNumber;
    in.DATAFILE = shownFile;
    z.LASTFILE = shownFile;
  };
  auto fallBack = [&] {
    const int below = fs.FILENUM - fs.FSINCR;
    if (fellBack || below == stepNumber) return false;
    fellBack = true;
    fs.FILENUM = below;
    NEXTFILENAME(fs.FSCORE, fs.FILENUM, fs.FSEXT);
    if (fs.AUTOFIT != 0) {
      fs.FSFAIL = true;
      fs.FILENUM = stepNumber;
    }
    return true;
  };
  auto laterSeriesFile = [&] { return fs.FSMODE > 0 && !r.setstate.MULTISET; };
  for (;;) {
    in.NEWDATA = false;
    z.STATUSTEXT.clear();
    int unit = kDataUnit;
    InputUnit file;
    if (fs.FSMODE < 0) {
      OPENINFIL(unit, file);
      if (unit == -1) {
        in.DATAFILE = z.PREVDATAFILE;
        abandonInput();
        return;
      }
    } else {
      if (!openSeriesFile(file, !fellBack)) {
        if (fs.FSMODE == 0) {
          abandonInput();
        } else if (fellBack) {
          failStep();
        } else {
          fs.FSFAIL = true;
          in.DATAFILE = z.LASTFILE;
        }
        return;
      }
      if (fs.FSMODE == 0) {
        // As for a single file: the names are taken whole before the working directory moves,
        // so the series' later files and the recent-file list still find them.
        const std::string file = absoluteName(trimRight(in.DATAFILE));
        const std::string core = absoluteName(trimRight(fs.FSCORE));
        if (file.size() <= kPath && core.size() <= kPath) {
          in.DATAFILE = file;
          fs.FSCORE = core;
        }
        SETDEFDIR(in.DATAFILE);
      }
      z.LASTFILE = in.DATAFILE;
    }
    Outcome o = runReader(file);
    file.close();
    switch (o.exit) {
      case ReadExit::Done:
        if (o.result.inputEnded) return;
        commitReadData(o.result);
        if (finishInput()) continue;  // the next file of a multiple input
        return;
      case ReadExit::EndEarly:
        commitReadData(o.result);
        if (r.setstate.MULTISET && inputHooks().storeSet()) continue;
        return;
      case ReadExit::ReadError:
        z.lineCounter = o.result.lineCounter;
        readErrorStep(o.result.lineCounter);
        [[fallthrough]];
      case ReadExit::Abandon:
        if (laterSeriesFile()) {
          if (fallBack()) continue;
          failStep();
          return;
        }
        abandonInput();
        return;
      case ReadExit::NewFile:
        r.imgstate.SHOWIMG = false;
        if (fs.FSMODE == 0 || !selectNewFile("Select a New File", in.DATAFILE)) {
          abandonInput();
          return;
        }
        continue;
    }
  }
}

}  // namespace vexa
