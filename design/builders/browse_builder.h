// The builders of a Browse's field list and a grid's locked and frozen
// columns. CBrowseInspect (the page 1020 of the paged dialog 1020-1022 with
// the dual lists of layout 1) offers the fields of the Browse's table,
// qualified by its alias, and composes the chosen entries with their
// options (CFieldProperties, template 1024) into the field-list text the
// Browse parses: entries separated by ",", each option a backslash, its
// letter and "=" and the value as stored, in the order H, width, P, R, W,
// V, E, F, B, C. The default list (every field in table order, no option)
// is written as the empty text. CLockColumnsDialog (1026) counts the
// locked columns; CFreezeColumnDialog (1027) names the frozen one.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/lists/browse_options.h"
#include "design/dialogs/dual_list_boxes.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/msg_edit.h"
#include "design/dialogs/paged_dialog.h"
#include "design/dialogs/save_position_dialog.h"
#include "design/dialogs/spin_box_edit.h"

namespace vorn {

struct ISupports;
class CPellanBrowse;
class IGridSource;

inline constexpr int kBrowseInspectFirst = 1020, kBrowseInspectLast = 1021, kBrowseInspectCommon = 1022;
inline constexpr UINT kFieldPropertiesTemplate = 1024, kLockColumnsTemplate = 1026, kFreezeColumnTemplate = 1027;
inline constexpr int kBrowseOptionsText = 310, kBrowsePageTabs = 311, kBrowseHiddenItem = 347,
                     kBrowsePropertiesButton = 308, kBrowseResetButton = 346;
inline constexpr int kLockColumnsSpin = 320, kFreezeColumnList = 330;
// The option items of CFieldProperties.
enum FieldPropertyItem : int {
  kFpHeading = 200, kFpWidth = 201, kFpPictureLabel = 202, kFpPicture = 203, kFpPictureBuilder = 204,
  kFpReadOnly = 205, kFpWhenLabel = 206, kFpWhen = 207, kFpValidLabel = 209, kFpValid = 210,
  kFpMessageLabel = 212, kFpMessage = 213, kFpValidRequired = 214, kFpLowLabel = 215, kFpLow = 216,
  kFpHighLabel = 218, kFpHigh = 219, kFpRangeRequired = 221, kFpColors = 222, kFpColorBuilder = 224,
  kFpRangeGroup = 225,
};
inline constexpr UINT kBrowseInspectCaption = 31668, kBrowseNoAliasMessage = 31783, kBrowseNothingChosen = 31661,
                      kRangeWithoutUpperLimit = 31660, kCannotQuoteMessage = 32173, kNoFrozenColumn = 31662,
                      kNoFieldsMessage = 31601;

// One entry in the field-list syntax, appended to `out`; with `optionsOnly`
// the name and a calculated column's expression are left out.
void FormatFieldEntry(const BrowseFieldItem& entry, std::u16string& out, bool optionsOnly);
// The entries separated by ","; the entry count.
int BuildFieldsText(const std::vector<BrowseFieldItem>& entries, std::u16string& out);
// Whether the entries are the initial names in their order (names compared
// in collation order) with no option but perhaps an error message.
bool IsDefaultFieldList(const std::vector<BrowseFieldItem>& entries, const std::vector<std::u16string>& initial);
// A stored option text as the options dialog shows it: without its
// delimiters when at least two characters long and opening and closing
// with the same character.
std::u16string WithoutDelimiters(const std::u16string& stored);
// Whether a colour text is one the columns take: empty, "X", or one or two
// colour names around "/".
bool IsColorPairText(std::u16string_view text);

// The field-list builder over a Browse (its language object and control).
class CBrowseInspect : public CPagedDialog, public CDualListBoxes {
  VORN_MESSAGE_MAP()

 public:
  CBrowseInspect(ISupports* object, CPellanBrowse* browse, CWnd* parent);
  ~CBrowseInspect() override;
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 52; }

  // The entries of the chosen rows, in row order.
  std::vector<BrowseFieldItem> Entries() const;
  const std::vector<std::u16string>& InitialNames() const { return initialNames_; }
  // The Browse's work area (0-based), -1 when its alias names none.
  int WorkArea() const { return area_; }
  // The Browse's field list as parsed in its work area (the launcher's).
  std::vector<BrowseFieldItem> parsed;

 private:
  bool Open();
  void AddChosenRow(int at, std::unique_ptr<BrowseFieldItem> entry);
  std::u16string RowText(const BrowseFieldItem& entry) const;
  // A record of the Browse's work area for a field name, typed by its value.
  std::unique_ptr<BrowseFieldItem> NewEntry(const std::u16string& name);
  void AddCurrent();
  void OnAdd() { AddCurrent(); AfterMove(); }
  void OnAddAll();
  void RemoveAt(int row);
  void OnRemove();
  void OnRemoveAll();
  void OnReset();
  void OnChosenChanged() { ShowOptions(); }
  void OnProperties();
  void AfterMove();
  void ShowOptions();
  void ClearParked();

  ISupports* object_;
  CPellanBrowse* browse_;
  int area_ = -1;
  std::u16string alias_;
  std::vector<std::unique_ptr<BrowseFieldItem>> entries_;  // one per chosen row
  // The records of available rows (a row's item data is its index + 1; 0: none).
  std::vector<std::unique_ptr<BrowseFieldItem>> parked_;
  std::vector<std::u16string> initialNames_;
  CMsgButton propertiesButton_;
};

// One entry's options, edited in place on OK.
class CFieldProperties : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  // `alias` qualifies a plain field name in the caption; `area` is the work
  // area the expressions are checked in (-1: the selected one).
  CFieldProperties(BrowseFieldItem& entry, std::u16string_view alias, int area, bool browseHasWindow, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 40; }

  // The check of an item when it is left (true: accepted); a failure shows
  // its message.
  bool CheckItem(int item, bool report);

 private:
  // The entry's field kind: 'C', 'N', 'D', 'L', 'M' and the others by letter.
  char16_t FieldKind() const;
  bool IsCalculated() const { return !entry_.expression.empty(); }
  bool RangeAllowed() const;
  void EnableByValid();
  void EnableRangeRequired();
  void OnLeave(int item);
  LRESULT OnRecheck(WPARAM item, LPARAM);
  void OnHeadingLeft() {}
  void OnWidthLeft() { OnLeave(kFpWidth); }
  void OnPictureLeft() { OnLeave(kFpPicture); }
  void OnWhenLeft() { OnLeave(kFpWhen); }
  void OnValidLeft() { OnLeave(kFpValid); }
  void OnMessageLeft() { OnLeave(kFpMessage); }
  void OnLowLeft() { OnLeave(kFpLow); }
  void OnHighLeft() { OnLeave(kFpHigh); }
  void OnColorsLeft() { OnLeave(kFpColors); }
  void OnValidChanged() { EnableByValid(); }
  void OnLimitChanged() { EnableRangeRequired(); }
  void OnPictureBuilder();
  void OnColorBuilder();
  std::u16string Item(int item) const;

  BrowseFieldItem& entry_;
  std::u16string alias_;
  int area_;
  bool browseHasWindow_;
  bool checking_ = false;
  CSpinBoxEdit width_;
  CMsgEdit edits_[8];      // each shows its status text while it has the focus
  CMsgButton checks_[3];
};

// The number of the grid's columns that stay at the left (0 to the number
// of columns bound to a field).
class CLockColumnsDialog : public CDialog {
 public:
  CLockColumnsDialog(IGridSource* columns, int32_t& count, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 70; }
  int32_t Maximum() const { return maximum_; }

 private:
  IGridSource* columns_;
  int32_t& count_;
  int32_t maximum_ = 0;
  CSpinBoxEdit spin_;
};

// The field whose column is frozen: string 31662 (none) first, then the
// field of each column bound to one.
class CFreezeColumnDialog : public CDialog {
 public:
  CFreezeColumnDialog(IGridSource* columns, std::u16string& name, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 71; }

 private:
  IGridSource* columns_;
  std::u16string& name_;
};

// The launchers. RunBrowseInspect always answers 1: `fields` is marked
// changed and the object's listeners told after OK and Cancel alike.
int RunBrowseInspect(HWND owner, ISupports* object);
bool RunLockColumnsDialog(HWND owner, IGridSource* columns, int32_t& count);
bool RunFreezeColumnDialog(HWND owner, IGridSource* columns, std::u16string& name);
// The field names of a grid source's columns bound to a field, in order.
std::vector<std::u16string> BoundColumnFieldNames(IGridSource* columns);

}  // namespace vorn
