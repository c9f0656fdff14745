// What the object manager asks of the editor form's other views: the
// select, where, having and join grids, the group-by and order-by panels,
// the criteria page control and the outer-join and distinct check boxes.
// The form hands them to the manager through its properties; a view not
// handed over is simply not kept in step.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vorn::queryeditor {

class TQStatement;
class TNestedExpression;
class TdmJoin;

class ISelectGridView {
 public:
  virtual ~ISelectGridView() = default;
  virtual void Bind(TQStatement* statement) = 0;
  // The projector of 1-based `row` was made or replaced.
  virtual void ShowProjector(int row) = 0;
  virtual void RemoveRow(int row) = 0;
  virtual void Reload() = 0;
};

class ICriteriaGridView {
 public:
  virtual ~ICriteriaGridView() = default;
  virtual void Bind(TQStatement* statement) = 0;
  virtual void Clear() = 0;
  // Loads the expression tree of the statement.
  virtual void Reload() = 0;
  // The level the grid shows; none before it is bound.
  virtual TNestedExpression* CurrentLevel() = 0;
  virtual void DropBlockPanel() {}
};

// An entry of the join selector: its caption and its join line (none for
// "<Create a new join>").
struct JoinCaption {
  std::string text;
  TdmJoin* join = nullptr;
};
using JoinCaptionList = std::vector<JoinCaption>;

class IJoinGridView {
 public:
  virtual ~IJoinGridView() = default;
  virtual void ShowJoin(TdmJoin* join) = 0;
  virtual TdmJoin* ShownJoin() = 0;
  virtual void Clear() = 0;
  virtual void UpdateOuterChecks() = 0;
  // The selector takes the captions, keeping the selected entry's join.
  virtual void SetCaptions(const JoinCaptionList& captions) = 0;
  virtual void SelectLastCaption() = 0;
  virtual TdmJoin* SelectedCaptionJoin() = 0;
  virtual void TakeFocus() {}
};

// An entry of a group-by or order-by panel list: its text and object (a
// projector, or for order-by entries the statement's order object).
struct PanelEntry {
  std::string text;
  void* object = nullptr;
};

class IListPanelView {
 public:
  virtual ~IListPanelView() = default;
  // The panel's two lists: the positions (group-by or order-by entries) and
  // the projectors still free to choose.
  virtual void SetLists(const std::vector<PanelEntry>& positions, const std::vector<PanelEntry>& projectors) = 0;
  virtual void UpdateButtons() {}
};

class IPageControlView {
 public:
  virtual ~IPageControlView() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() = 0;
  virtual void SetPage(int index) = 0;
};

class ICheckBoxView {
 public:
  virtual ~ICheckBoxView() = default;
  virtual bool Checked() = 0;
  virtual void SetChecked(bool checked) = 0;
  virtual void SetOnClick(std::function<void()> handler) = 0;
  virtual void SetEnabled(bool enabled) { (void)enabled; }
};

}  // namespace vorn::queryeditor
