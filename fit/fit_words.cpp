#include "fit/fit_words.h"

namespace vexa {

FitWords& fitWords() {
  static FitWords w;
  return w;
}

void resetFitWords() { fitWords() = FitWords{}; }

}  // namespace vexa
