// CFormatBar: the designers' text format bar, one per process. Four lists
// (paragraph style, font, relative size, colour) stand in the places of
// the bar's first separators, followed by the formatting buttons. The bar
// formats nothing itself: a choice goes as a command to the active frame
// whose template holds the bar (a form or report design window, a running
// form), whose view applies it to the text being edited; the command
// updates of that frame set the lists and buttons. Registered at start-up
// as the maker of the application's format bar (app/tool_bars.h).
#pragma once
#include "app/tool_bars.h"
#include "design/dialogs/color_combo_box.h"
#include "host/framework/standard_controls.h"

namespace vorn {

class CFrameWnd;

class CFormatBar : public CTextFormatBar {
 public:
  static constexpr UINT kStyleListId = 2700, kFontListId = 2701, kSizeListId = 2702, kColorListId = 2703;
  // The list of a control id 2700 to 2703 (null for another id).
  CComboBox* List(UINT id);
  bool ColorMode() const { return colorMode_; }
  // The frame the bar's choices go to: the main frame's active child while
  // its template holds the format bar and it has an active view; else null.
  static CFrameWnd* ActiveDesignerFrame();
  // What a list's choice (an entry chosen and confirmed) sends; the list
  // must belong to the bar.
  void ChooseFromList(UINT id);
  // The lists' and buttons' states as the idle update sets them, also
  // while the bar is hidden.
  void UpdateState();

 protected:
  bool OnButtonsSet() override;
  void OnPlaced() override;
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool CreateLists();
  void NumberImages();
  // Buttons 0, 2, 4 and 6 become the lists' places, each list moved into its place.
  void LayoutLists();
  void FillStyleList();
  void FillFontList();
  void FillSizeList();
  // Named colours only while the active designer's focus is in formatted text.
  static bool ComputeColorMode();

  CComboBox style_, font_, size_;
  CColorComboBox color_;
  bool colorMode_ = ComputeColorMode();
};

// The format bar, made on first use; null until it is (GetFormatBarIfOpen
// is the application's FormatToolBarIfOpen).
CFormatBar& GetFormatBar();
// At start-up: the application's templates take the bar in slot 2.
void RegisterFormatBarMaker();

}  // namespace vorn
