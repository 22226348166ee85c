#pragma once

// Undo of X-range changes.

#include "common/array1.h"

namespace vexa {

struct XUNDOSTACK {
  bool operator==(const XUNDOSTACK&) const = default;
  static constexpr int kDepth = 500;

  int NXUNDO = 0;  // entries in use
  Array1<int, kDepth> IXUFIRST;
  Array1<int, kDepth> IXULAST;
  int NXMOVES = 0;  // mouse zooms on top of the stack
};

}  // namespace vexa
