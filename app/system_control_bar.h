// CSystemControlBar: the base of the designers' bars (the inspector and the
// palettes), which may be docked in or float over the main frame (frame
// mode) or live in a tool container window (window mode). In frame mode a
// press drags it through its dock context and a double click docks or
// floats it; in a container a mouse activation activates the container.
// Command 4895 of its menu moves it between the two modes.
#pragma once
#include "app/tool_bars.h"
#include "host/framework/control_bar.h"

namespace vorn {

class CSystemControlBar : public CControlBar, public ISystemBar {
  VORN_MESSAGE_MAP()

 public:
  // Its menus' items are enabled by their own handlers alone.
  CSystemControlBar() { autoMenuEnable = false; }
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
  // A floating bar's frame kept above the other top-level windows or not
  // (a docked bar is part of the main frame: nothing changes).
  void KeepFloatingFrameOnTop(bool onTop);
  // While the main window is active, a floating, visible bar's frame comes
  // to the top of its band without taking the activation (the mouse over
  // an always-on-top bar raises it above the other bars kept on top).
  void RaiseFloatingBar();

 protected:
  // The fixed layout of a bar that keeps one size: docked in a row and
  // stretched, the dock site's width at the bar's height; otherwise `kept`.
  SIZE KeptSizeLayout(SIZE kept, bool stretch, bool horizontal);

 private:
  LRESULT OnLeftButtonDown(WPARAM, LPARAM lParam);
  LRESULT OnLeftButtonDoubleClick(WPARAM, LPARAM lParam);
  LRESULT OnMouseActivate(WPARAM, LPARAM lParam);
  // Command 4895 switches the mode; its item is checked in frame mode.
  void OnToggleMode();
  void OnUpdateToggleMode(CommandUpdate* update);
  // A chosen item's prompt shows in the dock site's status bar.
  LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
  CFrameWnd* container_ = nullptr;
  IToolBarOwner* owner_ = nullptr;
  CWnd* savedParent_ = nullptr;
};

}  // namespace vorn
