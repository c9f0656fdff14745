// The sort dialog over a test rowset: the chosen fields' 15-byte entries in
// list order with their flags, a new field ascending with its flag word 3,
// the target table's question, and the rowset back at its row after the sort.
#include <string>
#include <vector>

#include "design/dialogs/sort_dialog.h"
#include "engine/interp/value.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// Drives a modeless CSortDialog by window messages against a fake rowset that answers a fixed
// table and field list and writes down what the dialog asks of it. The position calls and the sort
// append a word to steps, so their order can be checked as well as their occurrence; SortInto also
// keeps the target and the entries. The save dialog's question gets a ready answer. Entries read
// from the dialog before OK are compared with those the rowset received.
struct SortedRowset : RangeRowset {
  std::vector<std::string> steps;
  std::u16string table;
  std::vector<std::array<uint8_t, 15>> entries;
  bool Save() override { return true; }
  bool First() override { return steps.push_back("first"), true; }
  std::u16string TableName() override { return u"orders.dbf"; }
  bool ParentQuerySql(std::u16string&) override { return false; }
  std::u16string DriverName() override { return u"DBASE"; }
  bool DelimitedIdentifiers() override { return false; }
  std::vector<RangeField> Fields() override {
    // NOTES has the character flag beside the memo flag, so the dialog cannot go by the character
    // flag alone when it leaves memos out.
    return {{u"AMOUNT", TypeFlags(kTypeNumber)}, {u"NOTES", kFlagMemo | kFlagCharacter},
            {u"CUSTOMER", TypeFlags(kTypeString)}, {u"ORDERED", TypeFlags(kTypeDate)}};
  }
  bool KeepPosition() override { return steps.push_back("keep"), true; }
  bool RestorePosition() override { return steps.push_back("back"), true; }
  bool SortInto(const std::u16string& t, const std::vector<std::array<uint8_t, 15>>& e) override {
    steps.push_back("sort");
    table = t;
    entries = e;
    return true;
  }
};

// A frame whose save dialog names the table "sorted.dbf".
struct NamingMessages : RecordedMessages {
  std::vector<FileDialogRequest> asked;
  bool GetFileDialogFull(const FileDialogRequest& request, FileDialogAnswer& answer) override {
    asked.push_back(request);
    answer.names = {u"sorted.dbf"};
    return true;
  }
};

struct SortDialogTest : ReportingKitFixture<NamingMessages> {
  SortedRowset rowset;
};

TEST(SortEntries, FlagsAtSevenAndTheFieldNumberAtEleven) {
  const SortEntry ascending = MakeSortEntry(kSortAscendingBit | kSortSecondFlagBit, 2);
  // Byte 7 holds the ascending bit inverted in bit 0 and the second flag in bit 1: both flags set
  // give 2, none gives 1, and the second flag alone gives 3.
  EXPECT_EQ(ascending, (SortEntry{0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}));
  const SortEntry descending = MakeSortEntry(0, 0x0102);
  // The field number is stored low byte first from byte 11, so 0x0102 becomes 2, 1.
  EXPECT_EQ(descending, (SortEntry{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 1, 0, 0}));
}

TEST_F(SortDialogTest, TwoChosenFieldsTheSecondDescendingSortInListOrder) {
  CSortDialog sort(&rowset, nullptr, frame);
  ASSERT_TRUE(sort.CreateModeless(frame));
  dialog = sort.hwnd;
  // The memo is not offered.
  ASSERT_EQ(sort.available.GetCount(), 3);
  EXPECT_EQ(sort.available.GetText(1), u"CUSTOMER");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kSortAscending))) << "nothing chosen yet";
  sort.available.SetCurSel(1);  // CUSTOMER
  sort.SendMessage(WM_COMMAND, 2032);
  EXPECT_EQ(sort.chosen.SendMessage(LB_GETITEMDATA, 0), 3) << "a new field: ascending, flag word 3";
  EXPECT_EQ(IsDlgButtonChecked(dialog, kSortAscending), static_cast<UINT>(BST_CHECKED));
  sort.available.SetCurSel(0);  // AMOUNT
  sort.SendMessage(WM_COMMAND, 2032);
  sort.chosen.SetCurSel(1);
  // CheckDlgButton changes the button without notifying the dialog, so the click has to be sent
  // separately.
  CheckDlgButton(dialog, kSortDescending, BST_CHECKED);
  sort.SendMessage(WM_COMMAND, MAKELPARAM(kSortDescending, BN_CLICKED));
  const std::vector<SortEntry> entries = sort.Entries();
  ASSERT_EQ(entries.size(), 2u);
  // The entry's number counts in Fields(), memo included: CUSTOMER is row 1 of the available list
  // but field 2.
  EXPECT_EQ(entries[0], MakeSortEntry(3, 2)) << "CUSTOMER, the third field, ascending";
  EXPECT_EQ(entries[1][7], 3) << "AMOUNT descending, its second flag kept";
  EXPECT_EQ(entries[1][11], 0);
  // Without a target: string 31606, nothing sorts.
  sort.OnOK();
  EXPECT_EQ(reports.texts.size(), 1u);
  EXPECT_TRUE(rowset.steps.empty());
  sort.SendMessage(WM_COMMAND, kSortTargetButton);
  ASSERT_EQ(reports.asked.size(), 1u);
  EXPECT_TRUE(reports.asked[0].options & 1) << "a save dialog";
  EXPECT_EQ(sort.GetDlgItem(kSortTargetBox)->GetWindowText(), u"sorted.dbf");
  sort.OnOK();
  // The row is kept before First moves away from it and restored only after the sort.
  EXPECT_EQ(rowset.steps, (std::vector<std::string>{"keep", "first", "sort", "back"}));
  EXPECT_EQ(rowset.table, u"sorted.dbf");
  EXPECT_EQ(rowset.entries, entries);
  sort.DestroyWindow();
}

}  // namespace
}  // namespace vorn::kit_tests
