// CControlContainer: the default IControlContainer of controls that hold
// controls (the Container and NoteBook controls). It keeps its children in
// tab order, passes the form-wide questions to the container it lies in,
// and, while its children have windows, hooks its owner window to hear of
// resizing, background erasing and tab-page changes.
#pragma once
#include <vector>

#include "forms/core/container_interface.h"

namespace vorn {

class CControlContainer : public IControlContainer {
 public:
  CControlContainer(CWnd* owner, IControlContainer* parent) : owner_(owner), parent_(parent) {}
  CControlContainer(const CControlContainer&) = delete;
  CControlContainer& operator=(const CControlContainer&) = delete;

  IControlContainer* ParentContainer() const { return parent_; }

  int ControlCount() override { return static_cast<int>(children_.size()); }
  CWnd* ControlWindowAt(int index) override;
  CPellanPanelObject* ControlAt(int index) override;
  int OfferKey(UINT, LPARAM, CPellanPanelObject*) override { return 0; }
  CDefWind* FormWindow() override { return parent_ ? parent_->FormWindow() : nullptr; }
  void AddControl(CPellanPanelObject* control) override { children_.push_back(control); }
  int MoveControl(int from, int to) override;
  void RemoveControlAt(int index) override;
  int IndexOfControl(ISupports* object) override;
  CWnd* ContainerWindow() override { return owner_; }
  int ScrollOffsetX() override { return 0; }
  int ScrollOffsetY() override { return 0; }
  void ScrollControlIntoView(CWnd* window) override {
    if (parent_) parent_->ScrollControlIntoView(window);
  }
  int CloseDropDowns() override;
  int CharUnitHeight() override { return parent_ ? parent_->CharUnitHeight() : 0; }
  int CharUnitWidth() override { return parent_ ? parent_->CharUnitWidth() : 0; }
  CPellanPanelObject* GetDefaultButton() override { return nullptr; }
  bool HasControlNamed(std::u16string_view name) override;
  HBRUSH ChildColors(HDC, CWnd*) override { return nullptr; }
  int PageNo() override { return 0; }
  void CreateChildWindows() override;
  void DestroyChildWindows() override;
  // The children without windows that draw themselves (Lines).
  void PaintControls(HDC dc) override;
  int FocusContainer() override;
  HBRUSH BackgroundBrush() override { return nullptr; }
  ISupports* FormObject() override;
  int Metric() override { return parent_ ? parent_->Metric() : 0; }
  ISupports* ContainerObject() override { return parent_ ? parent_->ContainerObject() : nullptr; }
  int AcceptsKind(int) override { return 1; }
  int HasBackground() override { return parent_ ? parent_->HasBackground() : 0; }
  int ReservedWord() override { return 0; }
  bool HasSubFormNamed(std::u16string_view) override { return false; }

  // Owner-window hook: the container procedure sees the owner's messages.
  void HookOwnerWindow();
  void UnhookOwnerWindow();
  bool OwnerHooked() const { return savedProc_ != nullptr; }

 protected:
  ~CControlContainer() override;
  std::vector<CPellanPanelObject*> children_;  // not owned

 private:
  static LRESULT ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  WNDPROC savedProc_ = nullptr;
  HWND hookedWindow_ = nullptr;
  CWnd* owner_;
  IControlContainer* parent_;
};

// The container whose owner window this is, while it is hooked (null otherwise).
CControlContainer* HookedContainerOf(HWND hwnd);

}  // namespace vorn
