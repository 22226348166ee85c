#pragma once

// Numbers inside byte buffers (records of direct-access files, file headers):
// little- or big-endian, whatever the machine's order.

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vexa {

enum class Endian { Little, Big };

template <class T>
T loadValue(const std::uint8_t* p, Endian e) {
  std::uint8_t b[sizeof(T)];
  std::memcpy(b, p, sizeof(T));
  if ((e == Endian::Little) != (std::endian::native == std::endian::little)) {
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
  }
  T v;
  std::memcpy(&v, b, sizeof(T));
  return v;
}

template <class T>
void storeValue(std::uint8_t* p, T v, Endian e) {
  std::uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  if ((e == Endian::Little) != (std::endian::native == std::endian::little)) {
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
  }
  std::memcpy(p, b, sizeof(T));
}

}  // namespace vexa
