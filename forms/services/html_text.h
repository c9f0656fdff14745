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
#include "html/text/html_text_settings.h"
#include "host/os/user_types.h"

namespace vorn {

struct ISupports;

// The format record is the formatted text's settings record, its byte
// layout written beside it.
using FormatRecord = HtmlTextSettings;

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
