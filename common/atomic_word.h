#pragma once

#include <atomic>

namespace vexa {

// A word handed between threads that still lets its record be copied and reset
// as a whole (tests and the session's fresh start assign whole records).
template <class T>
struct AtomicWord : std::atomic<T> {
  bool operator==(const AtomicWord& other) const { return this->load() == other.load(); }
  // Without it `word == value` would be ambiguous against the built-in comparison.
  bool operator==(const T& value) const { return this->load() == value; }
  using std::atomic<T>::atomic;
  using std::atomic<T>::operator=;
  AtomicWord() : std::atomic<T>(T{}) {}
  AtomicWord(const AtomicWord& other) : std::atomic<T>(other.load()) {}
  AtomicWord& operator=(const AtomicWord& other) {
    this->store(other.load());
    return *this;
  }
};

}  // namespace vexa
