// Must be stopped by AddressSanitizer: a read one past a heap block.
#include <cstdio>
#include <cstdlib>

int main(int argc, char**) {
  volatile int* block = static_cast<int*>(std::malloc(4 * sizeof(int)));
  for (int k = 0; k < 4; ++k) block[k] = k;
  const int past = block[3 + argc];  // argc is 1: index 4
  std::printf("%d\n", past);
  std::free(const_cast<int*>(block));
  return 0;
}
