// Must be stopped by UndefinedBehaviorSanitizer: a signed integer overflow.
#include <climits>
#include <cstdio>

int main(int argc, char**) {
  volatile int big = INT_MAX;
  const int sum = big + argc;  // argc is 1
  std::printf("%d\n", sum);
  return 0;
}
