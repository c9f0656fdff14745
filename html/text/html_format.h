// The HTML-subset text format written from paragraphs: one tag record's
// text, the whole text as HTML (nesting tags for list levels, a single
// plain paragraph without its "<p>") or as plain lines, the choice between
// the two, and the test whether a text holds a tag of the subset. No
// character entities: "&", "<" and ">" are ordinary characters.
#pragma once
#include <string>
#include <string_view>

#include "html/text/html_text_settings.h"
#include "html/text/paragraph.h"

namespace vorn {

// "<b>", "</font>", '<p align=center>', '<img src=a.bmp width=40>'; empty
// for a record of no tag.
std::u16string FormatHtmlTag(const CTextAttribute& record);
std::u16string WriteParagraphsAsHtml(CParagraphList& paragraphs);
// Lines ended by CR LF, the last one only when `finalLineBreak`.
std::u16string WriteParagraphsAsText(CParagraphList& paragraphs, bool finalLineBreak);
// Whether the text must be written as HTML to keep what it shows.
bool NeedsHtml(const CParagraphList& paragraphs, const HtmlTextSettings& settings);
// The text as the settings choose: HTML, or plain lines with the final
// line break the last plain reading recorded.
std::u16string WriteParagraphs(CParagraphList& paragraphs, const HtmlTextSettings& settings);
// Whether a "<" ... ">" of the text holds a tag of the subset.
bool ContainsHtmlTag(std::u16string_view text);

}  // namespace vorn
