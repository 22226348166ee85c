#pragma once

// Free-format fields of one text line (blanks, tabs or commas between values,
// "/" ends the values). Private to input/ until common/free_read.h takes over.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::detail {

std::vector<std::string> freeFields(std::string_view line);

// A finite real in Fortran's free form ("1", "-2.5", ".5", "3.E4", "1.0D-3"); NaN,
// Inf and overflowing values are not numbers.
std::optional<double> freeReal(std::string_view field);
std::optional<long long> freeInteger(std::string_view field);

enum class FreeStatus { Ok, Short, Bad };

// Reads the first out.size() numbers of `line`: Short when it holds fewer,
// Bad when one of them is not a number.
FreeStatus freeReals(std::string_view line, std::vector<double>& out, std::size_t n);

}  // namespace vexa::detail
