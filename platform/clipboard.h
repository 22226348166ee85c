#pragma once

// Plain-text clipboard, callable from any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

// Each line without its trailing blanks followed by this platform's line end (LF), the last
// one too.
bool copyLinesToClipboard(const std::vector<std::string>& lines);
// A piece of one line, as it is.
bool copyTextToClipboard(std::string_view text);
// The first line of the clipboard's text: what comes before a CR, LF or NUL, at most its first
// 256 bytes, ending on a whole letter. nullopt when the clipboard holds no text.
std::optional<std::string> pasteFromClipboard();

std::string joinClipboardLines(const std::vector<std::string>& lines);

}  // namespace vexa
