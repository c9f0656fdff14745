// The settings record a host of formatted text owns and lends to the model
// and its view (HtmlTextSettings): 332 bytes read and written by position,
// so the controls fill it field by field and the layout reads the same
// bytes. The Text and Editor controls keep one each (the forms know it as
// FormatRecord).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/gdi_types.h"

namespace vorn {

// Byte layout, little-endian 32-bit words unless said:
//   offset  field
//   0, 4    extents: logical units per inch across, down (1440)
//   8       coordinate mode (1: logical units, twips; else pixels)
//   12      tag reading (0: "<" is an ordinary character)
//   16      editing: while nonzero, rotation and alignments read 0
//   20      fixed height (the host's anchor 3, 4 or 6)
//   24      defer layout
//   28      read only
//   32      wrap
//   36      follow the caret horizontally (the hosts: not wrap)
//   40      evalTags: tags are read as formatting
//   44      write back when idle
//   48      popup menu (the host's)
//   52      the Tab key moves the focus (the host's)
//   56      changed / modified
//   60      mnemonic: an ampersand marks the next character
//   64      trailing line break of the last plain text read
//   68      read as HTML
//   72      always HTML
//   76      scroll bar mode
//   80, 84  line number, column number (from 1)
//   88      rotation: 0, 1, 2, 3 quarter turns
//   92      base font size in points
//   96      the character format: LOGFONTW, 92 bytes (five words, eight
//           bytes, 32 UTF-16 units)
//   188     text colour, 192 background colour, 196 link colour (COLORREF)
//   200     line margins: 0 here; a 32-bit word holds no pointer, so the
//           per-line margins travel beside the record (LayoutInputs)
//   204     view width, 208 view height (the height budget)
//   212     lay out all (the host's variable height)
//   216     margin horizontal, 220 margin vertical
//   224     vertical alignment (the host's: 0 top, 1 middle, 2 bottom, 3 justify)
//   228     line alignment (0 left, 1 centre, 2 right, 3 justified)
//   232     character extra base (tracking), 236 gap stretch limit
//   240     line spacing (leading)
//   244     no text yet: the last layout produced no text line
//   248     colour text: 32 UTF-16 units
//   312     extra width, extra height, extra width, extra height (the
//           host's inner rectangle: left, top, right, bottom)
//   328     repaint needed
// Lengths are in the record's unit.
class HtmlTextSettings {
 public:
  enum Field : uint16_t {
    // The names the hosts fill the record by.
    kUnitsAcross = 0, kUnitsDown = 4, kUnitCode = 8, kEngineFlag12 = 12, kRotationOff = 16, kAnchorFlag = 20,
    kEngineFlag24 = 24, kReadOnly = 28, kWrap = 32, kNotWrap = 36, kInterpretTags = 40, kEngineFlag44 = 44,
    kPopupMenu = 48, kTabMovesFocus = 52, kModified = 56, kPrefix = 60, kEngineWord64 = 64, kEngineWord68 = 68,
    kEngineFlag72 = 72, kScrollBarMode = 76, kLineNumber = 80, kColumnNumber = 84, kRotation = 88,
    kBaseFontSize = 92, kFont = 96, kTextColour = 188, kBackgroundColour = 192, kLinkColour = 196,
    kEngineWord200 = 200, kLayoutWidth = 204, kLayoutHeight = 208, kVariableHeight = 212, kMarginHorizontal = 216,
    kMarginVertical = 220, kAlignVertical = 224, kAlignHorizontal = 228, kTracking = 232,
    kTrackJustifyThreshold = 236, kLeading = 240, kBlank = 244, kEngineBytes = 248, kInnerRect = 312,
    kRepaintNeeded = 328,
    // The same words by what the model and its view make of them.
    kExtentX = 0, kExtentY = 4, kCoordinateMode = 8, kTagReading = 12, kEditing = 16, kFixedHeight = 20,
    kDeferLayout = 24, kFollowCaret = 36, kEvalTags = 40, kWriteBackWhenIdle = 44, kChanged = 56,
    kMnemonic = 60, kTrailingLineBreak = 64, kReadAsHtml = 68, kAlwaysHtml = 72, kFontSize = 92,
    kCharFormat = 96, kLineMargins = 200, kViewWidth = 204, kViewHeight = 208, kLayOutAll = 212,
    kLineAlignment = 228, kCharExtraBase = 232, kGapStretchLimit = 236, kLineSpacing = 240, kNoTextYet = 244,
    kColourText = 248, kExtraWidth1 = 312, kExtraHeight1 = 316, kExtraWidth2 = 320, kExtraHeight2 = 324,
  };
  static constexpr size_t kSize = 332;

  int32_t Get(Field field) const;
  void Set(Field field, int32_t value);
  LOGFONTW Font() const;
  void SetFont(const LOGFONTW& font);
  // The colour text: at most 31 UTF-16 units and a zero.
  std::u16string ColourText() const;
  void SetColourText(std::u16string_view text);
  RECT InnerRect() const;
  void SetInnerRect(const RECT& rect);
  const uint8_t* Bytes() const { return bytes_; }

 private:
  uint8_t bytes_[kSize] = {};
};
static_assert(sizeof(HtmlTextSettings) == HtmlTextSettings::kSize);

}  // namespace vorn
