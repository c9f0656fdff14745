// CColumnContainer: the stand-in container of the control a grid cell
// editor hosts. That control lives in no form, so the container places it
// in the grid window, answers the questions about units and metrics from the
// form that holds the grid (10 x 25 pixel character units and metric 0
// while there is none), and answers every question about sibling controls
// with "none". Its cell editor owns it; it is not counted.
#pragma once
#include "forms/core/container_interface.h"

namespace vorn {

// The container the grid window lies in: its form's, or the container
// control's; null for a grid outside any.
IControlContainer* ContainerOfGrid(CWnd* grid);

class CColumnContainer final : public IControlContainer {
 public:
  CColumnContainer() = default;
  // The grid window, and the form link of the window that holds it.
  void Attach(CWnd* grid);
  CWnd* HostWindow() const { return host_; }

  ISupports* QueryInterface(int id) override { return id == kIidControlContainer ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }

  int ControlCount() override { return 1; }
  CWnd* ControlWindowAt(int) override { return nullptr; }
  CPellanPanelObject* ControlAt(int) override { return nullptr; }
  int OfferKey(UINT, LPARAM, CPellanPanelObject*) override { return 1; }
  CDefWind* FormWindow() override { return form_ ? form_->FormWindow() : nullptr; }
  void AddControl(CPellanPanelObject*) override {}
  int MoveControl(int, int) override { return 0; }
  void RemoveControlAt(int) override {}
  int IndexOfControl(ISupports*) override { return -1; }
  CWnd* ContainerWindow() override { return host_; }
  int ScrollOffsetX() override { return 0; }
  int ScrollOffsetY() override { return 0; }
  void ScrollControlIntoView(CWnd*) override {}
  int CloseDropDowns() override { return 0; }
  int CharUnitHeight() override { return form_ ? form_->CharUnitHeight() : 25; }
  int CharUnitWidth() override { return form_ ? form_->CharUnitWidth() : 10; }
  CPellanPanelObject* GetDefaultButton() override { return nullptr; }
  bool HasControlNamed(std::u16string_view) override { return false; }
  HBRUSH ChildColors(HDC, CWnd*) override { return nullptr; }
  int PageNo() override { return 0; }
  void CreateChildWindows() override {}
  void PaintControls(HDC) override {}
  int FocusContainer() override { return 1; }
  HBRUSH BackgroundBrush() override { return nullptr; }
  ISupports* FormObject() override;
  int Metric() override { return form_ ? form_->Metric() : 0; }
  ISupports* ContainerObject() override { return form_ ? form_->ContainerObject() : nullptr; }
  int AcceptsKind(int) override { return 1; }
  int HasBackground() override { return 0; }
  int AcceptsWindowOfKind(int) override { return 1; }
  CWnd* ParentWindowFor(int) override { return host_; }
  void PaintChildBackground(CWnd*, HDC) override {}
  void CloseIfAllowed() override {}
  void SubmitFromControl(CPellanPanelObject*) override {}
  CWnd* GetFocusControl() override { return nullptr; }
  void SetFocusControl(CWnd*) override {}
  void Hold() override {}
  void LetGo() override {}
  int ReservedWord() override { return 0; }
  bool HasSubFormNamed(std::u16string_view) override { return false; }
  void TakeNewControlObject(ISupports*) override {}

 private:
  IControlContainer* form_ = nullptr;  // the form link
  CWnd* host_ = nullptr;
};

}  // namespace vorn
