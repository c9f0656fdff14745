// The tab strip window class "TAZRAWIN_TABCCC": tabs that hang below a
// page, with slanted edges between neighbours, speaking the list-box
// protocol (each tab an item, the selection the current tab; a user's
// selection is sent to the parent as LBN_SELCHANGE). Painting is double
// buffered; the four edge shapes are drawn once into masked bitmaps and
// reused until the size, font or colours change. Captions cannot be read
// back (the owner keeps its own copy). RegisterTabControlClass runs at
// start-up; CTabBox is the framework's list-box object for such windows.
#pragma once
#include "host/framework/standard_controls.h"

namespace vorn {

inline constexpr const char16_t* kTabWindowClass = u"TAZRAWIN_TABCCC";
// wParam 1: the text colour, 2: the tab colour (lParam; -1 takes the DC's).
inline constexpr UINT TB_SETCOLOR = WM_USER + 1;

// Registers the class with the instance and with the framework's current
// resource handle (an identical class is kept); false when it cannot.
bool RegisterTabControlClass(HINSTANCE instance);
void UnregisterTabControlClass();

// The edge kinds (shapes 0-3 alone; 4 draws 3 then 0, 5 draws 1 then 2,
// 6 draws 1 then 3) of tab i with the current tab (-1 for none).
int LeadingEdgeKind(int tab, int current);
int TrailingEdgeKind(int tab, int current);
// The key colour of the edge bitmaps: the first of a fixed list that is
// none of the button and window system colours, the tab or the text colour.
COLORREF ChooseEdgeKeyColor(COLORREF tab, COLORREF text);
// How many times the edge bitmaps were built in this process (tests).
int TabEdgeBitmapBuilds();

class CTabBox : public CListBox {
 public:
  using CListBox::Create;
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kTabWindowClass, u"", style, rect, parent, id);
  }
};

}  // namespace vorn
