#include "platform/test_mode.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>

namespace vexa::testmode {

namespace {

struct Script {
  std::mutex m;
  std::map<std::string, std::deque<std::any>, std::less<>> answers;
  std::deque<ScriptedMouse> mouse;
  std::vector<Record> records;
  int unanswered = 0;
};

Script& script() {
  static Script s;
  return s;
}

std::atomic<bool> gActive{false};
std::atomic<int> gWaitLimit{5000};
std::atomic<int> gThreadFailures{0};

}  // namespace

bool active() { return gActive.load(); }

void enable(bool on) {
  reset();
  gActive.store(on);
}

void reset() {
  Script& s = script();
  std::lock_guard lock(s.m);
  s.answers.clear();
  s.mouse.clear();
  s.records.clear();
  s.unanswered = 0;
  gThreadFailures.store(0);
}

void pushAnswer(std::string_view kind, std::any value) {
  Script& s = script();
  std::lock_guard lock(s.m);
  auto it = s.answers.find(kind);
  if (it == s.answers.end())
    it = s.answers.emplace(std::string(kind), std::deque<std::any>{}).first;
  it->second.push_back(std::move(value));
}

std::optional<std::any> takeAnswer(std::string_view kind) {
  Script& s = script();
  std::lock_guard lock(s.m);
  auto it = s.answers.find(kind);
  if (it == s.answers.end() || it->second.empty()) return std::nullopt;
  std::any v = std::move(it->second.front());
  it->second.pop_front();
  return v;
}

std::size_t pendingAnswers(std::string_view kind) {
  Script& s = script();
  std::lock_guard lock(s.m);
  auto it = s.answers.find(kind);
  return it == s.answers.end() ? 0 : it->second.size();
}

void pushMouse(const ScriptedMouse& m) {
  Script& s = script();
  std::lock_guard lock(s.m);
  s.mouse.push_back(m);
}

std::optional<ScriptedMouse> takeMouse() {
  Script& s = script();
  std::lock_guard lock(s.m);
  if (s.mouse.empty()) return std::nullopt;
  ScriptedMouse m = s.mouse.front();
  s.mouse.pop_front();
  return m;
}

std::size_t pendingMouse() {
  Script& s = script();
  std::lock_guard lock(s.m);
  return s.mouse.size();
}

void failThreadStarts(int n) { gThreadFailures.store(n); }

bool takeThreadStartFailure() {
  if (!active()) return false;
  int n = gThreadFailures.load();
  while (n > 0)
    if (gThreadFailures.compare_exchange_weak(n, n - 1)) return true;
  return false;
}

void setWaitLimitMs(int ms) { gWaitLimit.store(ms); }
int waitLimitMs() { return gWaitLimit.load(); }

void record(std::string_view kind, std::string caption, std::string text) {
  if (!active()) return;
  Script& s = script();
  std::lock_guard lock(s.m);
  s.records.push_back(Record{std::string(kind), std::move(caption), std::move(text)});
}

std::vector<Record> records() {
  Script& s = script();
  std::lock_guard lock(s.m);
  return s.records;
}

std::vector<Record> records(std::string_view kind) {
  std::vector<Record> out;
  for (auto& r : records())
    if (r.kind == kind) out.push_back(r);
  return out;
}

std::vector<std::string> texts(std::string_view kind) {
  std::vector<std::string> out;
  for (auto& r : records(kind)) out.push_back(r.text);
  return out;
}

int unanswered() {
  Script& s = script();
  std::lock_guard lock(s.m);
  return s.unanswered;
}

void noteUnanswered(std::string_view kind, std::string what) {
  {
    Script& s = script();
    std::lock_guard lock(s.m);
    ++s.unanswered;
  }
  record("unanswered", std::string(kind), std::move(what));
}

}  // namespace vexa::testmode
