// CSystemControlBar: the base of the designers' bars (the inspector and the
// palettes), which may be docked in or float over the main frame (frame
// mode) or live in a tool container window (window mode). In frame mode a
// press drags it through its dock context and a double click docks or
// floats it; in a container a mouse activation activates the container.
#pragma once
#include "app/tool_bars.h"
#include "host/framework/control_bar.h"

namespace vorn {

class CSystemControlBar : public CControlBar, public ISystemBar {
  VORN_MESSAGE_MAP()

 public:
  bool IsOwnedByTemplate() override { return false; }
  bool IsSameBar(ISystemBar*) override { return false; }
  CControlBar* GetBarWindow() override { return this; }
  void SetOwner(IToolBarOwner* owner) override { owner_ = owner; }
  IToolBarOwner* GetOwner() override { return owner_; }
  void SetContainerWindow(CFrameWnd* window) override { container_ = window; }
  CFrameWnd* GetContainerWindow() override { return container_; }
  void SetSavedParent(CWnd* parent) override { savedParent_ = parent; }
  CWnd* GetSavedParent() override { return savedParent_; }
  // Only in frame mode and while the main window is active: a floating,
  // visible bar's frame comes to the top (with `focus`, it takes the focus;
  // otherwise the frame's window comes to the foreground first and the
  // bar's frame is repainted).
  void Activate(bool focus) override;

 private:
  LRESULT OnLeftButtonDown(WPARAM, LPARAM lParam);
  LRESULT OnLeftButtonDoubleClick(WPARAM, LPARAM lParam);
  LRESULT OnMouseActivate(WPARAM, LPARAM lParam);
  CFrameWnd* container_ = nullptr;
  IToolBarOwner* owner_ = nullptr;
  CWnd* savedParent_ = nullptr;
};

}  // namespace vorn
