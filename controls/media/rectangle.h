// CPellanBox: the Rectangle control (kind 2), a framed area with a title
// that groups other controls on a form. Its window never takes the focus
// and paints everything while its background is erased: the background
// colour, an optional hatch pattern, an etched (or, oldStyle, plain) frame
// whose top edge runs through the middle of the title, and the title. When
// a form is printed or rendered it is drawn by the simpler framed-title
// routine (a one-pixel frame and the title), which other controls that
// print a framed caption share.
#pragma once
#include "forms/core/control_frames.h"
#include <cstdint>
#include <string_view>

#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "host/framework/wnd.h"

namespace vorn {

// Interface 44: the Rectangle's own properties by slot.
enum BoxPropsSlot : unsigned { kBoxPatternSlot = 0, kBoxTextSlot = 1 };

class CPellanBox final : public CWnd, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanBox(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // 0 none; 1 to 6 the hatch styles (falling diagonal, cross, diagonal
  // cross, rising diagonal, horizontal, vertical); others the first. The
  // window is made again.
  int32_t PatternStyle(int32_t value, bool set);
  // The hatch a patternStyle draws with, -1 for none.
  static int HatchOfPattern(int32_t patternStyle);
  void TextMember(CVar& cell, bool set);

  // 12 by 4 character units of the container.
  void SetDefaultSize() override;
  // The default border style gives no edge of the window's own: the frame
  // is painted.
  uint32_t ApplyBorderStyleBits() override;
  void UpdateDisplay() override;
  void DisplayStep() override { UpdateDisplay(); }
  // Printed and rendered: the framed title.
  void DrawContent(HDC dc, bool printing) override;
  // In a report (the aggregate's render hook, given the render request):
  // the framed title at the designed place moved by the request's origin,
  // filled with colorNormal's back colour and titled in its text colour.
  static int RenderInReport(CWnd* window, void* argument);

  // The frame's top edge on screen: a third of the title's height (0
  // without a title), as measured in the font `dc` holds.
  int FrameTop(HDC dc);
  // WM_ERASEBKGND: background, pattern, frame and title on dc.
  void PaintBox(HDC dc);

 protected:
  ~CPellanBox() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnCreateMessage(WPARAM, LPARAM);
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM);
  LRESULT OnSizeMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnSetFontMessage(WPARAM, LPARAM);
  void DrawFrameWithTitle(HDC dc, const RECT& client, COLORREF text, COLORREF back);

  int32_t patternStyle_ = 0;
};

extern const ControlClassInfo kRectangleInfo;
struct RectangleModule {
  static void Register();
};

}  // namespace vorn
