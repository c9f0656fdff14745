/*
 * Keeps a form's stored properties and carries changes over to its window. An accessor called with
 * set false only reads; with set true it checks, stores and then, where the property allows it,
 * updates an open window. Values live in two places: flag bits, texts and handles in this object,
 * and those that window creation needs in the owner's FormWindowValues. Rowset notices come in
 * through notifiee_ and reach Notify, which turns them into form events. The record methods work
 * on the selected work area and do not go through rowset_.
 */
#include "forms/language/form_ag.h"
#include "engine/interp/error_numbers.h"
#include "forms/core/form_window_services.h"
#include "forms/core/icon_text.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "forms/core/control_base.h"
#include "data/objects/rowset_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/events.h"
#include "html/web/page_writer.h"
#include "forms/language/form_object.h"
#include "forms/menus/form_menu_services.h"
#include "forms/language/form_props.h"
#include "forms/core/form_window.h"
#include "forms/core/form_window_base.h"
#include "forms/language/form_refresh.h"
#include "host/framework/win_app.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kErrorNotAWindow = 134, kErrorWhileOpen = 142, kErrorNoPopup = 143,
                   kErrorNoFolder = 210;
constexpr FileKind kHelpFileKind = 92;
constexpr int32_t kEventCanNavigate = 30;

}  // namespace

// The inner objects forward QueryInterface and counting to this one, so their back pointers must
// be set before a caller can get hold of them.
CFormAg::CFormAg(CFormObject* owner) : owner_(owner) {
  notifiee_.owner = this;
  htmlProps_.owner = this;
  htmlImage_.owner = this;
}

CFormAg::~CFormAg() {
  if (background_) DeleteObject(background_);
  // Ends the form's own registration and gives back its reference first. The loop then needs a
  // single Unadvise per rowset left, whatever its count, because ListenTo advises once per entry.
  Unregister();
  // The rowsets of links that outlive the form no longer tell it.
  for (auto& [rowset, count] : heard_) rowset->Unadvise(&notifiee_);
  heard_.clear();
}

// Registrations for one rowset share a single Advise. If the form and two dataLinks name the same
// rowset, the count reaches 3 after one Advise; three calls of StopListeningTo take it to 2, 1 and
// 0, and the last one unadvises.
void CFormAg::ListenTo(data::CRowset* rowset) {
  if (rowset && heard_[rowset]++ == 0) rowset->Advise(&notifiee_, false);
}

void CFormAg::StopListeningTo(data::CRowset* rowset) {
  auto it = rowset ? heard_.find(rowset) : heard_.end();
  if (it == heard_.end() || --it->second > 0) return;
  // Erased before Unadvise, so that a call coming back into the form meanwhile finds no
  // registration.
  heard_.erase(it);
  rowset->Unadvise(&notifiee_);
}

// Hands out pointers without adding a reference; a caller that keeps one must count it itself.
ISupports* CFormAg::QueryInterface(int id) {
  switch (id) {
    case kIidFormAggregateProps: return this;
    case 205: return &htmlProps_;
    case kIidRenderHtmlImage: return &htmlImage_;
    case kIidRowSetNotifiee: return &notifiee_;
    default: return nullptr;
  }
}
// There is no count of its own here: a reference to the aggregate, or to one of its inner objects,
// keeps the owning form object alive.
uint32_t CFormAg::AddRef() { return owner_->AddRef(); }
uint32_t CFormAg::Release() { return owner_->Release(); }

bool CFormAg::Running() const { return owner_->Running(); }
HWND CFormAg::Handle() const { return owner_->Handle(); }

// Setters call this before they store, so error 142 leaves the old value in place. A form in
// design, or one without a window, passes.
void CFormAg::RefuseWhileRunningWithWindow() const {
  if (owner_->RunningWithWindow()) ThrowRuntimeError(kErrorWhileOpen);
}

bool CFormAg::ShowSpeedTip(bool on, bool set) {
  const bool stored = StoreBitA(kShowSpeedTip, on, set);
  // Comes after the store because the call receives the form and not the new value.
  if (set) ActivateToolTips(*owner_);
  return stored;
}

// With set false, the on argument is ignored. bitsA_ starts as 0x0C (kShowSpeedTip and
// kClientEdge): storing kTopMost makes it 0x0D, and clearing kClientEdge then makes it 0x05.
bool CFormAg::StoreBitA(uint8_t bit, bool on, bool set) {
  if (set) bitsA_ = on ? (bitsA_ | bit) : (bitsA_ & ~bit);
  return BitA(bit);
}
bool CFormAg::StoreBitB(uint8_t bit, bool on, bool set) {
  if (set) bitsB_ = on ? (bitsB_ | bit) : (bitsB_ & ~bit);
  return BitB(bit);
}

// Window handles have 32 significant bits, so the narrowing loses nothing. The answer is 0 while
// the form has no window.
int32_t CFormAg::HWnd() { return static_cast<int32_t>(reinterpret_cast<intptr_t>(Handle())); }
int32_t CFormAg::HWndClient() {
  HWND client = Handle() ? GetWindow(Handle(), GW_CHILD) : nullptr;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(client));
}

// Only a running window is restacked at once. Otherwise the bit waits until StyleInputsOf reads it
// for a new window, where a subform ignores it. The zeros passed as place and size are ignored
// because of the NOMOVE and NOSIZE flags.
bool CFormAg::TopMost(bool value, bool set) {
  StoreBitA(kTopMost, value, set);
  if (set && owner_->RunningWithWindow())
    SetWindowPos(Handle(), value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  return BitA(kTopMost);
}

bool CFormAg::ClientEdge(bool value, bool set) {
  StoreBitA(kClientEdge, value, set);
  if (set && Handle()) {
    if (HWND view = GetWindow(Handle(), GW_CHILD)) {
      const LONG ex = GetWindowLongW(view, GWL_EXSTYLE);
      SetWindowLongW(view, GWL_EXSTYLE, value ? (ex | WS_EX_CLIENTEDGE) : (ex & ~static_cast<LONG>(WS_EX_CLIENTEDGE)));
      // Windows caches the frame, so the changed extended style shows only after SWP_FRAMECHANGED
      // has it worked out again.
      SetWindowPos(view, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
  }
  return BitA(kClientEdge);
}

// The bit has its effect when StyleInputsOf reads it for a new window, hence the refusal while one
// is running.
bool CFormAg::ContextHelp(bool value, bool set) {
  if (set) RefuseWhileRunningWithWindow();
  return StoreBitA(kContextHelp, value, set);
}

bool CFormAg::SmallTitle(bool value, bool set) {
  if (set) RefuseWhileRunningWithWindow();
  return StoreBitB(kSmallTitle, value, set);
}

int32_t CFormAg::Metric(int32_t value, bool set) {
  if (set) {
    RefuseWhileRunningWithWindow();
    metric_ = value;
    owner_->Window()->SetMetric(value);
  }
  return metric_;
}

void CFormAg::Unregister() {
  if (!rowset_) return;
  // Has to run while rowset_ still holds its reference, since the last registration to end calls
  // into the rowset.
  StopListeningTo(data::RowsetOf(rowset_));
  // Cleared before the release: the last reference may end the rowset,
  // whose closing may reach back into the form.
  ISupports* rowset = rowset_;
  rowset_ = nullptr;
  rowset->Release();
}

// Assigning null just ends the link. The form holds one reference through rowset_, which
// Unregister gives back; the pointer answered is lent, with no reference added.
ISupports* CFormAg::Rowset(ISupports* value, bool set) {
  if (set) {
    Unregister();
    if (value) {
      data::CRowset* rowset = data::RowsetOf(value);
      if (!rowset) ThrowRuntimeError(kErrorNotARowset);
      ListenTo(rowset);
      value->AddRef();
      rowset_ = value;
    }
  }
  return rowset_;
}

// An empty text clears the value without a search. A name that resolves to nothing throws before
// the store, so the former help file stays.
std::u16string CFormAg::HelpFile(std::u16string_view value, bool set) {
  FormWindowValues& v = owner_->Values();
  if (set) {
    if (value.empty()) {
      v.helpFile.clear();
    } else {
      const std::u16string resolved =
          ResolveFileName(kHelpFileKind, value, kResolveSearchPath | kResolveMayBeMissing);
      if (resolved.empty()) ThrowRuntimeError(kErrorFileMissing, value);
      v.helpFile = resolved;
    }
  }
  return v.helpFile;
}

std::u16string CFormAg::HelpId(std::u16string_view value, bool set) {
  if (set) owner_->Values().helpId = std::u16string(value);
  return owner_->Values().helpId;
}

int32_t CFormAg::PageNo(int32_t value, bool set) {
  CDefWind* window = owner_->Window();
  if (set) {
    if (Running() && (value < 0 || value > 255)) ThrowRuntimeError(kErrorValueOutOfRange);
    // Reached with an unchecked value only in design, where the low byte counts: 256 becomes page
    // 0 and -1 becomes page 255.
    const int page = value & 0xFF;
    // Setting the page already shown does nothing, which spares a refresh.
    if (page != window->PageNo()) {
      window->SetPageNo(page);
      if (!Running()) window->CloseDropDowns();
      RefreshPage(*owner_);
    }
  }
  return window->PageNo();
}

// Read when the window is made: CreateFormWindow makes a running form an MDI child only if mdi is
// on and hWndParent is null.
bool CFormAg::Mdi(bool value, bool set) {
  FormWindowValues& v = owner_->Values();
  if (set) {
    RefuseWhileRunningWithWindow();
    v.mdi = value;
    // A designed form stays a child of the main frame whatever mdi holds.
    v.mainFrameChild = value || !Running();
  }
  return v.mdi;
}

// When this is off and smallTitle is off too, CreateTopLevelWindow gives the window an owner:
// hWndParent, or else the hidden owner window.
bool CFormAg::ShowTaskBarButton(bool value, bool set) {
  if (set) {
    RefuseWhileRunningWithWindow();
    owner_->Values().showTaskBarButton = value;
  }
  return owner_->Values().showTaskBarButton;
}

// The checks go from MDI form to running window to valid handle, and each throws before anything
// is stored. CreateTopLevelWindow tests the handle again, because that window may be gone by the
// time the form opens.
int32_t CFormAg::HWndParent(int32_t value, bool set) {
  FormWindowValues& v = owner_->Values();
  if (set) {
    if (v.mdi) ThrowRuntimeError(kErrorNotOnMdiForm);
    RefuseWhileRunningWithWindow();
    HWND handle = reinterpret_cast<HWND>(static_cast<intptr_t>(value));
    if (handle && !IsWindow(handle)) ThrowRuntimeError(kErrorNotAWindow);
    HWND present = Handle() ? GetParent(Handle()) : nullptr;
    if (handle != present) v.hWndParent = handle;
  }
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(v.hWndParent));
}

bool CFormAg::Enabled(bool value, bool set) {
  FormWindowValues& v = owner_->Values();
  if (set) {
    v.styleBits = value ? (v.styleBits | kStyleEnabled) : (v.styleBits & ~kStyleEnabled);
    // A window not yet made gets the state from CreateFormWindow, which reads the same bit.
    if (owner_->RunningWithWindow()) EnableWindow(Handle(), value);
  }
  return v.styleBits & kStyleEnabled;
}

ISupports* CFormAg::PopupMenu(ISupports* value, bool set) {
  if (set) {
    // Tested before the store, so an object of another kind leaves the present menu in place. Null
    // passes and removes the menu.
    if (value && !value->QueryInterface(kIidPopupMenuProps)) ThrowRuntimeError(kErrorNoPopup);
    popupMenu_ = value;
    // A form with a window takes the popup's keys at once (and drops the
    // keys of the one it had).
    if (CDefWind* window = owner_->Window(); window && window->hwnd) RegisterFormMenuKeys(window);
  }
  return popupMenu_;
}

// Just the bit changes here, as in Minimize; StyleInputsOf passes styleBits on when the next
// window is made.
bool CFormAg::Maximize(bool value, bool set) {
  FormWindowValues& v = owner_->Values();
  if (set) v.styleBits = value ? (v.styleBits | kStyleMaximize) : (v.styleBits & ~kStyleMaximize);
  return v.styleBits & kStyleMaximize;
}

bool CFormAg::Minimize(bool value, bool set) {
  FormWindowValues& v = owner_->Values();
  if (set) v.styleBits = value ? (v.styleBits | kStyleMinimize) : (v.styleBits & ~kStyleMinimize);
  return v.styleBits & kStyleMinimize;
}

// The new icon is read before the old one goes, so that a text that cannot
// be loaded leaves the form with its icon.
std::u16string CFormAg::Icon(std::u16string_view value, bool set) {
  if (set) {
    FormWindowValues& v = owner_->Values();
    HMODULE library = nullptr;
    HICON icon = value.empty() ? LoadIconW(CurrentResourceHandle(), reinterpret_cast<LPCWSTR>(uintptr_t{1}))
                               : LoadIconFromText(value, &library);
    if (v.icon) DestroyIcon(v.icon);
    if (v.iconLibrary) FreeLibrary(v.iconLibrary);
    v.icon = icon;
    v.iconLibrary = library;
    iconText_ = std::u16string(value);
    if (HWND hwnd = Handle()) {
      // Asked before hiding, because a hidden window loses the focus. SW_SHOWNA brings the window
      // back without activating it, so a form that lacked the focus does not take it.
      const bool focused = GetFocus() == hwnd;
      ShowWindow(hwnd, SW_HIDE);
      ShowWindow(hwnd, focused ? SW_SHOW : SW_SHOWNA);
    }
  }
  return iconText_;
}

HICON CFormAg::IconHandle() const { return owner_->Values().icon; }

// As with the icon, the old image stays until the new one has been read.
std::u16string CFormAg::Background(std::u16string_view value, bool set) {
  if (set) {
    HBITMAP image = LoadBackgroundBitmap(value);
    if (background_) DeleteObject(background_);
    background_ = image;
    backgroundText_ = std::u16string(value);
    // The window paints the image under its controls from now on.
    if (CDefFormWind* window = owner_->FormWindow()) window->SetBackgroundImage(image ? backgroundText_ : u"");
    // The children are included because the image also lies behind the controls.
    if (HWND hwnd = Handle()) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  return backgroundText_;
}

int32_t CFormAg::GridLineWidth(int32_t value, bool set) {
  if (set) {
    // A running form refuses a negative width; in design it is raised to 0, so -3 is stored as 0.
    if (Running() && value < 0) ThrowRuntimeError(kErrorValueOutOfRange);
    gridLineWidth_ = std::max(value, 0);
  }
  return gridLineWidth_;
}

std::u16string CFormAg::FileViewerInfo(std::u16string_view value, bool set) {
  // The window's own viewer information: what the viewers set there is
  // what the property reads.
  CDefFormWind* window = owner_->FormWindow();
  if (set) window->SetViewerInfoText(value);
  return window->ViewerInfoText();
}

ISupports* CFormAg::Elements() {
  CDefWind* window = owner_->Window();
  return window ? window->Elements() : nullptr;
}

std::u16string CFormAg::VirtualRoot(std::u16string_view value, bool set) {
  if (set) {
    // The new root goes in first because ApplyVirtualRoot reads the member; the old one is kept
    // for the way back. In design the root is stored without being tried.
    std::u16string previous = std::exchange(virtualRoot_, std::u16string(value));
    try {
      if (owner_->Running()) ApplyVirtualRoot();
    } catch (const RuntimeError&) {
      virtualRoot_ = std::move(previous);  // a root that cannot apply is not taken
      throw;
    }
  }
  return virtualRoot_;
}

void CFormAg::HtmlImage::RenderHTMLImage() {
  // Raises error 210 for a folder that is not there, before any of the image is written.
  owner->ApplyVirtualRoot();
  // Transparent pixels take the page's background: colorNormal's second colour.
  int32_t colour = -1;
  // Without a colour text the colour stays -1, which no parsed background replaces.
  if (const std::u16string& text = owner->owner_->Values().colorText; !text.empty()) {
    uint32_t foreground = 0, background = 0;
    ParseColorPair(text, foreground, background);
    colour = static_cast<int32_t>(background);
  }
  WriteImageToHtml(owner->backgroundText_, colour);
}

// With virtualRoot empty, a form file c:\web\a.x gives c:\web, which ends as C:\web; d:a.x gives
// d:, and a bare a.x gives the current folder.
void CFormAg::ApplyVirtualRoot() {
  std::u16string folder = virtualRoot_;
  if (folder.empty()) {
    const CDefFormWind* window = owner_->FormWindow();
    const std::u16string file = window ? window->FileName() : std::u16string();
    const size_t cut = file.find_last_of(u"\\/");
    if (cut != std::u16string::npos) folder = file.substr(0, cut);
    else if (file.size() >= 2 && file[1] == u':') folder = file.substr(0, 2);
  }
  std::u16string full;
  if (!MakeFullPath(folder.empty() ? std::u16string_view(u".") : std::u16string_view(folder), full))
    RaiseErrorArg(kErrorNoFolder, folder);
  RemoveTrailingSlash(full);
  if (full.size() >= 2 && full[1] == u':') full[0] = static_cast<char16_t>(std::towupper(full[0]));
  // Both tests come before SetDirectory, so a missing name, or one that belongs to a plain file,
  // leaves the work areas' folder as it was.
  const DWORD attributes = GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    RaiseErrorArg(kErrorNoFolder, full);
  // The work areas and the engine keep their folder in the host's form.
  data::CurrentWorkAreaSet().SetDirectory(Utf8ToUtf16(ResolveWindowsPath(full)));
}

// ---- methods ----

namespace {

// The table driver of the current work area, null when it holds no table.
data::CFenwaDriver* CurrentDriver() {
  // Looked up afresh on each call, since the current set and its selected area can change between
  // calls.
  data::CWorkAreaContext& set = data::CurrentWorkAreaSet();
  data::CFenwaDriver* driver = set.DriverOf(set.Selected());
  return driver && driver->IsOpen() ? driver : nullptr;
}

}  // namespace

// Answers true even when the selected area has no open table and nothing was done; AbandonRecord
// and SaveRecord do the same.
bool CFormAg::BeginAppend() {
  if (data::CFenwaDriver* driver = CurrentDriver()) driver->BeginAppendRecord();
  return true;
}

bool CFormAg::AbandonRecord() {
  if (data::CFenwaDriver* driver = CurrentDriver()) driver->AbandonRecord();
  return true;
}

// The controls' valid checks join with the edit controls that have them.
bool CFormAg::SaveRecord() {
  if (data::CFenwaDriver* driver = CurrentDriver()) driver->SaveRecord();
  return true;
}

bool CFormAg::IsRecordChanged() {
  data::CFenwaDriver* driver = CurrentDriver();
  return driver && driver->IsRecordChanged();
}

// The highest page a control stands on, and at least 1. Controls on pages 1 and 4 give 4, with the
// empty pages between them counted.
int32_t CFormAg::PageCount() {
  int32_t highest = 1;
  CDefWind* window = owner_->Window();
  for (int i = 0; i < window->ControlCount(); ++i)
    if (CPellanPanelObject* c = window->ControlAt(i)) highest = std::max<int32_t>(highest, c->PageNo());
  return highest;
}

bool CFormAg::Print(bool prompt) {
  CDefFormWind* window = owner_->FormWindow();
  return window && window->PrintForm(prompt);
}

bool CFormAg::SetFocus() {
  HWND hwnd = Handle();
  // Qualified because the member of the same name hides the free function. The answer tells that a
  // window exists, not that it took the focus.
  if (hwnd) ::vorn::SetFocus(hwnd);
  return hwnd != nullptr;
}

bool CFormAg::Refresh() {
  // This bit is on from the start, and while it is on the controls are not invalidated here.
  if (BitB(kRefreshAlways)) return true;
  CDefWind* window = owner_->Window();
  // Controls without a window are passed over. The others are only marked, background included,
  // and paint when their paint message comes.
  for (int i = 0; i < window->ControlCount(); ++i)
    if (CPellanPanelObject* c = window->ControlAt(i); c && c->WindowHandle()) InvalidateRect(c->WindowHandle(), nullptr, 1);
  return true;
}

// ---- the rowset's notices ----

bool CFormAg::Notify(ISupports* sender, int code, int count) {
  // Events get the work area counted from 1, with 0 for none: a rowset in area 0 is reported as 1.
  int32_t workArea = 0;
  if (data::CRowset* rowset = data::RowsetOf(sender); rowset && rowset->workArea != data::kNoWorkArea)
    workArea = rowset->workArea + 1;
  ISupports* form = owner_->LanguageObject();
  switch (code) {
    case data::kNoticeDetach: {
      // Only the form's own rowset is forgotten; a control's goes with its link.
      data::CRowset* gone = data::RowsetOf(sender);
      // Compared through RowsetOf, since the sender and rowset_ may be different interface
      // pointers of one rowset.
      if (gone && gone == data::RowsetOf(rowset_)) rowset_ = nullptr;
      // Dropped whatever its count, so that the destructor does not call Unadvise on a rowset that
      // has already gone.
      if (gone) heard_.erase(gone);
      return true;
    }
    case data::kActionNavigate: {
      // With events off at both the window and the form, the move is allowed without asking a
      // handler. Otherwise false, from an answer that stops the action, holds it back.
      if (!owner_->Window()->EventsEnabled() && !owner_->Life().eventsEnabled) return true;
      EventResult answer = FireEvent30(form, workArea);
      return !answer.StopsAction();
    }
    case data::kNoticeNavigated: FireEvent60(form, workArea); return true;
    case data::kNoticeSaved:
      if (count == 1) FireEvent61(form);
      else FireEvent42(form);
      return true;
    // A begun append (a blank row in the buffer) fires nothing yet: the
    // saved append above fires onAppend, once per appended row.
    case data::kNoticeAppended: return true;
    default: return true;
  }
  (void)kEventCanNavigate;
}

// ---- the face the form core and the controls read ----

std::u16string CFormAg::CaptionText() { return owner_->Props().TextOrDefault(); }
std::u16string CFormAg::StatusMessage() { return owner_->Values().statusMessage; }
bool CFormAg::Moveable() { return owner_->Values().styleBits & kStyleMoveable; }
// A reference, so that a caller can switch the flag and put it back. It is the same flag that
// Notify tests and that the close events leave off.
bool& CFormAg::EventsEnabled() { return owner_->Life().eventsEnabled; }

}  // namespace vorn
