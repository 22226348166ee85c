#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexa {

// The value of a window, dialog or control style name (WS_, WS_EX_, DS_, BS_, SS_,
// ES_, LBS_, CBS_, SBS_, UDS_, TBS_, TCS_); nullopt for a name not in the table.
std::optional<std::uint32_t> dlgStyleValue(std::string_view name);

}  // namespace vexa
