/*
 * Offers the fields of a form's or report's active queries, or of the tables open in the work
 * areas when no query is active, as palette items that create bound controls. BeforeShow finds the
 * design object and SetSource asks for a rebuild when it, its count of active queries or the open
 * areas differ from what was last seen. LoadItems then fills the list with one item per field,
 * grouped by query or alias. An item holds a reference on its field object, from which it picks
 * the control class and width, and its CreateControl makes the control, with a label beside or
 * above it if asked.
 */
#include "design/palette/field_palette.h"

#include <algorithm>
#include <vector>

#include "data/objects/field_object.h"
#include "design/designer/design_files.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/services/workareas.h"
#include "forms/core/data_link.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_base.h"
#include "forms/core/design_grid.h"
#include "forms/core/field_controls.h"
#include "forms/core/form_window.h"
#include "forms/core/form_window_base.h"
#include "forms/core/metrics.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr int32_t kLabelNone = 0, kLabelAbove = 1, kLabelLeft = 2;

// Takes over the cell: it is released here once the member is set, so the typed setters below
// build a cell, pass it on and must not release it again.
void SetMemberCell(ISupports* object, std::u16string_view name, CVar& cell) {
  SetMemberByName(object, name, cell);
  cell.Release();
}
void SetText(ISupports* object, std::u16string_view name, std::u16string_view text) {
  CVar cell = LogicalFalseCell();
  cell.SetString(text);
  SetMemberCell(object, name, cell);
}
void SetNumber(ISupports* object, std::u16string_view name, double value) {
  CVar cell = LogicalFalseCell();
  cell.SetDouble(value);
  SetMemberCell(object, name, cell);
}
void SetLogical(ISupports* object, std::u16string_view name, bool value) {
  CVar cell = LogicalFalseCell();
  cell.SetLogical(value ? 1 : 0);
  SetMemberCell(object, name, cell);
}
void SetObjectValue(ISupports* object, std::u16string_view name, ISupports* value) {
  CVar cell = LogicalFalseCell();
  cell.SetObject(value);
  SetMemberCell(object, name, cell);
}

// Null when the registry has no record for the class, so callers test the result before they use
// it.
CControlRegisterItem* RecordOfClass(int32_t classId) { return GetControlRegistry().FindById(classId); }

std::u16string BlanksAsUnderscores(std::u16string text) {
  std::replace(text.begin(), text.end(), u' ', u'_');
  return text;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view head) {
  return text.size() >= head.size() && SameNameNoCase(text.substr(0, head.size()), head);
}

// The query's name as a page: lower case with a capital first letter.
std::u16string PageNameOf(std::u16string_view name) { return MakeUpperCopy(name); }

// The aliases and tables of the open work areas, one line each: a change
// of what is open changes the palette's items.
std::u16string OpenWorkAreasText() {
  IWorkAreas& areas = WorkAreas();
  std::u16string text;
  for (int area = 0, count = areas.WorkAreaCount(); area < count; ++area)
    if (areas.DriverHandle(area) >= 0)
      text += areas.WorkAreaText(area, AreaText::Alias, 0) + u' ' + areas.WorkAreaText(area, AreaText::TableName, 0) +
              u'\n';
  return text;
}

// The source's active queries and stored procedures, with their member names.
void ActiveQueries(ISupports* source, std::vector<ISupports*>& queries, std::vector<std::u16string>& names) {
  // Without a source both lists stay as they were passed in, which callers read as no active
  // queries.
  if (!source) return;
  for (const char16_t* className : {u"Query", u"StoredProc"}) {
    std::vector<ISupports*> found;
    std::vector<std::u16string> foundNames;
    CollectMembersOfClass(source, className, found, &foundNames);
    // The two lists grow together, so names[i] belongs to queries[i]; LoadItems relies on that to
    // name pages. An object gets in only if it is active and has a rowset, which lets LoadItems
    // use QueryOfObject and RowsetObject without testing them again. No reference is added for the
    // caller.
    for (size_t i = 0; i < found.size(); ++i) {
      data::CQuery* q = data::QueryOfObject(found[i]);
      if (!q || !q->active || !q->RowsetObject()) continue;
      queries.push_back(found[i]);
      names.push_back(foundNames[i]);
    }
  }
}

// A field is offered unless its value is a table field's reference that
// is not flagged as one to show; report palettes leave OLE fields out.
bool FieldListed(const data::CFieldProps& field, int32_t designerKind) {
  if (designerKind == kDesignerReport) {
    FieldKindQuery kind{};
    SetBlobKind(kind, field.logicalSubType);
    if (kind.ole) return false;
  }
  return true;
}

}  // namespace

// ---- one field ----

CControlRegisterItemField::CControlRegisterItemField(int32_t designerKind, ISupports* field, std::u16string pageName, int32_t labelType,
                                 std::u16string linkText)
    : CControlRegisterItem(designerKind, kClassField, nullptr, {}, -1, -1, nullptr, kPaletteSmallImages, 0, 0, -1, -1,
                           -1, false),
      designerKind_(designerKind),
      field_(field),
      pageName_(std::move(pageName)),
      labelType_(labelType),
      linkText_(std::move(linkText)) {
  // The item keeps its own reference, given back in the destructor, so the code that made or found
  // the field may release its own afterwards.
  if (field_) field_->AddRef();
  placeAnywhere = 1;
  // The picture and help number are those of the class the field makes.
  classId = ChooseClass(nullptr);
  // Pictures lie side by side in one strip in class number order, so class 3 starts three image
  // widths from the left.
  smallX = classId * kPaletteImageWidth;
  largeBitmapId = kPaletteLargeImages;
  largeX = classId * kPaletteLargeWidth;
  if (const CControlRegisterItem* made = RecordOfClass(classId)) helpId = made->helpId;
  // A check box shows the caption as its own text and a report's text gets no label either, so the
  // label type passed in is dropped for both.
  if (classId == kKindCheckBox || classId == kKindText) labelType_ = kLabelNone;
}

CControlRegisterItemField::~CControlRegisterItemField() {
  if (field_) field_->Release();
}

// Answers the field's name rather than the name of a control class; it is empty when the object is
// not a field. Captions and FieldSource build on it.
std::u16string CControlRegisterItemField::ClassName() const {
  const data::CFieldProps* field = data::FieldOfObject(field_);
  return field ? field->fieldName : std::u16string();
}

// Only items that were given a query name can answer true. LoadItems gives one to query fields but
// not to work area fields, so the latter answer false and leave both arguments untouched.
bool CControlRegisterItemField::FieldSource(std::u16string& field, std::u16string& query) const {
  if (queryName_.empty()) return false;
  field = ClassName();
  query = queryName_;
  return !field.empty();
}

std::u16string CControlRegisterItemField::DisplayName() const { return FieldCaptionText(ClassName()); }

// The container plays no part in the choice, which is why the constructor can pass null and get
// the same class that CreateControl gets later for an unchanged field. An object that is no field
// falls back to an entry field.
int32_t CControlRegisterItemField::ChooseClass(IControlContainer*) const {
  const data::CFieldProps* field = data::FieldOfObject(field_);
  if (!field) return kKindEntryField;
  // A cursor field carries its declared type in valueType; for other kinds the type is taken from
  // the value held at the moment.
  const uint8_t valueType = field->kind == data::kFieldOfCursor ? field->valueType : field->value.type;
  FieldKindQuery query{valueType, field->readOnly, field->lookupRowset != nullptr};
  SetBlobKind(query, field->logicalSubType);
  if (designerKind_ == kDesignerReport) return query.binary ? kKindImage : kKindText;
  return ControlKindForField(query);
}

// Answers -1 when there is no field; CreateControl sets a width only when the answer is above
// zero, so the control otherwise keeps its default one.
double CControlRegisterItemField::WidthInCharacters(int32_t classId) const {
  const data::CFieldProps* field = data::FieldOfObject(field_);
  if (!field) return -1;
  // A ComboBox of a lookup is as wide as the values it shows.
  if (classId == kKindComboBox && field->lookupRowset)
    if (const data::CFieldProps* shown = field->LookupDisplayField()) field = shown;
  const uint8_t valueType = field->kind == data::kFieldOfCursor ? field->valueType : field->value.type;
  return ControlWidthForValue(classId, field->length, valueType, false, false);
}

ISupports* CControlRegisterItemField::CreateControl(IControlContainer*& container, CDefWind* form, RECT rect, const char16_t*,
                                          ISupports** second) {
  // Cleared before the first return, so the caller can test it whatever the outcome.
  if (second) *second = nullptr;
  static bool creating = false;
  // The flag is static and so shared by all field items: a call that arrives while another is
  // still creating a control gets null. The guard is set up after this test, so such a nested call
  // leaves the outer call's flag alone, while every later return clears it.
  if (creating || !container) return nullptr;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{creating};
  creating = true;
  data::CFieldProps* field = data::FieldOfObject(field_);
  if (!field) return nullptr;
  const std::u16string caption = DisplayName();
  const std::u16string nameTail = BlanksAsUnderscores(caption);
  // The control takes its default size.
  rect.right = rect.bottom = 0;
  ISupports* label = nullptr;
  if (labelType_ != kLabelNone)
    if (CControlRegisterItem* text = RecordOfClass(kKindText)) {
      // Control names are the class's base name plus the caption with blanks replaced: the caption
      // Last Name adds Last_Name. The label and the control share this tail and differ by their
      // base.
      const std::u16string name = text->NameBase() + nameTail;
      label = text->CreateControl(container, nullptr, {rect.left, rect.top, 0, 0}, name.c_str(), nullptr);
    }
  if (label) {
    SetText(label, u"text", caption);
    SetLogical(label, u"wrap", false);
    SetNumber(label, u"alignment", labelType_ == kLabelAbove ? 6 : 3);
    const int charWidth = std::max(1, container->CharUnitWidth());
    if (CPellanPanelObject* c = QueryAs<CPellanPanelObject>(label, kIidControl)) {
      RECT r = c->GetDesignRect();
      // The label is as wide as its caption in its own font and one
      // character more (an estimate from the character unit without a font).
      int textWidth = static_cast<int>(caption.size()) * charWidth;
      if (CFont* font = c->GetFont(); font && font->GetSafeHandle()) {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font->GetSafeHandle());
        SIZE extent{};
        // The text is measured with the label's own font selected; the previous font goes back
        // into the DC before the DC is released.
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        textWidth = extent.cx;
      }
      // With a 10 character caption, a character unit of 8 and no font, the text is taken as 80
      // wide and the label becomes 88. A label on the left then moves the control right by 88 + 8
      // = 96; one above moves it down by the label's height instead.
      const int width = textWidth + charWidth;
      r.right = r.left + width;
      c->SetDesignRect(r);
      const int labelHeight = r.bottom - r.top;
      if (labelType_ == kLabelAbove) rect.top += labelHeight;
      else rect.left += width + charWidth;
    }
    // The label's reference passes to the caller that asked for it and is released here otherwise.
    // This happens before the control is made, so a caller can receive a label even when the
    // result is null.
    if (second) *second = label;
    else label->Release();
  }
  CDefWind* owner = container->FormWindow();
  // Snapping comes after the label has moved the corner, so it is the control's final corner that
  // is fitted to the grid; the label stays where it was made. System viewer forms and containers
  // without a form window skip it.
  if (owner && !owner->IsSystemViewerForm()) {
    POINT corner{rect.left, rect.top};
    SnapToGrid(owner, corner, true);
    rect.left = corner.x;
    rect.top = corner.y;
  }
  const int32_t madeClass = ChooseClass(container);
  CControlRegisterItem* record = RecordOfClass(madeClass);
  if (!record) return nullptr;
  const std::u16string name = record->NameBase() + nameTail;
  ISupports* control = record->CreateControl(container, nullptr, rect, name.c_str(), nullptr);
  if (!control) return nullptr;
  SetLogical(control, u"enabled", true);
  const double width = WidthInCharacters(madeClass);
  if (madeClass == kKindText) {
    // A report's text shows the field through a code block.
    CVar block = LogicalFalseCell();
    // A link text given by LoadItems, such as alias->name, is compiled as it stands. Otherwise the
    // field object's path is completed: both form.q.f and q.f end as this.form.q.f.value, since
    // the form. head is added only when missing, whatever its case.
    std::u16string link = linkText_;
    if (link.empty()) {
      link = ObjectReferenceText(field_, form ? form->LanguageObject() : nullptr);
      if (!StartsWithNoCase(link, u"form.")) link = u"form." + link;
      link = u"this." + link + u".value";
    }
    // When the link does not compile, the text member is left alone; the block cell is released
    // either way.
    if (CompileCodeBlock(link, block, false)) SetMemberByName(control, u"text", block);
    block.Release();
    SetLogical(control, u"variableHeight", true);
    const uint8_t valueType = field->kind == data::kFieldOfCursor ? field->valueType : field->value.type;
    if (const std::u16string picture =
            NumberPictureOfField(field->type, field->length, valueType, field->decimalLength);
        !picture.empty())
      SetText(control, u"picture", picture);
  } else {
    if (madeClass == kKindCheckBox) SetText(control, u"text", caption);
    // Work area fields are linked by their alias->name text, because the field object behind them
    // was made for the palette alone; query fields are linked to the live field object itself.
    if (!linkText_.empty()) SetText(control, u"dataLink", linkText_);
    else SetObjectValue(control, u"dataLink", field_);
  }
  // The width is counted in characters and must be converted to the container's own metric first.
  if (width > 0) SetNumber(control, u"width", container->ConvertX(kMetricChars, container->Metric(), width));
  return control;
}

// ---- the palette ----

CFieldPaletteBar::~CFieldPaletteBar() {
  if (source_) source_->Release();
}

bool CFieldPaletteBar::RevertsToPointer() const { return GetToolbarsFieldRevertToPointer() != 0; }

void CFieldPaletteBar::SetSource(ISupports* source) {
  std::vector<ISupports*> queries;
  std::vector<std::u16string> names;
  ActiveQueries(source, queries, names);
  const int active = static_cast<int>(queries.size());
  // The work areas matter only while no query is active, so with active queries their text stays
  // empty and opening or closing a table causes no rebuild.
  const std::u16string areas = active ? std::u16string() : OpenWorkAreasText();
  // All three must match to skip the rebuild: with the same form, activating a second query turns
  // the count from 1 to 2 and the list is loaded anew.
  if (source == source_ && active == seenQueries_ && areas == seenAreas_) return;
  seenAreas_ = areas;
  // The new reference is taken before the old one is released, because both may be the same object
  // when only the queries or areas changed.
  if (source) source->AddRef();
  if (source_) source_->Release();
  source_ = source;
  seenQueries_ = source ? active : 0;
  RequestRebuild(true);
}

void CFieldPaletteBar::BeforeShow() {
  if (designerKind_ == kDesignerReport) {
    SetSource(ActiveReportDesignSource());
    return;
  }
  CDefFormWind* window = ActiveDesignWindow();
  // Without an active design window the source is null, which makes the palette fall back to the
  // open work areas.
  SetSource(window ? window->LanguageObject() : nullptr);
}

void CFieldPaletteBar::LoadItems(PaletteList& list) {
  list.Clear();
  // The pointer must be the first item: the paging and sorting below start at index 1 and cast
  // everything from there on to a field item.
  list.Append(PointerRecord());
  std::vector<ISupports*> queries;
  std::vector<std::u16string> names;
  ActiveQueries(source_, queries, names);
  const int32_t labelType = designerKind_ == kDesignerReport ? kLabelNone : GetToolbarsFieldBuddyTextControlType();
  std::vector<std::u16string>& pages = list.PageNames();
  // Page names are kept unique without regard to case. A page is added only when a field is about
  // to be listed under it, so no page is added for a table or query whose fields are all left out.
  auto addPage = [&](const std::u16string& page) {
    if (std::none_of(pages.begin(), pages.end(), [&](const std::u16string& p) { return SameNameNoCase(p, page); }))
      pages.push_back(page);
  };
  // Without queries: the fields of the tables open in the work areas.
  if (queries.empty()) {
    IWorkAreas& areas = WorkAreas();
    for (int area = 0, count = areas.WorkAreaCount(); area < count; ++area) {
      const int32_t handle = areas.DriverHandle(area);
      if (handle < 0) continue;
      const std::u16string alias = areas.WorkAreaText(area, AreaText::Alias, 0);
      const std::u16string page = PageNameOf(alias);
      // Fields are numbered from 1, and the first empty name marks the end of the table.
      for (int n = 1;; ++n) {
        const std::u16string name = areas.WorkAreaText(area, AreaText::FieldName, n);
        if (name.empty()) break;
        data::CFieldProps* field = NewWorkAreaFieldProps(static_cast<uint16_t>(handle), InternNameString(name));
        if (!field) continue;
        if (FieldListed(*field, designerKind_)) {
          addPage(page);
          list.Append(std::make_unique<CControlRegisterItemField>(designerKind_, static_cast<CSupports*>(field), page, labelType,
                                                        alias + u"->" + name));
        }
        // The item took its own reference in its constructor, so this one from the creation is
        // given back; a field that was not listed loses it here too.
        field->Release();
      }
    }
  }
  for (size_t q = 0; q < queries.size(); ++q) {
    ISupports* rowset = data::QueryOfObject(queries[q])->RowsetObject();
    // The cell holds the fields array while its items are read and is released only after the
    // loop. If the member is missing or is no object, array stays null and the query adds nothing.
    CVar fields = LogicalFalseCell();
    data::CObjectArray* array = nullptr;
    if (GetMemberByName(rowset, u"fields", fields) && fields.type == kTypeObject)
      array = data::ObjectArrayOf(fields.GetObject());
    const std::u16string page = PageNameOf(names[q]);
    for (int32_t i = 0; array && i < array->Count(); ++i) {
      ISupports* item = array->ItemAt(i);
      const data::CFieldProps* field = data::FieldOfObject(item);
      if (!field || !FieldListed(*field, designerKind_)) continue;
      addPage(page);
      auto entry = std::make_unique<CControlRegisterItemField>(designerKind_, item, page, labelType);
      entry->SetQueryName(names[q]);
      list.Append(std::move(entry));
    }
    fields.Release();
  }
  // Pages in collation order; the fields by page, then as added.
  std::sort(pages.begin(), pages.end(), [](const std::u16string& a, const std::u16string& b) {
    return UpperText(a) < UpperText(b);
  });
  // Page numbers run downwards from -2 in the sorted order of the names, so they must be set after
  // that sort: with pages Customer and Orders, Customer gets -2 and Orders -3.
  auto& items = list.Items();
  for (size_t i = 1; i < items.size(); ++i) {
    const auto* f = static_cast<const CControlRegisterItemField*>(items[i].get());
    for (size_t k = 0; k < pages.size(); ++k)
      if (SameNameNoCase(pages[k], f->PageName())) items[i]->page = -static_cast<int32_t>(k) - 2;
  }
  // The larger page number goes first, so -2 comes before -3 and the pages follow their sorted
  // names. The pointer at index 0 is kept out of the sort.
  std::stable_sort(items.begin() + 1, items.end(), [](const auto& a, const auto& b) {
    return a->page > b->page || (a->page == b->page && a->order < b->order);
  });
  // Order is renumbered to match the final positions, replacing the values the sort has just used.
  for (size_t i = 0; i < items.size(); ++i) items[i]->order = static_cast<int32_t>(i);
}

// Made on first use and not deleted, as is the report palette below, so references to either stay
// valid until the process ends.
CFieldPaletteBar& GetFormFieldPalette() {
  static CFieldPaletteBar* bar = new CFieldPaletteBar(kPaletteFormFields, kDesignerForm);
  return *bar;
}
CFieldPaletteBar& GetReportFieldPalette() {
  static CFieldPaletteBar* bar = new CFieldPaletteBar(kPaletteReportFields, kDesignerReport);
  return *bar;
}

// Asks for a rebuild directly, past the comparison in SetSource, for changes that leave the
// source, query count and open areas the same. It also creates either palette that does not exist
// yet.
void RefreshFieldPalettes() {
  GetFormFieldPalette().RequestRebuild(true);
  GetReportFieldPalette().RequestRebuild(true);
}

}  // namespace vorn
