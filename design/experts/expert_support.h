// What the experts share: the check and enable state of their dialog's
// buttons by id, the table chosen on their data-source page (named as the
// list shows it when it lies in the current folder, so that what they
// write holds no folder path), and the query of that table made a member
// of the object the expert builds (a form or a report), parented to it.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

class CReportPackage;
class CTableAndSQLControls;
struct ISupports;

bool ExpertChecked(HWND dialog, UINT id);
void ExpertCheck(HWND dialog, UINT id, bool on);
void ExpertEnable(HWND dialog, UINT id, bool on);

// False when no table is chosen.
bool ExpertSelectedTable(const CTableAndSQLControls& controls, std::u16string& table);
// The name without folder, database prefix and extension.
std::u16string ExpertTableBaseName(std::u16string name);
// The table's query (live when asked, else read-only) as a member of the
// holder named after the table (a free name: CUSTOMER1 ...), its parent the
// holder; the member's name in `member`. The holder's queries and other
// databases of an earlier choice go first. A database's table gets the
// holder's Database object of that name beside the query, handed out
// (counted) in `database` when asked. Null after the engine's error was
// shown.
ISupports* OpenExpertQuery(const CTableAndSQLControls& controls, const std::u16string& table, ISupports* holder,
                           bool live, std::u16string& member, ISupports** database = nullptr);
// The file a Finish-and-run writes, asked in a save dialog titled by the
// string; the extension (".rep") is added to a name that has none. Nothing
// when cancelled.
std::optional<std::u16string> AskExpertFileName(unsigned titleId, const std::u16string& offered,
                                                std::u16string_view extension);
// Leaving the table page of a report or label expert: the chosen table's
// query becomes the report's member and the package's data source, and
// `fill` reads its fields. The same table again changes nothing; a failed
// fill makes the choice count as changed next time. False to stay.
bool ApplyReportExpertTable(const CTableAndSQLControls& controls, ISupports* report, CReportPackage& package,
                            ISupports*& query, std::u16string& appliedTable, const std::function<bool()>& fill);
// A picture of the dialog (a bitmap static) shows the library's bitmap;
// its text names it ("#272", what a screen reader and the tests read).
// `held` keeps the bitmap shown and frees the one before.
void ShowExpertPicture(HWND dialog, UINT id, int bitmap, HBITMAP& held);
// Whether a point of the dialog's client area lies in the upper half of a
// visible item (true) or its lower half (false); nothing outside it.
std::optional<bool> ExpertPictureHalf(HWND dialog, UINT id, POINT point);
// An object member set (null empties it).
void SetExpertObjectMember(ISupports* object, std::u16string_view name, ISupports* value);

}  // namespace vorn
