/*
 * Turns colour texts into colour references or palette indexes, and colours back into texts. A
 * text is tried in a fixed order: hex digits, browser names, system colour areas, letter codes,
 * then DEFINE COLOR names. ParseColorPair yields two colours and remembers its last lasting
 * result, while ParseColorSpec yields two palette indexes and adds colours to the palette as
 * needed. Both work on the shared output palette, so InitColorTable has to fill its first 18
 * entries before letter codes give their colours. TryParseColorName accepts # texts too, through a
 * flag that is set for the length of the call.
 */
#include "report/output/colors.h"

#include <iterator>
#include <unordered_map>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/short_commands.h"
#include "engine/services/output.h"
#include "host/os/gdi.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

// A colour as the web writes it (red, green, blue) turned into a colour reference.
constexpr uint32_t WebColor(uint32_t rgb) { return SwapRedBlue(rgb); }

// Names have to be in lower case here, because lookups lower the text asked for and then compare
// exactly.
struct NamedColor {
  std::u16string_view name;
  uint32_t color;
};
// The named colours: the classic browser list, greys spelt "gray" but for
// "lightgrey". Several names may share a value; the first row answers for it.
constexpr NamedColor kNamedColors[] = {
    // name                    colour
    {u"aliceblue",             WebColor(0xF0F8FF)},
    {u"antiquewhite",          WebColor(0xFAEBD7)},
    {u"aqua",                  WebColor(0x00FFFF)},
    {u"aquamarine",            WebColor(0x7FFFD4)},
    {u"azure",                 WebColor(0xF0FFFF)},
    {u"beige",                 WebColor(0xF5F5DC)},
    {u"bisque",                WebColor(0xFFE4C4)},
    {u"black",                 WebColor(0x000000)},
    {u"blanchedalmond",        WebColor(0xFFEBCD)},
    {u"blue",                  WebColor(0x0000FF)},
    {u"blueviolet",            WebColor(0x8A2BE2)},
    {u"brown",                 WebColor(0xA52A2A)},
    {u"burlywood",             WebColor(0xDEB887)},
    {u"cadetblue",             WebColor(0x5F9EA0)},
    {u"chartreuse",            WebColor(0x7FFF00)},
    {u"chocolate",             WebColor(0xD2691E)},
    {u"coral",                 WebColor(0xFF7F50)},
    {u"cornflowerblue",        WebColor(0x6495ED)},
    {u"cornsilk",              WebColor(0xFFF8DC)},
    {u"crimson",               WebColor(0xDC143C)},
    {u"cyan",                  WebColor(0x00FFFF)},
    {u"darkblue",              WebColor(0x00008B)},
    {u"darkcyan",              WebColor(0x008B8B)},
    {u"darkgoldenrod",         WebColor(0xB8860B)},
    {u"darkgray",              WebColor(0xA9A9A9)},
    {u"darkgreen",             WebColor(0x006400)},
    {u"darkkhaki",             WebColor(0xBDB76B)},
    {u"darkmagenta",           WebColor(0x8B008B)},
    {u"darkolivegreen",        WebColor(0x556B2F)},
    {u"darkorange",            WebColor(0xFF8C00)},
    {u"darkorchid",            WebColor(0x9932CC)},
    {u"darkred",               WebColor(0x8B0000)},
    {u"darksalmon",            WebColor(0xE9967A)},
    {u"darkseagreen",          WebColor(0x8FBC8F)},
    {u"darkslateblue",         WebColor(0x483D8B)},
    {u"darkslategray",         WebColor(0x2F4F4F)},
    {u"darkturquoise",         WebColor(0x00CED1)},
    {u"darkviolet",            WebColor(0x9400D3)},
    {u"deeppink",              WebColor(0xFF1493)},
    {u"deepskyblue",           WebColor(0x00BFFF)},
    {u"dimgray",               WebColor(0x696969)},
    {u"dodgerblue",            WebColor(0x1E90FF)},
    {u"firebrick",             WebColor(0xB22222)},
    {u"floralwhite",           WebColor(0xFFFAF0)},
    {u"forestgreen",           WebColor(0x228B22)},
    {u"fuchsia",               WebColor(0xFF00FF)},
    {u"gainsboro",             WebColor(0xDCDCDC)},
    {u"ghostwhite",            WebColor(0xF8F8FF)},
    {u"gold",                  WebColor(0xFFD700)},
    {u"goldenrod",             WebColor(0xDAA520)},
    {u"gray",                  WebColor(0x808080)},
    {u"green",                 WebColor(0x008000)},
    {u"greenyellow",           WebColor(0xADFF2F)},
    {u"honeydew",              WebColor(0xF0FFF0)},
    {u"hotpink",               WebColor(0xFF69B4)},
    {u"indianred",             WebColor(0xCD5C5C)},
    {u"indigo",                WebColor(0x4B0082)},
    {u"ivory",                 WebColor(0xFFFFF0)},
    {u"khaki",                 WebColor(0xF0E68C)},
    {u"lavender",              WebColor(0xE6E6FA)},
    {u"lavenderblush",         WebColor(0xFFF0F5)},
    {u"lawngreen",             WebColor(0x7CFC00)},
    {u"lemonchiffon",          WebColor(0xFFFACD)},
    {u"lightblue",             WebColor(0xADD8E6)},
    {u"lightcoral",            WebColor(0xF08080)},
    {u"lightcyan",             WebColor(0xE0FFFF)},
    {u"lightgoldenrodyellow",  WebColor(0xFAFAD2)},
    {u"lightgreen",            WebColor(0x90EE90)},
    {u"lightgrey",             WebColor(0xD3D3D3)},
    {u"lightpink",             WebColor(0xFFB6C1)},
    {u"lightsalmon",           WebColor(0xFFA07A)},
    {u"lightseagreen",         WebColor(0x20B2AA)},
    {u"lightskyblue",          WebColor(0x87CEFA)},
    {u"lightslategray",        WebColor(0x778899)},
    {u"lightsteelblue",        WebColor(0xB0C4DE)},
    {u"lightyellow",           WebColor(0xFFFFE0)},
    {u"lime",                  WebColor(0x00FF00)},
    {u"limegreen",             WebColor(0x32CD32)},
    {u"linen",                 WebColor(0xFAF0E6)},
    {u"magenta",               WebColor(0xFF00FF)},
    {u"maroon",                WebColor(0x800000)},
    {u"mediumaquamarine",      WebColor(0x66CDAA)},
    {u"mediumblue",            WebColor(0x0000CD)},
    {u"mediumorchid",          WebColor(0xBA55D3)},
    {u"mediumpurple",          WebColor(0x9370DB)},
    {u"mediumseagreen",        WebColor(0x3CB371)},
    {u"mediumslateblue",       WebColor(0x7B68EE)},
    {u"mediumspringgreen",     WebColor(0x00FA9A)},
    {u"mediumturquoise",       WebColor(0x48D1CC)},
    {u"mediumvioletred",       WebColor(0xC71585)},
    {u"midnightblue",          WebColor(0x191970)},
    {u"mintcream",             WebColor(0xF5FFFA)},
    {u"mistyrose",             WebColor(0xFFE4E1)},
    {u"moccasin",              WebColor(0xFFE4B5)},
    {u"navajowhite",           WebColor(0xFFDEAD)},
    {u"navy",                  WebColor(0x000080)},
    {u"oldlace",               WebColor(0xFDF5E6)},
    {u"olive",                 WebColor(0x808000)},
    {u"olivedrab",             WebColor(0x6B8E23)},
    {u"orange",                WebColor(0xFFA500)},
    {u"orangered",             WebColor(0xFF4500)},
    {u"orchid",                WebColor(0xDA70D6)},
    {u"palegoldenrod",         WebColor(0xEEE8AA)},
    {u"palegreen",             WebColor(0x98FB98)},
    {u"paleturquoise",         WebColor(0xAFEEEE)},
    {u"palevioletred",         WebColor(0xDB7093)},
    {u"papayawhip",            WebColor(0xFFEFD5)},
    {u"peachpuff",             WebColor(0xFFDAB9)},
    {u"peru",                  WebColor(0xCD853F)},
    {u"pink",                  WebColor(0xFFC0CB)},
    {u"plum",                  WebColor(0xDDA0DD)},
    {u"powderblue",            WebColor(0xB0E0E6)},
    {u"purple",                WebColor(0x800080)},
    {u"red",                   WebColor(0xFF0000)},
    {u"rosybrown",             WebColor(0xBC8F8F)},
    {u"royalblue",             WebColor(0x4169E1)},
    {u"saddlebrown",           WebColor(0x8B4513)},
    {u"salmon",                WebColor(0xFA8072)},
    {u"sandybrown",            WebColor(0xF4A460)},
    {u"seagreen",              WebColor(0x2E8B57)},
    {u"seashell",              WebColor(0xFFF5EE)},
    {u"sienna",                WebColor(0xA0522D)},
    {u"silver",                WebColor(0xC0C0C0)},
    {u"skyblue",               WebColor(0x87CEEB)},
    {u"slateblue",             WebColor(0x6A5ACD)},
    {u"slategray",             WebColor(0x708090)},
    {u"snow",                  WebColor(0xFFFAFA)},
    {u"springgreen",           WebColor(0x00FF7F)},
    {u"steelblue",             WebColor(0x4682B4)},
    {u"tan",                   WebColor(0xD2B48C)},
    {u"teal",                  WebColor(0x008080)},
    {u"thistle",               WebColor(0xD8BFD8)},
    {u"tomato",                WebColor(0xFF6347)},
    {u"turquoise",             WebColor(0x40E0D0)},
    {u"violet",                WebColor(0xEE82EE)},
    {u"wheat",                 WebColor(0xF5DEB3)},
    {u"white",                 WebColor(0xFFFFFF)},
    {u"whitesmoke",            WebColor(0xF5F5F5)},
    {u"yellow",                WebColor(0xFFFF00)},
    {u"yellowgreen",           WebColor(0x9ACD32)},
};
// A row lost or doubled by accident stops the build; a deliberate change to the table has to
// change this number too.
static_assert(std::size(kNamedColors) == 140);

// Holds the index rather than a colour, so that each lookup asks GetSysColor again and follows a
// change of the desktop colours.
struct SystemColorName {
  std::u16string_view name;
  int index;  // of the system colour
};
// The system colour areas, by their upper-case names.
constexpr SystemColorName kSystemColorNames[] = {
    // name                    system colour
    {u"SCROLLBAR",             COLOR_SCROLLBAR},
    {u"BACKGROUND",            COLOR_BACKGROUND},
    {u"ACTIVECAPTION",         COLOR_ACTIVECAPTION},
    {u"INACTIVECAPTION",       COLOR_INACTIVECAPTION},
    {u"MENU",                  COLOR_MENU},
    {u"WINDOW",                COLOR_WINDOW},
    {u"WINDOWFRAME",           COLOR_WINDOWFRAME},
    {u"MENUTEXT",              COLOR_MENUTEXT},
    {u"WINDOWTEXT",            COLOR_WINDOWTEXT},
    {u"CAPTIONTEXT",           COLOR_CAPTIONTEXT},
    {u"ACTIVEBORDER",          COLOR_ACTIVEBORDER},
    {u"INACTIVEBORDER",        COLOR_INACTIVEBORDER},
    {u"APPWORKSPACE",          COLOR_APPWORKSPACE},
    {u"HIGHLIGHT",             COLOR_HIGHLIGHT},
    {u"HIGHLIGHTTEXT",         COLOR_HIGHLIGHTTEXT},
    {u"BTNFACE",               COLOR_BTNFACE},
    {u"BTNSHADOW",             COLOR_BTNSHADOW},
    {u"GRAYTEXT",              COLOR_GRAYTEXT},
    {u"BTNTEXT",               COLOR_BTNTEXT},
    {u"INACTIVECAPTIONTEXT",   COLOR_INACTIVECAPTIONTEXT},
    {u"BTNHIGHLIGHT",          COLOR_BTNHIGHLIGHT},
    {u"INFOTEXT",              COLOR_INFOTEXT},
    {u"INFOBK",                COLOR_INFOBK},
};
static_assert(std::size(kSystemColorNames) == 23);

// Upper-cased, these names are the same 23 as in kSystemColorNames, so a name picked from the list
// can be read back by LookupSysColorName. A new area belongs in both tables.
struct ColorArea {
  std::u16string_view name;
  unsigned description;  // string number
};
// The colour areas a colour builder lists, in its order.
constexpr ColorArea kColorAreas[] = {
    // name                    description
    {u"Background",            20620},
    {u"AppWorkSpace",          20621},
    {u"InfoBk",                20641},
    {u"InfoText",              20642},
    {u"Window",                20622},
    {u"WindowText",            20623},
    {u"Menu",                  20624},
    {u"MenuText",              20625},
    {u"ActiveCaption",         20626},
    {u"InactiveCaption",       20627},
    {u"CaptionText",           20628},
    {u"InactiveCaptionText",   20629},
    {u"ActiveBorder",          20630},
    {u"InactiveBorder",        20631},
    {u"WindowFrame",           20632},
    {u"Scrollbar",             20633},
    {u"BtnFace",               20634},
    {u"BtnShadow",             20635},
    {u"BtnText",               20636},
    {u"BtnHighlight",          20637},
    {u"GrayText",              20638},
    {u"Highlight",             20639},
    {u"HighlightText",         20640},
};
static_assert(std::size(kColorAreas) == 23);

// The palette's letter-code colours 0 to 15: bit 1 blue, 2 green, 4 red, 8 bright.
constexpr uint32_t kLetterColors[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
// The letter code of palette entries 0 to 7 (8 to 15 add "+").
constexpr std::u16string_view kLetterCodes[8] = {u"N", u"B", u"G", u"GB", u"R", u"RB", u"RG", u"W"};

// A longer text is cut at these lengths without an error, and what is left is then parsed.
constexpr size_t kPairTextLimit = 80, kSpecTextLimit = 254;

// Built once, on first use. The keys are views of the string literals in kNamedColors, which live
// as long as the program, so the map owns no text.
const std::unordered_map<std::u16string_view, uint32_t>& NamedColorMap() {
  static const std::unordered_map<std::u16string_view, uint32_t> map = [] {
    std::unordered_map<std::u16string_view, uint32_t> m;
    for (const NamedColor& row : kNamedColors) m.emplace(row.name, row.color);
    return m;
  }();
  return map;
}

// Set while a colour text is read in the web form.
bool webForm = false;

// What a colour text was read from: colours of the program's tables stay
// what they are, system colours and DEFINE COLOR colours may change.
struct ReadColor {
  // Holds a colour reference when ReadColorName fills it, but a palette index when SpecPartIndex
  // does.
  uint32_t color = 0;
  bool lasting = true;
};

// One entry only, filled by ParseColorPair and emptied by FreeColorTable. The flag is needed
// because an empty text would otherwise match the fresh entry and be answered with two zero
// colours.
struct PairCache {
  bool filled = false;
  std::u16string text;  // upper-cased, as parsed
  uint32_t foreground = 0, background = 0;
};
PairCache& TheCache() {
  static PairCache cache;
  return cache;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
// Changes a to z only, by the distance of 32 between the two ASCII cases: "g" is 103 and becomes
// "G", 71. Other characters come back as they are.
char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// Returns a view into the caller's text, which must therefore outlive the result; a text of
// nothing but blanks becomes empty.
std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The prefix alone is enough: "0x" without digits passes here and is turned down later by
// ParseHexColor.
bool StartsWithHexPrefix(std::u16string_view text) {
  return text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
}

struct LetterCode {
  // The letters B, G and R reach at most 7; 8 comes from T alone, and LetterCodeIndex leaves it at
  // 8 even when bright.
  int index;    // 0 to 8
  bool bright;  // "+" or "*"
};
// A letter code: blanks, I and U skipped; B G R add blue, green and red,
// each once and not after N, W or T; one of N (black), W (white) and T
// (entry 8), replacing the B G R before it; "+" and "*" once each, bright.
std::optional<LetterCode> ReadLetterCode(std::u16string_view text) {
  // As an example, "gr+" sets 2 for G and 4 for R, giving index 6 and bright. LetterCodeIndex
  // makes that 14, the bright yellow 0x00FFFF in the palette. A text made up only of skipped
  // characters, such as "I", is a valid code for index 0.
  LetterCode code{0, false};
  bool star = false, plus = false, base = false;
  unsigned seen = 0;
  for (char16_t c : text) {
    switch (AsciiUpper(c)) {
      case u' ': case u'I': case u'U': break;
      case u'*':
        if (star) return std::nullopt;
        star = code.bright = true;
        break;
      case u'+':
        if (plus) return std::nullopt;
        plus = code.bright = true;
        break;
      case u'B': case u'G': case u'R': {
        const unsigned bit = AsciiUpper(c) == u'B' ? 1 : AsciiUpper(c) == u'G' ? 2 : 4;
        if ((seen & bit) || base) return std::nullopt;
        seen |= bit;
        code.index |= static_cast<int>(bit);
        break;
      }
      case u'N': case u'W': case u'T':
        if (base) return std::nullopt;
        base = true;
        // The index is assigned here and not or-ed, so the order of letters matters: "BW" ends as
        // 7, whereas "WB" is refused by the B case because a base colour was already seen.
        code.index = AsciiUpper(c) == u'N' ? 0 : AsciiUpper(c) == u'W' ? 7 : 8;
        break;
      default: return std::nullopt;
    }
  }
  return code;
}

// The palette index of a letter code; bright moves a colour below 8 up by 8.
int LetterCodeIndex(const LetterCode& code) { return code.index + (code.bright && code.index < 8 ? 8 : 0); }

// The palette entry a DEFINE COLOR name is bound to.
std::optional<int> DefinedColorIndex(std::u16string_view name) {
  // A negative id has to be turned away before the cast to 16 bits, which would make -1 into 65535
  // and ask for a different name.
  const int id = NameTableFind(name);
  int index = 0;
  if (id >= 0 && DefinedColorLookup(static_cast<uint16_t>(id), index)) return index;
  return std::nullopt;
}

// The order of the attempts settles texts that could be read in two ways. A DEFINE COLOR name
// spelt like a letter code, RB for instance, is never looked up, since the letter code answers
// first.
std::optional<ReadColor> ReadColorName(std::u16string_view text, bool raiseErrors) {
  if (StartsWithHexPrefix(text) || (webForm && !text.empty() && text[0] == u'#')) {
    // A hex prefix commits the text to this branch: wrong digits make it fail here, and no name
    // lookup is tried afterwards.
    if (std::optional<uint32_t> value = ParseHexColor(text)) return ReadColor{*value};
    if (raiseErrors) ThrowRuntimeError(302, text);
    return std::nullopt;
  }
  uint32_t color = 0;
  // An empty text is answered with a system colour, which may change while the program runs, so
  // that answer is not marked as lasting.
  if (LookupColorTable(text, color)) return ReadColor{color, !text.empty()};
  if (LookupSysColorName(text, color)) return ReadColor{color, false};
  const OutputColors& palette = OutputColorTable();
  // The colour comes from the live palette and not from kLetterColors, so an entry changed since
  // InitColorTable shows in the result.
  if (std::optional<LetterCode> code = ReadLetterCode(text)) return ReadColor{palette.colors[LetterCodeIndex(*code)]};
  if (std::optional<int> index = DefinedColorIndex(text)) return ReadColor{palette.colors[*index], false};
  if (raiseErrors) ThrowRuntimeError(302, text);
  return std::nullopt;
}

// The palette index of one part of a SET COLOR style text.
ReadColor SpecPartIndex(std::u16string_view part) {
  // Hex values, browser names and system colours have no palette index of their own, so
  // AddColorToTable finds or makes one. Letter codes and DEFINE COLOR names already stand for an
  // entry, and their index is returned directly.
  uint32_t color = 0;
  if (StartsWithHexPrefix(part)) {
    const std::optional<uint32_t> value = ParseHexColor(part);
    // The next line dereferences the value, which relies on ThrowRuntimeError not returning.
    if (!value) ThrowRuntimeError(302, part);
    return ReadColor{static_cast<uint32_t>(AddColorToTable(*value))};
  }
  if (LookupColorTable(part, color) || LookupSysColorName(part, color))
    return ReadColor{static_cast<uint32_t>(AddColorToTable(color))};
  if (std::optional<LetterCode> code = ReadLetterCode(part))
    return ReadColor{static_cast<uint32_t>(LetterCodeIndex(*code))};
  if (std::optional<int> index = DefinedColorIndex(part)) return ReadColor{static_cast<uint32_t>(*index)};
  ThrowRuntimeError(302, part);
  return {};
}

// A text cut to its limit after leading blanks, then upper-cased.
std::u16string UpperCopy(std::u16string_view text, size_t limit) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return UpperText(text.substr(0, limit));
}

std::u16string LowerHex(uint32_t value, bool hexPrefix) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string digits;
  // The lowest digit comes out first, so each one is put in front of those before it: 0x1A gives
  // "a", then "1a". Testing at the end of the loop lets zero produce "0" instead of an empty text,
  // and no leading zeros are added.
  do {
    digits.insert(digits.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value);
  return hexPrefix ? u"0x" + digits : digits;
}

}  // namespace

void InitColorTable() {
  OutputColors& palette = OutputColorTable();
  for (int i = 0; i < 16; ++i) palette.colors[i] = kLetterColors[i];
  // Entries 16 and 17 are copies taken at this moment; a later change of the system colours does
  // not reach them through this code.
  palette.colors[16] = GetSysColor(COLOR_BTNFACE);
  palette.colors[17] = GetSysColor(COLOR_BTNTEXT);
  // Called for its side effect: the name map is built now and not during the first lookup.
  NamedColorMap();
}

// Drops just the remembered pair, so the next ParseColorPair reads its text anew. The palette and
// the name map stay as they are.
void FreeColorTable() { TheCache() = PairCache{}; }

int AddColorToTable(uint32_t color) {
  // The top byte is no part of the colour and would defeat the comparison: 0x010000FF and 0x0000FF
  // have to share one entry.
  color &= 0xFFFFFF;
  OutputColors& palette = OutputColorTable();
  // Searching first keeps repeated requests for one colour from using up entries; the lowest
  // matching index wins, so a colour that a letter code also has maps to the letter's entry.
  for (int i = 0; i < palette.nextFree; ++i)
    if ((palette.colors[i] & 0xFFFFFF) == color) return i;
  const uint8_t index = palette.TakeEntry();
  palette.colors[index] = color;
  return index;
}

bool LookupColorTable(std::u16string_view name, uint32_t& color) {
  // This counts as a success, so an empty half of a pair is no error: "/W" gives the button face
  // colour as foreground.
  if (name.empty()) {
    color = GetSysColor(COLOR_BTNFACE);
    return true;
  }
  const auto& map = NamedColorMap();
  const auto at = map.find(LowerText(name));
  if (at == map.end()) return false;
  color = at->second;
  return true;
}

// Leaves the colour untouched when no row matches, so callers can go on to the next kind of name.
bool LookupSysColorName(std::u16string_view name, uint32_t& color) {
  const std::u16string upper = UpperText(name);
  for (const SystemColorName& row : kSystemColorNames)
    if (row.name == upper) {
      color = GetSysColor(row.index);
      return true;
    }
  return false;
}

// Knows browser names only. Unlike LookupColorTable it says no to an empty text, and system areas
// and letter codes do not count either.
bool IsColorName(std::u16string_view name) { return NamedColorMap().count(LowerText(name)) > 0; }

std::optional<uint32_t> ParseHexColor(std::u16string_view text) {
  // Outside the web form a # is not stripped, so it reaches the digit loop and makes the text fail
  // there.
  const bool web = webForm && !text.empty() && text[0] == u'#';
  text.remove_prefix(web ? 1 : StartsWithHexPrefix(text) ? 2 : 0);
  // No digits, a sign, a letter past F or more digits than a colour holds:
  // not a colour (never an exception from a number reader).
  if (text.empty() || text.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char16_t c : text) {
    c = AsciiUpper(c);
    uint32_t digit = 0;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      return std::nullopt;
    // Each digit moves the earlier ones up by four bits; the limit of eight digits fills the 32
    // bits exactly, so nothing is shifted out.
    value = value * 16 + digit;
  }
  // Web digits run red, green, blue, while a colour reference keeps red in the low byte. "#FF8000"
  // therefore becomes 0x0080FF, but "0xFF8000" is taken as a colour reference already and stays
  // 0xFF8000.
  return web ? SwapRedBlue(value) : value;
}

std::optional<uint32_t> ParseColorName(std::u16string_view text, bool raiseErrors) {
  if (std::optional<ReadColor> read = ReadColorName(text, raiseErrors)) return read->color;
  return std::nullopt;
}

std::optional<uint32_t> TryParseColorName(std::u16string_view text, bool raiseErrors) {
  // The destructor clears the flag even when ParseColorName throws; left set, it would make later
  // plain calls accept # texts.
  struct WebForm {
    WebForm() { webForm = true; }
    ~WebForm() { webForm = false; }
  } web;
  return ParseColorName(text, raiseErrors);
}

void ParseColorPair(std::u16string_view text, uint32_t& foreground, uint32_t& background) {
  PairCache& cache = TheCache();
  // The same text again is the common case: an exact match spares the collation.
  if (cache.filled && (text == cache.text || StrCollate(text, cache.text) == 0)) {
    foreground = cache.foreground;
    background = cache.background;
    return;
  }
  std::u16string copy = UpperCopy(text, kPairTextLimit);
  // Only the first slash divides the text. In "R/W/B" the second half is "W/B", which is no letter
  // code because of its slash.
  const size_t slash = copy.find(u'/');
  const std::u16string_view whole(copy);
  // Errors are asked for, so a failed read throws and the optional can be dereferenced. Without a
  // slash, substr takes the whole text, and the one colour serves as background as well.
  const ReadColor front = *ReadColorName(TrimBlanks(whole.substr(0, slash)), true);
  const ReadColor back =
      slash == std::u16string::npos ? front : *ReadColorName(TrimBlanks(whole.substr(slash + 1)), true);
  // Written only after both halves were read, so a text that fails leaves the caller's colours
  // alone. With the palette as InitColorTable fills it, "W+/B" gives 0xFFFFFF from entry 15 and
  // 0x800000 from entry 1.
  foreground = front.color;
  background = back.color;
  // Colours that may change later (system colours, DEFINE COLOR names) are
  // read again each time; a text that failed is never remembered.
  if (front.lasting && back.lasting)
    cache = PairCache{true, std::move(copy), foreground, background};
}

void ParseColorSpec(std::u16string_view text, uint8_t pair[2]) {
  // X is special only as the entire text. As one half of a pair it goes to SpecPartIndex, where it
  // is no letter code.
  if (TrimBlanks(text) == u"X" || TrimBlanks(text) == u"x") {
    pair[0] = pair[1] = 0;
    return;
  }
  const std::u16string copy = UpperCopy(text, kSpecTextLimit);
  const size_t slash = copy.find(u'/');
  const std::u16string_view whole(copy);
  const uint8_t foreground = static_cast<uint8_t>(SpecPartIndex(TrimBlanks(whole.substr(0, slash))).color);
  // Without a slash the background is entry 0, unlike ParseColorPair, which repeats the
  // foreground. "GR+/B" gives 14 and 1, "GR+" gives 14 and 0.
  const uint8_t background =
      slash == std::u16string::npos ? 0 : static_cast<uint8_t>(SpecPartIndex(TrimBlanks(whole.substr(slash + 1))).color);
  // Both parts are complete before either is stored, so an error in the second leaves the pair
  // unchanged, though a palette entry taken for the first remains.
  pair[0] = foreground;
  pair[1] = background;
}

std::u16string LookupColorName(uint32_t color, bool hexPrefix) {
  // Names are compared over all 32 bits but palette entries over the low 24. So 0x0000FF is "red",
  // while 0x010000FF misses the names, matches palette entry 12 and comes out as "R+": 12 & 7 is
  // 4, the code R, and 12 is at least 8.
  for (const NamedColor& row : kNamedColors)
    if (row.color == color) return std::u16string(row.name);
  const OutputColors& palette = OutputColorTable();
  int index = -1;
  for (int i = 0; i < 255 && index < 0; ++i)
    if ((palette.colors[i] & 0xFFFFFF) == (color & 0xFFFFFF)) index = i;
  if (index >= 16) {
    // Entries from 16 on have no letter code; one without a DEFINE COLOR name ends up as hex text
    // below.
    const int nameId = DefinedColorNameId(index);
    if (const char16_t* name = nameId >= 0 ? NameTableText(static_cast<uint16_t>(nameId)) : nullptr) return name;
  } else if (index >= 0) {
    std::u16string code(kLetterCodes[index & 7]);
    if (index >= 8) code += u'+';
    return code;
  }
  // The digits are those of the colour reference, not in web order. 0x010203 becomes "0x10203",
  // which ParseHexColor reads back to the same value; without the prefix ReadColorName would not
  // take it as hex.
  return LowerHex(color, hexPrefix);
}

// Keeps the table's order and lists names that share a value separately: aqua and cyan both
// appear, although LookupColorName answers aqua for either.
std::vector<NamedColorEntry> ListNamedColors() {
  std::vector<NamedColorEntry> out;
  out.reserve(std::size(kNamedColors));
  for (const NamedColor& row : kNamedColors) out.push_back({row.name, row.color});
  return out;
}

// Appends to both lists without clearing them, so a name and its string number share a position
// only if the lists were equally long on entry.
void ListColorAreaNames(std::vector<std::u16string>& names, std::vector<unsigned>& stringNumbers) {
  for (const ColorArea& row : kColorAreas) names.emplace_back(row.name);
  for (const ColorArea& row : kColorAreas) stringNumbers.push_back(row.description);
}

}  // namespace vorn
