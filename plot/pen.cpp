#include "plot/pen.h"

#include <algorithm>

#include "common/records.h"
#include "plot/canvas.h"

namespace vexa {

namespace {
int to16(long long v) { return static_cast<int>(std::clamp<long long>(v, -32768, 32767)); }
}  // namespace

int windowY(int y) { return to16(static_cast<long long>(records().winmetrics.PLOTLIBH) - y); }

void MOVABS(int ix, int iy) { plotCanvas().moveTo(to16(ix), windowY(iy)); }

void DRWABS(int ix, int iy) { plotCanvas().lineTo(to16(ix), windowY(iy)); }

}  // namespace vexa
