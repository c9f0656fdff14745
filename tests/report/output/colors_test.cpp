// Colour texts: pairs, SET COLOR style texts, single colours in both
// forms, the texts colours read back as, and the palette's fill rule.
#include "report/output/colors.h"

#include <gtest/gtest.h>

#include "engine/compiler/name_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/short_commands.h"
#include "engine/services/output.h"
#include "host/os/gdi.h"

namespace vorn {
namespace {

class Colors : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitNameTable();
    InitColorTable();
  }
  // The error a call raises, 0 for none.
  template <typename Call>
  static unsigned ErrorOf(Call call, std::u16string* argument = nullptr) {
    try {
      call();
    } catch (const RuntimeError& e) {
      if (argument) *argument = e.argument;
      return e.number;
    }
    return 0;
  }
};

TEST_F(Colors, TheBuiltInEntriesAreTheLetterColoursAndTheButtonColours) {
  const OutputColors& palette = OutputColorTable();
  EXPECT_EQ(palette.colors[0], 0x000000u);
  EXPECT_EQ(palette.colors[1], 0x800000u);
  EXPECT_EQ(palette.colors[7], 0xC0C0C0u);
  EXPECT_EQ(palette.colors[8], 0x808080u);
  EXPECT_EQ(palette.colors[12], 0x0000FFu);
  EXPECT_EQ(palette.colors[15], 0xFFFFFFu);
  EXPECT_EQ(palette.colors[16], GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(palette.colors[17], GetSysColor(COLOR_BTNTEXT));
}

// One table over the four readers: a pair's colours, a style text's
// indexes, a single colour in the plain and the web form (nothing: refused).
TEST_F(Colors, TextsReadAsPairsStylesAndSingleColours) {
  const uint32_t kNone = 0xDEADBEEF;
  struct Case {
    std::u16string_view text;
    uint32_t foreground, background;  // ParseColorPair
    int specForeground, specBackground;  // ParseColorSpec, -1: error 302
    uint32_t plain, web;                 // ParseColorName, TryParseColorName
  };
  const uint32_t face = GetSysColor(COLOR_BTNFACE);
  const Case cases[] = {
      // text          pair                     spec      plain      web
      {u"W+/B",        0xFFFFFF, 0x800000,      15, 1,    kNone,     kNone},
      {u"BG",          0x808000, 0x808000,      3, 0,     0x808000,  0x808000},
      {u"GB",          0x808000, 0x808000,      3, 0,     0x808000,  0x808000},
      {u"N+",          0x808080, 0x808080,      8, 0,     0x808080,  0x808080},
      {u"*R",          0x0000FF, 0x0000FF,      12, 0,    0x0000FF,  0x0000FF},
      {u"gr+/n",       0x00FFFF, 0x000000,      14, 0,    kNone,     kNone},
      {u"  RB / W ",   0x800080, 0xC0C0C0,      5, 7,     kNone,     kNone},
      {u"0x0000FF",    0x0000FF, 0x0000FF,      12, 0,    0x0000FF,  0x0000FF},
      {u"White",       0xFFFFFF, 0xFFFFFF,      15, 0,    0xFFFFFF,  0xFFFFFF},
      {u"WHITE",       0xFFFFFF, 0xFFFFFF,      15, 0,    0xFFFFFF,  0xFFFFFF},
      {u"navy/silver", 0x800000, 0xC0C0C0,      1, 7,     kNone,     kNone},
      {u"btnface",     face, face,              7, 0,     face,      face},   // light grey: entry 7
      {u"",            face, face,              7, 0,     face,      face},
      {u"T",           0x808080, 0x808080,      8, 0,     0x808080,  0x808080},
      {u"X",           0, 0,                    0, 0,     kNone,     kNone},
      {u"x",           0, 0,                    0, 0,     kNone,     kNone},
  };
  for (const Case& c : cases) {
    const std::u16string text(c.text);
    const std::string label(text.begin(), text.end());
    uint32_t fg = 1, bg = 1;
    if (c.text != u"X" && c.text != u"x") {
      ParseColorPair(c.text, fg, bg);
      EXPECT_EQ(fg, c.foreground) << label;
      EXPECT_EQ(bg, c.background) << label;
    }
    uint8_t spec[2] = {99, 99};
    ParseColorSpec(c.text, spec);
    EXPECT_EQ(spec[0], c.specForeground) << label;
    EXPECT_EQ(spec[1], c.specBackground) << label;
    EXPECT_EQ(ParseColorName(c.text, false).value_or(kNone), c.plain) << label;
    EXPECT_EQ(TryParseColorName(c.text, false).value_or(kNone), c.web) << label;
  }
}

TEST_F(Colors, TheWebFormReadsHashAsRedGreenBlue) {
  EXPECT_EQ(TryParseColorName(u"#0000FF", true), 0xFF0000u);
  EXPECT_EQ(TryParseColorName(u"#FF8000", true), 0x0080FFu);
  EXPECT_EQ(ParseColorName(u"#0000FF", false), std::nullopt);
  std::u16string argument;
  EXPECT_EQ(ErrorOf([] { ParseColorName(u"#0000FF", true); }, &argument), 302u);
  EXPECT_EQ(argument, u"#0000FF");
  // The flag is down again after the web form, also when an error passed through.
  EXPECT_EQ(ErrorOf([] { TryParseColorName(u"#12G", true); }), 302u);
  EXPECT_EQ(ParseColorName(u"#0000FF", false), std::nullopt);
}

// Letter codes that repeat or mix what may not mix, unknown words and bad
// hexadecimal texts (a letter past F, a sign, no digits, more digits than a
// colour holds) are no colours: 302 naming the text, or nothing where the
// caller asked for no error; never an exception of a number reader.
TEST_F(Colors, BadTextsRaiseTheirErrors) {
  for (std::u16string_view text : {u"BB", u"NW", u"++R", u"WN", u"NR", u"TT", u"nosuchcolour"}) {
    const std::u16string t(text);
    std::u16string argument;
    EXPECT_EQ(ParseColorName(text, false), std::nullopt) << std::string(t.begin(), t.end());
    EXPECT_EQ(ErrorOf([&] { ParseColorName(text, true); }, &argument), 302u);
    EXPECT_EQ(argument, t);
    uint8_t spec[2];
    EXPECT_EQ(ErrorOf([&] { ParseColorSpec(text, spec); }), 302u);
  }
  for (std::u16string_view text : {u"0xG0", u"0x-1", u"0x", u"0X", u"0x123456789", u"0x+F"}) {
    const std::u16string t(text);
    std::u16string argument;
    EXPECT_EQ(ErrorOf([&] { EXPECT_EQ(ParseColorName(text, false), std::nullopt); }), 0u) << std::string(t.begin(), t.end());
    EXPECT_EQ(ErrorOf([&] { ParseColorName(text, true); }, &argument), 302u);
    EXPECT_EQ(argument, t);
  }
  EXPECT_EQ(ParseColorName(u"0xFFFFFFFF", false), 0xFFFFFFFFu);
  uint32_t fg, bg;
  EXPECT_EQ(ErrorOf([&] { ParseColorPair(u"W/0x1Z", fg, bg); }), 302u);
  uint8_t spec[2];
  EXPECT_EQ(ErrorOf([&] { ParseColorSpec(u"0xQ", spec); }), 302u);
  // "R*+" is bright once over; a second star is not.
  EXPECT_EQ(ParseColorName(u"R*+", false), 0x0000FFu);
  EXPECT_EQ(ParseColorName(u"R**", false), std::nullopt);
}

TEST_F(Colors, ThePairCacheNeverAnswersForAnotherTextOrAFailedOne) {
  uint32_t fg = 0, bg = 0;
  ParseColorPair(u"R/G", fg, bg);
  ParseColorPair(u"R/G", fg, bg);
  EXPECT_EQ(fg, 0x000080u);
  EXPECT_EQ(bg, 0x008000u);
  ParseColorPair(u"g/r", fg, bg);
  EXPECT_EQ(fg, 0x008000u);
  EXPECT_EQ(bg, 0x000080u);
  EXPECT_EQ(ErrorOf([&] { ParseColorPair(u"B/BB", fg, bg); }), 302u);
  EXPECT_EQ(ErrorOf([&] { ParseColorPair(u"B/BB", fg, bg); }), 302u);
  // A text past 80 characters is cut, not read beyond.
  std::u16string longText = u"W/N" + std::u16string(200, u' ');
  ParseColorPair(longText, fg, bg);
  EXPECT_EQ(fg, 0xC0C0C0u);
  EXPECT_EQ(bg, 0x000000u);
}

TEST_F(Colors, DefinedColoursAreFoundByNameAndReadBackByName) {
  const uint16_t sky = NameTableIntern(u"SKYTONE", 7);
  const int entry = DefineColor(sky, 135, 206, 235);
  const uint32_t value = 135u | 206u << 8 | 235u << 16;
  EXPECT_EQ(ParseColorName(u"skytone", true), value);
  uint32_t fg = 0, bg = 0;
  ParseColorPair(u"SKYTONE/W+", fg, bg);
  EXPECT_EQ(fg, value);
  uint8_t spec[2];
  ParseColorSpec(u"W/skytone", spec);
  EXPECT_EQ(spec[1], entry);
  // skyblue is 0xEBCE87 too: the named colour answers first.
  EXPECT_EQ(LookupColorName(value, false), u"skyblue");
  const uint16_t deep = NameTableIntern(u"DEEPTONE", 8);
  const int deepEntry = DefineColor(deep, 1, 2, 3);
  EXPECT_GT(deepEntry, 15);
  EXPECT_EQ(LookupColorName(0x030201, true), u"DEEPTONE");
  // A redefinition is seen at once, not through the pair cache.
  ParseColorPair(u"DEEPTONE", fg, bg);
  DefineColor(deep, 4, 5, 6);
  ParseColorPair(u"DEEPTONE", fg, bg);
  EXPECT_EQ(fg, 0x060504u);
  // "BB" is a colour once DEFINE COLOR named it.
  DefineColor(NameTableIntern(u"BB", 2), 9, 9, 9);
  EXPECT_EQ(ParseColorName(u"BB", true), 0x090909u);
}

TEST_F(Colors, ColoursReadBackAsTheirShortestText) {
  struct Case {
    uint32_t color;
    bool hexPrefix;
    std::u16string_view text;
  };
  const Case cases[] = {
      {0x808080, false, u"gray"},
      {0x800000, false, u"navy"},
      {0xD3D3D3, false, u"lightgrey"},
      {0xFFFF00, false, u"aqua"},
      {0x01000080, false, u"R"},       // the names compare all 32 bits, the palette 24
      {0x01808080, false, u"N+"},
      {0x0100FFFF, false, u"RG+"},
      {0x123456, false, u"123456"},
      {0x00000F, true, u"0xf"},
      {0x0ABCDE, true, u"0xabcde"},
  };
  for (const Case& c : cases) EXPECT_EQ(LookupColorName(c.color, c.hexPrefix), c.text) << c.color;
}

// The first 237 distinct new colours take entries 18 to 254, every later one
// entry 255, never an entry of the built-in colours; a colour already held
// answers its entry.
TEST_F(Colors, AFullPaletteReusesItsLastEntry) {
  OutputColors& palette = OutputColorTable();
  const uint8_t start = palette.nextFree;
  EXPECT_EQ(AddColorToTable(0x0000FF), 12);
  EXPECT_EQ(AddColorToTable(0xAB0000FF), 12);  // only 24 bits count
  uint32_t color = 0x100001;
  for (int expected = start; expected <= 254; ++expected, ++color) EXPECT_EQ(AddColorToTable(color), expected);
  EXPECT_EQ(AddColorToTable(0x100001), start);
  EXPECT_EQ(AddColorToTable(0x200001), 255);
  EXPECT_EQ(AddColorToTable(0x200002), 255);
  EXPECT_EQ(palette.colors[255], 0x200002u);
  // DEFINE COLOR shares the counter: the built-in colours stay.
  EXPECT_EQ(DefineColor(NameTableIntern(u"LATE", 4), 1, 1, 1), 255);
  EXPECT_EQ(palette.colors[0], 0x000000u);
  EXPECT_EQ(palette.colors[17], GetSysColor(COLOR_BTNTEXT));
}

TEST_F(Colors, NamesAndAreas) {
  EXPECT_TRUE(IsColorName(u"Lightgrey"));
  EXPECT_FALSE(IsColorName(u"lightgray"));
  EXPECT_FALSE(IsColorName(u"grey"));
  uint32_t color = 0;
  EXPECT_TRUE(LookupColorTable(u"DarkSlateGray", color));
  EXPECT_EQ(color, 0x4F4F2Fu);
  EXPECT_TRUE(LookupSysColorName(u"highlightText", color));
  EXPECT_EQ(color, GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_FALSE(LookupSysColorName(u"highlights", color));
  std::vector<std::u16string> names;
  std::vector<unsigned> strings;
  ListColorAreaNames(names, strings);
  ASSERT_EQ(names.size(), 23u);
  ASSERT_EQ(strings.size(), 23u);
  EXPECT_EQ(names[2], u"InfoBk");
  EXPECT_EQ(strings[2], 20641u);
  EXPECT_EQ(names[22], u"HighlightText");
  EXPECT_EQ(strings[22], 20640u);
  for (const std::u16string& name : names) EXPECT_TRUE(LookupSysColorName(name, color));
  EXPECT_EQ(SwapRedBlue(0x11223344), 0x11443322u);
}

}  // namespace
}  // namespace vorn
