/*
 * Makes a grid show the table of a work area and keeps it in step with the alias and field list
 * set on it. Setting either text checks it first and, once a window exists, runs Bind, which finds
 * the open table, watches its rowset, links the grid to it and has BuildColumns replace the
 * columns. Notices from the watched rowset come back through notifiee_ and leave as events on the
 * control's language object. BrowseAreaSelection keeps the browsed area selected while a field
 * list is read, since its names resolve there. The tables at the end describe the properties, and
 * RegisterBrowseClass enters them once.
 */
#include "controls/lists/browse_control.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "controls/fonts/default_fonts.h"
#include "controls/fonts/font_members.h"
#include "controls/fonts/font_object.h"
#include "controls/lists/browse_options.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/rowset_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value.h"
#include "engine/interp/value_text.h"
#include "engine/objects/clip_edit.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "engine/objects/property_bag.h"
#include "engine/services/workareas.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "forms/core/metrics.h"
#include "forms/services/builders.h"
#include "grid/rowset_grid_source.h"
#include "host/framework/command_ids.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"

namespace vorn {

namespace {

constexpr int kBrowseMinimumRowHeight = 15;
constexpr unsigned kBrowseErrorSyntax = 63;

// Accepts a text made of digits alone or an identifier of ASCII letters, digits and underscores:
// "12" and "_a1" pass, "2ab" does not. The empty text must be turned away first, because all_of
// holds for an empty range and text[0] would have nothing to read.
bool BrowseIsAliasName(std::u16string_view text) {
  if (text.empty()) return false;
  auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) return true;
  if (!letter(text[0])) return false;
  return std::all_of(text.begin(), text.end(), [&](char16_t c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

// A text of blanks alone comes back empty, which Alias then takes as no alias.
std::u16string BrowseTrimmedText(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u" \t");
  if (first == std::u16string_view::npos) return {};
  const size_t last = text.find_last_not_of(u" \t");
  return std::u16string(text.substr(first, last - first + 1));
}

// The work area (0-based) an alias text names: a number from 1, a single
// letter A to J, or an alias; -1 when none.
int BrowseWorkAreaOfAlias(std::u16string_view alias) {
  // The alias must not be empty: the digit test holds for an empty range, and stoi throws on a
  // text without digits. The callers test for that before they come here.
  IWorkAreas& areas = WorkAreas();
  if (std::all_of(alias.begin(), alias.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
    // Fewer than six digits keeps stoi within int; a longer number becomes 0 and so names no area.
    // "3" gives area 2.
    const int n = alias.size() < 6 ? std::stoi(std::string(alias.begin(), alias.end())) : 0;
    return n >= 1 && n <= areas.WorkAreaCount() ? n - 1 : -1;
  }
  // An open alias wins over the letter form, so a table whose alias is B is found here before B
  // can mean the second area.
  const int area = areas.AliasWorkArea(InternNameString(alias));
  if (area >= 0) return area;
  if (alias.size() == 1) {
    // Clearing bit 0x20 turns a lower-case ASCII letter into its capital: "c" becomes "C" and
    // gives area 2.
    const char16_t c = static_cast<char16_t>(alias[0] & ~0x20);
    if (c >= u'A' && c <= u'J') return c - u'A';
  }
  return -1;
}

// Besides a missing or closed table, a rowset that is just closing counts as none, so a Bind run
// at that moment unlinks the grid instead of attaching to it.
int32_t BrowseOpenDriverOfArea(int area) {
  if (area < 0) return -1;
  const int32_t handle = WorkAreas().DriverHandle(area);
  if (handle < 0) return -1;
  data::CFenwaDriver* driver = data::DriverOfHandle(static_cast<int16_t>(handle));
  return driver && driver->IsOpen() && !driver->Rowset().closing ? handle : -1;
}

std::u16string BrowseNumberName(size_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// The selected area is noted before the switch. A negative area, or the one already selected,
// causes no switch.
BrowseAreaSelection::BrowseAreaSelection(int area) : previous_(WorkAreas().SelectedWorkArea()) {
  if (area >= 0 && area != previous_) WorkAreas().SelectArea(area);
}

// Compares with the area selected now, not with the one the constructor chose, so a selection
// changed by code run inside the scope is undone as well.
BrowseAreaSelection::~BrowseAreaSelection() {
  if (WorkAreas().SelectedWorkArea() != previous_) WorkAreas().SelectArea(previous_);
}

int WorkAreaOfBrowseAlias(std::u16string_view alias) {
  return alias.empty() ? -1 : BrowseWorkAreaOfAlias(alias);
}

const ControlClassInfo kBrowseInfo = {
    u"Browse", u"BROWSE::BROWSE", kKindBrowse,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanBrowse(container, nameId);
    },
};

// The owner has to be set before the rowset is advised, since both Notify and the notifiee's
// QueryInterface go through it.
CPellanBrowse::CPellanBrowse(IControlContainer* container, int32_t nameId)
    : CPellanGrid(container, nameId, kBrowseInfo, u"BBrowse", kClassBrowse) {
  notifiee_.owner = this;
  CuaTab(true, true);
  ColorNormal(u"WindowText/Window", true);
  ColorHighLight(u"WindowText/Window", true);
}

// The watch ends first, because the rowset has been given the address of notifiee_, a member that
// goes away with this object.
CPellanBrowse::~CPellanBrowse() {
  StopWatching();
  ReleaseCalculatedFields();
}

// Drops the control's count on its calculated fields. The back pointer to the rowset is not
// counted, so it is cleared first: a field that someone else still holds must not point to a
// rowset that may be gone.
void CPellanBrowse::ReleaseCalculatedFields() {
  for (ISupports* field : calculated_) {
    if (data::CFieldProps* props = data::FieldOfObject(field)) props->rowset = nullptr;
    field->Release();
  }
  calculated_.clear();
}

// Unadvise comes before the Release, while the rowset's counted object is still held. Both members
// are null afterwards, so a second call does nothing, and the destructor can follow
// DestroyControlWindow.
void CPellanBrowse::StopWatching() {
  if (watched_) watched_->Unadvise(&notifiee_);
  watched_ = nullptr;
  if (watchedObject_) std::exchange(watchedObject_, nullptr)->Release();
}

// The property interface is answered with the control itself, which BrowseOf turns back into a
// CPellanBrowse in the accessors. Notices go to the separate notifiee_ part, whose AddRef and
// Release count nothing: its life is that of the control.
ISupports* CPellanBrowse::QueryInterface(int id) {
  switch (id) {
    case kIidBrowseProps: return static_cast<CPellanPanelObject*>(this);
    case kIidRowSetNotifiee: return &notifiee_;
    default: return CPellanGrid::QueryInterface(id);
  }
}

// Notices are dropped when there is no language object to fire on or the control is being
// destroyed; the answer is true in these cases too.
bool CPellanBrowse::NotifieePart::Notify(ISupports*, int code, int a, int) {
  ISupports* object = owner->LanguageObject();
  if (!object || owner->Destroying()) return true;
  if (code == data::kNoticeNavigated) {
    const int32_t driver = owner->BrowsedDriver();
    // The area is looked up for each notice and reported from 1: area 2 goes out as 3. With no
    // open table it stays -1 and the event carries 0.
    const int area = driver >= 0 ? WorkAreas().WorkAreaOfDriver(driver) : -1;
    FireEvent60(object, area + 1);
  } else if (code == data::kNoticeSaved) {
    if (a == 1) FireEvent61(object);
    else FireEvent42(object);
  }
  return true;
}

// The alias is resolved anew on each call, so a table opened or closed since then is noticed. An
// alias that names no open table gives -1; it does not fall back to the selected area.
int32_t CPellanBrowse::BrowsedDriver() const {
  if (!alias_.empty()) return BrowseOpenDriverOfArea(BrowseWorkAreaOfAlias(alias_));
  return BrowseOpenDriverOfArea(WorkAreas().SelectedWorkArea());
}

// ---- properties

std::u16string CPellanBrowse::Alias(const std::u16string& value, bool set) {
  if (!set) return alias_;
  const std::u16string alias = BrowseTrimmedText(value);
  if (!alias.empty() && !BrowseIsAliasName(alias)) ThrowRuntimeError(kBrowseErrorSyntax, value);
  // The field list is set aside and emptied so that Fields does not see an unchanged text and
  // return early. The new alias is stored before Fields runs, because the list must be checked
  // against the new area.
  const std::u16string kept = fields_;
  fields_.clear();
  alias_ = alias;
  if (!kept.empty()) {
    try {
      Fields(kept, true);
    } catch (...) {
      // Fields may have stored the text already when its Bind raises, so the list is emptied here
      // whichever step failed.
      fields_.clear();
      throw;
    }
  }
  // Without a kept list nothing has bound to the new area yet. With one, Fields has done so, and
  // this builds the columns once more.
  if (hwnd) Bind();
  return alias_;
}

std::u16string CPellanBrowse::Fields(const std::u16string& value, bool set) {
  if (!set) return fields_;
  {
    // The list is read in the browsed area, so a bad one fails here.
    BrowseAreaSelection area(alias_.empty() ? -1 : BrowseWorkAreaOfAlias(alias_));
    // Constructing the options parses the text and evaluates each entry once for its type, which
    // is the check; the object itself is not used. It runs before fields_ changes and also for a
    // text equal to the old one.
    CBrowseOptions check(value);
  }
  // The same text again leaves the columns alone.
  if (fields_ == value) return fields_;
  fields_ = value;
  if (hwnd) Bind();
  return fields_;
}

// A set bit means false, so the initial 0 reads as true for each option. Setting bit 6 to false
// sets mask 0x40, and the method then answers false.
bool CPellanBrowse::OptionFlag(int bit, bool value, bool set) {
  const uint16_t mask = static_cast<uint16_t>(1u << bit);
  if (set) optionFlags_ = value ? optionFlags_ & ~mask : optionFlags_ | mask;
  return (optionFlags_ & mask) == 0;
}

int32_t CPellanBrowse::Mode(int32_t value, bool set) {
  if (set) mode_ = value;
  return mode_;
}

int32_t CPellanBrowse::FieldWidth(int32_t value, bool set) {
  if (set) fieldWidth_ = value;
  return fieldWidth_;
}

// The index must be 0 to 3, the size of stored_; the accessors fix it at compile time.
bool CPellanBrowse::StoredFlag(int which, bool value, bool set) {
  if (set) stored_[which] = value;
  return stored_[which];
}

std::u16string CPellanBrowse::Text(const std::u16string& value, bool set) {
  if (set) text_ = value;
  return text_;
}

// The value is kept as given and only what reaches the bars is limited: 7 is stored and read back
// as 7, while both bars get mode 0.
int32_t CPellanBrowse::ScrollBar(int32_t value, bool set) {
  if (set) scrollBar_ = value;
  const int32_t bars = scrollBar_ >= 1 && scrollBar_ <= 3 ? scrollBar_ : 0;
  if (set) {
    ScrollBarMode(false, bars, true);
    ScrollBarMode(true, bars, true);
  }
  return scrollBar_;
}

// At 96 pixels per inch, 10 points give 96 * 10 / 72 * 1.3 = 17.3, so 17. With 8 points the result
// is 14, which the minimum raises to 15.
int CPellanBrowse::RowHeightForFont(double points, int pixelsPerInch) {
  const double height = std::floor(pixelsPerInch * points / 72.0 * 1.3 + 0.5);
  return std::max(kBrowseMinimumRowHeight, static_cast<int>(height));
}

// ---- window life

void CPellanBrowse::CreateWindowIfNeeded() {
  // A control that has its window already is not bound again here.
  if (hwnd) {
    CPellanGrid::CreateWindowIfNeeded();
    return;
  }
  // The data link and the columns are in place before the base class creates the window.
  Bind();
  CPellanGrid::CreateWindowIfNeeded();
  if (!hwnd) return;
  // The initial scrollBar_ of 2 has not been passed to the bars by any setter, so it is applied
  // here along with a value set earlier.
  ScrollBar(scrollBar_, true);
  if (!FrozenColumn(u"", false).empty()) {
    try {
      // Reads the stored column name and sets it again, so that it takes effect on the columns
      // Bind has just made.
      FrozenColumn(FrozenColumn(u"", false), true);
    } catch (const RuntimeError&) {
      // A frozen column the new columns lack is let go.
    }
  }
}

// The watch ends before the window does, so no notice arrives for a window that is gone. A later
// CreateWindowIfNeeded runs Bind, which advises the rowset again because watched_ is null.
int CPellanBrowse::DestroyControlWindow() {
  StopWatching();
  return CPellanGrid::DestroyControlWindow();
}

void CPellanBrowse::Bind() {
  const int32_t handle = BrowsedDriver();
  data::CFenwaDriver* driver = handle >= 0 ? data::DriverOfHandle(static_cast<int16_t>(handle)) : nullptr;
  // With no open table the link is cleared, but just when there is one, to spare the grid a
  // needless change.
  if (!driver) {
    StopWatching();
    if (DataLink(nullptr, false)) DataLink(nullptr, true);
    return;
  }
  data::CRowset& rowset = driver->Rowset();
  // A form over the same table shows it through its own rowset.
  ISupports* rowsetObject = nullptr;
  if (CDefWind* form = FormWindow(); form && form->LanguageObject()) {
    CVar cell{};
    cell.MakeEmpty();
    // The form's rowset object is used if it stands for this very rowset; another rowset over
    // other data does not match the address.
    if (GetMemberByName(form->LanguageObject(), u"rowset", cell) && cell.type == kTypeObject &&
        data::RowsetOf(cell.GetObject()) == &rowset) {
      rowsetObject = cell.GetObject();
      // The count is taken before the cell is released, since the cell gives up its own.
      rowsetObject->AddRef();
    }
    cell.Release();
  }
  if (!rowsetObject) rowsetObject = data::NewWorkAreaRowsetObject(rowset);
  // Gives back the local count on every way out, including an error raised by BuildColumns.
  struct Held {
    ISupports* object;
    ~Held() { object->Release(); }
  } held{rowsetObject};
  // A repeated Bind to the same rowset keeps the present watch, so the notifiee is not advised
  // twice.
  if (watched_ != &rowset) {
    StopWatching();
    rowset.Advise(&notifiee_, false);
    watched_ = &rowset;
    watchedObject_ = rowsetObject;
    // This count belongs to watchedObject_ and is given back by StopWatching, apart from the one
    // that Held releases.
    watchedObject_->AddRef();
  }
  if (DataLink(nullptr, false) != rowsetObject) DataLink(rowsetObject, true);
  // Stays selected to the end of the function, so names without an alias in the field list are
  // looked up in the browsed table.
  BrowseAreaSelection area(WorkAreas().WorkAreaOfDriver(handle));
  BuildColumns(rowset);
}

void CPellanBrowse::BuildColumns(data::CRowset& rowset) {
  CRowsetGridSource* source = Source();
  if (!source) return;
  // Parsing the list and evaluating the heading, picture, color and message texts can both raise,
  // so they come before the first change to the grid.
  CBrowseOptions options(fields_);
  options.BuildColumns();
  // The field objects first: a failure leaves the old columns.
  std::vector<ISupports*> calculated;
  std::vector<ISupports*> fields = FieldObjectsOfItems(rowset, options.FieldItems(), calculated);
  // Without a field list the rowset's own fields are taken in their order, leaving out its
  // calculated ones.
  if (options.FieldItems().empty())
    if (data::CObjectArray* all = data::ObjectArrayOf(rowset.fields))
      for (int32_t i = 0; i < all->Count(); ++i) {
        data::CFieldProps* field = data::FieldOfObject(all->ItemAt(i));
        if (field && field->valueType != kTypeCalculatedField) fields.push_back(all->ItemAt(i));
      }
  // An edit in progress is written back while its column still exists.
  if (windowReady && Editing()) CommitCellEdit();
  RefreshEditorColumns();
  ReleaseCalculatedFields();
  // The control takes over the counts on the new calculated fields; the plain ones in fields
  // belong to the rowset and are not released here.
  calculated_ = std::move(calculated);
  source->RemoveAllColumns();
  MakeEmptyColumns();
  for (size_t i = 0; i < fields.size(); ++i) {
    // Names follow the position from 1: Column1, Column2 and so on, whatever the fields are
    // called.
    const std::u16string name = u"Column" + BrowseNumberName(i + 1);
    AddColumnForField(fields[i], 0, name);
  }
  ApplyRowHeightFromFont();
  // Options are matched to columns by position, so this must come after the columns are added, in
  // the order of the field list. With an empty list there are no options to apply.
  ApplyFieldOptions(*this, options);
  // Bind also runs before there is a window, when there is nothing to lay out.
  if (windowReady) {
    BuildDataColumns(false);
    Relayout();
  }
}

// Leaves the cell height alone while the font is the default one in face, size and style;
// otherwise derives it from the font size.
void CPellanBrowse::ApplyRowHeightFromFont() {
  auto* font = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(this), kIidFontProps);
  if (!font) return;
  const DefaultFontSettings& defaults = DefaultFonts();
  const double size = font->FontSize(0, false);
  const std::u16string face = font->FontName(u"", false);
  const bool plain = !font->FontBold(false, false) && !font->FontItalic(false, false) &&
                     !font->FontUnderline(false, false) && !font->FontStrikeout(false, false);
  // An empty face name counts as the default face.
  const bool defaultFace = face.empty() || data::EqualsNoCase(face, defaults.controlFace);
  // The size is rounded before comparing, so 9.4 matches a default of 9. A default size of 0 or
  // less matches every size.
  if (plain && defaultFace && (defaults.controlSize <= 0 || std::lround(size) == defaults.controlSize)) return;
  HDC screen = GetDC(nullptr);
  const int perInch = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  const int pixels = RowHeightForFont(size, perInch > 0 ? perInch : 96);
  IControlContainer* container = Container();
  // CellHeight is given in the container's unit of measure, so the pixel height is converted to
  // it; without a container the pixels are passed as they are.
  const int metric = container ? container->Metric() : kMetricPixels;
  CellHeight(container ? container->ConvertY(kMetricPixels, metric, pixels) : pixels, true);
}

void CPellanBrowse::CellFontChanged() {
  // Nothing is lost by leaving early: BuildColumns applies the font's height too.
  if (!windowReady) return;
  ApplyRowHeightFromFont();
  Reload(false, true, false);
}

LRESULT CPellanBrowse::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // An lParam of 0 marks a command from a menu or accelerator, as opposed to a notification from a
  // child control.
  if (message == WM_COMMAND && lParam == 0) {
    const UINT id = LOWORD(wParam);
    const bool clip = id == kEditCopy || id == kEditCut || id == kEditPaste;
    if (clip || id == kEditUndo || id == kEditSelectAll || id == kEditClear) {
      HWND editor = Editing() ? EditorWindow() : nullptr;
      // With no cell being edited the command ends here and does not reach the grid.
      if (!editor) return 0;
      // Nothing selected: the whole text is what the command takes.
      if (clip) {
        CWnd* window = CWnd::FromHandle(editor);
        auto* state = window ? QueryAs<IControlClipEdit>(QueryWndInterface(window, kIidControlClipEdit), kIidControlClipEdit)
                             : nullptr;
        if (state && !state->CanCopy()) ::vorn::SendMessageW(editor, WM_COMMAND, kEditSelectAll, 0);
      }
      ::vorn::SendMessageW(editor, WM_COMMAND, wParam, 0);
      return 0;
    }
  }
  return CPellanGrid::WindowProc(message, wParam, lParam);
}

// ---- members

namespace {

CPellanBrowse* BrowseOf(ISupports* iface) { return ControlOfInterface<CPellanBrowse>(iface); }

// The integer in v carries the new value in and the resulting one out. Making the bit a template
// argument gives each option a plain function that fits the operation table.
template <int Bit>
intptr_t BrowseOption(ISupports* iface, AccessorValue* v, int set) {
  v->integer = BrowseOf(iface)->OptionFlag(Bit, v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
template <int Which>
intptr_t BrowseStored(ISupports* iface, AccessorValue* v, int set) {
  v->integer = BrowseOf(iface)->StoredFlag(Which, v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}

// The field-list builder of `fields`, the designers' (198 without them).
constexpr int16_t kBrowseFieldsBuilder = 16, kBrowseAliasBuilder = 17;
intptr_t BrowseAliasBuilder(ISupports*, AccessorValue* value, int) {
  std::u16string text;
  return RunNamedPropertyBuilder(u"RunAliasPicker", 0, text, value->object, nullptr) ? 1 : 0;
}
intptr_t BrowseFieldsBuilder(ISupports*, AccessorValue* value, int) {
  std::u16string text;
  return RunNamedPropertyBuilder(u"RunBrowseInspect", 0, text, value->object, nullptr) ? 1 : 0;
}

// clang-format off
enum : uint16_t {
  // The numbers run on from kBrowseRecords, so a name inserted in the middle shifts those after
  // it.
  kBrowseAliasRecord = kBrowseRecords, kBrowseFieldsRecord, kBrowseAppendRecord, kBrowseModifyRecord,
  kBrowseFollowRecord, kBrowseModeRecord, kBrowseToggleRecord, kBrowseShowDeletedRecord, kBrowseShowHeadingRecord,
  kBrowseShowRecNoRecord, kBrowseHeader3DRecord, kBrowseFieldWidthRecord, kBrowseDeleteRecord, kBrowseTextRecord,
  kBrowseScrollBarRecord,
};
constexpr int kB = kIidBrowseProps;
// The op column ties a row to its entry in kBrowseOperations, so the two must change together.
// Alias and fields also name a builder operation, 17 and 16.
const MemberRecord kBrowseRows[] = {
    //       number                    name            cat type            flags interface op
    Property(kBrowseAliasRecord,       u"alias",       0,  kMemberString,  kRecordHasBuilder, kB, 0, {0, 0, nullptr}, 0, kBrowseAliasBuilder),
    Property(kBrowseFieldsRecord,      u"fields",      0,  kMemberString,  kRecordHasBuilder, kB, 1, {0, 0, nullptr}, 0, kBrowseFieldsBuilder),
    Property(kBrowseAppendRecord,      u"append",      0,  kMemberLogical, 0,    kB,  2),
    Property(kBrowseModifyRecord,      u"modify",      0,  kMemberLogical, 0,    kB,  3),
    Property(kBrowseFollowRecord,      u"follow",      0,  kMemberLogical, 0,    kB,  5),
    Property(kBrowseModeRecord,        u"mode",        0,  kMemberInteger, 0,    kB,  6),
    Property(kBrowseToggleRecord,      u"toggle",      0,  kMemberLogical, 0,    kB,  7),
    Property(kBrowseShowDeletedRecord, u"showDeleted", 0,  kMemberLogical, 0,    kB,  8),
    Property(kBrowseShowHeadingRecord, u"showHeading", 0,  kMemberLogical, 0,    kB,  9),
    Property(kBrowseShowRecNoRecord,   u"showRecNo",   0,  kMemberLogical, 0,    kB, 10),
    Property(kBrowseHeader3DRecord,    u"header3D",    0,  kMemberLogical, 0,    kB, 11),
    Property(kBrowseFieldWidthRecord,  u"fieldWidth",  0,  kMemberInteger, 0,    kB, 12),
    Property(kBrowseDeleteRecord,      u"delete",      0,  kMemberLogical, 0,    kB, 13),
    Property(kBrowseTextRecord,        u"text",        0,  kMemberString,  0,    kB, 14),
    Property(kBrowseScrollBarRecord,   u"scrollBar",   0,  kMemberInteger, 0,    kB, 15),
};
struct BrowseOperationRow {
  unsigned operation;
  InterfaceOperation entry;
};
// Operation numbers and option bits are separate series: operation 5 works on bit 6, 7 on bit 10
// and 13 on bit 4.
const BrowseOperationRow kBrowseOperations[] = {
    { 0, TextMemberAccessor<&CPellanBrowse::Alias>},
    { 1, TextMemberAccessor<&CPellanBrowse::Fields>},
    { 2, LogicalMemberAccessor<&CPellanBrowse::Append>},
    { 3, LogicalMemberAccessor<&CPellanBrowse::Modify>},
    { 5, BrowseOption<6>},
    { 6, IntegerMemberAccessor<&CPellanBrowse::Mode>},
    { 7, BrowseOption<10>},
    { 8, BrowseStored<0>},
    { 9, BrowseStored<1>},
    {10, BrowseStored<2>},
    {11, BrowseStored<3>},
    {12, IntegerMemberAccessor<&CPellanBrowse::FieldWidth>},
    {13, BrowseOption<4>},
    {14, TextMemberAccessor<&CPellanBrowse::Text>},
    {15, IntegerMemberAccessor<&CPellanBrowse::ScrollBar>},
    {kBrowseFieldsBuilder, BrowseFieldsBuilder},
    {kBrowseAliasBuilder, BrowseAliasBuilder},
};
// clang-format on

}  // namespace

void RegisterBrowseClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kBrowseRows, std::size(kBrowseRows));
  for (const BrowseOperationRow& row : kBrowseOperations)
    RegisterInterfaceOperation(kIidBrowseProps, row.operation, row.entry);
  // Static, as is the method table, so the addresses handed to SetClassMembers stay valid after
  // this function returns.
  static std::vector<uint16_t> members = {
      kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
      kParentRecord, kFormRecord, kIdRecord, kBeforeRecord, kTabStopRecord, kHelpFileRecord, kHelpIdRecord,
      kSpeedTipRecord, kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kMetricRecord, kNameRecord,
      kPageNoRecord, kMousePointerRecord, kStatusMessageRecord, kBorderStyleRecord, kAnchorRecord,
      kDragEffectRecord, kAllowDropRecord,
  };
  for (uint16_t record : GridRecordsSharedWithBrowse()) members.push_back(record);
  for (const MemberRecord& row : kBrowseRows) members.push_back(static_cast<uint16_t>(row.number));
  // The end mark has to be the last entry, after the shared grid records and the Browse rows.
  members.push_back(kEndOfMembers);
  // The rows are copied from the aggregate's methods, so each name must exist there: the result is
  // dereferenced untested. A zero row closes the table.
  static const MethodRecord methods[] = {
      *FindAggregateMethod(u"release"),
      *FindAggregateMethod(u"setFocus"),
      *FindAggregateMethod(u"move"),
      {0, nullptr, 0, nullptr, nullptr, 0, 0},
  };
  // The address is taken after the last push_back, since a growing vector moves its storage.
  SetClassMembers(kClassBrowse, members.data(), methods);
  ControlModule<kBrowseInfo>::Register();
  AddKindControl(kBrowseInfo);
}

}  // namespace vorn
