// The field palettes of the form and report designers: one item per field
// of the data the design uses, one page per query (its name, capitalised,
// pages in collation order). The source is the object being designed; its
// active Query and StoredProc members give the fields. Without queries the
// fields of the tables open in the work areas are offered, a page for each
// alias; a control placed from one is linked by the text "alias->field".
//
// Placing a field (CControlRegisterItemField::CreateControl) makes the control its
// type suits (ControlKindForField; on reports a Text, an Image for binary
// data) linked to the field, and on forms a Text label above it (the
// setting FieldBuddyTextControlType: 0 none, 1 above, 2 left): text the
// field's caption, the control `dataLink` the Field object and the width of
// ControlWidthForValue. A report's Text shows the field through a code
// block, a numeric field with a picture of 9s. A nested creation makes
// nothing.
#pragma once
#include <string>

#include "design/palette/palette_bar.h"

namespace vorn {

class CControlRegisterItemField final : public CControlRegisterItem {
 public:
  // `field` is a Field language object (counted while the item lives);
  // `linkText`, when given, is the dataLink of the controls placed ("alias->
  // field", for a field of a work area), else the Field object is.
  CControlRegisterItemField(int32_t designerKind, ISupports* field, std::u16string pageName, int32_t labelType,
                  std::u16string linkText = {});
  ~CControlRegisterItemField() override;
  // The field's caption text before the underscore rule.
  std::u16string ClassName() const override;
  std::u16string DisplayName() const override;
  ISupports* CreateControl(IControlContainer*& container, CDefWind* form, RECT rect, const char16_t* className,
                           ISupports** second) override;
  const std::u16string& PageName() const { return pageName_; }
  int32_t LabelType() const { return labelType_; }
  ISupports* Field() const { return field_; }
  // The member name of the query the field comes from (none for a field of
  // a work area).
  void SetQueryName(std::u16string name) { queryName_ = std::move(name); }
  bool FieldSource(std::u16string& field, std::u16string& query) const override;

 private:
  int32_t ChooseClass(IControlContainer* container) const;
  double WidthInCharacters(int32_t classId) const;

  int32_t designerKind_;
  ISupports* field_;
  std::u16string pageName_;
  int32_t labelType_;
  std::u16string linkText_;
  std::u16string queryName_;
};

class CFieldPaletteBar final : public CPaletteBar {
 public:
  CFieldPaletteBar(PaletteKind kind, int32_t designerKind) : kind_(kind), designerKind_(designerKind) {}
  ~CFieldPaletteBar() override;
  PaletteKind Kind() const override { return kind_; }
  int32_t DesignerKind() const override { return designerKind_; }
  bool CachesItems() const override { return false; }
  bool RevertsToPointer() const override;
  // The object being designed (null: none); a change of source or of the
  // number of its active queries rebuilds the list.
  void SetSource(ISupports* source);
  ISupports* Source() const { return source_; }

 protected:
  void LoadItems(PaletteList& list) override;
  void SyncSource() override { SetSource(source_); }
  // The window follows the active design window.
  void BeforeShow() override;

 private:
  PaletteKind kind_;
  int32_t designerKind_;
  ISupports* source_ = nullptr;  // counted
  int seenQueries_ = -1;
  std::u16string seenAreas_;  // the open work areas' aliases and tables when last loaded
};

CFieldPaletteBar& GetFormFieldPalette();
CFieldPaletteBar& GetReportFieldPalette();
// Both field palettes rebuild at their next use.
void RefreshFieldPalettes();

}  // namespace vorn
