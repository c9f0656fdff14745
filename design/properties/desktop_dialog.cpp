/*
 * Lets the user edit the session's SET options, the desktop preferences and the error handling on
 * tabbed pages. OnInitDialog fills the controls from the SetState, the preference getters and the
 * App object and raises filled_ at the end, which lets the change handlers start to work. Static
 * tables tie control ids to options, preferences and spin ranges. Apply checks the fields, then
 * changes the running session and the stored settings in a fixed order; OnOK also captures the
 * start-up settings and closes. The OP_SET opcode opens the dialog.
 */
#include "design/properties/desktop_dialog.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/file_choice.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "data/workarea/data_sessions.h"
#include "design/dialogs/status_messages.h"
#include "design/properties/property_pages.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_commands.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/stored_settings.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/frames.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/output_files.h"
#include "engine/interp/run_context.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/application_object.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/date_text.h"
#include "engine/services/app.h"
#include "engine/services/device_variables.h"
#include "engine/services/navigator.h"
#include "forms/language/form_life.h"
#include "forms/services/form_menus.h"
#include "forms/services/builders.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The first section holds switch words, the second free values. CURRENCY stands in both: its side
// as LEFT or RIGHT in the first, its symbol in the second.
constexpr std::u16string_view kOnOffSection = u"OnOffCommandSettings", kValueSection = u"CommandSettings";
constexpr unsigned kValueRefused = 192, kLanguageChangedMessage = 31532, kProgramFileTitle = 31492;
constexpr unsigned kLanguageList = 155, kErrorActionList = 157;
constexpr int kDateCombo = 245, kMarkEdit = 247, kCenturyBox = 246, kSeparatorEdit = 240, kPointEdit = 241,
              kCurrencyLeft = 242, kCurrencyRight = 243, kCurrencyEdit = 244, kLanguageCombo = 429,
              kDateSample = 348, kCurrencySample = 349, kNumberSample = 350;
constexpr int kTazraRadio = 260, kCantrixRadio = 261, kLockBox = 254, kRefreshSpin = 311, kBellBox = 289,
              kBellFrequency = 324, kBellDuration = 325, kBellTest = 299, kTypeAheadSpin = 323;
constexpr int kPathEdit = 298, kPathAdd = 334, kEditorEdit = 272, kEditorBrowse = 273, kBackupBox = 442,
              kSessionsBox = 337, kAlternateBox = 370, kAlternateLabel = 371, kAlternateEdit = 372,
              kAlternateBrowse = 373, kOverwriteRadio = 374, kAppendRadio = 375;
constexpr int kErrorActionCombo = 381, kErrorLogEdit = 383, kErrorLogBrowse = 384, kErrorLogSize = 386,
              kErrorPageEdit = 388, kErrorPageBrowse = 389, kComponentTypes = 258;
constexpr int kRecentFilesSpin = 435, kRecentProjectsSpin = 456;

// The spin fields: item, status text, range.
struct SpinField {
  int item;
  unsigned statusText;
  int32_t minimum, maximum;
};
// A row's position is also the index of its control in spins_, so a new field needs a row here and
// a matching kSpinFieldCount. BindSpin hands the ranges to the spin controls, and SpinsInRange has
// the fields checked before an option is applied.
constexpr SpinField kSpinFields[kSpinFieldCount] = {
    {239, 31504, 0, 9900},         // EPOCH
    {311, 31463, 0, 3600},         // REFRESH
    {313, 31464, -1, 32000},       // REPROCESS
    {316, 31465, 1, 63},           // IBLOCK
    {318, 31466, 1, 511},          // MBLOCK
    {323, 31483, 0, 1600},         // TYPEAHEAD
    {324, 31487, 37, 32767},       // BELL frequency
    {325, 31488, 1, 2000},         // BELL duration
    {343, 31482, 0, 254},          // MARGIN
    {344, 31485, 10, 20},          // PRECISION
    {345, 31484, 0, 18},           // DECIMALS
    {386, 31536, 0, 2048},         // error log size limit
    {435, 31511, 0, 9},            // recent files
    {456, 31512, 0, 9},            // recent projects
};

// The -1 marks an id that is no spin field. OnFieldKillFocus depends on it, since its map row
// covers the ids 239 to 456 with other edit fields in between. BindSpin uses the result unchecked,
// so it must be called with ids from the table.
int SpinIndex(int item) {
  for (int i = 0; i < kSpinFieldCount; ++i)
    if (kSpinFields[i].item == item) return i;
  return -1;
}

// The check boxes of ON/OFF options: item, status text, option.
struct OnOffBox {
  int item;
  unsigned statusText;
  int option;
};
// A row here gives a box its status text and its option but does not get it applied. That takes a
// call in Apply; LOCK (254) is set there by hand, and ALTERNATE (370) is handled by
// ApplyAlternate.
constexpr OnOffBox kOnOffBoxes[] = {
    {246, 31453, kSetCentury},  {253, 31460, kSetLdCheck},      {255, 31462, kSetExclusive},
    {254, 31461, kSetLock},     {270, 31473, kSetAutoNullFields}, {250, 31457, kSetAutosave},
    {252, 31459, kSetDeleted},  {249, 31456, kSetExact},        {251, 31458, kSetNear},
    {256, 31501, kSetEncryption}, {275, 31476, kSetConfirm},    {276, 31477, kSetCuaEnter},
    {277, 31478, kSetEscape},   {289, 31486, kSetBell},         {278, 31479, kSetSpace},
    {346, 31467, kSetCoverage}, {347, 31469, kSetDevelopment},  {362, 31470, kSetDesign},
    {363, 31471, kSetSafety},   {360, 31472, kSetTalk},         {361, 31455, kSetHeadings},
    {269, 31531, kSetFullPath}, {370, 31520, kSetAlternate},
};

// The check boxes of preferences: item, status text, getter and setter.
struct PreferenceBox {
  int item;
  unsigned statusText;
  int32_t (*get)();
  void (*set)(int32_t);
};
// A new preference needs a row here and also its id in a fill method and in Apply; with the row
// alone it gets a status text but is neither shown nor stored.
constexpr PreferenceBox kPreferenceBoxes[] = {
    {422, 31503, GetDesktopSplashScreen, SetDesktopSplashScreen},
    {436, 31514, GetDesktopOrbeskStart, SetDesktopOrbeskStart},
    {430, 31506, GetDesktopFormWizard, SetDesktopFormWizard},
    {431, 31507, GetDesktopReportWizard, SetDesktopReportWizard},
    {432, 31508, GetDesktopLabelWizard, SetDesktopLabelWizard},
    {433, 31510, GetDesktopTableWizard, SetDesktopTableWizard},
    {434, 31509, GetDesktopDataModuleWizard, SetDesktopDataModuleWizard},
    {443, 31516, GetDatabaseRememberLogin, SetDatabaseRememberLogin},
    {441, 31513, GetDesktopShowSystemTables, SetDesktopShowSystemTables},
    {444, 31517, GetDatabaseSqlTrace, SetDatabaseSqlTrace},
    {470, 31871, GetDesktopViewerSizeToFit, SetDesktopViewerSizeToFit},
    {471, 31873, GetImageViewerPlayForever, SetImageViewerPlayForever},
    {472, 31872, GetOLEViewerStoreAsOLE2, SetOLEViewerStoreAsOLE2},
    {442, 31515, GetDesktopShowBackupFiles, SetDesktopShowBackupFiles},
    {337, 31530, GetDesktopSessions, SetDesktopSessions},
};

// An id without a row falls back to the first one, the splash screen, so callers must pass ids
// from the table: a mistyped id would read and write that preference.
const PreferenceBox& Preference(int item) {
  for (const PreferenceBox& box : kPreferenceBoxes)
    if (box.item == item) return box;
  return kPreferenceBoxes[0];
}

// ApplyOnOffBox tests for the -1, but the fill methods use the result directly as an index into
// the switches, so the ids in their lists need a row.
int OptionOfBox(int item) {
  for (const OnOffBox& box : kOnOffBoxes)
    if (box.item == item) return box.option;
  return -1;
}

// The date formats in the order of their codes.
constexpr const char16_t* kDateFormats[] = {u"AMERICAN", u"ANSI", u"BRITISH", u"FRENCH", u"ITALIAN", u"GERMAN",
                                            u"JAPAN",    u"USA",  u"YMD",     u"MDY",    u"DMY"};

constexpr UINT kHelpByTab[] = {584, 588, 585, 586, 583, 587, 589};

// The texts of an RCDATA list of the language library: zero-ended 8-bit
// texts, ended by an empty one.
std::vector<std::u16string> ResourceTextList(unsigned id) {
  // The bytes of "en", 0, "de", 0, 0 give two texts: the position goes from 0 to 3 to 6 and stops
  // there at the empty text. A missing library or resource gives an empty list.
  std::vector<std::u16string> out;
  HINSTANCE library = CurrentResourceHandle();
  HRSRC found = library ? FindResourceW(library, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(RT_RCDATA)) : nullptr;
  if (!found) return out;
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(library, found)));
  const size_t size = SizeofResource(library, found);
  for (size_t at = 0; bytes && at < size && bytes[at];) {
    // The length is capped at the bytes left, so a last text without its zero ends with the
    // resource instead of being read beyond it.
    const size_t length = strnlen(bytes + at, size - at);
    std::u16string text;
    // The cast through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes U+00E9, where
    // a signed char would give U+FFE9.
    for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(static_cast<unsigned char>(bytes[at + i]));
    out.push_back(std::move(text));
    at += length + 1;
  }
  return out;
}

void WriteOnOff(int option, int value) {
  const std::u16string_view key = OnOffSettingKeyword(option);
  if (!key.empty()) WriteSettingString(kOnOffSection, key, value ? u"ON" : u"OFF");
}

// An ON/OFF option from its check box, applied and written.
void ApplyOnOffBox(HWND dialog, int item) {
  const int option = OptionOfBox(item);
  // An id without an option, or a control missing from the dialog, changes nothing; otherwise a
  // box that is not there could pass for one switched off.
  if (option < 0 || !::vorn::GetDlgItem(dialog, item)) return;
  const int value = IsItemChecked(dialog, item);
  ApplyOnOffSetting(option, value);
  WriteOnOff(option, value);
}

void ApplyPreference(HWND dialog, int item) {
  if (!::vorn::GetDlgItem(dialog, item)) return;
  Preference(item).set(IsItemChecked(dialog, item));
}

// A valued option's text: applied, then written as given (`stored`, the
// text itself when empty); refused, it is neither, and its message shows.
bool ApplyValueText(std::u16string_view keyword, std::u16string_view value, std::u16string_view stored = {}) {
  bool accepted = false;
  try {
    accepted = ApplyTextCommandSetting(keyword, value, u"");
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
    return false;
  }
  if (!accepted) {
    ShowErrorText(kValueRefused, keyword);
    return false;
  }
  WriteSettingString(kValueSection, keyword, stored.empty() ? value : stored);
  return true;
}

// The callers pass 0 as the second number except for BELL, which sends frequency and duration. The
// caller also makes the text to store: for a bell of 512 and 50 it is "512,50".
bool ApplyValueNumber(std::u16string_view keyword, int first, int second, std::u16string_view stored) {
  if (!ApplyNumericCommandSetting(keyword, first, second)) {
    ShowErrorText(kValueRefused, keyword);
    return false;
  }
  WriteSettingString(kValueSection, keyword, stored);
  return true;
}

std::u16string NumberText(int value) { return Utf8ToUtf16(std::to_string(value)); }

// A one-character option (SEPARATOR, POINT): an empty field keeps the
// current character, which is written; a blank is written in quotes.
void ApplyCharacter(HWND dialog, int item, std::u16string_view keyword, char16_t current) {
  const std::u16string text = ItemTextOf(dialog, item);
  const char16_t c = text.empty() ? current : text[0];
  const std::u16string value(1, c);
  ApplyValueText(keyword, value, c == u' ' ? std::u16string(u"\" \"") : value);
}

}  // namespace

const MessageMapEntry CSetDialog::messageEntries[] = {
    VORN_COMMAND(kDesktopApply, CSetDialog::OnApplyButton),
    VORN_NOTIFY(TCN_SELCHANGE, kDesktopTabs, CSetDialog::OnTabChange),
    VORN_MAP_ROW(Command, WM_COMMAND, EN_CHANGE, 239, 456, nullptr, CSetDialog::OnFieldChange, "EN_CHANGE fields"),
    VORN_MAP_ROW(Command, WM_COMMAND, EN_KILLFOCUS, 239, 456, nullptr, CSetDialog::OnFieldKillFocus,
                 "EN_KILLFOCUS fields"),
    VORN_MESSAGE(kRecheckFieldMessage, CSetDialog::OnRecheckField),
    VORN_CONTROL(CBN_SELCHANGE, kDateCombo, CSetDialog::OnDateFormatChange),
    VORN_CONTROL(BN_CLICKED, kCenturyBox, CSetDialog::OnCenturyClick),
    VORN_CONTROL(BN_CLICKED, kCurrencyLeft, CSetDialog::OnCurrencySide),
    VORN_CONTROL(BN_CLICKED, kCurrencyRight, CSetDialog::OnCurrencySide),
    VORN_CONTROL(BN_CLICKED, kBellTest, CSetDialog::OnBellTest),
    VORN_CONTROL(BN_CLICKED, kPathAdd, CSetDialog::OnAddPathFolder),
    VORN_CONTROL(BN_CLICKED, kEditorBrowse, CSetDialog::OnProgramFile),
    VORN_CONTROL(BN_CLICKED, kErrorLogBrowse, CSetDialog::OnLogFile),
    VORN_CONTROL(BN_CLICKED, kErrorPageBrowse, CSetDialog::OnTemplateFile),
    VORN_CONTROL(BN_CLICKED, kAlternateBrowse, CSetDialog::OnAlternateFile),
    VORN_CONTROL(BN_CLICKED, kAlternateBox, CSetDialog::OnAlternateOutput),
    VORN_CONTROL(CBN_SELCHANGE, kErrorActionCombo, CSetDialog::OnErrorActionChange),
    VORN_CONTROL(BN_CLICKED, kComponentTypes, CSetDialog::OnComponentTypes),
    VORN_CONTROL(LBN_SELCHANGE, kAliasList, CSetDialog::OnAliasSelection),
    VORN_CONTROL(BN_CLICKED, kAliasBrowse, CSetDialog::OnAliasBrowse),
    VORN_CONTROL(BN_CLICKED, kAliasAdd, CSetDialog::OnAliasAdd),
    VORN_CONTROL(BN_CLICKED, kAliasDelete, CSetDialog::OnAliasDelete),
    VORN_CONTROL(CBN_SELENDOK, kLookInComboId, CSetDialog::OnLookIn),
    VORN_CONTROL(CBN_SELCHANGE, kLookInComboId, CSetDialog::OnLookIn),
    VORN_CONTROL(BN_CLICKED, kLookInBrowseId, CSetDialog::OnLookInBrowse),
    VORN_MESSAGE(WM_DESTROY, CSetDialog::OnDestroyDialog),
};
const MessageMap CSetDialog::messageMap{"CSetDialog", &CDialog::messageMap, CSetDialog::messageEntries};

CSetDialog::CSetDialog(CWnd* parent)
    : CPagedDialog(kDesktopFirstPage, kDesktopLastPage, kDesktopFrameTemplate, parent) {
  focusFirstControl = false;
}

UINT CSetDialog::HelpContext(UINT) {
  const int tab = hwnd ? SelectedTab(hwnd, kDesktopTabs) : -1;
  return tab >= 0 && tab < 7 ? kHelpByTab[tab] : 582;
}

void CSetDialog::BindButton(int item, unsigned statusText) {
  if (!::vorn::GetDlgItem(hwnd, item)) return;
  // The button lives on the heap, so its address stays the same while buttons_ grows, and buttons_
  // owns it for as long as the dialog object lives. One that could not be attached is dropped at
  // once.
  auto button = std::make_unique<CMsgButton>();
  if (AttachMsgControl(*button, static_cast<UINT>(item), this, statusText)) buttons_.push_back(std::move(button));
}

// The cancel button's handle is read here, so AttachDialogButtons must have run before the first
// spin field is bound. The error flag goes in by address and is shared between the spin fields and
// the dialog's buttons.
void CSetDialog::BindSpin(int item, int32_t value) {
  const int i = SpinIndex(item);
  AttachSpinControl(spins_[static_cast<size_t>(i)], static_cast<UINT>(item), &frameButtons_.errorFlag, this,
                    frameButtons_.cancel.hwnd, kSpinFields[i].minimum, kSpinFields[i].maximum, value,
                    kSpinFields[i].statusText);
}

// Text that is not a number counts as 0, which some ranges leave out: IBLOCK starts at 1. Apply
// therefore needs SpinsInRange to pass before it relies on these values.
int CSetDialog::SpinValue(int item) const {
  return ParseFieldInteger(ItemTextOf(hwnd, item)).value_or(0);
}

bool CSetDialog::OnInitDialog() {
  const bool result = CPagedDialog::OnInitDialog();
  InsertTabCaptions(hwnd, kDesktopTabs, {31376, 31377, 31378, 31379, 31380, 31358, 31381});
  // The remembered tab may not fit the pages: with seven pages a stored 9 opens tab 6, and a
  // stored -1 opens tab 0.
  const int tab = std::clamp(GetDesktopCurrentTab(), 0, PageCount() - 1);
  SelectTab(hwnd, kDesktopTabs, tab);
  for (const OnOffBox& box : kOnOffBoxes) BindButton(box.item, box.statusText);
  for (const PreferenceBox& box : kPreferenceBoxes) BindButton(box.item, box.statusText);
  AttachDialogButtons(frameButtons_, this);
  apply_.Attach(kDesktopApply, this, 0, &frameButtons_.errorFlag, nullptr, false);
  FillInternational();
  FillTable();
  FillDataEntry();
  FillFiles();
  FillApplication();
  FillProgramming();
  aliases_.Fill(hwnd);
  // Setting a field's text sends EN_CHANGE, so until here OnFieldChange and the samples return at
  // once instead of working on half-filled pages. The two calls after this line draw the samples
  // for the first time; the currency sample comes with the number sample.
  filled_ = true;
  UpdateDateSample();
  UpdateNumberSample();
  ShowPage(static_cast<uint32_t>(tab));
  EnableDialogItem(hwnd, kDesktopApply, true);
  return result;
}

LRESULT CSetDialog::OnDestroyDialog(WPARAM, LPARAM) {
  // WM_DESTROY reaches the dialog while its child controls still exist, so the helpers can let go
  // of them before they vanish.
  aliases_.Detach();
  CDirectoryAndDatabaseControls::Detach();
  return Default();
}

void CSetDialog::FillInternational() {
  const SetState& set = GetSetState();
  SendDlgItemMessageW(hwnd, kSeparatorEdit, EM_LIMITTEXT, 1, 0);
  SendDlgItemMessageW(hwnd, kPointEdit, EM_LIMITTEXT, 1, 0);
  SendDlgItemMessageW(hwnd, kMarkEdit, EM_LIMITTEXT, 1, 0);
  SendDlgItemMessageW(hwnd, kCurrencyEdit, EM_LIMITTEXT, 9, 0);
  SetDlgItemTextW(hwnd, kSeparatorEdit, std::u16string(1, set.separator).c_str());
  SetDlgItemTextW(hwnd, kPointEdit, std::u16string(1, set.point).c_str());
  SetDlgItemTextW(hwnd, kCurrencyEdit, set.currency.c_str());
  SetDlgItemTextW(hwnd, kMarkEdit, std::u16string(1, set.dateSeparator).c_str());
  CheckRadioButton(hwnd, kCurrencyLeft, kCurrencyRight, set.switches[kSetCurrency] ? kCurrencyLeft : kCurrencyRight);
  CheckItem(hwnd, kCenturyBox, set.switches[kSetCentury]);
  CheckItem(hwnd, 253, set.switches[kSetLdCheck]);
  HWND dates = ::vorn::GetDlgItem(hwnd, kDateCombo);
  for (const char16_t* format : kDateFormats)
    SendMessageW(dates, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format));
  // The code is both the row in the combo and the index in kDateFormats; one outside 0 to 10 shows
  // as row 0, AMERICAN.
  const int code = set.dateFormat >= 0 && set.dateFormat <= 10 ? set.dateFormat : 0;
  SendMessageW(dates, CB_SETCURSEL, static_cast<WPARAM>(code), 0);
  const std::u16string language = App().LanguageCode();
  FillTextList(kLanguageCombo, kLanguageList, -1, &language);
}

// A row is selected either by its number or by the first two characters of its text; the caller
// turns off the way it does not need with -1 or null. With the prefix "de" the first text
// beginning with "de" wins, as later matches find selected already set. Without a match the code
// selects no row, and ApplyLanguage takes an empty selection as no change.
void CSetDialog::FillTextList(int item, unsigned resource, int selectIndex, const std::u16string* selectPrefix) {
  HWND combo = ::vorn::GetDlgItem(hwnd, item);
  int index = 0, selected = -1;
  for (const std::u16string& text : ResourceTextList(resource)) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (selected < 0 && index == selectIndex) selected = index;
    if (selected < 0 && selectPrefix && selectPrefix->size() >= 2 && text.size() >= 2 &&
        text.compare(0, 2, *selectPrefix, 0, 2) == 0)
      selected = index;
    ++index;
  }
  if (selected >= 0) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void CSetDialog::FillTable() {
  const SetState& set = GetSetState();
  CheckRadioButton(hwnd, kTazraRadio, kCantrixRadio, set.dbType == kDbTypeTazra ? kTazraRadio : kCantrixRadio);
  for (int item : {255, 254, 270, 250, 252, 249, 251, 256}) CheckItem(hwnd, item, set.switches[OptionOfBox(item)]);
  BindSpin(311, set.refresh);
  BindSpin(313, set.reprocess);
  BindSpin(316, set.indexBlockSize);
  BindSpin(318, set.memoBlockSize);
}

void CSetDialog::FillDataEntry() {
  const SetState& set = GetSetState();
  for (int item : {275, 276, 277, 289}) CheckItem(hwnd, item, set.switches[OptionOfBox(item)]);
  // The state's number is not the one shown: a typeAhead of 41 shows as 20, and 1 shows as 0.
  // Apply passes the number shown to TYPEAHEAD, not the state's value.
  BindSpin(kTypeAheadSpin, (set.typeAhead - 1) / 2);
  BindSpin(kBellFrequency, set.bellFrequency);
  BindSpin(kBellDuration, set.bellDuration);
  BindSpin(239, set.epoch);
}

void CSetDialog::FillFiles() {
  const SetState& set = GetSetState();
  // The limit binds what the user types or pastes; text set by code is not cut, so OnAddPathFolder
  // checks the length itself.
  SendDlgItemMessageW(hwnd, kPathEdit, EM_LIMITTEXT, kPathLength, 0);
  SendDlgItemMessageW(hwnd, kEditorEdit, EM_LIMITTEXT, kEditorTextLength, 0);
  SetDlgItemTextW(hwnd, kPathEdit, set.path.c_str());
  SetDlgItemTextW(hwnd, kEditorEdit, set.editorTexts[1].c_str());
  CDirectoryAndDatabaseControls::Attach(this);
  CheckItem(hwnd, kBackupBox, GetDesktopShowBackupFiles());
  CheckItem(hwnd, kSessionsBox, GetDesktopSessions());
  CheckItem(hwnd, kAlternateBox, set.switches[kSetAlternate]);
  DeviceVariable& alternate = DeviceVariables().AlternateDevice;
  SetDlgItemTextW(hwnd, kAlternateEdit, GetPrintDriverName(alternate).c_str());
  CheckRadioButton(hwnd, kOverwriteRadio, kAppendRadio, GetDesktopLogFileOverwrite() ? kOverwriteRadio : kAppendRadio);
  // While filled_ is still false, a box that is off disables the controls but leaves the device's
  // file name in the field.
  EnableAlternateControls();
}

void CSetDialog::FillApplication() {
  for (int item : {422, 436, 430, 431, 432, 433, 434, 443, 441, 444, 470, 471, 472})
    CheckItem(hwnd, item, Preference(item).get());
  BindSpin(kRecentFilesSpin, RecentFiles().ListSize());
  BindSpin(kRecentProjectsSpin, RecentProjects().ListSize());
}

void CSetDialog::FillProgramming() {
  const SetState& set = GetSetState();
  BindSpin(345, set.decimals);
  BindSpin(344, set.precision);
  BindSpin(343, set.margin);
  for (int item : {278, 346, 347, 362, 363, 360, 361, 269}) CheckItem(hwnd, item, set.switches[OptionOfBox(item)]);
  FillTextList(kErrorActionCombo, kErrorActionList, App().ErrorAction(), nullptr);
  SetDlgItemTextW(hwnd, kErrorLogEdit, App().ErrorLogFile().c_str());
  BindSpin(kErrorLogSize, static_cast<int32_t>(App().ErrorLogMaxSizeKb()));
  SetDlgItemTextW(hwnd, kErrorPageEdit, CurrentErrorHtmFile().c_str());
  EnableErrorControls();
}

void CSetDialog::EnableAlternateControls() {
  const bool on = IsItemChecked(hwnd, kAlternateBox) != 0;
  for (int item : {kAlternateEdit, kAlternateLabel, kAlternateBrowse, kOverwriteRadio, kAppendRadio})
    EnableDialogItem(hwnd, item, on);
  // Clearing the name has a consequence at the next Apply: ApplyAlternate finds the open file's
  // name different from the empty one and closes the file.
  if (!on && filled_) SetDlgItemTextW(hwnd, kAlternateEdit, u"");
}

void CSetDialog::EnableErrorControls() {
  const int action = static_cast<int>(SendDlgItemMessageW(hwnd, kErrorActionCombo, CB_GETCURSEL, 0, 0));
  // Row 1 uses the error page, rows 2 and 5 the log, row 3 both; any other row, and the -1 of an
  // empty selection, disables both groups.
  const bool page = action == 1 || action == 3, log = action == 2 || action == 3 || action == 5;
  EnableDialogItem(hwnd, kErrorPageEdit, page);
  EnableDialogItem(hwnd, kErrorPageBrowse, page);
  EnableDialogItem(hwnd, kErrorLogEdit, log);
  EnableDialogItem(hwnd, kErrorLogBrowse, log);
  EnableDialogItem(hwnd, kErrorLogSize, log);
}

// ---- the samples ----

std::u16string CSetDialog::DateSample() const { return ItemTextOf(hwnd, kDateSample); }
std::u16string CSetDialog::NumberSample() const { return ItemTextOf(hwnd, kNumberSample); }
std::u16string CSetDialog::CurrencySample() const { return ItemTextOf(hwnd, kCurrencySample); }

void CSetDialog::UpdateDateSample() {
  if (!filled_) return;
  SetState& set = GetSetState();
  // The sample comes from TodayText, which takes its format from the shared SetState. Format,
  // century and mark are therefore lent to it for one call and then restored, so that the session
  // does not change before Apply.
  const int date = set.dateFormat, century = set.switches[kSetCentury];
  const char16_t mark = set.dateSeparator;
  const int chosen = std::max(0, static_cast<int>(SendDlgItemMessageW(hwnd, kDateCombo, CB_GETCURSEL, 0, 0)));
  ApplyTextCommandSetting(u"DATE", kDateFormats[chosen], u"");
  // Applying DATE may have replaced the mark, so the typed one has to go in after it; an empty
  // field shows as a blank.
  const std::u16string typed = ItemTextOf(hwnd, kMarkEdit);
  set.dateSeparator = typed.empty() ? u' ' : typed[0];
  set.switches[kSetCentury] = IsItemChecked(hwnd, kCenturyBox);
  const std::u16string today = TodayText();
  set.dateSeparator = mark;
  set.switches[kSetCentury] = century;
  set.dateFormat = date;
  set.dateSeparator = mark;
  SetDlgItemTextW(hwnd, kDateSample, today.c_str());
}

// Choosing a format offers the separator that belongs to it: DATE is applied to learn the mark it
// brings, the state is restored, and the mark goes into the field. A mark typed before is
// replaced.
void CSetDialog::OnDateFormatChange() {
  SetState& set = GetSetState();
  const int date = set.dateFormat;
  const char16_t mark = set.dateSeparator;
  const int chosen = std::max(0, static_cast<int>(SendDlgItemMessageW(hwnd, kDateCombo, CB_GETCURSEL, 0, 0)));
  ApplyTextCommandSetting(u"DATE", kDateFormats[chosen], u"");
  const std::u16string own(1, set.dateSeparator);
  set.dateFormat = date;
  set.dateSeparator = mark;
  SetDlgItemTextW(hwnd, kMarkEdit, own.c_str());
  UpdateDateSample();
}

void CSetDialog::UpdateNumberSample() {
  if (!filled_) return;
  const SetState& set = GetSetState();
  const std::u16string separator = ItemTextOf(hwnd, kSeparatorEdit), point = ItemTextOf(hwnd, kPointEdit);
  std::u16string sample = u"1,000,000.00";
  // A character is looked at once, so swapped signs do not undo each other: with "." as separator
  // and "," as point the sample becomes "1.000.000,00". An empty field shows the session's
  // character.
  for (char16_t& c : sample) {
    if (c == u',') c = separator.empty() ? set.separator : separator[0];
    else if (c == u'.') c = point.empty() ? set.point : point[0];
  }
  SetDlgItemTextW(hwnd, kNumberSample, sample.c_str());
  UpdateCurrencySample();
}

void CSetDialog::UpdateCurrencySample() {
  if (!filled_) return;
  const std::u16string point = ItemTextOf(hwnd, kPointEdit);
  std::u16string number = u"129.99";
  // Index 3 is the point of "129.99"; with "," as point and "$" as symbol the sample reads
  // "$129,99" for the left side and "129,99$" for the right.
  number[3] = point.empty() ? GetSetState().point : point[0];
  const std::u16string symbol = ItemTextOf(hwnd, kCurrencyEdit).substr(0, 19);
  const std::u16string sample = IsItemChecked(hwnd, kCurrencyLeft) ? symbol + number : number + symbol;
  SetDlgItemTextW(hwnd, kCurrencySample, sample.c_str());
}

void CSetDialog::OnFieldChange(UINT id) {
  if (!filled_) return;
  switch (static_cast<int>(id)) {
    case kMarkEdit: UpdateDateSample(); break;
    case kSeparatorEdit:
    case kPointEdit: UpdateNumberSample(); break;
    case kCurrencyEdit: UpdateCurrencySample(); break;
    case kAliasFolderEdit: aliases_.OnFolderTyped(); break;
    case kAliasNameEdit: aliases_.OnNameTyped(); break;
    default: break;
  }
}

// A spin field left out of its range takes the focus back and reports the
// range (message 2025 gives it back after the focus move ends).
void CSetDialog::OnFieldKillFocus(UINT id) {
  const int item = static_cast<int>(id);
  if (item == kAliasFolderEdit || item == kAliasNameEdit) {
    aliases_.TrimField(item);
    return;
  }
  const int i = SpinIndex(item);
  if (i < 0 || !IsFocusInDialog(&frameButtons_.errorFlag, this)) return;
  if (!ValidateNumericField(spins_[static_cast<size_t>(i)], false)) {
    frameButtons_.errorFlag = 1;
    PostMessage(kRecheckFieldMessage, static_cast<WPARAM>(item));
  }
}

LRESULT CSetDialog::OnRecheckField(WPARAM id, LPARAM) {
  const int i = SpinIndex(static_cast<int>(id));
  if (i < 0) return 1;
  ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, static_cast<int>(id)));
  ValidateNumericField(spins_[static_cast<size_t>(i)], true);
  return 1;
}

bool CSetDialog::SpinsInRange() {
  for (int i = 0; i < kSpinFieldCount; ++i) {
    if (ValidateNumericField(spins_[static_cast<size_t>(i)], false)) continue;
    // The page of the field comes forward so that the user sees it.
    for (uint32_t page = 0; page < static_cast<uint32_t>(PageCount()); ++page) {
      // The spin table does not name a field's page, so the pages are shown in turn until the
      // field becomes visible; the tab is then moved to match the page.
      ShowPage(page);
      if (::vorn::IsWindowVisible(spins_[static_cast<size_t>(i)].hwnd)) {
        SelectTab(hwnd, kDesktopTabs, static_cast<int>(page));
        break;
      }
    }
    ::vorn::SetFocus(spins_[static_cast<size_t>(i)].hwnd);
    ValidateNumericField(spins_[static_cast<size_t>(i)], true);
    return false;
  }
  return true;
}

void CSetDialog::OnTabChange(NMHDR*, LRESULT* result) {
  const int tab = SelectedTab(hwnd, kDesktopTabs);
  if (tab >= 0) ShowPage(static_cast<uint32_t>(tab));
  if (result) *result = 0;
}

// ---- the buttons of the pages ----

void CSetDialog::OnBellTest() {
  SetState& set = GetSetState();
  // The beep sounds while the typed values are lent to the session state; both old values are put
  // back, so the test sets nothing.
  const int frequency = set.bellFrequency, duration = set.bellDuration;
  set.bellFrequency = SpinValue(kBellFrequency);
  set.bellDuration = SpinValue(kBellDuration);
  MessageBeep(0);
  set.bellFrequency = frequency;
  set.bellDuration = duration;
}

void CSetDialog::OnAddPathFolder() {
  std::u16string folder;
  if (!App().BrowseForFolder(folder) || folder.empty()) return;
  HWND field = ::vorn::GetDlgItem(hwnd, kPathEdit);
  std::u16string text = ItemTextOf(hwnd, kPathEdit);
  DWORD start = 0, end = 0;
  SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // With "C:\Data" in the field and "C:\Forms" chosen, the path becomes "C:\Data;C:\Forms"; when
  // the whole text is selected, the folder replaces it. A ";" or "," already at the end is not
  // doubled.
  const bool wholeSelected = !text.empty() && start == 0 && end >= text.size();
  if (text.empty() || wholeSelected) {
    text = folder;
  } else {
    if (text.back() != u';' && text.back() != u',') text += u';';
    text += folder;
  }
  // A joined path longer than kPathLength is not cut in the middle of a folder name: the chosen
  // folder takes the whole field.
  if (text.size() > kPathLength) text = folder;
  SetWindowTextW(field, text.c_str());
  // Setting the text clears the edit control's modified flag, so it is raised by hand to mark the
  // change.
  SendMessageW(field, EM_SETMODIFY, 1, 0);
}

void CSetDialog::OnProgramFile() {
  CFileTypeList kinds;
  kinds.Add(static_cast<FileKind>(60));
  const std::u16string name = ChooseFileOfKinds(hwnd, std::u16string(ResourceString(kProgramFileTitle)), kinds, false);
  if (!name.empty()) SetDlgItemTextW(hwnd, kEditorEdit, name.c_str());
  ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kEditorEdit));
}

void CSetDialog::OnLogFile() {
  CFileTypeList kinds;
  kinds.Add(static_cast<FileKind>(84));
  const std::u16string name = ChooseFileOfKinds(hwnd, u"Select error log file", kinds, false);
  if (!name.empty()) SetDlgItemTextW(hwnd, kErrorLogEdit, name.c_str());
}

void CSetDialog::OnTemplateFile() {
  CFileTypeList kinds;
  kinds.Add(static_cast<FileKind>(27));
  kinds.Add(static_cast<FileKind>(26));
  const std::u16string name = ChooseFileOfKinds(hwnd, u"Select HTML error template file", kinds, false);
  if (!name.empty()) SetDlgItemTextW(hwnd, kErrorPageEdit, name.c_str());
}

// The save dialog asks before replacing a file only when the alternate
// file is to be overwritten: SAFETY follows the choice while it runs.
void CSetDialog::OnAlternateFile() {
  SetState& set = GetSetState();
  const int safety = set.switches[kSetSafety];
  set.switches[kSetSafety] = IsItemChecked(hwnd, kOverwriteRadio);
  CFileTypeList kinds;
  kinds.Add(static_cast<FileKind>(64));
  std::u16string name;
  try {
    name = ChooseFileOfKinds(hwnd, u"", kinds, true, set.switches[kSetSafety] != 0);
  } catch (...) {
    set.switches[kSetSafety] = safety;
    throw;
  }
  set.switches[kSetSafety] = safety;
  if (!name.empty()) SetDlgItemTextW(hwnd, kAlternateEdit, name.c_str());
}

void CSetDialog::OnComponentTypes() {
  // The tables' choices (mode 1), through the builders the designers register.
  std::u16string unused;
  try {
    RunNamedPropertyBuilder(u"RunComponentTypesDialog", 1, unused, nullptr, hwnd);
  } catch (const RuntimeError& error) {
    ShowErrorText(error.number, error.argument);
  }
}

void CSetDialog::OnLookIn() {
  // Two combo notifications land here. While the list is open they are ignored, so that moving
  // through its rows does not act yet; with the list closed the selection is taken as made.
  if (combo.SendMessage(CB_GETDROPPEDSTATE)) return;
  OnSelectionChanged();
}

// ---- apply ----

void CSetDialog::ApplyAlternate() {
  DeviceVariable& alternate = DeviceVariables().AlternateDevice;
  const std::u16string name = TrimBlanks(ItemTextOf(hwnd, kAlternateEdit));
  const bool overwrite = IsItemChecked(hwnd, kOverwriteRadio) != 0;
  // The file open now under the same name stays open: reopening it for
  // overwriting would lose what was written to it.
  const std::u16string open = GetPrintDriverName(alternate);
  // With "OUT.TXT" open and " out.txt" typed, the trimmed names are equal without regard to case,
  // and the file stays open. An empty name cannot count as the same: a file that is open is then
  // closed and no other is opened.
  const bool same = !open.empty() && EqualNoCase(open, name);
  if (!same) ClosePrintDriver(alternate);
  WriteSettingString(kValueSection, u"ALTERNATE", name);
  SetDesktopLogFileOverwrite(overwrite ? 1 : 0);
  ApplyOnOffSetting(kSetAlternate, IsItemChecked(hwnd, kAlternateBox));
  if (same || name.empty()) return;
  try {
    OpenAlternateFile(name, !overwrite);
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
  }
}

void CSetDialog::ApplyLanguage() {
  const int chosen = static_cast<int>(SendDlgItemMessageW(hwnd, kLanguageCombo, CB_GETCURSEL, 0, 0));
  if (chosen < 0) return;  // nothing chosen: the language stays
  // Row 0 stands for no fixed language: the setting is removed, and the message appears without a
  // comparison with the current language.
  if (chosen == 0) {
    RemoveSetting(kValueSection, u"Language");
    AppMessageBox(ResourceString(kLanguageChangedMessage), u"", MB_OK | MB_ICONASTERISK);
    return;
  }
  // The chosen row serves as the index in the resource list, because FillTextList added the texts
  // in that order. The test after it stops a row beyond the list and a text too short to hold a
  // two-character code.
  const std::vector<std::u16string> list = ResourceTextList(kLanguageList);
  if (static_cast<size_t>(chosen) >= list.size() || list[static_cast<size_t>(chosen)].size() < 2) return;
  const std::u16string code = list[static_cast<size_t>(chosen)].substr(0, 2);
  const std::u16string current = App().LanguageCode();
  if (current.size() >= 2 && current.compare(0, 2, code) == 0) return;
  if (CTheApp* app = TheApp()) app->language = code;
  WriteSettingString(kValueSection, u"Language", code);
  AppMessageBox(ResourceString(kLanguageChangedMessage), u"", MB_OK | MB_ICONASTERISK);
}

void CSetDialog::ApplyErrorHandling() {
  const int action = static_cast<int>(SendDlgItemMessageW(hwnd, kErrorActionCombo, CB_GETCURSEL, 0, 0));
  if (action >= 0) {
    SetErrorHandlingErrorAction(action);
    // The app takes the action as the setting gives it back, not the combo's row, so the running
    // app and the setting agree.
    App().SetErrorAction(GetErrorHandlingErrorAction());
  }
  const std::u16string log = ItemTextOf(hwnd, kErrorLogEdit);
  SetErrorHandlingErrorLogFile(log);
  // The setting keeps the empty text, while the running app gets "VornErr.log" as its file.
  App().SetErrorLogFile(log.empty() ? std::u16string(u"VornErr.log") : log);
  SetErrorHandlingErrorLogMaxSize(SpinValue(kErrorLogSize));
  // The floor of 0 has to come before the cast: -1 as uint32_t would be 4294967295.
  App().SetErrorLogMaxSizeKb(static_cast<uint32_t>(std::max(0, GetErrorHandlingErrorLogMaxSize())));
  const std::u16string page = ItemTextOf(hwnd, kErrorPageEdit);
  SetErrorHandlingErrorHtmFile(page);
  if (CTheApp* app = TheApp()) {
    AccessorValue value;
    value.text = page;
    app->ErrorHtmFile(value, true);
  }
}

bool CSetDialog::Apply() {
  // Both checks come before the first option is applied, and a false keeps the dialog open in
  // OnOK. After them a refused value does not stop the run: it shows its message, keeps its old
  // setting, and the options after it are still applied.
  if (!aliases_.Add()) return false;
  if (!SpinsInRange()) return false;
  SetState& set = GetSetState();
  SetDesktopCurrentTab(std::max(0, SelectedTab(hwnd, kDesktopTabs)));
  // 1: the desktop's start-up preferences.
  for (int item : {422, 436, 430, 431, 434, 433}) ApplyPreference(hwnd, item);
  // 2: the recent lists.
  RecentFiles().SetListSize(SpinValue(kRecentFilesSpin));
  RecentProjects().SetListSize(SpinValue(kRecentProjectsSpin));
  // 3: the program editor.
  ApplyValueText(u"EDITOR", ItemTextOf(hwnd, kEditorEdit));
  // 4: what the navigator shows.
  bool refreshNavigator = false;
  // The comparison must precede ApplyPreference: afterwards the getter would already give the new
  // state, and the change that calls for a navigator refresh would go unnoticed. The backup box
  // below follows the same order.
  if (IsItemChecked(hwnd, 441) != GetDesktopShowSystemTables()) {
    ApplyPreference(hwnd, 441);
    refreshNavigator = true;
  }
  if (IsItemChecked(hwnd, kBackupBox) != GetDesktopShowBackupFiles()) refreshNavigator = true;
  ApplyPreference(hwnd, kBackupBox);
  // 5: the data and viewer preferences.
  for (int item : {443, 444, 470, 471, 472}) ApplyPreference(hwnd, item);
  // 6: the search path, written and taken back from the settings.
  const std::u16string path = ItemTextOf(hwnd, kPathEdit);
  WriteSettingString(kValueSection, u"PATH", path);
  ApplyTextCommandSetting(u"PATH", path, u"");
  // 7: the alternate output.
  ApplyAlternate();
  // 8: the international options; DATE before MARK, which it resets.
  ApplyCharacter(hwnd, kSeparatorEdit, u"SEPARATOR", set.separator);
  ApplyCharacter(hwnd, kPointEdit, u"POINT", set.point);
  const int left = IsItemChecked(hwnd, kCurrencyLeft);
  ApplyOnOffSetting(kSetCurrency, left);
  WriteSettingString(kOnOffSection, u"CURRENCY", left ? u"LEFT" : u"RIGHT");
  const std::u16string symbol = ItemTextOf(hwnd, kCurrencyEdit);
  if (symbol.empty()) {
    WriteSettingString(kValueSection, u"CURRENCY", u"");
  } else {
    // A symbol with a blank at either end is stored inside quotes, so that the blank stays visible
    // in the setting; the session gets the bare text.
    const bool quoted = symbol.front() == u' ' || symbol.back() == u' ';
    ApplyValueText(u"CURRENCY", symbol, quoted ? u"\"" + symbol + u"\"" : symbol);
  }
  ApplyOnOffBox(hwnd, kCenturyBox);
  const int chosen = std::max(0, static_cast<int>(SendDlgItemMessageW(hwnd, kDateCombo, CB_GETCURSEL, 0, 0)));
  ApplyValueText(u"DATE", kDateFormats[chosen]);
  const std::u16string mark = ItemTextOf(hwnd, kMarkEdit);
  // With an empty field the separator is read after DATE has been applied, so it is the one that
  // came with the format; a typed mark overrides it.
  ApplyValueText(u"MARK", mark.empty() ? std::u16string(1, set.dateSeparator) : mark.substr(0, 1));
  ApplyOnOffBox(hwnd, 253);
  set.switches[kSetLock] = IsItemChecked(hwnd, kLockBox);
  WriteOnOff(kSetLock, set.switches[kSetLock]);
  // 9: the table options; a new refresh interval restarts the frame timer.
  const int refresh = SpinValue(kRefreshSpin);
  ApplyValueNumber(u"REFRESH", refresh, 0, NumberText(refresh));
  KillFrameTimer();
  // The state is asked, not the field, so a refused REFRESH goes on with the state's interval. An
  // interval of 0 leaves the timer stopped.
  if (set.refresh != 0) StartFrameTimer();
  ApplyOnOffBox(hwnd, 255);
  ApplyValueNumber(u"REPROCESS", SpinValue(313), 0, NumberText(SpinValue(313)));
  const bool tazra = IsItemChecked(hwnd, kTazraRadio) != 0;
  set.dbType = tazra ? kDbTypeTazra : kDbTypeCantrix;
  WriteSettingString(kValueSection, u"DBTYPE", tazra ? u"TAZRA" : u"CANTRIX");
  ApplyValueNumber(u"IBLOCK", SpinValue(316), 0, NumberText(SpinValue(316)));
  ApplyValueNumber(u"MBLOCK", SpinValue(318), 0, NumberText(SpinValue(318)));
  // 10: the switches of tables and data entry.
  for (int item : {270, 250, 252, 249, 251, 256, 275, 276, 277}) ApplyOnOffBox(hwnd, item);
  // 11: type-ahead, the bell, the epoch, full paths.
  ApplyValueNumber(u"TYPEAHEAD", SpinValue(kTypeAheadSpin), 0, NumberText(SpinValue(kTypeAheadSpin)));
  ApplyOnOffBox(hwnd, kBellBox);
  const int frequency = SpinValue(kBellFrequency), duration = SpinValue(kBellDuration);
  ApplyValueNumber(u"BELL", frequency, duration, NumberText(frequency) + u"," + NumberText(duration));
  ApplyValueNumber(u"EPOCH", SpinValue(239), 0, NumberText(SpinValue(239)));
  ApplyOnOffBox(hwnd, 269);
  // 12: sessions and the label wizard.
  ApplyPreference(hwnd, kSessionsBox);
  ApplyPreference(hwnd, 432);
  // 13: the programming options.
  ApplyValueNumber(u"DECIMALS", SpinValue(345), 0, NumberText(SpinValue(345)));
  ApplyValueNumber(u"PRECISION", SpinValue(344), 0, NumberText(SpinValue(344)));
  ApplyValueNumber(u"MARGIN", SpinValue(343), 0, NumberText(SpinValue(343)));
  for (int item : {278, 346, 347, 362, 363, 360, 361}) ApplyOnOffBox(hwnd, item);
  // 14: the source aliases.
  aliases_.Save();
  ApplyPreference(hwnd, 443);
  if (refreshNavigator) RefreshNavigator();
  // 15, 16: the language and the error handling.
  ApplyLanguage();
  ApplyErrorHandling();
  return true;
}

void CSetDialog::OnApplyButton() { Apply(); }

void CSetDialog::OnOK() {
  // After a failed check the dialog stays open. The capture below has to follow Apply to take in
  // the new values; the Apply button alone does not capture them.
  if (!Apply()) return;
  // Data sessions made from now on start from these settings.
  data::CaptureStartupSettings();
  RefreshNavigator();
  EndDialog(IDOK);
  if (HWND active = GetActiveWindow()) {
    ::vorn::InvalidateRect(active, nullptr, kTrue);
    ::vorn::UpdateWindow(active);
  }
}

// Cancel takes back nothing that the Apply button has already written.
void CSetDialog::OnCancel() {
  ApplyCurrentLocation();
  EndDialog(IDCANCEL);
}

void ShowDesktopProperties() {
  // The focus is noted before the dialog takes it. Its window may be gone by the time the dialog
  // ends, so it is tested before the focus goes back.
  HWND focus = GetFocus();
  CSetDialog dialog(CWnd::FromHandle(GetActiveWindow()));
  dialog.DoModal();
  if (focus && IsWindow(focus)) ::vorn::SetFocus(focus);
}

namespace {

void OpDesktopProperties() {
  if (!MainFrame()) RefuseWithoutFrame();
  ShowDesktopProperties();
  // The restart point lies just past this instruction: with the opcode at offset 100 and a table
  // length of 3 it is 103. The program counter must still stand on this opcode, which selects the
  // length.
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
}

}  // namespace

void RegisterDesktopProperties() { RegisterOpcodeHandler(OP_SET, OpDesktopProperties); }

}  // namespace vorn
