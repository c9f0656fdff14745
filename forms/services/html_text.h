// What the text controls hand the formatted-text engine and what they get
// back: the format record (the control's font, colours, margins, alignment,
// rotation and flags, one record of 332 bytes that the engine reads by
// position) and the engine's editor over that record (IPlainTextEditor), a
// multi-line edit window that tells its parent what happens in it by
// WM_NOTIFY with code kFormatHtmlNotify and a FormatHtmlNotice. This is the
// plain engine: the text is edited as written, tags included.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/os/gdi_types.h"
#include "html/text/format_html_notice.h"
#include "html/text/html_text_settings.h"
#include "host/os/user_types.h"

namespace vorn {

struct ISupports;

// The format record is the formatted text's settings record, its byte
// layout written beside it.
using FormatRecord = HtmlTextSettings;


// The engine's object over a control's format record, here as its editor.
class IPlainTextEditor {
 public:
  virtual ~IPlainTextEditor() = default;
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
std::unique_ptr<IPlainTextEditor> NewPlainTextEditor(FormatRecord& record);

}  // namespace vorn
