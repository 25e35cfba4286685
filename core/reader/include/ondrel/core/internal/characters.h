// Characters the reader refuses by name: the invisible ones, which the user cannot see, and the
// look-alikes of the notation's own marks, which the user cannot tell from them. Both are named
// by their code points in messages, since printing them would show nothing or the wrong thing.
#pragma once

namespace ondrel::core {
inline namespace v4 {

// Controls (tab aside, which separates cells), format characters such as the zero-width space
// and joiners, the byte-order mark and the line and paragraph separators.
constexpr bool IsInvisibleCharacter(char32_t c) {
  return (c < 0x20 && c != '\t') || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xAD ||
         c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
         (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF;
}

// The ASCII character that `c` is easily taken for, where the reader does not take it as that;
// 0 for any other character.
constexpr char LookAlikeOf(char32_t c) {
  switch (c) {
    case 0x2010:  // hyphen
    case 0x2011:  // non-breaking hyphen
    case 0x2012:  // figure dash
    case 0x2014:  // em dash
    case 0x2015:  // horizontal bar
    case 0x2043:  // hyphen bullet
    case 0xFE58:  // small em dash
    case 0xFE63:  // small hyphen-minus
    case 0xFF0D:  // fullwidth hyphen-minus
      return '-';
    case 0xFF0F:  // fullwidth solidus
    case 0x29F8:  // big solidus
      return '/';
    case 0x2018:  // left single quotation mark
    case 0x201B:  // single high-reversed-9 quotation mark
    case 0x00B4:  // acute accent
    case 0x02B9:  // modifier letter prime
    case 0x02BC:  // modifier letter apostrophe
    case 0xFF07:  // fullwidth apostrophe
      return '\'';
    case 0x201C:  // left double quotation mark
    case 0x201E:  // double low-9 quotation mark
    case 0x201F:  // double high-reversed-9 quotation mark
    case 0x02BA:  // modifier letter double prime
    case 0x02DD:  // double acute accent
    case 0xFF02:  // fullwidth quotation mark
      return '"';
    case 0xFF0E:  // fullwidth full stop
    case 0x2024:  // one dot leader
      return '.';
    case 0xFF0C:  // fullwidth comma
    case 0x201A:  // single low-9 quotation mark
      return ',';
    default:
      break;
  }
  if (c >= 0xFF10 && c <= 0xFF19) return static_cast<char>('0' + (c - 0xFF10));  // fullwidth
  return 0;
}

}  // namespace v4
}  // namespace ondrel::core
