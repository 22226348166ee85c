#include "formats/old_bfs.h"

#include "common/text_code.h"

#include <memory>
#include <vector>

namespace vexa {

namespace {

constexpr const char* kNotBfsText = "This is not a BFS data file!";
constexpr const char* kNotBfsCaption = "Error reading BFS header block";

// Two characters as the header word holds them: in its first two bytes, blanks after.
std::int32_t pairWord(const std::string& two) {
  const std::string s = (two + "  ").substr(0, 2);
  const auto b = [&s](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[k])); };
  return static_cast<std::int32_t>(b(0) | (b(1) << 8) | (0x20u << 16) | (0x20u << 24));
}

std::string pairText(std::int32_t w) {
  const auto u = static_cast<std::uint32_t>(w);
  return {static_cast<char>(u & 0xFFu), static_cast<char>((u >> 8) & 0xFFu)};
}

// Reads one line of the layout through `format` into the targets; false when the line
// is missing or a field is not a value of its kind.
class LayoutReader {
 public:
  LayoutReader(BfsWords& IH, BfsValues& R, const LineSource& lines) : IH_(IH), R_(R), lines_(lines) {}

  bool text() { return next(); }

  // Integers into IH(first..), with `pair` (a word position) read as two characters.
  bool words(std::string_view format, int first, int count, int pairAt = 0) {
    if (!next()) return false;
    std::vector<ReadTarget> t;
    std::string pair;
    std::vector<int> values(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
      if (first + k == pairAt)
        t.emplace_back(pair, 2);
      else
        t.emplace_back(values[static_cast<std::size_t>(k)]);
    }
    if (!readFormatted(format, line_, t).ok()) return false;
    for (int k = 0; k < count; ++k)
      IH_(first + k) = first + k == pairAt ? pairWord(pair) : values[static_cast<std::size_t>(k)];
    return true;
  }

  // 30 character pairs into IH(first..first+29).
  bool pairs(std::string_view format, int first) {
    if (!next()) return false;
    std::vector<std::string> p(30);
    std::vector<ReadTarget> t;
    for (std::string& s : p) t.emplace_back(s, 2);
    if (!readFormatted(format, line_, t).ok()) return false;
    for (int k = 0; k < 30; ++k) IH_(first + k) = pairWord(p[static_cast<std::size_t>(k)]);
    return true;
  }

  bool reals(std::string_view format, int first, int count) {
    if (!next()) return false;
    std::vector<double> v(static_cast<std::size_t>(count));
    if (!readFormatted(format, line_, std::span<double>(v)).ok()) return false;
    for (int k = 0; k < count; ++k) R_(first + k) = static_cast<float>(v[static_cast<std::size_t>(k)]);
    return true;
  }

  std::string& line() { return line_; }

 private:
  bool next() { return lines_(line_) == ReadStatus::Ok; }

  BfsWords& IH_;
  BfsValues& R_;
  const LineSource& lines_;
  std::string line_;
};

}  // namespace

void GETPAN(BfsWords& IH, BfsValues& R, int& IUNIT, const LineSource& lines) {
  LayoutReader in(IH, R, lines);
  bool ok = in.text() && in.text();
  for (int l = 3; ok && l <= 8; ++l) ok = in.words("(5I8)", 5 * (l - 3) + 1, 5);
  ok = ok && in.words("(3I8,6X,A2,I8)", 31, 5, 34);
  for (int l = 10; ok && l <= 16; ++l) ok = in.words("(5I8)", 36 + 5 * (l - 10), 5);
  ok = ok && in.pairs("(30A2)", 71);
  for (int l = 18; ok && l <= 37; ++l) ok = in.reals("(5E15.0)", 5 * (l - 18) + 1, 5);
  if (!ok) IUNIT = kBfsReadFailed;
}

void GETPAO(BfsWords& IH, BfsValues& R, int& IUNIT, const LineSource& lines) {
  LayoutReader in(IH, R, lines);
  bool ok = in.text() && in.text();
  ok = ok && in.words("(5X,A2,9I6)", 1, 10, 1);
  ok = ok && in.words("(1X,10I6)", 11, 10);
  ok = ok && in.words("(1X,7I6,3X,A2,1X,2I6)", 21, 10, 28);
  ok = ok && in.words("(1X,10I6)", 31, 10);
  ok = ok && in.pairs("(1X,30A2)", 41);
  for (int l = 8; ok && l <= 10; ++l) ok = in.words("(1X,10I6)", 71 + 10 * (l - 8), 10);
  for (int l = 11; ok && l <= 25; ++l) ok = in.reals("(1X,5E12.0)", 5 * (l - 11) + 1, 5);
  if (!ok) IUNIT = kBfsReadFailed;
}

void GETSET(BfsWords& IH, BfsValues& R, int& IUNIT, std::string& TITLE, int& NPTS, BfsLines& lines,
            const std::function<void(std::string_view caption, std::string_view text)>& message) {
  IH.fill(0);
  R.fill(0.0f);
  TITLE.clear();
  NPTS = 0;
  const int unit = IUNIT;
  auto refuse = [&] {
    if (message) message(kNotBfsCaption, kNotBfsText);
    IUNIT = -1;
  };
  std::vector<std::string> first(3);
  for (std::string& l : first)
    if (lines.next(l) != ReadStatus::Ok) return refuse();
  // The three lines again, then the rest of the file: the layout read from its first line.
  std::size_t replayed = 0;
  const LineSource fromStart = [&](std::string& l) {
    if (replayed < first.size()) {
      l = first[replayed++];
      return ReadStatus::Ok;
    }
    return lines.next(l);
  };
  const bool pao = first[2].size() >= 7 && first[2].substr(5, 2) == "BF";
  if (pao)
    GETPAO(IH, R, IUNIT, fromStart);
  else
    GETPAN(IH, R, IUNIT, fromStart);
  if (IUNIT == kBfsReadFailed) return refuse();
  IUNIT = unit;
  NPTS = pao ? IH(5) : IH(11);
  // Each point is a line of its own after the layout.
  const std::int64_t left = lines.bytesLeft ? lines.bytesLeft() : -1;
  if (NPTS < 1 || (left >= 0 && NPTS > left)) return refuse();
  const int firstPair = pao ? 41 : 71;
  for (int k = 0; k < 30; ++k) TITLE += pairText(IH(firstPair + k));
}

BfsLines memoryBfsLines(std::string_view text) {
  auto pos = std::make_shared<std::size_t>(0);
  BfsLines b;
  b.next = [text, pos](std::string& line) {
    line.clear();
    if (*pos >= text.size()) return ReadStatus::End;
    const std::size_t end = text.find('\n', *pos);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    line = std::string(text.substr(*pos, stop - *pos));
    *pos = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kReadLineLength) line.resize(wholeCharacters(line, kReadLineLength));
    return ReadStatus::Ok;
  };
  b.bytesLeft = [text, pos] { return static_cast<std::int64_t>(text.size() - *pos); };
  return b;
}

}  // namespace vexa
