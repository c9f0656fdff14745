/*
 * Builds a window that holds a frame and two bitmap buttons, and moves wave bytes from a file into
 * the linked field and from there to the sound player. AfterWindowCreated makes the child windows
 * and then sets laidOut_, without which Layout does nothing. Play and RefreshPlayButton look up
 * the same cell through LinkedBlobCell, so the button's state follows what Play would find. The
 * file dialog and a dropped file meet in LoadSoundFile, which checks the data before the field is
 * touched. The buttons reach the control through their owner pointer, and inside a field viewer
 * SetMemoOwner gives the control the viewer owner's link.
 */
#include "controls/media/sound_control.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "controls/fonts/default_fonts.h"
#include "app/file_choice.h"
#include "controls/media/media_files.h"
#include "controls/media/media_popup.h"
#include "controls/media/media_size.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "data/engine/field_cells.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/engine/data_objects.h"
#include "data/workarea/binary_contents.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "forms/core/data_link.h"
#include "forms/core/form_window_base.h"
#include "host/framework/gdi_object.h"
#include "media/sound/sound_buffer.h"
#include "host/framework/win_app.h"
#include "host/os/common_dialogs.h"
#include "host/os/drag_drop.h"
#include "host/os/files.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/kernel_objects.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/sound.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Sizes in pixels. Two buttons of 84 and the gap of 10 take 178 of the frame's 210, which leaves
// 16 on either side; in height 70 - 26 leaves 22 above and below.
constexpr int kFrameWidth = 210, kFrameHeight = 70, kFrameInset = 5, kButtonGap = 10;
constexpr int kButtonWidth = 84, kButtonHeight = 26;
constexpr UINT kPlayBitmap = 680, kPlayDownBitmap = 681, kStopBitmap = 682;
constexpr UINT kSoundMenu = 1218;
constexpr unsigned kPlayText = 32198, kStopText = 32199, kOpenSoundTitle = 32197;
// In characters, without the terminator; a dropped name longer than this is refused as unreadable.
constexpr size_t kDroppedNameLimit = 260;
constexpr FileKind kSoundFileKind = 63;
constexpr size_t kWaveProbeBytes = 10;
constexpr int kSoundUiFont = 5;
constexpr UINT kErrorNoMemory = 107;
constexpr UINT kBmSetStyle = 0x00F4;  // BM_SETSTYLE

// The bitmap push button's settings, as the class takes them.
constexpr WPARAM kAttrLook = 2, kAttrPictures = 0, kAttrFirstPicture = 7, kAttrSecondPicture = 8,
                 kAttrPictureOnly = 3, kAttrTransparent = 15;
constexpr LPARAM kTransparentKey = 0x800080;

}  // namespace

// ---- the buttons ----

const MessageMapEntry CSoundButton::messageEntries[] = {
    VORN_MESSAGE(WM_CHAR, CSoundButton::OnCharMessage),
    VORN_MESSAGE(WM_KEYDOWN, CSoundButton::OnKeyDownMessage),
    VORN_MESSAGE(WM_SETFOCUS, CSoundButton::OnSetFocusMessage),
};
// Messages not listed in the entries go on to the CButton map.
const MessageMap CSoundButton::messageMap{"CSoundButton", &CButton::messageMap, CSoundButton::messageEntries};

LRESULT CSoundButton::OnCharMessage(WPARAM wParam, LPARAM) {
  // Returning 0 without Default() keeps the Tab character from the button's own handling.
  if (wParam == u'\t' && owner) {
    ::vorn::SetFocus(owner->OtherButton(*this).hwnd);
    return 0;
  }
  // Sends what a click would send: the button's id in the low word and 0, which is BN_CLICKED, in
  // the high word. The control's command map then runs OnPlayCommand or OnStopCommand before this
  // call returns.
  if (wParam == u'\r' && owner) {
    ::vorn::SendMessageW(owner->hwnd, WM_COMMAND, static_cast<WPARAM>(::vorn::GetDlgCtrlID(hwnd)), 0);
    return 0;
  }
  return Default();
}

LRESULT CSoundButton::OnKeyDownMessage(WPARAM wParam, LPARAM) {
  // VK_LEFT, VK_UP, VK_RIGHT and VK_DOWN are the consecutive codes 37 to 40, so one range test
  // covers the four arrows. With two buttons the direction does not matter: each arrow goes to the
  // other one.
  if (wParam >= VK_LEFT && wParam <= VK_DOWN && owner) {
    ::vorn::SetFocus(owner->OtherButton(*this).hwnd);
    return 0;
  }
  return Default();
}

LRESULT CSoundButton::OnSetFocusMessage(WPARAM, LPARAM) {
  if (owner) {
    // The default style moves with the focus: this button takes it and the other gives it up, so
    // the two never both show it after a focus change. The last argument 1 asks for a redraw at
    // once.
    SendMessage(kBmSetStyle, BS_DEFPUSHBUTTON, 1);
    CSoundButton& other = owner->OtherButton(*this);
    // The other button may have no window yet, or no longer, when the focus arrives.
    if (other.hwnd) other.SendMessage(kBmSetStyle, BS_PUSHBUTTON, 1);
  }
  return Default();
}

// ---- the control ----

const MessageMapEntry CPellanSound::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CPellanSound::OnSizeMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanSound::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_DROPFILES, CPellanSound::OnDropFilesMessage),
    VORN_MESSAGE(WM_RBUTTONUP, CPellanSound::OnRButtonUpMessage),
    VORN_COMMAND(kSoundPlayId, CPellanSound::OnPlayCommand),
    VORN_COMMAND(kSoundStopId, CPellanSound::OnStopCommand),
    VORN_COMMAND(kSoundOpenCommand, CPellanSound::OnOpenCommand),
    VORN_MESSAGE(WM_CTLCOLORBTN, CPellanSound::OnCtlColorMessage),
    VORN_MESSAGE(WM_CTLCOLORSTATIC, CPellanSound::OnCtlColorMessage),
};
const MessageMap CPellanSound::messageMap{"CPellanSound", &CWnd::messageMap, CPellanSound::messageEntries};

// The constructor hands this record to ConstructControl and Register publishes it, so the
// control's names, kind, window class and styles are stated once.
const ControlClassInfo kSoundInfo = {
    u"Sound", u"SOUND::SOUND", kKindSound,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanSound(container, nameId);
    },
    u"BSound", WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP,
};

CPellanSound::CPellanSound(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kSoundInfo);
  SetText(u"");
  // The key and focus handlers of the buttons fall back to default handling while owner is null,
  // so it is set before either button has a window.
  play_.owner = stop_.owner = this;
  SetDefaultSize();
}

// LoadBitmapW handles belong to this object and are deleted here. The child windows go before the
// control's own window, because destroying a parent destroys its children too. Each handle is
// tested, since a control may end without ever having had a window.
CPellanSound::~CPellanSound() {
  for (HBITMAP& b : bitmaps_)
    if (b) ::vorn::DeleteObject(b);
  if (play_.hwnd) play_.DestroyWindow();
  if (stop_.hwnd) stop_.DestroyWindow();
  if (frame_.hwnd) frame_.DestroyWindow();
  if (hwnd) DestroyWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanSound::QueryInterface(int id) {
  // The cast picks the IMemoEditor base, whose address differs from that of the other bases; ids
  // not known here go to the panel object.
  if (id == kIidMemoEditor) return static_cast<IMemoEditor*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanSound::GetLanguageObject() { return MakeLanguageObject(kClassSound); }

void CPellanSound::SetDefaultSize() { pixelRect_ = MediaDefaultRect(pixelRect_, Container()); }

void CPellanSound::CreateWindowIfNeeded() {
  if (hwnd) return;
  // A new window has no children yet. Clearing the flag lets AfterWindowCreated build them again
  // after an earlier window was destroyed.
  laidOut_ = false;
  CPellanPanelObject::CreateWindowIfNeeded();
}

// However the window was made (at once or by the form's deferred pass), its
// frame and buttons come with it.
void CPellanSound::AfterWindowCreated() {
  // Makes a second call for the same window harmless: the children are made once per window.
  if (!hwnd || laidOut_) return;
  // Both buttons start at the same place in the corner; Layout moves them apart at the end.
  const RECT button{0, 0, kButtonWidth, kButtonHeight};
  frame_.Create(u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, RECT{0, 0, kFrameWidth, kFrameHeight}, this,
                kSoundFrameId);
  // The pictures of the language library the program runs with.
  HINSTANCE library = CurrentResourceHandle();
  // Falls back to the program's own module when no resource library is set.
  if (!library) library = GetModuleHandleW(nullptr);
  bitmaps_[0] = LoadBitmapW(library, MAKEINTRESOURCEW(kPlayBitmap));
  bitmaps_[1] = LoadBitmapW(library, MAKEINTRESOURCEW(kPlayDownBitmap));
  bitmaps_[2] = LoadBitmapW(library, MAKEINTRESOURCEW(kStopBitmap));
  // One row per button, so both go through the same steps. Stop has no second picture, and its
  // null handle skips that attribute below.
  struct Made {
    CSoundButton& button;
    UINT id;
    unsigned text;
    DWORD kind;
    HBITMAP first, second;
  } made[] = {
      {play_, kSoundPlayId, kPlayText, BS_DEFPUSHBUTTON, bitmaps_[0], bitmaps_[1]},
      {stop_, kSoundStopId, kStopText, BS_PUSHBUTTON, bitmaps_[2], nullptr},
  };
  for (Made& m : made) {
    const std::u16string caption(ResourceString(m.text));
    const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | m.kind;
    // Without the bitmap button class (no resource library) a plain button.
    if (!m.button.Create(caption, buttonStyle, button, this, m.id))
      m.button.CWnd::Create(u"BUTTON", caption.c_str(), buttonStyle, button, this, m.id);
    m.button.SetAttribute(kAttrLook, 2);
    m.button.SetAttribute(kAttrPictures, 1);
    m.button.SetAttribute(kAttrFirstPicture, reinterpret_cast<LPARAM>(m.first));
    if (m.second) m.button.SetAttribute(kAttrSecondPicture, reinterpret_cast<LPARAM>(m.second));
    m.button.SetAttribute(kAttrPictureOnly, 1);
    m.button.SetAttribute(kAttrTransparent, kTransparentKey);
    // Without a stock font the button keeps the one it was created with.
    if (CFont* font = GetStockUIFont(kSoundUiFont))
      m.button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 0);
  }
  ::vorn::EnableWindow(play_.hwnd, 0);
  // The frame lies under the buttons it frames, so that a click on a
  // button is the button's.
  ::vorn::SetWindowPos(frame_.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // A field viewer that may write the field takes dropped sound files.
  if (viewerOwner_ && !readOnly_) ::vorn::DragAcceptFiles(hwnd, 1);
  // Must come before Layout, which returns at once while the flag is false.
  laidOut_ = true;
  Layout();
  // Play was disabled above; this enables it again if the linked field already holds data.
  RefreshPlayButton();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

void CPellanSound::Layout() {
  // A size message can arrive while the window is being created, before there are buttons to move.
  if (!laidOut_ || !hwnd) return;

  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  const int w = client.right, h = client.bottom;
  // Centres the frame when there is room, else pins it 5 pixels from the edge and lets it run out
  // of the window. For a client 400 wide, left is 200 - 105 = 95; for one 150 wide, left is 5.
  const int left = w > kFrameWidth ? w / 2 - kFrameWidth / 2 : kFrameInset;
  const int top = h > kFrameHeight ? h / 2 - kFrameHeight / 2 : kFrameInset;
  RECT b{};
  ::vorn::GetWindowRect(stop_.hwnd, &b);
  // The size is read from the stop button's real window and used for both buttons. Only
  // differences are taken, so screen coordinates do no harm.
  const int bw = b.right - b.left, bh = b.bottom - b.top;
  const int centreX = left + kFrameWidth / 2, centreY = top + kFrameHeight / 2;
  // The two buttons and their gap are centred in the frame as one block. With centreX 200 and bw
  // 84, stopLeft is 200 - 178 / 2 = 111, and play begins at 111 + 84 + 10 = 205.
  const int stopLeft = centreX - (2 * bw + kButtonGap) / 2, buttonTop = centreY - bh / 2;
  ::vorn::MoveWindow(stop_.hwnd, stopLeft, buttonTop, bw, bh, 1);
  ::vorn::MoveWindow(play_.hwnd, stopLeft + bw + kButtonGap, buttonTop, bw, bh, 1);
  ::vorn::MoveWindow(frame_.hwnd, left, top, kFrameWidth, kFrameHeight, 1);
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

void CPellanSound::RefreshPlayButton() {
  if (!play_.hwnd) return;
  data::CVXERowSet* cursor = nullptr;
  data::CFieldProps* field = nullptr;
  VarType* cell = LinkedBlobCell(*this, cursor, field);
  // The order of the tests matters: field and cursor are used only once a cell was found, and the
  // contents are read only when the rowset is not at its end.
  const bool holds = cell && !field->rowset->endOfSet && !cursor->Fields().ReadMemoBytes(*cell).empty();
  ::vorn::EnableWindow(play_.hwnd, holds ? 1 : 0);
}

void CPellanSound::EnablePlay(bool focus) {
  if (!play_.hwnd) return;
  ::vorn::EnableWindow(play_.hwnd, 1);
  // Focus comes after enabling, because a disabled window cannot take keyboard input.
  if (focus) ::vorn::SetFocus(play_.hwnd);
}

// ---- play and stop ----

void CPellanSound::Play() {
  data::CVXERowSet* cursor = nullptr;
  data::CFieldProps* field = nullptr;
  VarType* cell = LinkedBlobCell(*this, cursor, field);
  // With no linked cell or at the end of the rowset nothing happens, and no error is raised.
  if (!cell || field->rowset->endOfSet) return;
  // What the field holds now, also while its row is being edited (a sound
  // just dropped into it).
  const std::string stored = cursor->Fields().ReadMemoBytes(*cell);
  if (stored.empty()) return;
  // MemoSlot5 reports this flag while PlayFieldSound runs. The guard object resets it on every way
  // out, also when an exception passes through.
  playing_ = true;
  struct ClearPlaying {
    bool& flag;
    ~ClearPlaying() { flag = false; }
  } clear{playing_};
  // The sound that plays goes first, then its block.
  PlayFieldSound(stored, data::FieldCell::BlobKind(*cell) == data::kBlobBinary);
}

// Static and without control state: it ends the program's current sound, whichever Sound control
// started it.
void CPellanSound::Stop() { StopFieldSound(); }

// ---- loading a file ----

void CPellanSound::LoadSoundFile(std::u16string_view path) {
  const std::u16string name(path);
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  // The file is opened only to be probed; sharing for read and write lets it open while another
  // program has it open for writing.
  if (file == INVALID_HANDLE_VALUE) ThrowRuntimeError(kErrorFileMissing, name);
  uint8_t probe[kWaveProbeBytes] = {};
  DWORD got = 0;
  const bool read = ReadFile(file, probe, sizeof probe, &got, nullptr);
  // Closed before the checks below, since each of them may throw and would leave the handle open.
  CloseHandle(file);
  if (!read) ThrowRuntimeError(kErrorFileNotValid, name);
  // A file of 9 bytes fails on its length alone, before IsWaveData looks at the probe.
  if (got < kWaveProbeBytes || !IsWaveData(probe, got)) ThrowRuntimeError(kErrorTypeNotSupported);
  data::CVXERowSet* cursor = nullptr;
  data::CFieldProps* field = nullptr;
  // The link is tested after the file, so a bad file raises its error even with no linked field; a
  // good file without a link is dropped quietly.
  if (!LinkedBlobCell(*this, cursor, field)) return;
  LoadFileIntoLinkedField(*this, name);
  EnablePlay(true);
}

void CPellanSound::OpenSoundFile() {
  CFileTypeList kinds;
  kinds.Add(kSoundFileKind);
  // An empty result means that nothing was chosen, and the field stays as it is.
  const std::u16string chosen = ChooseFileOfKinds(hwnd, std::u16string(ResourceString(kOpenSoundTitle)), kinds, false);
  if (!chosen.empty()) LoadSoundFile(chosen);
}

// ---- the window ----

LRESULT CPellanSound::OnSizeMessage(WPARAM, LPARAM) {
  // Runs for each size change, so the group stays centred as the control grows or shrinks.
  Layout();
  return Default();
}

LRESULT CPellanSound::OnEraseBkgndMessage(WPARAM wParam, LPARAM) {
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  ::vorn::FillRect(reinterpret_cast<HDC>(wParam), &client, GetCachedSolidBrush(GetSysColor(COLOR_BTNFACE)));
  // A nonzero result tells Windows that the background is done; wParam carries the device context
  // to paint on.
  return 1;
}

LRESULT CPellanSound::OnCtlColorMessage(WPARAM, LPARAM) {
  // The same brush as in OnEraseBkgndMessage, so that the buttons and the frame blend into the
  // control's background.
  return reinterpret_cast<LRESULT>(GetCachedSolidBrush(GetSysColor(COLOR_BTNFACE)));
}

LRESULT CPellanSound::OnDropFilesMessage(WPARAM wParam, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  // The index 0xFFFFFFFF asks for the number of files. Exactly one is accepted: for two, length
  // stays 0 and the drop ends in an error.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
  const UINT length = count == 1 ? DragQueryFileW(drop, 0, nullptr, 0) : 0;
  std::u16string name(length, u'\0');
  // The buffer length passed includes the terminator, the returned length does not; they must
  // match, or the name was cut short.
  const bool read = count == 1 && length > 0 && length <= kDroppedNameLimit &&
                    DragQueryFileW(drop, 0, name.data(), length + 1) == length;
  // Frees the drop handle before any throw; the name has already been copied out.
  DragFinish(drop);
  if (!read) ThrowRuntimeError(kErrorDropUnreadable);
  LoadSoundFile(name);
  return 0;
}

LRESULT CPellanSound::OnRButtonUpMessage(WPARAM, LPARAM) {
  ::vorn::SetFocus(hwnd);
  // The open command of the map leads from here to OpenSoundFile.
  RunControlPopupMenu(*this, kSoundMenu);
  return 0;
}

void CPellanSound::OnPlayCommand() { Play(); }
void CPellanSound::OnStopCommand() { Stop(); }
void CPellanSound::OnOpenCommand() { OpenSoundFile(); }

// ---- IMemoEditor ----

void CPellanSound::SetMemoOwner(bool, CPellanPanelObject* owner) {
  // Kept even without a window, so that AfterWindowCreated can still turn on file drops later.
  viewerOwner_ = owner;
  // The viewer plays and fills the field its owner is linked to.
  if (owner) owner->WithLinkedField([&](CVar& field) { Link().Assign(field); });
  // An existing window is switched at once, as AfterWindowCreated has already run for it.
  if (hwnd) ::vorn::DragAcceptFiles(hwnd, !readOnly_);
  // The link may have changed, so the button is set from the new field.
  RefreshPlayButton();
}

int CPellanSound::AcceptMemo() {
  RefreshPlayButton();
  return 1;
}

CWnd* CPellanSound::OwnerFrame() { return FormWindow(); }

// Reports 0 by 0 and returns 0; either pointer may be null.
int CPellanSound::MemoNaturalSize(int32_t* width, int32_t* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  return 0;
}

int CPellanSound::MemoCanClose() {
  // Play is disabled first, so it cannot be pressed while the viewer closes.
  if (play_.hwnd) ::vorn::EnableWindow(play_.hwnd, 0);
  return 1;
}

void CPellanSound::CloseOwnerFrame() {
  // Posted, not sent, so the frame handles the close after the current message has finished.
  // Without a frame window nothing happens.
  if (CWnd* frame = OwnerFrame(); frame && frame->hwnd) ::vorn::PostMessageW(frame->hwnd, WM_CLOSE, 0, 0);
}

// ---- language members ----

namespace {

// clang-format off
// The Sound's members in the order of its class descriptor.
const uint16_t kSoundMembers[] = {
    kBaseDataLinkRecord, kRecordClassName, kRecordBaseClassName, kHwndRecord, kVisibleRecord, kPrintableRecord,
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kParentRecord, kMetricRecord, kFormRecord, kBeforeRecord,
    kIdRecord, kNameRecord, kMousePointerRecord, kPageNoRecord, kAnchorRecord, kEndOfMembers,
};
// clang-format on

}  // namespace

// Runs once; the flag is set before the work, so a nested call returns at once. The method table
// is static, so it outlives this call, and its zeroed last record ends it.
void SoundModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  static const MethodRecord methods[] = {*FindAggregateMethod(u"release"), {0, nullptr, 0, nullptr, nullptr, 0, 0}};
  SetClassMembers(kClassSound, kSoundMembers, methods);
  ControlModule<kSoundInfo>::Register();
  AddKindControl(kSoundInfo);
}

}  // namespace vorn
