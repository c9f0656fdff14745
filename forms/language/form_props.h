// CFormProps: the Form properties that belong to the form window itself
// (interface 36): frame options, visibility and window state, caption and
// status text, position and size in the form's metric, colour, escExit,
// view, mouse pointer, scroll bars, the first, active and next controls,
// persistence, the speed bar and the menu file, and the methods move and
// showFormatBar. Also the window styles the properties decide, which
// window creation takes.
#pragma once
#include <cstdint>
#include <string>

#include "engine/objects/supports.h"
#include "host/os/gdi_types.h"

namespace vorn {

class CFormObject;

// The creation style with the frame parts of the style bits: maximize and
// minimize boxes, sizing border and system menu each from its bit, a
// caption while moveable, sysMenu, maximize or minimize is on.
DWORD ApplyFrameStyles(DWORD style, uint16_t styleBits);

// What decides the styles of a top-level form window.
struct FormStyleInputs {
  DWORD style = 0;
  uint16_t styleBits = 63;
  bool modal = false;
  bool hasMenu = false;
  bool running = true;
  bool contextHelp = false;
  bool smallTitle = false;
  bool topMost = false;
  bool webMode = false;
  uint8_t scrollBar = 0;
  int32_t windowState = 0;
};
struct FormStyles {
  DWORD style;
  DWORD exStyle;
};
// The style and extended style of a top-level form window: a modal form
// is a popup; one without menu, scroll bars and with a normal state gets a
// dialog frame.
FormStyles TopLevelFormStyles(const FormStyleInputs& in);
// An MDI child's style from the creation style.
inline DWORD MdiChildFormStyle(DWORD style) { return (style & 0x2FFFFFFFu) | 0x40000000u; }

class CFormProps final : public ISupports {
 public:
  explicit CFormProps(CFormObject* owner) : owner_(owner) {}
  // The menu program goes with the form.
  ~CFormProps();
  CFormProps(const CFormProps&) = delete;
  CFormProps& operator=(const CFormProps&) = delete;
  CFormObject* Owner() const { return owner_; }

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  bool StyleBit(uint16_t bit, bool value, bool set);  // maximize ... sysMenu
  bool Moveable(bool value, bool set);
  bool Visible(bool value, bool set);
  int32_t WindowState(int32_t value, bool set);
  std::u16string StatusMessage(std::u16string_view value, bool set);
  std::u16string Text(std::u16string_view value, bool set);
  double Left(double value, bool set);
  double Top(double value, bool set);
  double Width(double value, bool set);
  double Height(double value, bool set);
  std::u16string ColorNormal(std::u16string_view value, bool set);
  bool EscExit(bool value, bool set);
  std::u16string View(std::u16string_view value, bool set);
  std::u16string DesignView(std::u16string_view value, bool set);
  int32_t MousePointer(int32_t value, bool set);
  int32_t ScrollBar(int32_t value, bool set);
  double ScrollHOffset();
  double ScrollVOffset();
  // Moves the client view's origin to (left, top) in the form's metric,
  // within the scroll ranges; nothing happens while the form has no window.
  void Scroll(double left, double top);
  ISupports* First();
  ISupports* ActiveControl(ISupports* value, bool set);  // 188 for no control
  ISupports* NextObj();
  int32_t Persistent(int32_t value, bool set);
  int32_t AppSpeedBar(int32_t value, bool set);
  // Runs the menu program of the name with the form as its parameter (the
  // compiled one when its source is missing) and puts the bar it makes on
  // the form's window; the program stays loaded as a procedure file until
  // the next name. 7 when neither .mnu nor .mno exists.
  std::u16string MenuFile(std::u16string_view value, bool set);

  // The caption, or string 31712 when it is empty.
  std::u16string TextOrDefault();
  // The frame sizes of a normal window (window less client), the stored
  // rectangle made client-sized; zeros without a window.
  void UpdateFrameInsets(int* horizontal, int* vertical);
  void ApplyWindowState();
  // The pixels of a length in the form's metric, horizontally or vertically.
  int32_t ToPixels(double value, bool vertical);
  double FromPixels(int32_t pixels, bool vertical);
  // The cursor of the form's mousePointer (null before one was set).
  HCURSOR Cursor() const { return cursor_; }

 private:
  double Position(double value, bool set, bool vertical);
  double Extent(double value, bool set, bool vertical);
  void OpenViewFile(std::u16string_view name);
  CFormObject* owner_;
  HCURSOR cursor_ = nullptr;
  std::u16string menuProgram_;  // the menu program loaded, empty for none
};

// The Qel text of a file name in a command: quoted when it needs quotes;
// 185 with the name when no quoting can hold it.
std::u16string CommandFileName(std::u16string_view name);

}  // namespace vorn
