#pragma once

// Fixed-size arrays indexed from 1, so that record fields read as the lab
// program's texts index them (FIX(j), PKPOS(k)).

#include <array>
#include <cassert>
#include <cstddef>

namespace vexa {

template <class T, std::size_t N>
struct Array1 {
  bool operator==(const Array1&) const = default;
  std::array<T, N> v{};

  T& operator()(int i) {
    assert(i >= 1 && static_cast<std::size_t>(i) <= N);
    return v[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    assert(i >= 1 && static_cast<std::size_t>(i) <= N);
    return v[static_cast<std::size_t>(i - 1)];
  }
  static constexpr int size() { return static_cast<int>(N); }
  T* data() { return v.data(); }
  const T* data() const { return v.data(); }
  void fill(const T& x) { v.fill(x); }
};

}  // namespace vexa
