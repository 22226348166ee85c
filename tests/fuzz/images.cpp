// SPE, FITS, BMP and .zee images: the header step, then the pixels of the plane it found.
// Answer bytes: the format, the plane.

#include <cstddef>

#include "common/imginfo.h"
#include "formats/byte_source.h"
#include "input/image_pixels.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vexa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 2);
  static const int formats[] = {kSpeFormat, kLynxFormat, kFitsFormat, kBmpFormat};
  const int IFORM = formats[in.answer(0) % 4];
  const std::string_view file = in.file();
  MemorySource src(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
  ImageHeader h;
  IMGINFO INFO;
  const ImageStep step = readImageHeader(src, IFORM, h, INFO, [](std::string_view, std::string_view) {});
  if (step != ImageStep::Next) return 0;
  fuzz::accepted();
  fuzz::check(h.W >= 1 && h.H >= 1, "an accepted header has pixels");
  const int plane = h.planes > 0 ? 1 + static_cast<int>(in.answer(1)) % h.planes : 0;
  if (!pixelsPresent(h, plane, src.size())) return 0;
  Matrix1<float> IMGDATA;
  if (readPixels(src, h, plane, IMGDATA) != ReadStatus::Ok) return 0;
  fuzz::check(IMGDATA.n1 == h.W && IMGDATA.n2 == h.H &&
                  IMGDATA.v.size() == static_cast<std::size_t>(h.W) * static_cast<std::size_t>(h.H),
              "the image holds W x H pixels");
  return 0;
}
