// The window procedure of the bitmap push button: one switch over the
// messages, each case calling its handler, and the attribute table of
// BBM_GETATTR and BBM_SETATTR.
#include "stepskin/bitmap_button.h"

#include <algorithm>
#include <cstring>

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "stepskin/button_class.h"
#include "stepskin/button_paint.h"
#include "stepskin/button_record.h"

namespace vorn::stepskin {
namespace {

constexpr UINT WM_CANCELMODE = 0x001F;

// Sign-extends the low word, so 0xFFFB reads as -5; the higher bits are dropped.
int16_t Low16(LPARAM value) { return static_cast<int16_t>(value & 0xFFFF); }

// Every repaint erases too: the erase gives only the four corners the
// parent's brush, so a frame without corners never keeps stale ones.
void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, kTrue); }

// The window sized to one image of the normal bitmap, or back to the size it
// was created with.
void SizeToBitmap(HWND hwnd, const ButtonRecord& b) {
  // With no normal bitmap the window keeps the size it has.
  if (!b.bitmaps[kNormalBitmap]) return;
  // A bitmap 96 pixels wide holding 3 images gives a window 32 pixels wide.
  const SIZE size = ImageSize(b.bitmaps[kNormalBitmap], b.imageCount);
  SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
// The size comes from the record, where OnCreate put it, because SizeToBitmap may have changed the
// window since.
void RestoreCreationSize(HWND hwnd, const ButtonRecord& b) {
  SetWindowPos(hwnd, nullptr, 0, 0, b.creationWidth, b.creationHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A bitmap handed over by the application: one the button loaded itself is
// deleted, the new one is marked as the application's.
void ReplaceBitmap(ButtonRecord& b, BitmapSlot slot, HBITMAP bitmap) {
  // Setting the handle that is already there must not delete it, as it is stored again just below;
  // hence the test against the new bitmap.
  HBITMAP old = b.bitmaps[slot];
  if (old && old != bitmap && !(b.state & kSuppliedBit[slot])) DeleteObject(old);
  b.bitmaps[slot] = bitmap;
  // The bit decides who deletes the bitmap later. With a null handle it is cleared, so an empty
  // slot counts as nobody's.
  if (bitmap)
    b.state |= kSuppliedBit[slot];
  else
    b.state &= static_cast<uint8_t>(~kSuppliedBit[slot]);
}

// ---- the attribute table

using AttributeGet = LRESULT (*)(const ButtonRecord&);
using AttributeSet = void (*)(HWND, ButtonRecord&, LPARAM);

// The bit is a template argument, so each option gets a plain function whose address fits the
// table.
template <uint8_t bit>
LRESULT GetOption(const ButtonRecord& b) {
  return (b.options & bit) ? 1 : 0;
}
// Any nonzero value sets the bit; the other option bits are left as they are.
template <uint8_t bit>
void SetOption(HWND, ButtonRecord& b, LPARAM value) {
  b.options = value ? static_cast<uint8_t>(b.options | bit) : static_cast<uint8_t>(b.options & ~bit);
}
template <int32_t ButtonRecord::*field>
LRESULT GetField(const ButtonRecord& b) {
  return b.*field;
}
// Keeps 32 bits, which the colours need; SetField16 would cut a colour down to its low word.
template <int32_t ButtonRecord::*field>
void SetField(HWND, ButtonRecord& b, LPARAM value) {
  b.*field = static_cast<int32_t>(value);
}
// Positions and the layout take the low word with its sign, just as ApplyCreationData reads them,
// so both ways in give the same range.
template <int32_t ButtonRecord::*field>
void SetField16(HWND, ButtonRecord& b, LPARAM value) {
  b.*field = Low16(value);
}
template <BitmapSlot slot>
LRESULT GetBitmap(const ButtonRecord& b) {
  return reinterpret_cast<LRESULT>(b.bitmaps[slot]);
}
// Of the four bitmaps only the normal one governs the window's size, so replacing another never
// resizes. The new bitmap must be in its slot before SizeToBitmap measures it.
template <BitmapSlot slot>
void SetBitmap(HWND hwnd, ButtonRecord& b, LPARAM value) {
  ReplaceBitmap(b, slot, reinterpret_cast<HBITMAP>(value));
  if (slot == kNormalBitmap && (b.options & kSizeToBitmap)) SizeToBitmap(hwnd, b);
}
LRESULT ReadsZero(const ButtonRecord&) { return 0; }
void SetsNothing(HWND, ButtonRecord&, LPARAM) {}

// The old option is read before SetOption overwrites it. Only a change resizes: switching the
// option on twice leaves alone a size the application has set in between.
void SetSizeToBitmap(HWND hwnd, ButtonRecord& b, LPARAM value) {
  const bool was = b.options & kSizeToBitmap;
  SetOption<kSizeToBitmap>(hwnd, b, value);
  if (value && !was) SizeToBitmap(hwnd, b);
  if (!value && was) RestoreCreationSize(hwnd, b);
}
// Clears the record's focus bit, so the repaint that OnSetAttribute asks for shows no focus; no
// focus call is made here.
void SetNoFocusOnClick(HWND hwnd, ButtonRecord& b, LPARAM value) {
  SetOption<kNoFocusOnClick>(hwnd, b, value);
  if (value) b.state &= static_cast<uint8_t>(~kFocused);
}
// Clamped at full width before the narrowing: 7 becomes 3 and -1 becomes 0. The frame drawing
// knows widths 0 to 3.
void SetBorderWidth(HWND, ButtonRecord& b, LPARAM value) {
  b.borderWidth = static_cast<int32_t>(std::clamp<LPARAM>(value, 0, 3));
}
// An image count below 1 would leave no image to draw: it counts as 1.
void SetImageCount(HWND, ButtonRecord& b, LPARAM value) {
  b.imageCount = static_cast<int32_t>(std::clamp<LPARAM>(value, 1, 0x7FFF));
}
void SetToggle(HWND, ButtonRecord& b, LPARAM value) { b.toggle = value ? 1 : 0; }
LRESULT GetTextFormat(const ButtonRecord& b) { return b.textFormat; }
void SetTextFormat(HWND, ButtonRecord& b, LPARAM value) { b.textFormat = static_cast<uint32_t>(value); }

// One attribute: its reader and its writer. The position in the table is the code, so a row may
// not be moved or left out; the row "none" exists to hold place 17.
struct AttributeRow {
  const char* name;
  AttributeGet get;
  AttributeSet set;
};

// Row n is attribute code n.
constexpr AttributeRow kAttributes[] = {
    // name                      get                                          set
    {"show bitmap",              GetOption<kShowBitmap>,                      SetOption<kShowBitmap>},                     // 0
    {"show text",                GetOption<kShowText>,                        SetOption<kShowText>},                       // 1
    {"layout",                   GetField<&ButtonRecord::layout>,             SetField16<&ButtonRecord::layout>},          // 2
    {"transparent bitmap",       GetOption<kTransparentBitmap>,               SetOption<kTransparentBitmap>},              // 3
    {"size to bitmap",           GetOption<kSizeToBitmap>,                    SetSizeToBitmap},                            // 4
    {"embossed disabled text",   GetOption<kEmbossedText>,                    SetOption<kEmbossedText>},                   // 5
    {"no focus on click",        GetOption<kNoFocusOnClick>,                  SetNoFocusOnClick},                          // 6
    {"normal bitmap",            GetBitmap<kNormalBitmap>,                    SetBitmap<kNormalBitmap>},                   // 7
    {"disabled bitmap",          GetBitmap<kDisabledBitmap>,                  SetBitmap<kDisabledBitmap>},                 // 8
    {"pressed bitmap",           GetBitmap<kPressedBitmap>,                   SetBitmap<kPressedBitmap>},                  // 9
    {"focus bitmap",             GetBitmap<kFocusBitmap>,                     SetBitmap<kFocusBitmap>},                    // 10
    {"text position x",          GetField<&ButtonRecord::textX>,              SetField16<&ButtonRecord::textX>},           // 11
    {"text position y",          GetField<&ButtonRecord::textY>,              SetField16<&ButtonRecord::textY>},           // 12
    {"bitmap position x",        GetField<&ButtonRecord::bitmapX>,            SetField16<&ButtonRecord::bitmapX>},         // 13
    {"bitmap position y",        GetField<&ButtonRecord::bitmapY>,            SetField16<&ButtonRecord::bitmapY>},         // 14
    {"transparent colour",       GetField<&ButtonRecord::transparentColor>,   SetField<&ButtonRecord::transparentColor>},  // 15
    {"border width",             GetField<&ButtonRecord::borderWidth>,        SetBorderWidth},                             // 16
    {"none",                     ReadsZero,                                   SetsNothing},                                // 17
    {"face colour",              GetField<&ButtonRecord::faceColor>,          SetField<&ButtonRecord::faceColor>},         // 18
    {"text colour",              GetField<&ButtonRecord::textColor>,          SetField<&ButtonRecord::textColor>},         // 19
    {"draw focus rectangle",     GetOption<kFocusRectangle>,                  SetOption<kFocusRectangle>},                 // 20
    {"flat frame",               GetOption<kFlatFrame>,                       SetOption<kFlatFrame>},                      // 21
    {"image count",              ReadsZero,                                   SetImageCount},                              // 22
    {"toggle",                   ReadsZero,                                   SetToggle},                                  // 23
    {"text format",              GetTextFormat,                               SetTextFormat},                              // 24
};
// Taken from the table, so the range checks follow when a row is added; with 25 rows the valid
// codes are 0 to 24.
constexpr size_t kAttributeCount = sizeof kAttributes / sizeof kAttributes[0];

// ---- creation

// Creation data: its WORD byte count, then the fourteen words; false when
// fewer are there.
bool ApplyCreationData(ButtonRecord& b, const BYTE* data) {
  // Copied bytewise, as the data need not be aligned for a WORD.
  WORD count = 0;
  std::memcpy(&count, data, 2);
  // Fourteen words are 28 bytes, so a count of 27 is refused. Nothing in the record has changed by
  // then.
  if (count < kCreationWords * 2) return false;
  WORD w[kCreationWords];
  std::memcpy(w, data + 2, sizeof w);
  // Flag bit of the creation data -> option bit.
  static constexpr struct {
    WORD flag;
    uint8_t option;
  } kFlags[] = {{0x01, kShowBitmap},   {0x02, kShowText},     {0x08, kTransparentBitmap},
                {0x10, kEmbossedText}, {0x20, kSizeToBitmap}, {0x40, kNoFocusOnClick}};
  // The two options that have no flag in the creation data keep their value; the other bits are
  // built afresh from the flags, so a flag that is absent switches its option off.
  uint8_t options = b.options & (kFocusRectangle | kFlatFrame);
  for (const auto& f : kFlags)
    if (w[0] & f.flag) options |= f.option;
  b.options = options;
  b.imageCount = 1;
  b.toggle = 0;
  // Slot n takes its resource id from word 1 + n, so the slots must stay in the order of the
  // creation data. No supplied bit is set for these, which is why DeleteOwnBitmaps will delete
  // them.
  for (int slot = 0; slot < kBitmapSlots; ++slot)
    if (w[1 + slot] && !b.bitmaps[slot]) b.bitmaps[slot] = LoadBitmapW(ResourceModule(), MAKEINTRESOURCEW(w[1 + slot]));
  // The word is unsigned, so only the upper bound needs a check.
  b.borderWidth = std::min<int32_t>(w[5], 3);
  b.transparentColor = static_cast<int32_t>(RGB(w[6], w[7], w[8]));
  // Read as signed: the word 0xFFFF is position -1, not 65535.
  b.textX = static_cast<int16_t>(w[9]);
  b.textY = static_cast<int16_t>(w[10]);
  b.bitmapX = static_cast<int16_t>(w[11]);
  b.bitmapY = static_cast<int16_t>(w[12]);
  b.layout = static_cast<int16_t>(w[13]);
  return true;
}

// The handles stay in the record after deletion, so callers must detach it straight afterwards, as
// both do.
void DeleteOwnBitmaps(ButtonRecord& b) {
  for (int slot = 0; slot < kBitmapSlots; ++slot)
    if (b.bitmaps[slot] && !(b.state & kSuppliedBit[slot])) DeleteObject(b.bitmaps[slot]);
}

// Sets up the record in order of precedence: first what the window style says, then the creation
// data, which may override it, and last the resize, which needs the options and the normal bitmap.
LRESULT OnCreate(HWND hwnd, const CREATESTRUCTW* create) {
  ButtonRecord& b = *AttachRecord(hwnd);
  const DWORD style = static_cast<DWORD>(create->style);
  if ((style & 0xFF) == BS_DEFPUSHBUTTON) b.state |= kDefault;
  // Holds only without creation data, whose layout word replaces it.
  if ((style & 0xFF) == 0x20) b.layout = kLayoutTextFirst;
  if (style & WS_DISABLED) b.state |= kDisabled;
  // Both are needed, the style bit and a data pointer; a window with the bit but no data is
  // created with the record's defaults.
  if ((style & kCreationDataStyle) && create->lpCreateParams &&
      !ApplyCreationData(b, static_cast<const BYTE*>(create->lpCreateParams))) {
    // The -1 makes the window's creation fail. With the record gone, later messages to the dying
    // window fall through to DefWindowProcW in BtnWndProc, so the bitmaps are not deleted twice.
    DeleteOwnBitmaps(b);
    DetachRecord(hwnd);
    return -1;
  }
  // Kept even when the window is resized just below, for RestoreCreationSize.
  b.creationWidth = create->cx;
  b.creationHeight = create->cy;
  if (b.options & kSizeToBitmap) SizeToBitmap(hwnd, b);
  return 0;
}

// Bitmaps first: the record is what lists them.
void OnDestroy(HWND hwnd, ButtonRecord& b) {
  DeleteOwnBitmaps(b);
  DetachRecord(hwnd);
}

// ---- states

// Paints at once, corners and face, as a press must show without waiting.
void PaintNow(HWND hwnd, const ButtonRecord& b) {
  HDC dc = GetDC(hwnd);
  EraseCorners(hwnd, dc);
  PaintButton(hwnd, b, dc);
  ReleaseDC(hwnd, dc);
}

// Paints only on a real change, so the repeated messages of a moving mouse or a held key cost
// nothing. A disabled button cannot be pressed, but a pressed one can still be released.
LRESULT OnSetState(HWND hwnd, ButtonRecord& b, WPARAM press) {
  if (press && !(b.state & (kDisabled | kPressed)))
    b.state |= kPressed;
  else if (!press && (b.state & kPressed))
    b.state &= static_cast<uint8_t>(~kPressed);
  else
    return 0;
  PaintNow(hwnd, b);
  return 0;
}

// Switches between plain and default push button; other styles, and a change to what the button
// already is, are ignored without a repaint.
LRESULT OnSetStyle(HWND hwnd, ButtonRecord& b, WPARAM style) {
  const DWORD current = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  if (style == BS_PUSHBUTTON && (current & 0xFF) != 0)
    b.state &= static_cast<uint8_t>(~kDefault);
  else if (style == BS_DEFPUSHBUTTON && (current & 0xFFFF) != 1)
    b.state |= kDefault;
  else
    return 0;
  // The whole low word is replaced and the high word kept: 0x50010001 set to BS_PUSHBUTTON becomes
  // 0x50010000.
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((current & 0xFFFF0000u) | style));
  Repaint(hwnd);
  return 0;
}

// The capture may belong to another window, which must not lose it.
void ReleaseIfCaptured(HWND hwnd) {
  if (GetCapture() == hwnd) ReleaseCapture();
}

// A press abandoned by a lost focus or a cancelled mode leaves the button as
// it was when the mouse went down, never stuck down.
void OnLoseFocus(HWND hwnd, ButtonRecord& b) {
  if (GetCapture() == hwnd) {
    ReleaseCapture();
    // The pressed bit goes back to its value at the press: a toggle button that was down when
    // clicked is down again, a plain one is up.
    b.state = static_cast<uint8_t>((b.state & ~kPressed) | (b.stateAtPress & kPressed));
  }
  b.state &= static_cast<uint8_t>(~kFocused);
  Repaint(hwnd);
}

void OnEnable(HWND hwnd, ButtonRecord& b, bool enable) {
  if (enable) {
    b.state &= static_cast<uint8_t>(~kDisabled);
  } else {
    // Once the capture is gone, the coming button release is ignored by OnLButtonUp, so a button
    // disabled in mid-press sends no click.
    ReleaseIfCaptured(hwnd);
    b.state = static_cast<uint8_t>((b.state & ~kPressed) | kDisabled);
  }
  Repaint(hwnd);
}

// With no focus on click it answers as a static control, so the dialog manager does not treat it
// as a push button.
LRESULT OnGetDlgCode(const ButtonRecord& b) {
  if (b.options & kNoFocusOnClick) return DLGC_STATIC;
  return DLGC_BUTTON | ((b.state & kDefault) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// WM_COMMAND to the parent is the last thing a handler does: the parent may
// destroy the button there.
void SendCommand(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (parent)
    SendMessageW(parent, WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(GetDlgCtrlID(hwnd), BN_CLICKED)),
                 reinterpret_cast<LPARAM>(hwnd));
}

// The coordinates are signed, since during capture the pointer may be left of or above the window.
// The right and bottom edges count as outside.
bool PointerInside(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != 0;
}

// The capture comes first, so that moves and the release reach the button even outside it. The
// pressed state must be saved before BM_SETSTATE changes it.
void OnLButtonDown(HWND hwnd, ButtonRecord& b) {
  SetCapture(hwnd);
  b.stateAtPress = b.state & kPressed;
  SendMessageW(hwnd, BM_SETSTATE, 1, 0);
  // The message may have run code that destroyed the button, so the record is looked up again
  // instead of using `b`.
  ButtonRecord* after = RecordOf(hwnd);
  if (after && !(after->state & kFocused) && !(after->options & kNoFocusOnClick)) SetFocus(hwnd);
}

// While the button holds the capture its face follows the pointer: up when dragged out, down again
// when dragged back.
void OnMouseMove(HWND hwnd, WPARAM keys, LPARAM lParam) {
  if ((keys & MK_LBUTTON) && GetCapture() == hwnd) SendMessageW(hwnd, BM_SETSTATE, PointerInside(hwnd, lParam), 0);
}

// A release inside clicks: a toggle button changes its remembered state; a
// release outside leaves the button as it was at the press.
void OnLButtonUp(HWND hwnd, ButtonRecord& b, LPARAM lParam) {
  // Without the capture the press began elsewhere or was cancelled, so this release is no click.
  if (GetCapture() != hwnd) return;
  ReleaseCapture();
  const bool inside = PointerInside(hwnd, lParam);
  // A toggle button that was up gives 0 ^ kPressed and stays down after the click; one that was
  // down comes up. The values are taken here because the record may be gone after the message
  // below.
  uint8_t remembered = b.stateAtPress & kPressed;
  if (b.toggle && inside) remembered ^= kPressed;
  SendMessageW(hwnd, BM_SETSTATE, remembered ? 1 : 0, 0);
  if (inside && IsWindow(hwnd)) SendCommand(hwnd);
}

// A release without a press is no click, for instance when the space bar went down in another
// window. The record is not touched after the message.
void OnKeyUp(HWND hwnd, const ButtonRecord& b) {
  if (!(b.state & kPressed)) return;
  SendMessageW(hwnd, BM_SETSTATE, 0, 0);
  if (IsWindow(hwnd)) SendCommand(hwnd);
}

LRESULT OnPaint(HWND hwnd, const ButtonRecord& b, WPARAM given) {
  // A device context in wParam is drawn into directly, without BeginPaint, so the window's update
  // region stays as it is.
  if (given) {
    PaintButton(hwnd, b, reinterpret_cast<HDC>(given));
    return 0;
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  PaintButton(hwnd, b, dc);
  EndPaint(hwnd, &ps);
  return 0;
}

// The code is unsigned, so one comparison covers the whole range; the table is never read past its
// end.
LRESULT OnGetAttribute(const ButtonRecord& b, WPARAM code) {
  return code < kAttributeCount ? kAttributes[code].get(b) : 0;
}

// The setters leave the repaint to this place, so none of them needs to ask for it.
LRESULT OnSetAttribute(HWND hwnd, ButtonRecord& b, WPARAM code, LPARAM value) {
  if (code < kAttributeCount) kAttributes[code].set(hwnd, b, value);
  Repaint(hwnd);
  return 0;
}

}  // namespace
}  // namespace vorn::stepskin

using namespace vorn;
using namespace vorn::stepskin;

extern "C" LRESULT BtnWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled before the lookup, because the record is only attached here. Messages that arrive
  // earlier, or after the record is detached, get the default treatment.
  if (message == WM_CREATE) return OnCreate(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam));
  ButtonRecord* b = RecordOf(hwnd);
  if (!b) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY: OnDestroy(hwnd, *b); return 0;
    case WM_SETFOCUS: b->state |= kFocused; Repaint(hwnd); return 0;
    case WM_KILLFOCUS:
    case WM_CANCELMODE: OnLoseFocus(hwnd, *b); return 0;
    case WM_ENABLE: OnEnable(hwnd, *b, wParam != 0); return 0;
    case WM_PAINT: return OnPaint(hwnd, *b, wParam);
    // Answers 1, meaning erased, so that the class brush does not fill the window; PaintButton
    // fills the face itself.
    case WM_ERASEBKGND: EraseCorners(hwnd, reinterpret_cast<HDC>(wParam)); return 1;
    case WM_SETFONT:
      b->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) Repaint(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(b->font);
    case WM_SETTEXT: {  // a new text shows at once
      // The default procedure stores the text first, since painting reads it back from the window.
      const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      Repaint(hwnd);
      return result;
    }
    case WM_GETDLGCODE: return OnGetDlgCode(*b);
    case BM_GETSTATE: return ((b->state & kPressed) ? BST_PUSHED : 0) | ((b->state & kFocused) ? BST_FOCUS : 0);
    case BM_SETSTATE: return OnSetState(hwnd, *b, wParam);
    case BM_SETSTYLE:
    case BBM_SETSTYLE: return OnSetStyle(hwnd, *b, wParam);
    case WM_KEYDOWN:
      if (wParam != VK_SPACE) return DefWindowProcW(hwnd, message, wParam, lParam);  // F1 still asks for help
      // Sent as a message and not called directly, so a procedure placed over this one sees it
      // too.
      SendMessageW(hwnd, BM_SETSTATE, 1, 0);
      return 0;
    case WM_KEYUP:
      if (wParam != VK_SPACE) return DefWindowProcW(hwnd, message, wParam, lParam);
      OnKeyUp(hwnd, *b);
      return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(hwnd, *b); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, wParam, lParam); return 0;
    case WM_LBUTTONUP: OnLButtonUp(hwnd, *b, lParam); return 0;
    // The class asks for double clicks, so a quick second press arrives here. It takes no capture,
    // so its release is ignored as well and a double click sends one command.
    case WM_LBUTTONDBLCLK: return 0;
    case BBM_GETATTR: return OnGetAttribute(*b, wParam);
    case BBM_SETATTR: return OnSetAttribute(hwnd, *b, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// `data` is the address of a GrayStringData that DrawButtonText keeps on its stack. The rectangle
// is copied because DrawTextW may change it. The nonzero answer tells GrayStringW that the drawing
// succeeded.
extern "C" BOOL BtnCCCGrayStringProc(HDC hdc, LPARAM data, int count) {
  const auto* d = reinterpret_cast<const GrayStringData*>(data);
  RECT rectangle = d->rectangle;
  DrawTextW(hdc, d->text, count, &rectangle, d->format);
  return 1;
}
