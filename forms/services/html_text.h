// What the text controls hand the formatted-text engine and what they get
// back: the format record (the control's font, colours, margins, alignment,
// rotation and flags, one record of 332 bytes that the engine reads by
// position) and the engine's editor over that record (IFormatHtml), a
// multi-line edit window that tells its parent what happens in it by
// WM_NOTIFY with code kFormatHtmlNotify and a FormatHtmlNotice. This is the
// plain engine: the text is edited as written, tags included.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

struct ISupports;

// The format record. Byte layout, little-endian 32-bit words unless said:
//   offset  field
//   0, 4    units per inch across, down (1440)
//   8       unit code of the lengths (1: twips)
//   12      engine flag
//   16      rotation off: while nonzero, rotation and vertical alignment read 0
//   20      anchor flag (anchor 3, 4 or 6)
//   24      engine flag
//   28      read only
//   32, 36  wrap, not wrap
//   40      interpret tags
//   44      engine flag
//   48      popup menu
//   52      the Tab key moves the focus
//   56      modified
//   60      prefix: an ampersand marks a mnemonic
//   64, 68  engine words
//   72      engine flag
//   76      scroll bar mode
//   80, 84  line number, column number (from 1)
//   88      rotation: 0, 1, 2, 3 for 0, 90, 180, 270 degrees
//   92      base font size in points
//   96      the font: LOGFONTW, 92 bytes (five words, eight bytes, 32 UTF-16 units)
//   188     text colour, 192 background colour, 196 link colour (COLORREF)
//   200     engine-owned word (0 here)
//   204     layout width, 208 layout height
//   212     variable height
//   216     marginHorizontal, 220 marginVertical
//   224     vertical alignment (0 top, 1 middle, 2 bottom, 3 justify)
//   228     horizontal alignment (0 left, 1 centre, 2 right, 3 justify)
//   232     tracking, 236 trackJustifyThreshold, 240 leading
//   244     blank: the last layout produced no line
//   248     64 bytes for the engine
//   312     inner rectangle: left, top, right, bottom
//   328     repaint needed
// Lengths are in the record's unit.
class FormatRecord {
 public:
  enum Field : uint16_t {
    kUnitsAcross = 0, kUnitsDown = 4, kUnitCode = 8, kEngineFlag12 = 12, kRotationOff = 16, kAnchorFlag = 20,
    kEngineFlag24 = 24, kReadOnly = 28, kWrap = 32, kNotWrap = 36, kInterpretTags = 40, kEngineFlag44 = 44,
    kPopupMenu = 48, kTabMovesFocus = 52, kModified = 56, kPrefix = 60, kEngineFlag72 = 72, kScrollBarMode = 76,
    kLineNumber = 80, kColumnNumber = 84, kRotation = 88, kBaseFontSize = 92, kFont = 96, kTextColour = 188,
    kBackgroundColour = 192, kLinkColour = 196, kEngineWord200 = 200, kLayoutWidth = 204, kLayoutHeight = 208,
    kVariableHeight = 212, kMarginHorizontal = 216, kMarginVertical = 220, kAlignVertical = 224,
    kAlignHorizontal = 228, kTracking = 232, kTrackJustifyThreshold = 236, kLeading = 240, kBlank = 244,
    kEngineBytes = 248, kInnerRect = 312, kRepaintNeeded = 328,
  };
  static constexpr size_t kSize = 332;

  int32_t Get(Field field) const;
  void Set(Field field, int32_t value);
  LOGFONTW Font() const;
  void SetFont(const LOGFONTW& font);
  RECT InnerRect() const;
  void SetInnerRect(const RECT& rect);
  const uint8_t* Bytes() const { return bytes_; }

 private:
  uint8_t bytes_[kSize] = {};
};
static_assert(sizeof(FormatRecord) == FormatRecord::kSize);

// The notification of the engine's editor window: WM_NOTIFY with this code.
inline constexpr UINT kFormatHtmlNotify = static_cast<UINT>(-2);
// Its sub-codes. Where the parent may refuse, the notice's result comes
// preset to 1 (go on) and a 0 written there refuses.
enum FormatHtmlNoticeCode : int32_t {
  kNoticeLeftButtonDown = -1001,   // result 0: the press is not handled
  kNoticeLeftButtonUp = -1002,
  kNoticeLeftDoubleClick = -1003,  // result 0: not handled
  kNoticeMiddleButtonDown = -1004,
  kNoticeMiddleButtonUp = -1005,
  kNoticeMiddleDoubleClick = -1006,
  kNoticeRightButtonDown = -1007,
  kNoticeRightButtonUp = -1008,
  kNoticeRightDoubleClick = -1009,
  kNoticeMouseMove = -1010,
  kNoticeHelp = -1011,             // F1
  kNoticeLeaveByKey = -1012,       // Ctrl+Tab
  kNoticeFocusGained = -1013,
  kNoticeFocusLost = -1014,
  kNoticeFocusRequested = -1015,   // a press on the unfocused window; result 0 keeps the focus away
  kNoticeCloseRequest = -1016,     // Escape
  kNoticeTextChanged = -1017,
  kNoticeCharacterTyped = -1018,   // the parent may change the character; 0 drops it
  kNoticeMayEdit = -1019,          // result 0: the edit does not happen
  kNoticeNavigationKey = -1020,    // Tab, Page Up, Page Down, the arrows; result 0: the key is taken
  kNoticeFocusLostByTab = -1021,
};
struct FormatHtmlNotice {
  NMHDR header;        // the editor window, its id, kFormatHtmlNotify
  int32_t subCode;     // FormatHtmlNoticeCode
  uint16_t key;        // the virtual key
  uint32_t flags;      // the mouse message's key flags
  int32_t x, y;        // the mouse position in the editor window
  intptr_t result;     // the parent's answer
  char16_t character;  // the character typed
};

// The engine's object over a control's format record, here as its editor.
class IFormatHtml {
 public:
  virtual ~IFormatHtml() = default;
  // Opens the editor window as a child of `parent` at `place` (the parent's
  // client pixels) in the record's font, wrap and read-only state, showing
  // `text` with the caret at `caret` (a character index; negative selects
  // everything), for the language object `owner`. False when the window
  // cannot be made.
  virtual bool OpenEditor(ISupports* owner, HWND parent, const RECT& place, std::u16string_view text, int caret) = 0;
  virtual HWND Window() const = 0;
  // Whether the text changed since it was opened or last set.
  virtual bool IsModified() const = 0;
  virtual std::u16string Text() const = 0;
  virtual std::u16string SelectedText() const = 0;
  virtual void SetText(std::u16string_view text) = 0;
  virtual void SetWrap(bool wrap, bool notWrap) = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  // The caret to a line and column (both from 1), kept in the record.
  virtual void SetPosition(int32_t line, int32_t column) = 0;
  virtual void Close() = 0;
};

// The editor over `record`, which must outlive it.
std::unique_ptr<IFormatHtml> NewFormatHtml(FormatRecord& record);

}  // namespace vorn
