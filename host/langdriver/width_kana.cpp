/*
 * Translates UTF-16 text between full-width and half-width forms and between the two kana
 * alphabets, one code unit at a time. One table serves both width directions: KanaToFullWidth
 * indexes it by the half-width character and KanaToHalfWidth searches it for the full-width one,
 * so an edit to a row changes both. Characters that no range or row covers pass through unchanged.
 * The functions share nothing but that constant table, and each returns a new string.
 */
#include "host/langdriver/width_kana.h"

namespace vorn {

namespace {

// The full-width form of each half-width katakana U+FF61 to U+FF9F, and the
// marks that may join it: 1 the voiced mark (U+FF9E), 2 also the semi-voiced
// mark (U+FF9F).
struct HalfWidthKana {
  char16_t full;
  unsigned char marks;
};
// clang-format off
constexpr HalfWidthKana kHalfWidthKana[63] = {
    // full    marks       half
    {u'\u3002', 0}, {u'\u300C', 0}, {u'\u300D', 0}, {u'\u3001', 0},  // FF61
    {u'\u30FB', 0}, {u'\u30F2', 0}, {u'\u30A1', 0}, {u'\u30A3', 0},  // FF65
    {u'\u30A5', 0}, {u'\u30A7', 0}, {u'\u30A9', 0}, {u'\u30E3', 0},  // FF69
    {u'\u30E5', 0}, {u'\u30E7', 0}, {u'\u30C3', 0}, {u'\u30FC', 0},  // FF6D
    {u'\u30A2', 0}, {u'\u30A4', 0}, {u'\u30A6', 1}, {u'\u30A8', 0},  // FF71
    {u'\u30AA', 0}, {u'\u30AB', 1}, {u'\u30AD', 1}, {u'\u30AF', 1},  // FF75
    {u'\u30B1', 1}, {u'\u30B3', 1}, {u'\u30B5', 1}, {u'\u30B7', 1},  // FF79
    {u'\u30B9', 1}, {u'\u30BB', 1}, {u'\u30BD', 1}, {u'\u30BF', 1},  // FF7D
    {u'\u30C1', 1}, {u'\u30C4', 1}, {u'\u30C6', 1}, {u'\u30C8', 1},  // FF81
    {u'\u30CA', 0}, {u'\u30CB', 0}, {u'\u30CC', 0}, {u'\u30CD', 0},  // FF85
    {u'\u30CE', 0}, {u'\u30CF', 2}, {u'\u30D2', 2}, {u'\u30D5', 2},  // FF89
    {u'\u30D8', 2}, {u'\u30DB', 2}, {u'\u30DE', 0}, {u'\u30DF', 0},  // FF8D
    {u'\u30E0', 0}, {u'\u30E1', 0}, {u'\u30E2', 0}, {u'\u30E4', 0},  // FF91
    {u'\u30E6', 0}, {u'\u30E8', 0}, {u'\u30E9', 0}, {u'\u30EA', 0},  // FF95
    {u'\u30EB', 0}, {u'\u30EC', 0}, {u'\u30ED', 0}, {u'\u30EF', 0},  // FF99
    {u'\u30F3', 0}, {u'\u309B', 0}, {u'\u309C', 0},                  // FF9D
};
// clang-format on

constexpr char16_t kVoicedMark = u'\uFF9E';
constexpr char16_t kSemiVoicedMark = u'\uFF9F';

}  // namespace

std::u16string KanaToFullWidth(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u' ') {
      out += u'\u3000';
    } else if (c >= 0x21 && c <= 0x7E) {
      out += static_cast<char16_t>(c - 0x21 + 0xFF01);
    } else if (c >= 0xFF61 && c <= 0xFF9F) {
      // The table starts at U+FF61, so the offset is the index: U+FF76 gives row 21, which holds
      // U+30AB.
      const HalfWidthKana& k = kHalfWidthKana[c - 0xFF61];
      // Zero stands for the end of the text and matches neither mark, so a last letter is written
      // plain.
      const char16_t next = i + 1 < text.size() ? text[i + 1] : 0;
      if (k.marks && next == kVoicedMark) {
        // A voiced form directly follows its plain letter, as U+30AC follows U+30AB. U+30A6 is the
        // exception: U+30A7 is another letter, and the voiced form is U+30F4.
        out += k.full == u'\u30A6' ? u'\u30F4' : static_cast<char16_t>(k.full + 1);
        // The mark is used up here; without this step the loop would write it again as U+309B.
        ++i;
      } else if (k.marks == 2 && next == kSemiVoicedMark) {
        out += static_cast<char16_t>(k.full + 2);
        ++i;
      } else {
        out += k.full;
      }
    } else {
      out += c;
    }
  }
  return out;
}

std::u16string KanaToHalfWidth(std::u16string_view text) {
  std::u16string out;
  // Only a starting size: a voiced letter becomes two units, so the result can be longer than the
  // text.
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'\u3000') {
      out += u' ';
      continue;
    }
    if (c >= 0xFF01 && c <= 0xFF5E) {
      out += static_cast<char16_t>(c - 0xFF01 + 0x21);
      continue;
    }
    bool done = false;
    for (int k = 0; k < 63 && !done; ++k) {
      const HalfWidthKana& h = kHalfWidthKana[k];
      const char16_t half = static_cast<char16_t>(0xFF61 + k);
      if (c == h.full) {
        out += half;
        done = true;
      } else if (h.marks && c == (h.full == u'\u30A6' ? u'\u30F4' : h.full + 1)) {
        out += half;
        out += kVoicedMark;
        // U+30D1, for example, meets the row of U+30CF as full + 2 and becomes U+FF8A U+FF9F.
        done = true;
      } else if (h.marks == 2 && c == h.full + 2) {
        out += half;
        out += kSemiVoicedMark;
        done = true;
      }
    }
    if (!done) out += c;
  }
  return out;
}

std::u16string KatakanaToHiragana(std::u16string_view text) {
  std::u16string out(text);
  // The two alphabets lie 0x60 apart, so U+30AB becomes U+304B; the long mark U+30FC is outside
  // the range and stays.
  for (char16_t& c : out)
    if (c >= 0x30A1 && c <= 0x30F6) c = static_cast<char16_t>(c - 0x60);
  return out;
}

std::u16string HiraganaToKatakana(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= 0x3041 && c <= 0x3096) c = static_cast<char16_t>(c + 0x60);
  return out;
}

}  // namespace vorn
