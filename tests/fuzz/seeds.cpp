// Writes a few small valid and broken inputs per fuzz target into the folder it is given
// (one subfolder per target): the start corpus of the fuzzers and what the replays run.
// Text targets begin with their answer bytes (see each target).

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path root;

void put(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(root / target);
  std::ofstream(root / target / name, std::ios::binary) << bytes;
}

std::string le16(unsigned v) { return {char(v & 0xff), char(v >> 8 & 0xff)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xffff) + le16(v >> 16); }

std::string le64(std::uint64_t v) {
  return le32(static_cast<std::uint32_t>(v)) + le32(static_cast<std::uint32_t>(v >> 32));
}
std::string f32(float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return le32(bits);
}
std::string f64(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return le64(bits);
}

// What the vxbin target builds a file from: the header's fields and start-X table (four
// entries), then the points, 1024 to a record; a header may claim more points than x holds.
std::string vxbinInput(int N, int flag, float firstX, float lastX, const std::vector<double>& x) {
  const int records = (N + 1023) / 1024;
  std::string s = "Vexa" + le32(1) + std::string(256, ' ');
  s.replace(8, 10, "fuzz seeds");
  s += le32(static_cast<std::uint32_t>(N)) + le32(static_cast<std::uint32_t>(records)) +
       le32(static_cast<std::uint32_t>(flag)) + f32(firstX) + f32(lastX);
  s.resize(568, '\0');
  for (int r = 0; r < 4; ++r)
    s += f32(flag == 0 && r < records && r * 1024u < x.size() ? static_cast<float>(x[r * 1024u]) : 0.0f);
  for (std::size_t k = 0; k < x.size(); ++k) s += f64(x[k]) + f64(100.0 + static_cast<double>(k % 7)) + f64(1.0);
  return s;
}

std::string card(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

std::string fits(int bitpix, int w, int h, int planes) {
  std::string head = card("SIMPLE  =                    T") + card("BITPIX  = " + std::to_string(bitpix)) +
                     card("NAXIS   = " + std::to_string(planes > 0 ? 3 : 2)) +
                     card("NAXIS1  = " + std::to_string(w)) + card("NAXIS2  = " + std::to_string(h));
  if (planes > 0) head += card("NAXIS3  = " + std::to_string(planes));
  head += card("END");
  head.resize(2880, ' ');
  const int bytes = w * h * (bitpix < 0 ? -bitpix : bitpix) / 8 * (planes > 0 ? planes : 1);
  std::string data(static_cast<std::size_t>(bytes), '\x01');
  data.resize((data.size() + 2879) / 2880 * 2880, '\0');
  return head + data;
}

std::string bmp(int bits, int w, int h) {
  const int row = (w * bits / 8 + 3) / 4 * 4;
  const int palette = bits == 8 ? 256 * 4 : 0;
  const std::uint32_t offset = 54 + palette;
  std::string s = "BM" + le32(offset + row * (h < 0 ? -h : h)) + le32(0) + le32(offset);
  s += le32(40) + le32(w) + le32(static_cast<std::uint32_t>(h)) + le16(1) + le16(bits) + le32(0) +
       le32(0) + le32(0) + le32(0) + le32(0) + le32(0);
  for (int k = 0; k < palette / 4; ++k) s += std::string{char(k), char(k), char(k), 0};
  s += std::string(static_cast<std::size_t>(row * (h < 0 ? -h : h)), '\x40');
  return s;
}

std::string spe(int w, int h, int type) {
  std::string s(4100, '\0');
  auto at = [&s](std::size_t pos, const std::string& v) { s.replace(pos, v.size(), v); };
  at(42, le16(w));
  at(108, le16(type));
  at(656, le16(h));
  at(1446, le32(1));
  const int size = type == 0 ? 4 : type == 1 ? 4 : 2;
  return s + std::string(static_cast<std::size_t>(w * h * size), '\x02');
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vexa_fuzz_seeds <folder> <source folder>\n");
    return 2;
  }
  const fs::path sources = argv[2];
  root = argv[1];
  // fixed_formats: format, situation, button, typed text, typed text, series count.
  const std::string a1 = std::string("\x00\x00\x02\x00\x00\x00", 6);
  put("fixed_formats", "zornik", a1 + "Title\n100.0 0.5\n1 2 3 4 5 6 7 8 9 10\n11 12\n");
  put("fixed_formats", "zornik_short", a1 + "Title\n100.0\n1 2 x\n");
  put("fixed_formats", "jet", std::string("\x01\x00\x02\x00\x00\x00", 6) + "JET\n3\n-3\n7\n2.5\n");
  put("fixed_formats", "bfs", std::string("\x02\x00\x02\x00\x00\x00", 6) +
                                  "BFS\nline two\n PAN\n 100.0 50.0 10.0\n 101.0 40 5\n");
  put("fixed_formats", "bochum", std::string("\x03\x00\x02\x01\x00\x00", 6) + "Bochum\n1000 5\n26400 6\n");
  put("fixed_formats", "gremlin", std::string("\x04\x00\x02\x00\x00\x00", 6) +
                                      "Gremlin\na  =  1000.5\nb  =  0.25\nnpts= 3\nfifth\n1\n2\n3\n");
  put("fixed_formats", "later_set", std::string("\x00\x06\x02\x00\x00\x05", 6) + "T\n1 1\n1 2 3 4 5 6 7 8 9 10\n");
  // free_format: format, situation, header answers, 138/282 button, texts, series.
  put("free_format", "pairs", std::string("\x00\x00\x00\x02\x00\x00", 6) + "1 10\n2 20\n3 30\n");
  put("free_format", "triples", std::string("\x00\x00\x00\x02\x00\x00", 6) + "# head\n1 10 1\n2 20 2\n3 5 0\n");
  put("free_format", "only_i", std::string("\x01\x00\x00\x03\x00\x00", 6) + "5\n6\n7\n8\n");
  put("free_format", "columns", std::string("\x02\x00\x00\x03\x05\x00", 6) + "x;y;s\n1;2;0.1\n2;3;0.2\n3;4;0.3\n");
  put("free_format", "broken", std::string("\x00\x00\x05\x00\x00\x00", 6) + "1 2\n3\nabc\n1e999 1\n");
  // ini
  std::string ini = "% VEXA.INI\n10.0\n";
  for (int k = 1; k <= 14; ++k) ini += (k % 3 == 0 ? "NO  Format " : "YES Format ") + std::to_string(k) + "\n";
  put("ini", "full", ini + ".DAT      5\n1\n1.0 10.0 0.1 4.0 0.0\n4\nNo\n1 0.0 1.0 0.0 0.0\n0\nF13.4 F9.3\nI8\n");
  put("ini", "broken", "x\n\n-5\n99 1 2 3 4\nYES \n1P,E13.6 F9.3\n");
  // edit_format: capacity, count, value picks, then the format.
  put("edit_format", "fixed", std::string("\x00\x03\x00\x01", 4) + "(F8.2,I5,A)");
  put("edit_format", "exp", std::string("\x01\x04\x02\x03", 4) + "(1P,2E13.6/3X,G12.4)");
  put("edit_format", "wide", std::string("\x00\x02\x00\x00", 4) + "(E99.90,F99.90)");
  // history
  put("history", "lists", "% Vexa.hist\nDATA FILES (max 10) *****\na.dat\nb.dat\n"
                          "PEAK FILES (max 10) *****\np.txt\nCALCSPEC FILES (max 5) *****\n"
                          "BIAS FILES (max 5) *****\nbias.mps\nEND*\n");
  put("history", "cut", "DATA FILES\nx\n");
  // peak_file: degree button, then the list.
  put("peak_file", "reference", std::string("\x00", 1) + "Peaks\n\n    1.0000    120.5" +
                                    std::string(35, ' ') + "R 3.0\n    2.0000     80.0" +
                                    std::string(35, ' ') + "R 5.0\n    2.5   10.0  plain\n");
  put("peak_file", "bad", std::string("\x02", 1) + "    x     1" + std::string(43, ' ') + "R 0\n");
  // line_lists: decoder, range, range.
  put("line_lists", "free", std::string("\x00\x01\x00", 3) + "410 1000\n422 2500\n423.5 800\n");
  put("line_lists", "htrans", std::string("\x02\x01\x00", 3) + "HTRANS\n\n   1:    410.0000     1000.00\nend\n");
  put("line_lists", "cowan", std::string("\x1d\x01\x00", 3) +
                                 "Cowan\n  E J CONF E J CONF\n" + std::string(20, ' ') + "3" +
                                 std::string(30, ' ') + "7   236127.509    423.5000    0.5000   8.000E+02\n");
  // images: format (SPE, Lynx, FITS, BMP), plane.
  put("images", "fits16", std::string("\x02\x00", 2) + fits(16, 4, 3, 0));
  put("images", "fits_cube", std::string("\x02\x01", 2) + fits(-32, 2, 2, 3));
  put("images", "fits_8", std::string("\x02\x00", 2) + fits(8, 5, 1, 0));
  put("images", "bmp8", std::string("\x03\x00", 2) + bmp(8, 3, 2));
  put("images", "bmp24_topdown", std::string("\x03\x00", 2) + bmp(24, 2, -2));
  put("images", "spe", std::string("\x00\x00", 2) + spe(4, 2, 3));
  put("images", "lynx", std::string("\x01\x00", 2) + std::string(47520, '\x05'));
  // dialogs: compiler text (even) or raw bytes (odd, split).
  put("dialogs", "template", std::string("\x00\x00", 2) +
                                 "100 DIALOGEX 0, 0, 100, 50\nCAPTION \"T\"\nBEGIN\n"
                                 "    DEFPUSHBUTTON \"OK\", 1, 5, 5, 40, 14\n"
                                 "    EDITTEXT 1001, 5, 25, 40, 12\nEND\n");
  put("dialogs", "broken", std::string("\x00\x00", 2) + "100 DIALOGEX 0, 0\nBEGIN\n  LTEXT \"x\"\n");
  put("dialogs", "raw", std::string("\x01\x80", 2) + std::string("\x01\x00\xff\xff\x00\x00\x00\x00", 8) +
                            std::string(40, '\0'));
  // vxbin: situation, dialog exit and mode, typed start, typed end and the file as it is (high
  // bit); then the file, or what the target builds one from.
  put("vxbin", "empty", std::string("\x00\x02\x00\x00", 4));
  {
    std::ifstream fixture(sources / "tests/input/data/eq1024.vxbin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
    // Index range 1 to 100000 (the last point), and an X range of typed values outside the file.
    put("vxbin", "eq1024_whole", std::string("\x00\x02\x00\x89", 4) + bytes);
    put("vxbin", "eq1024_range", std::string("\x00\x06\x0c\x8c", 4) + bytes);
  }
  {
    std::vector<double> x;
    for (int k = 0; k < 3; ++k) x.push_back(410.0 + k);
    put("vxbin", "built_equidistant", std::string("\x00\x02\x00\x0c", 4) + vxbinInput(3, 1, 410.0f, 412.0f, x));
    x.push_back(415.5);
    put("vxbin", "built_unequal", std::string("\x00\x06\x0c\x0c", 4) + vxbinInput(4, 0, 410.0f, 415.5f, x));
    x.clear();
    for (int k = 0; k < 1100; ++k) x.push_back(400.0 + 0.01 * k * (1 + k / 1024));
    put("vxbin", "built_two_records", std::string("\x00\x06\x0c\x0c", 4) +
                                          vxbinInput(1100, 0, 400.0f, static_cast<float>(x.back()), x));
    put("vxbin", "built_whole_on_command_line", std::string("\x81\x00\x00\x00", 4) +
                                                    vxbinInput(1100, 0, 400.0f, static_cast<float>(x.back()), x));
  }
  {
    // X 0 .. 9. A later file of a series with the range its series stored: index 3 .. 7 (points
    // 3 .. 7), X 2.5 .. 7 (points 3 .. 8); index 3 .. 100000 beyond the file's points and X 1 .. 2.5
    // below the first X of a file without equidistant X give that file up.
    std::vector<double> x;
    for (int k = 0; k < 10; ++k) x.push_back(k);
    const std::string ten = vxbinInput(10, 1, 0.0f, 9.0f, x);
    put("vxbin", "series_index_range", std::string("\x01\x01\x0c\x0d", 4) + ten);
    put("vxbin", "series_index_range_beyond_the_file", std::string("\x01\x01\x0c\x09", 4) + ten);
    put("vxbin", "series_x_range", std::string("\x01\x05\x03\x0d", 4) + ten);
    put("vxbin", "series_x_range_below_the_table", std::string("\x01\x05\x00\x03", 4) +
                                                       vxbinInput(4, 0, 410.0f, 415.5f, {410, 411, 412, 415.5}));
    // A later set after one of 4 points: the range typed first has 5 points and is refused
    // (index 7 .. 3, X 7 .. 3, End "3"), the next has 3 and is read (Start "1,2").
    put("vxbin", "later_set_index_range_too_large", std::string("\x0b\x02\x0c\x0c", 4) + ten);
    put("vxbin", "later_set_x_range_too_large", std::string("\x0b\x06\x0c\x0c", 4) + ten);
    // Headers refused as damaged: more records than the start-X table holds, and a first or
    // last X that is not finite (still first X < last X).
    const float inf = std::numeric_limits<float>::infinity();
    put("vxbin", "header_records_beyond_the_table",
        std::string("\x00\x02\x00\x0c", 4) + vxbinInput(6002 * 1024 + 1, 0, 0.0f, 1.0f, {}));
    put("vxbin", "header_first_x_infinite", std::string("\x00\x02\x00\x0c", 4) + vxbinInput(10, 1, -inf, 9.0f, x));
    put("vxbin", "header_last_x_infinite", std::string("\x00\x02\x00\x0c", 4) + vxbinInput(10, 1, 0.0f, inf, x));
  }
  // maps: frames to read; then the file. The readers' fixtures as they are would lose their
  // first byte to the answer.
  put("maps", "short", std::string("\x01", 1) + "MAPS" + std::string(60, '\0'));
  for (const auto& e : fs::directory_iterator(sources / "tests/input/data/maps")) {
    if (e.path().extension() != ".mps") continue;
    std::ifstream fixture(e.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
    put("maps", e.path().stem().string(), std::string("\x07", 1) + bytes);
  }
  // maps_bias: points (two bytes); then the records.
  put("maps_bias", "three", std::string("\x03\x00", 2) + "1 10.5 2.0\n2 11.0 2.5\n3 9.75 1.5\n");
  put("maps_bias", "cut", std::string("\x04\x00", 2) + "1 10.5 2.0\n2 11\n");
  put("maps_bias", "overflow", std::string("\x02\x00", 2) + "1 10 1e200\n2 1e400 0\n");
  put("vxbin", "garbage", std::string("\x80\x02\x00\x80", 4) + std::string(64, '\x7f'));
  return 0;
}
