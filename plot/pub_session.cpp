#include "plot/pub_session.h"

namespace vexa {

namespace {
PubSession& storage() {
  static PubSession s;
  return s;
}
}  // namespace

PubSession& pubSession() { return storage(); }
void resetPubSession() { storage() = PubSession{}; }

}  // namespace vexa
