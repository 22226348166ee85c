#pragma once

// Test mode: a script that answers what would otherwise wait for a person (message boxes,
// mouse waits, file and print dialogs, and any dialog kind a later layer adds), and a record of
// what the program showed (status texts, message boxes, menu states, window titles).
// GUI code is tested through it on the offscreen platform.

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::testmode {

// Kinds of scripted answers and of records used by the runtime itself; other layers add
// their own kinds with their own names.
inline constexpr std::string_view kMessageBox = "messagebox";  // answer: vexa::Button
inline constexpr std::string_view kOpenFile = "openfile";      // answer: std::optional<std::string>
inline constexpr std::string_view kSaveFile = "savefile";      // answer: std::optional<std::string>
inline constexpr std::string_view kPrint = "print";            // answer: bool
inline constexpr std::string_view kStatus = "status";          // record: shown status text
inline constexpr std::string_view kBox = "box";                // record: caption, text
inline constexpr std::string_view kMenu = "menu";              // record: "menu,item", state
inline constexpr std::string_view kTitle = "title";            // record: unit ("frame"), title

bool active();
// Turns test mode on or off; either way the script and the records start empty.
void enable(bool on = true);
void reset();

// Answers, taken first in first out per kind.
void pushAnswer(std::string_view kind, std::any value);
std::optional<std::any> takeAnswer(std::string_view kind);
std::size_t pendingAnswers(std::string_view kind);

// The next answer of the kind as a T; an answer of another type is taken all the same and
// gives nullopt, so a mistyped script fails where it is read.
template <class T>
std::optional<T> takeAnswerAs(std::string_view kind) {
  auto a = takeAnswer(kind);
  if (!a) return std::nullopt;
  if (const T* v = std::any_cast<T>(&*a)) return *v;
  return std::nullopt;
}

// Mouse events for mouse waits, in window pixels of their unit.
struct ScriptedMouse {
  int unit = 0;
  int event = 1;
  int keystate = 0;
  int x = 0;
  int y = 0;
};
void pushMouse(const ScriptedMouse& m);
std::optional<ScriptedMouse> takeMouse();
std::size_t pendingMouse();
// How long a mouse wait with nothing scripted waits for a delivered event (default 5000 ms).
void setWaitLimitMs(int ms);
int waitLimitMs();

// The next n thread starts (workers, the command thread) fail as if the system refused them.
void failThreadStarts(int n);
bool takeThreadStartFailure();  // the runtime asks before each start

// What the program showed.
struct Record {
  std::string kind;
  std::string caption;  // box caption, menu "m,i", title unit; empty for status texts
  std::string text;
};
void record(std::string_view kind, std::string caption, std::string text);
std::vector<Record> records();
std::vector<Record> records(std::string_view kind);
std::vector<std::string> texts(std::string_view kind);
// Waits that found no scripted answer (a test forgot one); each is also a record.
int unanswered();
void noteUnanswered(std::string_view kind, std::string what);

}  // namespace vexa::testmode
