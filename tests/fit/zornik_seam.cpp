// The session routine as the fit tests see it: every call is recorded.

#include "zornik_seam.h"

#include <mutex>

namespace vexa {

namespace test {
std::mutex& zornikMutex() {
  static std::mutex m;
  return m;
}
std::vector<int>& zornikCalls() {
  static std::vector<int> v;
  return v;
}
std::function<void(int)>& zornikAction() {
  static std::function<void(int)> f;
  return f;
}
}  // namespace test

void ZORNIK(int code) {
  {
    std::lock_guard lock(test::zornikMutex());
    test::zornikCalls().push_back(code);
  }
  if (test::zornikAction()) test::zornikAction()(code);
}

}  // namespace vexa
