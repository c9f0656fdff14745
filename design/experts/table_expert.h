// The table expert: a new table's structure built from the fields of sample
// tables. A catalog table (character fields TYPE, TITLE and PATH; only rows
// of TYPE "dbf" count) lists the samples; the user picks one, moves fields
// of it into the new structure, chooses the table type and either creates
// the table at once (named in the save dialog when it has no name yet, its
// keys offered, added to the open project) or hands the structure to the
// table designer. Its end codes are the experts' (-2 blank, -3 created,
// -4 design, -1 it cannot start, IDCANCEL).
#pragma once
#include <string>

#include "host/os/user_types.h"

namespace vorn::data {
class CTableStructure;
}

namespace vorn {

inline constexpr int kTableExpertFirstPage = 2010, kTableExpertLastPage = 2012, kTableExpertCommon = 2013;
inline constexpr UINT kTableExpertTitle = 33610, kTableExpertCaption = 33620, kTableCatalogMissing = 33640;

// Where the catalog is: the setting TableDesigner CatalogOfTables names it
// (empty: CATALOG.DBF in the expert's folder below the home folder; a bare
// name: that file in the folder; else the path itself, in its own folder).
struct TableCatalogLocation {
  std::u16string folder;  // ends with a separator
  std::u16string path;
};
TableCatalogLocation TableExpertCatalog();

int RunTableExpert(data::CTableStructure& structure, bool choicePage);
// The table designer's openers run the expert from now on.
void RegisterTableExpertRunner();

}  // namespace vorn
