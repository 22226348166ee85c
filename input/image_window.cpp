#include "input/image_window.h"

#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QPoint>

#include "common/atomic_file.h"
#include "common/colscheme.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "formats/file_dialogs.h"
#include "input/image_view.h"
#include "input/input_dialogs.h"
#include "input/input_hooks.h"
#include "output/bitmap_files.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "platform/surface.h"
#include "plot/mouse_callback.h"
#include "plot/selections.h"

namespace vexa {

namespace {

constexpr int kGraphics = 0;
constexpr int kImageDialog = 187;
constexpr int kSave = 1301;
constexpr int kLinLog = 1297;
constexpr int kInfo = 1298;
constexpr int kBinning = 1303;

std::string chooseSaveFile(const FILEDLG& request) {
  records().filedlg = request;
  const FileChoice c = FILESAVE();
  return c.ISTAT == 0 ? c.NAME : std::string();
}

// The window while the picture is shown.
class Window {
 public:
  Window() : r_(records()), s_(surface(kGraphics)) {
    const WINMETRICS& w = r_.winmetrics;
    v_ = imageView(r_.imgstate.width, r_.imgstate.height, w.IWINWPX, w.IWINHPX, w.IROWH);
    auto& rect = r_.imagedlg.IMGRECT;
    rect(1) = v_.left;
    rect(2) = v_.m;
    rect(3) = v_.left + v_.SW;
    rect(4) = v_.m + v_.SH;
  }

  bool run() {
    s_.setBkColorRGB(static_cast<ColorRef>(COLORTAB(1)));
    s_.setTextColorRGB(static_cast<ColorRef>(COLORTAB(2)));
    s_.clear();
    show();
    for (;;) {
      DialogRecord d(kImageDialog);
      if (imageDialogHooks().CBINIT) DLGSETSUB(*d, kImageDialog, imageDialogHooks().CBINIT);
      d.setText(kLinLog, r_.imgstate.LOGDISP ? "Lin" : "Log");
      const int button = d.modal();
      switch (button) {
        case kLinLog:
          r_.imgstate.LOGDISP = !r_.imgstate.LOGDISP;
          s_.clear();
          show();
          break;
        case kSave: save(); break;
        case kInfo:
          if (!info()) return close(false);
          break;
        case kBinning:
          if (!binning()) return close(false);
          break;
        default: return close(true);  // "Close", Escape and the close box alike
      }
    }
  }

 private:
  // Steps 4 and 5: the picture and the band marks.
  void show() {
    grey_ = greyPicture(r_.imgdata.IMGDATA, v_, r_.imgstate.LOGDISP);
    buffer_ = pictureBuffer(grey_, v_);
    QImage picture;
    picture.loadFromData(buffer_.data(), static_cast<int>(buffer_.size()), "BMP");
    s_.putImage(v_.left + 1, v_.m + 1, picture);
    markPoints_.clear();
    const IMGSTATE& st = r_.imgstate;
    if (st.IREDMODE != 1 || (st.IROW1 <= 1 && st.IROW2 >= st.height)) return;
    for (int r : {st.IROW1, st.IROW2})
      for (int x = v_.left + 1; x <= v_.left + v_.SW; ++x) markPoints_.emplace_back(x, markY(v_, r));
    markSaved_ = s_.getPixels(markPoints_);
    const std::vector<ColorRef> red(markPoints_.size(), static_cast<ColorRef>(COLORTAB(4)));
    s_.setPixels(markPoints_, red);
  }

  void unmark() {
    if (!markPoints_.empty()) s_.setPixels(markPoints_, markSaved_);
    markPoints_.clear();
  }

  void save() {
    std::string name;
    if (SAVEBITIM(r_.inputchoice.DATAFILE, name, chooseSaveFile) != 0) return;
    AtomicFile f;
    if (f.begin(name) && f.write(buffer_) && f.commit()) return;
    messageBox("Write Error", "Sorry, the image could not be saved: " + f.error());
  }

  bool info() {
    unregisterMouseEvent(kGraphics, kLeftDown | kLeftDouble);
    inputHooks().CH_MOUSE(3);
    captureMouse(kGraphics);
    setStatusText(StatusText::MouseWait, "Left mouse for info, right to exit");
    bool ok = true;
    for (;;) {
      const MouseHit hit = waitMouseEvent(kLeftDown | kRightDown, kGraphics);
      if (!hit.ok()) {
        ok = false;
        break;
      }
      if (hit.event == kRightDown) break;
      if (hit.x <= v_.left || hit.x > v_.left + v_.SW || hit.y <= v_.m || hit.y > v_.m + v_.SH) continue;
      const IMGSTATE& st = r_.imgstate;
      const ImagePixel p = pixelAt(v_, hit.x, hit.y, st.width, st.height);
      s_.setTextPosition(1, 1);
      s_.outText(std::string(32, ' '));
      s_.setTextPosition(1, 1);
      s_.outText(infoLine(p.c, p.r, r_.imgdata.IMGDATA(p.c, p.r), grey_.min, grey_.max));
    }
    inputHooks().CH_MOUSE(-1);
    releaseMouseCapture();
    registerMOUSECB1();
    return ok;
  }

  bool binning() {
    unmark();
    SELRECT& sel = r_.selrect;
    sel.ISELAREA(1) = v_.left + 1;
    sel.ISELAREA(2) = v_.m + 1;
    sel.ISELAREA(3) = v_.left + v_.SW;
    sel.ISELAREA(4) = v_.m + v_.SH;
    unregisterMouseEvent(kGraphics, kLeftDown | kLeftDouble);
    const bool ok = LINESELECT();
    registerMOUSECB1();
    if (!ok) return false;
    int a = rowAt(v_, sel.ISELRES(2));
    int b = rowAt(v_, sel.ISELRES(4));
    if (b < a) std::swap(a, b);
    IMGSTATE& st = r_.imgstate;
    st.IROW1 = std::max(a, 1);
    st.IROW2 = std::min(b, st.height);
    s_.clear();
    show();
    return true;
  }

  bool close(bool ok) {
    buffer_.clear();
    grey_ = {};
    s_.setBkColorRGB(static_cast<ColorRef>(COLORTAB(2)));
    s_.setTextColorRGB(static_cast<ColorRef>(COLORTAB(1)));
    s_.clear();
    return ok;
  }

  Records& r_;
  Surface& s_;
  ImageView v_;
  GreyPicture grey_;
  std::vector<std::uint8_t> buffer_;
  std::vector<QPoint> markPoints_;
  std::vector<ColorRef> markSaved_;
};

}  // namespace

ImageDialogHooks& imageDialogHooks() {
  static ImageDialogHooks h;
  return h;
}

bool imageWindow() { return Window().run(); }

}  // namespace vexa
