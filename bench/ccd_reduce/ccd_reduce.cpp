// A 2048 x 2048 WinView/WinSpec image of 2-byte unsigned pixels, built in memory with a fixed
// seed, goes through the header, the pixel step and the reduction of all its rows. Prints the
// milliseconds and their ratio to a plain memcpy of the same 8 MiB in the same run.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bench/timing.h"
#include "formats/byte_source.h"
#include "input/image_input.h"
#include "input/image_pixels.h"
#include "input/image_reduce.h"

namespace {

}  // namespace

int main(int argc, char** argv) {
  const vexa::bench::Options opt(argc, argv);
  const int kSide = opt.quick ? 256 : 2048;
  std::vector<std::uint8_t> file(vexa::kSpeHeaderBytes + 2ull * kSide * kSide);
  auto put16 = [&file](std::size_t at, int v) {
    file[at] = static_cast<std::uint8_t>(v & 0xFF);
    file[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  put16(42, kSide);
  put16(108, 3);
  put16(656, kSide);
  std::mt19937 gen(12345);
  for (std::size_t i = vexa::kSpeHeaderBytes; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(gen());

  std::vector<std::uint8_t> copy(file.size() - vexa::kSpeHeaderBytes);
  auto memcpyOnce = [&] {
    std::memcpy(copy.data(), file.data() + vexa::kSpeHeaderBytes, copy.size());
    asm volatile("" : : "r"(copy.data()) : "memory");
  };

  double checksum = 0.0;
  vexa::Matrix1<float> img;
  auto reduce = [&] {
    vexa::MemorySource src(file);
    vexa::ImageHeader h;
    vexa::IMGINFO INFO;
    if (vexa::readImageHeader(src, vexa::kSpeFormat, h, INFO, {}) != vexa::ImageStep::Next ||
        vexa::readPixels(src, h, 0, img) != vexa::ReadStatus::Ok) {
      std::fprintf(stderr, "the image was not read\n");
      std::exit(1);
    }
    const vexa::ReducedSpectrum s = vexa::reduceImage(img, kSide, 1, 1, kSide, false, false);
    checksum += s.I[kSide / 2];
  };
  auto sum = [&] { checksum += vexa::reduceImage(img, kSide, 1, 1, kSide, false, false).I[1]; };
  const std::string kase = std::to_string(kSide) + " x " + std::to_string(kSide) + " u16 SPE";
  vexa::bench::printRatio("ccd_reduce", kase, "read and all rows summed", "memcpy",
                          vexa::bench::pairedMs(reduce, memcpyOnce, opt));
  vexa::bench::printRatio("ccd_reduce", kase, "the sum alone", "memcpy", vexa::bench::pairedMs(sum, memcpyOnce, opt));
  std::printf("checksum %.0f\n", checksum);
  return 0;
}
