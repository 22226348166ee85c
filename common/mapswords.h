#pragma once

// Grating and centre of the last MAPS file, for the rough X calibration.

namespace vexa {

struct MapsGrating {
  bool operator==(const MapsGrating&) const = default;
  int MAPSGROOVES = 0;       // 600, 1200 or 2400 grooves per mm
  double MAPSCENTRE = 0.0;   // spectrometer position, the centre X
};

}  // namespace vexa
