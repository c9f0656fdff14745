#include "html/text/html_format.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vorn {
namespace {

// The nesting tag a paragraph's level is written with.
int32_t NestingTagOf(const CParagraph& p) {
  if (p.blockEntry.id != kTagIdLi) return 40;  // blockquote
  return p.listKind == 4 ? 42 : 41;          // ol, ul
}

void AppendNesting(std::u16string& out, int32_t id, bool closing) {
  const HtmlTagEntry* entry = FindTagById(id);
  out += closing ? u"</" : u"<";
  out += entry->name;
  out += u'>';
}

// Writes every paragraph through the one loop of both writers. The nesting
// tags opened are kept on a stack and closed with their own end tags, so a
// list inside another of a different kind reads back as it was.
std::u16string WriteLoop(CParagraphList& paragraphs, bool lines, bool finalLineBreak) {
  std::u16string out;
  out.reserve(static_cast<size_t>(paragraphs.Count()) * 80);
  // A single plain paragraph goes without its "<p>", unless its text holds
  // a line end: a text with no tag is read back a paragraph a line.
  const bool single = paragraphs.Count() == 1 && paragraphs.At(0)->blockEntry.id == kTagIdP &&
                      paragraphs.At(0)->alignment == 0 && paragraphs.At(0)->listLevel == 0 &&
                      paragraphs.At(0)->text.find_first_of(u"\r\n") == std::u16string::npos;
  std::vector<int32_t> open;
  for (int i = 0; i < paragraphs.Count(); ++i) {
    CParagraph& p = *paragraphs.At(i);
    const int32_t level = std::max(p.listLevel, 0);
    while (static_cast<int32_t>(open.size()) < level) {
      open.push_back(NestingTagOf(p));
      AppendNesting(out, open.back(), false);
    }
    while (static_cast<int32_t>(open.size()) > level) {
      AppendNesting(out, open.back(), true);
      open.pop_back();
    }
    p.records.MergeTags();
    const bool plainBlock = (single || lines) && p.blockEntry.id == kTagIdP && p.alignment == 0;
    uint32_t at = 0;
    const int n = p.records.Count();
    for (int k = 0; k < n; ++k) {
      const CTextAttribute& r = *p.records.At(k);
      const uint32_t position = std::min(r.position, p.Length());
      if (position > at) out.append(p.text, at, position - at);
      at = std::max(at, position);
      if (plainBlock && (k == 0 || k == n - 1)) continue;
      out += FormatHtmlTag(r);
      if (r.IsImage() && at < p.Length() && p.text[at] == kImageCharacter) ++at;
    }
    if (at < p.Length()) out.append(p.text, at, std::u16string::npos);
    const bool last = i + 1 == paragraphs.Count();
    if (!open.empty() && (last || paragraphs.At(i + 1)->listLevel <= 0)) {
      while (!open.empty()) {
        AppendNesting(out, open.back(), true);
        open.pop_back();
      }
    }
    if (lines && (!last || finalLineBreak)) out += u"\r\n";
  }
  return out;
}

}  // namespace

std::u16string FormatHtmlTag(const CTextAttribute& r) {
  if (r.Id() == 0 || !r.entry.name) return {};
  std::u16string out = u"<";
  if (r.IsEnd()) out += u'/';
  out += r.entry.name;
  if (!r.IsEnd() && (r.Flags() & kTagTakesAlign) && r.alignment != 0) {
    out += r.alignment == 1 ? u" align=center" : u" align=right";
  } else if (r.Flags() & kTagTakesAttributes) {
    for (int i = 0; i < r.attributes.Count(); ++i) {
      const CTextAttribute& a = *r.attributes.At(i);
      std::u16string value;
      switch (a.Id()) {
        case kTagIdFontColor: case kTagIdFontFace: case kTagIdAHref: case kTagIdAName:
        case kTagIdImgSrc: case kTagIdImgAlign: case kTagIdImgAlt:
          value = a.valueText;
          break;
        case kTagIdFontSize:
        {
          std::string digits = std::to_string(a.number);
          value.assign(digits.begin(), digits.end());
          break;
        }
        case kTagIdImgWidth: case kTagIdImgHeight: case kTagIdImgBorder: case kTagIdImgHspace: case kTagIdImgVspace:
          if (a.number != 0) {
            std::string digits = std::to_string(a.number);
            value.assign(digits.begin(), digits.end());
          }
          break;
        default: break;
      }
      if (value.empty()) continue;
      std::u16string_view name = a.entry.name;
      size_t blank = name.find(u' ');
      out += u' ';
      out += blank == std::u16string_view::npos ? name : name.substr(blank + 1);
      out += u'=';
      out += value;
    }
  }
  out += u'>';
  return out;
}

std::u16string WriteParagraphsAsHtml(CParagraphList& paragraphs) { return WriteLoop(paragraphs, false, false); }

std::u16string WriteParagraphsAsText(CParagraphList& paragraphs, bool finalLineBreak) {
  return WriteLoop(paragraphs, true, finalLineBreak);
}

bool NeedsHtml(const CParagraphList& paragraphs, const HtmlTextSettings& settings) {
  if (settings.Get(HtmlTextSettings::kAlwaysHtml)) return true;
  for (int i = 0; i < paragraphs.Count(); ++i) {
    const CParagraph& p = *paragraphs.At(i);
    if (p.records.Count() > 2 || p.blockEntry.id != kTagIdP || p.alignment != 0 || p.listLevel > 0) return true;
  }
  if (!settings.Get(HtmlTextSettings::kEvalTags))
    for (int i = 0; i < paragraphs.Count(); ++i)
      if (ContainsHtmlTag(paragraphs.At(i)->text)) return true;
  return false;
}

std::u16string WriteParagraphs(CParagraphList& paragraphs, const HtmlTextSettings& settings) {
  if (NeedsHtml(paragraphs, settings)) return WriteParagraphsAsHtml(paragraphs);
  return WriteParagraphsAsText(paragraphs, settings.Get(HtmlTextSettings::kTrailingLineBreak) != 0);
}

bool ContainsHtmlTag(std::u16string_view text) {
  for (size_t open = text.find(u'<'); open != std::u16string_view::npos; open = text.find(u'<', open + 1)) {
    size_t close = text.find(u'>', open + 1);
    if (close == std::u16string_view::npos) return false;
    std::u16string_view tag = text.substr(open + 1, close - open - 1);
    if (FindStartOrEndTag(tag.substr(0, tag.find(u' ')))) return true;
  }
  return false;
}

}  // namespace vorn
