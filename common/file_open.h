#pragma once

// How files are opened: the opening modes and the two sharing modes of the
// program, with an honest status and a message that names the path and the reason.

#include <cstdio>
#include <string>

namespace vexa {

enum class OpenMode {
  MustExist,        // read an existing file
  CreateOrReplace,  // write from the start, creating the file when missing
  Append,           // write at the end, creating the file when missing
  CreateNew,        // write at the end of a file made by this open; refused where one is
};

// DenyWrite takes an exclusive advisory lock, so a second writer of the program
// (the log or peak file opened twice) is refused instead of interleaving lines.
enum class Share { DenyNone, DenyWrite };

enum class OpenStatus { Ok, NotFound, Locked, Failed };

struct OpenResult {
  std::FILE* file = nullptr;
  OpenStatus status = OpenStatus::Failed;
  std::string message;  // empty on success
};

// Opens `path` in binary mode; the caller owns the returned FILE*.
OpenResult openFile(const std::string& path, OpenMode mode, Share share = Share::DenyNone);

// Creates `path` as a new empty file, never touching one that exists.
enum class CreateStatus { Created, Exists, Failed };
CreateStatus createNewFile(const std::string& path);

// "<what> <path>: <reason>" for errno `err`.
std::string fileErrorText(const char* what, const std::string& path, int err);

// The system's words for errno `err`; safe while other threads ask too.
std::string errnoText(int err);

}  // namespace vexa
