// The Sorting and Grouping pages: two multi-select lists side by side, the
// projectors not used yet on the left and the ORDER BY (GROUP BY) entries in
// their order on the right, with buttons between them. A panel never
// changes the query: each button sends a list message to the object
// manager, which changes the statement and refills both lists while the
// page is shown.
#pragma once
#include <string>
#include <vector>

#include "host/os/user_types.h"
#include "queryeditor/query_views.h"

namespace vorn::queryeditor {

class TQryObjectManager;

// The buttons' control ids.
constexpr WORD kPanelAdd = 101, kPanelRemove = 102, kPanelAscending = 103, kPanelDescending = 104,
               kPanelMoveUp = 105, kPanelMoveDown = 106, kPanelProjectors = 110, kPanelPositions = 111;

class TListPanel : public IListPanelView {
 public:
  TListPanel(TQryObjectManager* manager, bool sorting);
  ~TListPanel() override;
  TListPanel(const TListPanel&) = delete;
  TListPanel& operator=(const TListPanel&) = delete;

  HWND Handle() const { return hwnd_; }
  void Create(HWND parent, const RECT& bounds);
  HWND hObjMgr = nullptr;

  // The lists the manager fills.
  void SetLists(const std::vector<PanelEntry>& positions, const std::vector<PanelEntry>& projectors) override;
  void UpdateButtons() override;
  std::vector<std::string> ProjectorList() const;
  std::vector<std::string> PositionList() const;
  // Selections, by index.
  std::vector<int> Selected(WORD list) const;
  void Select(WORD list, const std::vector<int>& indexes);
  HWND Item(WORD id) const;
  // The buttons' actions (a click sends the same).
  void Press(WORD id);

  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Layout();
  void SendPositions(UINT message, std::vector<int> positions);
  void Add();
  void Remove();

  TQryObjectManager* manager_;
  bool sorting_;
  HWND hwnd_ = nullptr;
  WNDPROC listProc_ = nullptr;
};

class TOrderByPanel : public TListPanel {
 public:
  explicit TOrderByPanel(TQryObjectManager* manager) : TListPanel(manager, true) {}
};

class TGroupByPanel : public TListPanel {
 public:
  explicit TGroupByPanel(TQryObjectManager* manager) : TListPanel(manager, false) {}
};

}  // namespace vorn::queryeditor
