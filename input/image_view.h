#pragma once

// Where and how the image window shows an image: the shown columns and rows (every kx-th
// column and ky-th row left out when the image is larger than the window), the grey
// levels, and the image pixel under a window position.

#include <cstdint>
#include <string>
#include <vector>

#include "common/matrix1.h"

namespace vexa {

struct ImageView {
  int m = 0;      // margin: text row height + 4
  int left = 0;   // the picture's first pixel is at (left + 1, m + 1)
  int SW = 0;     // shown width and height
  int SH = 0;
  int kx = 0;     // skip steps; 0 when nothing is skipped
  int ky = 0;
  // Image column (row) shown at picture column (row) j, 1-based.
  int column(int j) const { return kx ? j + (j - 1) / (kx - 1) : j; }
  int row(int j) const { return ky ? j + (j - 1) / (ky - 1) : j; }
};

ImageView imageView(int W, int H, int IWINWPX, int IWINHPX, int IROWH);

// The grey levels of the shown pixels, SH rows of SW from the top; min and max over them.
struct GreyPicture {
  std::vector<std::uint8_t> levels;
  float min = 0.0f;
  float max = 0.0f;
};
GreyPicture greyPicture(const Matrix1<float>& IMGDATA, const ImageView& v, bool LOGDISP);

// The complete 8-bit grey BMP of the picture: headers, palette, rows bottom-up and padded.
std::vector<std::uint8_t> pictureBuffer(const GreyPicture& g, const ImageView& v);

// The window row of the mark of image row r.
int markY(const ImageView& v, int r);

// The image column and row under window pixel (x, y) inside the picture, limited to the image.
struct ImagePixel {
  int c = 1;
  int r = 1;
};
ImagePixel pixelAt(const ImageView& v, int x, int y, int W, int H);
// A window row of a Binning line as an image row (not yet limited).
int rowAt(const ImageView& v, int y);

// The Info line for pixel value `value`; integer when min and max are both below 1e6.
std::string infoLine(int c, int r, float value, float min, float max);

}  // namespace vexa
