#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "input/zornik.h"

namespace vexa::test {
std::mutex& zornikMutex();
std::vector<int>& zornikCalls();
// What a recorded call does besides being recorded (nothing when empty).
std::function<void(int)>& zornikAction();
}  // namespace vexa::test
