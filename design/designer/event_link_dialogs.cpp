/*
 * Runs two modal dialogs that give their answers through references held from the constructor on,
 * so the caller's variables must outlive the dialog. The edit dialog fills its object list on
 * opening, refills its event list at each change of object and reads both selections back when
 * confirmed. The unlink dialog shows one flat list and turns its selected rows into flags. Object
 * rows and unlink rows carry their index in the source vector as item data, which leads back to
 * the entry wherever the row stands.
 */
#include "design/designer/event_link_dialogs.h"

#include "design/dialogs/dialog_items.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/member_enum.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kLinkTitle = 33136;
constexpr int kMinimumEventHeight = 13;

// Answers 0 for kHandlerNone and for other kinds not named here.
UINT GlyphOfHandler(int kind) {
  switch (kind) {
    case kHandlerCodeblock: return kGlyphCodeblockLinked;
    case kHandlerRoutine: return kGlyphMethodLinked;
    case kHandlerMissingRoutine: return kGlyphOutsideRoutine;
    default: return 0;
  }
}

}  // namespace

const MessageMapEntry CEventEditDialog::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kEventObjectList, CEventEditDialog::FillEvents),
    VORN_CONTROL(LBN_DBLCLK, kEventNameList, CEventEditDialog::OnOK),
    VORN_COMMAND(kEventHelpButton, CEventEditDialog::OnHelpButton),
};
const MessageMap CEventEditDialog::messageMap{"CEventEditDialog", &CDialog::messageMap,
                                              CEventEditDialog::messageEntries};

// Null and an empty caption are different cases: captionGiven is true for an empty one too, which
// changes the window title and the help context.
CEventEditDialog::CEventEditDialog(ISupports* shown, ISupports*& objectOut, std::u16string& eventOut,
                                   const std::u16string* given)
    : CDialog(kEventEditTemplate, nullptr), object(shown), outObject(objectOut), outEvent(eventOut),
      caption(given ? *given : std::u16string()), captionGiven(given != nullptr) {}

bool CEventEditDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  events.SubclassDlgItem(kEventNameList, this);
  events.SetItemHeight(kMinimumEventHeight);
  if (object) {
    MarkChildProperties(object, true);  // the controls the program gave it count as its children
    CollectObjectNames(object, names, objects);
  }
  HWND list = ::vorn::GetDlgItem(hwnd, kEventObjectList);
  for (size_t i = 0; i < names.size(); ++i) {
    // A sorted list box may insert the name at another row than i, so the row number cannot stand
    // in for the index into names and objects.
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].c_str()));
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  // Setting the selection by message sends no LBN_SELCHANGE, so the first object's events have to
  // be filled in by hand.
  FillEvents();
  if (captionGiven) {
    SetWindowTextW(hwnd, std::u16string(ResourceString(kLinkTitle)).c_str());
    SetDlgItemTextW(hwnd, kEventCaptionText, caption.c_str());
  }
  ::vorn::SetFocus(list);
  CenterWindow();
  // False tells the dialog manager that the focus has been set already; true would let it move the
  // focus to its default control.
  return false;
}

void CEventEditDialog::FillEvents() {
  HWND list = ::vorn::GetDlgItem(hwnd, kEventObjectList);
  HWND eventList = ::vorn::GetDlgItem(hwnd, kEventNameList);
  // Drawing is off while the list is emptied and refilled, so the rows do not flicker. There is no
  // early return below, which makes sure it is turned on again; with no valid object the list
  // stays empty.
  SendMessageW(eventList, WM_SETREDRAW, 0, 0);
  SendMessageW(eventList, LB_RESETCONTENT, 0, 0);
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  const LRESULT index = at < 0 ? -1 : SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  if (index >= 0 && static_cast<size_t>(index) < objects.size()) {
    std::vector<std::u16string> eventNames;
    std::vector<int> kinds;
    ListEventHandlerNames(objects[static_cast<size_t>(index)], eventNames, &kinds);
    for (size_t i = 0; i < eventNames.size(); ++i) {
      const LRESULT item = SendMessageW(eventList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(eventNames[i].c_str()));
      // The glyph number travels as the row's item data. If kinds came back shorter than
      // eventNames, the rows beyond its end count as having no handler.
      SendMessageW(eventList, LB_SETITEMDATA, static_cast<WPARAM>(item),
                   static_cast<LPARAM>(GlyphOfHandler(i < kinds.size() ? kinds[i] : kHandlerNone)));
    }
    SendMessageW(eventList, LB_SETCURSEL, 0, 0);
  }
  SendMessageW(eventList, WM_SETREDRAW, 1, 0);
  ::vorn::InvalidateRect(eventList, nullptr, 1);
}

void CEventEditDialog::OnOK() {
  HWND list = ::vorn::GetDlgItem(hwnd, kEventObjectList);
  HWND eventList = ::vorn::GetDlgItem(hwnd, kEventNameList);
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  const LRESULT index = at < 0 ? -1 : SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  // Without a valid selection the object is null and the event name empty, yet the dialog still
  // ends with IDOK. A caller has to check both values besides the result.
  outObject = index >= 0 && static_cast<size_t>(index) < objects.size() ? objects[static_cast<size_t>(index)] : nullptr;
  const LRESULT chosen = SendMessageW(eventList, LB_GETCURSEL, 0, 0);
  outEvent = chosen < 0 ? std::u16string() : ListBoxItemText(eventList, static_cast<int>(chosen));
  EndDialog(IDOK);
}

// Cancelling leaves outObject and outEvent as the caller set them, because OnOK is the one place
// that writes to them.
intptr_t EditEventLink(ISupports* object, ISupports*& outObject, std::u16string& outEvent,
                       const std::u16string* caption) {
  auto* dialog = new CEventEditDialog(object, outObject, outEvent, caption);
  const intptr_t result = dialog->DoModal();
  delete dialog;
  return result;
}

const MessageMapEntry CEventUnlinkDialog::messageEntries[] = {
    VORN_CONTROL(LBN_DBLCLK, kEventNameList, CEventUnlinkDialog::OnOK),
    VORN_COMMAND(kEventHelpButton, CEventUnlinkDialog::OnHelpButton),
};
const MessageMap CEventUnlinkDialog::messageMap{"CEventUnlinkDialog", &CDialog::messageMap,
                                                CEventUnlinkDialog::messageEntries};

CEventUnlinkDialog::CEventUnlinkDialog(const std::vector<std::u16string>& linked, std::vector<int>& chosen,
                                       const std::u16string& given)
    : CDialog(kEventUnlinkTemplate, nullptr), names(linked), flags(chosen), caption(given) {}

bool CEventUnlinkDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND list = ::vorn::GetDlgItem(hwnd, kEventNameList);
  for (size_t i = 0; i < names.size(); ++i) {
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].c_str()));
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  if (!caption.empty()) SetDlgItemTextW(hwnd, kEventCaptionText, caption.c_str());
  CenterWindow();
  // Here no focus was set by hand, so true leaves the choice to the dialog manager.
  return true;
}

void CEventUnlinkDialog::OnOK() {
  HWND list = ::vorn::GetDlgItem(hwnd, kEventNameList);
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  // Flags grow to the number of names and are not reset: an entry that was 1 on entry stays 1 even
  // if its row is not selected. With three names, empty flags and the second row chosen, the
  // result is 0, 1, 0.
  if (flags.size() < names.size()) flags.resize(names.size(), 0);
  for (int i = 0; i < count; ++i) {
    // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and LB_ERR (-1)
    // on failure, so this test skips the last two.
    if (SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
    const LRESULT index = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    if (index >= 0 && static_cast<size_t>(index) < flags.size()) flags[static_cast<size_t>(index)] = 1;
  }
  EndDialog(IDOK);
}

intptr_t UnlinkEvents(const std::vector<std::u16string>& names, std::vector<int>& flags,
                      const std::u16string& caption) {
  CEventUnlinkDialog dialog(names, flags, caption);
  return dialog.DoModal();
}

}  // namespace vorn
