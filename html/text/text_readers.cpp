/*
 * Turns text into paragraphs, each with its own plain text and tag records. ReadTextIntoParagraphs
 * picks a reader: CStripper writes one flat output with records at output positions and has
 * ParagraphCutter cut it at block tags, while CLineStripper makes a paragraph of each line and
 * then parses the tags inside it. Both end in NormaliseParagraphs, which puts a block start first
 * and its end last in each paragraph. It needs the whole list in document order, because open
 * lists and formats pass from one paragraph to the next.
 */
#include "html/text/text_readers.h"

#include <algorithm>
#include <vector>

#include "html/text/html_format.h"

namespace vorn {
namespace {

bool IsNestingStart(int32_t id) { return id == 40 || id == 41 || id == 42; }  // blockquote, ul, ol
bool IsNestingEnd(int32_t id) { return id == 68 || id == 69 || id == 70; }
bool IsNesting(int32_t id) { return IsNestingStart(id) || IsNestingEnd(id); }
bool IsBlockStart(const CTextAttribute& r) { return (r.Flags() & kTagBlock) && !r.IsEnd(); }
// The entry of the matching start tag decides, not the end tag's own block flag; without such an
// entry the tag is no block end.
bool IsBlockEnd(const CTextAttribute& r) {
  if (!r.IsEnd()) return false;
  const HtmlTagEntry* start = FindTagById(r.entry.matching);
  return start && (start->flags & kTagBlock);
}

// A text ends at its end, at a zero or at a Ctrl+Z.
size_t TextEnd(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == 0 || text[i] == 26) return i;
  return text.size();
}

// "#", 0x8D or 0xEC before a line feed: a soft line break.
bool IsSoftBreak(std::u16string_view text, size_t i, size_t end) {
  const char16_t c = text[i];
  return (c == u'#' || c == 0x8D || c == 0xEC) && i + 1 < end && text[i + 1] == u'\n';
}

// Whether "&" marks the character at `at`: a control character or a "<"
// is read as it would be without the "&", which is dropped.
bool CanBeMarked(std::u16string_view text, size_t at) { return text[at] >= 0x20 && text[at] != u'<'; }

// The characters "&" marks: one code point.
size_t MarkedLength(std::u16string_view text, size_t at, size_t end) {
  // A surrogate pair is taken whole so that the underline does not split a character; a lone
  // surrogate counts as one unit.
  if (at + 1 < end && text[at] >= 0xD800 && text[at] <= 0xDBFF && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF)
    return 2;
  return 1;
}

// Cuts the flat output of CStripper into paragraphs.
class ParagraphCutter {
 public:
  // The output is held by reference and must stay unchanged while cutting, since record positions
  // are indexes into it.
  ParagraphCutter(const std::u16string& output, int tagMode, CParagraphList& paragraphs)
      : out_(output), tagMode_(tagMode), paragraphs_(paragraphs) {}
  ~ParagraphCutter() {
    for (CTextAttribute* r : current_) delete r;
  }

  // Takes ownership of the record and may delete it, so the caller must not use it afterwards.
  // Records must come in output order. A block start first cuts off the text before it and then
  // becomes block_; text between a "</p>" and the next block start thus becomes a paragraph of its
  // own.
  void Take(CTextAttribute* a) {
    if (IsBlockStart(*a)) {
      bool cut = false;
      if (a->position > textStart_) {
        if (tagMode_ == 3) {
          // The visible text of the nesting tags before the block stays with
          // the block's paragraph, and the text before them is a paragraph
          // of its own rather than lost.
          size_t cutAt = a->position;
          for (CTextAttribute* r : current_)
            if (IsNesting(r->Id()) && r->position >= textStart_) cutAt = std::min<size_t>(cutAt, r->position);
          if (cutAt > textStart_) {
            // In the output "abc<ul><p>" the ul record stands at 3 and the p at 7, so the cut
            // falls at 3: "abc" is one paragraph and "<ul>" begins the next. The open block goes
            // with the first half whatever its position, because Cut looks for it among current_.
            std::vector<CTextAttribute*> kept;
            std::vector<CTextAttribute*> before;
            for (CTextAttribute* r : current_) (r->position >= cutAt && r != block_ ? kept : before).push_back(r);
            current_ = std::move(before);
            Cut(cutAt);
            current_ = std::move(kept);
            cut = true;
          }
        } else {
          Cut(a->position);
          cut = true;
        }
      }
      if (!cut && block_) {
        if (tagMode_ == 3) {
          // Tags shown as text: the paragraph keeps its block, the tag shows.
          delete a;
          return;
        }
        // A block tag right after another one replaces it.
        current_.erase(std::find(current_.begin(), current_.end(), block_));
        delete block_;
      }
      expected_ = a->entry.matching;
      block_ = a;
      current_.push_back(a);
      return;
    }
    current_.push_back(a);
    // Only the end of the latest block start cuts. After that expected_ is 0, so a repeated "</p>"
    // is merely gathered.
    if (a->IsEnd() && a->Id() == expected_) {
      Cut(a->position);
      expected_ = 0;
    }
  }

  void Finish() {
    // This cut is made even with no text left, so the list gets at least one paragraph. An empty
    // last one, as after a closing "</p>", goes only when others precede it.
    Cut(out_.size());
    const int n = paragraphs_.Count();
    if (n > 1 && paragraphs_.At(n - 1)->text.empty()) paragraphs_.DeleteAt(n - 1);
  }

 private:
  // The paragraph of the text from the last cut to `end`, with the records
  // gathered since, their positions made relative to it.
  void Cut(size_t end) {
    end = std::max(end, textStart_);
    auto* p = new CParagraph;
    p->text = out_.substr(textStart_, end - textStart_);
    const auto length = static_cast<uint32_t>(p->text.size());
    // Positions are clamped to the paragraph: with textStart_ at 10 and 5 characters cut, 12
    // becomes 2 and 20 becomes 5. The paragraph's list then owns the records, which is why
    // current_ is emptied below.
    for (CTextAttribute* r : current_) {
      if (r == block_) {
        r->position = 0;
      } else {
        r->position = r->position > textStart_ ? static_cast<uint32_t>(std::min<size_t>(r->position - textStart_, length)) : 0;
      }
      p->records.Append(r);
    }
    if (!block_) p->records.InsertAt(0, new CTextAttribute(0, kTagIdP));
    current_.clear();
    block_ = nullptr;
    paragraphs_.Append(p);
    textStart_ = end;
  }

  const std::u16string& out_;
  int tagMode_;
  CParagraphList& paragraphs_;
  std::vector<CTextAttribute*> current_;  // owned until cut
  CTextAttribute* block_ = nullptr;       // among current_
  size_t textStart_ = 0;
  int32_t expected_ = 0;
};

}  // namespace

CStripper::CStripper(int tagMode, bool mnemonic) : tagMode_(tagMode), mnemonic_(mnemonic) {
  FindTagById(kTagIdP);  // the tag tables, loaded once
}

void CStripper::CopyChars(const char16_t* source, size_t count, std::u16string& output) { output.append(source, count); }

void CStripper::Read(std::u16string_view text, CParagraphList& paragraphs) {
  attributes_.DeleteAll();
  const size_t end = TextEnd(text);
  std::u16string out;
  out.reserve(end + 1);
  // Positions count output characters, not source characters, so a record is made before the text
  // it applies to is added: in "a<b>c" the tag stands at 1.
  auto at = [&out] { return static_cast<uint32_t>(out.size()); };
  for (size_t i = 0; i < end;) {
    const char16_t c = text[i];
    if (c == u'<' && tagMode_ != 2) {
      const size_t close = text.substr(0, end).find(u'>', i + 1);
      if (close == std::u16string_view::npos) {
        // An unclosed "<" ends the scan. The rest is copied as it stands, with no conversion of
        // its tabs, line breaks or "&".
        CopyChars(text.data() + i, end - i, out);
        break;
      }
      std::u16string_view tag = text.substr(i + 1, close - i - 1);
      std::unique_ptr<CTextAttribute> record = ParseHtmlTag(at(), tag);
      if (tagMode_ == 3) {
        if (record) {
          // The tags stay visible, so a start stands before its own characters and an end after
          // them: in "<p>x</p>" at 0 and 8. Block tags other than nesting ones are recorded as
          // plain p, and inline tags get no record.
          if (IsNesting(record->Id())) {
            attributes_.Append(record.release());
          } else if (IsBlockStart(*record)) {
            attributes_.Append(new CTextAttribute(at(), kTagIdP));
          } else if (IsBlockEnd(*record)) {
            attributes_.Append(new CTextAttribute(at() + static_cast<uint32_t>(close + 1 - i), kTagIdPEnd));
          }
        }
        CopyChars(text.data() + i, close + 1 - i, out);
      } else if (record) {
        // The record was made first, so it stands exactly at its placeholder character.
        if (record->IsImage()) out += kImageCharacter;
        attributes_.Append(record.release());
      } else {
        CopyChars(text.data() + i, close + 1 - i, out);
      }
      i = close + 1;
    } else if (IsSoftBreak(text, i, end)) {
      // Both characters go, joining the two lines without a space.
      i += 2;
    } else if (c == u'\r' && i + 1 < end && text[i + 1] == u'\n') {
      // A line break is only a space here, since block tags make the paragraphs. A lone CR or LF
      // is copied unchanged.
      out += u' ';
      i += 2;
    } else if (c == u'\t') {
      out += u' ';
      ++i;
    } else if (c == u'&' && mnemonic_) {
      if (i + 1 >= end) break;  // a final "&" is dropped
      if (text[i + 1] == u'&') {
        out += u'&';
        i += 2;
        continue;
      }
      if (!CanBeMarked(text, i + 1)) {
        // Only the "&" is skipped; the next turn reads what follows as usual, so the tag in "&<b>"
        // is still found.
        ++i;
        continue;
      }
      const size_t n = MarkedLength(text, i + 1, end);
      // "&File" gives the text "File" with the underline starting at 0 and ending at 1.
      attributes_.Append(new CTextAttribute(at(), kTagIdU));
      out.append(text.substr(i + 1, n));
      attributes_.Append(new CTextAttribute(at(), kTagIdUEnd));
      i += 1 + n;
    } else {
      out += c;
      ++i;
    }
  }

  paragraphs.DeleteAll();
  {
    ParagraphCutter cutter(out, tagMode_, paragraphs);
    // Take may delete a record that attributes_ still points to. That holds because the loop only
    // moves forward, and RemoveAll then forgets the pointers without deleting them a second time.
    for (int k = 0; k < attributes_.Count(); ++k) cutter.Take(attributes_.At(k));
    attributes_.RemoveAll();  // the cutter owns them now
    cutter.Finish();
  }
  NormaliseParagraphs(paragraphs);
}

// Lines are split first and tags are parsed within each line afterwards, so a tag broken over two
// lines stays text.
void CLineStripper::Read(std::u16string_view text, CParagraphList& paragraphs) {
  attributes_.DeleteAll();
  paragraphs.DeleteAll();
  endedWithLineBreak_ = false;
  const size_t end = TextEnd(text);
  auto* line = new CParagraph;
  auto flush = [&] {
    paragraphs.Append(line);
    line = new CParagraph;
  };
  for (size_t i = 0; i < end;) {
    const char16_t c = text[i];
    if (IsSoftBreak(text, i, end)) {
      i += 2;
    } else if (c == u'\r' || c == u'\n') {
      i += c == u'\r' && i + 1 < end && text[i + 1] == u'\n' ? 2 : 1;
      flush();
      // The empty line after a final break is dropped below, so this flag is what remembers the
      // break.
      if (i >= end) endedWithLineBreak_ = true;
    } else if (c == u'\t') {
      line->text += u"   ";
      ++i;
    } else if (c == u'&' && mnemonic_) {
      if (i + 1 >= end) break;
      if (text[i + 1] == u'&') {
        line->text += u'&';
        i += 2;
        continue;
      }
      if (!CanBeMarked(text, i + 1)) {
        ++i;
        continue;
      }
      const size_t n = MarkedLength(text, i + 1, end);
      if (evaluateTags_) {
        // The underline goes in as tag text, so the pass below parses it in order with the line's
        // own tags and gives it a position in the stripped text.
        line->text += u"<u>";
        line->text.append(text.substr(i + 1, n));
        line->text += u"</u>";
      } else {
        // Without tag evaluation the texts "<u>" would show: the underline
        // is made as records at once.
        line->records.Append(new CTextAttribute(line->Length(), kTagIdU));
        line->text.append(text.substr(i + 1, n));
        line->records.Append(new CTextAttribute(line->Length(), kTagIdUEnd));
      }
      i += 1 + n;
    } else {
      line->text += c;
      ++i;
    }
  }
  // The last line has no break to flush it. Flushing leaves a fresh, unowned paragraph in its
  // place, which is deleted.
  flush();
  delete line;
  const int n = paragraphs.Count();
  // "a\r\n\r\n" splits into "a" and two empty lines, of which one is kept. Empty text keeps its
  // single empty paragraph.
  if (n > 1 && paragraphs.At(n - 1)->text.empty()) paragraphs.DeleteAt(n - 1);

  if (evaluateTags_) {
    for (int k = 0; k < paragraphs.Count(); ++k) {
      CParagraph& p = *paragraphs.At(k);
      std::u16string plain;
      std::vector<CTextAttribute*> found;
      const std::u16string& t = p.text;
      for (size_t i = 0; i < t.size();) {
        if (t[i] != u'<') {
          plain += t[i++];
          continue;
        }
        const size_t close = t.find(u'>', i + 1);
        if (close == std::u16string::npos) {
          plain.append(t, i, std::u16string::npos);
          break;
        }
        if (auto record = ParseHtmlTag(static_cast<uint32_t>(plain.size()),
                                       std::u16string_view(t).substr(i + 1, close - i - 1))) {
          if (record->IsImage()) plain += kImageCharacter;
          found.push_back(record.release());
        } else {
          plain.append(t, i, close + 1 - i);
        }
        i = close + 1;
      }
      if (found.empty()) continue;
      // The stripped text must be in place before p.Length() is used for the end tag below.
      p.text = std::move(plain);
      // A line whose tags do not begin with a block is wrapped in one, inside its outer list tags:
      // ul, b, /b, /ul becomes ul, p, b, /b, /p, /ul. The insertion invalidates firstOther, so the
      // second place is searched for afresh.
      auto firstOther = std::find_if(found.begin(), found.end(), [](CTextAttribute* r) { return !IsNestingStart(r->Id()); });
      if (firstOther != found.end() && !IsBlockStart(**firstOther)) {
        found.insert(firstOther, new CTextAttribute(0, kTagIdP));
        auto lastOther = std::find_if(found.rbegin(), found.rend(), [](CTextAttribute* r) { return !IsNestingEnd(r->Id()); });
        found.insert(lastOther.base(), new CTextAttribute(p.Length(), kTagIdPEnd));
      }
      p.records.DeleteAll();
      for (CTextAttribute* r : found) p.records.Append(r);
    }
  }
  NormaliseParagraphs(paragraphs);
}

// The carried list holds what is open between paragraphs: tags that stood before a block start,
// and nesting tags from inside earlier paragraphs. An inline tag left open inside a paragraph is
// not carried on.
void NormaliseParagraphs(CParagraphList& paragraphs) {
  CTextAttributeList carried;
  for (int i = 0; i < paragraphs.Count(); ++i) {
    CParagraph& p = *paragraphs.At(i);
    CTextAttributeList& rs = p.records;
    int block = -1;
    for (int k = 0; k < rs.Count(); ++k)
      if (IsBlockStart(*rs.At(k))) {
        block = k;
        break;
      }
    // Tags before the block start apply beyond this paragraph: in "<b><p>one</p><p>two</p></b>"
    // the b is carried and copied into both.
    for (int k = 0; k < block; ++k) carried.Append(rs.DetachAt(0));
    if (rs.Count() == 0 || !IsBlockStart(*rs.At(0))) rs.InsertAt(0, new CTextAttribute(0, kTagIdP));
    // The list stores pointers and index 0 is not touched again, so this reference survives the
    // insertions and deletions below.
    CTextAttribute& first = *rs.At(0);
    first.position = 0;
    p.blockEntry = first.entry;
    p.alignment = first.alignment;
    const uint32_t length = p.Length();
    if (rs.Count() < 2 || rs.At(rs.Count() - 1)->Id() != first.entry.matching)
      rs.Append(new CTextAttribute(length, first.entry.matching));
    rs.At(rs.Count() - 1)->position = length;

    // Nesting tags inside the paragraph take effect after it: a list that
    // opens or closes within an item's text nests or ends the next items.
    std::vector<CTextAttribute*> later;
    // Going backwards keeps the indexes still to be visited valid when a record is removed;
    // inserting at the front of later restores document order. The block's own start and end lie
    // outside the loop.
    for (int k = rs.Count() - 2; k >= 1; --k) {
      CTextAttribute& r = *rs.At(k);
      if (IsNesting(r.Id())) {
        later.insert(later.begin(), rs.DetachAt(k));
      } else if (r.Id() == first.entry.matching || IsBlockEnd(r)) {
        rs.DeleteAt(k);
      } else if (IsBlockStart(r)) {
        // A block tag inside a line's text breaks the line where it stands
        // and is written back as that break.
        const uint32_t at = r.position;
        rs.DeleteAt(k);
        rs.InsertAt(k, new CTextAttribute(at, kTagIdBr));
      }
    }

    // Only unclosed start tags remain after this, so each one left is either a nesting level or a
    // format to repeat at the paragraph's start.
    carried.KeepOpenTags();
    int32_t level = 0;
    bool numbered = false;
    int insertAt = 1;
    for (int k = 0; k < carried.Count(); ++k) {
      const CTextAttribute& c = *carried.At(k);
      if (IsNestingStart(c.Id())) {
        // Each open blockquote, ul or ol adds a level. An ol inside a ul gives level 2 and kind 4;
        // a ul or blockquote inside an ol gives level 2 and kind 0.
        ++level;
        numbered = c.Id() == 42;  // the innermost list decides
      } else {
        auto* copy = new CTextAttribute(c);
        copy->position = 0;
        rs.InsertAt(insertAt++, copy);
      }
    }
    p.listLevel = level;
    p.listKind = numbered ? 4 : 0;
    rs.BalanceTags(length);
    // Appended only after the level is computed, so these tags first count for the next paragraph.
    for (CTextAttribute* r : later) carried.Append(r);
  }
}

// Mode 2 treats "<" as ordinary text and wins over the evaluation setting; mode 1 turns tags into
// records; mode 3 shows them as text but still cuts paragraphs at block tags.
int ReaderTagMode(const HtmlTextSettings& settings) {
  if (!settings.Get(HtmlTextSettings::kTagReading)) return 2;
  return settings.Get(HtmlTextSettings::kEvalTags) ? 1 : 3;
}

void ReadTextIntoParagraphs(std::u16string_view text, HtmlTextSettings& settings, CParagraphList& paragraphs) {
  const bool evalTags = settings.Get(HtmlTextSettings::kEvalTags) != 0;
  const bool mnemonic = settings.Get(HtmlTextSettings::kMnemonic) != 0;
  // The test stops where the readers stop, so a tag after a zero or Ctrl+Z does not choose the
  // HTML reader. Both branches store the reader used and the trailing break, overwriting what an
  // earlier text left in the settings.
  if (evalTags && ContainsHtmlTag(text.substr(0, TextEnd(text)))) {
    CStripper reader(ReaderTagMode(settings), mnemonic);
    reader.Read(text, paragraphs);
    settings.Set(HtmlTextSettings::kReadAsHtml, 1);
    settings.Set(HtmlTextSettings::kTrailingLineBreak, 0);
  } else {
    CLineStripper reader(evalTags, mnemonic);
    reader.Read(text, paragraphs);
    settings.Set(HtmlTextSettings::kTrailingLineBreak, reader.EndedWithLineBreak());
    settings.Set(HtmlTextSettings::kReadAsHtml, 0);
  }
}

}  // namespace vorn
