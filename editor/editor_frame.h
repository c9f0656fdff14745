// CEditor: the frame source texts open in, an MDI child of the main frame.
// Beside the outline pane, in a static splitter (as wide as
// "SliderPosition" says, which a drag of the splitter's bar sets; command
// 2084 opens and closes it) it holds one source editor, or, with "TabbedWindow"
// on and not correcting an error, a tab strip with an editor per tab. Each
// tab is a view of its own document (the file it shows): the frame's
// active view is the active tab's, so that commands and the save question
// go to that text. Closing a tab stores the frame's normal place by the
// editor's kind; closing the last one closes the frame. A frame made to
// correct a run-time error has no tab strip, is never lent to another
// file and can hold its caller in its modal loop until it closes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/system_frame_wnd.h"
#include "editor/editor_printing.h"
#include "host/framework/document.h"
#include "host/framework/splitter_wnd.h"

namespace vorn::editor {

class CScrivoEditorView;
class CScrivoTabCtrl;
class CScrivoContentToTree;

// The kind bits of an editor's flags and the two flags the opener reads.
inline constexpr uint32_t kEditorKindBits = 0x1F000, kNoActivationFlag = 0x400, kFixModeFlag = 0x20000;
inline constexpr uint32_t kEditorKindSourceFile = 0x1000, kEditorKindTextFile = 0x2000, kEditorKindMemo = 0x4000,
                          kEditorKindMethod = 0x8000, kEditorKindMethodAlt = 0x10000;
inline constexpr UINT kCommandToggleOutline = 2084, kCommandCloseEditor = 2058;

// One tab: the number of an untitled text (0 for a titled one, -1 before
// a number is given), its editor and the template of its kind.
struct CScrivoInstanceInfo {
  int untitledNumber = -1;
  CScrivoEditorView* view = nullptr;
  CDocTemplate* docTemplate = nullptr;
};

class CEditor : public CSystemFrameWnd {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CEditor)

 public:
  CEditor();
  ~CEditor() override;
  // What the next frame a template makes is made with: its kind word (the
  // opener's flags AND 0x3F400) and its place in the MDI client.
  struct Creation {
    uint32_t kind = kEditorKindSourceFile;
    RECT rect{};
    bool placed = false;
  };
  static Creation& NextCreation();

  bool PreCreateWindow(CREATESTRUCTW& create) override;
  bool OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) override;
  void RecalcLayout() override;
  void OnUpdateFrameTitle(bool addToTitle) override;
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

  int TabCount() const { return static_cast<int>(tabs_.size()); }
  int ActiveTab() const { return activeTab_; }
  CScrivoEditorView* GetView(int index) const;
  int FindTab(const CView* view) const;
  bool HasTabStrip() const { return tabStrip_ != nullptr; }
  CScrivoTabCtrl* TabStrip() const { return tabStrip_.get(); }
  HWND TreePane() const { return tree_; }
  // The static splitter of the outline pane and the editor (or tab strip).
  CSplitterWnd* Splitter() const { return splitter_.get(); }
  // The outline the pane shows (null until it was first filled).
  CScrivoContentToTree* Outline() const { return outline_.get(); }
  uint32_t KindWord() const { return kind_; }
  bool FixMode() const { return (kind_ & kFixModeFlag) != 0; }
  bool MethodKind() const { return (kind_ & (kEditorKindMethod | kEditorKindMethodAlt)) != 0; }
  // Its last tab went: the frame is on its way out.
  bool Closing() const { return closing_; }

  // A new tab at the end showing the document through a view of the
  // template's class; null when the view cannot be made.
  CScrivoEditorView* AddTab(CDocument* document, CDocTemplate* docTemplate);
  void ActivateTab(int index);
  void DeactivateTab();
  // The view's tab becomes active, the frame active among the children and
  // the view takes the focus.
  void ActivateView(CView* view);
  // Asks to save a modified text first (false when the user cancelled).
  bool CloseTab(int index);
  // The text of a view is closing: its tab goes without a question.
  void DropView(CView* view);
  void UpdateCaption();
  // Shows the outline pane, or hides it (its width remembered).
  void ToggleOutlinePane();
  // The file kind of a tab's text: 64 for a text file, else 23.
  static int FileKindForView(const CScrivoEditorView* view);

  // Printed (command 2030), the frame is its active editor's text.
  bool PrintWindow(CTZWPrintInfo& info, bool dialogFlag) override;
  void BeginPrinting(HDC dc, CTZWPrintInfo& info) override;
  void PrepareDC(HDC dc, CTZWPrintInfo& info) override;
  void PrintPage(HDC dc, CTZWPrintInfo& info) override;
  void EndPrinting(HDC dc, CTZWPrintInfo& info) override;

 private:
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnCloseFrame(WPARAM, LPARAM);
  LRESULT OnQueryEndSession(WPARAM, LPARAM);
  LRESULT OnMdiActivate(WPARAM wParam, LPARAM lParam);
  void OnTabChanged(NMHDR*, LRESULT*);
  void OnTreeSelectionChanged(NMHDR* header, LRESULT*);
  void OnTreeDoubleClick(NMHDR*, LRESULT*);
  void OnTreeExpanded(NMHDR* header, LRESULT*);
  void OnTreeFocused(NMHDR*, LRESULT*);
  // At idle the outline is built again when the text changed (or the
  // pictures were switched) and its node of the cursor line selected.
  LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
  void RefreshOutline();
  void OnCloseEditor();
  void OnToggleOutline() { ToggleOutlinePane(); }
  void OnUpdateToggleOutline(CommandUpdate* update);
  CScrivoEditorView* MakeView(const CRuntimeClass* viewClass, CDocument* document, CWnd* parent, UINT id);
  void RemoveTab(int index, bool stored);
  void StorePlacement(const CScrivoEditorView* view) const;
  void PlaceActiveEditor();
  void UpdateTabTitles();
  std::u16string TabTitle(int index) const;
  void FillTree();
  int TreeWidth() const;

  std::vector<CScrivoInstanceInfo> tabs_;
  std::unique_ptr<CSplitterWnd> splitter_;
  std::unique_ptr<CScrivoTabCtrl> tabStrip_;
  std::unique_ptr<CScrivoContentToTree> outline_;
  // What the outline was filled from: the view, its text's change count
  // and the pictures setting.
  const CScrivoEditorView* filledView_ = nullptr;
  uint32_t filledVersion_ = 0;
  int filledGraphics_ = -1;
  HWND tree_ = nullptr;
  int activeTab_ = -1;
  uint32_t kind_ = kEditorKindSourceFile;
  int rememberedTreeWidth_ = 0;
  CEditorPrintSteps printSteps_;
  CScrivoEditorView* printed_ = nullptr;  // the editor whose text the job prints
  bool closing_ = false;
};

// Every editor frame of the main frame, the one in front first.
std::vector<CEditor*> EditorFrames();

}  // namespace vorn::editor
