#pragma once

#include <string>
#include <string_view>

namespace vexa {

// The name of file NUMBER of a numbered series: CORE-NUMBER.EXT, or for a MAPS
// series with leading zeros CORE-0..0NUMBER.mps with an 8-character name part.
std::string nextFileName(std::string_view CORE, int NUMBER, std::string_view EXT, bool mapsZeros);

// DATAFILE := the name of file NUMBER (leading zeros when FSZEROS is set and IFORM is 8).
void NEXTFILENAME(std::string_view CORE, int NUMBER, std::string_view EXT);

}  // namespace vexa
