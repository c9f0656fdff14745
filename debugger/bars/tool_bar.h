// The debugger's standard tool bar: one tool bar window of the main frame
// whose buttons follow the document template whose bars are up (the main
// frame's open button alone, or the source windows' open, run, stop, the
// three steps and the breakpoint). CStandardToolBar keeps its place in
// [Toolbars] Standard, StandardFloat, StandardStyle and StandardPosition;
// CSystemToolBarContainer is a template's view of it (its buttons, bitmap
// and caption), handled by the frame as any other bar of the template.
// Buttons are 23 x 21 with 16 x 15 pictures; [Toolbars] FlatButtons and
// ShowTooltips choose the flat style and the tips.
#pragma once
#include <vector>

#include "debugger/bars/palette_bar.h"
#include "host/framework/tool_bar.h"

namespace vorn::debugger {

inline constexpr UINT kToolBarBitmap = 8001, kToolBarCaption = 36017, kToolBarWindowId = 0xE800;

class CStandardToolBar : public CToolBar {
 public:
  // As the main frame's tool bar window, docked at the top, with fly-by
  // prompts, dockable on every side; false when the window cannot be made.
  bool CreateInFrame(CFrameWnd* mainFrame);
  // The buttons (0 a separator), the pictures of bitmap `bitmap` of the
  // resource library, the window text (and the floating frame's caption)
  // from string `caption`, the sizes and the tip style. False when the
  // buttons, the bitmap or the caption cannot be set.
  bool SetButtons(const UINT* buttons, int count, UINT bitmap, UINT caption);

  bool IsShownSetting();
  void SetShownSetting(bool shown);
  int32_t GetDockSide();
  void SetDockSide(int32_t side);
  RECT GetPosition();
  void SetPosition(const RECT& r);
  bool IsFloatingSetting();
  void SetFloatingSetting(bool floating);
};

class CSystemToolBarContainer : public ISystemBar {
 public:
  CSystemToolBarContainer(CStandardToolBar& bar, std::vector<UINT> buttons, CFrameWnd* mainFrame,
                          UINT bitmap = kToolBarBitmap, UINT caption = kToolBarCaption)
      : bar_(bar), buttons_(std::move(buttons)), bitmap_(bitmap), caption_(caption) {
    frame = mainFrame;
  }

  bool IsToolBar() override { return true; }
  // The window made when missing (and placed), then this template's
  // buttons and the flat style.
  bool Create() override;
  bool IsSameAs(ISystemBar* other) override;
  CControlBar* GetBar() override { return &bar_; }
  bool IsShownSetting() override { return bar_.IsShownSetting(); }
  void SetShownSetting(bool shown) override { bar_.SetShownSetting(shown); }
  int32_t GetDockSide() override { return bar_.GetDockSide(); }
  void SetDockSide(int32_t side) override { bar_.SetDockSide(side); }
  RECT GetPosition() override { return bar_.GetPosition(); }
  void SetPosition(const RECT& r) override { bar_.SetPosition(r); }
  bool IsFloatingSetting() override { return bar_.IsFloatingSetting(); }
  void SetFloatingSetting(bool floating) override { bar_.SetFloatingSetting(floating); }
  UINT CaptionStringId() override { return caption_; }
  bool IsDockable() override { return true; }
  void SetDockable(bool) override {}
  int CascadeIndex() override { return 0; }

  const std::vector<UINT>& Buttons() const { return buttons_; }

 private:
  CStandardToolBar& bar_;
  std::vector<UINT> buttons_;
  UINT bitmap_, caption_;
};

// The buttons of the main frame's template and of the source windows'.
const std::vector<UINT>& MainTemplateButtons();
const std::vector<UINT>& ModuleTemplateButtons();

}  // namespace vorn::debugger
