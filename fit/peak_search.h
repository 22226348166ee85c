#pragma once

// The commands that prepare or inspect a fit without running one: the automatic peak search
// ('a'), its parameter dialog with graphical picks and trial runs ('b'), and the listing of
// a fitted background polynomial ('Q').

#include <array>
#include <functional>

namespace vexa {

void autoPeakSearch();        // 'a'
void peakSearchParameters();  // 'b'
void listBackground();        // 'Q'

// The argument block of PEAKFIND from PFPARAM.
std::array<double, 5> peakFindArguments();

// What follows a trial search that found peaks: two seconds of the hourglass so that the
// marks can be seen. Tests replace it.
std::function<void()>& peakSearchPause();

}  // namespace vexa
