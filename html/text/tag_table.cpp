/*
 * Keeps the vocabulary in constant tables and looks entries up in them. Name lookups go through
 * hash maps built from the tables on first use, while id lookups scan the tables in turn. Both
 * answer pointers into static storage, so a caller may keep a result but must not delete it.
 */
#include "html/text/tag_table.h"

#include <string>
#include <unordered_map>

#include "platform/char_services.h"

namespace vorn {
namespace {

// A matching id of 0, as for "br" and "img", marks a tag without an end tag, and the pairing code
// skips it. Flags are sums of HtmlTagFlag bits: 0xa40c of "h1" is 0x8000 takes align, 0x2000
// heading, 0x400 size, 0x8 bold and 0x4 block.
const HtmlTagEntry kStartTags[] = {
    {u"br", 2, 0, 0, 0x2},           // 2
    {u"p", 3, 45, 0, 0x8004},        // 3
    {u"font", 4, 46, 0, 0x1},        // 4
    {u"i", 8, 47, 0, 0x4010},        // 8
    {u"b", 9, 48, 0, 0x4008},        // 9
    {u"u", 10, 49, 0, 0x4020},       // 10
    {u"h1", 11, 50, 3, 0xa40c},      // 11
    {u"h2", 12, 51, 2, 0xa40c},      // 12
    {u"h3", 13, 52, 1, 0xa40c},      // 13
    {u"h4", 14, 53, 0, 0xa40c},      // 14
    {u"h5", 15, 54, -1, 0xa40c},     // 15
    {u"h6", 16, 55, -2, 0xa40c},     // 16
    {u"img", 17, 0, 0, 0x10001},     // 17
    {u"a", 26, 56, 0, 0x1},          // 26
    {u"strong", 29, 57, 1, 0x4008},  // 29
    {u"em", 30, 58, 0, 0x4010},      // 30
    {u"big", 31, 59, 1, 0x4400},     // 31
    {u"small", 32, 60, -1, 0x4400},  // 32
    {u"cite", 33, 61, 0, 0x10},      // 33
    {u"address", 34, 62, 0, 0x14},   // 34
    {u"strike", 35, 63, 0, 0x4040},  // 35
    {u"tt", 36, 64, 0, 0x4200},      // 36
    {u"code", 37, 65, 0, 0x4200},    // 37
    {u"sub", 38, 66, 0, 0x4080},     // 38
    {u"sup", 39, 67, 0, 0x4100},     // 39
    {u"blockquote", 40, 68, 0, 0x0},  // 40
    {u"ul", 41, 69, 0, 0x0},         // 41
    {u"ol", 42, 70, 0, 0x0},         // 42
    {u"li", 43, 71, 0, 0x4},         // 43
    {u"pre", 1, 44, 0, 0x204},       // 1
};

// The key is the tag name, one blank and the attribute name, exactly as ParseHtmlTag joins them.
// The align rows reuse the id of their start tag, so an id is not unique across the tables.
const HtmlTagEntry kTagAttributes[] = {
    {u"font color", 6, 46, 0, 0x4800},  // 6
    {u"font size", 5, 46, 0, 0x4400},   // 5
    {u"font face", 7, 46, 0, 0x5000},   // 7
    {u"a href", 27, 56, 0, 0x820},      // 27
    {u"a name", 28, 56, 0, 0x820},      // 28
    {u"p align", 3, 45, 0, 0x4},        // 3
    {u"h1 align", 11, 50, 0, 0x4},      // 11
    {u"h2 align", 12, 51, 0, 0x4},      // 12
    {u"h3 align", 13, 52, 0, 0x4},      // 13
    {u"h4 align", 14, 53, 0, 0x4},      // 14
    {u"h5 align", 15, 54, 0, 0x4},      // 15
    {u"h6 align", 16, 55, 0, 0x4},      // 16
    {u"img src", 18, 0, 0, 0x10000},     // 18
    {u"img width", 19, 0, 0, 0x10000},   // 19
    {u"img height", 20, 0, 0, 0x10000},  // 20
    {u"img align", 21, 0, 0, 0x10000},   // 21
    {u"img border", 22, 0, 0, 0x10000},  // 22
    {u"img alt", 23, 0, 0, 0x10000},     // 23
    {u"img hspace", 24, 0, 0, 0x10000},  // 24
    {u"img vspace", 25, 0, 0, 0x10000},  // 25
};

// Ids and matching ids mirror the start table and must be changed together with it. The "font" end
// carries size, colour and face (0x400 + 0x800 + 0x1000) because any of them may have been set;
// ComputeFormats undoes just those its start tag had.
const HtmlTagEntry kEndTags[] = {
    {u"p", 45, 3, 0, 0x20000},          // 45
    {u"font", 46, 4, 0, 0x21c00},       // 46
    {u"i", 47, 8, 0, 0x20010},          // 47
    {u"b", 48, 9, 0, 0x20008},          // 48
    {u"u", 49, 10, 0, 0x20020},         // 49
    {u"h1", 50, 11, 0, 0x22408},        // 50
    {u"h2", 51, 12, 0, 0x22408},        // 51
    {u"h3", 52, 13, 0, 0x22408},        // 52
    {u"h4", 53, 14, 0, 0x22408},        // 53
    {u"h5", 54, 15, 0, 0x22408},        // 54
    {u"h6", 55, 16, 0, 0x22408},        // 55
    {u"a", 56, 26, 0, 0x20820},         // 56
    {u"strong", 57, 29, 0, 0x20008},    // 57
    {u"em", 58, 30, 0, 0x20010},        // 58
    {u"big", 59, 31, 0, 0x20400},       // 59
    {u"small", 60, 32, 0, 0x20400},     // 60
    {u"cite", 61, 33, 0, 0x20010},      // 61
    {u"address", 62, 34, 0, 0x20010},   // 62
    {u"strike", 63, 35, 0, 0x20040},    // 63
    {u"tt", 64, 36, 0, 0x20200},        // 64
    {u"code", 65, 37, 0, 0x20200},      // 65
    {u"sub", 66, 38, 0, 0x20080},       // 66
    {u"sup", 67, 39, 0, 0x20100},       // 67
    {u"blockquote", 68, 40, 0, 0x20000},  // 68
    {u"ul", 69, 41, 0, 0x20000},        // 69
    {u"ol", 70, 42, 0, 0x20000},        // 70
    {u"li", 71, 43, 0, 0x20000},        // 71
    {u"pre", 44, 1, 0, 0x20200},        // 44
};

// With no matching id and no flags, this entry is left alone by pairing and by formatting.
const HtmlTagEntry kNoBlockEntry = {u"", kTagIdNoBlock, 0, 0, 0};

using TagMap = std::unordered_map<std::u16string, const HtmlTagEntry*>;

template <size_t N>
TagMap MapByName(const HtmlTagEntry (&table)[N]) {
  // The map stores pointers into the table, so the table must outlive it. With a name listed
  // twice, emplace would keep the first row.
  TagMap map;
  for (const HtmlTagEntry& entry : table) map.emplace(entry.name, &entry);
  return map;
}

const HtmlTagEntry* FindInMap(const TagMap& map, std::u16string_view name) {
  // Only the name asked for is lower-cased, so the table names themselves must be written in lower
  // case to be found.
  std::u16string lower(name);
  for (char16_t& c : lower) c = CharToLower(c);
  auto it = map.find(lower);
  return it == map.end() ? nullptr : it->second;
}

template <size_t N>
const HtmlTagEntry* FindIdIn(const HtmlTagEntry (&table)[N], int32_t id) {
  for (const HtmlTagEntry& entry : table)
    if (entry.id == id) return &entry;
  return nullptr;
}

}  // namespace

const HtmlTagEntry* FindStartOrEndTag(std::u16string_view name) {
  static const TagMap starts = MapByName(kStartTags);
  static const TagMap ends = MapByName(kEndTags);
  // The slash is cut off because the end table lists bare names. A lone "/" becomes an empty name,
  // which no row has, and answers null.
  if (!name.empty() && name.front() == u'/') return FindInMap(ends, name.substr(1));
  return FindInMap(starts, name);
}

const HtmlTagEntry* FindTagAttribute(std::u16string_view key) {
  static const TagMap attributes = MapByName(kTagAttributes);
  return FindInMap(attributes, key);
}

const HtmlTagEntry* FindTagById(int32_t id) {
  if (id == kTagIdNoBlock) return &kNoBlockEntry;
  // The order decides for shared ids: 11 has to give the "h1" start with its heading flags, not
  // the "h1 align" row, and ParseHtmlTag relies on that.
  if (const HtmlTagEntry* entry = FindIdIn(kStartTags, id)) return entry;
  if (const HtmlTagEntry* entry = FindIdIn(kTagAttributes, id)) return entry;
  return FindIdIn(kEndTags, id);
}

}  // namespace vorn
