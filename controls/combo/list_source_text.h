// The dataSource text of the list controls (ListBox and ComboBox): a keyword
// compared by the abbreviation rule (the first max(4, length) characters,
// case ignored), one blank and an argument. This unit normalises the text,
// tells which keyword it names and lists what the plain kinds hold: the
// files of a mask, the fields of the current table, the tables of the
// default database and the pieces of a comma list. What each control does
// with a kind (and which errors it raises) is the control's.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The list kinds; "LIST" is 512 in the ListBox and 256 in the ComboBox.
enum ListSourceKind : int32_t {
  kListSourceNone = 0, kListSourceField = 2, kListSourceFiles = 8, kListSourceStructure = 32,
  kListSourceArray = 64, kListSourceTables = 128, kComboSourceList = 256, kListBoxSourceList = 512,
};

enum class ListKeyword { kNone, kArray, kFileName, kField, kStructure, kTables, kList, kUnknown };

// Leading blanks skipped, trailing blanks cut, the first word upper-cased
// and the run of blanks after it reduced to one.
std::u16string NormalizeKeywordText(std::u16string_view text);

struct ListSourceText {
  ListKeyword keyword = ListKeyword::kNone;
  std::u16string argument;  // after the one blank, as typed
  bool hasArgument = false;  // a blank followed the keyword
};
// Reads a text (normalised here): kNone for an empty one, kUnknown for a
// first word that names no keyword.
ListSourceText ParseListSourceText(std::u16string_view text);

// The plain files (no folder, hidden or system file) that match the mask,
// lower-cased, in the order the directory search gives them, never "." or
// "..".
std::vector<std::u16string> ListPlainFiles(std::u16string_view mask);
// Whether the selected work area has an open table that is not closing.
bool SelectedAreaHasTable();
// The fields of the selected area's table as their names, in the table's
// order; none without an open table.
std::vector<std::u16string> SelectedTableFieldTexts();
// The tables of the current session's default database, in its order.
std::vector<std::u16string> DefaultDatabaseTables();
// A Field object over field `nameId` of the table of a work area's driver
// (a field reference's two halves): the caller's reference; null when the
// area has no open table or no field of the name.
struct ISupports;
ISupports* NewWorkAreaFieldObject(int32_t driverHandle, uint16_t nameId);

// The pieces of a comma list as they stand (blanks kept, empty pieces
// between two commas too); none for an empty text.
std::vector<std::u16string> CommaListPieces(std::u16string_view text);

}  // namespace vorn
