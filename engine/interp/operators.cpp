#include "engine/interp/operators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/names.h"
#include "engine/services/workareas.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_text.h"
#include "engine/objects/calendar.h"
#include "engine/objects/number_text.h"
#include "engine/services/app.h"
#include "engine/services/memory_blocks.h"
#include "engine/objects/supports.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr uint32_t kMaxStringLength = 0x3FFFFFFF;
constexpr double kDivisionByZero = 3.4028234663852886e+38;  // the largest single-precision value
constexpr unsigned kNegativeBaseText = 20567;

// ---- small cell helpers ----

bool IsNullKind(const VarType& c) { return c.Is(kFlagNullKind); }
bool IsCharacterKind(const VarType& c) { return c.Is(kFlagCharacter); }
bool IsDateTimeKind(const VarType& c) { return c.Is(kFlagDate) && c.Is(kFlagTime); }
bool IsIntegerNullOrNumberNull(uint8_t t) { return t == kTypeNullInteger || t == kTypeNullNumber; }

int Sign(int64_t d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// A cell of our own that owns its content.
CVar TempCell() {
  CVar c;
  c.flags = 0;
  c.sysvar = 0;
  c.Init();
  c.w[1] = c.w[2] = c.w[3] = 0;
  c.reserved = 0;
  return c;
}

// An owned copy of a cell (texts, objects and code blocks gain a reference).
CVar OwnedCopy(const VarType& from) {
  CVar c = TempCell();
  c.CopyValueFrom(from);
  c.flags = from.flags & kOwnBits;
  c.AddRef();
  return c;
}

// Moves an owned cell's content into a stack cell (which must hold nothing
// that needs a release).
void MoveInto(CVar& to, CVar& from) {
  to.CopyValueFrom(from);
  to.flags = (to.flags & ~kOwnBits) | (from.flags & kOwnBits);
  from.type = kTypeLogical;
  from.w[0] = 0;
}

// The two operands are replaced by the result.
void ReplaceOperands(CVar& result) {
  VmDrop();
  VmDrop();
  MoveInto(*VmPush(), result);
}

}  // namespace

// A null of the given kind (null strings of n blanks).
void SetNullOfKind(CVar& c, uint8_t code, uint32_t n) {
  c.Release();
  c.type = kTypeLogical;
  c.w[0] = c.w[1] = 0;
  switch (code) {
    case kTypeNullString:
      c.SetFixedString(kTypeNullString, n);
      return;
    case kTypeNull:
      c.CopyValueFrom(SharedUntypedNull());
      c.flags = (c.flags & ~kOwnBits) | kOwnBorrowedText;
      return;
    case kTypeNullDate:
    case kTypeNullTime:
    case kTypeNullDateTime:
      c.w[0] = static_cast<uint32_t>(kBlankDate);
      c.w[1] = static_cast<uint32_t>(kBlankTime);
      break;
    default:
      break;
  }
  c.type = code;
}

namespace {

// Integer results that leave the 32-bit range become numbers.
void SetWideInteger(CVar& c, int64_t v) {
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
    c.SetInt(static_cast<int32_t>(v));
  else
    c.SetDouble(static_cast<double>(v));
}

// A floating result that overflowed or is undefined becomes not-a-number.
void SetFloatResult(CVar& c, double v) { c.SetDouble(std::isfinite(v) ? v : NotANumber()); }

// ---- reading operands ----

// Text of a character-kind cell after its field or boxed form is resolved.
std::u16string_view PlainText(const VarType& c) {
  if (c.type == kTypeStringObject) return c.Ptr<VarType>(3)->View();
  if (c.type == kTypeString || c.type == kTypeNullString || c.type == kTypeNull) return c.View();
  return {};
}

// Turns field cells into values in place (memo fields into their text).
void LoadFieldCell(CVar& c) {
  if (!c.IsField()) return;
  if (c.Is(kFlagMemo))
    ValueLoadMemo(c);
  else
    FieldCellToValue(c);
}

// The text of an operand: character kinds by their text, other kinds by
// their display text (leading blanks skipped when skipBlanks). null: a null
// kind or a null field.
std::u16string_view OperandText(CVar& c, std::u16string& storage, bool skipBlanks, bool& null) {
  LoadFieldCell(c);
  null = IsNullKind(c);
  if (IsCharacterKind(c)) return PlainText(c);
  if (null) return {};
  storage = ValueToText(c);
  std::u16string_view view = storage;
  if (skipBlanks) {
    size_t i = 0;
    while (i < view.size() && view[i] == u' ') ++i;
    view.remove_prefix(i);
  }
  return view;
}

// A whole text as a number (blanks around it allowed); false when it is none.
bool WholeTextNumber(std::u16string_view text, double& out) {
  std::string narrow;
  size_t i = 0, n = text.size();
  while (i < n && text[i] == u' ') ++i;
  while (n > i && text[n - 1] == u' ') --n;
  if (i == n) return false;
  const char16_t point = GetSetState().point;
  bool digits = false;
  size_t k = i;
  if (text[k] == u'+' || text[k] == u'-') narrow.push_back(static_cast<char>(text[k++]));
  while (k < n && text[k] >= u'0' && text[k] <= u'9') narrow.push_back(static_cast<char>(text[k++])), digits = true;
  if (k < n && (text[k] == point || text[k] == u'.')) {
    narrow.push_back('.');
    ++k;
    while (k < n && text[k] >= u'0' && text[k] <= u'9') narrow.push_back(static_cast<char>(text[k++])), digits = true;
  }
  if (!digits) return false;
  if (k < n && (text[k] == u'e' || text[k] == u'E')) {
    narrow.push_back('e');
    ++k;
    if (k < n && (text[k] == u'+' || text[k] == u'-')) narrow.push_back(static_cast<char>(text[k++]));
    bool exponentDigits = false;
    while (k < n && text[k] >= u'0' && text[k] <= u'9') narrow.push_back(static_cast<char>(text[k++])), exponentDigits = true;
    if (!exponentDigits) return false;
  }
  if (k != n) return false;
  out = std::strtod(narrow.c_str(), nullptr);
  return true;
}

// The numeric branch's view of a non-null operand: numbers as they are,
// logicals 0 or 1, texts that are wholly a number, not-a-number otherwise.
double ComparisonNumber(CVar& c) {
  switch (c.type) {
    case kTypeInteger: return c.Int();
    case kTypeNumber: return c.Num();
    case kTypeLogical: return c.Int() ? 1 : 0;
    default: break;
  }
  if (IsCharacterKind(c)) {
    double v;
    if (WholeTextNumber(PlainText(c), v)) return v;
  }
  return NotANumber();
}

// A date, time or date-time operand: {day, ms}. Dates have time 0, times
// carry their milliseconds in [0]. null: a null kind or a null field.
void ReadTemporal(const VarType& c, int32_t out[2], bool& null) {
  out[0] = kBlankDate;
  out[1] = 0;
  if (!c.IsField() && IsNullKind(c)) {
    null = true;
    return;
  }
  NullValueFlag = 0;
  if (IsDateTimeKind(c))
    ValueToDateTime(c, out);
  else if (c.Is(kFlagDate))
    out[0] = ValueToDayNumber(c);
  else
    out[0] = ValueToTime(c);
  null = NullValueFlag != 0;
}

bool ReadLogicalOperand(const VarType& c, int& value) {
  if (!c.IsField() && IsNullKind(c)) return true;
  NullValueFlag = 0;
  value = ValueToLogical(c);
  return NullValueFlag != 0;
}

bool ReadNumberOperand(const VarType& c, double& value) {
  value = 0;
  if (!c.IsField() && IsNullKind(c)) return true;
  NullValueFlag = 0;
  value = ValueToDouble(c);
  return NullValueFlag != 0;
}

// ---- the comparison rule ----

// Numbers compared at SET PRECISION significant decimal digits.
int CompareAtPrecision(double a, double b) {
  const bool aZero = a == 0, bZero = b == 0;
  if (aZero && bZero) return kCompareEqual;
  if (aZero) return b < 0 ? kCompareGreater : kCompareLess;
  if (bZero) return a > 0 ? kCompareGreater : kCompareLess;
  if ((a < 0) != (b < 0)) return a < 0 ? kCompareLess : kCompareGreater;
  int digits = GetSetState().precision;
  if (digits < 10) digits = 10;
  if (digits > 20) digits = 20;
  // "%.*e" gives d.ddd...e+XX: the digits and the decimal exponent.
  char ta[48], tb[48];
  std::snprintf(ta, sizeof ta, "%.*e", digits - 1, std::fabs(a));
  std::snprintf(tb, sizeof tb, "%.*e", digits - 1, std::fabs(b));
  const char* ea = std::strchr(ta, 'e');
  const char* eb = std::strchr(tb, 'e');
  const long expA = std::strtol(ea + 1, nullptr, 10), expB = std::strtol(eb + 1, nullptr, 10);
  const bool negative = a < 0;
  int order;
  if (expA != expB) {
    order = expA > expB ? 1 : -1;
  } else {
    int c = std::strncmp(ta, tb, static_cast<size_t>(ea - ta));
    order = c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  return negative ? -order : order;
}

// Both null in the date, logical and time branches: the left operand is a
// null field and the right one a null kind or a null field of the first group.
bool BothNull(const VarType& left, bool leftNull, const VarType& right, bool rightNull) {
  if (!left.IsField() || !leftNull || !rightNull) return false;
  return (!right.IsField() && IsNullKind(right)) || (right.IsField() && right.Is(kFlagFieldA));
}

int CompareNumeric(CVar& left, CVar& right) {
  LoadFieldCell(left);
  LoadFieldCell(right);
  if (IsNullKind(left)) {
    if (IsIntegerNullOrNumberNull(left.type)) {
      const uint8_t r = right.type;
      return (r == kTypeNullString || r == kTypeNull || r == kTypeNullLogical) ? kCompareEqual
                                                                               : kCompareIncomparable;
    }
    return IsNullKind(right) ? kCompareEqual : kCompareIncomparable;
  }
  if (IsNullKind(right)) return kCompareIncomparable;
  if (left.type == kTypeInteger && right.type == kTypeInteger)
    return Sign(static_cast<int64_t>(left.Int()) - right.Int());
  const double a = ComparisonNumber(left), b = ComparisonNumber(right);
  if (std::isnan(a) || std::isnan(b)) return kCompareIncomparable;
  return CompareAtPrecision(a, b);
}

const ConditionTextRule* activeTextRule = nullptr;

// Two texts as the active condition rule compares them (see operators.h).
int CompareByConditionRule(const ConditionTextRule& rule, std::u16string_view l, std::u16string_view r,
                           bool leftField, bool rightField) {
  if (rule.partial) {
    const size_t length = rightField && !leftField ? l.size() : r.size();
    l = l.substr(0, std::min(length, l.size()));
    r = r.substr(0, std::min(length, r.size()));
  }
  if (!rule.ignoreCase) return CompareTextsForRelation(l, r, true);
  return CompareTextsForRelation(UpperText(l), UpperText(r), true);
}

int CompareCharacter(CVar& left, CVar& right, bool exact) {
  // The character and untyped nulls on the left equal only another null.
  if (!left.IsField() && IsNullKind(left)) return IsNullKind(right) ? kCompareEqual : kCompareIncomparable;
  std::u16string leftStorage, rightStorage;
  bool leftNull = false, rightNull = false;
  const bool leftField = left.IsField(), rightField = right.IsField();  // before they are read
  // Engine character fields (25) against strings would use the engine's own
  // field comparison; until the work-area layer offers it, both are taken as
  // texts, which gives the same order under this collation.
  std::u16string_view l = OperandText(left, leftStorage, true, leftNull);
  std::u16string_view r = OperandText(right, rightStorage, true, rightNull);
  if (leftNull || rightNull) return kCompareIncomparable;
  if (activeTextRule && static_cast<const void*>(Regs.pc) >= activeTextRule->codeBegin &&
      static_cast<const void*>(Regs.pc) < activeTextRule->codeEnd)
    return CompareByConditionRule(*activeTextRule, l, r, leftField, rightField);
  return CompareTextsForRelation(l, r, exact);
}

int CompareDates(const CVar& left, const CVar& right) {
  int32_t l[2], r[2];
  bool leftNull = false, rightNull = false;
  switch (left.type) {
    case 2:
    case 24:
    case kTypeDate: {
      ReadTemporal(left, l, leftNull);
      ReadTemporal(right, r, rightNull);
      if (left.type == kTypeDate && right.type == kTypeDate) return Sign(int64_t(l[0]) - r[0]);
      if (leftNull || rightNull)
        return left.IsField() && BothNull(left, leftNull, right, rightNull) ? kCompareEqual : kCompareIncomparable;
      if (l[0] == r[0] && IsDateTimeKind(right) && r[1] > 0) return kCompareLess;
      return Sign(int64_t(l[0]) - r[0]);
    }
    case 11:
    case 27:
    case kTypeDateTime:
    case kTypeDateObject: {
      ReadTemporal(left, l, leftNull);
      ReadTemporal(right, r, rightNull);
      if (leftNull || rightNull)
        return left.type == 11 && BothNull(left, leftNull, right, rightNull) ? kCompareEqual : kCompareIncomparable;
      if (!IsDateTimeKind(right)) r[1] = 0;
      return Sign(CompareDateTimes(l, r));
    }
    default:
      return IsNullKind(right) ? kCompareEqual : kCompareIncomparable;
  }
}

int CompareLogicals(const CVar& left, const CVar& right) {
  if (left.type != 4 && left.type != 23 && left.type != kTypeLogical)
    return IsNullKind(right) ? kCompareEqual : kCompareIncomparable;
  int l = 0, r = 0;
  const bool leftNull = ReadLogicalOperand(left, l);
  const bool rightNull = ReadLogicalOperand(right, r);
  if (leftNull || rightNull)
    return BothNull(left, leftNull, right, rightNull) ? kCompareEqual : kCompareIncomparable;
  return Sign(l - r);
}

int CompareTimes(const CVar& left, const CVar& right) {
  if (left.type != 10 && left.type != kTypeTime)
    return IsNullKind(right) ? kCompareEqual : kCompareIncomparable;
  int32_t l[2], r[2];
  bool leftNull = false, rightNull = false;
  ReadTemporal(left, l, leftNull);
  ReadTemporal(right, r, rightNull);
  if (leftNull || rightNull)
    return BothNull(left, leftNull, right, rightNull) ? kCompareEqual : kCompareIncomparable;
  return Sign(int64_t(l[0]) - r[0]);
}

bool IsBookmarkKind(uint8_t t) { return t == kTypeBookmark || t == kTypeNullBookmark; }
bool IsFunctionPointerKind(uint8_t t) { return t == kTypeFunctionPointer || t == kTypeNullCode; }

// The rule itself; the cells are the caller's to release and may be
// converted in place (fields to values).
int CompareOperandCells(CVar& left, CVar& right, bool exact) {
  const uint32_t lf = left.Flags(), rf = right.Flags();
  if ((lf | rf) & kFlagNumeric) return CompareNumeric(left, right);
  if ((lf & rf) & kFlagObjectKind)
    return left.Ptr<ISupports>(0) == right.Ptr<ISupports>(0) ? kCompareEqual : kCompareIncomparable;
  if ((lf | rf) & kFlagCharacter) return CompareCharacter(left, right, exact);
  if ((lf & rf) & kFlagDate) return CompareDates(left, right);
  if ((lf & rf) & kFlagLogical) return CompareLogicals(left, right);
  if (((lf & rf) & kFlagTime) && !IsDateTimeKind(right)) return CompareTimes(left, right);
  if (IsBookmarkKind(left.type) && IsBookmarkKind(right.type)) {
    if (left.type == kTypeNullBookmark) return right.type == kTypeNullBookmark ? kCompareEqual : kCompareIncomparable;
    if (right.type == kTypeNullBookmark) return kCompareIncomparable;
    // Bookmarks of one cursor are equal when they are the same bookmark; the
    // engine's ordering of positions comes with the work-area layer.
    return left.Ptr<ISupports>(0) == right.Ptr<ISupports>(0) ? kCompareEqual : kCompareIncomparable;
  }
  if (IsFunctionPointerKind(left.type) && IsFunctionPointerKind(right.type)) {
    if (left.type == kTypeNullCode) return right.type == kTypeNullCode ? kCompareEqual : kCompareIncomparable;
    if (right.type == kTypeNullCode) return kCompareIncomparable;
    return left.w[0] == right.w[0] ? kCompareEqual : kCompareIncomparable;
  }
  if (left.type == kTypeCodeblock && right.type == kTypeCodeblock)
    return left.w[0] == right.w[0] ? kCompareEqual : kCompareIncomparable;
  std::u16string leftStorage = ValueToText(left), rightStorage = ValueToText(right);
  std::u16string_view l = leftStorage, r = rightStorage;
  while (!l.empty() && l.front() == u' ') l.remove_prefix(1);
  while (!r.empty() && r.front() == u' ') r.remove_prefix(1);
  return CompareTextsForRelation(l, r, exact);
}

// ---- arithmetic on the two top cells (left sp[1], right sp[0]) ----

// Both numeric (fields already values): the typed-null rule of + - * %.
bool NumericNullResult(const CVar& left, const CVar& right, CVar& result) {
  if (IsNullKind(left)) {
    SetNullOfKind(result, right.type == kTypeNull ? uint8_t{kTypeNull} : left.type, 0);
    return true;
  }
  if (IsNullKind(right)) {
    SetNullOfKind(result, right.type, 0);
    return true;
  }
  return false;
}

double NumberOf(const CVar& c) { return c.type == kTypeInteger ? c.Int() : c.Num(); }

void NumericSum(const CVar& left, const CVar& right, bool subtract, CVar& result) {
  if (NumericNullResult(left, right, result)) return;
  if (left.type == kTypeInteger && right.type == kTypeInteger) {
    const int64_t a = left.Int(), b = right.Int();
    SetWideInteger(result, subtract ? a - b : a + b);
    return;
  }
  const double a = NumberOf(left), b = NumberOf(right);
  SetFloatResult(result, subtract ? a - b : a + b);
}

// Adds whole days to a day number; a blank date stays blank and a day beyond
// the calendar's reach gives the blank date.
int32_t AddWholeDays(int32_t day, double days) {
  if (day == kBlankDate) return kBlankDate;
  if (!std::isfinite(days) || std::fabs(days) > 4.0e9) return kBlankDate;
  const int64_t moved = int64_t(day) + static_cast<int64_t>(std::trunc(days));
  if (moved < std::numeric_limits<int32_t>::min() || moved >= kBlankDate) return kBlankDate;
  return static_cast<int32_t>(moved);
}

enum class Temporal { None, Date, Time, DateTime };
Temporal TemporalKind(const VarType& c) {
  if (c.type == kTypeNull) return Temporal::None;
  if (IsDateTimeKind(c)) return Temporal::DateTime;
  if (c.Is(kFlagDate)) return Temporal::Date;
  if (c.Is(kFlagTime)) return Temporal::Time;
  return Temporal::None;
}

// A date, time or date-time moved on by a number (days, or seconds for times).
void MoveTemporal(const CVar& moving, const CVar& number, bool backwards, CVar& result) {
  int32_t dt[2];
  bool temporalNull = false;
  ReadTemporal(moving, dt, temporalNull);
  double n = 0;
  const bool numberNull = ReadNumberOperand(number, n);
  if (backwards) n = -n;
  switch (TemporalKind(moving)) {
    case Temporal::DateTime:
      if (temporalNull || numberNull) return SetNullOfKind(result, kTypeNullDateTime, 0);
      DateTimeAddDays(dt, n);
      return result.SetDateTime(dt[0], dt[1]);
    case Temporal::Date:
      if (temporalNull || numberNull) return SetNullOfKind(result, kTypeNullDate, 0);
      return result.SetDate(AddWholeDays(dt[0], n));
    default:
      if (temporalNull || numberNull) return SetNullOfKind(result, kTypeNullTime, 0);
      return result.SetTime(TimeAddSeconds(dt[0], n));
  }
}

// The joined text of + (and of - with the left text's trailing blanks moved
// to the end).
void JoinTexts(CVar& left, CVar& right, bool moveBlanks, CVar& result) {
  std::u16string ls, rs;
  bool leftNull = false, rightNull = false;
  const bool untyped = left.type == kTypeNull || right.type == kTypeNull;
  std::u16string_view l = OperandText(left, ls, false, leftNull);
  std::u16string_view r = OperandText(right, rs, false, rightNull);
  const uint64_t n = uint64_t(l.size()) + r.size();
  if (n > kMaxStringLength) RaiseError(181);
  if (untyped) return SetNullOfKind(result, kTypeNull, 0);
  if (leftNull || rightNull) return SetNullOfKind(result, kTypeNullString, static_cast<uint32_t>(n));
  size_t keep = l.size();
  if (moveBlanks)
    while (keep > 0 && l[keep - 1] == u' ') --keep;
  char16_t* out = result.NewString(static_cast<uint32_t>(n));
  if (keep) std::memcpy(out, l.data(), keep * 2);
  if (!r.empty()) std::memcpy(out + keep, r.data(), r.size() * 2);
  for (size_t i = keep + r.size(); i < n; ++i) out[i] = u' ';
  out[n] = 0;
}

void AddTop() {
  CVar& left = Regs.sp[1];
  CVar& right = Regs.sp[0];
  // Two plain texts, the usual join: the joined text takes the left
  // operand's cell as the result would, with no views or cells on the way.
  if (left.type == kTypeString && right.type == kTypeString) {
    const uint32_t ln = left.Len(), rn = right.Len();
    const uint64_t n = uint64_t(ln) + rn;
    if (n <= kMaxStringLength) {
      char16_t* out = AllocStringCharsUnfilled(static_cast<uint32_t>(n + 1));
      if (ln) std::memcpy(out, left.Text(), size_t(ln) * 2);
      if (rn) std::memcpy(out + ln, right.Text(), size_t(rn) * 2);
      out[n] = 0;
      right.Release();
      ++Regs.sp;
      left.Release();
      left.type = kTypeString;
      left.reserved = 0;
      left.flags = 0;
      left.sysvar = 0;
      left.PutPtr(0, out);
      left.w[1] = n;
      left.w[2] = left.w[3] = 0;
      return;
    }
  }
  CVar result = TempCell();
  const bool leftNumeric = left.Is(kFlagNumeric), rightNumeric = right.Is(kFlagNumeric);
  if (leftNumeric && rightNumeric) {
    LoadFieldCell(left);
    LoadFieldCell(right);
    NumericSum(left, right, false, result);
  } else if (leftNumeric && TemporalKind(right) != Temporal::None) {
    MoveTemporal(right, left, false, result);
  } else if (IsCharacterKind(left) || IsCharacterKind(right)) {
    JoinTexts(left, right, false, result);
  } else if (rightNumeric && TemporalKind(left) != Temporal::None) {
    if (right.type == kTypeNull)
      SetNullOfKind(result, kTypeNull, 0);
    else
      MoveTemporal(left, right, false, result);
  } else if (right.type == kTypeNull) {
    SetNullOfKind(result, kTypeNull, 0);
  } else {
    RaiseError(188);
  }
  ReplaceOperands(result);
}

void SubtractTemporal(const CVar& left, const CVar& right, CVar& result) {
  const Temporal lk = TemporalKind(left), rk = TemporalKind(right);
  const bool rightNumeric = right.Is(kFlagNumeric);
  if (lk == Temporal::None || (!rightNumeric && rk == Temporal::None)) {
    if (right.type == kTypeNull) return SetNullOfKind(result, kTypeNull, 0);
    RaiseError(188);
  }
  if (rightNumeric) return MoveTemporal(left, right, true, result);
  int32_t l[2], r[2];
  bool leftNull = false, rightNull = false;
  switch (lk) {
    case Temporal::DateTime:
      if (rk == Temporal::Time) RaiseError(188);
      ReadTemporal(left, l, leftNull);
      ReadTemporal(right, r, rightNull);
      if (leftNull || rightNull) return SetNullOfKind(result, kTypeNullNumber, 0);
      if (rk == Temporal::Date) r[1] = 0;
      return SetFloatResult(result, static_cast<double>(DateTimeDifferenceDays(l, r)));
    case Temporal::Date:
      if (rk == Temporal::Time) RaiseError(188);
      ReadTemporal(left, l, leftNull);
      ReadTemporal(right, r, rightNull);
      if (rk == Temporal::Date) {
        if (leftNull || rightNull) return SetNullOfKind(result, kTypeNullInteger, 0);
        if (l[0] == kBlankDate || r[0] == kBlankDate) return result.SetInt(0);
        return SetWideInteger(result, int64_t(l[0]) - r[0]);
      }
      if (leftNull || rightNull) return SetNullOfKind(result, kTypeNullNumber, 0);
      l[1] = 0;
      return SetFloatResult(result, static_cast<double>(DateTimeDifferenceDays(l, r)));
    default:
      if (rk == Temporal::DateTime) RaiseKindMismatch(kKindNumeric);
      if (rk != Temporal::Time) RaiseError(188);
      ReadTemporal(left, l, leftNull);
      ReadTemporal(right, r, rightNull);
      if (leftNull || rightNull) return SetNullOfKind(result, kTypeNullNumber, 0);
      if (l[0] == kBlankTime || r[0] == kBlankTime) return result.SetDouble(0);
      return result.SetDouble((int64_t(l[0]) - r[0]) * 0.001);
  }
}

void SubtractTop() {
  CVar& left = Regs.sp[1];
  CVar& right = Regs.sp[0];
  CVar result = TempCell();
  if (left.Is(kFlagNumeric) && right.Is(kFlagNumeric)) {
    LoadFieldCell(left);
    LoadFieldCell(right);
    NumericSum(left, right, true, result);
  } else if (IsCharacterKind(left) || IsCharacterKind(right)) {
    JoinTexts(left, right, true, result);
  } else {
    SubtractTemporal(left, right, result);
  }
  ReplaceOperands(result);
}

// Operands of * / % ^: numbers (the untyped null passes as a null).
void CoerceNumericOperands() {
  for (CVar* c : {Regs.sp + 1, Regs.sp}) {
    if (c->type != kTypeNull) ValueCoerceToNumber(*c);
  }
}

void MultiplyTop() {
  CoerceNumericOperands();
  const CVar& left = Regs.sp[1];
  const CVar& right = Regs.sp[0];
  CVar result = TempCell();
  if (!NumericNullResult(left, right, result)) {
    if (left.type == kTypeInteger && right.type == kTypeInteger)
      SetWideInteger(result, int64_t(left.Int()) * right.Int());
    else
      SetFloatResult(result, NumberOf(left) * NumberOf(right));
  }
  ReplaceOperands(result);
}

void ModulusTop() {
  CoerceNumericOperands();
  const CVar& left = Regs.sp[1];
  const CVar& right = Regs.sp[0];
  CVar result = TempCell();
  if (!NumericNullResult(left, right, result)) {
    if (left.type == kTypeInteger && right.type == kTypeInteger) {
      const int32_t a = left.Int(), b = right.Int();
      if (b == 0)
        result.SetDouble(NotANumber());
      else
        result.SetInt(b == -1 ? 0 : a % b);  // the sign of the dividend; -1 never overflows
    } else {
      const double b = NumberOf(right);
      if (b == 0)
        result.SetDouble(NotANumber());
      else
        SetFloatResult(result, std::fmod(NumberOf(left), b));
    }
  }
  ReplaceOperands(result);
}

// `/` gives the number null for any null operand and the largest
// single-precision value for a zero divisor; `/=` keeps the operands' null
// kinds and gives not-a-number for a zero divisor.
void DivideTop(bool compound) {
  CoerceNumericOperands();
  const CVar& left = Regs.sp[1];
  const CVar& right = Regs.sp[0];
  CVar result = TempCell();
  if (compound) {
    if (NumericNullResult(left, right, result)) return ReplaceOperands(result);
  } else if (IsNullKind(left) || IsNullKind(right)) {
    SetNullOfKind(result, kTypeNullNumber, 0);
    return ReplaceOperands(result);
  }
  const double b = NumberOf(right);
  if (b == 0)
    result.SetDouble(compound ? NotANumber() : kDivisionByZero);
  else
    SetFloatResult(result, NumberOf(left) / b);
  ReplaceOperands(result);
}

void PowerTop() {
  CoerceNumericOperands();
  const CVar& left = Regs.sp[1];
  const CVar& right = Regs.sp[0];
  CVar result = TempCell();
  if (IsNullKind(left) || IsNullKind(right)) {
    SetNullOfKind(result, kTypeNullNumber, 0);
    return ReplaceOperands(result);
  }
  const double a = NumberOf(left), b = NumberOf(right);
  // Error 164 returns while no ON ERROR is set; the result is then not-a-number.
  if (a < 0 && b != std::trunc(b)) {
    RaiseErrorArg(164, ResourceString(kNegativeBaseText));
    result.SetDouble(NotANumber());
  } else if (a == 0 && b == 0) {
    RaiseError(164);
    result.SetDouble(NotANumber());
  } else {
    SetFloatResult(result, std::pow(a, b));
  }
  ReplaceOperands(result);
}

// ---- references of the compound assignments ----

// Pushes the value a reference stands for: the variable behind an indirect
// cell, or the member of an object that the cell names.
void PushReferencedValue(const CVar& reference) {
  if (reference.type == kTypeIndirect) {
    const VarType* target = reference.Ptr<VarType>(0);
    CVar copy = OwnedCopy(*target);
    MoveInto(*VmPushFor(copy), copy);
    return;
  }
  if (!reference.IsMemberReference()) RaiseKindMismatch(kKindNumeric);
  CVar* cell = VmPush();
  cell->CopyValueFrom(reference);
  ObjectAddRef(reference.Ptr<ISupports>(0));  // the fetch releases the cell's hold on the object
  ResolveMemberReference(*cell);
}

// Pushes a copy of the cell depth places below the top.
void PushCopyOf(int depth) {
  CVar copy = OwnedCopy(Regs.sp[depth]);
  MoveInto(*VmPushFor(copy), copy);
}

// reference, operand -> the operator runs on (value, operand), the result is
// stored through the reference, and all cells are dropped.
void CompoundOnReference(void (*op)()) {
  CVar* mark = Regs.sp + 2;
  PushReferencedValue(Regs.sp[1]);  // reference, operand, value
  PushCopyOf(1);                    // reference, operand, value, operand
  op();                             // reference, operand, result
  AssignValue(Regs.sp[0], Regs.sp[2]);
  while (Regs.sp < mark) VmDrop();
}

void RequireNumericTarget() {
  // value on top: *=, /= and %= accept numbers only (nulls of numeric kinds included)
  const CVar& value = Regs.sp[0];
  if (!value.Is(kFlagNumeric)) RaiseKindMismatch(kKindNumeric);
}

void CompoundNumeric(void (*op)()) {
  CVar* mark = Regs.sp + 2;
  PushReferencedValue(Regs.sp[1]);
  RequireNumericTarget();
  if (!Regs.sp[1].Is(kFlagNumeric)) RaiseKindMismatch(kKindNumeric);
  PushCopyOf(1);
  op();
  AssignValue(Regs.sp[0], Regs.sp[2]);
  while (Regs.sp < mark) VmDrop();
}

// The step of ++ and --: integers with the overflow rule, numbers, dates in
// days (blank dates unchanged), times in seconds, date-times in days; nulls
// stay as they are.
void AddStep(CVar& value, int step) {
  LoadFieldCell(value);
  if (IsNullKind(value)) return;
  switch (value.type) {
    case kTypeInteger:
      return SetWideInteger(value, int64_t(value.Int()) + step);
    case kTypeNumber:
      return SetFloatResult(value, value.Num() + step);
    case kTypeDate:
      return value.SetDate(AddWholeDays(value.Int(), step));
    case kTypeTime:
      return value.SetTime(TimeAddSeconds(value.Int(), step));
    case kTypeDateTime:
    case kTypeDateObject: {
      int32_t dt[2];
      ValueToDateTime(value, dt);
      DateTimeAddDays(dt, step);
      return value.SetDateTime(dt[0], dt[1]);
    }
    default:
      RaiseKindMismatch(kKindNumeric);
  }
}

void Increment(bool postfix) {
  const int step = static_cast<int16_t>(OperandWord(1));
  PushReferencedValue(Regs.sp[0]);  // reference, value
  if (postfix) PushCopyOf(0);       // reference, old, value
  AddStep(Regs.sp[0], step);
  AssignValue(Regs.sp[0], Regs.sp[postfix ? 2 : 1]);
  if (postfix) VmDrop();  // reference, old
  // The reference is replaced by the value.
  CVar top = TempCell();
  MoveInto(top, Regs.sp[0]);
  ++Regs.sp;
  Regs.sp[0].Release();
  MoveInto(Regs.sp[0], top);
}

// ---- opcode 468 ----

VarType* DefaultCompoundTarget(uint16_t nameId) {
  VarType reference{};
  reference.type = kTypeVariableRef;
  reference.w[0] = nameId;
  reference.w[2] = 1;  // by name, through the memory-variable table
  return ResolveVariableReference(reference);
}

CompoundTargetResolver compoundTarget = DefaultCompoundTarget;
AssignmentEchoHook assignmentEcho = nullptr;

// The null kind a variable of this kind keeps.
uint8_t NullKindOf(uint8_t type) {
  switch (type) {
    case kTypeInteger: return kTypeNullInteger;
    case kTypeNumber: return kTypeNullNumber;
    case kTypeLogical: return kTypeNullLogical;
    case kTypeDate: return kTypeNullDate;
    case kTypeString: case kTypeStringObject: return kTypeNullString;
    case kTypeTime: return kTypeNullTime;
    case kTypeDateTime: case kTypeDateObject: return kTypeNullDateTime;
    default: return 0;
  }
}

// NameAddFastPath's statement is done (it runs in place of the handler, so the
// dispatch table's step past a statement does not).
void EndNameAdd() { Interp().restartPoint = Regs.pc + GetOpcodeInfo(OP_NAME_ADD_EXPR).Length(); }

// name = name + x where a field of the selected work area has the name: the
// memory variable of the name (made a private of the running routine when
// missing) takes the field's value first; the field itself stays unchanged.
void CopyFieldToNamesake(uint16_t nameId, VarType& field) {
  CVar value;
  CopyFieldValue(field, value);
  MoveInto(*VmPushFor(value), value);
  VarType* variable = MemoryVariableOrCreate(nameId);
  if (variable->type == kTypeIndirect) variable = variable->Ptr<VarType>(0);
  AssignValue(Regs.sp[0], *variable);
  VmDrop();
}

void NameAddExpression() {
  const uint16_t nameId = OperandWord(1);
  const bool subtract = OperandWord(2) != 0;
  if (NamesMayBeFields())
    if (VarType* field = SelectedFieldCell(nameId)) CopyFieldToNamesake(nameId, *field);
  VarType* variable = compoundTarget ? compoundTarget(nameId) : nullptr;
  if (!variable) {
    const char16_t* name = NameTableText(nameId);
    RaiseErrorArg(167, std::u16string_view(name ? name : u""));
  }
  if (variable->type == kTypeIndirect) variable = variable->Ptr<VarType>(0);
  CVar* mark = Regs.sp + 1;  // the operand
  if (variable->IsMemberReference()) {
    PushReferencedValue(*AsCVar(variable));
  } else if (variable->Is(kFlagObjectKind)) {
    RaiseKindMismatch(kKindNumeric);
  } else {
    CVar copy = OwnedCopy(*variable);
    MoveInto(*VmPushFor(copy), copy);
  }
  const uint8_t kept = NullKindOf(Regs.sp[0].type);
  PushCopyOf(1);  // operand, value, operand
  if (subtract)
    SubtractTop();
  else
    AddTop();
  CVar& result = Regs.sp[0];
  if (IsNullKind(result) && kept && result.type != kept)
    SetNullOfKind(result, kept, kept == kTypeNullString ? result.Len() : 0);
  AssignValue(result, *variable);
  if (GetSetState().switches[kSwitchTalk] && assignmentEcho) assignmentEcho(nameId, result);
  while (Regs.sp < mark) VmDrop();
}

}  // namespace

// Opcode 468 on an integer variable and operand, while the default target
// lookup serves and no echo is due: the variable takes the sum (an integer
// while it fits 32 bits) and the operand goes, as the handler leaves them.
namespace {

// s = s + text where s owns its text alone: the text grows in its own block
// (by half again when the block is full) instead of being copied into a new
// one; the variable ends as the handler's assignment leaves it.
bool AppendInPlace(VarType& variable, const VarType& operand) {
  if (OperandWord(2) != 0 || operand.type != kTypeString || (variable.flags & kOwnBits)) return false;
  char16_t* text = variable.Text();
  if (!text || text == SharedEmptyText() || MemBlockRefCount(text) != 1) return false;
  const uint32_t length = variable.Len(), added = operand.Len();
  const uint64_t n = uint64_t(length) + added;
  if (n > kMaxStringLength) return false;  // 181 comes from the handler
  const size_t capacity = MemBlockHeaderOf(text)->bytes / 2;
  // A borrowed operand may lie in the variable's own block, which may move.
  if (operand.Text() >= text && operand.Text() < text + capacity) return false;
  if (n + 1 > capacity) {
    const size_t grown = std::max<size_t>(n + 1, capacity + capacity / 2);
    auto* fresh = static_cast<char16_t*>(MemBlockAllocUnfilledOrNull(grown * 2, kStringTextBlock));
    if (!fresh) return false;
    std::memcpy(fresh, text, size_t(length) * 2);
    MemBlockRelease(text);
    text = fresh;
  }
  std::memmove(text + length, operand.Text(), size_t(added) * 2);
  text[n] = 0;
  variable.PutPtr(0, text);
  variable.w[1] = n;
  variable.w[2] = variable.w[3] = 0;
  variable.reserved = 0;
  return true;
}

}  // namespace

bool CompoundAssignmentHooked = false;

void RefreshCompoundAssignmentHooked() {
  CompoundAssignmentHooked = compoundTarget != DefaultCompoundTarget || !VariableCellsFromNameTable();
}

bool NameAddFastPath() {
  if (compoundTarget != DefaultCompoundTarget) return false;
  if (GetSetState().switches[kSwitchTalk] && assignmentEcho) return false;
  if (Regs.sp - StackBottom <= 2) return false;  // the handler pushes two cells
  if (NamesMayBeFields() && SelectedFieldCell(OperandWord(1))) return false;  // the field's value comes first
  VarType* variable = DefaultCompoundTarget(OperandWord(1));
  if (variable && variable->type == kTypeIndirect) variable = variable->Ptr<VarType>(0);
  if (!variable || variable->sysvar || (variable->flags & kCellWatched)) return false;
  if (variable->type == kTypeString) {
    if (!AppendInPlace(*variable, Regs.sp[0])) return false;
    Regs.sp->Release();
    ++Regs.sp;
    EndNameAdd();
    return true;
  }
  if (variable->type != kTypeInteger || Regs.sp[0].type != kTypeInteger) return false;
  const int64_t a = variable->Int(), b = Regs.sp[0].Int();
  CVar sum = TempCell();
  SetWideInteger(sum, OperandWord(2) != 0 ? a - b : a + b);
  variable->CopyValueFrom(sum);
  ++Regs.sp;
  EndNameAdd();
  return true;
}

namespace {

// ---- handlers ----

template <bool (*Accept)(int)>
void RelationalHandler() {
  const int r = CompareTopValues((GetSetState().switches[kSetExact] != 0));
  VmPushLogical(Accept(r));
}

bool IsLess(int r) { return r < 0; }
bool IsLessOrEqual(int r) { return r <= 0; }
bool IsGreater(int r) { return r > 0 && r != kCompareIncomparable; }
bool IsGreaterOrEqual(int r) { return r >= 0 && r != kCompareIncomparable; }
bool IsEqual(int r) { return r == 0; }
bool IsDifferent(int r) { return r != 0; }

void ExactEqualHandler() {
  const int r = CompareTopValues(true);
  VmPushLogical(r == 0);
}

// Opcodes 441 and 442: the left operand of .OR. / .AND. decides; when it
// does, it stays as the result and the right operand is jumped over.
void ShortCircuit(bool jumpWhen) {
  NullValueFlag = 0;
  const bool value = ValueToLogical(Regs.sp[0]) != 0;
  const uint16_t* next;
  if (value == jumpWhen) {
    const auto* block = Regs.codeBlock;
    next = reinterpret_cast<const uint16_t*>(block->code + OperandWord(1));
  } else {
    VmDrop();
    next = Regs.pc + GetOpcodeInfo(Regs.pc[0]).Length();
  }
  // Inside an expression: the statement's restart point stays where it is.
  const uint16_t* from = Regs.pc;
  Regs.pc = next;
  JumpPoint(from, next);
}

void JumpIfTrueHandler() { ShortCircuit(true); }
void JumpIfFalseHandler() { ShortCircuit(false); }

void NotHandler() {
  CVar& top = Regs.sp[0];
  NullValueFlag = 0;
  const int value = ValueToLogical(top);
  if (NullValueFlag)
    ValueMakeNull(top);
  else
    top.SetLogical(!value);
}

void ContainedInHandler() {
  NullValueFlag = 0;
  bool null = false;
  for (CVar* c : {Regs.sp + 1, Regs.sp}) {
    if (!c->IsField() && IsNullKind(*c))
      null = true;
    else
      ValueCoerceToString(*c);
  }
  bool found = false;
  if (!null && !NullValueFlag) {
    const std::u16string_view pattern = PlainText(Regs.sp[1]), text = PlainText(Regs.sp[0]);
    found = SearchText(pattern.data(), pattern.size(), text.data(), text.size(), false) != nullptr;
  }
  VmDrop();
  VmDrop();
  VmPushLogical(found);
}

void NegateHandler() {
  CVar& top = Regs.sp[0];
  LoadFieldCell(top);
  switch (top.type) {
    case kTypeInteger:
      if (top.Int() == 0)
        top.SetDouble(0.0);
      else
        SetWideInteger(top, -int64_t(top.Int()));
      return;
    case kTypeNumber:
      top.SetDouble(-top.Num());
      return;
    default:
      if (top.Is(kFlagNumeric) && IsNullKind(top)) return;
      RaiseKindMismatch(kKindNumeric);
  }
}

void PowerHandler() { PowerTop(); }
void AddHandler() { AddTop(); }
void SubtractHandler() { SubtractTop(); }
void DivideHandler() { DivideTop(false); }
void MultiplyHandler() { MultiplyTop(); }
void ModulusHandler() { ModulusTop(); }
void CompoundDivide() { DivideTop(true); }

void AddAssignHandler() { CompoundOnReference(AddTop); }
void SubtractAssignHandler() { CompoundOnReference(SubtractTop); }
void DivideAssignHandler() { CompoundNumeric(CompoundDivide); }
void MultiplyAssignHandler() { CompoundNumeric(MultiplyTop); }
void ModulusAssignHandler() { CompoundNumeric(ModulusTop); }
void PreIncrementHandler() { Increment(false); }
void PostIncrementHandler() { Increment(true); }

// Handlers by opcode.
struct HandlerRow {
  Opcode op;
  OpcodeHandler handler;
};
// clang-format off
const HandlerRow kOperatorHandlers[] = {
  // opcode                 handler
  {OP_JUMP_IF_TRUE_EXPR,    JumpIfTrueHandler},                    // 441
  {OP_JUMP_IF_FALSE_EXPR,   JumpIfFalseHandler},                   // 442
  {OP_NOT,                  NotHandler},                           // 443
  {OP_GREATER,              RelationalHandler<IsGreater>},         // 445
  {OP_LESS,                 RelationalHandler<IsLess>},            // 446
  {OP_GREATER_EQUAL,        RelationalHandler<IsGreaterOrEqual>},  // 447
  {OP_LESS_EQUAL,           RelationalHandler<IsLessOrEqual>},     // 448
  {OP_EXACT_EQUAL,          ExactEqualHandler},                    // 449
  {OP_NOT_EQUAL,            RelationalHandler<IsDifferent>},       // 450
  {OP_CONTAINED_IN,         ContainedInHandler},                   // 451
  {OP_EQUAL,                RelationalHandler<IsEqual>},           // 452
  {OP_NEGATE,               NegateHandler},                        // 453
  {OP_POWER,                PowerHandler},                         // 454
  {OP_ADD,                  AddHandler},                           // 455
  {OP_SUBTRACT,             SubtractHandler},                      // 456
  {OP_DIVIDE,               DivideHandler},                        // 457
  {OP_MULTIPLY,             MultiplyHandler},                      // 458
  {OP_MODULUS,              ModulusHandler},                       // 459
  {OP_ADD_ASSIGN,           AddAssignHandler},                     // 460
  {OP_SUBTRACT_ASSIGN,      SubtractAssignHandler},                // 461
  {OP_DIVIDE_ASSIGN,        DivideAssignHandler},                  // 462
  {OP_MULTIPLY_ASSIGN,      MultiplyAssignHandler},                // 463
  {OP_MODULUS_ASSIGN,       ModulusAssignHandler},                 // 464
  {OP_PRE_INCREMENT,        PreIncrementHandler},                  // 465
  {OP_POST_INCREMENT,       PostIncrementHandler},                 // 466
  {OP_NAME_ADD_EXPR,        NameAddExpression},                    // 468
};
// clang-format on

}  // namespace

ConditionTextRuleScope::ConditionTextRuleScope(ConditionTextRule rule) : rule_(rule), outer_(activeTextRule) {
  activeTextRule = &rule_;
}
ConditionTextRuleScope::~ConditionTextRuleScope() { activeTextRule = outer_; }

int CompareTextsForRelation(std::u16string_view left, std::u16string_view right, bool exact) {
  // The current language driver's string comparison decides.
  const int order = LocaleCompareText(left, right, exact);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int CompareTopValues(bool exact) {
  // Both operands go, whatever the comparison meets.
  struct DropOperands {
    CVar* mark;
    ~DropOperands() {
      while (Regs.sp < mark) VmDrop();
    }
  } drop{Regs.sp + 2};
  return CompareOperandCells(Regs.sp[1], Regs.sp[0], exact);
}

int CompareValues(const VarType& left, const VarType& right, bool exact) {
  CVar l = OwnedCopy(left), r = OwnedCopy(right);
  struct ReleaseBoth {
    CVar& a;
    CVar& b;
    ~ReleaseBoth() {
      a.Release();
      b.Release();
    }
  } release{l, r};
  return CompareOperandCells(l, r, exact);
}

void SetCompoundTargetResolver(CompoundTargetResolver resolver) {
  compoundTarget = resolver ? resolver : DefaultCompoundTarget;
  RefreshCompoundAssignmentHooked();
}

void SetCompoundAssignmentEcho(AssignmentEchoHook hook) { assignmentEcho = hook; }

void RegisterOperatorHandlers() {
  for (const HandlerRow& row : kOperatorHandlers) RegisterOpcodeHandler(row.op, row.handler);
}

}  // namespace vorn
