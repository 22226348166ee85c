#include "engine/sort.h"

#include "common/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexa {
namespace {

struct Case {
  const char* name;
  int model;
  int flag;
  std::vector<double> pos;
  std::vector<std::pair<int, double>> fixes;  // FIX entries set before the call (B = 1)
  std::vector<double> wantPos;
  bool notice;
  std::vector<std::pair<int, double>> wantFix;  // FIX entries after the call
  double group = 0.0;                           // SEP(200): model 6's group of G peaks
};

void fillTable(const std::vector<double>& pos) {
  auto& t = records().peaktab;
  for (int k = 1; k <= static_cast<int>(pos.size()); ++k) {
    const double p = pos[static_cast<std::size_t>(k - 1)];
    // Each companion value carries its peak's position so that the order can be followed.
    t.PKPOS(k) = p;
    t.PKINT(k) = 10 * p;
    t.PKFWHM(k) = 20 * p;
    t.PKFWHML(k) = 30 * p;
    t.PKVOIGT0(k) = 40 * p;
    t.PKDINT(k) = 50 * p;
    t.PKDPOS(k) = 60 * p;
    t.PKDFWHM(k) = 70 * p;
    t.PKDFWHML(k) = 80 * p;
  }
}

TEST(Sort, EdgeCases) {
  const Case cases[] = {
      {"already in order, ties allowed", 5, 1, {1, 2, 2, 3}, {{3, 0.0}}, {1, 2, 2, 3}, false, {{3, 0.0}}},
      {"model 5, all free", 5, 1, {3, 1, 2}, {}, {1, 2, 3}, false, {{2, 1.0}, {10, 1.0}}},
      {"model 5, position of peak 1 fixed", 5, 1, {3, 1, 2}, {{3, 0.0}, {11, 0.0}},
       {1, 2, 3}, true, {{2, 1.0}, {3, 1.0}, {10, 1.0}, {11, 0.0}}},
      {"model 1, common width fixed", 1, 1, {3, 1, 2}, {{2, 0.0}}, {1, 2, 3}, false,
       {{2, 0.0}, {3, 1.0}, {8, 1.0}}},
      {"model 1, a height fixed", 1, 1, {3, 1, 2}, {{2, 0.0}, {5, 0.0}}, {1, 2, 3}, true,
       {{2, 0.0}, {5, 1.0}}},
      {"model 3 leaves FIX alone", 3, 1, {3, 1, 2}, {{4, 0.0}}, {1, 2, 3}, false, {{4, 0.0}}},
      {"model 4 leaves FIX alone", 4, 1, {3, 1, 2}, {{4, 0.0}}, {1, 2, 3}, false, {{4, 0.0}}},
      {"flag 1e-7 counts as fixed", 5, 1, {2, 1}, {{4, 1e-7}}, {1, 2}, true, {{4, 1.0}}},
      {"flag 1e-5 does not", 5, 1, {2, 1}, {{4, 1e-5}}, {1, 2}, false, {{4, 1.0}}},
      {"model 10 frees amplitudes and positions only", 10, 1, {2, 1}, {{2, 0.0}, {3, 0.0}, {4, 0.0}},
       {1, 2}, true, {{2, 0.0}, {3, 0.0}, {4, 1.0}, {7, 1.0}}},
      {"model 13 frees all per-peak flags", 13, 2, {2, 1}, {{9, 0.0}}, {1, 2}, true, {{2, 1.0}, {9, 1.0}}},
      {"one peak", 5, 1, {5}, {{2, 0.0}}, {5}, false, {{2, 0.0}}},
      // Each model's range of freed flags, B = 1, by its ends: the flag before and the flag after stay fixed.
      {"model 6, G = 2 of 3 peaks: 3 .. 3 + G + 2(N - G)", 6, 1, {3, 1, 2}, {{2, 0.0}, {3, 0.0}, {7, 0.0}, {8, 0.0}},
       {1, 2, 3}, true, {{2, 0.0}, {3, 1.0}, {7, 1.0}, {8, 0.0}}, 2.0},
      {"model 7: 2 .. 2 + 2N", 7, 1, {2, 1}, {{1, 0.0}, {2, 0.0}, {6, 0.0}, {7, 0.0}}, {1, 2}, true,
       {{1, 0.0}, {2, 1.0}, {6, 1.0}, {7, 0.0}}},
      {"model 8: 3 .. 2 + 2N", 8, 1, {2, 1}, {{2, 0.0}, {3, 0.0}, {6, 0.0}, {7, 0.0}}, {1, 2}, true,
       {{2, 0.0}, {3, 1.0}, {6, 1.0}, {7, 0.0}}},
      {"model 9: 2 .. 1 + 3N", 9, 1, {2, 1}, {{1, 0.0}, {2, 0.0}, {7, 0.0}, {8, 0.0}}, {1, 2}, true,
       {{1, 0.0}, {2, 1.0}, {7, 1.0}, {8, 0.0}}},
      {"model 11: 3 .. 2 + 3N", 11, 2, {2, 1}, {{2, 0.0}, {3, 0.0}, {8, 0.0}, {9, 0.0}}, {1, 2}, true,
       {{2, 0.0}, {3, 1.0}, {8, 1.0}, {9, 0.0}}},
  };
  for (const Case& c : cases) {
    records() = Records{};
    auto& st = records().fitstate;
    st.IMODEL = c.model;
    st.NPEAK = static_cast<int>(c.pos.size());
    st.NBCG = 1;
    fillTable(c.pos);
    records().fixsep.SEP(200) = c.group;
    for (auto [j, v] : c.fixes) records().fixsep.FIX(j) = v;
    FitHooks hooks;
    SORT(c.flag, hooks);
    const auto& t = records().peaktab;
    for (int k = 1; k <= st.NPEAK; ++k) {
      const double p = c.wantPos[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(t.PKPOS(k), p) << c.name;
      EXPECT_EQ(t.PKINT(k), 10 * p) << c.name;
      EXPECT_EQ(t.PKFWHM(k), 20 * p) << c.name;
      EXPECT_EQ(t.PKDINT(k), 50 * p) << c.name;
      EXPECT_EQ(t.PKDPOS(k), 60 * p) << c.name;
      EXPECT_EQ(t.PKDFWHM(k), 70 * p) << c.name;
    }
    EXPECT_EQ(hooks.calls, c.notice ? std::vector<std::string>{"notice 164"} : std::vector<std::string>{})
        << c.name;
    for (auto [j, v] : c.wantFix) EXPECT_EQ(records().fixsep.FIX(j), v) << c.name << " FIX(" << j << ")";
  }
}

TEST(Sort, VoigtCompanionsMoveOnlyWithFlag2) {
  for (int flag : {1, 2}) {
    records() = Records{};
    records().fitstate.IMODEL = 12;
    records().fitstate.NPEAK = 3;
    fillTable({3, 1, 2});
    FitHooks hooks;
    SORT(flag, hooks);
    const auto& t = records().peaktab;
    const double moved[] = {1, 2, 3}, kept[] = {3, 1, 2};
    const double* want = flag == 2 ? moved : kept;
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(t.PKFWHML(k), 30 * want[k - 1]) << flag;
      EXPECT_EQ(t.PKVOIGT0(k), 40 * want[k - 1]) << flag;
      EXPECT_EQ(t.PKDFWHML(k), 80 * want[k - 1]) << flag;
      EXPECT_EQ(t.PKINT(k), 10 * moved[k - 1]) << flag;
    }
  }
}

}  // namespace
}  // namespace vexa
