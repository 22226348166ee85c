#include "output/ps_dash.h"

#include <algorithm>
#include <cmath>

#include "common/sp.h"
#include "output/ps_pen.h"
#include "output/ps_writer.h"

namespace vexa {

namespace {

struct Point {
  float x;
  float y;
};

struct Leg {
  float angle;
  float length;
};

Leg leg(Point p, Point to) {
  const float dx = to.x - p.x;
  const float dy = to.y - p.y;
  float angle = 0.0f;
  if (double(std::abs(dx)) >= sp(0.00001f)) {
    angle = std::atan2(dy, dx);
  } else {
    angle = dy >= 0.0f ? 1.5707964f : -1.5707964f;
  }
  return {angle, std::sqrt(dx * dx + dy * dy)};
}

Point along(Point p, float angle, double distance) {
  return {static_cast<float>(p.x + distance * std::cos(angle)),
          static_cast<float>(p.y + distance * std::sin(angle))};
}

void pen(Point p, int code) { YRPLOT(p.x, p.y, code); }

}  // namespace

void DSHCRV(std::span<const float> x, std::span<const float> y, double dash, double space, float w) {
  const std::size_t n = std::min(x.size(), y.size());
  PSSTATE& s = ps::state();
  const float previous = s.lineWidth;
  const bool widthChanged = w != 0.0f && w != s.lineWidth;
  if (widthChanged) {
    ps::writeWidth(w);
    s.lineWidth = w;
  }
  auto vertex = [&](std::size_t i) { return Point{x[i - 1], y[i - 1]}; };

  if (n >= 1) {
    pen(vertex(1), 3);
    if (dash <= 0.0 || space <= 0.0) {
      // A pattern that cannot advance along the curve: draw it solid.
      for (std::size_t i = 2; i <= n; ++i) pen(vertex(i), 2);
    } else {
      int code = 3;
      Point p = vertex(1);
      std::size_t i = 2;
      while (i <= n) {
        code = 5 - code;
        const double piece = code == 2 ? dash : space;
        const Leg l = leg(p, vertex(i));
        if (double(l.length) > piece) {
          Point e = along(p, l.angle, piece);
          const Leg rest = leg(e, vertex(i));
          // A piece too short to move the point in single precision goes to the vertex.
          if (double(rest.length) < sp(0.00001f) || (e.x == p.x && e.y == p.y)) {
            e = vertex(i);
            ++i;
          }
          pen(e, code);
          p = e;
          continue;
        }
        double remaining = piece;
        std::size_t j = i;
        for (; j <= n; ++j) {
          const Leg lj = leg(p, vertex(j));
          if (double(lj.length) > remaining) {
            p = along(p, lj.angle, remaining);
            pen(p, code);
            break;
          }
          p = vertex(j);
          pen(p, code);
          remaining -= double(lj.length);
          if (remaining == 0.0) {
            ++j;
            break;
          }
        }
        i = j;
      }
    }
  }

  if (widthChanged) {
    ps::writeWidth(previous);
    s.lineWidth = previous;
  }
}

}  // namespace vexa
