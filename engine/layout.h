#pragma once

// Fit model numbers and the layout of the parameter vector A(1..NTERMS):
// the one place that says which index holds which peak parameter. The model,
// its derivatives, the driver's packing, sign checks and the peak ordering
// all index through these functions.

#include "common/sp.h"
#include "common/fitmodel.h"

namespace vexa {

constexpr bool isGenericModel(int mode) { return mode >= MINMODEL && mode <= -3; }

// The model a MODE is evaluated as: generic and 1, 3..13 as themselves, 2 as 2
// (value 0), everything else as model 1.
constexpr int decodeModel(int mode) {
  if (isGenericModel(mode)) return mode;
  if (mode == 1 || mode == 2 || (mode >= 3 && mode <= 13)) return mode;
  return 1;
}

// Size of the fixed group of model 6, from SEP(200).
constexpr int NGROUPof(double sep200) { return static_cast<int>(sep200 + sp(0.1f)); }

// NTERMS of a model with B background coefficients, N peaks, G group peaks.
constexpr int layoutNTERMS(int model, int B, int N, int G) {
  switch (model) {
    case 1: case 7: case 8: return B + 1 + 2 * N;
    case 2: return B;
    case 3: return B + 2 + N;
    case 4: return B + 3;
    case 5: case 9: return B + 3 * N;
    case 6: return B + 2 + 2 * N - G;
    case 10: return B + 2 + 2 * N;
    case 11: case 12: return B + 1 + 3 * N;
    case 13: return B + 4 * N;
    default: return 5;  // generic
  }
}

// Index of the common width (the common Gauss width of Voigt models, the
// squared width in model 8); 0 when the model has none.
constexpr int commonWidthIndex(int model, int B) {
  switch (model) {
    case 1: case 3: case 4: case 6: case 8: case 10: case 12: return B + 1;
    default: return 0;
  }
}

// Index of the common Lorentz width of models 10 and 11; 0 otherwise.
constexpr int commonLorentzIndex(int model, int B) {
  return model == 10 ? B + 2 : model == 11 ? B + 1 : 0;
}

// Index of peak 1's position in the models that derive the others from it.
constexpr int firstPositionIndex(int model, int B) {
  switch (model) {
    case 3: case 4: case 6: return B + 2;
    case 7: return B + 1;
    default: return 0;
  }
}

// Own parameters of peak k (1-based): h the height (Voigt: amplitude),
// p the position, w the width (Gauss FWHM, or squared FWHM in model 9),
// wl the Lorentz FWHM; 0 where the peak has no parameter of its own (a derived
// position or height, or a common width).
struct PeakSlots {
  int h = 0, p = 0, w = 0, wl = 0;
};

constexpr PeakSlots peakSlots(int model, int B, int G, int k) {
  switch (model) {
    case 1: case 8: return {B + 2 * k, B + 2 * k + 1, 0, 0};
    case 3: return {B + 2 + k, k == 1 ? B + 2 : 0, 0, 0};
    case 4: return {k == 1 ? B + 3 : 0, k == 1 ? B + 2 : 0, 0, 0};
    case 6:
      if (k <= G) return {B + 2 + k, k == 1 ? B + 2 : 0, 0, 0};
      return {B + G + 1 + 2 * (k - G), B + G + 2 + 2 * (k - G), 0, 0};
    case 5: case 9: return {B + 3 * k - 2, B + 3 * k - 1, B + 3 * k, 0};
    case 7: return {B + 2 * k, k == 1 ? B + 1 : 0, B + 2 * k + 1, 0};
    case 10: return {B + 2 * k + 1, B + 2 * k + 2, 0, 0};
    case 11: return {B + 3 * k - 1, B + 3 * k, B + 3 * k + 1, 0};
    case 12: return {B + 3 * k - 1, B + 3 * k, 0, B + 3 * k + 1};
    case 13: return {B + 4 * k - 3, B + 4 * k - 2, B + 4 * k - 1, B + 4 * k};
    default: return {};
  }
}

// SEP index of the offset of peak k >= 2 from peak 1 where its position is
// derived (models 3, 6 and 7: SEP(k-1); model 4: SEP(2k-3)).
constexpr int sepOffsetIndex(int model, int k) { return model == 4 ? 2 * k - 3 : k - 1; }

// SEP index of the height ratio of peak k >= 2 to peak 1 in model 4.
constexpr int sepRatioIndex(int k) { return 2 * k - 2; }

// FIX indices of the per-peak parameters (the background and the common
// widths excluded); first > last when the model has none of its own.
struct IndexRange {
  int first = 1, last = 0;
};
constexpr IndexRange perPeakRange(int model, int B, int N, int G) {
  if (N < 1) return {};
  const PeakSlots s = peakSlots(model, B, G, 1);
  int first = s.h;
  if (s.p && s.p < first) first = s.p;
  const int p1 = firstPositionIndex(model, B);
  if (p1 && p1 < first) first = p1;
  return {first, layoutNTERMS(model, B, N, G)};
}

}  // namespace vexa
