// The bias file of a MAPS exposure: "X bias sigma" records for the points of a frame.
// Answer bytes: the number of points (two bytes).

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "formats/maps_file.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vexa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 2);
  const int n = static_cast<int>((in.answer(0) | in.answer(1) << 8) % 4096);
  std::istringstream text{std::string(in.file())};
  const std::vector<double> sentinel{-7.0};
  std::vector<double> bias = sentinel, var = sentinel;
  const int bad = readMapsBias(lineSource(text), n, bias, var);
  if (n > 0 && bad != 1) fuzz::accepted();  // its first record read
  if (bad != 0) {
    fuzz::check(bad >= 1 && bad <= n, "the failing record lies among the points");
    fuzz::check(bias == sentinel && var == sentinel, "a failed read leaves the bias as it was");
    return 0;
  }
  fuzz::check(bias.size() == static_cast<std::size_t>(n) && var.size() == bias.size(), "a bias for every point");
  for (std::size_t i = 0; i < bias.size(); ++i)
    fuzz::check(std::isfinite(bias[i]) && std::isfinite(var[i]) && var[i] >= 0.0, "finite bias, variance >= 0");
  return 0;
}
