/*
 * Turns value cells into display text and TYPE() answers. Both ValueToText and TypeLetter work on
 * a copy of the cell and choose by its type: field cells go to the field layer for their text,
 * while plain values are formatted here under the current SET options. TypeLetter settles the
 * exact types first and then falls back on the cell's flags. The two differ for a kind they don't
 * know: ValueToText raises error 188, TypeLetter answers "U".
 */
#include "engine/interp/value_text.h"


#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "platform/char_services.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "engine/objects/number_text.h"
#include "engine/objects/supports.h"
#include "engine/services/fields.h"
#include "resources/strings.h"

namespace vorn {

namespace {

std::u16string Resource(unsigned id) { return std::u16string(ResourceString(id)); }
std::u16string Message(unsigned i) { return std::u16string(CompilerMessage(i)); }

// The result is cut to exactly ten characters with blanks as the fill, so 7 and 1234567 take the
// same room in a listing.
std::u16string IntegerText(int32_t v) {
  char16_t buf[16];
  IntToText(v, buf, 10, u' ');
  return std::u16string(buf, 10);
}

std::u16string NumberText(double d, int width, int decimals) {
  char16_t buf[NumberTextCapacity(64)];
  // The buffer is sized for 64 characters, so a wider request is lowered first: 200 becomes 64.
  // Without this the text could run past buf.
  if (width > 64) width = 64;
  return NumberToText(d, width, decimals, buf);
}

std::u16string TimeDisplay(int32_t t) {
  // The value -2 stands for a special time whose text comes from the resources; it must be caught
  // before TimeToText formats it as a clock time.
  if (t == -2) return Resource(34002);
  return TimeToText(t, (GetSetState().switches[kSetHours] != 0), false);
}

std::u16string LogicalFieldText(VarType& f) {
  // A letter is set between points, so T gives ".T."; an empty or blank field gives three blanks,
  // which keeps the width the same.
  std::u16string letter = GetFieldLayer().FieldText(f);
  char16_t ch = letter.empty() ? u' ' : letter[0];
  char16_t mark = ch == u' ' ? u' ' : u'.';
  return std::u16string{mark, ch, mark};
}

}  // namespace

uint32_t NarrowLength(std::u16string_view text) { return static_cast<uint32_t>(NarrowTextLength(text)); }

std::u16string NumericDisplayText(const VarType& cell, int width) {
  // Only an integer without a requested width takes the plain ten-character form. With a width it
  // is laid out as a double, and SET DECIMALS then applies to it too.
  if (cell.type == kTypeInteger && width == 0) return IntegerText(cell.Int());
  double d = cell.type == kTypeInteger ? cell.Int() : cell.Num();
  return NumberText(d, width, GetSetState().decimals);
}

std::u16string ValueToText(const VarType& cellIn, bool withProperties, ISupports* context) {
  (void)context;
  // LogicalFieldText takes a non-const cell, so the work is done on a copy and the caller's cell
  // stays as it was.
  VarType cell = cellIn;
  const SetState& set = GetSetState();
  switch (cell.type) {
    case 1: case 5: case 6: case 9: case 10: case 12: case 13: case 15: case 25:
      return GetFieldLayer().FieldText(cell);
    case 2: case 24:
      return FormatDateFromDigits(GetFieldLayer().FieldText(cell));
    case 3: case 26: {
      std::u16string text = GetFieldLayer().FieldText(cell);
      size_t width = static_cast<size_t>(set.memoWidth);
      // Short memo text is filled up to the memo width but longer text is never cut: with a width
      // of 50, 12 characters gain 38 blanks and 80 stay 80.
      if (text.size() < width) text.resize(width, u' ');
      return text;
    }
    case 4: case 23:
      return LogicalFieldText(cell);
    case 7: case 8: case 14: case 21: case 22: case 28: case 29: {
      std::u16string text = GetFieldLayer().FieldText(cell);
      // A blank numeric field shows as a zero with the field's own width and decimals. The buffer
      // has one character more than the field, which the resize drops again.
      if (IsBlank(text)) {
        std::u16string zero(cell.FieldWidth() + 1, u'\0');
        ZeroNumberText(zero.data(), cell.FieldWidth(), cell.FieldDecimals());
        zero.resize(cell.FieldWidth());
        return zero;
      }
      for (char16_t& c : text)
        if (c == u'.') c = set.point;
      return text;
    }
    case 11: case 27: {
      int32_t day, t;
      GetFieldLayer().ReadTimestamp(cell, day, t);
      return DateToText(day) + u" " + TimeDisplay(t);
    }
    case kTypeInteger:
      return IntegerText(cell.Int());
    case kTypeNumber:
      return NumberText(cell.Num(), 0, set.decimals);
    case kTypeLogical:
      return cell.Int() ? u"true" : u"false";
    case kTypeDate:
      if (cell.Int() == 0x7FFFFFFE) return Resource(34000);
      return DateToText(cell.Int());
    case kTypeString:
      return std::u16string(cell.View());
    case kTypeStringObject:
      // A string object's cell holds the object in slot 0 and its value cell in slot 3; the text
      // is that of the value cell. Date objects below work alike.
      return std::u16string(cell.Ptr<VarType>(3)->View());
    case kTypeTime:
      return TimeDisplay(cell.Int());
    case kTypeDateTime:
      return DateToText(cell.Int()) + u" " + TimeDisplay(static_cast<int32_t>(cell.w[1]));
    case kTypeDateObject: {
      const VarType* inner = cell.Ptr<VarType>(3);
      return DateToText(inner->Int()) + u" " + TimeDisplay(static_cast<int32_t>(inner->w[1]));
    }
    case kTypeObject: {
      ISupports* object = cell.Ptr<ISupports>(0);
      // The array test comes first, so withProperties has no effect on an array or on an object
      // that answers interface 89. The cell must hold an object.
      if (object->QueryInterface(kIidArray)) return Message(kKindArray);
      if (object->QueryInterface(89)) return Message(kKindSecondObject);
      if (withProperties) return PropertyListText(object);
      return Message(kKindObject);
    }
    case kTypeCodeblock:
      return CodeblockText(cell);
    case kTypeFunctionPointer:
      return Message(kKindFunctionPointer) + u": " + RoutineNameText(static_cast<uint16_t>(cell.w[0]));
    case kTypeBookmark:
      return cell.w[0] ? Message(kKindBookmark) : std::u16string();
    default:
      // Null kinds show as empty text; only a type that no case knows is an error.
      if (cell.Is(kFlagNullKind)) return std::u16string();
      RaiseError(188);
      return std::u16string();
  }
}

void ValueToCString(std::u16string& out, const VarType& cell, bool withProperties, ISupports* context) {
  out = ValueToText(cell, withProperties, context);
}

std::u16string TypeLetter(const VarType& cellIn, bool shortForm) {
  VarType cell = cellIn;
  auto pick = [&](const char16_t* letters, unsigned message) {
    return shortForm ? std::u16string(letters) : Message(message);
  };
  switch (cell.type) {
    // A table's time-stamp field (27) holds a date-time as the logical kind
    // does: TYPE() answers as for its value, not "D".
    case 11: case 27: case kTypeDateTime: case kTypeNullDateTime:
      return pick(u"DT", kKindDateTime);
    case kTypeDateObject: case kTypeStringObject: case kTypeObject:
      if (cell.Ptr<ISupports>(0)->QueryInterface(kIidArray)) return pick(u"A", kKindArray);
      return pick(u"O", kKindObject);
    case kTypeCodeblock:
      return pick(u"CB", kKindCodeblock);
    case kTypeFunctionPointer: case kTypeNullCode:
      return pick(u"FP", kKindFunctionPointer);
    case kTypeBookmark: case kTypeNullBookmark:
      return pick(u"BM", kKindBookmark);
    case kTypeNull:
      return pick(u"U", kKindUndefined);
    case kTypeNumber: case kTypeNullNumber:
      return pick(u"N", kKindNumeric);
    default:
      break;
  }
  uint32_t f = cell.Flags();
  // A field can be numeric or floating, and its own letter decides which: N gives the numeric
  // name, any other letter the floating one.
  if (cell.IsField() && (f & (kFlagNumeric | kFlagFloating))) {
    char16_t letter = GetFieldLayer().FieldTypeLetter(cell);
    return shortForm ? std::u16string(1, letter) : Message(letter == u'N' ? kKindNumeric : kKindFloating);
  }
  // The order of these flag tests matters: a cell that has both the floating and the numeric flag
  // answers "F", and one with both memo and character answers as a memo.
  if (f & kFlagFloating) return pick(u"F", kKindFloating);
  if (f & kFlagNumeric) return pick(u"N", kKindNumeric);
  if (f & kFlagLogical) return pick(u"L", kKindLogical);
  if (f & kFlagDate) return pick(u"D", kKindDate);
  if (f & kFlagTime) return pick(u"T", kKindTime);
  if (f & kFlagMemo) {
    if (shortForm) return std::u16string(1, cell.IsField() ? GetFieldLayer().FieldTypeLetter(cell) : u'M');
    return Message(kKindMemo);
  }
  if (f & kFlagCharacter) return pick(u"C", kKindCharacter);
  return pick(u"U", kKindUndefined);
}

}  // namespace vorn
