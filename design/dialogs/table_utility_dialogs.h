// The record utilities of a running form, each over the form's rowset and
// a temporary query the form's command makes (RunRecordUtility):
//   CCountDialog      the records that meet a condition (1114): the query's
//                     rowset then holds count(*);
//   CCalculateDialog  avg, sum, min or max of the chosen fields over such
//                     records (1115): the query's rowset holds the values
//                     in the order of the chosen fields, the result names
//                     ("sum(AMOUNT)") go to the caller;
//   CDeleteDialog     the current record, the records that meet a condition
//                     or all records (1110), asking before all go;
//   CCalculateResultsDialog  the names and values, owner-drawn (1116).
// They end with 0 when cancelled (the range base) and the command then
// does nothing.
#pragma once
#include <string>
#include <vector>

#include "app/data_dialog_help.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/range_dialog.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kDeleteTemplate = 1110, kCountTemplate = 1114, kCalculateTemplate = 1115,
                      kCalculateResultsTemplate = 1116;
inline constexpr int kCalculateFieldList = 511, kAverageRadio = 522, kSumRadio = 524, kMinimumRadio = 525,
                     kMaximumRadio = 526;
inline constexpr int kDeleteCurrent = 200, kDeleteMatching = 201, kDeleteAll = 202, kResultsList = 100;
// The field kinds of the lists: 1 numeric; 9 numeric, date and character
// (not memo).
inline constexpr int kNumericFields = 1, kSortableFields = 9;

// Whether a field of value-type flags belongs to a list kind.
bool FieldFitsKind(uint32_t typeFlags, int kind);
// Fills the list with the names of the rowset's fields of a kind; message
// 31601 when none fits and `report` is set. Answers the count.
int FillFieldList(CListBox& list, RangeRowset* rowset, int kind, bool report);
// A field name as the aggregate's argument: a name with a blank becomes the
// quoted table name (the file-name part of the rowset's table, without its
// extension), a dot and the quoted field name.
std::u16string AggregateFieldName(const std::u16string& tableName, const std::u16string& fieldName);

class CCountDialog : public CPellanDialog2 {
  VORN_MESSAGE_MAP()

 public:
  CCountDialog(RangeRowset* rowset, RangeQuery* query, CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 35; }
};

class CCalculateDialog : public CPellanDialog2 {
  VORN_MESSAGE_MAP()

 public:
  CCalculateDialog(RangeRowset* rowset, RangeQuery* query, std::vector<std::u16string>* resultNames,
                   CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 32; }

  int selectedAggregate = kAverageRadio;
  CMsgButton averageRadio, sumRadio, minimumRadio, maximumRadio;
  CValidListBox fieldList;
  std::vector<std::u16string>* resultNames;
  int listKind = kNumericFields;

 private:
  void OnAggregateChange(UINT id);
  void OnListDoubleClick() { OnOK(); }
  void OnListFocus();
  void OnListBlur();
};

class CDeleteDialog : public CPellanDialog2 {
  VORN_MESSAGE_MAP()

 public:
  CDeleteDialog(RangeRowset* rowset, RangeQuery* query, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 37; }

 private:
  void OnChoice(UINT id);
};

class CCalculateResultsDialog : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CCalculateResultsDialog(const std::vector<std::u16string>& names, const std::vector<std::u16string>& values,
                          const std::u16string* caption);
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(34); }

  std::vector<std::u16string> names, values;
  std::u16string caption;
  bool hasCaption = false;
  int measuredWidth = 0;

 private:
  LRESULT OnMeasureItem(WPARAM, LPARAM lParam);
  LRESULT OnDrawItem(WPARAM, LPARAM lParam);
};

// Asks whether every record is to go (34470 to 34472, No the default).
bool ConfirmDeleteAll(CWnd* dialog);
// Runs the delete dialog; answers 1 whatever the user did.
int RunDeleteDialog(CWnd* parent, RangeRowset* rowset, RangeQuery* query);
void ShowCalculateResults(const std::vector<std::u16string>& names, const std::vector<std::u16string>& values,
                          const std::u16string* caption);

// The form's record commands: count (2181), calculate (2182) and delete
// (2152) on a rowset object through a temporary query.
void RunRecordUtility(UINT command, HWND form, ISupports* rowsetObject, const std::u16string& activeField);

}  // namespace vorn
