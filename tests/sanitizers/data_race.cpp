// Must be stopped by ThreadSanitizer: two threads write one int without a lock.
#include <cstdio>
#include <thread>

int shared = 0;

int main() {
  std::thread a([] { for (int k = 0; k < 1000; ++k) ++shared; });
  std::thread b([] { for (int k = 0; k < 1000; ++k) ++shared; });
  a.join();
  b.join();
  std::printf("%d\n", shared);
  return 0;
}
