#include "common/records.h"

#include <memory>

namespace vexa {

namespace {
std::unique_ptr<Records>& holder() {
  static std::unique_ptr<Records> r = std::make_unique<Records>();
  return r;
}
}  // namespace

Records& records() { return *holder(); }

void resetRecords() { holder() = std::make_unique<Records>(); }

}  // namespace vexa
