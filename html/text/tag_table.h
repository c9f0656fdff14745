// The tag vocabulary of formatted text: the three tables of the HTML subset
// (start tags, tag-and-attribute entries, end tags) with their ids, matching
// ids, size steps and flags, and the lookups by name and by id.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

// What a tag does; an end tag carries the character bits of its start tag.
enum HtmlTagFlag : uint32_t {
  kTagTakesAttributes = 0x1,
  kTagLineBreak = 0x2,
  kTagBlock = 0x4,
  kTagBold = 0x8,
  kTagItalic = 0x10,
  kTagUnderline = 0x20,
  kTagStrikeOut = 0x40,
  kTagSubscript = 0x80,
  kTagSuperscript = 0x100,
  kTagFixedPitch = 0x200,
  kTagSize = 0x400,
  kTagColor = 0x800,
  kTagFace = 0x1000,
  kTagHeading = 0x2000,
  kTagCharFormat = 0x4000,
  kTagTakesAlign = 0x8000,
  kTagImage = 0x10000,
  kTagEnd = 0x20000,
};

// Tag ids the model tests by value.
enum HtmlTagId : int32_t {
  kTagIdNone = 0,
  kTagIdBr = 2,
  kTagIdP = 3,
  kTagIdFont = 4,
  kTagIdFontSize = 5,
  kTagIdFontColor = 6,
  kTagIdFontFace = 7,
  kTagIdI = 8,
  kTagIdB = 9,
  kTagIdU = 10,
  kTagIdH1 = 11,
  kTagIdH6 = 16,
  kTagIdImg = 17,
  kTagIdImgSrc = 18,
  kTagIdImgWidth = 19,
  kTagIdImgHeight = 20,
  kTagIdImgAlign = 21,
  kTagIdImgBorder = 22,
  kTagIdImgAlt = 23,
  kTagIdImgHspace = 24,
  kTagIdImgVspace = 25,
  kTagIdA = 26,
  kTagIdAHref = 27,
  kTagIdAName = 28,
  kTagIdSmall = 32,
  kTagIdStrike = 35,
  kTagIdSub = 38,
  kTagIdSup = 39,
  kTagIdLi = 43,
  kTagIdPEnd = 45,
  kTagIdUEnd = 49,
  kTagIdFontEnd = 46,
  kTagIdSmallEnd = 60,
  kTagIdNoBlock = 72,  // a paragraph being built that has no block tag yet
};

struct HtmlTagEntry {
  const char16_t* name = u"";
  int32_t id = 0;
  int32_t matching = 0;  // the end tag of a start tag, the start of an end tag
  int32_t sizeStep = 0;  // headings, "big" and "small"
  uint32_t flags = 0;
};

// A start tag ("b"), an end tag ("/b") or a tag-and-attribute entry ("font
// color"); names compare lower-cased. Null when the subset has no such tag.
const HtmlTagEntry* FindStartOrEndTag(std::u16string_view name);
const HtmlTagEntry* FindTagAttribute(std::u16string_view key);
// The first entry with this id among the start tags, then the attribute
// entries, then the end tags (so 3 is the "p" start, not "p align"); id 72
// answers the no-block entry. Null for an id no table has.
const HtmlTagEntry* FindTagById(int32_t id);

}  // namespace vorn
