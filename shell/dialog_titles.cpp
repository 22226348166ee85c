#include "shell/dialog_titles.h"

#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "platform/frame.h"

#include <algorithm>

namespace vexa {

namespace {

struct Caption {
  int code;
  const char* text;
};

const Caption kImageCaptions[] = {
    {10, "Lynx Image"},
    {90, "Spe Image (4b real)"},
    {91, "Spe Image (4b int.)"},
    {92, "Spe Image (2b int.)"},
    {93, "Spe Image (2b uns. int.)"},
    {111, "FITS Image (1b uns. int.)"},
    {112, "FITS Image (2b int.)"},
    {113, "FITS Image (2 byte unsigned integer data)"},
    {114, "FITS Image (4b int.)"},
    {115, "FITS Image (4b real)"},
    {116, "FITS Image (8b real)"},
    {131, "Bitmap Image (8 b/p)"},
    {132, "Bitmap Image (24 b/p)"},
    {133, "Bitmap Image (32 b/p)"},
    {134, "Bitmap Image (16 b/p)"},
    {201, "Y - Maximum"},
    {202, "Y - Maximum (Linear Value)"},
    {203, "Y - Minimum"},
    {204, "Y - Minimum (Linear Value)"},
};

const Caption k3dCaptions[] = {
    {111, "3D FITS (1b uns. int.)"}, {112, "3D FITS (2b int.)"},  {113, "3D FITS (2b uns. int.)"},
    {114, "3D FITS (4b int.)"},      {115, "3D FITS (4b real)"},  {116, "3D FITS (8b real)"},
};

// Any other code leaves the template's caption.
template <std::size_t N>
void captionFrom(DLGREC& dlg, const Caption (&table)[N]) {
  const int code = records().imagedlg.IDLGCAP;
  auto it = std::find_if(std::begin(table), std::end(table),
                         [code](const Caption& c) { return c.code == code; });
  if (it != std::end(table)) dlgSetCaption(dlg, it->text);
}

}  // namespace

void CBINIT(DLGREC& dlg, int, int) {
  // IMGRECT is in the graphics window's client pixels.
  const QRect client = unitClientOnScreen(kGraphicsUnit);
  if (client.isNull()) return;
  const DlgRect r = dlgWindowRect(dlg);
  const auto& img = records().imagedlg.IMGRECT;
  const WINMETRICS& w = records().winmetrics;
  const int left = client.x() + img(1) + 1 + (img(3) - img(1) - r.w) / 2;
  // Raised only as far as keeps the bar's bottom within the graphics window.
  const int top = client.y() + std::min(img(4) + w.IROWH + 20, w.IWINHPX - r.h);
  dlgMoveWindow(dlg, left, top);
}

void CBTITLE(DLGREC& dlg, int, int) { captionFrom(dlg, kImageCaptions); }

void CBTITLE3D(DLGREC& dlg, int, int) { captionFrom(dlg, k3dCaptions); }

}  // namespace vexa
