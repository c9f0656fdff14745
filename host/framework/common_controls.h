// Thin objects over the common controls: CProgressCtrl, CSpinButtonCtrl, CSliderCtrl, CStatusBarCtrl,
// CToolBarCtrl, CToolTipCtrl and CTabCtrl create their class and wrap the
// messages the system's windows send them; CImageList owns an image list.
// Each control is a CWnd, so one bound by subclassing runs its object's
// message map first. Texts are read after asking their length.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/framework/wnd.h"
#include "host/os/common_controls.h"
#include "host/os/gdi.h"

namespace vorn {

// Holds at most one image list handle and destroys it in the destructor. Copying is deleted
// because two objects would otherwise destroy the same handle.
class CImageList {
 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  ~CImageList() { DeleteImageList(); }
  // The old list goes before the new one is made, so a failed Create leaves the object empty and
  // does not keep the former images.
  bool Create(int width, int height, UINT flags, int initial, int grow) {
    DeleteImageList();
    list_ = ImageList_Create(width, height, flags, initial, grow);
    return list_ != nullptr;
  }
  // A bitmap resource cut into images `width` wide, `mask` transparent.
  bool Create(HINSTANCE instance, UINT bitmapId, int width, int grow, COLORREF mask) {
    DeleteImageList();
    // The number of images follows from the bitmap's width: a bitmap 64 pixels wide cut at `width`
    // 16 gives four.
    list_ = ImageList_LoadImageW(instance, MAKEINTRESOURCEW(bitmapId), width, grow, mask, IMAGE_BITMAP, 0);
    return list_ != nullptr;
  }
  void DeleteImageList() {
    // The member is cleared as the handle is taken, so a repeated call, or the destructor after an
    // explicit one, finds null and does nothing.
    if (list_) ImageList_Destroy(std::exchange(list_, nullptr));
  }
  // Answers the index of the first image added, or -1 on failure. The pixels are copied, so the
  // caller still has to delete its bitmap.
  int Add(HBITMAP bitmap, COLORREF mask) { return ImageList_AddMasked(list_, bitmap, mask); }
  int GetImageCount() const { return ImageList_GetImageCount(list_); }
  bool Draw(HDC dc, int index, POINT at, UINT style) const {
    return ImageList_Draw(list_, index, dc, at.x, at.y, style);
  }
  // Only lends the handle: this object still destroys it, so a control given it must stop using it
  // before then.
  HIMAGELIST GetSafeHandle() const { return list_; }

 private:
  HIMAGELIST list_ = nullptr;
};

class CProgressCtrl : public CWnd {
 public:
  using CWnd::Create;
  // Declaring this overload would hide the base class's Create, which is why each control repeats
  // the using-declaration. The qualified call below reaches the base version.
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(PROGRESS_CLASSW, u"", style, rect, parent, id);
  }
  // A negative `low` is sign-extended by the cast and the control reads it back as 32 bits, so -10
  // arrives as -10.
  void SetRange32(int low, int high) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(low), high); }
  void GetRange(int& low, int& high) const {
    PBRANGE range{};
    // With a structure passed, the control fills in both limits, so the single limit it also
    // returns is ignored.
    SendMessage(PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    low = range.iLow;
    high = range.iHigh;
  }
  // Answers the position before the change, as OffsetPos and StepIt do; SetStep likewise answers
  // the former step.
  int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
  int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
  int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
  int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
  // A step past the upper limit starts again from the lower one instead of stopping there.
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};

class CSpinButtonCtrl : public CWnd {
 public:
  using CWnd::Create;
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(UPDOWN_CLASSW, u"", style, rect, parent, id);
  }
  // `upper` may be smaller than `lower`: the up arrow moves towards `upper` either way.
  void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  }
  int SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
  // No error flag is passed to the control, so a failed read cannot be told from a real position.
  int GetPos32() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
};

class CSliderCtrl : public CWnd {
 public:
  using CWnd::Create;
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(TRACKBAR_CLASSW, u"", style, rect, parent, id);
  }
  int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
  // The 1 asks for a redraw. Moving the thumb this way sends the parent no scroll message.
  void SetPos(int pos) { SendMessage(TBM_SETPOS, 1, pos); }
  // Redraw is off by default, so a caller changing both limits can pass true with the second one
  // and repaint once.
  void SetRangeMin(int low, bool redraw = false) { SendMessage(TBM_SETRANGEMIN, redraw, low); }
  void SetRangeMax(int high, bool redraw = false) { SendMessage(TBM_SETRANGEMAX, redraw, high); }
  int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
  int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
  void SetSelection(int start, int end) {
    // Both ends share one LPARAM, 16 bits each, so 70000 would arrive as 4464. The zero WPARAM
    // means no redraw.
    SendMessage(TBM_SETSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
  }
  bool SetTic(int pos) { return SendMessage(TBM_SETTIC, 0, pos) != 0; }
  void ClearTics(bool redraw = false) { SendMessage(TBM_CLEARTICS, redraw); }
  // Takes effect only on a slider created with TBS_AUTOTICKS.
  void SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
  int GetNumTics() const { return static_cast<int>(SendMessage(TBM_GETNUMTICS)); }
};

class CStatusBarCtrl : public CWnd {
 public:
  using CWnd::Create;
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(STATUSCLASSNAMEW, u"", style, rect, parent, id);
  }
  // Each value is the right edge of a part in client coordinates, not its width, and -1 runs to
  // the bar's end: {100, 200, -1} makes three parts, the second 100 pixels wide.
  bool SetParts(const std::vector<int>& edges) {
    return SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())) != 0;
  }
  int GetParts() const { return static_cast<int>(SendMessage(SB_GETPARTS)); }
  bool SetText(const std::u16string& text, int part, UINT type) {
    // The part index sits in the low byte and the drawing type in the bits above: part 2 with
    // SBT_POPOUT (0x0200) sends 0x0202. An index above 255 would spill into the type.
    return SendMessage(SB_SETTEXTW, static_cast<WPARAM>(part) | type, reinterpret_cast<LPARAM>(text.c_str())) != 0;
  }
  std::u16string GetText(int part, UINT* type = nullptr) const {
    // One answer carries two values: the text length in the low word, the drawing type in the high
    // word.
    const LRESULT answer = SendMessage(SB_GETTEXTLENGTHW, static_cast<WPARAM>(part));
    if (type) *type = HIWORD(answer);
    // An owner-drawn part holds the owner's value, not characters, so it is never read as text.
    // `type` is already set, which lets the caller tell it from an empty part.
    if ((HIWORD(answer) & SBT_OWNERDRAW) || LOWORD(answer) == 0) return {};
    // The control also writes a terminator: a text of 5 needs 6 units, and the resize below cuts
    // it back to 5.
    std::u16string text(static_cast<size_t>(LOWORD(answer)) + 1, u'\0');
    SendMessage(SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(answer));
    return text;
  }
  bool GetRect(int part, RECT* rect) const {
    return SendMessage(SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(rect)) != 0;
  }
  void SetSimple(bool simple) { SendMessage(SB_SIMPLE, simple); }
  // The new height shows only once the bar handles a WM_SIZE.
  void SetMinHeight(int height) { SendMessage(SB_SETMINHEIGHT, static_cast<WPARAM>(height)); }
};

class CToolBarCtrl : public CWnd {
 public:
  using CWnd::Create;
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(TOOLBARCLASSNAMEW, u"", style, rect, parent, id)) return false;
    // The tool bar must know the size of TBBUTTON before it is given bitmaps or buttons, so this
    // is sent right after creation.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return true;
  }
  int AddBitmap(int count, HINSTANCE instance, UINT bitmapId) {
    TBADDBITMAP add{instance, bitmapId};
    return static_cast<int>(SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&add)));
  }
  bool AddButtons(const std::vector<TBBUTTON>& buttons) {
    return SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
  }
  int GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
  // Answers -1 when no button has the command. GetItemRect takes the index found here, whereas the
  // enable, check and hide calls take the command id itself.
  int CommandToIndex(UINT id) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id)); }
  bool EnableButton(UINT id, bool enable = true) { return SendMessage(TB_ENABLEBUTTON, id, enable) != 0; }
  bool CheckButton(UINT id, bool check = true) { return SendMessage(TB_CHECKBUTTON, id, check) != 0; }
  bool HideButton(UINT id, bool hide = true) { return SendMessage(TB_HIDEBUTTON, id, hide) != 0; }
  bool IsButtonEnabled(UINT id) const { return SendMessage(TB_ISBUTTONENABLED, id) != 0; }
  bool IsButtonChecked(UINT id) const { return SendMessage(TB_ISBUTTONCHECKED, id) != 0; }
  bool GetItemRect(int index, RECT* rect) const {
    return SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != 0;
  }
  bool SetButtonSize(SIZE size) { return SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)) != 0; }
  // Has to be called before any bitmap is added. Width goes in the low word and height in the high
  // word: 16 by 15 is sent as 0x000F0010.
  bool SetBitmapSize(SIZE size) { return SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)) != 0; }
  HWND GetToolTips() const { return reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS)); }
  // Changes who receives the bar's notifications; the bar's place in the window tree stays the
  // same.
  void SetOwner(CWnd* owner) { SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(owner ? owner->hwnd : nullptr)); }
};

class CToolTipCtrl : public CWnd {
 public:
  using CWnd::Create;
  bool Create(CWnd* owner, DWORD style = 0) {
    // The empty rectangle is enough, since a tooltip sizes and places itself when it shows.
    return CWnd::CreateEx(0, TOOLTIPS_CLASSW, u"", WS_POPUP | style, RECT{}, owner, 0);
  }
  // A tool over `rect` of `window` (id `id`); a null text is asked for
  // when needed (TTN_GETDISPINFOW to `window`).
  bool AddTool(CWnd* window, const char16_t* text, const RECT& rect, UINT_PTR id, UINT flags = TTF_SUBCLASS) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = flags;
    tool.hwnd = window ? window->hwnd : nullptr;
    // Window and id together identify a tool, so SetToolRect must be given the same pair to find
    // it.
    tool.uId = id;
    tool.rect = rect;
    tool.lpszText = text ? const_cast<LPWSTR>(text) : LPSTR_TEXTCALLBACKW;
    return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
  }
  // Moves the tool `id` of `window` to `rect`.
  void SetToolRect(CWnd* window, UINT_PTR id, const RECT& rect) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window ? window->hwnd : nullptr;
    tool.uId = id;
    tool.rect = rect;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
  void Activate(bool active) { SendMessage(TTM_ACTIVATE, active); }
  // TTDT_AUTOMATIC derives all three delays from this one: 500 gives 500 before showing, 5000 on
  // display and 100 between neighbouring tools.
  void SetDelayTime(UINT milliseconds) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, milliseconds); }
  void Pop() { SendMessage(TTM_POP); }
};

class CTabCtrl : public CWnd {
 public:
  using CWnd::Create;
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_TABCONTROLW, u"", style, rect, parent, id);
  }
  // An image of -1 gives the item none.
  int InsertItem(int index, const std::u16string& text, LPARAM data = 0, int image = -1) {
    // The item structure wants a writable pointer, so it gets a local copy and not the caller's
    // const text.
    std::u16string copy = text;
    TCITEMW item{};
    // Without TCIF_IMAGE the control ignores iImage, so the -1 stored below does no harm.
    item.mask = TCIF_TEXT | TCIF_PARAM | (image >= 0 ? TCIF_IMAGE : 0u);
    item.pszText = copy.data();
    item.lParam = data;
    item.iImage = image;
    return static_cast<int>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
  }
  bool DeleteItem(int index) { return SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index)) != 0; }
  bool DeleteAllItems() { return SendMessage(TCM_DELETEALLITEMS) != 0; }
  // The list the items' images come from; the previous one is answered.
  HIMAGELIST SetImageList(HIMAGELIST list) {
    return reinterpret_cast<HIMAGELIST>(SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
  }
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  // Answers the previously selected index, or -1. The parent gets no TCN_SELCHANGE for it, so the
  // caller must switch the page itself.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
  LPARAM GetItemData(int index) const {
    // Zeroed first, so a failed query answers 0, the same as an item stored with no data.
    TCITEMW item{};
    item.mask = TCIF_PARAM;
    SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return item.lParam;
  }
  bool GetItemRect(int index, RECT* rect) const {
    return SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != 0;
  }
  // Converts in place: true turns a display area into the window rectangle it needs, false turns a
  // window rectangle into the area left for the page.
  void AdjustRect(bool larger, RECT* rect) const {
    SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect));
  }
};

}  // namespace vorn
