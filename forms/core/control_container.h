// CControlContainer: the default IControlContainer of controls that hold
// controls (the Container and NoteBook controls). It keeps its children in
// tab order, passes the form-wide questions to the container it lies in
// (closing, submitting, the focus control, the window a child is made in,
// holding the form while an event runs, a new designed control's
// reference), answers a child's colours from the holding control's
// colorNormal, and, while its children have windows, hooks its owner window
// to hear of resizing, background erasing and tab-page changes.
#pragma once
#include <vector>

#include "forms/core/container_interface.h"

namespace vorn {

class CControlContainer : public IControlContainer {
 public:
  // `control` is the control that is this container (null for one that is
  // no control): Hold and LetGo count it and its language object.
  CControlContainer(CWnd* owner, IControlContainer* parent, CPellanPanelObject* control = nullptr)
      : owner_(owner), parent_(parent), control_(control) {}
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
  HBRUSH ChildColors(HDC dc, CWnd* child) override;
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
  // Passed to the container this one lies in.
  int AcceptsWindowOfKind(int kind) override { return parent_ ? parent_->AcceptsWindowOfKind(kind) : 1; }
  CWnd* ParentWindowFor(int controlId) override { return parent_ ? parent_->ParentWindowFor(controlId) : nullptr; }
  void PaintChildBackground(CWnd* child, HDC dc) override {
    if (parent_) parent_->PaintChildBackground(child, dc);
  }
  void CloseIfAllowed() override {
    if (parent_) parent_->CloseIfAllowed();
  }
  void SubmitFromControl(CPellanPanelObject* control) override {
    if (parent_) parent_->SubmitFromControl(control);
  }
  CWnd* GetFocusControl() override { return parent_ ? parent_->GetFocusControl() : nullptr; }
  void SetFocusControl(CWnd* window) override {
    if (parent_) parent_->SetFocusControl(window);
  }
  int ScrollCorrectionY(int offset) override { return parent_ ? parent_->ScrollCorrectionY(offset) : 0; }
  int ScrollCorrectionX(int offset) override { return parent_ ? parent_->ScrollCorrectionX(offset) : 0; }
  // The holding control and its language object, then the containers out.
  void Hold() override;
  void LetGo() override;
  // A control the designer made inside a source file's object is held by it.
  void TakeNewControlObject(ISupports* object) override;

  // Owner-window hook: the container procedure sees the owner's messages.
  void HookOwnerWindow();
  void UnhookOwnerWindow();
  bool OwnerHooked() const { return savedProc_ != nullptr; }

 protected:
  ~CControlContainer() override;
  // The holder goes: the children's windows first, then each child, which
  // goes with the last reference to it; one whose language object a
  // program still holds loses its window and its holder.
  void LetGoOfChildren();
  std::vector<CPellanPanelObject*> children_;  // not owned

 private:
  static LRESULT ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  WNDPROC savedProc_ = nullptr;
  HWND hookedWindow_ = nullptr;
  CWnd* owner_;
  IControlContainer* parent_;
  CPellanPanelObject* control_;
};

// The container whose owner window this is, while it is hooked (null otherwise).
CControlContainer* HookedContainerOf(HWND hwnd);

}  // namespace vorn
