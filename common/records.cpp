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

// In place, so references that code keeps to a record stay valid.
void resetRecords() { *holder() = Records{}; }

}  // namespace vexa
