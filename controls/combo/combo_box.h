// CPellanComboBox: the ComboBox control (kind 11), a window of the host's
// "ComboBox" class on a form: an edit part (simple and drop-down styles)
// and a list whose items come from its dataSource (a field's values, the
// current table's fields, the default database's tables, the files of a
// mask, an array's elements, or a comma list). Its value is the edit text
// (or the chosen item's), converted to the type its dataLink names; a
// changed value commits as the control loses the focus, on Enter and after
// a choice in the list: onChange first, then the write through the data
// link when the rowset allows editing. Three thread hooks of the UI thread,
// installed by the first combo window made while a form runs and removed
// with the last, watch the edit part: its keys (key, Tab and the form's
// keys, the arrows through the list), its loss of the focus and the clicks
// into it while the form's current control may not be left.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/clip_edit.h"
#include "engine/objects/list_box_props.h"
#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "forms/services/list_controls.h"
#include "host/framework/wnd.h"

namespace vorn {

// The private messages of the combo box window.
inline constexpr UINT kComboFireLostFocus = 0x041B;   // WM_USER + 27
inline constexpr UINT kComboPostedCommit = 0x0464;    // WM_USER + 100
inline constexpr UINT kComboAfterCharacter = 0x0466;  // WM_USER + 102

class CPellanComboBox final : public CWnd,
                              public CPellanPanelObject,
                              public IListBoxProps,
                              public IComboBoxProps,
                              public IControlClipEdit {
 public:
  explicit CPellanComboBox(IControlContainer* container, int32_t nameId = -1);
  // The built-in class of the language object (-1: ComboBox); a grid
  // column's combo-box editor is one of its own class.
  int languageClass = -1;
  // The live editor of a grid cell, whose window runs without a form.
  bool inGridCell = false;

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // ---- the control base's operations
  void CreateWindowIfNeeded() override;
  int DestroyControlWindow() override;
  void SetDefaultSize() override;
  void CommitValue() override;
  bool HasPendingEdit() override { return IsModified(); }
  bool ValidateAndCommit() override;
  void StorePendingSelection() override { CommitValue(); }
  void UpdateDisplay() override { RefreshSelection(); }
  // A printed form: the chosen item on the first line (the drop-down
  // styles show their first item while none is chosen, or the control's
  // text with an empty list); the simple style lists its items below a
  // rule; an outline round it all.
  void DrawContent(HDC dc, bool printing) override;

  // ---- IListBoxProps
  void DataSource(CVar& cell, bool set) override;
  bool Multiple(bool value, bool set) override;
  bool Sorted(bool value, bool set) override;
  int32_t CurSel(int32_t, bool) override { return 0; }
  bool Enabled(bool value, bool set) override;
  int32_t ItemCount() override;
  void Selected(CVar&, uint32_t, CVar* const*) override {}
  int32_t DataSourceBuilder(ISupports* object) override;
  bool Transparent(bool, bool) override { return false; }
  void ValueMember(CVar& cell, bool set) override { Value(cell, set); }
  std::u16string ColorNormalMember(const std::u16string& text, bool set) override;
  std::u16string ColorHighLightMember(const std::u16string& text, bool set) override;

  // ---- IComboBoxProps
  int32_t Style(int32_t value, bool set) override;
  double DropDownHeight(double value, bool set) override;
  double DropDownWidth(double value, bool set) override;
  bool AutoDrop(bool value, bool set) override;

  // ---- IControlClipEdit
  bool CanUndo() override;
  bool CanCut() override;
  bool CanCopy() override { return CanCut(); }
  bool CanPaste() override;
  bool CanClear() override { return true; }
  bool CanSelectAll() override;

  // ---- properties
  void Value(CVar& cell, bool set);
  void DataLinkProperty(CVar& cell, bool set);

  // ---- what the hooks and the cell editor use
  // Commits a modified value (always after a program's assignment): 0 done,
  // 2 when the write was refused.
  int Commit();
  HWND EditWindow() const { return edit_; }
  bool ModifiedFlag() const { return IsModified(); }
  void SetModifiedFlag(bool on) { SetModified(on); }
  void FireLostFocus();
  int32_t StyleNumber() const;
  bool DropStyle() const { return StyleNumber() != 0; }
  int DropDownPixels() const { return dropDownHeight_; }
  const std::vector<std::u16string>& ItemTexts() const { return items_; }
  int32_t SourceKind() const { return sourceKind_; }
  // The item whose text equals the text (else the first that begins with
  // it) selected; the edit text follows unless the style is drop-down list.
  void SelectByText(const std::u16string& text);
  // The value read from the window (or kept) as text.
  std::u16string CurrentText();

 protected:
  ~CPellanComboBox() override;
  void PostNcDestroy() override {}
  void PlaceOwnWindow(HWND own, const RECT& rect) override;

 private:
  void FillList();
  void FillFromField();
  void AddItem(const std::u16string& text, ISupports* data = nullptr);
  void ReleaseItemData();
  void RefreshFromLink();
  void RefreshSelection();
  void SetSelectionFieldHeight(int pixels);
  HBRUSH ControlColors(HDC dc);
  void OnCharacter(char16_t character, LRESULT* handled);
  // The item's text, from the window's list while there is one.
  std::u16string ItemText(int index);
  int ShownItemCount();

  std::u16string colorHighLight_;
  int32_t sourceKind_ = 0;
  int32_t committedIndex_ = -1;
  std::u16string sourceText_;
  std::u16string fileMask_ = u"*.*";
  int dropDownHeight_ = 0;  // pixels
  int dropDownWidth_ = 0;   // pixels; 0 leaves it to the list
  CVar arrayValue_{};
  std::u16string listText_;
  std::u16string comboText_;  // the current text: the edit part, or the chosen item
  HWND edit_ = nullptr;
  bool autoDrop_ = false;
  bool writeBack_ = true;
  bool hasFocus_ = false;
  bool itemDataHeld_ = false;
  bool registered_ = false;  // counted in the hook registry
  ISupports* sourceObject_ = nullptr;  // counted
  ISupports* sourceField_ = nullptr;   // counted: the Field a "field" source or an object names
  std::vector<std::u16string> items_;
  int32_t multiple_ = 0;
  HBRUSH brush_ = nullptr;
};

extern const ControlClassInfo kComboBoxInfo;
void RegisterComboBoxClass();

// The hook registry (combo_hooks.cpp): a combo window made while its form
// runs enters it (the first installs the three hooks) and leaves it when
// its window goes (the last removes them); the count never goes below 0.
void EnterComboHooks(CPellanComboBox* combo);
void LeaveComboHooks(CPellanComboBox* combo);
int ComboHookCount();
bool ComboHooksInstalled();

}  // namespace vorn
