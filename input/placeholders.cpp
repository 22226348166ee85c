#include <string>

#include "input/zornik.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

// The session commands whose bodies later parts bring, by code.
const char* placeholderName(int code) {
  switch (code) {
    case 7: return "Show the current file of a series";
    case 34: return "Next file of a series";
    case 35: return "Previous file of a series";
    case 42: return "Write the binary data file";
    case 43: return "Recompute the weights";
    default: return nullptr;
  }
}

}  // namespace

bool sessionPlaceholder(int code) {
  const char* name = placeholderName(code);
  if (!name) return false;
  notAvailable(std::string(name) + " (session command " + std::to_string(code) + ")");
  return true;
}

}  // namespace vexa
