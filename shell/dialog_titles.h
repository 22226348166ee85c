#pragma once

// Dialog-level callbacks of the image and Y-limit dialogs: place a dialog beside the image in
// the graphics window, or caption it from IDLGCAP. They use only the dialog's own window.

#include "dialogs/records.h"

namespace vexa {

void CBINIT(DLGREC& dlg, int id, int cbtype);
void CBTITLE(DLGREC& dlg, int id, int cbtype);
void CBTITLE3D(DLGREC& dlg, int id, int cbtype);

}  // namespace vexa
