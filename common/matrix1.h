#pragma once

// Two-dimensional arrays allocated at run time, indexed from 1, first index
// fastest: SETX(set, point), IMGDATA(column, row).

#include <cassert>
#include <cstddef>
#include <vector>

namespace vexa {

template <class T>
struct Matrix1 {
  bool operator==(const Matrix1&) const = default;
  std::vector<T> v;
  int n1 = 0;  // extent of the first index
  int n2 = 0;  // extent of the second index

  T& operator()(int i, int j) {
    assert(i >= 1 && i <= n1 && j >= 1 && j <= n2);
    return v[index(i, j)];
  }
  const T& operator()(int i, int j) const {
    assert(i >= 1 && i <= n1 && j >= 1 && j <= n2);
    return v[index(i, j)];
  }
  bool allocated() const { return !v.empty(); }
  void allocate(int extent1, int extent2, const T& x = T()) {
    n1 = extent1 < 0 ? 0 : extent1;
    n2 = extent2 < 0 ? 0 : extent2;
    v.assign(static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2), x);
  }
  void release() {
    std::vector<T>().swap(v);
    n1 = n2 = 0;
  }

 private:
  std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(n1) +
           static_cast<std::size_t>(i - 1);
  }
};

}  // namespace vexa
