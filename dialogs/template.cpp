#include "dialogs/template.h"

#include "common/text_code.h"

#include <algorithm>

namespace vexa {

namespace {

constexpr std::size_t kMaxKept = 256;

// Little-endian reads bounded by the resource: a read past the end fails the
// whole parse instead of touching memory beyond it.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}

  bool ok() const { return ok_; }
  std::size_t pos() const { return pos_; }

  std::uint8_t u8() {
    if (!need(1)) return 0;
    return b_[pos_++];
  }
  std::uint16_t u16() {
    if (!need(2)) return 0;
    std::uint16_t v = static_cast<std::uint16_t>(b_[pos_] | (b_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  std::uint32_t u32() {
    std::uint32_t lo = u16();
    std::uint32_t hi = u16();
    return lo | (hi << 16);
  }
  std::int16_t s16() { return static_cast<std::int16_t>(u16()); }

  // UTF-16 units to the program's UTF-8, cut only between whole characters.
  std::string text(std::size_t keep) {
    std::u32string chars;
    for (;;) {
      std::uint16_t c = u16();
      if (!ok_ || c == 0) break;
      char32_t cp = c;
      if (c >= 0xD800 && c <= 0xDBFF && need(2)) {
        const std::uint16_t lo = static_cast<std::uint16_t>(b_[pos_] | (b_[pos_ + 1] << 8));
        if (lo >= 0xDC00 && lo <= 0xDFFF) {
          pos_ += 2;
          cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (lo - 0xDC00);
        }
      }
      chars.push_back(cp >= 0xD800 && cp <= 0xDFFF ? U'\uFFFD' : cp);  // a lone half of a pair
    }
    std::string s = encodeText(chars);
    s.resize(wholeCharacters(s, keep));
    return s;
  }
  DlgNameOrOrdinal nameOrOrdinal(std::size_t keep) {
    DlgNameOrOrdinal r;
    if (!need(2)) return r;
    if (b_[pos_] == 0xFF && b_[pos_ + 1] == 0xFF) {
      pos_ += 2;
      r.ordinal = u16();
    } else {
      r.text = text(keep);
    }
    return r;
  }
  void alignTo4() { seek((pos_ + 3) & ~std::size_t{3}); }
  // Padding after the last item may be missing: only a read past the end fails.
  void seek(std::size_t p) { pos_ = std::min(p, b_.size()); }
  std::span<const std::uint8_t> bytes(std::size_t n) {
    if (!need(n)) return {};
    auto s = b_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  bool need(std::size_t n) {
    if (!ok_ || pos_ > b_.size() || b_.size() - pos_ < n) {
      ok_ = false;
      return false;
    }
    return true;
  }
  std::span<const std::uint8_t> b_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

class Writer {
 public:
  std::vector<std::uint8_t> out;
  void u8(std::uint8_t v) { out.push_back(v); }
  void u16(std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  // The program's UTF-8 to UTF-16 units; a byte that is no UTF-8 stands for its Latin-1 letter.
  void text(const std::string& s) {
    for (char32_t cp : decodeText(s)) {
      if (cp >= 0x10000) {
        u16(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        u16(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
      } else {
        u16(static_cast<std::uint16_t>(cp));
      }
    }
    u16(0);
  }
  void nameOrOrdinal(const DlgNameOrOrdinal& n) {
    if (n.ordinal) {
      u16(0xFFFF);
      u16(*n.ordinal);
    } else {
      text(n.text);
    }
  }
  void alignTo4() {
    while (out.size() % 4 != 0) out.push_back(0);
  }
};

// The creation-data word N: above 2 the item ends N bytes after the word's start.
void readCreationData(Reader& r, DlgItemTemplate& item) {
  std::size_t start = r.pos();
  std::uint16_t n = r.u16();
  if (n > 2) {
    auto data = r.bytes(n - 2u);
    item.creationData.assign(data.begin(), data.end());
    r.seek(start + n);
  }
}

void writeCreationData(Writer& w, const DlgItemTemplate& item) {
  if (item.creationData.empty()) {
    w.u16(0);
    return;
  }
  w.u16(static_cast<std::uint16_t>(item.creationData.size() + 2));
  for (auto b : item.creationData) w.u8(b);
}

}  // namespace

std::optional<DlgTemplate> parseDlgTemplate(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  DlgTemplate t;
  if (bytes.size() >= 4 && bytes[2] == 0xFF && bytes[3] == 0xFF) {
    t.extended = true;
    t.version = r.u16();
    r.u16();
    t.helpId = r.u32();
    t.exStyle = r.u32();
    t.style = r.u32();
  } else {
    t.extended = false;
    t.style = r.u32();
    t.exStyle = r.u32();
  }
  std::uint16_t count = r.u16();
  t.x = r.s16();
  t.y = r.s16();
  t.cx = r.s16();
  t.cy = r.s16();
  t.menu = r.nameOrOrdinal(kMaxKept);
  t.windowClass = r.nameOrOrdinal(kMaxKept);
  t.caption = r.text(kMaxKept);
  if (t.style & kDsSetFont) {
    t.pointSize = r.u16();
    if (t.extended) {
      t.weight = r.u16();
      t.italic = r.u8();
      t.charset = r.u8();
    }
    t.fontName = r.text(kMaxKept);
  }
  if (!r.ok()) return std::nullopt;

  for (std::uint16_t i = 0; i < count; ++i) {
    r.alignTo4();
    DlgItemTemplate item;
    if (t.extended) {
      item.helpId = r.u32();
      item.exStyle = r.u32();
      item.style = r.u32();
    } else {
      item.style = r.u32();
      item.exStyle = r.u32();
    }
    item.x = r.s16();
    item.y = r.s16();
    item.cx = r.s16();
    item.cy = r.s16();
    item.id = t.extended ? static_cast<std::int32_t>(r.u32()) : r.u16();
    item.windowClass = r.nameOrOrdinal(kMaxKept);
    item.title = r.nameOrOrdinal(kMaxKept);
    readCreationData(r, item);
    if (!r.ok()) return std::nullopt;
    t.items.push_back(std::move(item));
  }
  return t;
}

std::vector<std::uint8_t> emitDlgTemplate(const DlgTemplate& t) {
  Writer w;
  if (t.extended) {
    w.u16(t.version);
    w.u16(0xFFFF);
    w.u32(t.helpId);
    w.u32(t.exStyle);
    w.u32(t.style);
  } else {
    w.u32(t.style);
    w.u32(t.exStyle);
  }
  w.u16(static_cast<std::uint16_t>(t.items.size()));
  w.u16(static_cast<std::uint16_t>(t.x));
  w.u16(static_cast<std::uint16_t>(t.y));
  w.u16(static_cast<std::uint16_t>(t.cx));
  w.u16(static_cast<std::uint16_t>(t.cy));
  w.nameOrOrdinal(t.menu);
  w.nameOrOrdinal(t.windowClass);
  w.text(t.caption);
  if (t.style & kDsSetFont) {
    w.u16(t.pointSize);
    if (t.extended) {
      w.u16(t.weight);
      w.u8(t.italic);
      w.u8(t.charset);
    }
    w.text(t.fontName);
  }
  for (const auto& item : t.items) {
    w.alignTo4();
    if (t.extended) {
      w.u32(item.helpId);
      w.u32(item.exStyle);
      w.u32(item.style);
    } else {
      w.u32(item.style);
      w.u32(item.exStyle);
    }
    w.u16(static_cast<std::uint16_t>(item.x));
    w.u16(static_cast<std::uint16_t>(item.y));
    w.u16(static_cast<std::uint16_t>(item.cx));
    w.u16(static_cast<std::uint16_t>(item.cy));
    if (t.extended) {
      w.u32(static_cast<std::uint32_t>(item.id));
    } else {
      w.u16(static_cast<std::uint16_t>(item.id));
    }
    w.nameOrOrdinal(item.windowClass);
    w.nameOrOrdinal(item.title);
    writeCreationData(w, item);
  }
  return std::move(w.out);
}

std::optional<std::vector<DlgInitEntry>> parseDlgInitData(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  std::vector<DlgInitEntry> entries;
  while (r.pos() < bytes.size()) {
    DlgInitEntry e;
    e.id = r.u16();
    if (!r.ok()) return std::nullopt;
    if (e.id == 0) break;
    e.message = r.u16();
    std::uint32_t len = r.u32();
    auto data = r.bytes(len);
    if (!r.ok()) return std::nullopt;
    auto nul = std::find(data.begin(), data.end(), std::uint8_t{0});
    e.text.assign(data.begin(), nul);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<std::uint8_t> emitDlgInitData(const std::vector<DlgInitEntry>& entries) {
  Writer w;
  for (const auto& e : entries) {
    w.u16(static_cast<std::uint16_t>(e.id));
    w.u16(static_cast<std::uint16_t>(e.message));
    w.u32(static_cast<std::uint32_t>(e.text.size() + 1));
    for (char c : e.text) w.u8(static_cast<std::uint8_t>(c));
    w.u8(0);
  }
  w.u16(0);
  return std::move(w.out);
}

}  // namespace vexa
