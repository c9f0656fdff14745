// CTazraFormView: the client view of a form window, the parent window of
// every control window of the form. It paints the form's background
// double-buffered (with the design grid and the 640 x 480 guide in design
// mode), colours the control windows, takes dropped files, and answers the
// container interfaces the controls use (127, 247): nearly every container
// slot goes to the owner form window, a few the view answers itself.
// CTazraFormDoc is the plain document each view is made on.
#pragma once
#include "forms/core/container_interface.h"
#include "host/framework/document.h"
#include "host/framework/scroll_view.h"
#include "html/web/control_marks.h"

namespace vorn {

class CDefFormWind;

class CTazraFormDoc : public CDocument {
  VORN_DECLARE_DYNCREATE(CTazraFormDoc)

 public:
  // The idle check: whether any view of the document sits in a visible frame.
  bool HasVisibleView() const;
};

class CTazraFormView : public CScrollView, public IControlContainer, public IControlList {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNAMIC(CTazraFormView)

 public:
  explicit CTazraFormView(CDefFormWind* owner);
  ~CTazraFormView() override;

  // The window: a bordered child of the form window at its client origin,
  // id 0xE900, on the document.
  bool CreateView(CTazraFormDoc* document);
  // Moves the view to the owner's client origin with (width - x, height - y).
  void Reposition(int width, int height);
  CDefFormWind* Owner() const { return owner_; }
  CTazraFormDoc* Document() const { return document_; }
  // The owner's client origin: (20, 20) in design mode with the rulers
  // shown, else (0, 0).
  POINT ClientOrigin() const;

  // ---- ISupports: the view's object part ----
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }

  // ---- IControlContainer: the owner's, except where noted ----
  int ControlCount() override;
  CWnd* ControlWindowAt(int index) override;
  CPellanPanelObject* ControlAt(int index) override;
  int OfferKey(UINT character, LPARAM keyData, CPellanPanelObject* control) override;
  CDefWind* FormWindow() override;  // the owner
  void AddControl(CPellanPanelObject* control) override;
  int MoveControl(int from, int to) override;
  void RemoveControlAt(int index) override;
  int IndexOfControl(ISupports* object) override;
  CWnd* ContainerWindow() override { return this; }
  int ScrollOffsetX() override;
  int ScrollOffsetY() override;
  void ScrollControlIntoView(CWnd* controlWindow) override;
  int CloseDropDowns() override;
  int CharUnitHeight() override;
  int CharUnitWidth() override;
  CPellanPanelObject* GetDefaultButton() override;
  bool HasControlNamed(std::u16string_view name) override;
  HBRUSH ChildColors(HDC dc, CWnd* child) override;
  int PageNo() override;
  void CreateChildWindows() override {}
  void PaintControls(HDC dc) override;
  int FocusContainer() override;
  HBRUSH BackgroundBrush() override;
  ISupports* FormObject() override;
  int Metric() override;
  ISupports* ContainerObject() override;
  int AcceptsKind(int) override { return 1; }
  int HasBackground() override;
  int AcceptsWindowOfKind(int) override { return 1; }
  CWnd* ParentWindowFor(int) override { return this; }
  void PaintChildBackground(CWnd* child, HDC dc) override;
  void CloseIfAllowed() override;
  void SubmitFromControl(CPellanPanelObject* control) override;
  CWnd* GetFocusControl() override;
  void SetFocusControl(CWnd* window) override;
  void Hold() override;
  void LetGo() override;
  int ReservedWord() override { return 0; }
  bool HasSubFormNamed(std::u16string_view name) override;

  // ---- IControlList ----
  ISupports* FirstControl() override;
  ISupports* NextControl(ISupports* control) override;
  ISupports* PreviousControl(ISupports* control);  // 2
  using IControlContainer::NextControl;
  using IControlContainer::PreviousControl;

  // The erase handler's whole picture into a context (what WM_ERASEBKGND
  // draws): 1 always, meaning erased.
  LRESULT PaintBackground(HDC target);

 protected:
  void OnDraw(CDC*) override {}  // everything is drawn when the background is erased
  void PostNcDestroy() override;
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  LRESULT OnEraseBackground(WPARAM, LPARAM);
  LRESULT OnControlColor(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnChar(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnViewMouseActivate(WPARAM, LPARAM);
  // A list box of the form asks the form window about its keys.
  LRESULT OnViewVKeyToItem(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnDropFiles(WPARAM, LPARAM);
  // The mouse buttons and moves: the form's mouse events (form_view_mouse.cpp).
  bool OnViewMouse(HandlerCall& call);
  void DrawGrid(HDC dc, const RECT& update, COLORREF background);
  // The form's background image stretched over the client area (and the
  // room the controls are scrolled over), from a bitmap kept until the
  // image or that size changes; false without an image.
  bool DrawBackgroundImage(HDC dc);
  void DropBackgroundCache();

  CDefFormWind* owner_;
  CTazraFormDoc* document_ = nullptr;
  HBITMAP backgroundCache_ = nullptr;
  HBITMAP cachedImage_ = nullptr;  // the image the cache was drawn from
  SIZE cachedSize_{};
};

}  // namespace vorn
