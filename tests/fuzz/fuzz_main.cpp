// The libFuzzer programs' own start: libFuzzer's driver, entered at the same place in a page of
// the stack in every run.

#include <alloca.h>

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv,
                                   int (*callback)(const std::uint8_t* data, std::size_t size));

// libFuzzer steers by how deep each input drives the stack, and ASan sets frames on 32 bytes: the
// depths it counts follow where the stack begins, which the sizes of the arguments, the
// environment and the kernel's start-up data set. Without ASan here, so the pad is exactly that.
__attribute__((no_sanitize("address"))) int main(int argc, char** argv) {
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  volatile char* pad = static_cast<char*>(alloca(here % 4096 + 64));
  pad[0] = 0;
  const int rc = LLVMFuzzerRunDriver(&argc, &argv, LLVMFuzzerTestOneInput);
  pad[0] = 1;  // the pad stays below the driver's frames
  return rc;
}
