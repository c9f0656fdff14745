// What the text controls hand the HTML page writer: the style word of a text
// element (bold, italic, the horizontal and the vertical alignment) and its
// colour (colorNormal's text colour; 0, no colour, for "BtnFace").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

class CFont;

int HtmlTextStyle(CFont* font, int32_t alignHorizontal, int32_t alignVertical);
int HtmlTextColour(std::u16string_view colorNormal);

}  // namespace vorn
