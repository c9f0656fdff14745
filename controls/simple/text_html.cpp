/*
 * Turns a font, two alignment codes and a colour text into the two integers the label hands to the
 * HTML renderer's AddText, a word of style bits and a foreground colour, where missing or unusable
 * input adds no bits or gives 0.
 */
#include "controls/simple/text_html.h"

#include <iterator>

#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "host/framework/gdi_object.h"
#include "host/os/gdi.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr int kHtmlBold = 0x1, kHtmlItalic = 0x2;
constexpr int kHtmlHorizontal[] = {0x200, 0x800, 0x400, 0x1000};  // left, centre, right, justified
constexpr int kHtmlVertical[] = {0x2000, 0x4000, 0x8000};          // top, middle, bottom

}  // namespace

// Without a font handle the zeroed record adds neither bold nor italic. An alignment outside its
// table adds no bit, as vertical 3 does. Bold, centre 1 and middle 1 give 0x1 | 0x800 | 0x4000 =
// 0x4801.
int HtmlTextStyle(CFont* font, int32_t alignHorizontal, int32_t alignVertical) {
  LOGFONTW record{};
  if (font && font->GetSafeHandle()) ::vorn::GetObjectW(font->GetSafeHandle(), sizeof record, &record);
  int style = 0;
  if (record.lfWeight >= FW_BOLD) style |= kHtmlBold;
  if (record.lfItalic) style |= kHtmlItalic;
  if (alignHorizontal >= 0 && alignHorizontal < static_cast<int32_t>(std::size(kHtmlHorizontal)))
    style |= kHtmlHorizontal[alignHorizontal];
  if (alignVertical >= 0 && alignVertical < static_cast<int32_t>(std::size(kHtmlVertical)))
    style |= kHtmlVertical[alignVertical];
  return style;
}

int HtmlTextColour(std::u16string_view colorNormal) {
  if (colorNormal.empty() || EqualsAsciiNoCase(colorNormal, u"BtnFace")) return 0;
  uint32_t foreground = 0, background = 0;
  try {
    ParseColorPair(std::u16string(colorNormal), foreground, background);
  } catch (const RuntimeError&) {
    return 0;  // checked when written
  }
  return static_cast<int>(foreground);
}

}  // namespace vorn
