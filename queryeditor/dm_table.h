// A table window of the data-model panel: a caption strip with the
// three-state table check, the table's label and the collapse button, and
// the field check list below it. Checking a field asks the query host (the
// object manager's window) to project it; the window itself only shows
// what the manager answers (SetProjected). Dragging a field onto a field of
// another table window asks the panel for a join; the caption's alias edit
// asks the host to rename the table. The window snaps its height to whole
// list rows while it is sized and keeps its join lines' paths current.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/os/user_types.h"
#include "queryeditor/panel_layout.h"
#include "vxe/statement_model/qstmt_contract.h"

namespace vorn::queryeditor {

class TDataModelPanel;
class TdmJoin;
class TdmTable;
class TProjector;

// Table types of the field texts.
constexpr int kTableTypeDefault = 0, kTableTypeCantrix = 1, kTableTypeTazra = 2, kTableTypeText = 3;
// The check states (and the glyphs of the check marks, side by side).
constexpr int kCheckUnchecked = 0, kCheckChecked = 1, kCheckGrayed = 2;
constexpr int kCheckGlyphWidth = 13, kCheckGlyphHeight = 13;
constexpr int kCheckListItemHeight = 16;
// The popup menu's commands.
constexpr UINT kTableMenuRemove = 1, kTableMenuEditAlias = 2;

struct TdmField {
  int32_t Number = 0;
  std::string Name;
  uint8_t Type = 0;
  uint16_t Size = 0;
  bool Checked = false;
  bool JoinMark = false;
  uint8_t TableType = 0;
  std::vector<TProjector*> Projectors;
};

// The field check list: one item per field, owner-drawn at a fixed
// height, extended selection.
class TCheckList {
 public:
  explicit TCheckList(TdmTable& owner);
  ~TCheckList();
  TCheckList(const TCheckList&) = delete;
  TCheckList& operator=(const TCheckList&) = delete;

  HWND Handle() const { return hwnd_; }
  void Create(HWND parent, const RECT& bounds);
  void SetQueryHost(HWND host) { host_ = host; }

  // Reads the fields of the table (the ".DBF" retry on 10024); raises the
  // engine's error as EEngineError.
  void LoadFields(const std::string& tableName, const std::string& databaseName, const std::string& alias,
                  const std::string& driverName);
  // The table type of `tableName` by its extension and driver.
  static int TableTypeOf(const std::string& tableName, const std::string& driverName);

  int Count() const { return static_cast<int>(items_.size()); }
  TdmField* Item(int index) const;  // display order
  int ItemOfField(int fieldNumber) const;
  int NumChecked() const { return numChecked_; }
  int CurrentItem() const { return current_; }
  void SetCurrentItem(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool on);
  void UnselectAll();
  int TopIndex() const { return top_; }
  void SetTopIndex(int index);

  void Toggle(int index);
  void SetChecked(int position, bool flag);  // 1-based
  void SetProjected(int fieldPosition, TProjector* projector, bool flag);
  void CheckAll();
  void UncheckAll();
  void ListFieldNames(std::vector<std::string>& list, bool qualified, const std::string& label) const;
  void ClearJoinMarks();
  void MarkJoinFields(TdmJoin& join);
  // The item at a client point; -1 below the last one.
  int ItemAt(POINT client) const;
  // A drag from another list is over this one (client coordinates): the
  // scroll zones of the drag.
  void DragOver(POINT client);
  void EndDragOver();

  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void OnButtonDown(POINT p, WPARAM keys, bool doubleClick);
  void OnMouseMove(POINT p, WPARAM keys);
  void OnButtonUp(POINT p);
  bool OnKeyDown(WPARAM key);
  void OnDragTimer();
  void UpdateScrollBar();
  void OnScroll(WORD code, int position);
  void InvalidateItem(int index);
  RECT ItemRect(int index) const;
  int VisibleRows() const;

  TdmTable& owner_;
  HWND hwnd_ = nullptr;
  HWND host_ = nullptr;
  std::vector<std::unique_ptr<TdmField>> fields_;  // field order
  std::vector<TdmField*> items_;                   // display order
  std::vector<bool> selected_;
  int numChecked_ = 0;
  int current_ = -1;
  int top_ = 0;
  int anchor_ = -1;
  // A drag from this list.
  bool pressed_ = false, dragging_ = false;
  POINT pressPoint_{};
  HWND dragTarget_ = nullptr;
  // A drag over this list: idle, started, running; up or down.
  int scrollState_ = 0;
  bool scrollDown_ = false;
  POINT dragPoint_{};
};

class TdmTable : public PanelTable {
 public:
  TdmTable(TDataModelPanel& panel);
  ~TdmTable();
  TdmTable(const TdmTable&) = delete;
  TdmTable& operator=(const TdmTable&) = delete;

  HWND Handle() const { return hwnd_; }
  void Create(HWND parent, const RECT& bounds);
  TDataModelPanel& Panel() { return panel_; }

  const std::string& TableName() const { return tableName; }
  void SetTableName(const std::string& text);
  const std::string& TableAlias() const { return alias; }
  void SetTableAlias(const std::string& text);
  std::string TableLabel() const { return alias.empty() ? tableName : alias; }
  const std::string& DatabaseName() const { return databaseName_; }
  qstmt::QTable* TableInterface() const { return table_; }
  void SetTableInterface(qstmt::QTable* table) { table_ = table; }
  HWND QueryHost() const { return host_; }
  void SetQueryHost(HWND host);
  HWND AliasEdit() const { return aliasEdit_; }

  void LoadFields(const std::string& tableName, const std::string& databaseName, const std::string& alias,
                  const std::string& driverName);
  TCheckList& FieldList() { return *list_; }
  int TableCheck() const { return checkState_; }
  void SetTableCheck(int state);
  void UpdateTableCheck();
  void ClickTableCheck();
  std::vector<std::string> QualifiedFieldNames(bool qualified) const;
  void ClearJoinMarks();
  void MarkJoinFields(TdmJoin& join);
  void AttachJoin(TdmJoin* join);
  void DetachJoin(TdmJoin* join);
  const std::vector<TdmJoin*>& Joins() const { return joins_; }
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  void ToggleExpanded();
  std::u16string CollapseCaption() const;
  void SetProjected(int fieldPosition, TProjector* projector, bool flag);
  // The popup menu's commands (the menu answers one of them).
  void PopupCommand(UINT command);
  void BeginEditAlias();
  bool EditingAlias() const { return editing_; }
  // The table name as the panel's rectangles see the window.
  RECT Bounds() const override;
  // The proposed rectangle while the border is dragged (WMSZ_ edge).
  void AdjustSizing(int edge, RECT& proposed) const;
  int NormalWidth() const { return normalWidth_; }
  int CollapsedHeight() const { return collapsedHeight_; }

  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CheckProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT AliasEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Relayout();
  void OnPaint();
  void OnMoved();
  void EndEditAlias();
  void ShowPopup(POINT screen);

  TDataModelPanel& panel_;
  HWND hwnd_ = nullptr, check_ = nullptr, button_ = nullptr, aliasEdit_ = nullptr;
  WNDPROC editProc_ = nullptr;
  std::unique_ptr<TCheckList> list_;
  qstmt::QTable* table_ = nullptr;
  HWND host_ = nullptr;
  std::string databaseName_;
  int edgeW_ = 2, edgeH_ = 2, normalWidth_ = 174, collapsedHeight_ = 26;
  int rememberedW_ = 0, rememberedH_ = 0;
  bool expanded_ = false;
  int checkState_ = kCheckUnchecked;
  bool checkDoubleClicked_ = false;
  RECT captionRect_{};
  bool editing_ = false;
  std::vector<TdmJoin*> joins_;
};

// The table window that owns `hwnd` or one of its parts; none otherwise.
TdmTable* TableWindowOf(HWND hwnd);

}  // namespace vorn::queryeditor
