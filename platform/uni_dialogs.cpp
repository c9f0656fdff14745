// Text-API wrappers of the common dialogs (uni_dialogs.h): each forwards to
// the wide function with the caller's record.
#include "platform/uni_dialogs.h"

namespace vorn {

BOOL UniGetOpenFileName(OPENFILENAMEW* record) { return GetOpenFileNameW(record); }
BOOL UniGetSaveFileName(OPENFILENAMEW* record) { return GetSaveFileNameW(record); }
short UniGetFileTitle(LPCWSTR file, LPWSTR buffer, WORD size) { return GetFileTitleW(file, buffer, size); }
BOOL UniChooseColor(CHOOSECOLORW* record) { return ChooseColorW(record); }
BOOL UniChooseFont(CHOOSEFONTW* record) { return ChooseFontW(record); }
BOOL UniPrintDlg(PRINTDLGW* record) { return PrintDlgW(record); }
BOOL UniPageSetupDlg(PAGESETUPDLGW* record) { return PageSetupDlgW(record); }

}  // namespace vorn
