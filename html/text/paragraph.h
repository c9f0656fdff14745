// Paragraphs of formatted text: the plain UTF-16 characters of one block
// (an image is one U+0001), the ordered tag records that keep their places
// on those characters while text is inserted, deleted, split, joined and
// pasted, the lines the paragraph was last laid out into, and its block and
// list data. The paragraph list owns its paragraphs and numbers them by
// place. A finished paragraph begins with its block tag's record at 0 and
// ends with the block's end record at the text's length.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "html/text/html_text_settings.h"
#include "html/text/line_list.h"
#include "html/text/text_attribute.h"

namespace vorn {

inline constexpr char16_t kImageCharacter = u'\x0001';

// A place in the text: paragraph index and character offset in it.
struct TextOffset {
  int32_t paragraph = 0;
  int32_t offset = 0;
  bool operator==(const TextOffset&) const = default;
};

class CParagraph {
 public:
  CParagraph();
  // The part [from, to) of `source` as a paragraph of its own, its tags
  // balanced at the cut.
  CParagraph(const CParagraph& source, uint32_t from, uint32_t to);
  CParagraph& operator=(const CParagraph&) = delete;
  ~CParagraph() = default;

  uint32_t Length() const { return static_cast<uint32_t>(text.size()); }
  void CopyBlockData(const CParagraph& source);

  // Text inserted where an element ends or starts joins it; an image at
  // the offset moves behind the new text.
  void InsertText(uint32_t offset, std::u16string_view inserted);
  // Images in the range go with it; elements left empty vanish.
  void DeleteText(uint32_t offset, int32_t count);
  // Cuts at the offset: this keeps the head, the tail is answered; what is
  // open at the cut is closed in both.
  std::unique_ptr<CParagraph> SplitAt(uint32_t offset);
  // Other's text and records appended (its block tags are not taken over).
  void AppendParagraph(const CParagraph& other);
  // Other's text and inner records pasted at the offset; other loses them.
  void InsertParagraphAt(uint32_t offset, CParagraph& other);

  void SetBlockRecord(CTextAttribute* record, bool atFront);
  void SetBlockTag(int32_t tagId);
  void SetAlignment(int32_t value);

  // The record in effect at the offset (the last one standing at or before
  // it) and how many characters it covers from there.
  struct Run {
    int record = -1;
    uint32_t length = 0;
  };
  Run RunAt(uint32_t offset) const;
  void FreeLines() { lines.DeleteAll(); }

  int32_t index = -1;
  HtmlTagEntry blockEntry{};
  std::u16string text;
  CTextAttributeList records;
  CLineList lines;
  const HtmlTextSettings* settings = nullptr;  // of the last layout; borrowed
  int32_t listKind = 0;  // 0 none; 1, 2, 3 bullets by level; 4 numbered
  int32_t listLevel = 0;
  int32_t itemNumber = 0;
  int32_t indentStep = 0;
  int32_t alignment = 0;  // 0 left, 1 centre, 2 right
};

// The paragraphs of one text; adding, inserting and deleting renumber them.
class CParagraphList {
 public:
  CParagraphList() = default;
  CParagraphList(const CParagraphList&) = delete;
  CParagraphList& operator=(const CParagraphList&) = delete;
  ~CParagraphList() { DeleteAll(); }

  int Count() const { return static_cast<int>(paragraphs_.size()); }
  CParagraph* At(int index) const { return index >= 0 && index < Count() ? paragraphs_[index] : nullptr; }
  void Append(CParagraph* paragraph);
  void InsertAt(int index, CParagraph* paragraph);
  void InsertOrAppend(int index, CParagraph* paragraph);  // no renumbering
  void DeleteAt(int index);  // renumbers also when the index is outside
  void DeleteAll();
  void RemoveAll();  // empties without deleting
  CParagraph* DetachAt(int index);

  // One character on in `direction` (> 0 forward), across paragraph ends;
  // the ends of the whole text stay where they are.
  TextOffset StepOffset(TextOffset position, int direction) const;
  const char16_t* CharAt(TextOffset position) const;

  void FreeAllLines();
  void MarkAllLinesForRepaint();

 private:
  void Renumber(int from);
  std::vector<CParagraph*> paragraphs_;
};

}  // namespace vorn
