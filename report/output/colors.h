// Colour texts: every colour a program or a designer writes as text passes
// here (colour properties "foreground/background", SET COLOR style
// attribute texts, the colours of formatted HTML text). Colours are
// colour references (red in the low byte, then green, then blue) or indexes
// of the program's 256-entry palette, the engine's output colour table.
// Notations, tried in this order: "0x" with hexadecimal digits (blue, green,
// red; in the web form also "#" with red, green, blue), a named colour (any
// case; the empty text is the button face), a system colour area name, a
// letter code (N B G R W T with + or * for bright) or a colour DEFINE COLOR
// named. UI thread only.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// Fills the palette's built-in entries 0 to 17 (the sixteen letter-code
// colours, then the button face and button text colours of start-up).
// Called by every front end's start-up.
void InitColorTable();
// Drops the pair cache (the palette lives as long as the program).
void FreeColorTable();

// The palette index of a colour (low 24 bits): an entry that holds it, else
// the next free entry; a full palette reuses entry 255.
int AddColorToTable(uint32_t color);

// A named colour; the empty name is the button-face colour.
bool LookupColorTable(std::u16string_view name, uint32_t& color);
// A system colour area ("BTNFACE", "WINDOWTEXT", ...): its colour now.
bool LookupSysColorName(std::u16string_view name, uint32_t& color);
bool IsColorName(std::u16string_view name);

// "0x" (or "#" in the web form) and one to eight hexadecimal digits; any
// other text answers nothing (the callers raise 302 naming it).
std::optional<uint32_t> ParseHexColor(std::u16string_view text);
// A colour text; an unknown colour raises 302 with the text, or answers
// nothing without raiseErrors. A bad hexadecimal digit raises 164 always.
std::optional<uint32_t> ParseColorName(std::u16string_view text, bool raiseErrors);
// The same in the web form, where "#rrggbb" is a colour too.
std::optional<uint32_t> TryParseColorName(std::u16string_view text, bool raiseErrors);

// "foreground/background" (one colour: both) as colour references; the last
// text parsed is remembered with its pair, as paint code asks again and again.
void ParseColorPair(std::u16string_view text, uint32_t& foreground, uint32_t& background);
// A SET COLOR style area "foreground/background" as palette indexes: pair[0]
// the foreground, pair[1] the background ("X" is (0, 0)).
void ParseColorSpec(std::u16string_view text, uint8_t pair[2]);

// The shortest text of a colour: its name, a DEFINE COLOR name for a palette
// entry above 15, the letter code of entries 0 to 15, else its hexadecimal
// digits in lower case ("0x" before them with hexPrefix).
std::u16string LookupColorName(uint32_t color, bool hexPrefix);

// The named colours (name and colour reference) in the table's order.
struct NamedColorEntry {
  std::u16string_view name;
  uint32_t color;
};
std::vector<NamedColorEntry> ListNamedColors();
// The colour areas a colour builder offers, with their description strings.
void ListColorAreaNames(std::vector<std::u16string>& names, std::vector<unsigned>& stringNumbers);

// The lowest and third bytes exchanged (a web RGB value to a colour reference and back).
constexpr uint32_t SwapRedBlue(uint32_t value) {
  return (value & 0xFF00FF00u) | (value & 0xFF) << 16 | (value >> 16 & 0xFF);
}

}  // namespace vorn
