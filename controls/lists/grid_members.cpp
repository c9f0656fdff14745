// The Grid's language members: its member table, the accessors of its
// three property interfaces (250 the grid, 288 its cell colours, 289 its
// headings), its registry row, and the list controls' start-up.
#include <iterator>
#include <string>
#include <vector>

#include "controls/fonts/font_members.h"
#include "controls/lists/browse_control.h"
#include "controls/lists/grid_control.h"
#include "controls/lists/list_box.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_builders.h"
#include "forms/core/control_members.h"
#include "forms/services/builders.h"
#include "grid/column_objects.h"
#include "grid/combo_box_cell_edit.h"
#include "grid/editor_cell_edit.h"
#include "grid/spin_box_cell_edit.h"

namespace vorn {

namespace {

// Finds the control behind whichever of the three property interfaces the call came through. The
// property accessors below start with it and then leave range checks and side effects to the
// control's own methods.
CPellanGrid* GridOf(ISupports* iface) { return ControlOfInterface<CPellanGrid>(iface); }

// The flag is a template argument, so each flag gets its own plain function that the operation
// table can point at. Used for the flags whose change has to go through LayoutFlag: the row and
// column lines, the indicator, the headings and integralHeight.
template <bool CGrid::*Flag>
intptr_t GridLayoutFlag(ISupports* iface, AccessorValue* v, int set) {
  // LayoutFlag is called for reads too; set tells it whether to store. The result goes back as
  // exactly 1 or 0, so writing 5 reads back as 1.
  v->integer = GridOf(iface)->LayoutFlag(Flag, v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
// For hasVScrollHintText and multiSelect, which are stored straight into the CGrid member with no
// control method in between. A flag that needs the grid to react when it changes belongs in
// GridLayoutFlag or in a method of its own.
template <bool CGrid::*Flag>
intptr_t GridPlainFlag(ISupports* iface, AccessorValue* v, int set) {
  CPellanGrid* grid = GridOf(iface);
  // The read below follows the write, so a set also hands back the normalized value.
  if (set) grid->*Flag = v->integer != 0;
  v->integer = grid->*Flag ? 1 : 0;
  return 0;
}
// Which is the index AllowFlag understands, not the operation number. Operations 17 to 20 map to 0
// to 3, but 22 (allowAddRows) maps to 4, because 21 (allowEditing) has its own property method.
template <int Which>
intptr_t GridAllow(ISupports* iface, AccessorValue* v, int set) {
  v->integer = GridOf(iface)->AllowFlag(Which, v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
// One accessor serves both bars: operation 24 (hScrollBar) is the false instance and 25
// (vScrollBar) the true one. The mode is passed on unchecked, and the value returned is the one
// the control answers.
template <bool Vertical>
intptr_t GridScrollBar(ISupports* iface, AccessorValue* v, int set) {
  v->integer = GridOf(iface)->ScrollBarMode(Vertical, v->integer, set != 0);
  return 0;
}
// Which follows the order of headingStyles_ (bold, italic, underline, strikeout), which differs
// from the operation order. headingFontItalic is operation 5 but Which 1, while
// headingFontStrikeout is operation 3 and Which 3. Keep the two numberings apart when adding a
// row.
template <int Which>
intptr_t GridHeadingStyle(ISupports* iface, AccessorValue* v, int set) {
  v->integer = GridOf(iface)->HeadingFontStyle(Which, v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
// Unlike the heading styles, Slot here equals the operation number: 2 bold, 3 strikeout, 4
// underline, 5 italic. Only these four values are instantiated; slots 0 and 1 are the name and
// size, which have their own accessors.
template <int Slot>
intptr_t GridFontStyle(ISupports* iface, AccessorValue* v, int set) {
  v->integer = GridOf(iface)->FontStyleProperty(Slot, v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
// Sizes travel in the number field, not the integer field, matching the kMemberNumber type of the
// fontSize record; the same holds for cellHeight and headingFontSize.
intptr_t GridFontSize(ISupports* iface, AccessorValue* v, int set) {
  v->number = GridOf(iface)->FontSizeProperty(v->number, set != 0);
  return 0;
}
// Ignores the set argument, because the columns record is read-only. The pointer handed out is the
// one the grid itself holds, and no reference is added here.
intptr_t GridColumns(ISupports* iface, AccessorValue* v, int) {
  v->object = GridOf(iface)->ColumnsObject();
  return 0;
}
// The number is asked of the grid engine at each call, so there is no stored copy to keep in step
// when the current cell moves.
intptr_t GridCurrentColumn(ISupports* iface, AccessorValue* v, int) {
  v->integer = GridOf(iface)->CurrentColumn();
  return 0;
}
intptr_t GridCellHeight(ISupports* iface, AccessorValue* v, int set) {
  v->number = GridOf(iface)->CellHeight(v->number, set != 0);
  return 0;
}
intptr_t GridHeadingFontSize(ISupports* iface, AccessorValue* v, int set) {
  v->number = GridOf(iface)->HeadingFontSize(v->number, set != 0);
  return 0;
}
// dataLink takes a rowset or null; anything else raises 60.
intptr_t GridDataLink(ISupports* iface, AccessorValue* v, int set) {
  // Without a cell there is nothing to read from or write into, so the call ends quietly for both
  // a get and a set.
  if (!v->cell) return 0;
  CVar& cell = *AsCVar(v->cell);
  if (set) {
    // Stays null when the assigned value is of the null kind, so assigning null reaches DataLink
    // as a null rowset with set true. That differs from the null passed in the read below, where
    // set is false.
    ISupports* object = nullptr;
    if (cell.type == kTypeObject) object = cell.GetObject();
    else if (!cell.Is(kFlagNullKind)) RaiseError(60);
    GridOf(iface)->DataLink(object, true);
    return 0;
  }
  // The rowset is fetched before the cell is touched; the null argument is only a filler, since
  // set is false.
  ISupports* rowset = GridOf(iface)->DataLink(nullptr, false);
  cell.Release();
  // A grid without a link answers a typed null object rather than leaving the cell empty, so the
  // program reads back the same kind of value it may assign.
  if (rowset) cell.SetObject(rowset);
  else cell.SetFixedString(kTypeNullObject, 0);
  return 0;
}

// The builders of columns, lockedColumns and frozenColumn: the designers'
// dialogs, run by their launchers' names (198 with the name without them).
enum : int16_t { kGridColumnsBuilder = 40, kLockedColumnsBuilder = 41, kFrozenColumnBuilder = 42 };
// The colour builders' slots: 250/37, 288/9 and 11, 289/9; the font
// builders 288/6 (cells) and 289/6 (headings).
enum : int16_t { kColorRowSelectBuilder = 37, kCellColorBuilder = 9, kCellHighLightBuilder = 11,
                 // Slot numbers are unique only within one interface: 9 is the colour builder on
                 // both 288 and 289, and 6 the font builder on both. The interface in the
                 // operation row tells them apart.
                 kHeadingColorBuilder = 9, kCellFontBuilder = 6, kHeadingFontBuilder = 6 };
// Slot must be one of the three builder numbers 40 to 42. The grid itself is not needed here: the
// launcher works on the object carried in value, and the answer is 1 or 0 for whether it
// succeeded.
template <int Slot>
intptr_t GridBuilder(ISupports*, AccessorValue* value, int) {
  // Indexed by Slot minus 40, so the order must match the enum above: kLockedColumnsBuilder is 41,
  // which gives index 1 and RunLockColumnsDialog. A new builder needs a consecutive number and an
  // entry at the same position.
  static constexpr const char16_t* kLaunchers[] = {u"CFieldsDialog", u"RunLockColumnsDialog",
                                                   u"RunFreezeColumnDialog"};
  std::u16string text;
  return RunNamedPropertyBuilder(kLaunchers[Slot - kGridColumnsBuilder], 0, text, value->object, nullptr) ? 1 : 0;
}

// clang-format off
enum : uint16_t {
  // Numbers run on from kGridRecords, so bgColor is kGridRecords + 1. Inserting a name in the
  // middle shifts every number after it.
  kColumnsRecord = kGridRecords, kBgColorRecord, kCurrentColumnRecord, kCellHeightRecord, kGridLineWidthRecord,
  kDragScrollRateRecord, kColumnCountRecord, kRowCountRecord, kHasRowLinesRecord, kHasColumnLinesRecord,
  kHasIndicatorRecord, kHasColumnHeadingsRecord, kHasVScrollHintTextRecord, kRowSelectRecord, kMultiSelectRecord,
  kIntegralHeightRecord, kAllowRowSizingRecord, kAllowRowMovingRecord, kAllowColumnSizingRecord,
  kAllowColumnMovingRecord, kAllowEditingRecord, kAllowAddRowsRecord, kGridDataLinkRecord, kHScrollBarRecord,
  kVScrollBarRecord, kGridCuaTabRecord, kLockedColumnsRecord, kFrozenColumnRecord, kColorRowSelectRecord,
  kDefaultMemoEditorRecord, kGridColorNormalRecord, kGridColorHighLightRecord, kHeadingFontNameRecord,
  kHeadingFontSizeRecord, kHeadingFontBoldRecord, kHeadingFontItalicRecord, kHeadingFontUnderlineRecord,
  kHeadingFontStrikeoutRecord, kHeadingColorNormalRecord, kGridFontNameRecord, kGridFontSizeRecord,
  kGridFontBoldRecord, kGridFontStrikeoutRecord, kGridFontUnderlineRecord, kGridFontItalicRecord,
};
constexpr uint32_t kRo = kRecordReadOnly;
// Short names that keep the tables narrow: kP is the grid's interface (250), kF the cell fonts and
// colours (288), kH the headings (289).
constexpr int kP = kIidGridProps, kF = kIidGridFontProps, kH = kIidHeadingFontProps;
// Each row's interface and operation must have a matching row in kGridOperations, which supplies
// the function that does the work. A row flagged kRecordHasBuilder names a second operation on the
// same interface in its last field: colorNormal is read and written through 8 and built through 9,
// so it needs two operation rows.
const MemberRecord kGridRows[] = {
    //       number                      name                    cat type            flags interface op
    Property(kColumnsRecord,             u"columns",             0,  kMemberObject,  kRo | kRecordCollectionNew | kRecordHasBuilder, kP, 1, {0, 0, nullptr}, 0, kGridColumnsBuilder),
    Property(kBgColorRecord,             u"bgColor",             0,  kMemberString,  0,    kP,  2),
    Property(kCurrentColumnRecord,       u"currentColumn",       0,  kMemberInteger, 0,    kP,  3),
    Property(kCellHeightRecord,          u"cellHeight",          0,  kMemberNumber,  0,    kP,  4),
    Property(kGridLineWidthRecord,       u"gridLineWidth",       0,  kMemberInteger, 0,    kP,  5),
    Property(kDragScrollRateRecord,      u"dragScrollRate",      0,  kMemberInteger, 0,    kP,  6),
    Property(kColumnCountRecord,         u"columnCount",         0,  kMemberInteger, 0,    kP,  7),
    Property(kRowCountRecord,            u"rowCount",            0,  kMemberInteger, 0,    kP,  8),
    Property(kHasRowLinesRecord,         u"hasRowLines",         0,  kMemberLogical, 0,    kP,  9),
    Property(kHasColumnLinesRecord,      u"hasColumnLines",      0,  kMemberLogical, 0,    kP, 10),
    Property(kHasIndicatorRecord,        u"hasIndicator",        0,  kMemberLogical, 0,    kP, 11),
    Property(kHasColumnHeadingsRecord,   u"hasColumnHeadings",   0,  kMemberLogical, 0,    kP, 12),
    Property(kHasVScrollHintTextRecord,  u"hasVScrollHintText",  0,  kMemberLogical, 0,    kP, 13),
    Property(kRowSelectRecord,           u"rowSelect",           0,  kMemberLogical, 0,    kP, 14),
    Property(kMultiSelectRecord,         u"multiSelect",         0,  kMemberLogical, 0,    kP, 15),
    Property(kIntegralHeightRecord,      u"integralHeight",      0,  kMemberLogical, 0,    kP, 16),
    Property(kAllowRowSizingRecord,      u"allowRowSizing",      0,  kMemberLogical, 0,    kP, 17),
    Property(kAllowRowMovingRecord,      u"allowRowMoving",      0,  kMemberLogical, 0,    kP, 18),
    Property(kAllowColumnSizingRecord,   u"allowColumnSizing",   0,  kMemberLogical, 0,    kP, 19),
    Property(kAllowColumnMovingRecord,   u"allowColumnMoving",   0,  kMemberLogical, 0,    kP, 20),
    Property(kAllowEditingRecord,        u"allowEditing",        0,  kMemberLogical, 0,    kP, 21),
    Property(kAllowAddRowsRecord,        u"allowAddRows",        0,  kMemberLogical, 0,    kP, 22),
    Property(kGridDataLinkRecord,        u"dataLink",            0,  kMemberValue,   0,    kP, 23),
    Property(kHScrollBarRecord,          u"hScrollBar",          0,  kMemberInteger, 0,    kP, 24),
    Property(kVScrollBarRecord,          u"vScrollBar",          0,  kMemberInteger, 0,    kP, 25),
    Property(kGridCuaTabRecord,          u"cuaTab",              0,  kMemberLogical, 0,    kP, 26),
    Property(kLockedColumnsRecord,       u"lockedColumns",       0,  kMemberInteger, kRecordHasBuilder, kP, 27, {0, 0, nullptr}, 0, kLockedColumnsBuilder),
    Property(kFrozenColumnRecord,        u"frozenColumn",        0,  kMemberString,  kRecordHasBuilder, kP, 28, {0, 0, nullptr}, 0, kFrozenColumnBuilder),
    Property(kColorRowSelectRecord,      u"colorRowSelect",      0,  kMemberString,  kRecordHasBuilder, kP, 36, {0, 0, nullptr}, 0, kColorRowSelectBuilder),
    Property(kDefaultMemoEditorRecord,   u"defaultMemoEditor",   0,  kMemberInteger, 0,    kP, 38),
    Property(kGridColorNormalRecord,     u"colorNormal",         0,  kMemberString,  kRecordHasBuilder, kF,  8, {0, 0, nullptr}, 0, kCellColorBuilder),
    Property(kGridColorHighLightRecord,  u"colorHighLight",      0,  kMemberString,  kRecordHasBuilder, kF, 10, {0, 0, nullptr}, 0, kCellHighLightBuilder),
    Property(kHeadingFontNameRecord,     u"headingFontName",     0,  kMemberString,  kRecordHasBuilder, kH,  0, {0, 0, nullptr}, 0, kHeadingFontBuilder),
    Property(kHeadingFontSizeRecord,     u"headingFontSize",     0,  kMemberNumber,  0,    kH,  1),
    Property(kHeadingFontBoldRecord,     u"headingFontBold",     0,  kMemberLogical, 0,    kH,  2),
    Property(kHeadingFontItalicRecord,   u"headingFontItalic",   0,  kMemberLogical, 0,    kH,  5),
    Property(kHeadingFontUnderlineRecord,u"headingFontUnderline",0,  kMemberLogical, 0,    kH,  4),
    Property(kHeadingFontStrikeoutRecord,u"headingFontStrikeout",0,  kMemberLogical, 0,    kH,  3),
    Property(kHeadingColorNormalRecord,  u"headingColorNormal",  0,  kMemberString,  kRecordHasBuilder, kH,  8, {0, 0, nullptr}, 0, kHeadingColorBuilder),
    Property(kGridFontNameRecord,        u"fontName",            1,  kMemberString,  kRecordHasBuilder, kF,  0, {0, 0, nullptr}, 0, kCellFontBuilder),
    Property(kGridFontSizeRecord,        u"fontSize",            1,  kMemberNumber,  0,    kF,  1),
    Property(kGridFontBoldRecord,        u"fontBold",            1,  kMemberLogical, 0,    kF,  2),
    Property(kGridFontStrikeoutRecord,   u"fontStrikeout",       1,  kMemberLogical, 0,    kF,  3),
    Property(kGridFontUnderlineRecord,   u"fontUnderline",       1,  kMemberLogical, 0,    kF,  4),
    Property(kGridFontItalicRecord,      u"fontItalic",          1,  kMemberLogical, 0,    kF,  5),
};
// The colour builders of colorRowSelect, colorNormal, colorHighLight and
// headingColorNormal: the colour dialog over the member's colour; the
// choice goes through the inspected object's member (the columns follow).
struct GridColorMember {
  // The member name passed to the colour builder along with the inspected object.
  const char16_t* name;
  // Called with set false to read the current colour and with set true to store a new one.
  std::u16string (CPellanGrid::*property)(const std::u16string&, bool);
};
// The position is the Which of GridColorBuilder, so the order is fixed by the operation table:
// GridColorBuilder<2>, at 288/11, must find colorHighLight here. Reordering the rows would make a
// builder edit another colour.
const GridColorMember kGridColorMembers[] = {
    {u"colorRowSelect", &CPellanGrid::ColorRowSelect},          // 250/37
    {u"colorNormal", &CPellanGrid::ColorNormal},                // 288/9
    {u"colorHighLight", &CPellanGrid::ColorHighLight},          // 288/11
    {u"headingColorNormal", &CPellanGrid::HeadingColorNormal},  // 289/9
};
// A missing value is passed on as a null object instead of being dereferenced; the heading font
// and colour builders do the same.
intptr_t GridFontBuilder(ISupports* iface, AccessorValue* value, int) {
  return GridOf(iface)->FontBuilder(value ? value->object : nullptr);
}
intptr_t GridHeadingFontBuilder(ISupports* iface, AccessorValue* value, int) {
  return GridOf(iface)->HeadingFontBuilder(value ? value->object : nullptr);
}
// Starts the dialog from the member's present colour and hands over a setter that stores a text
// through the same property method, so a value stored that way passes the same code as an
// assignment from a program.
template <int Which>
intptr_t GridColorBuilder(ISupports* iface, AccessorValue* value, int) {
  CPellanGrid* grid = GridOf(iface);
  // Refers to the static table, so the reference captured by the setter stays valid however long
  // the setter is kept.
  const GridColorMember& member = kGridColorMembers[Which];
  return MemberColorBuilder(value ? value->object : nullptr, member.name, (grid->*member.property)(u"", false),
                            [grid, &member](const std::u16string& text) { (grid->*member.property)(text, true); });
}
// Binds each interface and operation pair to its function. The same operation number recurs with
// another meaning: 8 is rowCount on kP, colorNormal on kF and headingColorNormal on kH. The rows
// do not stand in operation order; 37 and 40 to 42 come before 38.
const OperationRow kGridOperations[] = {
    {kP,  1, GridColumns},
    {kP,  2, TextMemberAccessor<&CPellanGrid::BgColor>},
    {kP,  3, GridCurrentColumn},
    {kP,  4, GridCellHeight},
    {kP,  5, IntegerAccessor<CPellanGrid, &CPellanGrid::GridLineWidth>},
    {kP,  6, IntegerAccessor<CPellanGrid, &CPellanGrid::DragScrollRate>},
    {kP,  7, IntegerAccessor<CPellanGrid, &CPellanGrid::ColumnCount>},
    {kP,  8, IntegerAccessor<CPellanGrid, &CPellanGrid::RowCount>},
    {kP,  9, GridLayoutFlag<&CGrid::hasRowLines>},
    {kP, 10, GridLayoutFlag<&CGrid::hasColumnLines>},
    {kP, 11, GridLayoutFlag<&CGrid::hasIndicator>},
    {kP, 12, GridLayoutFlag<&CGrid::hasColumnHeadings>},
    {kP, 13, GridPlainFlag<&CGrid::hasVScrollHintText>},
    {kP, 14, LogicalMemberAccessor<&CPellanGrid::RowSelect>},
    {kP, 15, GridPlainFlag<&CGrid::multiSelect>},
    {kP, 16, GridLayoutFlag<&CGrid::integralHeight>},
    {kP, 17, GridAllow<0>},
    {kP, 18, GridAllow<1>},
    {kP, 19, GridAllow<2>},
    {kP, 20, GridAllow<3>},
    {kP, 21, LogicalMemberAccessor<&CPellanGrid::AllowEditingProperty>},
    {kP, 22, GridAllow<4>},
    {kP, 23, GridDataLink},
    {kP, 24, GridScrollBar<false>},
    {kP, 25, GridScrollBar<true>},
    {kP, 26, LogicalMemberAccessor<&CPellanGrid::CuaTab>},
    {kP, 27, IntegerAccessor<CPellanGrid, &CPellanGrid::LockedColumns>},
    {kP, 28, TextMemberAccessor<&CPellanGrid::FrozenColumn>},
    {kP, 36, TextMemberAccessor<&CPellanGrid::ColorRowSelect>},
    {kP, kGridColumnsBuilder, GridBuilder<kGridColumnsBuilder>},
    {kP, kLockedColumnsBuilder, GridBuilder<kLockedColumnsBuilder>},
    {kP, kFrozenColumnBuilder, GridBuilder<kFrozenColumnBuilder>},
    {kP, kColorRowSelectBuilder, GridColorBuilder<0>},
    {kP, 38, IntegerAccessor<CPellanGrid, &CPellanGrid::DefaultMemoEditor>},
    {kF,  0, TextMemberAccessor<&CPellanGrid::FontNameProperty>},
    {kF, kCellFontBuilder, GridFontBuilder},
    {kF,  1, GridFontSize},
    {kF,  2, GridFontStyle<2>},
    {kF,  3, GridFontStyle<3>},
    {kF,  4, GridFontStyle<4>},
    {kF,  5, GridFontStyle<5>},
    {kF,  8, TextMemberAccessor<&CPellanGrid::ColorNormal>},
    {kF, kCellColorBuilder, GridColorBuilder<1>},
    {kF, 10, TextMemberAccessor<&CPellanGrid::ColorHighLight>},
    {kF, kCellHighLightBuilder, GridColorBuilder<2>},
    {kH,  0, TextMemberAccessor<&CPellanGrid::HeadingFontName>},
    {kH, kHeadingFontBuilder, GridHeadingFontBuilder},
    {kH,  1, GridHeadingFontSize},
    {kH,  2, GridHeadingStyle<0>},
    {kH,  5, GridHeadingStyle<1>},
    {kH,  4, GridHeadingStyle<2>},
    {kH,  3, GridHeadingStyle<3>},
    {kH,  8, TextMemberAccessor<&CPellanGrid::HeadingColorNormal>},
    {kH, kHeadingColorBuilder, GridColorBuilder<3>},
};
// clang-format on
const uint16_t kGridMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kParentRecord, kFormRecord, kIdRecord, kBeforeRecord, kTabStopRecord, kHelpFileRecord, kHelpIdRecord,
    kSpeedTipRecord, kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kMetricRecord, kNameRecord,
    kPageNoRecord, kMousePointerRecord, kStatusMessageRecord, kBorderStyleRecord, kAnchorRecord,
    kDragEffectRecord, kAllowDropRecord, kGridFontNameRecord, kGridFontSizeRecord, kGridFontBoldRecord,
    kGridFontItalicRecord, kGridFontStrikeoutRecord, kGridFontUnderlineRecord,
    kColumnsRecord, kBgColorRecord, kCurrentColumnRecord, kCellHeightRecord, kGridLineWidthRecord,
    kDragScrollRateRecord, kColumnCountRecord, kHasRowLinesRecord, kHasColumnLinesRecord, kHasIndicatorRecord,
    kHasColumnHeadingsRecord, kHasVScrollHintTextRecord, kRowSelectRecord, kMultiSelectRecord,
    kIntegralHeightRecord, kAllowRowSizingRecord, kAllowColumnSizingRecord, kAllowColumnMovingRecord,
    kAllowEditingRecord, kAllowAddRowsRecord, kGridDataLinkRecord, kHScrollBarRecord, kVScrollBarRecord,
    kGridCuaTabRecord, kLockedColumnsRecord, kFrozenColumnRecord, kColorRowSelectRecord, kDefaultMemoEditorRecord,
    kGridColorNormalRecord, kGridColorHighLightRecord, kHeadingFontNameRecord, kHeadingFontSizeRecord,
    kHeadingFontBoldRecord, kHeadingFontItalicRecord, kHeadingFontUnderlineRecord, kHeadingFontStrikeoutRecord,
    kHeadingColorNormalRecord, kEndOfMembers,
};

}  // namespace

std::vector<uint16_t> GridRecordsSharedWithBrowse() {
  // The record numbers live in this file's unnamed namespace, so this list is how other files get
  // at them. It holds eleven records and no kEndOfMembers, so a caller that builds a member list
  // from it has to add the end mark itself.
  return {kGridCuaTabRecord,       kLockedColumnsRecord,      kFrozenColumnRecord, kGridColorNormalRecord,
          kGridColorHighLightRecord, kGridFontNameRecord,     kGridFontSizeRecord, kGridFontBoldRecord,
          kGridFontItalicRecord,   kGridFontStrikeoutRecord,  kGridFontUnderlineRecord};
}

void GridModule::Register() {
  // Set before the work begins, so a second call, even one made while the first is still
  // registering, returns at once and adds no rows twice.
  static bool registered = false;
  if (registered) return;
  registered = true;
  // kGridMembers also lists records that are not in kGridRows, such as the parent, form and
  // position ones, so the grid's table alone is not enough for the class.
  RegisterControlBaseMembers();
  AddMemberRecords(kGridRows, std::size(kGridRows));
  RegisterOperationRows(kGridOperations);
  // The grid adds no methods of its own; it copies three existing aggregate records. Each name
  // must be known to FindAggregateMethod, because the result is dereferenced at once. The zero row
  // ends the list, and static keeps the array in being after this function returns.
  static const MethodRecord gridMethods[] = {
      *FindAggregateMethod(u"release"),
      *FindAggregateMethod(u"setFocus"),
      *FindAggregateMethod(u"move"),
      {0, nullptr, 0, nullptr, nullptr, 0, 0},
  };
  // Comes after the records and operations are added, so the members listed for the class already
  // have their rows.
  SetClassMembers(kClassGrid, kGridMembers, gridMethods);
  RegisterGridColumnClass();
  ControlModule<kGridInfo>::Register();
  AddKindControl(kGridInfo);
}

void RegisterListControls() {
  // The grid goes first: the Browse is built on it and shares some of its member records, which
  // this call adds.
  GridModule::Register();
  RegisterBrowseClass();
  RegisterListBoxClass();
  RegisterComboBoxCellEditor();
  RegisterSpinBoxCellEditor();
  RegisterEditorCellEditor();
}

}  // namespace vorn
