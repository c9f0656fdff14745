// Images in the view: the image tag properties of the selected image (its
// attribute sub-records and the display values made from them), a new
// image put at the caret, selecting an image with the mouse and the eight
// handles around it.
#include <algorithm>
#include <string>

#include "engine/interp/errors.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "html/text/format_html_view.h"
#include "html/text/html_format.h"
#include "html/text/tag_table.h"
#include "html/text/text_attribute.h"
#include "media/images/image_viewer.h"

namespace vorn {

namespace {

constexpr int kNibSize = 5;

CTextAttribute* SubRecordOf(const CTextAttribute& record, int32_t id) {
  for (int k = 0; k < record.attributes.Count(); ++k)
    if (record.attributes.At(k)->Id() == id) return record.attributes.At(k);
  return nullptr;
}

void RemoveSubRecords(CTextAttribute& record, int32_t id) {
  while (SubRecordOf(record, id)) record.RemoveAttribute(id);
}

// A sub-record of an image as the reader makes it from "name=value".
std::unique_ptr<CTextAttribute> ImageSubRecord(int32_t id, std::u16string_view value) {
  const HtmlTagEntry* entry = FindTagById(id);
  if (!entry) return nullptr;
  std::u16string tag(entry->name);  // "img width"
  tag += u'=';
  tag += value;
  std::unique_ptr<CTextAttribute> parsed = ParseHtmlTag(0, tag);
  if (!parsed || parsed->attributes.Count() == 0) return nullptr;
  return std::unique_ptr<CTextAttribute>(parsed->attributes.DetachAt(0));
}

}  // namespace

std::u16string CFormatHtml::ImageSource(std::u16string_view value, int set) {
  if (set && CanEdit()) {
    std::unique_ptr<CTextAttribute> image = ParseHtmlTag(0, u"img src=" + QuoteValue(value));
    if (!image || !image->picture) {
      // Nothing changes for a file that gives no picture.
      RaiseErrorArg(188, value);
      return {};
    }
    if (selectedImage_) {
      CTextAttribute& selected = *selectedImage_;
      RemoveSubRecords(selected, kTagIdImgSrc);
      if (CTextAttribute* source = SubRecordOf(*image, kTagIdImgSrc)) selected.attributes.Append(new CTextAttribute(*source));
      selected.TakeImage(*image);
      ApplyImageProps();
    } else {
      const TextOffset at = ToTextOffset(caret_);
      CParagraph* paragraph = paragraphs_.At(at.paragraph);
      if (!paragraph) return {};
      const uint32_t offset = static_cast<uint32_t>(std::clamp<int32_t>(at.offset, 0, static_cast<int32_t>(paragraph->Length())));
      DropLineList();
      paragraph->InsertText(offset, std::u16string_view(&kImageCharacter, 1));
      CTextAttribute* record = image.release();
      InsertRecordAfter(paragraph->records, offset, record);
      paragraph->FreeLines();
      flags_ &= static_cast<uint8_t>(~kLaidOut);
      if (hwnd) FullLayout();
      MarkModified();
      SelectImage(record, at.paragraph, static_cast<int32_t>(offset));
    }
  }
  if (!selectedImage_) return {};
  const CTextAttribute* source = SubRecordOf(*selectedImage_, kTagIdImgSrc);
  return source ? UnquoteValue(source->valueText) : std::u16string();
}

std::u16string CFormatHtml::ImageAlt(std::u16string_view value, int set) {
  if (set && selectedImage_ && CanEdit()) {
    RemoveSubRecords(*selectedImage_, kTagIdImgAlt);
    if (!value.empty())
      if (auto sub = ImageSubRecord(kTagIdImgAlt, QuoteValue(value))) selectedImage_->attributes.Append(sub.release());
    MarkModified();
  }
  const CTextAttribute* alt = selectedImage_ ? SubRecordOf(*selectedImage_, kTagIdImgAlt) : nullptr;
  return alt ? UnquoteValue(alt->valueText) : std::u16string();
}

int CFormatHtml::ImageNumber(int32_t id, int value, int set) {
  if (set && selectedImage_ && CanEdit()) {
    // Borders and spaces are never negative.
    if (id != kTagIdImgWidth && id != kTagIdImgHeight) value = std::max(value, 0);
    RemoveSubRecords(*selectedImage_, id);
    std::u16string text;
    if (id == kTagIdImgAlign) {
      text = std::u16string(ImageAlignWord(value));
    } else {
      const std::string digits = std::to_string(value);
      text.assign(digits.begin(), digits.end());
    }
    if (auto sub = ImageSubRecord(id, text)) {
      sub->number = value;
      selectedImage_->attributes.Append(sub.release());
    }
    if (id == kTagIdImgAlign) selectedImage_->imageAlign = value;
    MarkModified();
  }
  if (!selectedImage_) return 0;
  if (const CTextAttribute* sub = SubRecordOf(*selectedImage_, id)) return sub->number;
  // Without a width or height of its own the picture's counts.
  if ((id == kTagIdImgWidth || id == kTagIdImgHeight) && selectedImage_->picture) {
    const SIZE size = selectedImage_->picture->PictureSize();
    return id == kTagIdImgWidth ? size.cx : size.cy;
  }
  return 0;
}

int CFormatHtml::ImageWidth(int value, int set) { return ImageNumber(kTagIdImgWidth, value, set); }
int CFormatHtml::ImageHeight(int value, int set) { return ImageNumber(kTagIdImgHeight, value, set); }
int CFormatHtml::ImageBorder(int value, int set) { return ImageNumber(kTagIdImgBorder, value, set); }
int CFormatHtml::ImageHSpace(int value, int set) { return ImageNumber(kTagIdImgHspace, value, set); }
int CFormatHtml::ImageVSpace(int value, int set) { return ImageNumber(kTagIdImgVspace, value, set); }
int CFormatHtml::ImageAlign(int value, int set) { return ImageNumber(kTagIdImgAlign, value, set); }

void CFormatHtml::ApplyImageProps() {
  if (!selectedImage_) return;
  // The display values come from the sub-records as the reader makes them.
  const std::u16string tag = FormatHtmlTag(*selectedImage_);
  if (tag.size() > 2) {
    std::unique_ptr<CTextAttribute> parsed = ParseHtmlTag(selectedImage_->position, tag.substr(1, tag.size() - 2));
    if (parsed) {
      selectedImage_->Assign(*parsed);
      if (parsed->picture) selectedImage_->TakeImage(*parsed);
    }
  }
  CTextAttribute* image = selectedImage_;
  const TextOffset at = selectedImageOffset_;
  if (CParagraph* paragraph = paragraphs_.At(at.paragraph)) {
    DropLineList();
    paragraph->FreeLines();
  }
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  if (hwnd) FullLayout();
  MarkModified();
  // Selected again at its new size.
  SelectImage(image, at.paragraph, at.offset);
  Refresh();
}

RECT CFormatHtml::ImageRectOnScreen(const CTextAttribute& record, int paragraph) {
  const CaretPos at = ToCaretPos(TextOffset{paragraph, static_cast<int32_t>(record.position)});
  const CParagraph* p = paragraphs_.At(paragraph);
  const CLineListEntry* line = p ? p->lines.At(at.line) : nullptr;
  const SIZE box = record.ImageBox(false);
  POINT corner = CaretPoint(at, true);
  if (line) {
    // The line's top: the caret stands on the tallest run's bottom part.
    const POINT top = CaretPoint(CaretPos{at.paragraph, at.line, 0}, true);
    corner.y = std::min(corner.y, top.y);
  }
  return RECT{corner.x, corner.y, corner.x + box.cx, corner.y + box.cy};
}

void CFormatHtml::SelectImage(CTextAttribute* record, int paragraph, int32_t offset) {
  DeselectImage();
  selectedImage_ = record;
  selectedImageOffset_ = TextOffset{paragraph, offset};
  if (hwnd && GetFocus() == this) DestroyCaret();
  PlaceNibs(*record);
}

void CFormatHtml::PlaceNibs(CTextAttribute& record) {
  if (!hwnd) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  RECT frame = ImageRectOnScreen(record, selectedImageOffset_.paragraph);
  InflateRect(&frame, kNibSize, kNibSize);
  IntersectRect(&frame, &frame, &client);
  record.handleRect = frame;
  RECT inner = frame;
  InflateRect(&inner, -kNibSize, -kNibSize);
  const int cx = frame.left + (frame.right - frame.left + kNibSize) / 2;
  const int cy = frame.top + (frame.bottom - frame.top + kNibSize) / 2;
  const RECT handles[8] = {
      {frame.left, frame.top, inner.left, inner.top},        {cx - kNibSize, frame.top, cx, inner.top},
      {inner.right, frame.top, frame.right, inner.top},      {frame.left, cy - kNibSize, inner.left, cy},
      {inner.right, cy - kNibSize, frame.right, cy},         {frame.left, inner.bottom, inner.left, frame.bottom},
      {cx - kNibSize, inner.bottom, cx, frame.bottom},       {inner.right, inner.bottom, frame.right, frame.bottom},
  };
  for (int k = 0; k < 8; ++k) {
    if (!nibs_[k].hwnd && !nibs_[k].Create(this, k)) return;
    nibsCreated_ = true;
    const RECT& h = handles[k];
    nibs_[k].SetWindowPos(nullptr, h.left, h.top, h.right - h.left, h.bottom - h.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    nibs_[k].Invalidate(true);
  }
}

RECT CFormatHtml::NibRect(int index) const {
  RECT rect{0, 0, 0, 0};
  if (index < 0 || index >= 8 || !nibs_[index].hwnd) return rect;
  ::vorn::GetWindowRect(nibs_[index].hwnd, &rect);
  return rect;
}

int CFormatHtml::NibAt(POINT screen) const {
  for (int k = 0; k < 8; ++k) {
    const RECT rect = NibRect(k);
    if (PtInRect(&rect, screen)) return k;
  }
  return -1;
}

}  // namespace vorn
