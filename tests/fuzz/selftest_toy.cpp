// The fuzz self-test: a toy reader with a fault behind a length field and a four-byte
// magic. A fuzzer that works finds it within its seconds.

#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t length = data[0];
  if (length < 4 || size < 1 + length) return 0;
  const std::uint8_t* payload = data + 1;
  if (payload[0] == 'V' && payload[1] == 'X' && payload[2] == 'F' && payload[3] == 'Z')
    vexa::fuzz::fail("the toy reader's fault was found");
  return 0;
}
