// IGridStyle: the grid's own colours and fonts, which the cell editors of
// its columns take wherever a column sets none of its own. The Grid control
// answers it behind its font interfaces (288 cells, 289 headings); a grid
// owner without it leaves the editors as they are made.
#pragma once
#include <string>

namespace vorn {

struct ISupports;

// The change flags of a pass over the columns (the source's
// ApplyColumnFonts): the low byte the data cells' editors, the high byte
// the headings.
enum GridStyleChange : int {
  kStyleFontName = 0x01,
  kStyleFontSize = 0x02,
  kStyleFontBold = 0x04,
  kStyleFontItalic = 0x08,
  kStyleFontUnderline = 0x10,
  kStyleFontStrikeout = 0x20,
  kStyleColorNormal = 0x40,
  kStyleColorHighLight = 0x80,
  kStyleHeadingShift = 8,  // a cell flag shifted by this is the heading's
  kStyleAll = 0x7FFF,
};

struct GridFontSetting {
  std::u16string name;
  double size = 0;
  bool bold = false, italic = false, underline = false, strikeout = false;
};

class IGridStyle {
 public:
  virtual ~IGridStyle() = default;
  // colorNormal of the cells (heading false) or headingColorNormal.
  virtual std::u16string GridColorNormal(bool heading) = 0;
  virtual std::u16string GridColorHighLight() = 0;
  virtual std::u16string GridBgColor() = 0;
  virtual GridFontSetting GridFont(bool heading) = 0;
};

// The style of the grid whose language object is `owner`, or null.
IGridStyle* GridStyleOf(ISupports* owner);

}  // namespace vorn
