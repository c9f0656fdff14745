// CPellanGrid: the Grid control (kind 58, window class "BGrid"), a grid
// window over a rowset grid source on a form. It maps the language
// properties onto the grid engine and the source with their range checks,
// keeps its Columns array of GridColumn objects, raises the grid's focus
// and selection events while its form runs (4 and 5 for the grid, 6 and 7
// for the current column's editor control, 46 for the current cell), and
// commits an open cell edit when the form asks its current control to let
// go (a refused value keeps the focus and the form open). Editing is off
// while the form is designed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "grid/grid.h"
#include "grid/grid_style.h"

namespace vorn {

class CRowsetGridSource;
struct CTZWPrintInfo;

// What a print of the grid as a document keeps from its beginning to its end.
struct GridPrintJob {
  int bandTop = 0;      // device units: where a sheet's rows begin
  int pageHeight = 0;   // device units the headings and rows may take
  int rowsPerPage = 1;
  int finished = 0;     // the steps the last page could not take: the rows ran out
  int pagesBegun = 0;
  int firstColumn = 1;  // the first scrolled column before printing
  GridBookmarkHolder current;  // the row current when printing began
};

class CPellanGrid : public CGrid, public CPellanPanelObject, public IGridStyle {
 public:
  explicit CPellanGrid(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override;
  ISupports* GetLanguageObject() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- the control base's operations
  void CreateWindowIfNeeded() override;
  void SetDefaultSize() override;
  uint32_t ApplyBorderStyleBits() override;
  bool HasPendingEdit() override;
  bool ValidateAndCommit() override;
  void GiveUpPendingEdit() override;
  bool WantsKey(UINT key) override;
  // Into a form's printed page or design image: the headings and the rows
  // from the top row down as far as the control reaches.
  void DrawContent(HDC dc, bool printing) override;

  // ---- the style the columns' editors follow
  std::u16string GridColorNormal(bool heading) override { return heading ? headingColorNormal_ : colorNormal; }
  std::u16string GridColorHighLight() override { return colorHighLight_; }
  std::u16string GridBgColor() override { return bgColor_; }
  GridFontSetting GridFont(bool heading) override;

  // ---- the grid's hooks
  void TabToCell() override;
  void OnCellEditEnded() override;
  void OnCellEditorShown() override;
  void OnCurrentCellChanged() override;

  // ---- properties (each stores when `set`, answers the value)
  ISupports* ColumnsObject() const { return columnsObject_; }
  std::u16string BgColor(const std::u16string& value, bool set);
  int32_t CurrentColumn() { return GetCurrentColumnNumber(); }
  double CellHeight(double value, bool set);
  int32_t GridLineWidth(int32_t value, bool set);
  int32_t DragScrollRate(int32_t value, bool set);
  int32_t ColumnCount(int32_t value, bool set);
  int32_t RowCount(int32_t value, bool set);
  bool LayoutFlag(bool CGrid::*flag, bool value, bool set);
  bool RowSelect(bool value, bool set);
  bool AllowFlag(int which, bool value, bool set);
  bool AllowEditingProperty(bool value, bool set);
  ISupports* DataLink(ISupports* value, bool set);
  int32_t ScrollBarMode(bool vertical, int32_t value, bool set);
  bool CuaTab(bool value, bool set);
  int32_t LockedColumns(int32_t value, bool set);
  std::u16string FrozenColumn(const std::u16string& value, bool set);
  std::u16string ColorRowSelect(const std::u16string& value, bool set);
  int32_t DefaultMemoEditor(int32_t value, bool set);
  std::u16string ColorNormal(const std::u16string& value, bool set);
  std::u16string ColorHighLight(const std::u16string& value, bool set);
  std::u16string HeadingColorNormal(const std::u16string& value, bool set);
  // The cell fonts on the grid window's Font object: 0 name, 1 size, then
  // 2 bold, 3 strikeout, 4 underline, 5 italic; the columns follow.
  std::u16string FontNameProperty(const std::u16string& value, bool set);
  double FontSizeProperty(double value, bool set);
  bool FontStyleProperty(int slot, bool value, bool set);
  // The cell font's builder: the font dialog over the grid window's font
  // (the columns follow); 1 when a font was chosen.
  int FontBuilder(ISupports* object);
  // The heading font's builder: the font dialog over the headings' font;
  // the choice goes through the six heading font members of `object` (the
  // columns follow). 1 when a font was chosen.
  int HeadingFontBuilder(ISupports* object);
  // The heading fonts: name (text), size (number), and the four styles.
  std::u16string HeadingFontName(const std::u16string& value, bool set);
  double HeadingFontSize(double value, bool set);
  bool HeadingFontStyle(int which, bool value, bool set);

  // ---- the grid's operations beyond its members, for the designer and
  // the Browse (interface 250, slots 29 to 33)
  // Appends a source column bound to `field` (of the control kind, or the
  // field's when 0) with its GridColumn, added to `columns` under `name`;
  // the GridColumn (the array's reference). A field the column refuses
  // raises its error and adds nothing.
  ISupports* AddColumnForField(ISupports* field, int32_t kind, std::u16string_view name);
  // multiSelect: an array of the selected rows' bookmarks; rowSelect: the
  // first selected row's bookmark, or the empty value; otherwise (and
  // without a window) the empty value.
  void SelectedRows(CVar& out);
  // A table of the data columns: the name of the query that owns each
  // column's rowset and the column's field name (the empty value without
  // columns).
  void ColumnFieldNames(CVar& out);
  // The GridColumn of a grid column (1-based, in display order), or null.
  ISupports* ColumnObjectAt(int32_t gridColumn);
  // The rows read again, unless a new row is being added.
  void ReloadFromProgram();

  // ---- printing the grid as a document: every row from the first on,
  // each page's columns cut into slices as wide as the sheet, a sheet for
  // each slice; the page loop is the caller's (prepare, begin, then for
  // each page PrintFits and PrintPage, end).
  // The print dialog: pages up to 65535, a range ending at page 255 for a
  // grid that counts its rows, no page range for one that does not.
  int PreparePrint(CTZWPrintInfo& request);
  void BeginPrint(HDC dc, CTZWPrintInfo& request);
  // Before each page: whether it prints (the pages before a range's first
  // are passed over); false once the rows ran out.
  bool PrintFits(CTZWPrintInfo& request);
  void PrintPage(HDC dc, CTZWPrintInfo& request);
  // The grid as it was, whatever ended the print: its first column, the
  // row current when printing began as its top row.
  void EndPrint(HDC dc, CTZWPrintInfo& request);
  const GridPrintJob* PrintJob() const { return printJob_.get(); }

  CRowsetGridSource* Source() const { return source_; }
  bool Destroying() const { return destroying_; }

 protected:
  // A control built on the grid (the Browse): its class row, window class
  // and language class.
  CPellanGrid(IControlContainer* container, int32_t nameId, const ControlClassInfo& info,
              const char16_t* windowClass, int languageClass);
  ~CPellanGrid() override;
  void PostNcDestroy() override {}
  void Relayout();
  // A new empty Columns array in place of the old one.
  void MakeEmptyColumns();
  // After a program changed one of the cell fonts (the columns follow already).
  virtual void CellFontChanged() {}
  bool InsideGrid(HWND window) const;

 private:
  bool InspectClickedColumn();
  void FireOwnEvent(int event);

  std::unique_ptr<GridPrintJob> printJob_;
  CRowsetGridSource* source_ = nullptr;  // counted
  ISupports* columnsObject_ = nullptr;   // counted
  int32_t hScrollMode_ = 2, vScrollMode_ = 2;
  bool allowEditingSet_ = true, cuaTab_ = false;
  double cellHeight_ = 1.0;
  int32_t cellHeightMetric_ = 0;
  std::u16string frozenColumn_;
  std::u16string colorHighLight_, headingColorNormal_, bgColor_, colorRowSelect_;
  std::u16string headingFontName_;
  double headingFontSize_ = 0;
  bool headingStyles_[4] = {true, false, false, false};  // bold, italic, underline, strikeout
  bool destroying_ = false;
  int languageClass_;
};

extern const ControlClassInfo kGridInfo;
// The Grid's member records the Browse shares: cuaTab, lockedColumns,
// frozenColumn, the two colours and the six font properties.
std::vector<uint16_t> GridRecordsSharedWithBrowse();
struct GridModule {
  static void Register();
};

// The list and grid controls' start-up: their classes and palette rows.
void RegisterListControls();

}  // namespace vorn
