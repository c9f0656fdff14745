// The glyph and tabbed list boxes: the shared start and end of an item's
// drawing, the glyph, the columns.
#include "controls/classes/owner_drawn_lists.h"

#include <algorithm>
#include <string>

#include "engine/objects/window_utilities.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"

namespace vorn {

// Draws list box items from the draw message that the parent reflects. OnDrawItem passes the
// structure to the virtual DrawItem and answers 1 for handled. Both DrawItem methods run in the
// same order: BeginItem fills the background and leaves the text colours set in the item's DC, the
// text is drawn with those colours, and EndItem adds the focus rectangle. The glyph box then adds
// a bitmap named by the item data, while the tabbed box splits the text and shifts each piece by a
// stored pixel offset.
const MessageMapEntry CGlyphListBox::messageEntries[] = {
    VORN_REFLECT(WM_DRAWITEM, CGlyphListBox::OnDrawItem),
    VORN_REFLECT(WM_MEASUREITEM, CGlyphListBox::OnMeasureItem),
};
const MessageMap CGlyphListBox::messageMap{"CGlyphListBox", &CListBox::messageMap, CGlyphListBox::messageEntries};

const MessageMapEntry CTabbedListBox::messageEntries[] = {
    VORN_REFLECT(WM_DRAWITEM, CTabbedListBox::OnDrawItem),
};
const MessageMap CTabbedListBox::messageMap{"CTabbedListBox", &CListBox::messageMap, CTabbedListBox::messageEntries};

namespace {

// The common start: the item's colours and background; false when the
// list is empty and nothing but the focus rectangle is drawn.
bool BeginItem(CListBox* box, DRAWITEMSTRUCT* item, COLORREF* background) {
  // An empty list with the focus still gets a draw message, with an item id of -1. The false
  // result keeps callers from asking for the text of that item.
  const bool empty = box->GetCount() <= 0;
  const bool selected = (item->itemState & ODS_SELECTED) && !empty;
  *background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  SetBkColor(item->hDC, *background);
  SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  HBRUSH brush = CreateSolidBrush(*background);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  return !empty;
}

void EndItem(DRAWITEMSTRUCT* item) {
  // DrawFocusRect inverts pixels, so it has to come after the fill and the text; a later fill
  // would wipe it out.
  if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
}

// DT_NOPREFIX shows an ampersand as itself instead of underlining the next character.
void DrawPlain(HDC dc, const std::u16string& text, RECT rect) {
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_NOPREFIX);
}

}  // namespace

// ---- CGlyphListBox

void CGlyphListBox::SetItemHeight(int minimum) {
  HDC dc = GetDC(hwnd);
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  // The metrics describe the font selected in the DC, so the box's font goes in first. WM_GETFONT
  // gives null for the system font, and the DC's default is then left in place.
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  if (old) SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  // With a minimum of 16, a font height of 13 gives 16 and one of 20 gives 20.
  SendMessage(LB_SETITEMHEIGHT, 0, std::max<LONG>(minimum, metrics.tmHeight));
}

HBITMAP CGlyphListBox::LoadGlyph(UINT id) { return LoadBitmapW(CurrentResourceHandle(), MAKEINTRESOURCEW(id)); }

void CGlyphListBox::DrawItem(DRAWITEMSTRUCT* item) {
  COLORREF background = 0;
  if (BeginItem(this, item, &background)) {
    RECT text = item->rcItem;
    // Item data 0 means no glyph. With indentAlways at 0, such an item's text starts at the left
    // edge.
    if (indentAlways || item->itemData) text.left += textIndent;
    DrawPlain(item->hDC, GetText(static_cast<int>(item->itemID)), text);
    // A glyph that does not load is no glyph; each one is freed after the draw.
    if (HBITMAP glyph = item->itemData ? LoadGlyph(static_cast<UINT>(item->itemData)) : nullptr) {
      BITMAP info{};
      GetObjectW(glyph, sizeof info, &info);
      CBitmap bitmap;
      bitmap.Attach(glyph);
      CDC dc;
      dc.Attach(item->hDC);
      const int height = item->rcItem.bottom - item->rcItem.top;
      // The glyph is centred vertically: 16 pixels in an item 20 high start 2 below the top. A
      // glyph taller than the item gets a negative offset and starts above it.
      DrawTransparentBitmap(&dc, &bitmap, background, kGlyphTransparentColor, item->rcItem.left + glyphLeft,
                            item->rcItem.top + (height - info.bmHeight) / 2, info.bmWidth, info.bmHeight, 0, 0,
                            false);
      // The DC came with the draw message and is not this method's to delete, so the wrapper gives
      // it up before it goes out of scope. EndItem still draws on it.
      dc.Detach();
    }
  }
  EndItem(item);
}

LRESULT CGlyphListBox::OnDrawItem(WPARAM, LPARAM lParam) {
  DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
  return 1;
}

LRESULT CGlyphListBox::OnMeasureItem(WPARAM, LPARAM lParam) {
  MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
  return 1;
}

// ---- CTabbedListBox

void CTabbedListBox::SetTabStop(int index, int pixels) {
  // An index outside 0 to 9 is ignored here, and GetTabStop answers 0 for it.
  if (index >= 0 && index < kTabStopCount) tabStops_[index] = pixels;
}

int CTabbedListBox::GetTabStop(int index) const { return index >= 0 && index < kTabStopCount ? tabStops_[index] : 0; }

void CTabbedListBox::DrawItem(DRAWITEMSTRUCT* item) {
  COLORREF background = 0;
  if (BeginItem(this, item, &background)) {
    std::u16string rest = GetText(static_cast<int>(item->itemID));
    // Columns from the left; a trailing TAB leaves no empty column; at most 11.
    for (int column = 0; !rest.empty() && column <= kTabStopCount; ++column) {
      // For "a", TAB, "b", TAB, the first pass draws "a" and keeps "b" and a TAB; the second draws
      // "b" and leaves nothing, which ends the loop. Two TABs in a row do give an empty column.
      const size_t tab = rest.find(u'\t');
      const std::u16string text = rest.substr(0, tab);
      rest = tab == std::u16string::npos ? std::u16string() : rest.substr(tab + 1);
      RECT rect = item->rcItem;
      // Stops count from the item's left edge, not from the previous column, and column 1 uses
      // stop 0. The whole rectangle moves, so long text is not cut at the next stop.
      if (column > 0) OffsetRect(&rect, tabStops_[column - 1], 0);
      DrawPlain(item->hDC, text, rect);
    }
  }
  EndItem(item);
}

LRESULT CTabbedListBox::OnDrawItem(WPARAM, LPARAM lParam) {
  DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
  return 1;
}

}  // namespace vorn
