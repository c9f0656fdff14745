// CFormObject: what stands behind the language object of a Form or SubForm
// (NEW Form()): the form window (CDefFormWind with its client view, whose
// Windows window exists only while the form is open), the form aggregate (CFormAg: interface 102 and
// its HTML, rowset-notice and tool-bar parts) and the window's own Form
// properties (CFormProps: interface 36), with the values both keep for the
// next window creation. The language object finds a property's interface
// here; every other interface is the window's. The language object owns the
// form object, which owns the window: a form has one of each, and the
// window goes when the last reference of the language object goes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"
#include "host/os/gdi_types.h"

namespace vorn {

class CDefWind;
class CDefFormWind;
class CFormAg;
class CFormProps;
struct IControlContainer;

// Style bits of a form window (the Form properties that shape its frame).
enum FormStyleBit : uint16_t {
  kStyleMaximize = 0x01, kStyleMinimize = 0x02, kStyleSizeable = 0x04, kStyleMoveable = 0x08,
  kStyleSysMenu = 0x10, kStyleEnabled = 0x20, kStyleSkipCanClose = 0x80,
};

// The window values of a form that the properties store while it has no
// window and window creation reads.
struct FormWindowValues {
  uint16_t styleBits = 63;  // bits 0-5 set
  bool escExit = true;
  bool visible = true;
  bool mdi = true;
  bool mainFrameChild = true;
  bool showTaskBarButton = true;
  // A form that a value viewer opened: closing it saves no rows, which
  // stay the owner form's to save or give up.
  bool viewerForm = false;
  // The kind of viewer such a form holds (1 image, 2 sound, 3 editor, 5
  // OLE, 6 report), whose place it remembers; 0 for any other form.
  int32_t viewerKind = 0;
  HWND hWndParent = nullptr;
  int32_t windowState = 0;  // 0 normal, 1 minimized, 2 maximized
  RECT rect{0, 0, 0, 0};    // client-sized, in the parent's client coordinates
  double left = 0, top = 0;
  std::u16string statusMessage, text, colorText = u"BtnFace";
  std::u16string view, designView;
  int32_t mousePointer = 0;
  uint8_t scrollBar = 0;
  int32_t persistent = 0, appSpeedBar = 2;
  std::u16string menuFile;  // the name as written ("" none)
  std::u16string helpFile, helpId;
  HICON icon = nullptr;
  HMODULE iconLibrary = nullptr;
};

// The life of a form's window (open, modal run, close).
struct FormLifeState {
  uint8_t openCount = 0;
  bool closeRequested = false;
  bool inModalLoop = false;
  bool modalOpening = false;  // readModal() is making the window, the loop not yet running
  bool eventsEnabled = false;
  bool closingGuard = false;
  bool askingClose = false;
  bool openedByOpen = false;
  bool closeEventsFired = false;
  bool holdsObject = false;  // the reference window creation took
  bool released = false;
  // The form's program file, opened as a procedure file once for each time
  // the form got its window and not yet closed again.
  std::u16string programFile;
  int programFileOpens = 0;
};

class CFormObject final : public CSupports {
 public:
  // key: the name id of the form's name (-1 none); subForm for SubForm.
  CFormObject(int32_t key, bool subForm);
  CFormObject(const CFormObject&) = delete;
  CFormObject& operator=(const CFormObject&) = delete;

  ISupports* QueryInterface(int id) override;

  CDefWind* Window() const;
  CDefFormWind* FormWindow() const { return window_; }
  CFormAg& Aggregate() { return *aggregate_; }
  CFormProps& Props() { return *props_; }
  FormWindowValues& Values() { return values_; }
  FormLifeState& Life() { return life_; }
  bool IsSubForm() const { return subForm_; }
  int32_t Key() const { return key_; }
  // The form's name as the name table has it ("" for none).
  std::u16string Name() const;

  // A subform's parent form: its language object (lent; the subform holds a
  // reference until it ends), null for none.
  ISupports* ParentObject() const { return parentObject_; }
  void SetParentObject(ISupports* parent);
  void PlaceInParent(IControlContainer* container);

  // The language object (lent) and setting it once made.
  ISupports* LanguageObject() const { return object_; }
  void SetLanguageObject(ISupports* object);

  // The run-mode flag: a language-made form runs from construction.
  bool Running() const;
  HWND Handle() const;
  // Running and with a window: what refuses the frame-shaping properties.
  bool RunningWithWindow() const { return Running() && Handle(); }

 protected:
  ~CFormObject() override;

 private:
  // 59: the form's language object, and whether its handlers may run now
  // (from the open events until the close events have fired).
  struct FormObjectPart final : IGetFormObj {
    CFormObject* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    ISupports* GetFormObject() override { return owner->object_; }
    int RunMode() override { return owner->life_.eventsEnabled ? 1 : 0; }
  };
  FormObjectPart formObjectPart_;
  CDefFormWind* window_;
  std::unique_ptr<CFormAg> aggregate_;
  std::unique_ptr<CFormProps> props_;
  FormWindowValues values_;
  FormLifeState life_;
  ISupports* object_ = nullptr;
  ISupports* parentObject_ = nullptr;
  int32_t key_;
  bool subForm_;
};

// The form behind a language object, a form object or a form window's
// object; null for anything else.
CFormObject* FormObjectOf(ISupports* object);
CFormObject* FormObjectOfWindow(const CDefWind* window);

// A new form of the name id `key` (-1 none): its language object, with the
// caller's reference.
ISupports* NewFormLanguageObject(int32_t key, bool subForm);

// NEW Form([name]): the name is a text or a number; two or more arguments
// raise 59 "1", another kind 163. NEW SubForm(parent[, name]): 58 "1"
// without a parent, the name by the rule of control names; a parent with no
// control container, or one that takes no subform, raises 127.
void LanguageNewForm(ISupports*, CVar& result, uint32_t argc, CVar* const* args);
void LanguageNewSubForm(ISupports*, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn
