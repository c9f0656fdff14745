// What the text controls hand the formatted-text view and what they get
// back: the format record (the control's font, colours, margins, alignment,
// rotation and flags, one record of 332 bytes that the view reads by
// position), and through it the view's IFormatHtml, which edits the text in
// place and tells the control's window what happens by WM_NOTIFY with code
// kFormatHtmlNotify and a FormatHtmlNotice.
#pragma once
#include "html/text/format_html.h"
#include "html/text/format_html_notice.h"
#include "html/text/html_text_settings.h"

namespace vorn {

// The format record is the formatted text's settings record, its byte
// layout written beside it.
using FormatRecord = HtmlTextSettings;

}  // namespace vorn
