// The standard questions and the program's message box: one routine that knows
// the web-server mode and the details part, the yes/no question, the
// overwrite and save-changes questions, and the lock-retry wait.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct ISupports;

int AppMessageBox(std::u16string_view text, std::u16string_view caption, unsigned type,
                  std::u16string_view details = {}, uint32_t helpContext = 0);
// 2 for Yes, 3 for No, -1 otherwise.
int AskYesNo(std::u16string_view caption, std::u16string_view text, std::u16string_view extra, bool firstDefault);
// A question whose only Yes carries out the command (ZAP, an overwrite): true for Yes.
bool ConfirmCommand(std::u16string_view caption, std::u16string_view text);
// True only when the user allows an existing file to be replaced.
bool ConfirmOverwrite(std::u16string_view path, int flag);
// 2 for Yes or OK, 3 for No, 255 otherwise.
int AskSaveChanges(std::u16string_view path, std::u16string_view titlePart, bool okCancel);
// Waits until the lock is free (true) or the user gives up (false). The lock
// object answers interface 229, whose test is 0 when the lock is free. The
// text names the table (for a table lock) or the record number (when not 0)
// and the holder ("another user" when none is known).
bool AskRetryLocked(int notify, int recordSwitch, int recordNumber, std::u16string_view table,
                    std::u16string_view holder, int testValue, ISupports* lock);

}  // namespace vorn
