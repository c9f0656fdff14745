// CPellanDBListBox: the ListBox control (kind 10), a grid window ("BGrid")
// turned into a one-column list. Its rows come from its dataSource: a text
// (an array's elements, the files of a mask, the current table's fields)
// served by the string source, or a field (a Field object, or "FIELD
// alias->name") served by a rowset source over the field's rowset. It
// answers IListBoxProps (31), keeps the current item (curSel, 1-based) and,
// with `multiple`, a selection of several, moves by the first letter typed
// and fires onSelChange when the current item changes while its form runs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "controls/lists/string_grid_source.h"
#include "engine/objects/list_box_props.h"
#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "grid/grid.h"

namespace vorn {

class CRowsetGridSource;

class CPellanDBListBox final : public CGrid, public CPellanPanelObject, public IListBoxProps, IStringSourceOwner {
 public:
  explicit CPellanDBListBox(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override;
  ISupports* GetLanguageObject() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- the control base's operations
  void CreateWindowIfNeeded() override;
  void SetDefaultSize() override;
  uint32_t ApplyBorderStyleBits() override;
  void DrawContent(HDC dc, bool printing) override;
  // A submitted page names the item chosen: the first row showing that
  // text (trailing blanks aside) becomes the current one; a text no row
  // shows changes nothing.
  void SetValueFromPostedText(std::u16string_view text) override;

  // ---- the grid's hooks
  void OnCurrentCellChanged() override;
  void FillBackground(HDC dc, const RECT& rect) override;
  void FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush) override;

  // ---- IListBoxProps
  void DataSource(CVar& cell, bool set) override;
  bool Multiple(bool value, bool set) override;
  bool Sorted(bool value, bool set) override;
  int32_t CurSel(int32_t value, bool set) override;
  bool Enabled(bool value, bool set) override;
  int32_t ItemCount() override;
  void Selected(CVar& result, uint32_t argc, CVar* const* args) override;
  int32_t DataSourceBuilder(ISupports* object) override;
  bool Transparent(bool value, bool set) override;
  void ValueMember(CVar& cell, bool set) override { Value(cell, set); }
  std::u16string ColorNormalMember(const std::u16string& text, bool set) override { return ColorNormal(text, set); }
  std::u16string ColorHighLightMember(const std::u16string& text, bool set) override {
    return ColorHighLight(text, set);
  }

  // ---- properties
  void Value(CVar& cell, bool set);
  std::u16string ColorNormal(const std::u16string& text, bool set);
  std::u16string ColorHighLight(const std::u16string& text, bool set);
  int32_t SourceKind() const { return sourceKind_; }
  CStringGridSource* StringSource() const { return strings_; }
  // The string source is the grid's source (no field is shown).
  bool ShowsStrings() const { return source == strings_; }

 protected:
  ~CPellanDBListBox() override;
  void PostNcDestroy() override {}

 private:
  // IStringSourceOwner
  HFONT RowFont() override;
  std::u16string RowColors(bool highlighted) override;
  bool RowsEnabled() override { return IsEnabledBit(); }
  bool PaintBehindRow(HDC dc, const RECT& rect) override;

  void ApplyBackgroundAgain() { CGrid::SetBackgroundColor(CGrid::GetBackgroundColor()); }
  void FillFromText(std::u16string_view text);
  void FillRows();
  void AfterFill(int32_t previousKind);
  // A field shown through a rowset source; null ends it.
  void ShowField(ISupports* fieldObject);
  void UseStringSource();
  void SwapSource(IGridSource* next);
  void TypeAhead(char16_t character);
  // The rows of a field in their order: the first after the current one
  // whose text matches, else the first of all; 0 for none.
  int FindFieldRow(const std::function<bool(const std::u16string&)>& matches);
  std::u16string FieldValueText();

  CStringGridSource* strings_ = nullptr;  // owned
  CRowsetGridSource* rowsetSource_ = nullptr;  // counted
  ISupports* columnsObject_ = nullptr;  // counted
  ISupports* fieldObject_ = nullptr;  // counted: the field a rowset source shows
  std::u16string colorHighLight_ = u"HighLightText/HighLight";
  std::u16string fileMask_ = u"*.*";
  std::u16string listArgument_;
  int32_t sourceKind_ = 0;
  CVar dataSourceValue_{};
  CVar selection_{};
  int lastReportedRow_ = -1;
  bool sorted_ = false;
  bool destroying_ = false;
};

extern const ControlClassInfo kListBoxInfo;
void RegisterListBoxClass();

}  // namespace vorn
