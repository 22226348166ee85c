// Whole records compare by value, down to array elements, run-time arrays and
// the words handed between threads.

#include "common/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace vexa {
namespace {

struct Change {
  const char* what;
  std::function<void(Records&)> apply;
};

const Change kChanges[] = {
    {"a plain word", [](Records& r) { r.plotframe.IX0 = 1; }},
    {"a flag", [](Records& r) { r.absorption.ABSORPTION = true; }},
    {"a text", [](Records& r) { r.publayout.XLABEL += " "; }},
    {"the last element of a fixed array", [](Records& r) { r.fixsep.FIX(kMaxTerms) = 0.0; }},
    {"the last panel line", [](Records& r) { r.textpanel.TBLINE(TextPanel::TBMAX)[21] = 'x'; }},
    {"an array of arrays", [](Records& r) { r.polyfit.POWTAB(5)(5) = 1.0; }},
    {"a curve flag at the top code", [](Records& r) { r.curvevis.ICURVIS(CURVEVIS::kMaxCode) = 1; }},
    {"the composed PostScript line", [](Records& r) { r.psstate.setLine("x"); }},
    {"an allocated run-time array", [](Records& r) { r.dataset.XDATA.allocate(1); }},
    {"a pixel pair", [](Records& r) {
       r.plotbuf.PLOTBUF.allocate(2);
       r.plotbuf.PLOTBUF(2).y = 5;
     }},
    {"a set value", [](Records& r) { r.setdata.SETI.allocate(3, 4); }},
    {"an atomic flag", [](Records& r) { r.textpanel.TBBUSY = true; }},
    {"an atomic word", [](Records& r) { r.editorwords.IKEY = 13; }},
    {"the GUI thread", [](Records& r) { r.menustate.IGUITHREAD = std::this_thread::get_id(); }},
    {"an image header word", [](Records& r) { r.imginfo(20) = 1; }},
};

TEST(RecordsEquality, EveryChangeMakesRecordsUnequalAndUndoingItEqualAgain) {
  const auto fresh = std::make_unique<Records>();
  for (const Change& c : kChanges) {
    auto changed = std::make_unique<Records>(*fresh);
    EXPECT_TRUE(*changed == *fresh) << c.what << ": a copy";
    c.apply(*changed);
    EXPECT_FALSE(*changed == *fresh) << c.what;
    EXPECT_TRUE(*changed != *fresh) << c.what;
    *changed = *fresh;
    EXPECT_TRUE(*changed == *fresh) << c.what << ": assigned back";
  }
}

TEST(RecordsEquality, SetValuesCompareWithTheirShape) {
  Matrix1<double> a, b;
  a.allocate(3, 4, 1.0);
  b.allocate(4, 3, 1.0);
  EXPECT_FALSE(a == b) << "same values, other extents";
  b.allocate(3, 4, 1.0);
  EXPECT_TRUE(a == b);
  b(3, 4) = 2.0;
  EXPECT_FALSE(a == b);
}

TEST(RecordsEquality, AtomicWordsCompareTheirValues) {
  AtomicWord<int> a{3}, b{3};
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == 3);
  b = 4;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  AtomicWord<bool> f{false};
  EXPECT_TRUE(f == false);
}

}  // namespace
}  // namespace vexa
