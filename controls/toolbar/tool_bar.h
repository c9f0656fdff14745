// The language's ToolBar and ToolButton: a program's own tool bar of
// picture buttons, attached to the application's main frame (docked along
// its top, or floating) or to forms (a bar at the top of a form window).
// The bar is no control of a form: it has no control base and no place in
// a form's design. Its buttons' pictures go into one bitmap strip, button i
// has the command id i + 100, and a click fires that button's onClick; the
// frame's idle update fires the bar's onUpdate instead of the buttons'
// update handlers. The bar window takes its buttons' commands itself, so
// that they never meet the frame's own commands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/supports.h"
#include "forms/core/form_window_base.h"
#include "host/framework/common_controls.h"
#include "host/framework/tool_bar.h"

namespace vorn {

class CPellanToolBar;
class CPellanToolButton;
class CDefWind;

// The window of a bar: a framework tool bar that gives its commands and its
// idle update to the bar object.
class CToolStripWindow final : public CToolBar {
  VORN_MESSAGE_MAP()

 public:
  explicit CToolStripWindow(CPellanToolBar* owner) : owner_(owner) {}
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  // A floating bar's frame closed by the user: the bar is no longer visible.
  void OnClosedByUser() override;

 protected:
  void PostNcDestroy() override {}

 private:
  LRESULT OnRightButton(WPARAM, LPARAM) { return 0; }
  LRESULT OnCloseMessage(WPARAM, LPARAM);
  CPellanToolBar* owner_;
};

// 257: the bar behind a ToolBar object.
struct IToolBarFace : ISupports {
  virtual CPellanToolBar* ToolBar() = 0;
};
// 258: the button behind a ToolButton object.
struct IToolButtonFace : ISupports {
  virtual CPellanToolButton* ToolButton() = 0;
};

class CPellanToolButton final : public CSupports, public IToolButtonFace {
 public:
  explicit CPellanToolButton(CPellanToolBar* bar);
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  CPellanToolButton* ToolButton() override { return this; }

  ISupports* Object();  // the language object, made on first request; it holds the button
  CPellanToolBar* Bar() const { return bar_; }
  void ForgetBar() { bar_ = nullptr; }
  HBITMAP Picture() const { return picture_; }

  // ---- properties: each stores when `set`, answers the value; a store
  // tells the bar ----
  bool TwoState(bool value, bool set);
  bool Enabled(bool value, bool set);
  bool Visible(bool value, bool set);
  bool Separator(bool value, bool set);
  bool Checked(bool value, bool set);
  std::u16string Bitmap(const std::u16string& value, bool set);
  std::u16string SpeedTip(const std::u16string& value, bool set);
  std::u16string Text(const std::u16string& value, bool set);
  int32_t BitmapOffset(int32_t value, bool set);
  int32_t BitmapWidth(int32_t value, bool set);
  ISupports* ParentObject();

  int32_t commandId = 0;  // 0 until the bar lays its buttons out

 protected:
  ~CPellanToolButton() override;

 private:
  CPellanToolBar* bar_;
  ISupports* object_ = nullptr;
  HBITMAP picture_ = nullptr;
  std::u16string bitmap_, speedTip_, text_;
  int32_t bitmapOffset_ = 0, bitmapWidth_ = 0;
  bool twoState_ = true, separator_ = false, enabled_ = true, visible_ = true, checked_ = false;
};

class CPellanToolBar final : public CSupports, public IToolBarFace, public IFormToolBar {
 public:
  CPellanToolBar();
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  CPellanToolBar* ToolBar() override { return this; }

  ISupports* Object();
  HWND Window() const { return strip_.hwnd; }
  bool Created() const { return strip_.hwnd != nullptr; }

  // ---- properties ----
  int32_t Left(int32_t value, bool set);
  int32_t Top(int32_t value, bool set);
  int32_t ImageHeight(int32_t value, bool set);
  int32_t ImageWidth(int32_t value, bool set);
  bool Floating(bool value, bool set);
  bool Flat(bool value, bool set);
  bool Visible(bool value, bool set);
  std::u16string Text(const std::u16string& value, bool set);
  ISupports* CurrentFormObject();
  bool Vertical(bool value, bool set);
  bool Sizeable(bool value, bool set);
  void Attach(ISupports* target);
  void Detach(ISupports* target);

  // ---- what the buttons ask ----
  void AddButton(CPellanToolButton* button);
  bool RemoveButton(CPellanToolButton* button);
  void EnableCommand(int32_t id, bool on);
  void HideCommand(int32_t id, bool hide);
  void CheckCommand(int32_t id, bool on);
  bool IsCommandChecked(int32_t id);
  void SetCommandTip(int32_t id, const std::u16string& text);
  void SetButtonCheckBox(int32_t index, bool on);
  void SetButtonText(int32_t index, const std::u16string& text);
  void Rebuild();
  // The tip a button shows (its speedTip as the tip window holds it), for
  // tests; empty when the bar has no tips.
  std::u16string TipText(int32_t index);

  // ---- what the window tells ----
  void Command(int32_t id);
  void IdleUpdate();

  // ---- what the forms it is attached to tell ----
  void FormWindowMade(CDefWind& form) override;
  void FormActivated(CDefWind& form, bool active) override;
  void FormWindowGoing(CDefWind& form) override;
  void FormGoing(CDefWind& form) override;

  // Geometry of the last strip build, for tests: button and image sizes.
  SIZE buttonSize{0, 0}, imageSize{0, 0};

 protected:
  ~CPellanToolBar() override;

 private:
  void CreateBarWindow(CWnd* parent);
  void DestroyBarWindow();
  void BuildStrip();
  void ApplyButtonStates();
  void ShowBar(bool show);
  // Shows or hides the bar by `visible` and where it is: a bar of MDI forms
  // shows only while one of them is the active child.
  void ShowAsAttached();
  CWnd* FloatingFrame() const;
  void ReadFloatingPlace();
  // A floating bar's frame fitted to its buttons again, where it stands;
  // false when the bar does not float.
  bool RefitFloating();
  void MoveFloatingFrame();
  void SetFloatingTitle();
  void MakeToolTips();
  void Dock();
  // A bar attached to the frame docks one pixel right of the frame's last
  // docked program bar, on its row (a row of its own for the first).
  void DockBesideLast();
  int IndexOfCommand(int32_t id) const;

  CToolStripWindow strip_;
  CToolTipCtrl tips_;
  HBITMAP stripBitmap_ = nullptr;
  std::vector<CPellanToolButton*> buttons_;
  std::vector<CDefWind*> forms_;
  CDefWind* currentForm_ = nullptr;
  CDefWind* activeForm_ = nullptr;  // the bar's MDI form that is the active child
  ISupports* object_ = nullptr;
  std::u16string text_;
  int32_t left_ = 0, top_ = 0, imageWidth_ = 0, imageHeight_ = 0;
  bool visible_ = true, flat_ = true, floating_ = false, onFormWindow_ = false, onMainFrame_ = false;
  bool inCommand_ = false, rebuildPending_ = false, vertical_ = true, sizeable_ = true, updateEvents_ = true;
};

struct ToolBarModule {
  static void Register();
};

}  // namespace vorn
