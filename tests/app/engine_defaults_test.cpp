// The SET defaults from the user's locale and the font table of the
// settings file.
#include <gtest/gtest.h>

#include <map>

#include "app/font_settings.h"
#include "app/locale_defaults.h"
#include "app/startup/printer_fonts.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "host/os/locale_info.h"
#include "report/printing/printer_notifier.h"

namespace vorn {
namespace {

// Each row's map stands in for the system's locale, and a fact it lacks is answered with nullopt.
// LOCALE_ICURRENCY 3 with "kr" gives " kr" on the right, 2 with "Fr." gives "Fr. " on the left,
// and a twelve-letter symbol is cut to nine.
TEST(LocaleDefaults, FactsBecomeSetValues) {
  const struct {
    std::map<DWORD, std::u16string> facts;
    std::u16string currency;
    int currencyLeft, dateFormat, century;
  } rows[] = {
      {{{LOCALE_ICURRENCY, u"3"}, {LOCALE_SCURRENCY, u"kr"}}, u" kr", 0, kDateMdy, 1},
      {{{LOCALE_ICURRENCY, u"2"}, {LOCALE_SCURRENCY, u"Fr."}}, u"Fr. ", 1, kDateMdy, 1},
      {{{LOCALE_ICURRENCY, u"1"}, {LOCALE_SCURRENCY, u"ABCDEFGHIJKL"}}, u"ABCDEFGHI", 0, kDateMdy, 1},
      {{{LOCALE_IDATE, u"1"}, {LOCALE_ICENTURY, u"0"}}, u"$", 1, kDateDmy, 0},
      {{{LOCALE_IDATE, u"2"}}, u"$", 1, kDateYmd, 1},
  };
  const SetState saved = GetSetState();
  for (const auto& row : rows) {
    // Every row starts from the same state, so a value set by one row cannot pass for the result
    // of the next.
    GetSetState() = saved;
    // The last two rows give no currency fact and must find this sign untouched.
    GetSetState().currency = std::u16string(1, u'$');
    ReadWindowsLocaleSettings([&](DWORD fact) -> std::optional<std::u16string> {
      const auto at = row.facts.find(fact);
      if (at == row.facts.end()) return std::nullopt;
      return at->second;
    });
    const SetState& state = GetSetState();
    EXPECT_EQ(state.currency, row.currency);
    EXPECT_EQ(state.switches[kSetCurrency], row.currencyLeft);
    EXPECT_EQ(state.dateFormat, row.dateFormat);
    EXPECT_EQ(state.switches[kSetCentury], row.century);
  }
  // The state is shared beyond this test; the checks above are EXPECTs, so a failing row still
  // gets here.
  GetSetState() = saved;
}

// A size of 200 or 0 becomes 12, while 9 and 10 are kept. A value without a family gets the
// character '0', not the number zero.
TEST(FontSettings, ValuesBecomeFontRecords) {
  // Longer than a face may be: 40 letters come back as 31.
  const std::u16string longFace(40, u'f');
  const struct {
    std::u16string value;
    bool ok;
    std::u16string face;
    uint16_t size;
    uint8_t flags;
    char16_t family;
  } rows[] = {
      {u"Arial,200,BI", true, u"Arial", 12, kFontBold | kFontItalic, u'0'},
      {u"Arial,10,BI,SWISS", true, u"Arial", 10, kFontBold | kFontItalic, 0x20},
      {u"Arial,9,roman", true, u"Arial", 9, 0, 0x10},
      {u"  Courier", true, u"Courier", 12, 0, u'0'},
      {longFace + u",8", true, std::u16string(31, u'f'), 8, 0, u'0'},
      {u"Arial,0,BX,SWISS", true, u"Arial", 12, 0, u'0'},  // no valid letters: no styles, no third part
      {u"   ", false, u"", 12, 0, u'0'},
  };
  for (const auto& row : rows) {
    CFontInfo font;
    EXPECT_EQ(ParseFontSetting(row.value, font), row.ok);
    // A refused value has only its result checked; the other columns of its row are not compared.
    if (!row.ok) continue;
    EXPECT_EQ(font.face, row.face);
    EXPECT_EQ(font.size, row.size);
    EXPECT_EQ(font.flags, row.flags);
    EXPECT_EQ(font.family, row.family);
  }
  EXPECT_EQ(FontFamilyCode(u"decorative"), 0x50);
  EXPECT_EQ(FontFamilyCode(u"Gothic"), u'0');
}

TEST(FontSettings, ThePrinterFindsItsFontsByNumberInTheTable) {
  CFontInfo font;
  ASSERT_TRUE(ParseFontSetting(u"Serif Face,20,S,ROMAN", font));
  // Parsing yields style bits alone, as the rows above show, so the defined mark is added by hand.
  font.flags |= kFontDefined;
  FontTable()[7] = font;
  // With the lookup cleared first, the entry can only be found through what LinkPrinterFontTable
  // installs.
  const PrinterFontLookup previous = SetPrinterFontLookup(nullptr);
  LinkPrinterFontTable();
  PrinterFont found;
  ASSERT_TRUE(FindPrinterFontEntry(7, &found));
  EXPECT_EQ(found.face, u"Serif Face");
  EXPECT_EQ(found.pointSize, 20);
  EXPECT_EQ(found.strikeOut, 1);
  EXPECT_EQ(found.pitchAndFamily, 0x10);
  EXPECT_FALSE(FindPrinterFontEntry(8, &found));
  FontTable().erase(7);
  SetPrinterFontLookup(previous);
}

}  // namespace
}  // namespace vorn
