// The control container operations that the report's containers (the
// report itself, and the element container of each band and page
// template) answer alike: they have no window, no scrolling, no focus, no
// default button and no colours of their own, and paint nothing of their
// children themselves.
#pragma once
#include "forms/core/container_interface.h"

namespace vorn {

class CReportContainerBase : public IControlContainer {
 public:
  int OfferKey(UINT, LPARAM, CPellanPanelObject*) override { return 0; }
  CDefWind* FormWindow() override { return nullptr; }
  CWnd* ContainerWindow() override { return nullptr; }
  int ScrollOffsetX() override { return 0; }
  int ScrollOffsetY() override { return 0; }
  void ScrollControlIntoView(CWnd*) override {}
  CPellanPanelObject* GetDefaultButton() override { return nullptr; }
  HBRUSH ChildColors(HDC, CWnd*) override { return nullptr; }
  int PageNo() override { return 0; }
  void CreateChildWindows() override {}
  void PaintControls(HDC) override {}
  int FocusContainer() override { return 0; }
  HBRUSH BackgroundBrush() override { return nullptr; }
  int HasBackground() override { return 0; }
  // Report elements are drawn on the page: no parent window, so no window
  // of their own (a report source setting visible made one and failed).
  int AcceptsWindowOfKind(int kind) override { return ParentWindowFor(kind) ? 1 : 0; }
  CWnd* ParentWindowFor(int) override { return nullptr; }
  void PaintChildBackground(CWnd*, HDC) override {}
  void CloseIfAllowed() override {}
  void SubmitFromControl(CPellanPanelObject*) override {}
  CWnd* GetFocusControl() override { return nullptr; }
  void SetFocusControl(CWnd*) override {}
  int ReservedWord() override { return 0; }
  bool HasSubFormNamed(std::u16string_view) override { return false; }
};

}  // namespace vorn
