/*
 * Shows the system's open or save dialog for a set of file kinds and hands back the picked name,
 * or an empty string when the dialog call returns false.
 */
#include "app/file_choice.h"

#include "host/os/common_dialogs.h"

namespace vorn {

namespace {

constexpr size_t kChosenNameLimit = 260;

}  // namespace

std::u16string ChooseFileOfKinds(HWND owner, const std::u16string& title, const CFileTypeList& kinds, bool save,
                                 bool askBeforeReplacing) {
  std::u16string filter, current;
  kinds.BuildFilter(filter, current, false, false);
  // The dialog record separates labels and patterns by nulls, so each bar is replaced in place and
  // the length stays the same.
  for (char16_t& c : filter)
    if (c == u'|') c = u'\0';
  char16_t name[kChosenNameLimit + 1] = {};
  OPENFILENAMEW record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = owner;
  record.lpstrFilter = filter.c_str();
  record.nFilterIndex = 1;
  record.lpstrFile = name;
  record.nMaxFile = kChosenNameLimit + 1;
  record.lpstrTitle = title.c_str();
  const DWORD replacing = askBeforeReplacing ? OFN_OVERWRITEPROMPT : 0;
  record.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | (save ? replacing : OFN_FILEMUSTEXIST);
  if (!(save ? GetSaveFileNameW(&record) : GetOpenFileNameW(&record))) return {};
  return name;
}

}  // namespace vorn
