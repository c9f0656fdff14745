/*
 * Turns interpreter cells, whether plain values, boxed values or references to table fields, into
 * C++ values or plain cells. The readers leave their cell alone and return a result, while the
 * coerce routines, FieldCellToValue and ValueLoadMemo rewrite the cell in place. Field cells are
 * read on a copy through the field layer, and that copy then tells whether the field was null. The
 * readers replace a null by a fixed value and raise the shared NullValueFlag; a cell of the wrong
 * kind raises an error. The rest parses text by a model cell and follows references.
 */
#include "engine/interp/conversions.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/value_text.h"
#include "engine/objects/date_text.h"
#include "engine/objects/supports.h"
#include "engine/services/fields.h"
#include "resources/strings.h"

namespace vorn {

// Nothing in these conversions sets this back to 0, so a caller that wants to know whether its own
// read met a null has to clear it first.
uint32_t NullValueFlag = 0;
uint32_t KeyExpressionMode = 0;

std::u16string_view CompilerMessageText(unsigned i) { return CompilerMessage(i); }

namespace {

bool IsNullCell(const VarType& c) {
  if (c.IsField()) return c.FieldIsNull();
  return c.Is(kFlagNullKind);
}

// Field kinds by how the interpreter reads them.
bool IsIntegerField(uint8_t t) { return t == 5 || t == 6 || t == 29; }
bool IsNumberField(uint8_t t) { return t == 7 || t == 8 || t == 21 || t == 22 || t == 28; }
bool IsNumericField(uint8_t t) { return IsIntegerField(t) || IsNumberField(t); }
bool IsCharacterField(uint8_t t) { return t == 1 || t == 9 || t == 15 || t == 16 || t == 25; }
bool IsMemoField(uint8_t t) { return t == 3 || t == 26; }
// A number field narrow enough for an integer and without decimals reads as
// one; a binary double field (kind 28) always reads as a double, as its
// 8-byte width says nothing of its digits.
bool NumberFieldReadsAsDouble(const VarType& c) {
  // Binary floating fields (kinds 7 and 28) store a double whatever width
  // their cell shows: read as an integer they would lose their fraction.
  return c.type == 7 || c.type == 28 || c.FieldWidth() > 8 || c.FieldDecimals() != 0;
}

VarType Copy(const VarType& c) {
  VarType v = c;
  return v;
}

// Reads a field cell through the field layer; a null field sets the null
// flag and gives `whenNull`.
template <class T, class Read>
T ReadFieldOr(const VarType& cell, T whenNull, Read read) {
  // The layer takes a cell it can change and the caller's is const, hence the copy. The null test
  // has to follow the read and go to that same copy.
  VarType f = cell;
  T value = read(GetFieldLayer(), f);
  if (f.FieldIsNull()) {
    NullValueFlag = 1;
    return whenNull;
  }
  return value;
}

// Casting a double outside the 32-bit range is undefined in C++, so the ends are clamped first and
// a NaN becomes 0: 3e9 gives 2147483647, -2.9 gives -2.
int32_t TruncateToLong(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);  // toward zero
}

}  // namespace

// 12 is stored as an integer, 12.5 and 100000000 as doubles. The range is tested before the cast,
// and a NaN fails the comparisons and so stays a double.
void SetIntegerOrNumber(CVar& cell, double value) {
  if (value >= -kIntegerLimit && value <= kIntegerLimit && value == std::trunc(value))
    cell.SetInt(static_cast<int32_t>(value));
  else
    cell.SetDouble(value);
}

int32_t ValueToLong(const VarType& cell) {
  if (cell.IsField() && IsNumericField(cell.type)) {
    return ReadFieldOr<int32_t>(cell, 0, [](IFieldLayer& l, VarType& f) { return l.ReadInteger(f); });
  }
  switch (cell.type) {
    case kTypeInteger:
      return cell.Int();
    case kTypeNumber:
      return TruncateToLong(cell.Num());
    default:
      if (IsNullCell(cell) && cell.Is(kFlagNumeric)) {
        NullValueFlag = 1;
        return 0;
      }
      RaiseKindMismatch(kKindNumeric);
  }
}

// Keeps the low 16 bits with no range check, so 70000 comes back as 4464.
int16_t ValueToShort(const VarType& cell) { return static_cast<int16_t>(ValueToLong(cell)); }

double ValueToDouble(const VarType& cell) {
  if (cell.IsField() && IsNumericField(cell.type)) {
    return ReadFieldOr<double>(cell, 0.0, [](IFieldLayer& l, VarType& f) { return l.ReadNumber(f); });
  }
  switch (cell.type) {
    case kTypeInteger:
      return cell.Int();
    case kTypeNumber:
      return cell.Num();
    default:
      if (IsNullCell(cell) && cell.Is(kFlagNumeric)) {
        NullValueFlag = 1;
        return 0;
      }
      RaiseKindMismatch(kKindNumeric);
  }
}

int32_t ValueToDayNumber(const VarType& cell) {
  switch (cell.type) {
    case kTypeDate:
    case kTypeDateTime:
      return cell.Int();
    case kTypeDateObject:
      return cell.Ptr<VarType>(3)->Int();
    case 2:
    case 24: {
      return ReadFieldOr<int32_t>(cell, kBlankDate, [](IFieldLayer& l, VarType& f) { return l.ReadDate(f); });
    }
    case 11:
    case 27: {
      return ReadFieldOr<int32_t>(cell, kBlankDate, [](IFieldLayer& l, VarType& f) {
        int32_t d, t;
        l.ReadTimestamp(f, d, t);
        return d;
      });
    }
    default:
      if (IsNullCell(cell) && cell.Is(kFlagDate)) {
        NullValueFlag = 1;
        return kBlankDate;
      }
      RaiseKindMismatch(kKindDate);
  }
}

int32_t ValueToTime(const VarType& cell) {
  switch (cell.type) {
    case kTypeTime:
      return cell.Int();
    case kTypeDateTime:
      return static_cast<int32_t>(cell.w[1]);
    case kTypeDateObject:
      return static_cast<int32_t>(cell.Ptr<VarType>(3)->w[1]);
    case 10: {
      return ReadFieldOr<int32_t>(cell, kBlankTime, [](IFieldLayer& l, VarType& f) { return l.ReadTime(f); });
    }
    case 11:
    case 27: {
      return ReadFieldOr<int32_t>(cell, kBlankTime, [](IFieldLayer& l, VarType& f) {
        int32_t d, t;
        l.ReadTimestamp(f, d, t);
        return t;
      });
    }
    default:
      if (IsNullCell(cell) && cell.Is(kFlagTime)) {
        NullValueFlag = 1;
        return kBlankTime;
      }
      RaiseKindMismatch(kKindTime);
  }
}

// Unlike ValueToDayNumber and ValueToTime this wants both halves: a plain date or time is refused,
// and a null passes when its type is flagged as both.
void ValueToDateTime(const VarType& cell, int32_t out[2]) {
  switch (cell.type) {
    case kTypeDateTime:
      out[0] = cell.Int();
      out[1] = static_cast<int32_t>(cell.w[1]);
      return;
    case kTypeDateObject: {
      const VarType* inner = cell.Ptr<VarType>(3);
      out[0] = inner->Int();
      out[1] = static_cast<int32_t>(inner->w[1]);
      return;
    }
    case 11:
    case 27: {
      VarType f = Copy(cell);
      GetFieldLayer().ReadTimestamp(f, out[0], out[1]);
      if (f.FieldIsNull()) {
        NullValueFlag = 1;
        out[0] = kBlankDate;
        out[1] = kBlankTime;
      }
      return;
    }
    default:
      if (IsNullCell(cell) && cell.Is(kFlagDate) && cell.Is(kFlagTime)) {
        NullValueFlag = 1;
        out[0] = kBlankDate;
        out[1] = kBlankTime;
        return;
      }
      RaiseKindMismatch(kKindDateTime);
  }
}

int ValueToLogical(const VarType& cell) {
  switch (cell.type) {
    case kTypeLogical:
      return cell.Int() != 0;
    case 4:
    case 23: {
      return ReadFieldOr<int>(cell, 0, [](IFieldLayer& l, VarType& f) { return l.ReadLogical(f); }) != 0;
    }
    default:
      if (IsNullCell(cell) && cell.Is(kFlagLogical)) {
        NullValueFlag = 1;
        return 0;
      }
      RaiseKindMismatch(kKindLogical);
  }
}

// Hands out the cell's own pointer without adding a reference, so it is good only as long as the
// cell keeps the object.
ISupports* ValueObjectPtr(const VarType& cell) {
  if (!cell.Is(kFlagObjectKind)) RaiseKindMismatch(kKindObject);
  return cell.Ptr<ISupports>(0);
}

// The cell is not const because a field or memo is replaced in place by its text. The pointer
// belongs to the cell or its boxed string and must not be used after that is released or
// overwritten.
const char16_t* ValueStringPtr(VarType& cell) {
  if (cell.type == kTypeString) return cell.Text();
  if (cell.type == kTypeStringObject) return cell.Ptr<VarType>(3)->Text();
  ValueCoerceToString(cell);
  return cell.Text();
}

namespace {
// The length of a character value in characters, or with `narrow` in bytes
// of the narrow character set (double-byte characters count two).
uint32_t ValueTextLength(const VarType& cell, bool narrow) {
  auto length = [narrow](std::u16string_view text) {
    return narrow ? NarrowLength(text) : static_cast<uint32_t>(text.size());
  };
  switch (cell.type) {
    case kTypeString:
      return length(cell.View());
    case kTypeStringObject:
      return length(cell.Ptr<VarType>(3)->View());
    case kTypeNullString:
    case kTypeNull:
      // A null string still carries a length, and that is returned: ValueMakeNull changes just the
      // type of a 5-character string, which goes on reporting 5.
      NullValueFlag = 1;
      return cell.Len();
    case 1: {
      // During key expressions the declared width stands in for the length, so the result does not
      // vary with the row's content.
      if (KeyExpressionMode) return cell.FieldWidth();
      VarType f = Copy(cell);
      std::u16string buf(cell.FieldWidth() + 1, u'\0');
      uint32_t n = GetFieldLayer().ReadChars(f, buf.data(), cell.FieldWidth(), 6);
      if (f.FieldIsNull()) {
        NullValueFlag = 1;
        return 0;
      }
      return length(std::u16string_view(buf.data(), n));
    }
    case 9:
    case 15:
    case 25:
      return cell.FieldWidth();
    case 3:
    case 26: {
      // Mode 1 refuses memos with error 32, while mode 2 counts each as a fixed 254 without
      // reading it.
      if (KeyExpressionMode == 1) RaiseError(32);
      if (KeyExpressionMode == 2) return 254;
      VarType f = Copy(cell);
      uint32_t n = GetFieldLayer().MemoLength(f, !narrow);
      if (f.FieldIsNull()) NullValueFlag = 1;
      return n;
    }
    default:
      RaiseKindMismatch(kKindCharacter);
  }
}
}  // namespace

uint32_t ValueCharLength(const VarType& cell) { return ValueTextLength(cell, false); }
uint32_t ValueAnsiLength(const VarType& cell) { return ValueTextLength(cell, true); }

// The test for both date and time has to precede the test for either one, or a datetime would get
// 8 columns instead of 17. Numbers are measured by formatting them.
uint32_t ValueDisplayWidth(const VarType& cell) {
  if (cell.IsField()) return cell.FieldWidth();
  uint32_t f = cell.Flags();
  if (f & kFlagCharacter) return AsCVar(&cell)->StrLen();
  if (f & kFlagLogical) return 1;
  if ((f & kFlagDate) && (f & kFlagTime)) return 17;
  if (f & (kFlagDate | kFlagTime)) return 8;
  if (f & kFlagNumeric) return static_cast<uint32_t>(NumericDisplayText(cell, 18).size());
  return 0;
}

void ValueCoerceToNumber(VarType& cell) {
  CVar& c = *AsCVar(&cell);
  if (c.IsField()) {
    if (IsIntegerField(c.type)) {
      VarType f = Copy(c);
      int32_t v = GetFieldLayer().ReadInteger(f);
      if (f.FieldIsNull()) {
        c.type = kTypeNullInteger;
        NullValueFlag = 1;
        return;
      }
      // The cell gets a plain type before the setter runs, so the setter meets an ordinary value
      // and not a field reference.
      c.type = kTypeLogical;
      SetIntegerOrNumber(c, v);
      return;
    }
    if (IsNumberField(c.type)) {
      // Must be decided while the cell still describes the field. A kind 8 field of width 8
      // without decimals reads as an integer; width 9, or 2 decimals, makes it a double. Eight
      // digits reach 99999999 at most, the integer limit, so the integer branch needs no range
      // check.
      bool asDouble = NumberFieldReadsAsDouble(c);
      VarType f = Copy(c);
      double v = GetFieldLayer().ReadNumber(f);
      if (f.FieldIsNull()) {
        c.type = asDouble ? kTypeNullNumber : kTypeNullInteger;
        NullValueFlag = 1;
        return;
      }
      c.type = kTypeLogical;
      if (asDouble)
        c.SetDouble(v);
      else
        c.SetInt(static_cast<int32_t>(v));
      return;
    }
    RaiseKindMismatch(kKindNumeric);
  }
  if (c.type == kTypeInteger || c.type == kTypeNumber) return;
  if (c.Is(kFlagNumeric) && c.Is(kFlagNullKind) && c.type != kTypeNull) return;
  RaiseKindMismatch(kKindNumeric);
}

void ValueCoerceToString(VarType& cell) {
  CVar& c = *AsCVar(&cell);
  switch (c.type) {
    case kTypeString:
      return;
    case kTypeStringObject: {
      VarType* inner = c.Ptr<VarType>(3);
      ISupports* object = c.Ptr<ISupports>(0);
      bool borrowed = inner->TextBorrowed();
      const char16_t* text = inner->Text();
      uint32_t n = inner->Len();
      c.type = kTypeLogical;
      // A borrowed text cannot be kept alive by adding a reference, so it goes through SetStringN;
      // a counted text is shared, with one more reference for this cell.
      if (borrowed) {
        c.SetStringN(text, n);
      } else {
        AddRefText(text);
        c.type = kTypeString;
        c.PutPtr(0, text);
        c.w[1] = n;
        c.flags &= ~kOwnBits;
      }
      // Comes last, because the inner cell and its text may disappear with the object.
      ObjectRelease(object);
      return;
    }
    case kTypeNullString:
    case kTypeNull:
      NullValueFlag = 1;
      return;
    case 1:
    case 9:
    case 15:
    case 25:
      FieldCellToValue(c);
      break;
    case 3:
    case 26:
      ValueLoadMemo(c);
      break;
    default:
      RaiseKindMismatch(kKindCharacter);
  }
  // FieldCellToValue and ValueLoadMemo make a null cell of a null field without touching the flag,
  // so it is raised here for both.
  if (c.Is(kFlagNullKind)) NullValueFlag = 1;
}

// The kind decides how the field is read and which typed null replaces it, so a null date is still
// known as a date. Memo fields are left as references for ValueLoadMemo, and an unknown kind
// raises error 188.
void FieldCellToValue(VarType& cell) {
  CVar& c = *AsCVar(&cell);
  uint8_t t = c.type;
  VarType f = Copy(c);
  IFieldLayer& fields = GetFieldLayer();
  if (IsCharacterField(t)) {
    uint32_t width = c.FieldWidth();
    char16_t* buf = AllocStringChars(width + 1);
    uint32_t n;
    // Until PutPtr stores it in the cell the buffer belongs to this routine, so a failing read
    // must release it before the error travels on.
    try {
      n = fields.ReadChars(f, buf, width, 6);
    } catch (...) {
      ReleaseText(buf);
      throw;
    }
    buf[n] = 0;
    c.type = f.FieldIsNull() ? kTypeNullString : kTypeString;
    c.PutPtr(0, buf);
    c.w[1] = n;
    c.flags &= ~kOwnBits;
    return;
  }
  if (IsMemoField(t)) return;
  switch (t) {
    case 2:
    case 24: {
      int32_t d = fields.ReadDate(f);
      c.type = kTypeLogical;
      if (f.FieldIsNull()) {
        c.type = kTypeNullDate;
        c.w[0] = static_cast<uint32_t>(kBlankDate);
        c.w[1] = static_cast<uint32_t>(kBlankTime);
      } else {
        c.InitDate(d);
      }
      return;
    }
    case 4:
    case 23: {
      int b = fields.ReadLogical(f);
      c.type = kTypeLogical;
      if (f.FieldIsNull())
        c.type = kTypeNullLogical;
      else
        c.SetLogical(b);
      return;
    }
    case 10: {
      int32_t tm = fields.ReadTime(f);
      c.type = kTypeLogical;
      if (f.FieldIsNull())
        c.type = kTypeNullTime;
      else
        c.InitTime(tm);
      return;
    }
    case 11:
    case 27: {
      int32_t d, tm;
      fields.ReadTimestamp(f, d, tm);
      c.type = kTypeLogical;
      if (f.FieldIsNull())
        c.type = kTypeNullDateTime;
      else
        c.InitDateTime(d, tm);
      return;
    }
    default:
      break;
  }
  if (IsIntegerField(t)) {
    int32_t v = fields.ReadInteger(f);
    c.type = kTypeLogical;
    if (f.FieldIsNull())
      c.type = kTypeNullInteger;
    else
      SetIntegerOrNumber(c, v);
    return;
  }
  if (IsNumberField(t)) {
    bool asDouble = NumberFieldReadsAsDouble(c);
    double v = fields.ReadNumber(f);
    c.type = kTypeLogical;
    if (f.FieldIsNull())
      c.type = asDouble ? kTypeNullNumber : kTypeNullInteger;
    else if (asDouble)
      c.SetDouble(v);
    else
      c.SetInt(static_cast<int32_t>(v));
    return;
  }
  RaiseError(188);
}

// Replaces the memo reference by its text. The length is asked for in bytes, and as a character
// takes at least one, that many characters are enough: 10 bytes holding five double-byte
// characters get room for 11 and use 6 with the terminator.
void ValueLoadMemo(VarType& cell) {
  CVar& c = *AsCVar(&cell);
  VarType f = Copy(c);
  IFieldLayer& fields = GetFieldLayer();
  uint32_t bytes = fields.MemoLength(f, false);
  if (f.FieldIsNull()) {
    c.type = kTypeLogical;
    c.SetFixedString(kTypeNullString, 0);
    return;
  }
  if (bytes > 0x3FFFFFFF) bytes = 0x3FFFFFFF;
  char16_t* buf = AllocStringChars(bytes + 1);
  uint32_t n;
  try {
    n = fields.ReadChars(f, buf, bytes, 5);
  } catch (...) {
    ReleaseText(buf);
    throw;
  }
  buf[n] = 0;
  c.type = kTypeString;
  c.PutPtr(0, buf);
  c.w[1] = n;
  c.flags &= ~kOwnBits;
}

// Gives the null of the cell's own kind where there is one. A plain null returns at once, while a
// field cell goes on even when its field is null, because it has to stop being a field reference.
void ValueMakeNull(VarType& cell) {
  CVar& c = *AsCVar(&cell);
  if (!c.IsField() && c.Is(kFlagNullKind)) return;
  uint8_t t = c.type;
  switch (t) {
    case 1:
    case 3:
    case 9:
    case 15:
    case 25:
    case 26:
      c.type = kTypeLogical;
      c.SetFixedString(kTypeNullString, c.FieldWidth());
      return;
    case kTypeString:
      c.type = kTypeNullString;
      return;
    case 2:
    case 24:
    case kTypeDate:
      c.type = kTypeNullDate;
      c.w[0] = static_cast<uint32_t>(kBlankDate);
      c.w[1] = static_cast<uint32_t>(kBlankTime);
      return;
    case 4:
    case 23:
    case kTypeLogical:
      c.type = kTypeNullLogical;
      return;
    case kTypeNumber:
      c.type = kTypeNullNumber;
      return;
    case kTypeInteger:
      c.type = kTypeNullInteger;
      return;
    case 10:
    case kTypeTime:
      c.type = kTypeNullTime;
      c.w[0] = static_cast<uint32_t>(kBlankDate);
      c.w[1] = static_cast<uint32_t>(kBlankTime);
      return;
    case 11:
    case 27:
    case kTypeDateTime:
      c.type = kTypeNullDateTime;
      c.w[0] = static_cast<uint32_t>(kBlankDate);
      c.w[1] = static_cast<uint32_t>(kBlankTime);
      return;
    case kTypeFunctionPointer:
      c.Release();
      c.type = kTypeNullCode;
      return;
    case kTypeBookmark:
      c.Release();
      c.type = kTypeNullBookmark;
      return;
    default:
      break;
  }
  if (IsNumericField(t)) {
    c.type = NumberFieldReadsAsDouble(c) ? kTypeNullNumber : kTypeNullInteger;
    return;
  }
  c.Release();
  c.CopyValueFrom(SharedUntypedNull());
  // The untyped null is one shared cell, so this copy is marked as borrowing and must not release
  // what it points to.
  c.flags = (c.flags & ~kOwnBits) | kOwnBorrowedText;
}

namespace {

// Stops at the first character that does not fit: "  -12abc" gives -12 and "3.7" gives 3. Without
// a digit it returns false with out at 0. Summing in a double makes a long row of digits lose
// precision instead of overflowing.
bool ParseInteger(std::u16string_view text, double& out) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool neg = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) neg = text[i++] == u'-';
  double v = 0;
  bool any = false;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    v = v * 10 + (text[i++] - u'0');
    any = true;
  }
  out = neg ? -v : v;
  return any;
}

double ParseDouble(std::u16string_view text) {
  std::string narrow;
  for (char16_t ch : text) {
    // The point character of the current settings is swapped for a full stop before strtod sees
    // it: with a comma set, "12,5" parses as 12.5.
    if (ch == GetSetState().point) ch = u'.';
    narrow.push_back(ch < 128 ? static_cast<char>(ch) : ' ');
  }
  return std::strtod(narrow.c_str(), nullptr);
}

}  // namespace

// The model's kind chooses the parser and the target's kind; a kind without a case leaves the
// target unchanged. With trim, trailing blanks go and a text of blanks alone makes the target
// null, so "   " with a date model ends as a null date.
void ValueFromText(std::u16string_view textIn, VarType& targetCell, const VarType& model, bool trim) {
  CVar& target = *AsCVar(&targetCell);
  std::u16string_view text = textIn;
  uint8_t m = model.type;
  auto setNumber = [&](double v, bool allowDouble) {
    if (allowDouble)
      target.SetDouble(v);
    else
      SetIntegerOrNumber(target, v);
  };
  switch (m) {
    case 1: case 9: case 15: case 25: case kTypeString: case kTypeStringObject: case kTypeNullString:
      target.Release();
      target.SetStringRef(text.data(), static_cast<uint32_t>(text.size()));
      break;
    case 2: case 24: case kTypeDate: case kTypeNullDate: {
      std::u16string s(text);
      target.SetDate(TextToDate(s.c_str(), nullptr));
      break;
    }
    case 4: case 23: case kTypeLogical: case kTypeNullLogical: {
      bool value = false;
      // The letter decides, after leading blanks and the point that opens
      // a logical written as the language writes it (".T.", " Y").
      size_t at = text.find_first_not_of(u' ');
      // For ".T." this moves on to the T. A text of blanks leaves npos here, which fails the size
      // test below, so the value stays false.
      if (at != std::u16string_view::npos && text[at] == u'.') ++at;
      if (at < text.size()) {
        char16_t ch = text[at];
        std::u16string_view yes = CompilerMessageText(57);
        char16_t yesLetter = yes.empty() ? u'Y' : yes[0];
        char16_t upper = (ch >= u'a' && ch <= u'z') ? static_cast<char16_t>(ch - 32) : ch;
        value = ch == u'T' || (ch != u'F' && (ch == u't' || upper == yesLetter));
      }
      target.SetLogical(value);
      break;
    }
    case 5: case 6: case 12: case 13: {
      double v = 0;
      ParseInteger(text, v);
      setNumber(v, false);
      break;
    }
    case 7: case 8: case 21: case 22:
      if (model.FieldWidth() < 9 && model.FieldDecimals() == 0) {
        double v = 0;
        ParseInteger(text, v);
        setNumber(v, false);
      } else {
        target.SetDouble(ParseDouble(text));
      }
      break;
    case kTypeNumber: case kTypeNullNumber:
      target.SetDouble(ParseDouble(text));
      break;
    case kTypeInteger: case kTypeNullInteger:
      // Nine characters or more could pass the integer limit, so "123456789" becomes a double
      // while "1234" takes the integer path.
      if (text.size() > 8) {
        target.SetDouble(ParseDouble(text));
      } else {
        double v = 0;
        ParseInteger(text, v);
        setNumber(v, false);
      }
      break;
    case 10: case kTypeTime: case kTypeNullTime: {
      std::u16string s(text);
      target.SetTime(ParseTime(s.c_str()));
      break;
    }
    case 11: case kTypeDateTime: case kTypeDateObject: case kTypeNullDateTime: {
      std::u16string s(text);
      int32_t day = kBlankDate, t = kBlankTime;
      ParseDateTime(s.c_str(), day, t);
      target.SetDateTime(day, t);
      break;
    }
    default:
      return;
  }
  if (trim) {
    size_t n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    // A borrowed text is shortened by its length alone, without writing a terminator into
    // characters the cell does not own: "ab  " goes to length 2.
    if (target.type == kTypeString && target.TextBorrowed()) target.w[1] = n;
    if (n == 0) ValueMakeNull(target);
  }
}

namespace {
// The cell DereferenceValue shows an object's value in. It keeps its own
// reference to what it shows, so that a later release of it can never free
// the object's value. It is not the shared result cell: the built-in
// functions write their results into that cell's first words, and releasing
// the reference it held then released a text's address as an object.
CVar& DereferencedCell() {
  static CVar cell = [] {
    CVar c{};
    c.Init();
    return c;
  }();
  return cell;
}
}  // namespace

// For an object reference the answer is one static cell that the next such call overwrites, so it
// must be used or copied before dereferencing again. A cell that is no reference comes back as
// itself.
VarType* DereferenceValue(VarType& cell) {
  if (cell.type >= kTypeDateObject && cell.type <= kTypeObject) {
    CVar copy;
    copy.flags = cell.flags & kOwnBits;
    copy.sysvar = 0;
    copy.CopyValueFrom(cell);
    // ResolveMemberReference gives up the reference of the cell it works on, so the copy needs one
    // of its own or the caller's cell would lose its object.
    copy.AddRef();
    if (copy.Word(2) != 0) ResolveMemberReference(copy);
    CVar& result = DereferencedCell();
    // Released after the copy is complete, since the cell passed in may be this very result cell
    // from an earlier call.
    result.Release();
    result.CopyValueFrom(copy);
    result.flags = (result.flags & ~kOwnBits) | (copy.flags & kOwnBits);
    return &result;
  }
  if (cell.type == kTypeVariableRef) return ResolveVariableReference(cell);
  return &cell;
}

bool ResolveMemberReference(VarType& cell) {
  if (!cell.Is(kFlagObjectKind) || cell.Word(2) == 0) return cell.Is(kFlagObjectKind);
  ISupports* object = cell.Ptr<ISupports>(0);
  auto* container = cell.Ptr<IMemberContainer>(1);
  uint32_t id = cell.Word(2);
  // Object, container and id are taken out before the cell is emptied for GetMember to fill. The
  // object's reference is now in this routine's hands, which is why both the error path and the
  // normal one release it.
  cell.type = kTypeLogical;
  cell.w[0] = 0;
  try {
    container->GetMember(id, cell);
  } catch (...) {
    ObjectRelease(object);
    throw;
  }
  // Code that comes back without an owner is bound to the object it was read from, with a
  // reference of its own, as the one held here is released just below.
  if ((cell.type == kTypeCodeblock || cell.type == kTypeFunctionPointer) && cell.w[1] == 0) {
    ObjectAddRef(object);
    cell.PutPtr(1, object);
    cell.PutPtr(2, QueryAs<IMemberContainer>(object, kIidMemberContainer));
  }
  ObjectRelease(object);
  return cell.Is(kFlagObjectKind);
}

// All exponent bits set with a zero mantissa is an infinity, not a NaN: high 0x7FF80000 with low 0
// answers true, high 0x7FF00000 with low 0 false. The sign bit plays no part.
bool IsNaNDouble(uint32_t low, uint32_t high) {
  return (high & 0x7FF00000u) == 0x7FF00000u && ((high & 0x000FFFFFu) != 0 || low != 0);
}

}  // namespace vorn
