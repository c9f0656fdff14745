// CPellanEntry: the EntryField control (kind 6, window class "BEntry"), a
// single-line field on a form that shows and edits a value of any type
// through a picture template and function codes. Its value is its own
// cell or, through dataLink, a field or a variable; the edit text is made
// from it (simplified while focused), committed back when the field is
// left, and onChange fires after a commit. It is a CStringEdit window and a
// control base at once; the language class EntryField reads its members
// through interface 13 and answers the edit state (interface 103) that
// the edit commands of the frame and the form ask.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "forms/core/control_module.h"
#include "forms/core/control_base.h"
#include "controls/edit/string_edit.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/clip_edit.h"

namespace vorn {

class CPellanEntry;

// The value viewer a memo field opens on F9 and on a double click; the
// viewer forms register it. Until then nothing opens and nothing changes.
using EntryMemoViewer = void (*)(CPellanEntry& field);
void SetEntryMemoViewer(EntryMemoViewer viewer);

class CPellanEntry : public CStringEdit, public CPellanPanelObject, public IControlClipEdit {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanEntry(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;
  // The built-in class of the language object (-1: EntryField); a grid's
  // column editor and heading are fields of their own classes.
  int32_t languageClass = -1;

  // The value shown again from the cell or the link (refresh).
  void UpdateDisplay() override;
  void DisplayStep() override { UpdateDisplay(); }
  // The edited text written back; false when a date or time check refused it.
  bool Commit();
  void CommitValue() override { Commit(); }
  bool HasPendingEdit() override { return modified && !memo; }
  bool ValidateAndCommit() override { return PassesValid() && Commit(); }
  void GiveUpPendingEdit() override;
  // Paints in the colours of the field's state, then as every edit window.
  void Paint(HDC dc, const RECT& rect) override;
  // On a printer page or a design image: a frame inset one pixel (ten units
  // in a mapped mode) with the value as shown inside, black on white.
  void DrawContent(HDC dc, bool printing) override;
  // Slot 66: on an HTML page the field is a text input of its name holding
  // its value as shown (picture and function codes applied), which the
  // posted form sends back; a read-only or disabled field is its text.
  void WriteHtml() override;

  // ---- the edit state (interface 103) ----
  bool CanUndo() override;
  bool CanCut() override;
  bool CanCopy() override;
  bool CanPaste() override;
  bool CanClear() override;
  bool CanSelectAll() override;

  // ---- members ----
  void SetPictureProperty(std::u16string_view picture);
  std::u16string PictureProperty() const { return noPicture || defaultForCodes ? std::u16string() : templ; }
  void SetFunctionProperty(std::u16string_view codes);
  // The codes given and those the picture's "@" part carried: what reads
  // back (and is saved) keeps every code in force.
  std::u16string FunctionProperty() const { return functionCodes_ + PictureFunctions(); }
  void ValueMember(CVar& cell, bool set);
  void DataLinkMember(CVar& cell, bool set);
  int MaxLength(int length, bool set);
  void SetColorDisabled(std::u16string_view text);
  void SetColorHighLight(std::u16string_view text);
  // The value viewer on the memo value (F9, a double click, showMemoEditor);
  // the text counts as modified. False when no viewer is registered.
  bool OpenMemoViewer();
  // phoneticLink: only on Japanese systems; an EntryField or the name of one.
  void PhoneticLinkMember(CVar& cell, bool set);
  // A link is set: an object, or a name that is not empty.
  bool HasPhoneticLink() const;

  std::u16string colorHighLight;
  std::u16string colorDisabled = u"GrayText";
  std::u16string validErrorMsg = u"Invalid input ";
  bool selectAll = true;
  bool validRequired = false;
  // Set: F2-F8 and F10 do not type the texts SET FUNCTION gave them.
  bool functionKeyTypingOff = false;
  // The range (value cells: 100 and 1) and step the SpinBox, which derives
  // from the field, reads; the field itself does not use them.
  CVar rangeMax{}, rangeMin{};
  double step = 1.0;
  bool rangeRequired = false;

 protected:
  // A control built on the field (the SpinBox) with its own class row.
  CPellanEntry(IControlContainer* container, int32_t nameId, const ControlClassInfo& info);
  ~CPellanEntry() override;
  void PostNcDestroy() override {}
  void AfterWindowCreated() override;

 protected:
  LRESULT OnSetFocusMessage(WPARAM, LPARAM);
  LRESULT OnKillFocusMessage(WPARAM, LPARAM);
  // Whether a focus going to `next` stays within the field's form.
  bool FocusStaysInForm(HWND next);
  LRESULT OnKeyDownMessage(WPARAM, LPARAM);
  LRESULT OnSysKeyDownMessage(WPARAM, LPARAM);
  static void RecordLastKey(WPARAM virtualKey);
  LRESULT OnSysKeyUpMessage(WPARAM, LPARAM);
  LRESULT OnCharMessage(WPARAM, LPARAM);
  LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM);
  LRESULT OnTakeFocusBackMessage(WPARAM, LPARAM);
  LRESULT OnLButtonDblClkMessage(WPARAM, LPARAM);
  LRESULT OnCut(WPARAM, LPARAM);
  LRESULT OnPaste(WPARAM, LPARAM);
  LRESULT OnClear(WPARAM, LPARAM);
  LRESULT OnUndo(WPARAM, LPARAM);
  LRESULT OnCopyMessage(WPARAM, LPARAM);
  LRESULT OnCanUndo(WPARAM, LPARAM);
  void Leave(bool forward);
  // The keys the field itself answers before the edit keys: Shift+F2 under
  // SET DESIGN, the function keys' texts and F9 on a memo. True when taken.
  bool FunctionKey(UINT virtualKey, bool shift, bool control);
  // The rowset check before a key changes the text.
  bool MayEdit();

  // The value shown: the linked value, else the control's own cell.
  const VarType& ShownValue();
  // The template engine's facts of the shown value and its link.
  void ReadValueFacts(const VarType& value);
  // valid, when required or the text was modified; false (with the box of
  // validErrorMsg) when the handler answered false.
  virtual bool PassesValid();
  // Leaves for the next or previous control in the container's order.
  void MoveFocus(bool forward);

  std::u16string functionCodes_;
  CVar phoneticLink_{};
  bool committing_ = false;
  bool validChecked_ = false;   // the move that leaves the field ran valid
  bool checkingValid_ = false;  // valid or its box is running
  bool tookF10_ = false;        // F10 typed its text: its release is the field's too
};

// The EntryField's module: NEW EntryField(parent [, name]), the designer's
// create routine, its registry row and the class's members.
extern const ControlClassInfo kEntryFieldInfo;
struct EntryFieldModule : ControlModule<kEntryFieldInfo> {
  static void Register();
};

// What a control built on the field (the SpinBox) takes of its class: the
// member records in their order, with its own value and dataLink records
// in place of the field's (no end mark), and the methods.
std::vector<uint16_t> EntryFieldMembersWith(uint16_t valueRecord, uint16_t dataLinkRecord);
const MethodRecord* EntryFieldMethods();

}  // namespace vorn
