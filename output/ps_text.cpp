#include "output/ps_text.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "common/symbol_font.h"
#include "common/text_code.h"
#include "output/ps_writer.h"

namespace vexa {

namespace {

constexpr std::string_view kTextProcedures[] = {
    "/indp 0 def",
    "/xpos 0 def",
    "/ypos 0 def",
    "/xu   0 def",
    "/xd   0 def",
    "/maxx { /x1 exch def /x2 exch def x1 x2 gt {x1}{x2}",
    "ifelse} bind def",
    "/getxu {currentpoint pop /xu exch def}  def",
    "/getxd {currentpoint pop /xd exch def}  def",
    "/gety  {currentpoint exch pop} bind def",
    "/ifupd{indp 1 eq {xpos ypos moveto /indp 0 def}",
    "        if}  def",
    "/up {isp ulift rmoveto setnsma} bind def",
    "/upe{isp ulift neg rmoveto setbasefont getxu ifupd}",
    " bind def",
    "/dp {isp dlift neg rmoveto setnsma} bind def",
    "/dpe{isp dlift rmoveto setbasefont getxd ifupd}",
    " bind def",
    "/hp {",
    "      currentpoint /ypos exch",
    "      def /xpos exch def",
    "     /indp 1 def}  def",
    "/hpe{ xu xd maxx gety moveto} bind def",
    "/gp{setgreek} bind def",
    "/gpe{setnti} bind def",
    "/ifU {dup (U) eq {up  pop} if} bind def",
    "/ifUe{dup (U) eq {upe pop} if} bind def",
    "/ifD {dup (D) eq {dp  pop} if} bind def",
    "/ifDe{dup (D) eq {dpe pop} if} bind def",
    "/ifG {dup (G) eq {gp  pop} if} bind def",
    "/ifGe{dup (G) eq {gpe pop} if} bind def",
    "/ifH {dup (H) eq {hp  pop} if} bind def",
    "/ifHe{dup (H) eq {hpe pop} if} bind def",
    "/showstro{",
    "  /textt  exch def",
    " setbasefont",
    "textt length 1 sub -1 0 { textt exch 1 getinterval }",
    "for",
    "0 1 textt length { pop dup (!) eq {exit} if dup (<)",
    "ne {true charpath}{",
    "            pop dup (/) ne { ifU ifD ifG ifH pop}",
    "{pop ifUe ifDe ifGe ifHe pop}  ifelse",
    "  } ifelse",
    "} for",
    "} bind def",
    "/shows{",
    "  /xcenter exch def",
    "  /texx exch def",
    "  texx showstro",
    "  currentpoint pop /xmax exch def",
    "  newpath",
    "  xmax neg xcenter mul 0 moveto",
    "  texx showstro",
    "  fill",
    "  stroke",
    "} bind def",
};

// The bytes of a text as the page draws them: the Symbol face's characters by their codes in
// the Symbol font, so that they print what the screen shows, every other one in Latin-1. The
// face is followed as the procedures above take the tags: "<G>" selects it, and "</G>",
// "<U>", "</U>", "<D>" and "</D>" each select the text's own font again.
std::string pageText(std::string_view text) {
  const std::u32string t = decodeText(text);
  std::string out;
  bool symbol = false;
  auto put = [&](char32_t c) {
    const unsigned char code = symbol ? symbolCode(c) : (c < 0x100 ? static_cast<unsigned char>(c) : 0);
    out.push_back(static_cast<char>(code == 0 ? '?' : code));
  };
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] != U'<') {
      put(t[i++]);
      continue;
    }
    out.push_back('<');
    const bool closing = ++i < t.size() && t[i] == U'/';
    if (closing) out.push_back(static_cast<char>(t[i++]));
    // As on the page, the letters U, D, G and H are tried in turn on the next character.
    for (char32_t letter : {U'U', U'D', U'G', U'H'}) {
      if (i >= t.size() || t[i] != letter) continue;
      if (letter == U'G') symbol = !closing;
      else if (letter != U'H') symbol = false;
      out.push_back(static_cast<char>(t[i++]));
    }
    if (i < t.size()) put(t[i++]);  // the character that closes the tag, not drawn
  }
  return out;
}

// A free-format number: seven significant digits with a blank each side.
std::string num(float v) { return fmt::format(" {:.7g} ", v); }

void line(std::string_view text) { ps::writeRaw(" " + std::string(text)); }

}  // namespace

PsStatus P_PSINIT(bool portrait) {
  PsStatus status = PSINIT(portrait);
  if (!status.ok()) return status;
  for (std::string_view l : kTextProcedures) line(l);
  return status;
}

void SRENDER(float x, float y, float hgt, std::string_view text, float ang, int n, float xc) {
  const float fs = 2.8346457f * hgt / 0.6f;
  const std::string size = num(fs);
  // Escaped so that a lone parenthesis or backslash cannot end the string early.
  std::string escaped;
  for (char c : pageText(text.substr(0, std::min(text.size(), static_cast<std::size_t>(std::max(n, 0)))))) {
    if (c == '(' || c == ')' || c == '\\') escaped += '\\';
    escaped += c;
  }
  line("gsave");
  line(num(x) + " inch " + num(y) + " inch translate");
  line(num(ang) + " rotate");
  line("0 0 moveto");
  line("/cfont currentfont def");
  line("/setbasefont{ " + size);
  line(" Setf /fak 1.0 def} bind def");
  line("/setnsma{0.6 " + size);
  line("  mul Setf /fak 0.6 def} bind def");
  line("/setnti  { fak " + size);
  line(" mul  Setf} bind def");
  line("/setgreek{/Symbol      findfont fak " + size);
  line(" mul scalefont setfont} bind def");
  line("/ulift " + size + " 0.5 mul def");
  line("/dlift " + size + " 0.2 mul def");
  line("/isp   " + size + " 0.1 mul def");
  line("(" + escaped + "!)");
  line(num(xc) + " shows");
  line("grestore");
}

}  // namespace vexa
