// A paragraph of the tests made straight from an HTML-subset text: every
// recognised tag becomes a record, a "p" block unless the text opens with
// a block tag, its end at the text's end, the tags balanced.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "html/text/paragraph.h"

namespace vorn::testing_paragraphs {

// A text of ASCII characters for test messages.
inline std::string Ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

inline std::unique_ptr<CParagraph> MakeParagraph(std::u16string_view html) {
  auto p = std::make_unique<CParagraph>();
  std::vector<CTextAttribute*> read;
  for (size_t i = 0; i < html.size();) {
    size_t close = html[i] == u'<' ? html.find(u'>', i) : std::u16string_view::npos;
    if (close != std::u16string_view::npos) {
      if (auto record = ParseHtmlTag(static_cast<uint32_t>(p->text.size()), html.substr(i + 1, close - i - 1))) {
        if (record->IsImage()) p->text += kImageCharacter;
        read.push_back(record.release());
        i = close + 1;
        continue;
      }
    }
    p->text += html[i++];
  }
  const uint32_t length = p->Length();
  bool ownBlock = !read.empty() && read.front()->position == 0 && (read.front()->Flags() & kTagBlock);
  if (!ownBlock) p->records.Append(new CTextAttribute(0, kTagIdP));
  for (CTextAttribute* r : read) p->records.Append(r);
  p->blockEntry = p->records.At(0)->entry;
  p->alignment = p->records.At(0)->alignment;
  const int32_t end = p->blockEntry.matching;
  if (p->records.At(p->records.Count() - 1)->Id() != end) p->records.Append(new CTextAttribute(length, end));
  p->records.BalanceTags(length);
  return p;
}

}  // namespace vorn::testing_paragraphs
