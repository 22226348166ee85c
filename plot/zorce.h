#pragma once

// The X calibration polynomial of the stored X values and its derivative.

namespace vexa {

double ZORCE(double x);
double DZORCE(double x);

}  // namespace vexa
