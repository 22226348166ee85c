#pragma once

// Dialogs 140 "Open Peak List File" and 141 "Open Log File" on the dialog layer.

#include "formats/formats_ui.h"

namespace vexa {

OutputFileAnswer outputFileDialog(const OutputFileRequest& request);

}  // namespace vexa
