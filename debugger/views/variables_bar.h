// The Variables and Watch windows. Each holds two tree panes side by side
// that are kept in step by hand: the names pane (a real tree: scopes'
// entries, objects opening into their members) and the values pane (a
// flat list whose rows stand in the order of the names pane's visible
// rows, each row's item data the names item it shows). Every insertion,
// deletion, expansion and collapse touches both, so that both always show
// the same number of rows in the same order. A CVarInfo per value keeps
// the engine's value cell, the value text, a watch's expression handle and
// the release flag. The values come from the engine through the link; the
// panes never interpret them (an object's members are listed by the scope
// the first word of its cell gives).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "debugger/bars/palette_bar.h"
#include "debugger/values.h"
#include "host/os/tree_view.h"

namespace vorn::debugger {

class CInspectorPaletteBar;
class CWatchPaletteBar;

struct CVarInfo {
  std::u16string text;  // the value text as the engine sent it
  uint8_t cell[kValueCellSize] = {};
  int32_t handle = 0;  // a watch's expression handle
  bool hasParent = false;
  int32_t releaseFlag = 0;
  bool IsObject() const { return cell[16] == kObjectTypeCode; }
  int32_t ObjectScope() const;
};

// A tree control pane of a bar.
class CDebuggerTreeView : public CWnd {
 public:
  bool CreatePane(CWnd* parent, DWORD treeStyles, CInspectorPaletteBar* bar);
  CInspectorPaletteBar* GetPaletteBar() const { return bar_; }

  HTREEITEM Insert(HTREEITEM parent, HTREEITEM after, const std::u16string& text, LPARAM data);
  void Delete(HTREEITEM item);
  void DeleteAll();
  HTREEITEM Next(HTREEITEM item, UINT how) const;
  HTREEITEM Child(HTREEITEM item) const { return Next(item, TVGN_CHILD); }
  HTREEITEM Sibling(HTREEITEM item) const { return Next(item, TVGN_NEXT); }
  HTREEITEM Parent(HTREEITEM item) const { return Next(item, TVGN_PARENT); }
  HTREEITEM Root() const { return Next(nullptr, TVGN_ROOT); }
  HTREEITEM Selected() const { return Next(nullptr, TVGN_CARET); }
  std::u16string Text(HTREEITEM item) const;
  void SetText(HTREEITEM item, const std::u16string& text);
  LPARAM Data(HTREEITEM item) const;
  void SetData(HTREEITEM item, LPARAM data);
  bool IsExpanded(HTREEITEM item) const;
  void Select(HTREEITEM item);
  int Count() const;
  HTREEITEM FirstVisible() const { return Next(nullptr, TVGN_FIRSTVISIBLE); }

  // A scroll of the pane is followed by the other pane of its bar; the
  // focus and presses are the bar's rules.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool editing = false;

 protected:
  CInspectorPaletteBar* bar_ = nullptr;
};

// The names pane.
class CDebuggerVariablesView : public CDebuggerTreeView {
 public:
  // Tab in an open label edit ends it with its text, as Enter does.
  bool PreTranslateMessage(MSG* msg) override;
  // The item's name, after each ancestor's and a ".".
  std::u16string ItemPath(HTREEITEM item) const;
  bool expansionHandled = false;
  bool expansionReaction = true;
  bool selectionSync = true;
  std::vector<std::u16string> fetchedPaths;  // the Watch window's, lower-cased
  std::unordered_map<std::u16string, HTREEITEM> expandedPaths;
};

// The values pane.
class CDebuggerValuesView : public CDebuggerTreeView {
 public:
  bool selectionSync = true;
};

// The two panes side by side with a 4-pixel gap, the divider draggable.
class CDebuggerVariablesSplitterWnd : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  bool CreateSplitter(CWnd* parent, CInspectorPaletteBar* bar);
  void Layout();
  CDebuggerVariablesView names;
  CDebuggerValuesView values;
  int split = -1;  // the names pane's width; -1 half

 private:
  LRESULT OnSize(WPARAM, LPARAM);
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT OnButtonDown(WPARAM, LPARAM lParam);
  LRESULT OnMouseMove(WPARAM, LPARAM lParam);
  LRESULT OnButtonUp(WPARAM, LPARAM);
  CInspectorPaletteBar* bar_ = nullptr;
  bool dragging_ = false;
};

// What the bars ask of their owner (the module document's side): the link
// while the engine waits at a stop, the other bars' refreshes, and the
// message box of a refused assignment.
class IInspectionOwner {
 public:
  virtual ~IInspectionOwner() = default;
  // Null while no stop is held: nothing is sent then.
  virtual CZqvComm* StoppedLink() = 0;
  // The link while its pipe is open, stopped or not (releases).
  virtual CZqvComm* OpenLink() = 0;
  // A value was assigned in `where`: the other bar follows.
  virtual void ValueChanged(CInspectorPaletteBar& where) = 0;
  // The Watch window, shown first when hidden.
  virtual CWatchPaletteBar* ShowWatchBar() = 0;
  // The bar was shown: it fills itself.
  virtual void BarShown(CPaletteBar& bar) = 0;
  virtual void ShowAssignError(const std::u16string& text) = 0;
  virtual std::u16string String(UINT id) = 0;
};

class CInspectorPaletteBar : public CPaletteBar {
 public:
  CInspectorPaletteBar(IInspectionOwner& owner, CFrameWnd* frame, bool variables = true);
  ~CInspectorPaletteBar() override;

  bool CreateContents() override;
  void AfterShown() override;

  // ---- what the module document calls ----
  void ClearVariables();
  void SetRedraw(bool on);
  HTREEITEM AddVariable(const VariableRecord& record, const std::u16string& text, HTREEITEM parent, bool expandable);
  // A last row saying that a listing was cut.
  void AddCutNote(HTREEITEM parent);
  void FillValueRows(HTREEITEM item);
  void ReExpand();
  void AddObjectReferences();
  // Lists a scope below `parent` (top level when null).
  void EnumerateInto(int32_t scope, int32_t level, HTREEITEM parent);
  bool HasSelection() const;
  bool IsEditing() const override;
  void EditSelectedValue();
  void AddSelectedToWatch();

  // ---- expanding and collapsing ----
  // As the tree does it for the mouse or the keys; also run directly when
  // the tree sends no notification.
  void ExpandItem(HTREEITEM item, bool expand);
  void OnItemExpanding(HTREEITEM item, bool expand);
  void OnItemExpanded(HTREEITEM item);
  void FetchMembers(HTREEITEM item);
  void RemoveValueRows(HTREEITEM item);
  bool NeedsFetch(HTREEITEM item) const;

  // ---- value rows ----
  void SetValueItem(const std::u16string& text, HTREEITEM namesItem, HTREEITEM after, bool atFirst);
  void SetValueRow(HTREEITEM namesItem);
  // A pane took the focus: the names pane's activation rewrites the
  // selected item's value row.
  void PaneActivated(const CDebuggerTreeView& pane);
  HTREEITEM RowOf(HTREEITEM namesItem) const;
  void DeleteRow(HTREEITEM namesItem);
  // The text a names item's row shows.
  std::u16string RowText(HTREEITEM namesItem);

  // ---- editing a value ----
  bool BeginValueEdit(HTREEITEM namesItem);
  // False when the engine refused (its message shown); the row keeps its text.
  bool EndValueEdit(HTREEITEM namesItem, const std::u16string& newText);

  // The other pane shows the same first row as `from`.
  void FollowScroll(const CDebuggerTreeView& from);

  // The names item of a dotted path (lower case compared), or null.
  HTREEITEM FindPath(const std::u16string& path) const;
  // The visible rows of both panes: depth, name, value (the test hook's log).
  struct VisibleRow {
    int depth;
    std::u16string name, value;
  };
  std::vector<VisibleRow> VisibleRows() const;
  // Whether both panes hold the same visible rows in the same order.
  bool Aligned() const;
  CVarInfo* InfoOf(HTREEITEM namesItem) const;

  CDebuggerVariablesView& Names() { return splitter_->names; }
  CDebuggerValuesView& Values() { return splitter_->values; }
  const CDebuggerVariablesView& Names() const { return splitter_->names; }
  const CDebuggerValuesView& Values() const { return splitter_->values; }
  virtual bool OnPaneNotify(NMHDR* header, LRESULT* result);

  std::vector<std::unique_ptr<CVarInfo>> entries;
  const bool isVariables;

 protected:
  // The visible names items below `item` (the item taken as open) in order.
  void VisibleBelow(HTREEITEM item, std::vector<HTREEITEM>& out) const;
  HTREEITEM PreviousVisible(HTREEITEM item) const;
  void DeleteItemTree(HTREEITEM item);
  IInspectionOwner& owner_;
  std::unique_ptr<CDebuggerVariablesSplitterWnd> splitter_;
  std::unordered_map<HTREEITEM, HTREEITEM> rows_;  // names item -> value row
  bool following_ = false;                          // set while one pane follows the other
  bool listing_ = false;                            // set while a scope is listed
};

class CWatchPaletteBar : public CInspectorPaletteBar {
 public:
  CWatchPaletteBar(IInspectionOwner& owner, CFrameWnd* frame) : CInspectorPaletteBar(owner, frame, false) {}
  void AfterShown() override;

  HTREEITEM NextWatch(HTREEITEM item) const;
  std::u16string WatchText(HTREEITEM item) const;
  void UpdateWatch(HTREEITEM item, const DebugVariableInfo* value, int32_t handle, bool replace);
  void ClearWatchValues();
  void CollapseAll();
  HTREEITEM AddWatchExpression(const std::u16string& text);
  HTREEITEM AddWatch(const std::u16string& path, const CVarInfo& source);
  HTREEITEM NewWatch();
  void DeleteWatch(HTREEITEM item);
  // A new or edited watch's text: evaluated and kept, or the watch removed.
  void EndWatchEdit(HTREEITEM item, const std::u16string* text);
  // One watch (requests 11, 12); every watch afresh.
  void EvaluateWatch(HTREEITEM item, const std::u16string& text, bool replace);
  void RefreshWatches();
  bool OnPaneNotify(NMHDR* header, LRESULT* result) override;
};

}  // namespace vorn::debugger
