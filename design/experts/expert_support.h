// What the experts share: the check and enable state of their dialog's
// buttons by id, the table chosen on their data-source page (named as the
// list shows it when it lies in the current folder, so that what they
// write holds no folder path), and the query of that table made a member
// of the object the expert builds (a form or a report), parented to it.
#pragma once
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

class CTableAndSQLControls;
struct ISupports;

bool ExpertChecked(HWND dialog, UINT id);
void ExpertCheck(HWND dialog, UINT id, bool on);
void ExpertEnable(HWND dialog, UINT id, bool on);

// False when no table is chosen.
bool ExpertSelectedTable(const CTableAndSQLControls& controls, std::u16string& table);
// The name without folder, database prefix and extension.
std::u16string ExpertTableBaseName(std::u16string name);
// The table's query (live when asked) as a member of the holder named
// after the table (a free name: CUSTOMER1 ...), its parent the holder; the
// member's name in `member`. Null after the engine's error was shown.
ISupports* OpenExpertQuery(const CTableAndSQLControls& controls, const std::u16string& table, ISupports* holder,
                           bool live, std::u16string& member);
// An object member set (null empties it).
void SetExpertObjectMember(ISupports* object, std::u16string_view name, ISupports* value);

}  // namespace vorn
