// CMenuDesigner: the MDI child in which a menu bar (.mnu) or popup (.pop)
// is designed. It draws the menu as it will look (the bar or the popup's
// box with the drop-downs that lead to the current item) into an
// off-screen picture copied at the scroll offsets, keeps an edit control
// (CAutoExpandEdit) exactly over the current item, and hands keys, mouse
// and commands to its model (CMenuDesign). Opcode 196 (CREATE and MODIFY
// MENU or POPUP) opens it; RegisterMenuDesigner wires that in. As a design
// surface (69) it shows the current item's MENU object in the property
// inspector and takes back what the inspector writes.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "app/mdi_child.h"
#include "design/menu/menu_design.h"
#include "engine/services/procedure_design.h"
#include "forms/core/form_interfaces.h"
#include "host/framework/standard_controls.h"

namespace vorn {

class CMenuDesigner;

// The in-place editor of the current item: it grows with its text (one
// "W" wider than it, two when empty), paints in the menu's colours (grey
// text for a disabled item), passes the keys that leave the item and its
// context menu to the designer and forwards commands.
class CAutoExpandEdit final : public CEdit {
  VORN_MESSAGE_MAP()

 public:
  CMenuDesigner* designer = nullptr;
  // The width of the text and one "W" more, position and height kept.
  void FitToText();
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  int textWidth = 0;     // the pixel width of the text, 0 when empty
  int averageWidth = 0;  // the font's average character width

 private:
  LRESULT OnControlColour(WPARAM, LPARAM);
  LRESULT OnContextMenuEdit(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnChar(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
};

// The view over the whole client area: painting and the mouse.
class CMenuDesignerView final : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  CMenuDesigner* designer = nullptr;
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnLButtonDown(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  LRESULT OnLButtonUp(WPARAM, LPARAM);
  LRESULT OnRButtonDown(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
};

class CMenuDesigner final : public CSystemMDIChildWnd, public IMenuDesignView, public IDesignSurface {
  VORN_MESSAGE_MAP()

 public:
  // 69 the design surface.
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return 1; }  // the window's life is its own
  uint32_t Release() override { return 1; }
  // ---- IDesignSurface ----
  ISupports* SurfaceObject() override { return design_.RootObject(); }  // 0, 1: the root menu object
  std::u16string& FileNameBuffer() override;                               // 2
  void SetModified(bool modified) override;                                // 3: the inspector wrote
  ISupports* InspectedObject() override;                                   // 4: the current item's MENU
  void SelectObject(ISupports* object, int flag) override;                 // 5
  void ApplyAnchor(ISupports*, int, SIZE, RECT*) override {}               // 6
  RECT SurfaceWindowRect() override;                                       // 7
  int IsFormSurface() override { return 1; }                               // 8
  int IsTableSurface() override { return 0; }                              // 9
  CDocTemplate* SurfaceTemplate(int) override { return nullptr; }          // 10-12
  int SourceFileKind() override { return design_.IsPopupDesign() ? 7 : 5; }  // 13
  bool RouteCommand(UINT id) override;                                     // 14
  void CollectQueries(std::u16string_view, std::vector<ISupports*>&, std::vector<std::u16string>*) override {}
  std::u16string RelativeToFolder(std::u16string_view path) override { return std::u16string(path); }
  bool SaveSource() override { return Save(); }                           // 17
  void ActivateDesignWindow() override { MDIActivate(); }                 // 18
  ISupports* GetKeptObject() override { return nullptr; }                 // 19
  void SetKeptObject(ISupports*) override {}                               // 20
  // The shown inspector shows the current item's MENU object (the root
  // menu object without a current item); `force` lists its rows anew.
  void UpdateInspector(bool force = false);

  static constexpr UINT kEditorId = 1024;
  // Opens a designer on the file (popup: a .pop design); `source` is a file
  // to load from instead. Null when it could not be made (the error passes).
  static CMenuDesigner* Create(std::u16string_view fileName, bool popup, std::u16string_view source = {});
  // The active menu designer, or null.
  static CMenuDesigner* Active();

  CMenuDesign& Design() { return design_; }
  // The caption: the file's display name (or "Untitled") and the kind.
  std::u16string CaptionText() const;
  // The command's state: enabled (and whether a handler exists).
  bool CommandEnabled(UINT id, bool* handled);
  // Runs a command of the designer; false when it has none of that id.
  bool RunCommand(UINT id);
  // The status pane's text: level and position of the current item.
  std::u16string PositionText() const;

  // ---- keys, mouse and the editor ----
  void HandleKey(unsigned key, bool shift = false, bool ctrl = false);
  void OnEditUpdate();
  void OnLButtonDown(int x, int y);
  void OnMouseMove(bool leftDown, int x, int y);
  void OnLButtonUp(int x, int y);
  void OnRButtonDown(int x, int y);
  // The current item starts moving with the mouse.
  void BeginDrag();
  CAutoExpandEdit& Editor() { return editor_; }
  // The brush the menu's background is painted with.
  HBRUSH MenuBrush();
  bool Dragging() const { return dragging_; }

  // ---- drawing ----
  // The whole menu into a device context: mode 0 the screen, 1 printing.
  void PaintMenu(HDC dc, int mode);
  void Relayout();
  void Redraw();
  void Scroll(int bar, int code, int position);
  int ScrollX() const { return scrollX_; }
  int ScrollY() const { return scrollY_; }
  SIZE Extent() const { return SIZE{extentWidth_, extentHeight_}; }
  void PaintView(HDC dc);

  // One page: the caption centred at the top, the menu below it.
  void PrintPage(HDC dc, CTZWPrintInfo& info) override;

  // ---- closing ----
  // The save question of a modified design: false when it stays open.
  bool QueryClose();
  bool Save();
  bool SaveAs();

  // ---- the design's source in the source editor ----
  // The procedure manager's text operations, the design's source loaded
  // (made on first use); typed designer lines become the design first.
  IProcedureDesign* Procedures();
  // Designer lines typed over in the method editor become the design: the
  // tree is made anew from the edited text and the text written again from
  // it. False (the design and the text as they were, the error shown) when
  // the text makes no menu; true when nothing was to be done.
  bool HandBackSource();

  // ---- IMenuDesignView ----
  void CloseEditor() override;
  void ActivateCurrentItem(bool focus) override;
  void StateChanged() override;
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

 protected:
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  void PostNcDestroy() override;
  void OnActivationChange(bool active, CWnd* next) override;

 private:
  CMenuDesigner() = default;
  ~CMenuDesigner() override;
  bool Open(std::u16string_view fileName, bool popup, std::u16string_view source);
  void CreateEditor();
  MenuMetrics Metrics();
  void PlaceEditor();
  void UpdateExtent();
  void ReleaseOffscreen();
  bool CreateOffscreen();
  void CloseWindowNow(bool savePosition);
  void DrawList(HDC dc, int mode);
  void DrawItem(HDC dc, CMenuItem* item, int mode, int columnWidth);
  void DrawSubmenuFrame(HDC dc, CMenuItem* owner, int mode);
  LRESULT OnClose(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnHScroll(WPARAM, LPARAM);
  LRESULT OnVScroll(WPARAM, LPARAM);
  LRESULT OnSysColorChange(WPARAM, LPARAM);
  LRESULT OnSetFocusFrame(WPARAM, LPARAM);
  LRESULT OnQueryEndSession(WPARAM, LPARAM) { return QueryClose() ? 1 : 0; }
  LRESULT OnInspectorRefresh(WPARAM, LPARAM) {
    UpdateInspector(true);
    return 0;
  }
  LRESULT OnHandBackSource(WPARAM, LPARAM) {
    HandBackSource();
    return 0;
  }

  // What the source editor asks of the design.
  struct SourceLink final : DesignSourceLink {
    explicit SourceLink(CMenuDesigner* o) : owner(o) {}
    ISupports* DesignObject() override { return owner->design_.RootObject(); }
    void MarkDesignModified() override { owner->design_.SetModified(true); }
    std::u16string DesignFileName() override { return owner->design_.FileName(); }
    std::u16string DesignClassName() override { return owner->design_.SaveClassName(); }
    bool WriteDesignSource(std::u16string& text) override;
    void ActivateDesigner() override { owner->MDIActivate(); }
    void SourceChanged(uint32_t flags) override;
    void SourceSavedAs(std::u16string_view fileName) override;
    std::optional<bool> SaveDesign() override { return owner->Save(); }
    CMenuDesigner* owner;
  };

  CMenuDesign design_;
  std::unique_ptr<SourceLink> source_;
  CAutoExpandEdit editor_;
  CMenuDesignerView view_;
  RECT place_{};
  std::u16string caption_;
  std::u16string fileNameBuffer_;
  HFONT font_ = nullptr;
  int fontHeight_ = 0, averageWidth_ = 0;
  int clientWidth_ = 0, clientHeight_ = 0;
  int extentWidth_ = 0, extentHeight_ = 0;
  int scrollX_ = 0, scrollY_ = 0;
  HDC offscreen_ = nullptr;
  HBITMAP picture_ = nullptr;
  HGDIOBJ previousPicture_ = nullptr;
  HBRUSH menuBrush_ = nullptr;
  HPEN framePen_ = nullptr;
  bool opening_ = false;
  bool activating_ = false;
  bool dragging_ = false;
  bool dropRefused_ = false;
  CMenuItem* dragged_ = nullptr;
};

void RegisterMenuDesigner();

}  // namespace vorn
