#include "formats/transform/transform_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/edit_format.h"
#include "common/sp.h"

namespace vexa {

namespace {

constexpr std::size_t kEntryWidth = 5;
constexpr double kTiny = sp(1e-15f);
constexpr double kZeroStandIn = sp(1e-14f);
constexpr double kPowerOfZero = sp(1e-10f);
constexpr double kWhole = sp(1e-6f);
constexpr double kExpTop = 99.0;

std::string padded(std::string_view s, std::size_t n) {
  std::string t(s);
  if (t.size() < n) t.append(n - t.size(), ' ');
  return t;
}

// The first point (from 1) at which `fails` holds; 0 when none.
template <class Pred>
int firstFailing(std::span<const double> v, Pred fails) {
  for (std::size_t k = 0; k < v.size(); ++k)
    if (fails(v[k])) return static_cast<int>(k) + 1;
  return 0;
}

template <class F>
Applied mapped(std::span<const double> v, F f) {
  Applied a;
  a.base.assign(v.begin(), v.end());
  a.result.reserve(v.size());
  for (double x : v) a.result.push_back(f(x));
  return a;
}

std::variant<Applied, Failure> power(double a, std::span<const double> v, const ValueTexts& texts) {
  if (std::abs(a) < kPowerOfZero) return Failure{"A power of zero is not meaningful", "Power Error", 0};
  const double p = std::trunc(a);
  if (std::abs(a - p) < kWhole) {
    if (p < 0) {
      if (const int k = firstFailing(v, [](double x) { return std::abs(x) < kTiny; }))
        return Failure{std::string(texts.divideByZero), "Power Error", k};
    }
    return mapped(v, [p](double x) { return std::pow(x, p); });
  }
  const auto fails = [a](double x) { return x < kTiny && !(a > 0 && std::abs(x) < kTiny); };
  if (const int k = firstFailing(v, fails)) return Failure{"Non-positive number found", "Power Error", k};
  Applied out;
  out.base.assign(v.begin(), v.end());
  if (a > 0)
    for (double& x : out.base)
      if (std::abs(x) < kTiny) x = kZeroStandIn;
  for (double x : out.base) out.result.push_back(std::pow(x, a));
  return out;
}

}  // namespace

std::string_view functionEntry(int k) {
  if (k < 1 || k > kFunctionCount) return {};
  return kFunctionList.substr(static_cast<std::size_t>(k - 1) * kEntryWidth, kEntryWidth);
}

int functionNumber(std::string_view selected) {
  for (int k = 1; k <= kFunctionCount; ++k) {
    const std::string_view e = functionEntry(k);
    const std::size_t n = std::max(e.size(), selected.size());
    if (padded(e, n) == padded(selected, n)) return k;
  }
  return 1;
}

Operation functionOperation(int k) {
  constexpr Operation ops[] = {Operation::Sin,  Operation::Cos,  Operation::Tan, Operation::Asin,
                               Operation::Acos, Operation::Atan, Operation::Exp, Operation::Ln};
  if (k < 2 || k > kFunctionCount) return Operation::None;
  return ops[k - 2];
}

std::variant<Applied, Failure> finiteOrTooLarge(Applied applied, const ValueTexts& texts) {
  for (double x : applied.result)
    if (!std::isfinite(x)) return Failure{std::string(texts.tooLarge), "Overflow", 0};
  return applied;
}

std::variant<Applied, Failure> applyToValues(Operation op, double a, std::span<const double> v,
                                             double high, const ValueTexts& texts) {
  const auto outsideOne = [](double x) { return std::abs(x) > 1; };
  std::variant<Applied, Failure> out;
  switch (op) {
    case Operation::Subtract: out = mapped(v, [a](double x) { return x - a; }); break;
    case Operation::Multiply: out = mapped(v, [a](double x) { return a * x; }); break;
    case Operation::Power: out = power(a, v, texts); break;
    case Operation::Sin: out = mapped(v, [](double x) { return std::sin(x); }); break;
    case Operation::Cos: out = mapped(v, [](double x) { return std::cos(x); }); break;
    case Operation::Tan: out = mapped(v, [](double x) { return std::tan(x); }); break;
    case Operation::Asin:
      if (const int k = firstFailing(v, outsideOne))
        return Failure{"Found absolut value larger than 1", "Arcsin Error", k};
      out = mapped(v, [](double x) { return std::asin(x); });
      break;
    case Operation::Acos:
      if (const int k = firstFailing(v, outsideOne))
        return Failure{"Found absolut value larger than 1", "Arccos Error", k};
      out = mapped(v, [](double x) { return std::acos(x); });
      break;
    case Operation::Atan: out = mapped(v, [](double x) { return std::atan(x); }); break;
    case Operation::Exp:
      if (high > kExpTop) return Failure{std::string(texts.tooLarge), "Overflow", 0};
      out = mapped(v, [](double x) { return std::exp(x); });
      break;
    case Operation::Ln:
      if (const int k = firstFailing(v, [](double x) { return x < kTiny; }))
        return Failure{"Non-positive number found", "Log Error", k};
      out = mapped(v, [](double x) { return std::log(x); });
      break;
    default:
      out = mapped(v, [](double x) { return x; });
      break;
  }
  if (auto* applied = std::get_if<Applied>(&out)) return finiteOrTooLarge(std::move(*applied), texts);
  return out;
}

Refusal refusalAt(std::string_view line1, std::string_view caption, std::string_view indexLine) {
  return {std::string(line1) + "\r" + std::string(indexLine) + "\rOperation canceled, data unchanged",
          std::string(caption)};
}

std::string indexLineXY(int k, double x, double y) {
  return "(index,x,y) = " + editWrite("(I6,1PE14.3,1PE14.3)", k, x, y);
}

std::string indexLineX(int k, double x) { return "(index,x) = " + editWrite("(I6,1PE14.3)", k, x); }

std::string aText(double a) {
  const double m = std::abs(a);
  if (m >= sp(1e-5f) && m < 10) return editWrite("(F8.5)", a);
  if (m >= 10 && m <= 1e7) return editWrite("(I8)", static_cast<std::int64_t>(std::trunc(a)));
  return editWrite("(1PE15.6)", a);
}

std::string countText(int n) { return "Transformation number" + editWrite("(I3)", n) + " done"; }

double minimumOf(std::span<const double> v) {
  if (v.empty()) return 0.0;
  return *std::min_element(v.begin(), v.end());
}

}  // namespace vexa
