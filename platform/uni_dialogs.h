// Text-API wrappers of the common dialogs: the open and save dialogs, the
// file title, the colour and font dialogs, the print and page-setup dialogs. With the wide API always there,
// each hands the caller's record to the wide dialog unchanged (its hook
// too, so no hook of the layer's own stands between them) and answers the
// dialog's answer; the narrow copies and their conversions are not needed.
// Called by the language's file, colour, font and printer dialogs.
#pragma once
#include "host/os/common_dialogs.h"
#include "host/os/printing.h"

namespace vorn {

BOOL UniGetOpenFileName(OPENFILENAMEW* record);
BOOL UniGetSaveFileName(OPENFILENAMEW* record);
short UniGetFileTitle(LPCWSTR file, LPWSTR buffer, WORD size);
BOOL UniChooseColor(CHOOSECOLORW* record);
BOOL UniChooseFont(CHOOSEFONTW* record);
BOOL UniPrintDlg(PRINTDLGW* record);
BOOL UniPageSetupDlg(PAGESETUPDLGW* record);

}  // namespace vorn
