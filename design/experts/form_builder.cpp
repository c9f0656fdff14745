/*
 * Turns a set of fields and layout choices into real controls on a form window. Callers first fill
 * a CFormExpertInfo with fields, style, scheme texts and data components, then PlaceControls
 * applies the current scheme and Layout works out pages and positions. Each field is planned from
 * its data type, created through the control registry and then written to by member name, so
 * positions, texts and links all go through the language object. BuildForm adds saving of the
 * design, and OpenResult afterwards runs the saved file, or opens a viewer form directly. Counted
 * references in the object keep the query, database, rowset and fields alive until it is
 * destroyed.
 */
#include "design/experts/form_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/file_actions.h"
#include "app/the_app.h"
#include "controls/fonts/default_fonts.h"
#include "controls/simple/text.h"
#include "controls/lists/grid_control.h"
#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "design/experts/design_schemes.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/run_context.h"
#include "engine/interp/value.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/property_bag.h"
#include "engine/services/program_kind.h"
#include "forms/core/control_base.h"
#include "forms/core/control_names.h"
#include "forms/core/design_grid.h"
#include "forms/core/field_controls.h"
#include "forms/core/form_window.h"
#include "forms/core/metrics.h"
#include "forms/language/form_life.h"
#include "forms/language/form_object.h"
#include "forms/services/control_registry.h"
#include "forms/services/designer.h"
#include "host/framework/win_app.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Layout distances in form units. In the columnar style the controls start at 1 + 14 + 1 = 16
// before snapping: the left gap, the label column and one more gap.
constexpr double kGap = 1.0, kStartTop = 3.0, kTitleHeight = 2.0, kStyle0LabelWidth = 14.0, kComponentWidth = 5.0;
// A control cut at the right edge keeps at least this width, even if it then reaches past the
// edge.
constexpr double kMinimumWidth = 4.0;
constexpr int32_t kAnchorContainer = 6;
constexpr UINT kAccessKeyMenu = 1127;

// A member written from a cell that is released afterwards.
void SetCellMember(ISupports* object, std::u16string_view name, const auto& fill) {
  CVar cell = LogicalFalseCell();
  // The guard is set before the cell is filled, so the cell is also released when the fill or the
  // write throws.
  ReleaseCellOnExit guard{cell};
  fill(cell);
  SetMemberByName(object, name, cell);
}
void SetNumberMember(ISupports* object, std::u16string_view name, double value) {
  SetCellMember(object, name, [&](CVar& c) { c.SetDouble(value); });
}
void SetIntMember(ISupports* object, std::u16string_view name, int32_t value) {
  SetCellMember(object, name, [&](CVar& c) { c.SetInt(value); });
}
void SetTextMember(ISupports* object, std::u16string_view name, std::u16string_view text) {
  SetCellMember(object, name, [&](CVar& c) { c.SetString(text); });
}
void SetLogicalMember(ISupports* object, std::u16string_view name, bool on) {
  SetCellMember(object, name, [&](CVar& c) { c.SetLogical(on ? 1 : 0); });
}
void SetObjectMember(ISupports* object, std::u16string_view name, ISupports* value) {
  SetCellMember(object, name, [&](CVar& c) { c.SetObject(value); });
}

// A member written where the object may lack it (a query's place): an
// error of the write is dropped.
void TrySetNumberMember(ISupports* object, std::u16string_view name, double value) {
  try {
    SetNumberMember(object, name, value);
  } catch (const RuntimeError&) {
    // Catching the exception is not enough: the error number is kept in shared state and has to be
    // cleared as well.
    Errors().current = 0;
  }
}

// A row without a create function counts as no row, so callers can call create without a further
// test.
const CControlRegisterItem* RegistryRowOfKind(int32_t kind) {
  const CControlRegisterItem* record = GetControlRegistry().FindById(kind);
  return record && record->create ? record : nullptr;
}

// A control of the registry's kind (or the second kind when the container
// refuses the first), its language object, the container holding it.
ISupports* CreateControlOfKind(IControlContainer* container, int32_t kind, int32_t otherKind = -1,
                               const char16_t* nameBase = nullptr) {
  if (!container) return nullptr;
  // The second kind is used without asking the container again. With the default of -1 there is no
  // second kind, and the first one is tried even if it was refused.
  if (!container->AcceptsKind(kind) && otherKind >= 0) kind = otherKind;
  const CControlRegisterItem* row = RegistryRowOfKind(kind);
  if (!row) return nullptr;
  ISupports* object = nullptr;
  // A control that fails to build gives null instead of ending the whole layout, so callers must
  // test the result.
  try {
    object = row->create(container, RECT{0, 0, 0, 0}, nameBase);
  } catch (const RuntimeError&) {
    Errors().current = 0;
    return nullptr;
  }
  if (!object) return nullptr;
  // The control is a member of the form's object under its name, as a
  // dropped control is: the design source writes it.
  CVar name = LogicalFalseCell();
  ReleaseCellOnExit nameGuard{name};
  ISupports* parent = container->FormObjectOfContainer();
  // A control without a usable name still exists in its container, but gets no member in the
  // form's object.
  if (parent && GetMemberByName(object, u"name", name) && name.Is(kFlagCharacter) && name.Len() > 0)
    EnsureMemberRefersTo(parent, object, InternNameString(UpperText(name.View())));
  object->Release();  // the container holds it
  // The pointer is borrowed from the container: callers use it to set members and must not release
  // it.
  return object;
}

// A rectangle in form units. Layout keeps positions here while it still moves them between rows
// and pages, and writes them to the control once at the end.
struct Box {
  double left = 0, top = 0, width = 0, height = 0;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

void PlaceObject(ISupports* object, const Box& box) {
  if (!object) return;
  SetNumberMember(object, u"left", box.left);
  SetNumberMember(object, u"top", box.top);
  SetNumberMember(object, u"width", box.width);
  SetNumberMember(object, u"height", box.height);
}

// What a field shows as: its control kind, its caption, whether it has a
// label of its own, and the control's size in form units.
struct FieldPlan {
  // Borrowed; the plan takes no reference and is used only while the field list is alive.
  ISupports* field = nullptr;
  int32_t kind = kKindEntryField;
  std::u16string caption;
  // False for a check box, which shows the caption as its own text.
  bool labelled = true;
  double width = 0, height = 1;
};

// An object that is not a field still gets a plan: an entry field with an empty caption, width 0
// and height 1.
FieldPlan PlanField(ISupports* object, int32_t kindOption) {
  FieldPlan plan;
  plan.field = object;
  data::CFieldProps* field = data::FieldOfObject(object);
  if (!field) return plan;
  FieldKindQuery query;
  query.valueType = field->valueType;
  query.readOnly = field->readOnly;
  query.hasLookup = !field->lookupSql.empty() || field->lookupRowset != nullptr;
  // Any option other than 0 asks for the kinds meant for tables; the choice itself is made in
  // ControlKindForField.
  query.forTables = kindOption != 0;
  SetBlobKind(query, field->logicalSubType);
  plan.kind = ControlKindForField(query);
  plan.caption = FieldCaptionText(field->fieldName);
  // Keeps very short and very long fields usable. A length of 10 gives an entry field of 11, a
  // combo box of 13 and a spin box of 13; a length of 2 counts as 4, giving 5, 7 and 11; a length
  // of 200 counts as 80.
  const double length = std::clamp<double>(field->length, 4, 80);
  switch (plan.kind) {
    case kKindCheckBox:
      plan.labelled = false;
      plan.width = static_cast<double>(plan.caption.size()) + 4;
      break;
    case kKindSpinBox: plan.width = std::max(length, 8.0) + 3; break;
    case kKindEditor:
      plan.width = 30;
      plan.height = 4;
      break;
    case kKindImage:
    case kKindOle:
      plan.width = 12;
      plan.height = 5;
      break;
    case kKindComboBox: plan.width = length + 3; break;
    default: plan.width = length + 1; break;
  }
  return plan;
}

// The field objects of a rowset's language object.
std::vector<ISupports*> RowsetFieldObjects(ISupports* rowsetObject) {
  std::vector<ISupports*> fields;
  data::CRowset* rowset = data::RowsetOf(rowsetObject);
  // A rowset without a field array gives an empty list, and the layout then places no field
  // controls.
  data::CObjectArray* array = rowset && rowset->fields ? data::ObjectArrayOf(rowset->fields) : nullptr;
  if (array)
    for (int32_t i = 0; i < array->Count(); ++i) fields.push_back(array->ItemAt(i));
  return fields;
}

// Applies a font text ("Face, 12 bold") to a control's font members.
void ApplyFontText(ISupports* control, const std::u16string& text) {
  FontSpec spec;
  // A text that does not parse leaves the control's font untouched.
  if (!control || text.empty() || !ParseFontSpec(text, &spec, true)) return;
  try {
    SetTextMember(control, u"fontName", spec.face);
    // A size of 0 or less keeps the size the control already has.
    if (spec.size > 0) SetNumberMember(control, u"fontSize", spec.size);
    SetLogicalMember(control, u"fontBold", spec.bold);
    SetLogicalMember(control, u"fontItalic", spec.italic);
  } catch (const RuntimeError&) {
    Errors().current = 0;
  }
}

// Digits and the minus sign are plain ASCII, so widening char by char gives the right UTF-16 text.
std::u16string NumberText(long long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

CFormExpertInfo::CFormExpertInfo() {
  // The letters the main menu's items use already.
  if (HMENU menu = LoadMenuW(CurrentResourceHandle(), MAKEINTRESOURCEW(kAccessKeyMenu))) {
    // Submenus wait on this list instead of being visited by recursion, so every level of the menu
    // is read. If the menu cannot be loaded, the set of used letters starts empty.
    std::vector<HMENU> pending{menu};
    while (!pending.empty()) {
      HMENU at = pending.back();
      pending.pop_back();
      for (int i = 0; i < GetMenuItemCount(at); ++i) {
        // Cleared for each item, so a separator or an item without text reads as empty and adds
        // nothing.
        char16_t text[256] = {};
        GetMenuStringW(at, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        const std::u16string_view item(text);
        const size_t amp = item.find(u'&');
        // "&File" yields F. A doubled ampersand stands for a literal one, and a trailing ampersand
        // has no letter after it.
        if (amp != std::u16string_view::npos && amp + 1 < item.size() && item[amp + 1] != u'&')
          accessKeys_ += CharToUpper(item[amp + 1]);
        if (HMENU sub = GetSubMenu(at, i)) pending.push_back(sub);
      }
    }
    // Destroying the top menu destroys its submenus too, so the handles taken from GetSubMenu are
    // not freed one by one.
    DestroyMenu(menu);
  }
}

// Gives back one reference for each pointer held: those added by the setters and by AddObject, and
// those SetFont took over from its callers.
CFormExpertInfo::~CFormExpertInfo() {
  for (ISupports*& font : fonts_)
    if (font) font->Release();
  for (ISupports* object : objects_) object->Release();
  if (query_) query_->Release();
  if (database_) database_->Release();
  if (rowset_) rowset_->Release();
}

// The order of the calls is the order of the fields on the form, and an object added twice is
// placed twice. Null is ignored.
void CFormExpertInfo::AddObject(ISupports* object) {
  if (!object) return;
  object->AddRef();
  objects_.push_back(object);
}

void CFormExpertInfo::SetDataSource(ISupports* query) {
  // The new reference is taken before the old one is dropped, so setting the same query again
  // cannot destroy it in between. SetDatabase and SetRowset keep the same order.
  if (query) query->AddRef();
  if (query_) query_->Release();
  query_ = query;
}

void CFormExpertInfo::SetDatabase(ISupports* database) {
  if (database) database->AddRef();
  if (database_) database_->Release();
  database_ = database;
}

void CFormExpertInfo::SetRowset(ISupports* rowset) {
  if (rowset) rowset->AddRef();
  if (rowset_) rowset_->Release();
  rowset_ = rowset;
}

// A rowset set directly wins over the query's. Layout uses the answer only to link the grid, not
// to find the fields.
ISupports* CFormExpertInfo::FieldSourceRowset() {
  if (rowset_) return rowset_;
  return query_ ? data::QueryRowsetObject(query_) : nullptr;
}

void CFormExpertInfo::SetControlWindow(int32_t index, HWND window) {
  if (index < 0) return;
  // The list grows to reach the index, with null handles in the gaps: index 3 on an empty list
  // makes four entries.
  if (controlWindows_.size() <= static_cast<size_t>(index)) controlWindows_.resize(static_cast<size_t>(index) + 1);
  controlWindows_[static_cast<size_t>(index)] = window;
}

void CFormExpertInfo::SetHomePageValue(int which, int32_t value) {
  // Numbers run from 1 to 4 and are stored at 0 to 3; others are ignored.
  if (which >= 1 && which <= 4) homeValues_[which - 1] = value;
}

// Files and titles are added in pairs, so the same index in both lists belongs to one page.
// Without a title one is made from the file name: "docs\welcome.htm" becomes "welcome.htm", then
// "welcome", then "Welcome".
void CFormExpertInfo::AddHomePageFile(std::u16string_view file, std::u16string_view title) {
  homeFiles_.emplace_back(file);
  std::u16string shown(title);
  if (shown.empty()) {
    shown = file;
    if (const size_t slash = shown.find_last_of(u"\\/:"); slash != std::u16string::npos) shown.erase(0, slash + 1);
    if (const size_t dot = shown.rfind(u'.'); dot != std::u16string::npos) shown.resize(dot);
    // A name such as ".htm" is empty once its extension is cut, so there may be no first letter to
    // raise.
    if (!shown.empty()) shown[0] = CharToUpper(shown[0]);
  }
  homeTitles_.push_back(shown);
}

// Overwrites all seven scheme texts and all four font texts, so texts of the caller's own have to
// be set after this call.
void CFormExpertInfo::LoadSchemeTexts() {
  CScheme scheme;
  LoadCurrentScheme(scheme);
  schemeTexts_[kBuilderTitleColors] = scheme.GetTitleColors();
  schemeTexts_[kBuilderTextColors] = scheme.GetTextColors();
  schemeTexts_[kBuilderEditColors] = scheme.GetEditColors();
  schemeTexts_[kBuilderPushColors] = scheme.GetPushButtonColors();
  schemeTexts_[kBuilderShapeColors] = scheme.GetShapeColors();
  schemeTexts_[kBuilderFormColor] = scheme.GetFormColor();
  schemeTexts_[kBuilderSeventhText] = scheme.GetTextColors2();
  // The fonts stay as the scheme's texts; the font objects of a scheme page
  // replace them when given.
  fontTexts_[kBuilderTitleFont] = scheme[kSchemeFontTitle];
  fontTexts_[kBuilderTextFont] = scheme[kSchemeFontText];
  fontTexts_[kBuilderEditFont] = scheme[kSchemeFontEdit];
  fontTexts_[kBuilderPushFont] = scheme[kSchemeFontPush];
}

void CFormExpertInfo::SetSchemeText(int which, std::u16string_view text) {
  if (which >= 0 && which < kBuilderSchemeTextCount) schemeTexts_[which] = text;
}

std::u16string CFormExpertInfo::GetSchemeText(int which) {
  return which >= 0 && which < kBuilderSchemeTextCount ? schemeTexts_[which] : std::u16string();
}

void CFormExpertInfo::SetFont(int which, ISupports* font) {
  if (which < 0 || which >= kBuilderFontCount) {
    // The caller has handed over its reference even when the slot is invalid, so it is released
    // here rather than leaked.
    if (font) font->Release();
    return;
  }
  // Each call brings a reference of its own, so giving the same font again stays balanced.
  if (fonts_[which]) fonts_[which]->Release();
  fonts_[which] = font;
}

// The reference stays with the builder; null for an empty slot or an index out of range.
ISupports* CFormExpertInfo::GetFont(int which) {
  return which >= 0 && which < kBuilderFontCount ? fonts_[which] : nullptr;
}

void CFormExpertInfo::SetFontText(int which, std::u16string_view text) {
  if (which >= 0 && which < kBuilderFontCount) fontTexts_[which] = text;
}

void CFormExpertInfo::FitFormToRect(CDefFormWind* window, const RECT& rect) {
  ISupports* form = window ? window->LanguageObject() : nullptr;
  if (!form) return;
  const int metric = window->Metric();
  // Pixels become the form's own metric, and negative results become 0: a rectangle starting left
  // of the screen puts the form at 0.
  auto x = [&](LONG v) { return std::max(0.0, window->ConvertX(kMetricPixels, metric, v)); };
  auto y = [&](LONG v) { return std::max(0.0, window->ConvertY(kMetricPixels, metric, v)); };
  SetNumberMember(form, u"top", y(rect.top));
  SetNumberMember(form, u"left", x(rect.left));
  SetNumberMember(form, u"height", y(rect.bottom - rect.top));
  SetNumberMember(form, u"width", x(rect.right - rect.left));
}

// Compares upper-case letters, so "n" and "N" are one key. With N already used, "Next" takes E and
// answers 1. Calling again with the same text moves on to the next free letter, because the first
// choice is now used.
int CFormExpertInfo::ChooseAccessKey(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = CharToUpper(text[i]);
    const bool letterOrDigit = (c >= u'0' && c <= u'9') || IsAlphaChar(c);
    // Half-width katakana take no access key.
    if (!letterOrDigit || (c >= 0xFF61 && c <= 0xFF9F)) continue;
    if (accessKeys_.find(c) != std::u16string::npos) continue;
    accessKeys_ += c;
    return static_cast<int>(i);
  }
  return -1;
}

// ---- single controls ----

void CFormExpertInfo::SetControlPageNo(ISupports* control, int32_t page) {
  // Page -1 means the caller has no page to give, and the control keeps the one it has.
  if (!control || page == -1) return;
  try {
    SetIntMember(control, u"pageno", page);
  } catch (const RuntimeError&) {
    Errors().current = 0;
  }
}

bool CFormExpertInfo::SetEventCode(ISupports* control, std::u16string_view event, std::u16string_view code,
                                   bool statement) {
  if (!control) return false;
  CVar block = LogicalFalseCell();
  ReleaseCellOnExit blockGuard{block};
  try {
    // The code is compiled before the event is touched. A failed write also answers false, with
    // the error cleared.
    if (!CompileCodeBlock(code, block, statement)) {
      Errors().current = 0;
      return false;
    }
    SetMemberByName(control, event, block);
  } catch (const RuntimeError&) {
    Errors().current = 0;
    return false;
  }
  return true;
}

ISupports* CFormExpertInfo::AddTextControl(IControlContainer* container, double left, double top, double width,
                                           std::u16string_view text, bool isTitle) {
  ISupports* control = CreateControlOfKind(container, kKindText, -1, isTitle ? u"TITLE" : nullptr);
  if (!control) return nullptr;
  if (isTitle) {
    std::u16string name = u"TITLE";
    // The name has to be an identifier because the form refers to the control by it.
    if (!IsIdentifier(name.c_str())) TextToIdentifier(name);
    try {
      SetTextMember(control, u"name", name);
    } catch (const RuntimeError&) {
      Errors().current = 0;
    }
    if (!schemeTexts_[kBuilderTitleColors].empty()) SetTextMember(control, u"colorNormal", schemeTexts_[kBuilderTitleColors]);
    // The font is set before the text is measured below, as the measured width depends on it.
    ApplyFontText(control, fontTexts_[kBuilderTitleFont]);
  }
  SetTextMember(control, u"text", text);
  PlaceObject(control, Box{left, top, width, isTitle ? kTitleHeight : 1.0});
  // As wide as its text in its font, and two units more.
  if (auto* panel = QueryAs<CPellanPanelObject>(control, kIidTextProps)) {
    const double measured = static_cast<CPellanText*>(panel)->GetTextExtent(text);
    // The measured width replaces the one passed in, which remains only when nothing could be
    // measured, as with an empty text.
    if (measured > 0) SetNumberMember(control, u"width", measured + 2);
  }
  return control;
}

ISupports* CFormExpertInfo::AddPushButton(IControlContainer* container, double left, double top, double width,
                                          double height, int32_t page, std::u16string_view clickCode,
                                          unsigned stringId, std::u16string_view suffix) {
  ISupports* control = CreateControlOfKind(container, kKindPushButton, 37);
  if (!control) return nullptr;
  SetNumberMember(control, u"left", left);
  SetNumberMember(control, u"top", top);
  SetControlPageNo(control, page);
  std::u16string text(ResourceString(stringId));
  // The suffix follows the resource text after one blank.
  if (!suffix.empty()) text += u" " + std::u16string(suffix);
  SetTextMember(control, u"text", text);
  // The result is not looked at: a button whose code does not compile is still placed, without a
  // click handler.
  if (!clickCode.empty()) SetEventCode(control, u"onClick", clickCode);
  // A width or height of -1 leaves the control's own size.
  if (width != -1) SetNumberMember(control, u"width", width);
  if (height != -1) SetNumberMember(control, u"height", height);
  return control;
}

ISupports* CFormExpertInfo::AddImage(IControlContainer* container, double left, double top, int32_t page,
                                     std::u16string_view imageSpec, int32_t alignment, std::u16string_view mouseCode) {
  ISupports* control = CreateControlOfKind(container, kKindImage, 43);
  if (!control) return nullptr;
  SetNumberMember(control, u"left", left);
  SetNumberMember(control, u"top", top);
  SetControlPageNo(control, page);
  // The three members are written in turn under one handler, so the first that fails leaves the
  // later ones unset; the image itself stays.
  try {
    SetIntMember(control, u"border", 0);
    SetTextMember(control, u"dataSource", imageSpec);
    SetIntMember(control, u"alignment", alignment);
  } catch (const RuntimeError&) {
    Errors().current = 0;
  }
  if (!mouseCode.empty()) SetEventCode(control, u"onLeftMouseDown", mouseCode);
  return control;
}

// ---- placing ----

void CFormExpertInfo::PlaceControls(CDefFormWind* window, const RECT* rect) {
  if (!window || !window->LanguageObject()) return;
  if (!window->IsSystemViewerForm()) {
    CScheme scheme;
    LoadCurrentScheme(scheme);
    // A form is left as it is under the default scheme. Otherwise the scheme goes on before Layout
    // creates its controls.
    if (!IsDefaultSchemeName(scheme.Name())) ApplySchemeToForm(*window, scheme);
  }
  // Only styles 0 to 3 place controls. The initial style, kLayoutNone, is 6, so SetLayoutStyle has
  // to come first or the form stays without them.
  if (style_ < 4) Layout(*window, rect);
}

void CFormExpertInfo::Layout(CDefFormWind& window, const RECT* rect) {
  ISupports* form = window.LanguageObject();
  IControlContainer* container = static_cast<IControlContainer*>(&window);
  const int metric = window.Metric();
  const bool designed = !window.IsSystemViewerForm();
  // An empty or inverted rectangle counts as none, and the default sizes below apply.
  const bool withRect = rect && rect->right > rect->left && rect->bottom > rect->top;
  double targetWidth = style_ == kLayoutColumnar ? 40 : style_ == kLayoutRows ? 50 : 80;
  double targetHeight = style_ == kLayoutRows ? 21 : 16;
  if (withRect) {
    targetWidth = window.ConvertX(kMetricPixels, metric, rect->right - rect->left);
    targetHeight = window.ConvertY(kMetricPixels, metric, rect->bottom - rect->top);
  }
  // Keeps a margin at the right and bottom: the narrow rows style, 50 by 21, leaves 47 by 19 for
  // controls.
  const double usableWidth = targetWidth - 3, usableHeight = targetHeight - 2;
  // The grid works in pixels, so a value is converted, snapped and converted back. Viewer forms
  // keep the exact value.
  auto snapX = [&](double v) {
    if (!designed) return v;
    POINT p{static_cast<LONG>(std::lround(window.ConvertX(metric, kMetricPixels, v))), 0};
    SnapToGrid(&window, p, false);
    return window.ConvertX(kMetricPixels, metric, p.x);
  };
  auto snapY = [&](double v) {
    if (!designed) return v;
    POINT p{0, static_cast<LONG>(std::lround(window.ConvertY(metric, kMetricPixels, v)))};
    SnapToGrid(&window, p, false);
    return window.ConvertY(kMetricPixels, metric, p.y);
  };
  const double startLeft = snapX(kGap), startTop = snapY(kStartTop);
  int32_t page = 1;
  // The lower edge on the current page is kept apart from the lowest edge of all pages: the first
  // places the next row, the second sizes the form.
  double right = 0, bottom = startTop, overallBottom = startTop;
  ISupports* rowset = FieldSourceRowset();
  std::vector<ISupports*> fields = objects_;
  // Fields added one by one take precedence, and otherwise only a rowset set directly supplies
  // them. A query alone links the grid but brings no fields.
  if (fields.empty() && rowset_) fields = RowsetFieldObjects(rowset_);

  if (style_ == kLayoutGrid) {
    ISupports* grid = CreateControlOfKind(container, kKindGrid);
    if (grid) {
      // The grid has just been created, so it is the last control of the window. Creating another
      // one before this line would pick the wrong control.
      auto* gridControl = dynamic_cast<CPellanGrid*>(window.ControlAt(window.ControlCount() - 1));
      SetNumberMember(grid, u"left", startLeft);
      SetNumberMember(grid, u"top", startTop);
      SetControlPageNo(grid, page);
      SetIntMember(grid, u"anchor", kAnchorContainer);
      if (rowset) SetObjectMember(grid, u"dataLink", rowset);
      if (gridControl) {
        int ordinal = 0;
        for (ISupports* field : fields) {
          // Only the kind is used from the plan; the caption and size matter to the other styles.
          const FieldPlan plan = PlanField(field, kindOption_);
          try {
            gridControl->AddColumnForField(field, plan.kind,
                                           u"Column" + NumberText(++ordinal));
          } catch (...) {
            // The query's reference goes with the failed column.
            SetDataSource(nullptr);
            throw;
          }
        }
      }
    }
  } else {
    // State of the row being filled: where the next field would start, the tops of its labels and
    // controls, and the distance from a label down to its control.
    double currentLeft = startLeft, rowLabelTop = startTop, rowControlTop = startTop, offset = 1.0;
    bool first = true;
    const bool rows = style_ == kLayoutRows || style_ == kLayoutRowsWide;
    for (ISupports* field : fields) {
      const FieldPlan plan = PlanField(field, kindOption_);
      ISupports* label = nullptr;
      Box labelBox, box;
      if (plan.labelled) {
        label = CreateControlOfKind(container, kKindText);
        // A new field is first put on a new line at the lower edge so far; the rows styles may
        // then move it up beside the previous field.
        labelBox = Box{startLeft, bottom, rows ? static_cast<double>(plan.caption.size()) + 1 : kStyle0LabelWidth, 1};
      }
      ISupports* control = CreateControlOfKind(container, plan.kind);
      if (!control) continue;
      box = Box{startLeft, bottom, plan.width, plan.height};
      if (!rows) {
        // Every control of the columnar layout stands in the column right of the labels.
        box.left = snapX(startLeft + kStyle0LabelWidth + kGap);
      } else if (label) {
        box.top = labelBox.Bottom();
      }
      const double labelWidth = label ? labelBox.width : 0;
      if (rows && !first) {
        // With 47 usable units and two controls of width 21, the first stands at 1 and the second
        // at 23, since 23 + 21 = 44 fits. The next would start at 45 and reach 66, so it keeps its
        // place on a new row. The wider of label and control decides.
        if (currentLeft + std::max(labelWidth, box.width) < usableWidth) {
          labelBox.left = currentLeft;
          labelBox.top = rowLabelTop;
          box.left = currentLeft;
          box.top = rowControlTop;
        } else if (!label) {
          // A check box that starts a new row is lowered by the label distance, leaving the label
          // line free for the fields after it.
          box.top += offset;
        }
      }
      // In the columnar style without a rectangle, 37 units are usable and controls start at 16,
      // so an entry field of 81 is cut to 21.
      if (box.Right() > usableWidth) box.width = std::max(usableWidth - box.left, kMinimumWidth);
      if (rows && label && labelBox.Right() > usableWidth)
        labelBox.width = std::max(usableWidth - labelBox.left, kMinimumWidth);
      // With 14 usable units and a start at 3, ten one-line columnar fields fit: the tenth ends at
      // 13, the eleventh would end at 14 and moves to the next page.
      if (paging_ && box.top + box.height >= usableHeight) {
        ++page;
        labelBox.top = startTop;
        box.top = rows && label ? startTop + offset : startTop;
        // Set anew rather than raised, since the next row continues below this control on the new
        // page. On the same page the larger value counts, so that a row starts below the tallest
        // control before it.
        bottom = box.Bottom();
      } else {
        bottom = std::max(bottom, box.Bottom());
      }
      overallBottom = std::max(overallBottom, bottom);
      currentLeft = snapX(box.left + std::max(labelWidth, box.width) + kGap);
      right = std::max(right, currentLeft);
      rowControlTop = box.top;
      // For a control without a label the label line is worked out backwards, so a labelled field
      // that follows in the row still lines up.
      rowLabelTop = label ? labelBox.top : box.top - offset;
      if (label) offset = box.top - labelBox.top;
      first = false;
      if (label) {
        SetTextMember(label, u"text", plan.caption);
        PlaceObject(label, labelBox);
        SetControlPageNo(label, page);
      }
      if (plan.kind == kKindCheckBox) SetTextMember(control, u"text", plan.caption);
      PlaceObject(control, box);
      SetObjectMember(control, u"dataLink", field);
      SetControlPageNo(control, page);
    }
  }
  // Kept for PageCount.
  pages_ = page;

  if (withRect) {
    FitFormToRect(&window, *rect);
  } else {
    // Only these two styles shrink the form to its contents. A columnar control of width 11 at 16
    // ends at 27; the gap makes 28 and the margin 31, less than the default 40. The wide rows and
    // the grid keep their full size.
    if (style_ == kLayoutColumnar || style_ == kLayoutRows) {
      targetWidth = std::min(targetWidth, right + 3);
      targetHeight = std::min(targetHeight, overallBottom + 2);
    }
    SetNumberMember(form, u"width", targetWidth);
    SetNumberMember(form, u"height", targetHeight);
  }

  if (page < 2) {
    SetIntMember(form, u"scrollBar", 2);
  } else if (ISupports* tabs = CreateControlOfKind(container, kKindTabBox)) {
    // Builds the text of an array literal, such as ARRAY {"Page 1", "Page 2"}, which the tab box
    // takes as its data source.
    std::u16string items = u"ARRAY {";
    for (int32_t i = 1; i <= page; ++i) {
      if (i > 1) items += u", ";
      items += u"\"" + std::u16string(ResourceString(kFormPageItemText)) + NumberText(i) + u"\"";
    }
    items += u"}";
    SetNumberMember(tabs, u"left", 0);
    SetNumberMember(tabs, u"top", 0);
    // Page 0, as for the title of a form with several pages, and not one of the numbered pages the
    // tabs switch between.
    SetControlPageNo(tabs, 0);
    SetTextMember(tabs, u"dataSource", items);
    SetEventCode(tabs, u"onSelChange", u"form.pageNo = this.curSel", true);
  }

  if (style_ != kLayoutGrid) {
    std::u16string title = title_;
    SetTextMember(form, u"text", title);
    const int components = designed ? (query_ ? 1 : 0) + (database_ ? 1 : 0) : 0;
    // Leaves room for the component icons at the right. At width 40 the title gets 36 units with
    // none, 30 with a query and 24 with a database too.
    const double titleWidth = targetWidth - kGap - components * (kComponentWidth + kGap) - 3 * kGap;
    ISupports* text = AddTextControl(container, kGap, 0, titleWidth, title, true);
    if (text && page > 1) SetControlPageNo(text, 0);
    if (designed && query_) {
      // The places follow from the width reserved for the title, not from its measured width. At
      // width 40 a query alone goes to 32; with a database the query goes to 26 and the database
      // to 32.
      TrySetNumberMember(query_, u"left", kGap + titleWidth + kGap);
      if (database_) TrySetNumberMember(database_, u"left", kGap + titleWidth + kGap + kComponentWidth + kGap);
    }
  }
}

bool CFormExpertInfo::BuildForm(CDefFormWind* window, const RECT* rect) {
  // PlaceControls accepts a null window itself, so the test can follow it.
  PlaceControls(window, rect);
  if (!window) return false;
  window->SetRunMode(false);
  // A built application's forms stay open on Escape and are never saved.
  if (RunningAsRuntime()) {
    if (CFormObject* form = FormObjectOfWindow(window)) form->Values().escExit = false;
    return true;
  }
  if (window->IsSystemViewerForm()) return true;
  // The controls placed are the design's own: the writer writes them.
  MarkChildProperties(window->LanguageObject(), true);
  // The form is written without the method editor's markers.
  const int32_t methodEditor = GetFormDesignerMethodEditor();
  // The setting is shared beyond this form, so the old value is put back both after a normal save
  // and when the save throws.
  SetFormDesignerMethodEditor(0);
  bool saved = false;
  try {
    saved = Designer().SaveDesign(window);
  } catch (...) {
    SetFormDesignerMethodEditor(methodEditor);
    throw;
  }
  SetFormDesignerMethodEditor(methodEditor);
  return saved;
}

bool CFormExpertInfo::OpenResult(CDefFormWind* window, bool flag) {
  if (!window) return false;
  if (window->IsSystemViewerForm()) {
    CFormObject* form = FormObjectOfWindow(window);
    if (!form) return false;
    // BuildForm left the window out of run mode; it is switched back before the form opens.
    window->SetRunMode(true);
    if (!OpenForm(*form)) return false;
    if (flag && form->Handle()) SendMessageW(form->Handle(), WM_COMMAND, 2151, 0);
    return true;
  }
  const std::u16string file = window->FileName();
  // The form is run from its file, so a window without a file name has nothing to run.
  if (file.empty()) return false;
  // The new form runs apart from the expert's caller: its errors are
  // reported and end only this run.
  try {
    RunContextScope scope;
    scope->Set(RunFlag::CommandText);
    CWinApp* app = TheApp();
    // The frame may be null when there is no main window.
    HWND frame = app && app->mainWindow ? app->mainWindow->GetSafeHwnd() : nullptr;
    RunFileAction(frame, FileKindOfName(file), kActionRun, file);
  } catch (...) {
    // The run context ended when the try block was left, so the error is cleared for the caller's
    // side, which learns of the failure only from the false result.
    Errors().current = 0;
    return false;
  }
  return true;
}

}  // namespace vorn
