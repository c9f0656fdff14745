/*
 * Keeps the stored lists of custom class files and libraries and runs the dialogs that set them
 * up, save a design as a class, set a base class and choose a class from a file. The list
 * functions work on numbered settings keys that may have holes. The dialogs gather input into
 * their fields and check it in OnOK; the set-up and the saving do their work after DoModal has
 * returned IDOK. Class files are loaded and unloaded through TheProcedure(), and a registered
 * callback then refreshes the control palettes.
 */
#include "design/properties/custom_class_dialogs.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "app/file_choice.h"
#include "design/properties/property_pages.h"
#include "design/properties/toolbars_dialog.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/message_boxes.h"
#include "engine/objects/procedure_manager.h"
#include "engine/services/app.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr size_t kEntryCapacity = 260;
constexpr unsigned kDuplicateEntry = 33528, kNoClassName = 33735, kNoFileName = 33736, kNotAClassName = 33747,
                   kFileMissing = 20538, kAddTitle = 32182;
constexpr int kClassFileKind = 56, kVbxKind = 66, kDllKind = 59;

std::u16string_view SectionOf(CustomList list) {
  return list == CustomList::kClassFiles ? u"CustomClasses" : u"DLLs";
}

// Index 3 gives "CC3" for class files and "DLL3" for libraries.
std::u16string KeyOf(CustomList list, int index) {
  return (list == CustomList::kClassFiles ? u"CC" : u"DLL") + Utf8ToUtf16(std::to_string(index));
}

void ShowResourceMessage(unsigned id) { AppMessageBox(ResourceString(id), u"", MB_OK | MB_ICONEXCLAMATION); }

int FileKindOf(DesignKind kind) {
  switch (kind) {
    case DesignKind::kReport: return 11;
    case DesignKind::kDataModule: return 40;
    default: return 3;
  }
}

// The text of the kind's variant: form, report, data module.
unsigned ByKind(DesignKind kind, unsigned form, unsigned report, unsigned dataModule) {
  return kind == DesignKind::kReport ? report : kind == DesignKind::kDataModule ? dataModule : form;
}

std::u16string Upper(std::u16string text) {
  // Works on single UTF-16 units, so the length of the text never changes.
  for (char16_t& c : text) c = static_cast<char16_t>(std::towupper(c));
  return text;
}

}  // namespace

// ---- the lists ----

bool NextCustomEntry(CustomList list, int& index, std::u16string& value) {
  // The index is both input and output: it names the first slot to try and comes back as the slot
  // after the hit. With entries in slots 0 and 3, calls starting from 0 return them with index 1
  // and then 4, and the next call returns false with the index at kCustomListSize.
  for (int i = std::max(index, 0); i < kCustomListSize; ++i) {
    std::u16string text = ReadSettingString(SectionOf(list), KeyOf(list, i), u"", kEntryCapacity);
    if (text.empty()) continue;
    value = std::move(text);
    index = i + 1;
    return true;
  }
  index = kCustomListSize;
  return false;
}

std::vector<std::u16string> ReadCustomEntries(CustomList list) {
  std::vector<std::u16string> out;
  std::u16string value;
  // The loop has no step of its own because NextCustomEntry moves the index on.
  for (int index = 0; NextCustomEntry(list, index, value);) out.push_back(value);
  return out;
}

int FirstFreeCustomIndex(CustomList list) {
  // A missing key and an empty value both count as free. The result is -1 when all slots are
  // taken.
  for (int i = 0; i < kCustomListSize; ++i)
    if (ReadSettingString(SectionOf(list), KeyOf(list, i), u"", kEntryCapacity).empty()) return i;
  return -1;
}

void WriteCustomEntry(CustomList list, int index, std::optional<std::u16string_view> value) {
  // No value means that the key is removed, which turns the slot into a hole the readers skip.
  if (!value) {
    RemoveSetting(SectionOf(list), KeyOf(list, index));
    return;
  }
  CFileName name;
  name.Assign(*value);
  WriteSettingString(SectionOf(list), KeyOf(list, index), name.GetQuoted());
}

void ClearCustomEntriesFrom(CustomList list, int index) {
  for (int i = std::max(index, 0); i < kCustomListSize; ++i) RemoveSetting(SectionOf(list), KeyOf(list, i));
}

bool AddCustomControlEntry(CustomList list, std::u16string_view fileName) {
  // A file that is already listed, compared without regard to case, counts as success and is not
  // written again. False therefore means that there was no free slot.
  for (const std::u16string& entry : ReadCustomEntries(list))
    if (StrCollateNoCase(entry, fileName) == 0) return true;
  const int free = FirstFreeCustomIndex(list);
  if (free < 0) return false;
  WriteCustomEntry(list, free, fileName);
  return true;
}

bool RegisterCustomClassFile(std::u16string_view fileName) {
  return AddCustomControlEntry(CustomList::kClassFiles, fileName);
}

std::u16string_view DesignKindExtension(DesignKind kind) {
  switch (kind) {
    case DesignKind::kReport: return u".crp";
    case DesignKind::kDataModule: return u".cdm";
    default: return u".cfm";
  }
}

int CCustomListBox::AddEntry(const std::u16string& text, bool loaded) {
  // Entries loaded from the settings skip the duplicate check, so opening the dialog raises no
  // messages. For a new entry an exact match is refused with a message and -1.
  if (!loaded)
    for (int i = 0, n = GetCount(); i < n; ++i)
      if (GetText(i) == text) {
        ShowResourceMessage(kDuplicateEntry);
        return -1;
      }
  const int at = AddString(text);
  // The item data remembers the origin: 1 for an entry from the settings, 0 for one added now.
  // OnOK turns the 0 into isNew, which makes ApplyResult load the file.
  if (at >= 0) SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), loaded ? 1 : 0);
  return at;
}

// ---- the set-up ----

const MessageMapEntry CSetupCCDialog::messageEntries[] = {
    VORN_CONTROL(BN_CLICKED, 201, CSetupCCDialog::OnAdd),
    VORN_CONTROL(BN_CLICKED, 202, CSetupCCDialog::OnRemove),
    VORN_CONTROL(LBN_SELCHANGE, 200, CSetupCCDialog::UpdateButtons),
    VORN_CONTROL(LBN_SELCHANGE, 204, CSetupCCDialog::UpdateButtons),
    VORN_NOTIFY(TCN_SELCHANGE, 203, CSetupCCDialog::OnTabChange),
    VORN_MESSAGE(WM_DESTROY, CSetupCCDialog::OnDestroyDialog),
};
const MessageMap CSetupCCDialog::messageMap{"CSetupCCDialog", &CSavePositionDialog::messageMap,
                                            CSetupCCDialog::messageEntries};

CSetupCCDialog::CSetupCCDialog(CWnd* parent, bool libraries)
    : CSavePositionDialog(1290, parent, nullptr), librariesEnabled(libraries) {}

bool CSetupCCDialog::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  if (librariesEnabled)
    InsertTabCaptions(hwnd, 203, {33595, 33596});
  else
    InsertTabCaptions(hwnd, 203, {33595});
  SelectTab(hwnd, 203, 0);
  // The wrappers attach to list boxes the dialog template has created. OnDestroyDialog must detach
  // them again.
  classFiles.Attach(::vorn::GetDlgItem(hwnd, 200));
  libraries.Attach(::vorn::GetDlgItem(hwnd, 204));
  for (const std::u16string& entry : ReadCustomEntries(CustomList::kClassFiles)) classFiles.AddEntry(entry, true);
  // The libraries are read even when their tab is not offered, so OnOK always has the complete
  // list to hand on.
  for (const std::u16string& entry : ReadCustomEntries(CustomList::kLibraries)) libraries.AddEntry(entry, true);
  if (classFiles.GetCount() > 0) classFiles.SetCurSel(0);
  if (libraries.GetCount() > 0) libraries.SetCurSel(0);
  ::vorn::ShowWindow(classFiles.hwnd, SW_SHOW);
  ::vorn::ShowWindow(libraries.hwnd, SW_HIDE);
  UpdateButtons();
  return result;
}

LRESULT CSetupCCDialog::OnDestroyDialog(WPARAM, LPARAM) {
  // The wrappers let go of their windows while these are being destroyed. The handle test covers a
  // list that was never attached.
  if (classFiles.hwnd) classFiles.Detach();
  if (libraries.hwnd) libraries.Detach();
  return Default();
}

// The buttons follow the list of the tab shown.
void CSetupCCDialog::UpdateButtons() {
  const bool libraryTab = librariesEnabled && SelectedTab(hwnd, 203) == 1;
  CCustomListBox& list = libraryTab ? libraries : classFiles;
  // Removing needs a selection, and adding needs room: the list may not grow beyond the number of
  // slots in the settings.
  EnableDialogItem(hwnd, 202, list.GetCurSel() >= 0);
  EnableDialogItem(hwnd, 201, list.GetCount() < kCustomListSize);
}

void CSetupCCDialog::OnTabChange(NMHDR*, LRESULT* result) {
  const bool libraryTab = SelectedTab(hwnd, 203) == 1;
  ::vorn::ShowWindow(classFiles.hwnd, libraryTab ? SW_HIDE : SW_SHOW);
  ::vorn::ShowWindow(libraries.hwnd, libraryTab ? SW_SHOW : SW_HIDE);
  UpdateButtons();
  if (result) *result = 0;
}

void CSetupCCDialog::OnAdd() {
  const bool libraryTab = librariesEnabled && SelectedTab(hwnd, 203) == 1;
  CFileTypeList kinds;
  if (libraryTab) {
    kinds.Add(static_cast<FileKind>(kVbxKind));
    kinds.Add(static_cast<FileKind>(kDllKind));
  } else {
    kinds.Add(static_cast<FileKind>(kClassFileKind));
  }
  const std::u16string name = ChooseFileOfKinds(hwnd, std::u16string(ResourceString(kAddTitle)), kinds, false);
  // An empty name means that no file was chosen, and the list and its changed flag stay as they
  // are.
  if (name.empty()) return;
  CCustomListBox& list = libraryTab ? libraries : classFiles;
  const int at = list.AddEntry(name, false);
  if (at < 0) return;
  list.SetCurSel(at);
  (libraryTab ? librariesChanged : classFilesChanged) = true;
  UpdateButtons();
  // The last slot is now filled and UpdateButtons has disabled the add button, so the focus goes
  // to the remove button instead of staying on a disabled control.
  if (at == kCustomListSize - 1) ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, 202));
}

void CSetupCCDialog::OnRemove() {
  const bool libraryTab = librariesEnabled && SelectedTab(hwnd, 203) == 1;
  CCustomListBox& list = libraryTab ? libraries : classFiles;
  const int at = list.GetCurSel();
  if (at < 0) return;
  // The text must be taken before the item is deleted. Just class files are noted, because
  // ApplyResult unloads them.
  if (!libraryTab) removedFiles.push_back(list.GetText(at));
  list.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(at));
  (libraryTab ? librariesChanged : classFilesChanged) = true;
  const int count = list.GetCount();
  // The selection stays at the same position or moves to the new last item: removing item 2 of
  // three leaves two, and min(2, 1) selects item 1.
  if (count > 0) list.SetCurSel(std::min(at, count - 1));
  UpdateButtons();
  // With an empty list the remove button is disabled, so the focus goes to the add button.
  if (count == 0) ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, 201));
}

void CSetupCCDialog::OnOK() {
  // The texts and marks are copied out of the list boxes now, because ApplyResult runs after the
  // dialog's windows are gone.
  auto read = [](CCustomListBox& list, std::vector<Entry>& out) {
    out.clear();
    for (int i = 0, n = list.GetCount(); i < n; ++i)
      out.push_back({list.GetText(i), list.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i)) == 0});
  };
  read(classFiles, classEntries);
  read(libraries, libraryEntries);
  EndDialog(IDOK);
}

void CSetupCCDialog::ApplyResult() {
  bool reload = !removedFiles.empty();
  // The lists are written back from 0 whatever holes the file had.
  for (const std::u16string& removed : removedFiles) {
    int status = 0;
    // Unloading comes before the loading below, so a file that was removed and then added again
    // ends up loaded.
    TheProcedure().UnloadFile(Upper(removed), &status);
  }
  // Counts the entries actually kept, not those looked at. If the second of three new files fails
  // to load, the others go to CC0 and CC1, and the clearing afterwards starts at 2.
  int written = 0;
  for (const Entry& entry : classEntries) {
    if (entry.isNew) {
      bool loaded = false;
      // An error is shown and ends the loading of this one file; the loop goes on with the next.
      try {
        loaded = TheProcedure().LoadProcedureFile(entry.text, false);
      } catch (const RuntimeError& e) {
        ShowErrorText(e.number, e.argument);
      }
      if (!loaded) continue;  // a file that does not load stays out of the list
    }
    WriteCustomEntry(CustomList::kClassFiles, written++, entry.text);
    reload = true;
  }
  // Removes the keys behind the new end, which would otherwise bring back old entries after the
  // list has become shorter.
  ClearCustomEntriesFrom(CustomList::kClassFiles, written);
  if (librariesChanged) {
    // No outside control libraries load here: the listed ones stay as they were.
    int kept = 0;
    for (const Entry& entry : libraryEntries)
      if (!entry.isNew) WriteCustomEntry(CustomList::kLibraries, kept++, entry.text);
    ClearCustomEntriesFrom(CustomList::kLibraries, kept);
  }
  // The callback is optional and is tested before the call.
  if (reload)
    if (auto refresh = RegisteredPaletteRefresh().controlPalettes) refresh(1);
}

bool RunSetupCustomControlsDialog(HWND owner) {
  CSetupCCDialog dialog(CWnd::FromHandle(owner), false);
  // Cancelling leaves both the settings and the loaded files untouched, since all changes happen
  // in ApplyResult.
  if (dialog.DoModal() != IDOK) return false;
  dialog.ApplyResult();
  return true;
}

// ---- save as a custom class ----

const MessageMapEntry CSaveCCDialog::messageEntries[] = {
    VORN_CONTROL(BN_CLICKED, 205, CSaveCCDialog::OnClassFileOption),
    VORN_CONTROL(BN_CLICKED, 204, CSaveCCDialog::OnCustomDesignOption),
    VORN_CONTROL(BN_CLICKED, 203, CSaveCCDialog::OnBrowse),
};
const MessageMap CSaveCCDialog::messageMap{"CSaveCCDialog", &CSavePositionDialog::messageMap,
                                           CSaveCCDialog::messageEntries};

CSaveCCDialog::CSaveCCDialog(CWnd* parent, DesignKind kind)
    : CSavePositionDialog(1281, parent, nullptr), kind_(kind) {}

void CSaveCCDialog::EnableClassName() {
  // A comma in the name field stands for several classes. The field is then locked for the class
  // file option, while the design option keeps it editable.
  const bool several = ItemTextOf(hwnd, 201).find(u',') != std::u16string::npos;
  EnableDialogItem(hwnd, 201, designOption_ || !several);
  EnableDialogItem(hwnd, 207, designOption_ || !several);
}

bool CSaveCCDialog::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  SendDlgItemMessageW(hwnd, 200, EM_LIMITTEXT, 255, 0);
  SetDlgItemTextW(hwnd, 200, classFile.c_str());
  SetDlgItemTextW(hwnd, 201, className.c_str());
  CheckItem(hwnd, 202, loadAfterSaving);
  // Checks 205, the class file option, which agrees with the classFile text put into the file
  // field above.
  CheckRadioButton(hwnd, 204, 205, 205);
  // A form keeps the template's text, so the 0 passed for it is never looked up.
  if (kind_ != DesignKind::kForm)
    SetDlgItemTextW(hwnd, 204, std::u16string(ResourceString(ByKind(kind_, 0, 33743, 33744))).c_str());
  EnableClassName();
  return result;
}

void CSaveCCDialog::OnCustomDesignOption() {
  // A second click on the active option must do nothing: the file field holds the custom file by
  // then, and going on would store it as classFile.
  if (designOption_) return;
  // The two options share the same fields but have their own texts. The texts shown are saved
  // under the option being left before those of the other option replace them.
  classFile = ItemTextOf(hwnd, 200);
  SetDlgItemTextW(hwnd, 200, customFile.c_str());
  EnableDialogItem(hwnd, 202, false);
  SetDlgItemTextW(hwnd, 206, std::u16string(ResourceString(ByKind(kind_, 33740, 33741, 33742))).c_str());
  className = ItemTextOf(hwnd, 201);
  SetDlgItemTextW(hwnd, 201, otherClassName_.c_str());
  // Must be set before EnableClassName, which reads it.
  designOption_ = true;
  EnableClassName();
}

void CSaveCCDialog::OnClassFileOption() {
  if (!designOption_) return;
  // The reverse of OnCustomDesignOption: the design's texts are put away, the class file's come
  // back and the load box is enabled again.
  customFile = ItemTextOf(hwnd, 200);
  SetDlgItemTextW(hwnd, 200, classFile.c_str());
  EnableDialogItem(hwnd, 202, true);
  SetDlgItemTextW(hwnd, 206, std::u16string(ResourceString(33739)).c_str());
  otherClassName_ = ItemTextOf(hwnd, 201);
  SetDlgItemTextW(hwnd, 201, className.c_str());
  designOption_ = false;
  EnableClassName();
}

// SAFETY is off while the dialog asks, so that a class file chosen to add
// to is not taken for one to replace.
void CSaveCCDialog::OnBrowse() {
  SetState& set = GetSetState();
  const int safety = set.switches[kSetSafety];
  set.switches[kSetSafety] = 0;
  const FileKind kind = static_cast<FileKind>(designOption_ ? FileKindOf(kind_) : kClassFileKind);
  const unsigned title = designOption_ ? ByKind(kind_, 33737, 33745, 33746) : 33738;
  std::optional<std::u16string> name;
  // Both exception types are caught so that control reaches the line that restores the switch.
  try {
    name = ResolveWildcardFileName(kind, u"?", 416, title);
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
  } catch (const FileResolutionError& e) {
    ShowErrorText(e.number, e.argument);
  }
  set.switches[kSetSafety] = safety;
  // Without a result, whether after an error or because no name was returned, the field keeps its
  // text.
  if (name) SetDlgItemTextW(hwnd, 200, name->c_str());
}

void CSaveCCDialog::OnOK() {
  const std::u16string cls = ItemTextOf(hwnd, 201), file = ItemTextOf(hwnd, 200);
  unsigned refusal = 0;
  // The first failing test decides the message, and the dialog stays open. A list such as "a,b"
  // skips the identifier test, which is meant for a single name.
  if (cls.empty())
    refusal = kNoClassName;
  else if (cls.find(u',') == std::u16string::npos && !IsIdentifier(cls.c_str()))
    refusal = kNotAClassName;
  else if (file.empty())
    refusal = kNoFileName;
  if (refusal) {
    ShowResourceMessage(refusal);
    return;
  }
  className = cls;
  // Just the file name of the active option is taken from the field; the other keeps what it had
  // at the last switch.
  if (designOption_) {
    customFile = file;
    savedAsCustomDesign = true;
  } else {
    classFile = file;
    savedAsCustomDesign = false;
  }
  loadAfterSaving = IsItemChecked(hwnd, 202) != 0;
  EndDialog(IDOK);
}

// Returns 0 when the dialog is cancelled or the writing fails, 1 for a saved class file and 2 for
// a saved design.
int RunSaveAsCustomClass(HWND owner, DesignKind kind, CustomClassSaveNames& names, const CustomClassWriter& write) {
  CSaveCCDialog dialog(CWnd::FromHandle(owner), kind);
  dialog.classFile = names.classFile;
  dialog.customFile = names.customFile;
  dialog.className = names.className;
  if (dialog.DoModal() != IDOK) return 0;
  const bool asDesign = dialog.savedAsCustomDesign;
  const std::u16string& file = asDesign ? dialog.customFile : dialog.classFile;
  try {
    if (!write(dialog.className, file, asDesign)) return 0;
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
    return 0;
  }
  // The caller's names change only after the writing has succeeded. Both file names are handed
  // back, including that of the option not used, so the caller can offer them again.
  names = CustomClassSaveNames{dialog.classFile, dialog.customFile, dialog.className};
  if (asDesign) return 2;
  if (!dialog.loadAfterSaving) return 1;
  bool loaded = false;
  try {
    loaded = TheProcedure().LoadProcedureFile(file, false);
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
  }
  // The file is already written, so a failed load still counts as saved; it is just not added to
  // the list of class files.
  if (!loaded) return 1;
  RegisterCustomClassFile(file);
  if (auto refresh = RegisteredPaletteRefresh().controlPalettes) refresh(1);
  return 1;
}

// ---- the base class ----

const MessageMapEntry CSetBaseFormDialog::messageEntries[] = {
    VORN_CONTROL(EN_KILLFOCUS, 200, CSetBaseFormDialog::OnFileKillFocus),
    VORN_CONTROL(BN_CLICKED, 203, CSetBaseFormDialog::OnBrowse),
    VORN_CONTROL(BN_CLICKED, 202, CSetBaseFormDialog::OnClear),
};
const MessageMap CSetBaseFormDialog::messageMap{"CSetBaseFormDialog", &CSavePositionDialog::messageMap,
                                                CSetBaseFormDialog::messageEntries};

CSetBaseFormDialog::CSetBaseFormDialog(CWnd* parent, DesignKind kind)
    : CSavePositionDialog(1282, parent, nullptr), kind_(kind) {}

UINT CSetBaseFormDialog::HelpContext(UINT) { return ByKind(kind_, 1590, 1591, 1592); }

bool CSetBaseFormDialog::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  if (kind_ != DesignKind::kForm) {
    SetDlgItemTextW(hwnd, 202, std::u16string(ResourceString(ByKind(kind_, 0, 33731, 33732))).c_str());
    SetWindowText(std::u16string(ResourceString(ByKind(kind_, 0, 33733, 33734))));
  }
  SetDlgItemTextW(hwnd, 200, fileName.c_str());
  // Reads the file field, so it has to come after the text is set.
  FillClasses();
  return result;
}

void CSetBaseFormDialog::FillClasses() {
  HWND combo = ::vorn::GetDlgItem(hwnd, 201);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  std::u16string file = ItemTextOf(hwnd, 200);
  if (file.empty()) return;
  // A name without a dot gets the kind's extension, so "MAIN" becomes "MAIN.cfm" for a form. OnOK
  // applies the same rule, and both therefore look at the same file.
  if (file.find(u'.') == std::u16string::npos) file += DesignKindExtension(kind_);
  int selected = -1;
  try {
    std::u16string name;
    // Asks for class 0, 1, 2 and so on until FindClassInFile returns false.
    for (int i = 0; TheProcedure().FindClassInFile(file, name, i, std::nullopt); ++i) {
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      if (selected < 0 && StrCollate(name, className) == 0) selected = i;
    }
  } catch (const RuntimeError&) {
    // A file that cannot be read offers no classes.
  }
  // If no class equals className the first entry is selected; an empty combo box gets no
  // selection.
  if (SendMessageW(combo, CB_GETCOUNT, 0, 0) > 0)
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected < 0 ? 0 : selected), 0);
}

void CSetBaseFormDialog::OnBrowse() {
  CFileTypeList kinds;
  kinds.Add(static_cast<FileKind>(FileKindOf(kind_)));
  const std::u16string name =
      ChooseFileOfKinds(hwnd, std::u16string(ResourceString(ByKind(kind_, 33737, 33745, 33746))), kinds, false);
  if (name.empty()) return;
  SetDlgItemTextW(hwnd, 200, name.c_str());
  // Text set by the program raises no EN_KILLFOCUS, so the classes have to be refilled here.
  FillClasses();
}

void CSetBaseFormDialog::OnClear() {
  // Empties the file and the class together, the state OnOK accepts as having no base class.
  SetDlgItemTextW(hwnd, 200, u"");
  SendDlgItemMessageW(hwnd, 201, CB_RESETCONTENT, 0, 0);
}

void CSetBaseFormDialog::OnOK() {
  HWND combo = ::vorn::GetDlgItem(hwnd, 201);
  // CB_GETCURSEL returns -1 when nothing is selected, and cls then stays empty.
  const int at = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  std::u16string cls;
  if (at >= 0) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0);
    // CB_GETLBTEXTLEN leaves out the terminating null that CB_GETLBTEXT writes, hence the extra
    // unit. A length of 6 needs a buffer of 7, which is cut back to 6 afterwards. A negative error
    // result counts as 0.
    cls.assign(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(cls.data()));
    cls.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
  }
  std::u16string file = ItemTextOf(hwnd, 200);
  // Both fields empty is a valid answer and clears the base class; just one of them empty is
  // refused below.
  if (file.empty() && cls.empty()) {
    fileName.clear();
    className.clear();
    EndDialog(IDOK);
    return;
  }
  if (cls.empty()) return ShowResourceMessage(kNoClassName);
  if (file.empty()) return ShowResourceMessage(kNoFileName);
  if (file.find(u'.') == std::u16string::npos) file += DesignKindExtension(kind_);
  std::u16string resolved;
  // A failed resolution leaves the text empty, which the next test reports in the same way as a
  // file that does not exist.
  try {
    resolved = ResolveFileName(static_cast<FileKind>(FileKindOf(kind_)), file, 384);
  } catch (const RuntimeError&) {
  } catch (const FileResolutionError&) {
  }
  if (resolved.empty() || !FileExists(resolved)) {
    AppMessageBox(StrPrintfRes(kFileMissing, {file}), u"", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Stored only after all checks, so a refused or cancelled dialog keeps the earlier base class.
  fileName = resolved;
  className = cls;
  EndDialog(IDOK);
}

// ---- the class chooser ----

const MessageMapEntry CChooseClassDialog::messageEntries[] = {
    VORN_CONTROL(LBN_DBLCLK, 200, CChooseClassDialog::OnDoubleClick),
    VORN_MESSAGE(WM_DESTROY, CChooseClassDialog::OnDestroyDialog),
};
const MessageMap CChooseClassDialog::messageMap{"CChooseClassDialog", &CSavePositionDialog::messageMap,
                                                CChooseClassDialog::messageEntries};

CChooseClassDialog::CChooseClassDialog(CWnd* parent, std::u16string file, std::optional<std::u16string> filter)
    : CSavePositionDialog(1280, parent, nullptr), file_(std::move(file)), filter_(std::move(filter)) {}

bool CChooseClassDialog::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  classes.Attach(::vorn::GetDlgItem(hwnd, 200));
  // An error is shown, but the dialog still opens with the classes found up to then.
  try {
    std::u16string name;
    for (int i = 0; TheProcedure().FindClassInFile(file_, name, i, filter_); ++i) classes.AddString(name);
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
  }
  if (classes.GetCount() > 0) classes.SetCurSel(0);
  return result;
}

LRESULT CChooseClassDialog::OnDestroyDialog(WPARAM, LPARAM) {
  if (classes.hwnd) classes.Detach();
  return Default();
}

void CChooseClassDialog::OnOK() {
  const int at = classes.GetCurSel();
  // With nothing selected the choice is empty, which ChooseClassOfFile reports as false.
  chosen = at >= 0 ? classes.GetText(at) : std::u16string();
  EndDialog(IDOK);
}

bool ChooseClassOfFile(const std::u16string& file, const std::u16string& filter, std::u16string& chosen) {
  CWinApp* app = CurrentWinApp();
  // Without a running application object the dialog simply gets no parent.
  CChooseClassDialog dialog(app ? app->mainWindow : nullptr, file, filter);
  if (dialog.DoModal() != IDOK || dialog.chosen.empty()) return false;
  // The caller's text is written on success alone; on false it keeps its old value.
  chosen = dialog.chosen;
  return true;
}

}  // namespace vorn
