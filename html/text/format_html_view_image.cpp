// Images in the view: the image tag properties of the selected image (its
// attribute sub-records and the display values made from them), a new
// image put at the caret, selecting an image with the mouse and the eight
// handles around it.
#include <algorithm>
#include <string>

#include "engine/interp/errors.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "html/text/format_html_view.h"
#include "html/text/html_format.h"
#include "html/text/tag_table.h"
#include "html/text/text_attribute.h"
#include "media/images/image_viewer.h"

namespace vorn {

namespace {

// Side of a square handle in pixels, and also how far the frame of handles stands out from the
// image on each side.
constexpr int kNibSize = 5;

// Loops because a record may hold the same sub-record id more than once; a single removal could
// leave a duplicate that FindSubRecord would then return.
void RemoveEverySubRecordOf(CTextAttribute& record, int32_t id) {
  while (FindSubRecord(record, id)) record.RemoveAttribute(id);
}

// A sub-record of an image as the reader makes it from "name=value".
std::unique_ptr<CTextAttribute> ImageSubRecord(int32_t id, std::u16string_view value) {
  // Goes through ParseHtmlTag so the sub-record has the same form as one read from a document: for
  // a width of 40 the parsed text is "img width=40". The first sub-record is detached and the
  // temporary image record around it is destroyed. Null comes back for an unknown id or when the
  // parser makes no sub-record, and callers then append nothing.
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

// Reads or sets the source. A set without edit rights falls through to the read. With an image
// selected its source is replaced; otherwise a new image goes in at the caret and becomes the
// selection, so the read at the end returns the new value.
std::u16string CFormatHtml::ImageSource(std::u16string_view value, int set) {
  if (set && CanEdit()) {
    // Parsed before anything is touched, so a failed load leaves both document and selection as
    // they were.
    std::unique_ptr<CTextAttribute> image = ParseHtmlTag(0, u"img src=" + QuoteValue(value));
    if (!image || !image->picture) {
      // Nothing changes for a file that gives no picture.
      RaiseErrorArg(188, value);
      return {};
    }
    if (selectedImage_) {
      CTextAttribute& selected = *selectedImage_;
      // Only the source sub-records are exchanged; others such as width or alt stay. The new one
      // is copied because the parsed image still owns its own and is destroyed on return.
      RemoveEverySubRecordOf(selected, kTagIdImgSrc);
      if (CTextAttribute* source = FindSubRecord(*image, kTagIdImgSrc)) selected.attributes.Append(new CTextAttribute(*source));
      selected.TakeImage(*image);
      ApplyImageProps();
    } else {
      const TextOffset at = ToTextOffset(caret_);
      CParagraph* paragraph = paragraphs_.At(at.paragraph);
      if (!paragraph) return {};
      // Keeps the insert position within 0 and the paragraph's length, both ends allowed, so an
      // image can also go after the last character.
      const uint32_t offset = static_cast<uint32_t>(std::clamp<int32_t>(at.offset, 0, static_cast<int32_t>(paragraph->Length())));
      DropLineList();
      // An image takes up one placeholder character in the text, and its record is tied to that
      // character's offset. The two must be inserted together at the same offset.
      paragraph->InsertText(offset, std::u16string_view(&kImageCharacter, 1));
      // Ownership passes from the smart pointer to the paragraph's records; the raw pointer stays
      // in use below for the selection.
      CTextAttribute* record = image.release();
      InsertRecordAfter(paragraph->records, offset, record);
      paragraph->FreeLines();
      // Without a window no layout runs here; the cleared flag records that one is still due.
      flags_ &= static_cast<uint8_t>(~kLaidOut);
      if (hwnd) FullLayout();
      MarkModified();
      SelectImage(record, at.paragraph, static_cast<int32_t>(offset));
    }
  }
  if (!selectedImage_) return {};
  const CTextAttribute* source = FindSubRecord(*selectedImage_, kTagIdImgSrc);
  return source ? UnquoteValue(source->valueText) : std::u16string();
}

// An empty value removes the alt text altogether instead of storing an empty one. The document is
// marked modified, but no layout is started.
std::u16string CFormatHtml::ImageAlt(std::u16string_view value, int set) {
  if (set && selectedImage_ && CanEdit()) {
    RemoveEverySubRecordOf(*selectedImage_, kTagIdImgAlt);
    if (!value.empty())
      if (auto sub = ImageSubRecord(kTagIdImgAlt, QuoteValue(value))) selectedImage_->attributes.Append(sub.release());
    MarkModified();
  }
  const CTextAttribute* alt = selectedImage_ ? FindSubRecord(*selectedImage_, kTagIdImgAlt) : nullptr;
  return alt ? UnquoteValue(alt->valueText) : std::u16string();
}

// Shared getter and setter behind the numeric properties. A set changes only the sub-records and
// the modified mark; the new size shows after ApplyImageProps, so several values can be set before
// one layout.
int CFormatHtml::ImageNumber(int32_t id, int value, int set) {
  if (set && selectedImage_ && CanEdit()) {
    // Borders and spaces are never negative.
    if (id != kTagIdImgWidth && id != kTagIdImgHeight) value = std::max(value, 0);
    // The old value goes first, so if no new sub-record can be made the property ends up absent
    // and reads fall back to the defaults below.
    RemoveEverySubRecordOf(*selectedImage_, id);
    std::u16string text;
    // Alignment is written to the tag as a word, the other properties as decimal digits.
    if (id == kTagIdImgAlign) {
      text = std::u16string(ImageAlignWord(value));
    } else {
      const std::string digits = std::to_string(value);
      text.assign(digits.begin(), digits.end());
    }
    if (auto sub = ImageSubRecord(id, text)) {
      // Stored directly so that a later read returns exactly the number that was set, whatever the
      // parser made of the text.
      sub->number = value;
      selectedImage_->attributes.Append(sub.release());
    }
    // The display value is kept in step at once, without waiting for ApplyImageProps.
    if (id == kTagIdImgAlign) selectedImage_->imageAlign = value;
    MarkModified();
  }
  if (!selectedImage_) return 0;
  if (const CTextAttribute* sub = FindSubRecord(*selectedImage_, id)) return sub->number;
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

// Writes the selected image out as a tag and parses it again, so that the display values follow
// from the edited sub-records. Then it lays out the view and selects the image anew.
void CFormatHtml::ApplyImageProps() {
  if (!selectedImage_) return;
  // The display values come from the sub-records as the reader makes them.
  const std::u16string tag = FormatHtmlTag(*selectedImage_);
  if (tag.size() > 2) {
    // Cuts off the first and last character, the angle brackets: "<img src=a>" has 11 characters
    // and 9 are passed on, "img src=a". The old position goes along so the record stays on its
    // placeholder character.
    std::unique_ptr<CTextAttribute> parsed = ParseHtmlTag(selectedImage_->position, tag.substr(1, tag.size() - 2));
    if (parsed) {
      selectedImage_->Assign(*parsed);
      if (parsed->picture) selectedImage_->TakeImage(*parsed);
    }
  }
  // Record and offset are noted before the layout so that the same image can be selected again
  // after it.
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

// The result is in client coordinates of the view: PlaceNibs cuts it to the client area and
// DrawImageRubber draws it with the view's own device context.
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

// The record must not be null and stays owned by its paragraph; the view keeps only a pointer. The
// offset has to be set before PlaceNibs, which reads the paragraph from it.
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
  // The handles lie just outside the image. The frame is then cut to the client area, so for an
  // image partly out of view the handles move to the visible edge.
  InflateRect(&frame, kNibSize, kNibSize);
  IntersectRect(&frame, &frame, &client);
  record.handleRect = frame;
  RECT inner = frame;
  InflateRect(&inner, -kNibSize, -kNibSize);
  // Right edge of the middle handles. For an image from 100 to 200 the frame runs from 95 to 205,
  // cx is 95 + 115 / 2 = 152, and the handle covers 147 to 152, around the image's middle.
  const int cx = frame.left + (frame.right - frame.left + kNibSize) / 2;
  const int cy = frame.top + (frame.bottom - frame.top + kNibSize) / 2;
  // Numbered row by row from the top left: 0 to 2 above, 3 left, 4 right, 5 to 7 below. NibCursor
  // and MoveImageResize depend on this order.
  const RECT handles[8] = {
      {frame.left, frame.top, inner.left, inner.top},        {cx - kNibSize, frame.top, cx, inner.top},
      {inner.right, frame.top, frame.right, inner.top},      {frame.left, cy - kNibSize, inner.left, cy},
      {inner.right, cy - kNibSize, frame.right, cy},         {frame.left, inner.bottom, inner.left, frame.bottom},
      {cx - kNibSize, inner.bottom, cx, frame.bottom},       {inner.right, inner.bottom, frame.right, frame.bottom},
  };
  for (int k = 0; k < 8; ++k) {
    // Handle windows are created on first use and reused afterwards. If one cannot be created, the
    // remaining ones are not placed.
    if (!nibs_[k].hwnd && !nibs_[k].Create(this, k)) return;
    nibsCreated_ = true;
    const RECT& h = handles[k];
    nibs_[k].SetWindowPos(nullptr, h.left, h.top, h.right - h.left, h.bottom - h.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    nibs_[k].Invalidate(true);
  }
}

// Screen coordinates, or an empty rectangle for a bad index or a handle without a window. NibAt
// relies on that, since no point lies in an empty rectangle.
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

// ---- resizing an image by a handle ----

namespace {

// One resize at a time in the process.
struct ImageResizeState {
  bool resizing = false;
  // Shared by TrackImageCursor, which writes it on every call, and MoveImageResize, which picks
  // the moving edges by it; tracking therefore belongs outside a drag.
  int nib = -1;        // the handle grabbed, or the one under the cursor
  POINT last{};
  // May be turned inside out while dragging; EndImageResize puts the edges in order.
  RECT rubber{};
  int cursorKind = 0;  // 0 the arrow, 3 a handle's cursor
};
ImageResizeState& ImageResize() {
  static ImageResizeState state;
  return state;
}

// Opposite handles share a cursor, as they resize along the same line.
LPCWSTR NibCursor(int nib) {
  switch (nib) {
    case 0: case 7: return MAKEINTRESOURCEW(IDC_SIZENWSE);
    case 1: case 6: return MAKEINTRESOURCEW(IDC_SIZENS);
    case 2: case 5: return MAKEINTRESOURCEW(IDC_SIZENESW);
    case 3: case 4: return MAKEINTRESOURCEW(IDC_SIZEWE);
    default: return MAKEINTRESOURCEW(IDC_ARROW);
  }
}

}  // namespace

bool CFormatHtml::ImageResizing() const { return ImageResize().resizing; }
RECT CFormatHtml::ImageRubberRect() const { return ImageResize().rubber; }

void CFormatHtml::DrawImageRubber() {
  if (!hwnd) return;
  const RECT& r = ImageResize().rubber;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  // Four inverted bands two pixels thick; drawn twice they are gone.
  PatBlt(dc, r.left, r.top, r.right + 1 - r.left, 2, DSTINVERT);
  // The side bands start below the top band and stop above the bottom one, since a pixel inverted
  // twice in one pass would show a gap. With top 0 and bottom 50 they cover rows 2 to 48.
  PatBlt(dc, r.left, r.top + 2, 2, r.bottom - 1 - (r.top + 2), DSTINVERT);
  PatBlt(dc, r.right - 1, r.top + 2, 2, r.bottom - 1 - (r.top + 2), DSTINVERT);
  PatBlt(dc, r.left, r.bottom - 1, r.right + 1 - r.left, 2, DSTINVERT);
  ReleaseDC(hwnd, dc);
}

void CFormatHtml::StartImageResize(int nib, POINT point) {
  if (!selectedImage_ || !hwnd) return;
  ImageResizeState& state = ImageResize();
  state.resizing = true;
  state.nib = nib;
  state.last = point;
  // The image's own rectangle: the handles' frame may be cut to the
  // client area, the image is not.
  state.rubber = ImageRectOnScreen(*selectedImage_, selectedImageOffset_.paragraph);
  SetCursor(LoadCursorW(nullptr, NibCursor(nib)));
  DrawImageRubber();
  // Across within the view, down within the host's window.
  RECT across{0, 0, 0, 0}, down{0, 0, 0, 0};
  ::vorn::GetWindowRect(hwnd, &across);
  // Takes the window two levels up, else the parent, else the view itself. ClipCursor expects
  // screen coordinates, which GetWindowRect delivers.
  HWND host = ::vorn::GetParent(hwnd);
  HWND outer = host ? ::vorn::GetParent(host) : nullptr;
  ::vorn::GetWindowRect(outer ? outer : (host ? host : hwnd), &down);
  const RECT clip{across.left, down.top, across.right, down.bottom};
  ClipCursor(&clip);
}

void CFormatHtml::MoveImageResize(POINT point) {
  ImageResizeState& state = ImageResize();
  // An unmoved mouse is ignored, which avoids needless flicker.
  if (!state.resizing || (point.x == state.last.x && point.y == state.last.y)) return;
  // Erases the band at its old place, so it must run before the rectangle changes.
  DrawImageRubber();
  RECT& r = state.rubber;
  // Only the edges belonging to the grabbed handle follow the mouse. With handle 4 and a band from
  // 100 to 200, a point at x 260 makes it 160 wide.
  switch (state.nib) {
    case 0: r.left = point.x; r.top = point.y; break;
    case 1: r.top = point.y; break;
    case 2: r.top = point.y; r.right = point.x; break;
    case 3: r.left = point.x; break;
    case 4: r.right = point.x; break;
    case 5: r.left = point.x; r.bottom = point.y; break;
    case 6: r.bottom = point.y; break;
    case 7: r.right = point.x; r.bottom = point.y; break;
    default: break;
  }
  DrawImageRubber();
  state.last = point;
}

void CFormatHtml::EndImageResize() {
  ImageResizeState& state = ImageResize();
  if (!state.resizing) return;
  state.resizing = false;
  // The cursor is freed and the band erased before the check for a selection, so both happen even
  // if the image is no longer selected.
  ClipCursor(nullptr);
  DrawImageRubber();
  RECT r = state.rubber;
  // Done after erasing, which needs the rectangle exactly as last drawn. An edge dragged past its
  // opposite, left 210 and right 200, becomes 200 to 210, a width of 10.
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  state.rubber = r;
  if (!selectedImage_) return;
  ImageWidth(r.right - r.left, 1);
  ImageHeight(r.bottom - r.top, 1);
  ApplyImageProps();
}

bool CFormatHtml::TrackImageCursor(POINT point) {
  ImageResizeState& state = ImageResize();
  if (!selectedImage_ || !hwnd) {
    state.cursorKind = 0;
    return false;
  }
  POINT screen = point;
  // The handles' rectangles are in screen coordinates, so the client point is converted before the
  // test.
  ClientToScreen(hwnd, &screen);
  state.nib = NibAt(screen);
  state.cursorKind = state.nib >= 0 ? 3 : 0;
  return state.cursorKind == 3;
}

bool CFormatHtml::SetImageCursor() {
  const ImageResizeState& state = ImageResize();
  // During a drag the handle's cursor stays even when the mouse has left the handle. False means
  // no cursor was set here and the choice is left to the caller.
  if (!selectedImage_ || (state.cursorKind != 3 && !state.resizing)) return false;
  SetCursor(LoadCursorW(nullptr, NibCursor(state.nib)));
  return true;
}

}  // namespace vorn
