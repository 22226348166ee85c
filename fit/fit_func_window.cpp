#include "fit/fit_func_window.h"

#include <array>

#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "engine/centroid.h"
#include "engine/commands/fit_func_dialogs.h"
#include "engine/genericfit.h"
#include "engine/polydatafit.h"
#include "engine/xcalib.h"
#include "fit/log_file.h"
#include "fit/reset.h"
#include "fit/text_panel.h"
#include "formats/file_dialogs.h"
#include "formats/setdefdir.h"
#include "input/zornik.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "plot/canvas.h"
#include "plot/colors.h"
#include "fit/result_block.h"
#include "plot/curves.h"
#include "plot/hooks.h"
#include "plot/pen.h"
#include "plot/zorce.h"

namespace vexa {

namespace {

constexpr const char* kOutputOverflowCaption = "Output Overflow";

void showBlock(const std::vector<std::string>& lines) {
  const int colour = QSETCOLOR2();
  WR2TB(-1);
  for (const std::string& line : lines) WR2TB(0, line, colour);
  WR2TB(1);
}

void outputOverflow(const std::string& format) {
  messageBox(kOutputOverflowCaption, outputOverflowText(format));
}

// The vertical offset of the active set's band when several sets are shown.
int activeSetOffset() {
  const Records& r = records();
  const SETSTATE& st = r.setstate;
  if (!st.MULTISET) return 0;
  const int H = static_cast<int>(r.plotframe.IPLOTH / ((st.NSETS - 1) * st.SETOFFSET + 1));
  return static_cast<int>(H * (st.IACTSET - 1) * st.SETOFFSET);
}

class PolyFitWindow final : public PolyFitUi {
 public:
  void grayMenus() override { plotHooks().GRAYMENUS(); }
  void enableMenus() override { plotHooks().ENABLEMENUS(); }
  void runDialog(const std::string& degreeText, int degree,
                 const std::function<void(std::string_view, bool)>& fit,
                 const std::function<void()>& clear) override {
    runPolyFitDialog(degreeText, degree, fit, clear);
  }
  void messageBox(const std::string& caption, const std::string& text) override {
    vexa::messageBox(caption, text);
  }
  void RESET2() override { vexa::RESET2(); }
  void showBlock(const std::vector<std::string>& lines) override { vexa::showBlock(lines); }
  void outputOverflow(const std::string& format) override { vexa::outputOverflow(format); }
  void drawPolynomial() override {
    CLEARVIS();
    DRAWF2(kPolyFitModel);
  }
  void clearPlot() override { CLEAR02(0); }
  void sessionCommand52(Records&) override { ZORNIK(52); }
};

class GenericFitWindow final : public GenericFitUi {
 public:
  void grayMenus() override { plotHooks().GRAYMENUS(); }
  void enableMenus() override { plotHooks().ENABLEMENUS(); }
  std::optional<int> selectFunction(int templateId, int radio) override {
    return runSelectGenericDialog(templateId, radio);
  }
  void startValuesDialog(int templateId, const GenericFunction& fn, NspfDialogState& state,
                         const std::function<void(int id)>& button) override {
    runStartValuesDialog(templateId, fn, state, button);
  }
  void messageBox(const std::string& caption, const std::string& text) override {
    vexa::messageBox(caption, text);
  }
  void RESET2() override { vexa::RESET2(); }
  void clearPlot() override { CLEAR02(0); }
  void drawFunction(int model) override { DRAWF2(model); }
};

constexpr int kFileMenu = 1, kPeakFileItem = 4;
constexpr int kReadErrorText = 1120;

class XCalWindow final : public XCalUi {
 public:
  void grayMenus() override { plotHooks().GRAYMENUS(); }
  void enableMenus() override { plotHooks().ENABLEMENUS(); }
  std::optional<bool> noPeakFileDialog() override { return runNoPeakFileDialog(); }
  std::optional<std::string> fileOpen(const FILEDLG& dlg) override {
    if (&dlg != &records().filedlg) records().filedlg = dlg;
    const FileChoice c = FILEOPEN();
    if (c.ISTAT != 0) return std::nullopt;
    return c.NAME;
  }
  std::optional<std::string> fileSave(const FILEDLG& dlg) override {
    if (&dlg != &records().filedlg) records().filedlg = dlg;
    const FileChoice c = FILESAVE();
    if (c.ISTAT != 0) return std::nullopt;
    return c.NAME;
  }
  void setPeakFileItem(const std::string& text) override {
    modifyMenuText(kFileMenu, kPeakFileItem, text);
  }
  void messageBox(const std::string& caption, const std::string& text) override {
    vexa::messageBox(caption, text);
  }
  void readErrorDialog(const std::string& text) override {
    DLGREC dlg;
    if (!DLGINIT(kReadErrorDialog, dlg)) return;
    DLGSETCHAR(dlg, kReadErrorText, text);
    DLGMODAL(dlg);
    DLGUNINIT(dlg);
  }
  void setDefDir(const std::string& path) override { SETDEFDIR(path); }
  bool calibrationDialog(CalDialogState& state,
                         const std::function<std::optional<CalFitTexts>(int id)>& degree) override {
    return runCalibrationDialog(state, degree);
  }
  void redrawWithPanel() override { CLEAR02(2); }
};

class CogWindow final : public CogUi {
 public:
  void messageBox(const std::string& caption, const std::string& text) override {
    vexa::messageBox(caption, text);
  }
  void enableRepeat() override { modifyMenuState(10, 0, MenuState::Enabled); }
  void showBlock(const std::vector<std::string>& lines) override { vexa::showBlock(lines); }
  void outputOverflow(const std::string& format) override { vexa::outputOverflow(format); }
  void W2LOGFILE(int mode) override { vexa::W2LOGFILE(mode); }
  void drawMarker(const CogMarker& m) override {
    plotCanvas().setColor(QSETCOLOR1());  // a colour, not a colour number
    const std::array<PixelPair, 3> points = {{{m.column - 5, windowY(m.baseY)},
                                              {m.column + 5, windowY(m.baseY)},
                                              {m.column, windowY(m.apexY)}}};
    PlotCanvas& c = plotCanvas();
    CanvasBatch batch(c);
    c.polygon(true, points);
  }
};

}  // namespace

void polyDataFitMenu() {
  PolyFitWindow ui;
  POLYDATAFIT(records(), ui);
}

void polyDataFitSession() {
  PolyFitWindow ui;
  runPolyDataFit(records(), ui);
}

void nonSpecFuncMenu() {
  GenericFitWindow ui;
  GenericFitWork work;
  NONSPECFUNC(records(), work, ui);
}

void subPolyRefMenu() {
  XCalWindow ui;
  REFLINES ref;
  SUBPOLYREF(records(), ref, ui);
}

void subCogMenu() {
  CogWindow ui;
  runSUBCOG(records(), ui, [](double x) { return ZORCE(x); }, activeSetOffset());
}

}  // namespace vexa
