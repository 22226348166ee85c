#include "common/edit_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace vexa {

namespace {

constexpr int kMaxNumber = 32767;  // widths, decimals and repeat counts

class FormatParser {
 public:
  explicit FormatParser(std::string_view text) {
    // Blanks mean nothing outside quoted text; letters are case-blind.
    char quote = 0;
    for (char c : text) {
      if (quote) {
        if (c == quote) quote = 0;
        s_ += c;
      } else if (c == '\'' || c == '"') {
        quote = c;
        s_ += c;
      } else if (c != ' ' && c != '\t') {
        s_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
    }
  }

  EditFormat parse() {
    EditFormat f;
    bool wrapped = false;
    if (!s_.empty() && s_.front() == '(') {
      // Strip the outer parentheses only when they enclose the whole text.
      int depth = 0;
      std::size_t close = std::string::npos;
      char quote = 0;
      for (std::size_t i = 0; i < s_.size(); ++i) {
        char c = s_[i];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
          quote = c;
        } else if (c == '(') {
          ++depth;
        } else if (c == ')' && --depth == 0) {
          close = i;
          break;
        }
      }
      wrapped = close == s_.size() - 1;
    }
    if (wrapped) pos_ = 1;
    parseList(f.items, wrapped);
    if (error_.empty() && pos_ != s_.size()) fail("a \")\" has no matching \"(\"");
    f.error = error_;
    f.hasData = error_.empty() && containsData(f.items);
    return f;
  }

  static bool containsData(const std::vector<EditItem>& items) {
    for (const EditItem& it : items) {
      if (it.isData() || (it.kind == EditItem::Kind::Group && containsData(it.items))) return true;
    }
    return false;
  }

 private:
  using Kind = EditItem::Kind;

  bool atEnd() const { return pos_ >= s_.size(); }
  char peek() const { return atEnd() ? '\0' : s_[pos_]; }
  bool isDigit() const { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }
  void fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    pos_ = s_.size();
  }

  int number() {
    long v = 0;
    while (isDigit()) {
      v = v * 10 + (peek() - '0');
      ++pos_;
      if (v > kMaxNumber) {
        fail("a number in it is too large");
        return 0;
      }
    }
    return static_cast<int>(v);
  }

  void parseList(std::vector<EditItem>& out, bool nested) {
    bool needSeparator = false;
    bool afterComma = false;
    while (error_.empty()) {
      if (atEnd()) {
        if (nested) fail("a \")\" is missing");
        if (afterComma) fail("it ends with a comma");
        return;
      }
      char c = peek();
      if (c == ')') {
        if (!nested) return;
        if (afterComma) return fail("a comma stands before \")\"");
        ++pos_;
        return;
      }
      if (c == ',') {
        if (out.empty() || afterComma) return fail("it has a misplaced comma");
        ++pos_;
        afterComma = true;
        needSeparator = false;
        continue;
      }
      bool selfSeparating =
          c == '/' || c == ':' || c == '$' || c == '\\' || c == '\'' || c == '"';
      if (needSeparator && !selfSeparating) {
        return fail(fmt::format("a comma is missing before \"{}\"", s_.substr(pos_, 6)));
      }
      EditItem item = parseItem();
      if (!error_.empty()) return;
      Kind k = item.kind;
      needSeparator = !(k == Kind::P || k == Kind::Slash || k == Kind::Colon ||
                        k == Kind::Dollar || k == Kind::Literal);
      afterComma = false;
      out.push_back(std::move(item));
    }
  }

  EditItem parseItem() {
    EditItem item;
    char c = peek();
    if (c == '\'' || c == '"') {
      ++pos_;
      for (;;) {
        if (atEnd()) {
          fail("a quoted text is not closed");
          return item;
        }
        char t = s_[pos_++];
        if (t == c) {
          if (peek() != c) break;
          ++pos_;  // a doubled quote stands for one
        }
        item.text += t;
      }
      item.kind = Kind::Literal;
      return item;
    }
    // "\" is the other spelling of the no-advance descriptor.
    if (c == ':' || c == '$' || c == '\\') {
      ++pos_;
      item.kind = c == ':' ? Kind::Colon : Kind::Dollar;
      return item;
    }
    bool negative = false;
    bool hasSign = c == '+' || c == '-';
    if (hasSign) {
      negative = c == '-';
      ++pos_;
      if (!isDigit()) {
        fail("a sign stands without a scale factor");
        return item;
      }
    }
    bool hasCount = isDigit();
    int n = hasCount ? number() : 1;
    if (!error_.empty()) return item;
    c = peek();
    if (c == 'P') {
      ++pos_;
      if (!hasCount) fail("\"P\" needs a scale factor, as in 1P");
      item.kind = Kind::P;
      item.k = negative ? -n : n;
      return item;
    }
    if (hasSign) {
      fail("a sign is allowed only before P");
      return item;
    }
    if (hasCount && n == 0) {
      fail("a repeat count is zero");
      return item;
    }
    ++pos_;
    switch (c) {
      case 'X':
        item.kind = Kind::X;
        item.w = n;
        return item;
      case '/':
        item.kind = Kind::Slash;
        item.repeat = n;
        return item;
      case '(':
        item.kind = Kind::Group;
        item.repeat = n;
        parseList(item.items, true);
        return item;
      case 'I':
        item.kind = Kind::I;
        break;
      case 'F':
        item.kind = Kind::F;
        break;
      case 'E':
        item.kind = Kind::E;
        break;
      case 'D':
        item.kind = Kind::D;
        break;
      case 'A':
        item.kind = Kind::A;
        break;
      default:
        --pos_;
        fail(atEnd() ? std::string("it ends with a repeat count")
                     : fmt::format("\"{}\" is not an edit descriptor", c));
        return item;
    }
    item.repeat = n;
    parseData(item);
    return item;
  }

  void parseData(EditItem& item) {
    char letter = s_[pos_ - 1];
    if (item.kind == Kind::A) {
      if (isDigit()) {
        item.w = number();
        if (item.w == 0) fail("\"A0\" has no width");
      }
      return;
    }
    if (!isDigit()) {
      return fail(item.kind == Kind::I
                      ? std::string("\"I\" needs a width, as in I8")
                      : fmt::format("\"{0}\" needs a width and decimals, as in {0}12.4", letter));
    }
    item.w = number();
    if (item.kind == Kind::I) {
      if (peek() == '.') {
        ++pos_;
        if (!isDigit()) return fail("\"I\" needs digits after \".\", as in I4.2");
        item.m = number();
        if (item.w > 0 && item.m > item.w) fail("the minimum digits of \"I\" exceed its width");
      }
      return;
    }
    if (peek() != '.') return fail(fmt::format("\"{0}\" needs decimals, as in {0}12.4", letter));
    ++pos_;
    if (!isDigit()) return fail(fmt::format("\"{0}\" needs decimals, as in {0}12.4", letter));
    item.d = number();
    if (item.kind != Kind::F && item.w == 0) {
      return fail(fmt::format("\"{}\" needs a width above zero", letter));
    }
    if (item.kind == Kind::E && peek() == 'E') {
      ++pos_;
      if (!isDigit()) return fail("\"E\" needs exponent digits after its second E, as in E12.4E3");
      item.m = number();
      if (item.m == 0) fail("\"E\" needs exponent digits after its second E, as in E12.4E3");
    }
  }

  std::string s_;
  std::size_t pos_ = 0;
  std::string error_;
};

enum class Flow { Go, Stop, Fail };

Flow runItems(const std::vector<EditItem>& items, std::size_t begin, EditFormatVisitor& v) {
  using Kind = EditItem::Kind;
  for (std::size_t i = begin; i < items.size(); ++i) {
    const EditItem& it = items[i];
    for (int r = 0; r < it.repeat; ++r) {
      if (it.isData()) {
        if (!v.moreValues()) return Flow::Stop;
        if (!v.data(it)) return Flow::Fail;
      } else if (it.kind == Kind::Colon) {
        if (!v.moreValues()) return Flow::Stop;
      } else if (it.kind == Kind::Slash) {
        if (!v.nextRecord()) return Flow::Fail;
      } else if (it.kind == Kind::Group) {
        Flow f = runItems(it.items, 0, v);
        if (f != Flow::Go) return f;
      } else if (!v.control(it)) {
        return Flow::Fail;
      }
    }
  }
  return Flow::Go;
}

std::string stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 1)), '*'); }

std::string rightJustify(std::string s, int w) {
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string writeInteger(std::int64_t n, int w, int m) {
  std::string digits;
  if (!(m == 0 && n == 0)) {
    std::uint64_t mag = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    digits = fmt::format("{}", mag);
  }
  if (m > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
  std::string s = (n < 0 ? "-" : "") + digits;
  return w == 0 ? s : rightJustify(std::move(s), w);
}

// |x| rounded to `precision` places after the point (correctly, ties to even as the
// digits of the exact binary value give them) in plain notation.
std::string fixedDigits(double ax, int precision) {
  std::vector<char> buf(static_cast<std::size_t>(precision) + 330);
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), ax, std::chars_format::fixed, precision);
  if (r.ec != std::errc()) return {};
  return std::string(buf.data(), r.ptr);
}

std::string writeFixed(double x, int w, int d, int k) {
  if (!std::isfinite(x)) return stars(w);
  bool negative = std::signbit(x);
  double ax = std::fabs(x);
  if (d + k < 0) {
    ax *= std::pow(10.0, k);
    k = 0;
  }
  // The scale factor moves the point in the decimal digits, so it adds no rounding.
  std::string digits = fixedDigits(ax, d + k);
  if (digits.empty()) return stars(w);
  std::size_t dot = digits.find('.');
  int point = static_cast<int>(dot == std::string::npos ? digits.size() : dot) + k;
  if (dot != std::string::npos) digits.erase(dot, 1);
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  std::string ip = digits.substr(0, static_cast<std::size_t>(point));
  std::string fp = digits.substr(static_cast<std::size_t>(point));
  ip.erase(0, std::min(ip.find_first_not_of('0'), ip.size()));
  // A lone leading zero is optional unless there are no decimals to show.
  bool optionalZero = ip.empty() && d > 0;
  if (ip.empty() && d == 0) ip.push_back('0');
  std::string s = (negative ? "-" : "") + ip + "." + fp;
  if (w == 0) return s;
  if (optionalZero && static_cast<int>(s.size()) < w) s.insert(s.begin() + (negative ? 1 : 0), '0');
  return rightJustify(std::move(s), w);
}

std::string writeExponent(double x, int w, int d, int e, int k, char letter) {
  if (!std::isfinite(x) || k <= -d || k >= d + 2) return stars(w);
  bool negative = std::signbit(x);
  double ax = std::fabs(x);
  int nsig = k > 0 ? d + 1 : d + k;
  // The digits, the point and an exponent no longer than "e-324".
  std::vector<char> buf(static_cast<std::size_t>(nsig) + 8);
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), ax, std::chars_format::scientific,
                         nsig - 1);
  if (r.ec != std::errc()) return stars(w);
  std::string_view sci(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
  std::size_t epos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, epos)) {
    if (c != '.') digits += c;
  }
  int exponent = ax == 0 ? 0 : std::atoi(std::string(sci.substr(epos + 1)).c_str()) + 1 - k;

  std::string mantissa;
  bool optionalZero = k <= 0;
  if (k > 0) {
    mantissa = digits.substr(0, static_cast<std::size_t>(k)) + "." + digits.substr(static_cast<std::size_t>(k));
  } else {
    mantissa.push_back('.');
    mantissa.append(static_cast<std::size_t>(-k), '0');
    mantissa += digits;
  }
  int mag = std::abs(exponent);
  char sign = exponent < 0 ? '-' : '+';
  std::string exp;
  if (e > 0) {
    if (std::to_string(mag).size() > static_cast<std::size_t>(e)) return stars(w);
    exp = fmt::format("{}{}{:0{}}", letter, sign, mag, e);
  } else if (mag <= 99) {
    exp = fmt::format("{}{}{:02}", letter, sign, mag);
  } else if (mag <= 999) {
    exp = fmt::format("{}{:03}", sign, mag);  // no room for the letter
  } else {
    return stars(w);
  }
  std::string s = (negative ? "-" : "") + mantissa + exp;
  if (optionalZero && static_cast<int>(s.size()) < w) s.insert(s.begin() + (negative ? 1 : 0), '0');
  return rightJustify(std::move(s), w);
}

std::string writeText(const std::string& text, int w) {
  if (w < 0) return text;
  if (static_cast<int>(text.size()) >= w) return text.substr(0, static_cast<std::size_t>(w));
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

// A value of the wrong kind for its descriptor fills the field with asterisks.
std::string writeValue(const EditItem& it, const EditValue& v, int k) {
  using Kind = EditItem::Kind;
  const auto* i = std::get_if<std::int64_t>(&v);
  const auto* r = std::get_if<double>(&v);
  const auto* t = std::get_if<std::string>(&v);
  switch (it.kind) {
    case Kind::I:
      return i ? writeInteger(*i, it.w, it.m) : stars(it.w);
    case Kind::A:
      return t ? writeText(*t, it.w) : stars(it.w);
    default:
      break;
  }
  if (t) return stars(it.w);
  double x = r ? *r : static_cast<double>(*i);
  if (it.kind == Kind::F) return writeFixed(x, it.w, it.d, k);
  return writeExponent(x, it.w, it.d, it.m, k, it.kind == Kind::D ? 'D' : 'E');
}

class Writer : public EditFormatVisitor {
 public:
  explicit Writer(std::span<const EditValue> values) : values_(values) {}

  bool moreValues() const override { return next_ < values_.size(); }
  bool data(const EditItem& item) override {
    put(writeValue(item, values_[next_++], scale_));
    return true;
  }
  bool control(const EditItem& item) override {
    switch (item.kind) {
      case EditItem::Kind::X:
        skip_ += static_cast<std::size_t>(item.w);  // blanks only if something follows
        break;
      case EditItem::Kind::P:
        scale_ = item.k;
        break;
      case EditItem::Kind::Literal:
        put(item.text);
        break;
      case EditItem::Kind::Dollar:
        out_.advance = false;
        break;
      default:
        break;
    }
    return true;
  }
  bool nextRecord() override {
    out_.text += '\n';
    skip_ = 0;
    return true;
  }
  EditRecords take() { return std::move(out_); }

 private:
  void put(const std::string& s) {
    out_.text.append(skip_, ' ');
    skip_ = 0;
    out_.text += s;
  }

  std::span<const EditValue> values_;
  std::size_t next_ = 0;
  std::size_t skip_ = 0;
  int scale_ = 0;
  EditRecords out_;
};

}  // namespace

EditFormat parseEditFormat(std::string_view format) { return FormatParser(format).parse(); }

bool runEditFormat(const EditFormat& format, EditFormatVisitor& visitor) {
  Flow f = runItems(format.items, 0, visitor);
  if (f != Flow::Go) return f == Flow::Stop;
  if (!visitor.moreValues()) return true;
  // Reversion: the last top-level group with its repeat count, or the whole format.
  std::size_t from = 0;
  for (std::size_t i = 0; i < format.items.size(); ++i) {
    if (format.items[i].kind == EditItem::Kind::Group) from = i;
  }
  std::vector<EditItem> tail(format.items.begin() + static_cast<std::ptrdiff_t>(from), format.items.end());
  if (!FormatParser::containsData(tail)) return false;
  while (visitor.moreValues()) {
    if (!visitor.nextRecord()) return false;
    f = runItems(format.items, from, visitor);
    if (f != Flow::Go) return f == Flow::Stop;
  }
  return true;
}

EditRecords editWriteRecords(std::string_view format, std::span<const EditValue> values) {
  EditFormat f = parseEditFormat(format);
  Writer w(values);
  if (!f.error.empty() || !runEditFormat(f, w)) {
    return {stars(static_cast<int>(format.size())), true};
  }
  return w.take();
}

std::string editWrite(std::string_view format, std::span<const EditValue> values) {
  return editWriteRecords(format, values).text;
}

std::string editBoxNumber(std::string_view descriptor, double value) {
  const EditFormat f = parseEditFormat(descriptor);
  const EditItem* item = nullptr;
  for (const EditItem& i : f.items)
    if (i.isData()) item = &i;
  std::string text;
  if (item && item->kind == EditItem::Kind::I) {
    if (std::isfinite(value) && std::fabs(value) < 9.0e18)
      text = editWrite(descriptor, static_cast<std::int64_t>(std::llround(value)));
  } else {
    text = editWrite(descriptor, value);
  }
  if (!text.empty() && text.find('*') == std::string::npos) return text;
  const int w = item && item->w > 0 ? item->w : 12;
  const int d = std::clamp(w - 7, 1, 6);
  const std::string e = "1PE" + std::to_string(std::max(w, d + 7)) + "." + std::to_string(d);
  return editWrite(e, value);
}

std::optional<std::string> editFormatError(std::string_view format, std::size_t capacity) {
  std::string_view text = format.substr(0, format.find_last_not_of(' ') + 1);
  if (capacity > 0 && text.size() > capacity) {
    return fmt::format("The format {} is longer than {} characters", text, capacity);
  }
  if (text.find_first_not_of(" \t") == std::string_view::npos) return "The format is empty";
  EditFormat f = parseEditFormat(text);
  if (!f.error.empty()) return fmt::format("The format {} is not valid: {}", text, f.error);
  if (!f.hasData) return fmt::format("The format {} writes no values", text);
  return std::nullopt;
}

}  // namespace vexa
