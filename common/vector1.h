#pragma once

// Arrays allocated at run time and indexed from 1 (XDATA(i), CSPX(k)).

#include <cassert>
#include <cstddef>
#include <vector>

namespace vexa {

template <class T>
struct Vector1 {
  bool operator==(const Vector1&) const = default;
  std::vector<T> v;

  T& operator()(int i) {
    assert(i >= 1 && static_cast<std::size_t>(i) <= v.size());
    return v[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    assert(i >= 1 && static_cast<std::size_t>(i) <= v.size());
    return v[static_cast<std::size_t>(i - 1)];
  }
  int size() const { return static_cast<int>(v.size()); }
  bool allocated() const { return !v.empty(); }
  void allocate(int n, const T& x = T()) { v.assign(static_cast<std::size_t>(n < 0 ? 0 : n), x); }
  void release() { std::vector<T>().swap(v); }
  T* data() { return v.data(); }
  const T* data() const { return v.data(); }
};

}  // namespace vexa
