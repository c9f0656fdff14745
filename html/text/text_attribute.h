// The tag records of formatted text. A paragraph holds plain UTF-16 text and
// an ordered list of records, each standing at a character position and
// saying what changes there (a start or end tag, a line break, an image),
// with the attributes read from its tag as sub-records. Before a paragraph
// is laid out its list pairs and merges its tags and computes, record by
// record, the character format in effect from there on: the logical font
// (style counts, the seven-step size scale, sub- and superscript, fixed
// pitch, face) and the text colour (a stack over links and font colours).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/gdi_types.h"
#include "html/text/html_text_settings.h"
#include "html/text/tag_table.h"

namespace vorn {

class CTextAttribute;
class CImageViewer;


// An ordered list of records; it owns them.
class CTextAttributeList {
 public:
  CTextAttributeList() = default;
  CTextAttributeList(const CTextAttributeList&) = delete;
  CTextAttributeList& operator=(const CTextAttributeList&) = delete;
  ~CTextAttributeList();

  int Count() const { return static_cast<int>(records_.size()); }
  CTextAttribute* At(int index) const;
  void Append(CTextAttribute* record);
  void InsertAt(int index, CTextAttribute* record);  // appends at or past the end
  CTextAttribute* DetachAt(int index);              // null when out of range
  void DeleteAt(int index);                         // ignored when out of range
  void DeleteAll();
  void RemoveAll();  // empties without deleting

  // Partners: each start tag and the end tag that closes it.
  void PairTags();
  // Empty elements and elements closed and reopened at one place vanish, and
  // two "font" elements over the same range become one; never across a "br".
  void MergeTags();
  // What a paragraph leaves open for the next: its start tags not closed.
  void KeepOpenTags();
  void CloseOpenTags(uint32_t textLength);
  void DropStrayEndTags();
  void BalanceTags(uint32_t textLength);
  // The character format and colour of every record, from the settings'
  // font size, character format and colours, on `dc`.
  void ComputeFormats(HDC dc, const HtmlTextSettings& settings);
  // The record whose format the character at `position` shows: the last
  // record at or before it. Null for an empty list.
  const CTextAttribute* RecordInEffectAt(uint32_t position) const;
  // Whether the style of start tag `tagId` is in effect over [from, to):
  // "b", "strong" and the headings all count as bold.
  bool StyleInRange(uint32_t from, uint32_t to, int32_t tagId) const;

  const HtmlTextSettings* Settings() const { return settings_; }

 private:
  bool RemoveEmptyPairs();
  bool MergeFontPairs();

  const HtmlTextSettings* settings_ = nullptr;  // borrowed, set by ComputeFormats
  std::vector<CTextAttribute*> records_;
};

class CTextAttribute {
 public:
  explicit CTextAttribute(int32_t tagId);
  CTextAttribute(uint32_t position, const HtmlTagEntry& entry);
  CTextAttribute(uint32_t position, int32_t tagId);
  CTextAttribute(const CTextAttribute& other);
  CTextAttribute& operator=(const CTextAttribute&) = delete;
  ~CTextAttribute() = default;

  void Reset();
  // Everything but position, entry, partner, handle rectangle, changed and
  // picture; the sub-records are copied deep.
  void Assign(const CTextAttribute& other);
  void TakeImage(CTextAttribute& other);
  // Moves other's sub-records here, each replacing one of the same id.
  void TakeAttributes(CTextAttribute& other);
  void RemoveAttribute(int32_t id);
  static bool SameTagKind(const CTextAttribute& a, const CTextAttribute& b);
  // The face when an installed font has it (case-insensitively), else empty.
  void SetFaceName(std::u16string_view face);

  // The metrics of the font selected in the device context.
  void ReadMetrics(HDC dc);
  void SetMetrics(const TEXTMETRICW& m) {
    metrics = m;
    metricsValid = 1;
  }

  // Images. The picture comes from the process's image cache (keyed by the
  // lower-cased file name) and is borrowed; true when it loaded. Only a
  // local file loads: an address of another scheme or a device name
  // leaves the record without a picture.
  bool LoadImage(std::u16string_view fileName);
  // The box of the image with its borders and spaces, in twips or in
  // screen pixels.
  SIZE ImageBox(bool inTwips) const;
  // Draws the picture inside its borders and spaces (in twips when the
  // context's window extent across is 1440); a missing picture is outlined
  // with a one-pixel frame.
  void DrawImage(HDC dc, const RECT& rect);
  void ShrinkByBorderAndSpace(bool inTwips, RECT& rect) const;
  void ShrinkBySpace(bool inTwips, RECT& rect) const;
  bool IsImage() const { return (entry.flags & kTagImage) != 0; }

  int32_t Id() const { return entry.id; }
  uint32_t Flags() const { return entry.flags; }
  bool IsEnd() const { return (entry.flags & kTagEnd) != 0; }
  bool Bold() const { return format.lfWeight >= 700; }

  uint32_t position = 0;
  HtmlTagEntry entry{};
  LOGFONTW format{};
  int32_t metricsValid = 0;
  TEXTMETRICW metrics{};
  int32_t superscriptLevel = 0;
  int32_t subscriptLevel = 0;
  uint32_t colorInEffect = 0;
  int32_t defaultFormat = 1;
  std::u16string valueText;
  std::u16string faceName;
  int32_t facePitchAndFamily = 0;
  int32_t faceCharSet = 0;
  int32_t number = 0;
  int32_t color = -2;  // -2 none, -1 the host's link colour, else a colour reference
  int32_t partner = -1;
  int32_t alignment = 0;  // 0 left, 1 centre, 2 right
  int32_t imageWidth = 0, imageHeight = 0;  // twips
  RECT imageRect{}, imagePixelRect{}, handleRect{};
  int32_t imageAlign = 0;
  int32_t hspaceTwips = 0, vspaceTwips = 0;
  int32_t hspacePixels = 0, vspacePixels = 0;
  int32_t borderXTwips = 0, borderYTwips = 0;
  int32_t borderXPixels = 0, borderYPixels = 0;
  int32_t changed = 0;
  CTextAttributeList attributes;
  CImageViewer* picture = nullptr;  // borrowed from the image cache
};

// The record of one tag's text (between "<" and ">") at `position`, its
// recognised attributes as sub-records; null when the subset has no such
// tag, and the caller keeps the tag as text.
std::unique_ptr<CTextAttribute> ParseHtmlTag(uint32_t position, std::u16string_view tag);

// The size scale: index 1 to 7 around the base point size.
int32_t SizePoints(int32_t index, int32_t base);
int32_t SizeIndexFromText(std::u16string_view text);
int32_t SizeIndexForPoints(int32_t points, int32_t base);
std::u16string RelativeSizeText(int32_t index);

int32_t ImageAlignCode(std::u16string_view word);
std::u16string_view ImageAlignWord(int32_t code);
std::u16string UnquoteValue(std::u16string_view text);
std::u16string QuoteValue(std::u16string_view text);
std::u16string StripFileUrl(std::u16string_view text);

// Units: screen pixels against twips along an axis (0 across, 1 down), and
// points against the logical units of a device context.
enum class ScreenAxis { kX, kY };
int32_t ScreenPixelsToTwips(int32_t value, ScreenAxis axis);
int32_t TwipsToScreenPixels(int32_t value, ScreenAxis axis);
int32_t PointsToLogical(HDC dc, int32_t points);
int32_t LogicalToPoints(HDC dc, int32_t units);

}  // namespace vorn
