// Owner-drawn list boxes of the system's dialogs (LBS_OWNERDRAWFIXED |
// LBS_HASSTRINGS; the parent reflects WM_DRAWITEM to them):
// CGlyphListBox draws a small bitmap (the resource id in the item data,
// RGB(128, 0, 128) transparent) before each item's text; CTabbedListBox
// draws an item's text in columns split at TAB characters, at ten tab
// stops given in pixels. Both draw a selected item in the highlight
// colours unless the list is empty, and the focus rectangle.
#pragma once
#include "host/framework/standard_controls.h"
#include "host/os/menus.h"

namespace vorn {

inline constexpr COLORREF kGlyphTransparentColor = RGB(128, 0, 128);

class CGlyphListBox : public CListBox {
  VORN_MESSAGE_MAP()

 public:
  // The list box's font height, but at least `minimum`, as the item height.
  void SetItemHeight(int minimum);
  virtual void DrawItem(DRAWITEMSTRUCT* item);
  virtual void MeasureItem(MEASUREITEMSTRUCT*) {}

  int textIndent = 18;
  int glyphLeft = 2;
  int indentAlways = 1;  // the text is indented also for items without a glyph

 protected:
  // The glyph of a resource id, owned by the caller; null when it does not load.
  virtual HBITMAP LoadGlyph(UINT id);

 private:
  LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnMeasureItem(WPARAM wParam, LPARAM lParam);
};

class CTabbedListBox : public CListBox {
  VORN_MESSAGE_MAP()

 public:
  static constexpr int kTabStopCount = 10;
  void SetTabStop(int index, int pixels);
  int GetTabStop(int index) const;
  virtual void DrawItem(DRAWITEMSTRUCT* item);

 private:
  LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
  int tabStops_[kTabStopCount] = {};
};

}  // namespace vorn
