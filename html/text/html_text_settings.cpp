#include "html/text/html_text_settings.h"

namespace vorn {

// ---- the record ----

namespace {

int32_t ReadWord(const uint8_t* at) {
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}
void WriteWord(uint8_t* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) at[k] = static_cast<uint8_t>(bits >> (8 * k));
}

// The LOGFONTW inside the record, field by field.
constexpr size_t kFontWords = 5, kFontBytes = 8;

}  // namespace

int32_t HtmlTextSettings::Get(Field field) const { return ReadWord(bytes_ + field); }
void HtmlTextSettings::Set(Field field, int32_t value) { WriteWord(bytes_ + field, value); }

LOGFONTW HtmlTextSettings::Font() const {
  const uint8_t* at = bytes_ + kFont;
  LOGFONTW font{};
  LONG* words[kFontWords] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight};
  for (LONG* word : words) *word = ReadWord(at), at += 4;
  BYTE* bytes[kFontBytes] = {&font.lfItalic,        &font.lfUnderline,    &font.lfStrikeOut, &font.lfCharSet,
                             &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
  for (BYTE* byte : bytes) *byte = *at++;
  for (WCHAR& unit : font.lfFaceName) unit = static_cast<WCHAR>(at[0] | at[1] << 8), at += 2;
  return font;
}

void HtmlTextSettings::SetFont(const LOGFONTW& font) {
  uint8_t* at = bytes_ + kFont;
  const LONG words[kFontWords] = {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight};
  for (LONG word : words) WriteWord(at, word), at += 4;
  const BYTE bytes[kFontBytes] = {font.lfItalic,        font.lfUnderline,    font.lfStrikeOut, font.lfCharSet,
                                  font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
  for (BYTE byte : bytes) *at++ = byte;
  for (WCHAR unit : font.lfFaceName) *at++ = static_cast<uint8_t>(unit), *at++ = static_cast<uint8_t>(unit >> 8);
}

RECT HtmlTextSettings::InnerRect() const {
  const uint8_t* at = bytes_ + kInnerRect;
  return RECT{ReadWord(at), ReadWord(at + 4), ReadWord(at + 8), ReadWord(at + 12)};
}

void HtmlTextSettings::SetInnerRect(const RECT& rect) {
  uint8_t* at = bytes_ + kInnerRect;
  WriteWord(at, rect.left), WriteWord(at + 4, rect.top), WriteWord(at + 8, rect.right), WriteWord(at + 12, rect.bottom);
}

std::u16string HtmlTextSettings::ColourText() const {
  std::u16string text;
  for (size_t k = 0; k < 32; ++k) {
    const char16_t c = static_cast<char16_t>(bytes_[kColourText + 2 * k] | bytes_[kColourText + 2 * k + 1] << 8);
    if (!c) break;
    text += c;
  }
  return text;
}

void HtmlTextSettings::SetColourText(std::u16string_view text) {
  for (size_t k = 0; k < 32; ++k) {
    const char16_t c = k < 31 && k < text.size() ? text[k] : u'\0';
    bytes_[kColourText + 2 * k] = static_cast<uint8_t>(c & 0xFF);
    bytes_[kColourText + 2 * k + 1] = static_cast<uint8_t>(c >> 8);
  }
}

}  // namespace vorn
