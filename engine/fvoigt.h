#pragma once

// The Voigt function K(x, y) = Re w(x + iy) by Humlicek's four-region
// rational approximation, with its partial derivatives.

namespace vexa {

// Region (1..4) of the approximation for the unrounded x, y.
int voigtRegion(double x, double y);

// K(x, y); DKDX and DKDY receive dK/dx and dK/dy.
double FVOIGT(double x, double y, double& DKDX, double& DKDY);

// K(x, y) alone.
double FVOIGT(double x, double y);

}  // namespace vexa
