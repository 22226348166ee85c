#pragma once

// What the MAPS input keeps between files: the exposures of the file (or of the
// series' first file), the bias choice and the bias spectrum of one file or a series.

#include <string>
#include <vector>

namespace vexa {

struct MapsSession {
  int NEXP = 0;
  bool BIASON = false;        // a bias is subtracted, and its file was read
  std::string BIASFILE;       // blank: the system's open dialog
  std::vector<double> BIAS;   // per point
  std::vector<double> BIASVAR;  // the square of its uncertainty

  void freeBias() {
    BIAS.clear();
    BIAS.shrink_to_fit();
    BIASVAR.clear();
    BIASVAR.shrink_to_fit();
  }
  bool operator==(const MapsSession&) const = default;
};

}  // namespace vexa
