#include "shell/screen_bitmap.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/colscheme.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "output/bitmap_files.h"
#include "platform/frame.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/screen_capture.h"
#include "plot/mouse_callback.h"
#include "plot/selections.h"
#include "shell/menu_command.h"

namespace vexa {

namespace {

constexpr int kUseColors = 1439;
constexpr int kWholeScreen = 1440;
constexpr int kManual = 1183;
constexpr int kCancel = 2;

struct Choice {
  bool whole = true;
  bool useColors = false;
};

// The area dialog of the table; nullopt on "Cancel".
std::optional<Choice> askRegion(bool publication, bool colours) {
  const int id = publication ? (colours ? 189 : 222) : (colours ? 224 : 223);
  DLGREC dlg;
  if (!DLGINIT(id, dlg)) return std::nullopt;
  DlgScope scope(dlg);
  if (colours) DLGSETLOG(dlg, kUseColors, true);
  DLGSETLOG(dlg, publication ? kManual : kWholeScreen, true);
  if (DLGMODAL(dlg) == kCancel) return std::nullopt;
  Choice c;
  DLGGETLOG(dlg, kWholeScreen, c.whole);
  if (colours) DLGGETLOG(dlg, kUseColors, c.useColors);
  return c;
}

// The file's name from the save dialog; nullopt on cancel.
std::optional<std::string> askFile(const std::string& name) {
  FILEDLG& f = records().filedlg;
  f.FDNAME = name;
  f.FDDIR.clear();
  f.FDTITLE = std::string("Save as bitmap file") + '\0';
  static constexpr char kFilter[] = "BitMap Files\0*.bmp\0All Files\0*.*\0\0";
  f.FDFILTER = std::string(kFilter, sizeof kFilter - 1);
  const FileChoice c = menuHooks().FILESAVE();
  if (c.ISTAT != 0) return std::nullopt;
  const auto end = c.NAME.find_last_not_of(' ');
  if (end == std::string::npos) return std::nullopt;
  return c.NAME.substr(0, end + 1);
}

// The depth the capture is made at: the display's, as near as a capture can be.
int captureDepth(int BMPDEPTH) {
  if (BMPDEPTH >= 32) return 32;
  if (BMPDEPTH == 24) return 24;
  return BMPDEPTH == 8 ? 8 : 16;
}

std::vector<std::uint8_t> fileImage(const ScreenCapture& c, bool LOWDEPTH, bool USECOLORS, bool IS32) {
  if (LOWDEPTH) {
    std::vector<std::uint8_t> b = IMHEADER(c.width, c.height, static_cast<int>(c.pixels.size()), c.depth);
    if (c.depth == 8) std::copy(c.palette.begin(), c.palette.end(), b.begin() + 54);
    b.insert(b.end(), c.pixels.begin(), c.pixels.end());
    return b;
  }
  if (USECOLORS) return BMP32_TO_4(c.pixels, c.width, c.height, IS32);
  const COLSCHEME& s = records().colscheme;
  return BMP32_TO_1(c.pixels, c.width, c.height, s.ISCHEME == 1 && !s.PLOTBW, IS32);
}

void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  AtomicFile f;
  if (f.begin(name) && f.write(bytes) && f.commit()) return;
  messageBox("Save screen as a bitmap", "The bitmap could not be written: " + f.error());
}

// The rectangle dragged on the layout, inside its outline; false when the mouse wait failed.
bool selectRegion(int& x1, int& y1, int& x2, int& y2) {
  Records& r = records();
  SELRECT& sel = r.selrect;
  sel.ISELCOLOR = COLORTAB(4);
  sel.ISELAREA(1) = 1;
  sel.ISELAREA(2) = 1;
  sel.ISELAREA(3) = r.winmetrics.IWINWPX;
  sel.ISELAREA(4) = r.winmetrics.IWINHPX;
  unregisterMouseEvent(kGraphicsUnit, kLeftDown | kLeftDouble);
  bool ok = false;
  for (;;) {
    if (!GRAPHSELECT()) break;
    x1 = sel.ISELRES(1);
    y1 = sel.ISELRES(2);
    x2 = sel.ISELRES(3);
    y2 = sel.ISELRES(4);
    if (x2 - x1 - 2 >= 10 && y2 - y1 - 2 >= 10) {
      ok = true;
      break;
    }
    menuHooks().CLEAR02(2);
  }
  registerMOUSECB1();
  return ok;
}

}  // namespace

void ISAVE_AS_BM() {
  const Records& r = records();
  const int BMPDEPTH = GET_COMPUTER_COLOR();
  const bool LOWDEPTH = BMPDEPTH < 24;
  const bool IS32 = BMPDEPTH != 24;
  const std::string name = defaultBitmapName(r.inputchoice.DATAFILE);
  const bool publication = r.publayout.IPUBSCREEN == 1;
  const bool colours = !r.colscheme.PLOTBW && BMPDEPTH >= 24;
  const std::optional<Choice> choice = askRegion(publication, colours);
  if (!choice) return;
  const int depth = captureDepth(BMPDEPTH);
  const int W0 = r.winmetrics.IWINWPX, H0 = r.winmetrics.IWINHPX;
  auto save = [&](const ScreenCapture& c, const std::string& file) {
    writeFile(file, fileImage(c, LOWDEPTH, choice->useColors, IS32));
  };
  if (!publication) {
    const std::optional<std::string> file = askFile(name);
    if (!file) return;
    // "Only graphics" starts two pixels right of the text panel's scroll bar.
    const int XG = choice->whole ? 1 : r.boxtable.IBOXUP(3) + 2;
    save(captureRect(XG, 1, W0 - 1, H0 - 1, depth), *file);
    return;
  }
  ScreenCapture c;
  if (choice->whole) {
    c = captureRect(1, 1, W0 - 1, H0 - 1, depth);
  } else {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!selectRegion(x1, y1, x2, y2)) return;
    c = captureRect(x1 + 1, y1 + 1, x2 - 2, y2 - 2, depth);
  }
  if (const std::optional<std::string> file = askFile(name)) save(c, *file);
  if (!choice->whole) menuHooks().CLEAR02(2);
}

}  // namespace vexa
