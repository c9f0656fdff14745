// CFieldsDialog (template 1203, the dual lists of layout 1): a Grid's
// columns chosen and ordered from the Field objects of the form's queries
// (each row "query.field", its item data the candidate's index). OK hands
// the chosen fields back and brings the grid's column list into line with
// them by as few operations as it takes: a chosen field without a column
// gets one inserted at its place, one whose column stands elsewhere has it
// moved there, and an unchosen field's column is deleted; columns of no
// candidate stay and every mapped index follows each operation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "design/dialogs/dual_list_boxes.h"
#include "host/framework/dialog.h"

namespace vorn {

struct ISupports;
class CPellanGrid;

inline constexpr UINT kFieldsDialogTemplate = 1203;

// A grid's column list as the matching works on it.
struct GridColumnList {
  virtual ~GridColumnList() = default;
  virtual int Count() = 0;
  virtual ISupports* FieldAt(int index) = 0;  // null: a column bound to no field
  virtual void Insert(int index, ISupports* field) = 0;
  virtual void Move(int from, int to) = 0;
  virtual void Remove(int index) = 0;
};

// The column operations that make the columns show `chosen` in order;
// `unchosen` are the other candidates, whose columns go.
void MatchGridColumns(const std::vector<ISupports*>& chosen, const std::vector<ISupports*>& unchosen,
                      GridColumnList& columns);

class CFieldsDialog : public CDialog, public CDualListBoxes {
  VORN_MESSAGE_MAP()

 public:
  // The candidates and their query names are parallel; `columns` (or null)
  // is matched on OK.
  CFieldsDialog(CWnd* parent, const std::vector<ISupports*>& candidates, std::vector<ISupports*>& result,
                const std::vector<std::u16string>& queryNames, GridColumnList* columns);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1570; }
  bool Fill() override;

 private:
  std::u16string RowText(size_t candidate) const;
  void OnAdd() { MoveSelectedItem(true, true); }
  void OnAddAll() { MoveAllItems(true, true); }
  void OnRemove() { RemoveSelectedItem(); }
  void OnRemoveAll() { Clear(true); }

  const std::vector<ISupports*>& candidates_;
  std::vector<ISupports*>& result_;
  const std::vector<std::u16string>& queryNames_;
  GridColumnList* columns_;
};

// The Grid's columns builder: the fields of the form's queries; on OK the
// grid's columns and its Columns array follow the choice. True on OK.
bool RunGridColumnsBuilder(HWND owner, ISupports* gridObject);

}  // namespace vorn
