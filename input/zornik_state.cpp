#include "input/zornik_state.h"

namespace vexa {

namespace {
ZornikState& storage() {
  static ZornikState s;
  return s;
}
}  // namespace

ZornikState& zornikState() { return storage(); }
void resetZornikState() { storage() = ZornikState{}; }

}  // namespace vexa
