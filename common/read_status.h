#pragma once

// The outcome of every read, byte streams and text alike, so that a reader that uses
// both speaks of one status.

namespace vexa {

enum class ReadStatus {
  Ok,
  End,  // the text or the file ended (or a "/" closed the values) before every target was read
  Error,  // a field is not a value of its target's kind, or the file could not be read
  EndOfFile = End,
};

}  // namespace vexa
