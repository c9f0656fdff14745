/*
 * Connects the font properties of an object to the engine's member tables. One table describes six
 * properties by record number, name and type, and names the interface slots that access them,
 * build a value or test whether it is stored. A second table pairs each of those slots with a
 * small function that takes the value out of an AccessorValue, calls the matching IFontProps
 * method and puts the answer back. RegisterFontMembers hands both tables to the engine; from then
 * on the slot number is what ties a property to its function.
 */
#include "controls/fonts/font_members.h"

#include <iterator>

#include "controls/fonts/font_object.h"
#include "engine/objects/class_maps.h"

namespace vorn {

namespace {

// The pointer must be the one an object answers for kIidFontProps. CPellanFont has several
// ISupports bases, and this static cast would not correct a pointer to another of them.
IFontProps* FontOf(ISupports* iface) { return static_cast<IFontProps*>(iface); }

// FontSize answers 0 after a store: the value read back is the stored one.
intptr_t FontNameOperation(ISupports* i, AccessorValue* v, int s) { v->text = FontOf(i)->FontName(v->text, s); return 0; }
// The second call is needed because FontSize answers 0 after a store, and that 0 would otherwise
// end up in v->number.
intptr_t FontSizeOperation(ISupports* i, AccessorValue* v, int s) {
  if (s) FontOf(i)->FontSize(v->number, true);
  v->number = FontOf(i)->FontSize(0, false);
  return 0;
}
intptr_t FontBoldOperation(ISupports* i, AccessorValue* v, int s) { v->integer = FontOf(i)->FontBold(v->integer != 0, s); return 0; }
intptr_t FontStrikeoutOperation(ISupports* i, AccessorValue* v, int s) { v->integer = FontOf(i)->FontStrikeout(v->integer != 0, s); return 0; }
intptr_t FontUnderlineOperation(ISupports* i, AccessorValue* v, int s) { v->integer = FontOf(i)->FontUnderline(v->integer != 0, s); return 0; }
intptr_t FontItalicOperation(ISupports* i, AccessorValue* v, int s) { v->integer = FontOf(i)->FontItalic(v->integer != 0, s); return 0; }
// The builder: the font dialog over the object the inspector edits.
intptr_t FontBuilderOperation(ISupports* i, AccessorValue* v, int) { return FontOf(i)->ChooseFontBuilder(v ? v->object : nullptr); }
intptr_t FontNameStoredOperation(ISupports* i, AccessorValue*, int) { return FontOf(i)->IsFontNameStored(); }

// The values are the positions of the methods in IFontProps. A method moved there needs its number
// changed here.
enum : int16_t { kSlotName = 0, kSlotSize = 1, kSlotBold = 3, kSlotStrikeout = 4, kSlotUnderline = 5, kSlotItalic = 6,
                 kSlotBuilder = 9, kSlotNameStored = 14 };
constexpr uint32_t kFontCategory = 1;
constexpr uint32_t kStoredFlags = 0x200000 | 0x200;

// clang-format off
const MemberRecord kFontRows[] = {
    //       number                 name              cat            type            flags                                               interface      op              default            enum builder       condition
    Property(kFontNameRecord,       u"fontName",      kFontCategory, kMemberString,  kStoredFlags | kRecordConditional | kRecordHasBuilder, kIidFontProps, kSlotName,      {0, 0, nullptr},   0,   kSlotBuilder, kSlotNameStored),
    Property(kFontSizeRecord,       u"fontSize",      kFontCategory, kMemberNumber,  kStoredFlags,                                       kIidFontProps, kSlotSize,      {0, 10, nullptr}),
    Property(kFontBoldRecord,       u"fontBold",      kFontCategory, kMemberLogical, kStoredFlags,                                       kIidFontProps, kSlotBold),
    Property(kFontItalicRecord,     u"fontItalic",    kFontCategory, kMemberLogical, kStoredFlags,                                       kIidFontProps, kSlotItalic),
    Property(kFontStrikeoutRecord,  u"fontStrikeout", kFontCategory, kMemberLogical, kStoredFlags,                                       kIidFontProps, kSlotStrikeout),
    Property(kFontUnderlineRecord,  u"fontUnderline", kFontCategory, kMemberLogical, kStoredFlags,                                       kIidFontProps, kSlotUnderline),
};
struct FontOperation {
  int16_t slot;
  InterfaceOperation entry;
};
// Each slot that kFontRows names, including the builder and the stored test, needs its entry here.
const FontOperation kFontOperations[] = {
    {kSlotName, FontNameOperation},           {kSlotSize, FontSizeOperation},
    {kSlotBold, FontBoldOperation},           {kSlotStrikeout, FontStrikeoutOperation},
    {kSlotUnderline, FontUnderlineOperation}, {kSlotItalic, FontItalicOperation},
    {kSlotBuilder, FontBuilderOperation},     {kSlotNameStored, FontNameStoredOperation},
};
// clang-format on

}  // namespace

// The flag makes repeated calls harmless, so each user of the font members can call this without
// knowing whether another already has.
void RegisterFontMembers() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kFontRows, std::size(kFontRows));
  for (const FontOperation& op : kFontOperations)
    RegisterInterfaceOperation(kIidFontProps, static_cast<unsigned>(op.slot), op.entry);
}

}  // namespace vorn
