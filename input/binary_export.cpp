#include "input/binary_export.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "common/blanks.h"
#include "common/direct_file.h"
#include "common/records.h"
#include "input/input_hooks.h"
#include "platform/msgbox.h"
#include "plot/zorce.h"

namespace vexa {

namespace {

constexpr double kIdentity = static_cast<double>(1.0e-10f);
constexpr double kSpacing = 1.0e-13;

std::optional<BinRecordSink>& injected() {
  static std::optional<BinRecordSink> s;
  return s;
}

// A refused export never begins its write: what the file is, for the refusal's box. `made`: the
// file is the empty one made when its name was chosen.
std::string refusedLeaves(const std::string& file, bool made) {
  struct stat st{};
  if (::stat(file.c_str(), &st) != 0) return "The file " + file + " was not created.";
  return "The file " + file + (made && S_ISREG(st.st_mode) && st.st_size == 0 ? " is left empty." : " is unchanged.");
}

}  // namespace

BinExportPlan planBinExport(std::span<const double> X, const std::function<double(double)>& calibrated,
                            bool aboveLinear, const std::string& title) {
  BinExportPlan p;
  BinHeader& h = p.header;
  const std::size_t N = X.size();
  h.title = title.substr(0, std::min<std::size_t>(title.size(), kBinTitleLength));
  h.N = static_cast<std::int32_t>(N);
  h.NREC = binRecordCount(static_cast<std::int64_t>(N));
  if (N < 2) {
    p.refusal = kBinNotAscendingText;
    return p;
  }
  h.firstX = static_cast<float>(calibrated(X[0]));
  h.lastX = static_cast<float>(calibrated(X[N - 1]));
  if (!(h.firstX < h.lastX)) {
    p.refusal = kBinNotAscendingText;
    return p;
  }
  h.flag = 1;
  if (aboveLinear) {
    h.flag = 0;
  } else {
    const double d = X[1] - X[0];
    for (std::size_t i = 1; i + 1 < N; ++i)
      if (std::fabs(X[i + 1] - X[i] - d) > kSpacing) {
        h.flag = 0;
        break;
      }
  }
  if (h.flag == 0) {
    if (h.NREC > kBinMaxTableRecords) {
      p.refusal = kBinTooManyText;
      return p;
    }
    for (int j = 0; j < h.NREC; ++j)
      h.startX.push_back(static_cast<float>(calibrated(X[static_cast<std::size_t>(j) * kBinRecordPoints])));
  }
  return p;
}

BinRecordSink directFileSink(bool made) {
  auto w = std::make_shared<DirectFileWriter>();
  BinRecordSink s;
  s.begin = [w, made](const std::string& path) { return w->begin(path, kBinRecordLength, made); };
  s.writeRecord = [w](std::int64_t k, std::span<const std::uint8_t> b) { return w->writeRecord(k, b); };
  s.commit = [w] { return w->commit(); };
  s.discard = [w] { w->discard(); };
  s.error = [w] { return w->error(); };
  s.left = [w] { return w->untouchedState(); };
  return s;
}

std::optional<std::string> writeBinFile(const std::string& path, const BinHeader& h,
                                        std::span<const double> X, std::span<const double> I,
                                        std::span<const double> W, BinRecordSink sink) {
  auto failed = [&sink, &path]() -> std::optional<std::string> {
    std::string e = sink.error();
    sink.discard();
    return e.empty() ? "Cannot write " + path + ". " + sink.left() : e;
  };
  if (!sink.begin(path)) return failed();
  if (!sink.writeRecord(1, encodeBinHeader(h))) return failed();
  std::vector<BinPoint> block;
  block.reserve(kBinRecordPoints);
  for (int r = 1; r <= h.NREC; ++r) {
    block.clear();
    const std::size_t from = static_cast<std::size_t>(r - 1) * kBinRecordPoints;
    const std::size_t to = std::min(X.size(), from + kBinRecordPoints);
    for (std::size_t k = from; k < to; ++k) block.push_back({X[k], I[k], W[k]});
    if (!sink.writeRecord(r + 1, encodeBinRecord(block))) return failed();
  }
  if (!sink.commit()) return failed();
  return std::nullopt;
}

void setBinRecordSink(std::optional<BinRecordSink> sink) { injected() = std::move(sink); }

void writeBinaryCommand() {
  Records& r = records();
  const bool made = std::exchange(r.binfile.BINMADE, false);
  if (r.smoothing.SMOOTHED) {
    r.cmdword.ICMD = 74;
    inputHooks().ZORAPP(4);
  }
  const XCalibration& c = r.xcal;
  const bool identity = c.XCALDEG <= 1 && std::fabs(c.XCAL(2) - 1.0) <= kIdentity && std::fabs(c.XCAL(1)) <= kIdentity;
  const std::function<double(double)> calibrated = [identity](double x) { return identity ? x : ZORCE(x); };
  DATASET& d = r.dataset;
  const std::size_t n = static_cast<std::size_t>(std::max(d.NDATA, 0));
  const std::span<const double> X(d.XDATA.v.data(), std::min(n, d.XDATA.v.size()));
  const std::string title(trimRight(r.binfile.BINTITLE));
  const BinExportPlan plan = planBinExport(X, calibrated, !identity && c.XCALDEG > 1, title);
  const std::string file(trimRight(r.binfile.BINFILE));
  if (!plan.refusal.empty()) {
    messageBox(kBinErrorCaption, plan.refusal + ". " + refusedLeaves(file, made));
    return;
  }
  std::vector<double> written(X.begin(), X.end());
  if (!identity)
    for (double& x : written) x = ZORCE(x);
  const auto error = writeBinFile(file, plan.header, written, std::span<const double>(d.IDATA.v.data(), n),
                                  std::span<const double>(d.WDATA.v.data(), n),
                                  injected() ? *injected() : directFileSink(made));
  if (error) messageBox(kBinErrorCaption, "Could not write the input data to the binary file " + file + " (" + *error + ")");
}

}  // namespace vexa
