#include "dialogs/compiler/dlg_compiler.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "common/text_code.h"
#include "dialogs/compiler/style_names.h"
#include "dialogs/control_kind.h"

namespace vexa {

namespace {

constexpr std::uint32_t kWsChild = 0x40000000;
constexpr std::uint32_t kWsPopup = 0x80000000;
constexpr std::uint32_t kWsBorder = 0x00800000;
constexpr std::uint32_t kWsSysMenu = 0x00080000;
constexpr std::uint32_t kWsCaption = 0x00C00000;
constexpr std::uint32_t kWsTabStop = 0x00010000;

enum class Tok { Word, Number, String, Comma, Bar, End };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // word, or string contents in UTF-8
  std::int64_t number = 0;
  int line = 0;
};

// A problem at one line; caught per file and reported as "file:line: message".
struct SourceError : std::runtime_error {
  SourceError(int l, const std::string& m) : std::runtime_error(m), line(l) {}
  int line;
};

// String contents must be whole UTF-8: the program's texts are UTF-8 throughout.
std::string checkedText(std::string_view s, int line) {
  if (!isUtf8(s)) throw SourceError(line, "text is not valid UTF-8");
  return std::string(s);
}

std::vector<Token> tokenize(std::string_view src) {
  std::vector<Token> toks;
  int line = 1;
  std::size_t i = 0;
  while (i < src.size()) {
    char c = src[i];
    if (c == '\n') {
      ++line, ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      while (i < src.size() && src[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      int start = line;
      i += 2;
      while (i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/')) {
        if (src[i] == '\n') ++line;
        ++i;
      }
      if (i + 1 >= src.size()) throw SourceError(start, "comment not closed");
      i += 2;
    } else if (c == ',') {
      toks.push_back({Tok::Comma, ",", 0, line});
      ++i;
    } else if (c == '|') {
      toks.push_back({Tok::Bar, "|", 0, line});
      ++i;
    } else if (c == '"') {
      // "" inside a string stands for one quote, as in resource scripts.
      std::string raw;
      ++i;
      for (;;) {
        if (i >= src.size() || src[i] == '\n') throw SourceError(line, "string not closed");
        if (src[i] == '"') {
          if (i + 1 < src.size() && src[i + 1] == '"') {
            raw.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        raw.push_back(src[i++]);
      }
      // The template stores texts NUL-terminated: a NUL inside one would cut it short.
      std::string text = checkedText(raw, line);
      if (text.find('\0') != std::string::npos) throw SourceError(line, "a text holds a NUL character");
      toks.push_back({Tok::String, std::move(text), 0, line});
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
      std::size_t j = i + (c == '-' ? 1 : 0);
      std::size_t k = j;
      while (k < src.size() && std::isalnum(static_cast<unsigned char>(src[k]))) ++k;
      std::string digits(src.substr(j, k - j));
      std::int64_t v = 0;
      std::size_t used = 0;
      try {
        bool hex = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
        v = std::stoll(hex ? digits.substr(2) : digits, &used, hex ? 16 : 10);
        if (hex) used += 2;
      } catch (const std::exception&) {
        used = 0;
      }
      if (digits.empty() || used != digits.size() || v > 0xFFFFFFFFll) {
        throw SourceError(line, "bad number \"" + std::string(src.substr(i, k - i)) + "\"");
      }
      toks.push_back({Tok::Number, std::string(src.substr(i, k - i)), c == '-' ? -v : v, line});
      i = k;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t k = i;
      while (k < src.size() && (std::isalnum(static_cast<unsigned char>(src[k])) || src[k] == '_')) ++k;
      toks.push_back({Tok::Word, std::string(src.substr(i, k - i)), 0, line});
      i = k;
    } else {
      throw SourceError(line, std::string("unexpected character '") + c + "'");
    }
  }
  toks.push_back({Tok::End, "", 0, line});
  return toks;
}

class Parser {
 public:
  Parser(std::vector<Token> toks, std::string file, std::vector<DlgCompiledResource>& out,
         std::vector<DlgTemplate>& tmpls)
      : t_(std::move(toks)), file_(std::move(file)), out_(out), tmpls_(tmpls) {}

  void run() {
    while (peek().kind != Tok::End) {
      const Token& idTok = next();
      if (idTok.kind != Tok::Number) throw SourceError(idTok.line, "expected a template id");
      int id = static_cast<int>(idTok.number);
      if (id < 1 || id > 0xFFFF) throw SourceError(idTok.line, "template id out of range 1-65535");
      const Token& kw = next();
      if (kw.kind == Tok::Word && (kw.text == "DIALOGEX" || kw.text == "DIALOG")) {
        dialog(id, kw.text == "DIALOGEX", idTok.line);
      } else if (kw.kind == Tok::Word && kw.text == "DLGINIT") {
        dlgInit(id, idTok.line);
      } else {
        throw SourceError(kw.line, "expected DIALOGEX, DIALOG or DLGINIT after the id");
      }
    }
  }

 private:
  const Token& peek() const { return t_[p_]; }
  const Token& next() {
    const Token& t = t_[p_];
    if (t.kind != Tok::End) ++p_;
    return t;
  }
  bool isWord(const char* w) const { return peek().kind == Tok::Word && peek().text == w; }
  void comma() {
    const Token& t = next();
    if (t.kind != Tok::Comma) throw SourceError(t.line, "expected \",\"");
  }
  std::int64_t number(std::int64_t lo, std::int64_t hi, const char* what) {
    const Token& t = next();
    if (t.kind != Tok::Number) throw SourceError(t.line, std::string("expected ") + what);
    if (t.number < lo || t.number > hi) {
      throw SourceError(t.line, std::string(what) + " " + t.text + " out of range");
    }
    return t.number;
  }
  std::int16_t coord() { return static_cast<std::int16_t>(number(-32768, 32767, "a coordinate")); }
  std::string str() {
    const Token& t = next();
    if (t.kind != Tok::String) throw SourceError(t.line, "expected a quoted text");
    return t.text;
  }
  // Names and numbers joined by "|"; NOT drops a style from what is implied. A
  // kind given (the low bits that choose a button, static or combo kind) replaces
  // the statement's own kind instead of mixing with it.
  std::uint32_t style(std::uint32_t implied, std::uint32_t kindMask = 0) {
    std::vector<std::pair<bool, std::uint32_t>> terms;
    for (;;) {
      bool neg = false;
      if (isWord("NOT")) {
        next();
        neg = true;
      }
      const Token& t = next();
      std::uint32_t term;
      if (t.kind == Tok::Number) {
        term = static_cast<std::uint32_t>(t.number);
      } else if (t.kind == Tok::Word) {
        auto s = dlgStyleValue(t.text);
        if (!s) throw SourceError(t.line, "unknown style \"" + t.text + "\"");
        term = *s;
      } else {
        throw SourceError(t.line, "expected a style");
      }
      terms.emplace_back(neg, term);
      if (peek().kind != Tok::Bar) break;
      next();
    }
    std::uint32_t v = implied;
    for (const auto& [neg, term] : terms) {
      if (!neg && (term & kindMask)) v &= ~kindMask;
    }
    for (const auto& [neg, term] : terms) v = neg ? (v & ~term) : (v | term);
    return v;
  }
  bool optionalComma() {
    if (peek().kind != Tok::Comma) return false;
    next();
    return true;
  }
  void expectWord(const char* w) {
    const Token& t = next();
    if (t.kind != Tok::Word || t.text != w) throw SourceError(t.line, std::string("expected ") + w);
  }

  void claimId(int type, int id, int line) {
    if (!seen_.insert({type, id}).second) {
      throw SourceError(line, (type == kResourceDialog ? "template " : "init data ") +
                                  std::to_string(id) + " is defined twice");
    }
  }

  void dialog(int id, bool extended, int line) {
    DlgTemplate t;
    t.extended = extended;
    t.x = coord();
    comma();
    t.y = coord();
    comma();
    t.cx = coord();
    comma();
    t.cy = coord();
    std::optional<std::uint32_t> style;
    bool caption = false, font = false;
    for (;;) {
      if (isWord("STYLE")) {
        next();
        style = this->style(0);
      } else if (isWord("EXSTYLE")) {
        next();
        t.exStyle = this->style(0);
      } else if (isWord("CAPTION")) {
        next();
        t.caption = str();
        caption = true;
      } else if (isWord("FONT")) {
        next();
        t.pointSize = static_cast<std::uint16_t>(number(1, 0xFFFF, "a point size"));
        comma();
        t.fontName = str();
        if (optionalComma()) {
          t.weight = static_cast<std::uint16_t>(number(0, 0xFFFF, "a weight"));
          comma();
          t.italic = static_cast<std::uint8_t>(number(0, 1, "an italic flag"));
          comma();
          t.charset = static_cast<std::uint8_t>(number(0, 255, "a character set"));
        }
        font = true;
      } else {
        break;
      }
    }
    t.style = style.value_or(kWsPopup | kWsBorder | kWsSysMenu);
    if (caption) t.style |= kWsCaption;
    if (font) t.style |= kDsSetFont;

    expectWord("BEGIN");
    std::map<int, int> ids;  // control id -> line of first use
    while (!isWord("END")) {
      if (peek().kind == Tok::End) throw SourceError(peek().line, "END missing");
      int itemLine = peek().line;
      bool duplicate = false;
      if (isWord("DUPLICATE")) {
        next();
        duplicate = true;
      }
      DlgItemTemplate item = control();
      DlgItemKind kind = classifyDlgItem(item);
      if (kind.refused) {
        throw SourceError(itemLine, "style " + std::string(kind.refused) + " of control " +
                                        std::to_string(item.id) + " cannot be shown");
      }
      if (kind.type == 0) throw SourceError(itemLine, "unknown control class");
      if (item.id != -1) {
        auto [it, fresh] = ids.emplace(item.id, itemLine);
        if (!fresh && !duplicate) {
          throw SourceError(itemLine, "control id " + std::to_string(item.id) +
                                          " already used on line " + std::to_string(it->second) +
                                          " (mark the statement DUPLICATE if meant)");
        }
      }
      if (!extended && (item.id < -1 || item.id > 0xFFFF)) {
        throw SourceError(itemLine, "control id out of range for DIALOG");
      }
      t.items.push_back(std::move(item));
    }
    next();
    if (t.items.size() > 0xFFFF) throw SourceError(line, "too many controls");
    claimId(kResourceDialog, id, line);
    out_.push_back({kResourceDialog, id, emitDlgTemplate(t), file_, line});
    tmpls_.push_back(std::move(t));
  }

  DlgItemTemplate control() {
    const Token& kw = next();
    if (kw.kind != Tok::Word) throw SourceError(kw.line, "expected a control statement");
    const std::string& k = kw.text;
    DlgItemTemplate item;
    const std::uint32_t base = kWsChild | kWsVisible;
    struct Plain {
      const char* name;
      std::uint16_t atom;
      std::uint32_t implied;
      bool text;
      std::uint32_t kindMask;
    };
    static const Plain kPlain[] = {
        {"LTEXT", kAtomStatic, 0x0 | kWsGroup, true, 0x1F},
        {"CTEXT", kAtomStatic, 0x1 | kWsGroup, true, 0x1F},
        {"RTEXT", kAtomStatic, 0x2 | kWsGroup, true, 0x1F},
        {"PUSHBUTTON", kAtomButton, 0x0 | kWsTabStop, true, 0xF},
        {"DEFPUSHBUTTON", kAtomButton, 0x1 | kWsTabStop, true, 0xF},
        {"GROUPBOX", kAtomButton, 0x7, true, 0xF},
        {"AUTOCHECKBOX", kAtomButton, 0x3 | kWsTabStop, true, 0xF},
        {"AUTORADIOBUTTON", kAtomButton, 0x9 | kWsTabStop, true, 0xF},
        {"RADIOBUTTON", kAtomButton, 0x4 | kWsTabStop, true, 0xF},
        {"EDITTEXT", kAtomEdit, kWsBorder | kWsTabStop, false, 0x0},
        {"LISTBOX", kAtomListBox, 0x1 | kWsBorder, false, 0x0},
        {"COMBOBOX", kAtomComboBox, 0x1 | kWsTabStop, false, 0x3},
        {"SCROLLBAR", kAtomScrollBar, 0x0, false, 0x0},
    };
    for (const auto& p : kPlain) {
      if (k != p.name) continue;
      if (p.text) {
        item.title.text = str();
        comma();
      }
      item.id = static_cast<std::int32_t>(number(-1, 0x7FFFFFFF, "a control id"));
      geometry(item);
      item.windowClass.ordinal = p.atom;
      item.style = base | p.implied;
      if (optionalComma()) {
        item.style = style(item.style, p.kindMask);
        if (optionalComma()) item.exStyle = style(0);
      }
      return item;
    }
    if (k == "CONTROL") {
      item.title.text = str();
      comma();
      item.id = static_cast<std::int32_t>(number(-1, 0x7FFFFFFF, "a control id"));
      comma();
      item.windowClass.text = str();
      comma();
      item.style = style(base);
      geometry(item);
      if (optionalComma()) item.exStyle = style(0);
      return item;
    }
    throw SourceError(kw.line, "unknown control statement \"" + k + "\"");
  }

  void geometry(DlgItemTemplate& item) {
    comma();
    item.x = coord();
    comma();
    item.y = coord();
    comma();
    item.cx = coord();
    comma();
    item.cy = coord();
  }

  // Entries "control id, message, text", as the init data of list and combo boxes.
  void dlgInit(int id, int line) {
    expectWord("BEGIN");
    std::vector<DlgInitEntry> entries;
    while (!isWord("END")) {
      if (peek().kind == Tok::End) throw SourceError(peek().line, "END missing");
      DlgInitEntry e;
      e.id = static_cast<int>(number(1, 0xFFFF, "a control id"));
      comma();
      e.message = static_cast<int>(number(0, 0xFFFF, "a message"));
      comma();
      e.text = str();
      entries.push_back(std::move(e));
    }
    next();
    claimId(kResourceDlgInit, id, line);
    out_.push_back({kResourceDlgInit, id, emitDlgInitData(entries), file_, line});
  }

  std::vector<Token> t_;
  std::size_t p_ = 0;
  std::string file_;
  std::vector<DlgCompiledResource>& out_;
  std::vector<DlgTemplate>& tmpls_;

 public:
  std::set<std::pair<int, int>> seen_;
};

}  // namespace

void DlgCompiler::addSource(std::string_view text, const std::string& file) {
  std::vector<DlgCompiledResource> fresh;
  std::vector<DlgTemplate> tmpls;
  try {
    Parser p(tokenize(text), file, fresh, tmpls);
    for (const auto& r : resources_) p.seen_.insert({r.type, r.id});
    p.run();
  } catch (const SourceError& e) {
    errors_.push_back(file + ":" + std::to_string(e.line) + ": " + e.what());
    return;
  }
  for (auto& r : fresh) resources_.push_back(std::move(r));
  for (auto& t : tmpls) templates_.push_back(std::move(t));
}

std::string dlgTableSource(const std::vector<DlgCompiledResource>& resources) {
  std::ostringstream s;
  s << "// Made by the template compiler from data/dialogs/*.dlg; do not edit.\n"
    << "#include \"dialogs/resources.h\"\n\nnamespace vexa {\n\nnamespace {\n";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const auto& r = resources[i];
    s << "// " << r.file << ":" << r.line << "\nconst std::uint8_t kRes" << i << "[] = {";
    for (std::size_t b = 0; b < r.bytes.size(); ++b) {
      s << (b % 16 == 0 ? "\n  " : " ") << static_cast<int>(r.bytes[b]) << ",";
    }
    s << "\n};\n";
  }
  s << "}  // namespace\n\nstd::span<const DlgResource> module0Resources() {\n";
  if (resources.empty()) {
    s << "  return {};\n";
  } else {
    s << "  static const DlgResource table[] = {\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
      s << "      {" << resources[i].type << ", " << resources[i].id << ", kRes" << i
        << ", sizeof kRes" << i << "},\n";
    }
    s << "  };\n  return table;\n";
  }
  s << "}\n\n}  // namespace vexa\n";
  return s.str();
}

}  // namespace vexa
