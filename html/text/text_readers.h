// The two readers that turn any text into paragraphs: CStripper reads
// HTML-subset text, taking the recognised tags out of the characters into
// tag records (tag mode 1), treating "<" as an ordinary character (mode 2)
// or keeping every tag visible and taking only the paragraph structure
// from them (mode 3); CLineStripper reads plain text a paragraph a line.
// Both cut and normalise the same way: every paragraph begins with its
// block tag and ends with its end tag, tags standing between paragraphs
// stay open for the following ones (list levels from blockquote, ul and
// ol), and character tags are balanced within each paragraph. Any text
// reads; nothing is reported.
#pragma once
#include <string_view>

#include "html/text/html_text_settings.h"
#include "html/text/paragraph.h"

namespace vorn {

class CStripper {
 public:
  CStripper(int tagMode, bool mnemonic);
  virtual ~CStripper() = default;
  CStripper(const CStripper&) = delete;
  CStripper& operator=(const CStripper&) = delete;

  // Empties the list and fills it from the text (which ends at its end, a
  // zero or a Ctrl+Z).
  virtual void Read(std::u16string_view text, CParagraphList& paragraphs);
  virtual void CopyChars(const char16_t* source, size_t count, std::u16string& output);

 protected:
  CTextAttributeList attributes_;
  int tagMode_;
  bool mnemonic_;
};

class CLineStripper : public CStripper {
 public:
  CLineStripper(bool evaluateTags, bool mnemonic) : CStripper(1, mnemonic), evaluateTags_(evaluateTags) {}
  void Read(std::u16string_view text, CParagraphList& paragraphs) override;
  void CopyChars(const char16_t*, size_t, std::u16string&) override {}
  bool EndedWithLineBreak() const { return endedWithLineBreak_; }

 private:
  bool endedWithLineBreak_ = false;
  bool evaluateTags_;
};

// Paragraphs of a finished read made regular; the readers end with it.
void NormaliseParagraphs(CParagraphList& paragraphs);

// The reader's tag mode the settings choose: 1 with evalTags, 3 without,
// 2 when tag reading is off.
int ReaderTagMode(const HtmlTextSettings& settings);
// A text read as the view reads its value: by the HTML reader when evalTags
// is on and a tag of the subset occurs, else by the line reader; the
// settings record which, and whether a plain text ended with a line break.
void ReadTextIntoParagraphs(std::u16string_view text, HtmlTextSettings& settings, CParagraphList& paragraphs);

}  // namespace vorn
