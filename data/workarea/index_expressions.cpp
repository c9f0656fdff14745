#include "data/workarea/index_expressions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/engine/field_cells.h"
#include "data/engine/vxe_engine.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/compiler/codegen.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/text_utils.h"
#include "vxe/dbf_format.h"
#include "host/os/packed_decimal.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

constexpr uint32_t kCompileMode = 8;
constexpr int32_t kBlankDay = 0x7FFFFFFF;

// The program's private state of one expression object.
struct ExpressionState {
  std::u16string text;
  std::string languageDriver;
  std::vector<uint8_t> code;  // the compiled expression (8 KB, code up, literals down)
  uint32_t traits = 0, codeLength = 0;
  std::vector<vxe::FieldDesc> fields;
  uint16_t keyType = 0, keyLength = 0;
  bool bcd = false;
  IndexCallbackContext context;  // as it was when the object was made
  // A key made without a work area (below): its parts, empty otherwise.
  struct Part {
    char kind = 'C';  // C a character field, S STR(numeric), D DTOS(date)
    uint16_t offset = 0, width = 0;
  };
  std::vector<Part> parts;
  bool onRowset = false;  // made for a rowset in no work area: evaluated on its records
};

// A key expression joined only of character fields, STR(integer field) and
// DTOS(date field) ("NAME+STR(AGE)+DTOS(BORN)", the key a create or a
// restructure builds for several key fields) is made from the record bytes
// when no work area has the table: the same bytes the expression gives
// where one has it. False for every other expression.
bool PlanFieldKey(ExpressionState& s) {
  std::vector<ExpressionState::Part> parts;
  uint32_t length = 0;
  const std::u16string& text = s.text;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t plus = text.find(u'+', at);
    const size_t end = plus == std::u16string::npos ? text.size() : plus;
    std::u16string item = text.substr(at, end - at);
    const size_t a = item.find_first_not_of(u' '), b = item.find_last_not_of(u' ');
    if (a == std::u16string::npos) return false;
    item = item.substr(a, b - a + 1);
    for (char16_t& c : item) c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    char kind = 'C';
    for (const auto& [name, k] : {std::pair{u"STR(", 'S'}, std::pair{u"DTOS(", 'D'}}) {
      const std::u16string_view prefix(name);
      if (item.size() > prefix.size() + 1 && item.compare(0, prefix.size(), prefix) == 0 && item.back() == u')') {
        item = item.substr(prefix.size(), item.size() - prefix.size() - 1);
        const size_t c = item.find_first_not_of(u' '), d = item.find_last_not_of(u' ');
        item = c == std::u16string::npos ? std::u16string() : item.substr(c, d - c + 1);
        kind = k;
      }
    }
    const vxe::FieldDesc* field = nullptr;
    for (const vxe::FieldDesc& f : s.fields)
      if (EqualsNoCase(CurrentToWide(f.name), item)) field = &f;
    if (!field) return false;
    const vxe::DbfFieldType* t = vxe::DbfFieldTypeOfNative(field->type);
    const char letter = t ? t->letter : 0;
    ExpressionState::Part part;
    part.kind = kind;
    part.offset = field->offset;
    part.width = static_cast<uint16_t>(field->units1);
    if (kind == 'C' && letter != 'C') return false;
    if (kind == 'S' && (letter != 'N' || field->units2 != 0 || field->units1 > 10)) return false;
    if (kind == 'D' && letter != 'D') return false;
    length += kind == 'S' ? 10u : kind == 'D' ? 8u : part.width;
    parts.push_back(part);
    if (plus == std::u16string::npos) break;
    at = plus + 1;
  }
  if (parts.empty() || length == 0 || length > 240) return false;
  s.parts = std::move(parts);
  s.keyType = vxe::kKeyChar;
  s.keyLength = static_cast<uint16_t>(length);
  return true;
}

void MakeFieldKey(const ExpressionState& s, const uint8_t* record, uint8_t* key) {
  for (const ExpressionState::Part& p : s.parts) {
    const char* field = reinterpret_cast<const char*>(record + p.offset);
    if (p.kind == 'C') {
      std::memcpy(key, field, p.width);
      key += p.width;
    } else if (p.kind == 'D') {
      std::memcpy(key, field, 8);
      key += 8;
    } else {
      // The value as STR shows it: ten places, right-aligned, no decimals.
      const long long value = std::strtoll(std::string(field, p.width).c_str(), nullptr, 10);
      char text[32];
      std::snprintf(text, sizeof text, "%10lld", value);
      std::memcpy(key, text, 10);
      key += 10;
    }
  }
}

int& LiveObjects() {
  static int n = 0;
  return n;
}

ExpressionState& StateOf(vxe::ExpObj* object) { return *static_cast<ExpressionState*>(object->state); }

// Runs the compiled expression: the result cell, or null with an error pending.
CVar* Run(ExpressionState& s) {
  if (!(s.traits & kTraitsNeedingFullRun)) return EvaluateCompiledExpression(s.code.data(), kNestedBufferSize, 0);
  SaveAndRestore<CodeGenState> savedGen(CodeGen());
  SaveAndRestore<CompilerState> savedCompiler(Compiler());
  return RunCodeObject(s.code.data(), kNestedBufferSize, s.codeLength, kRunQuietErrors);
}

// The work area of a driver is selected while its key is made, and the
// selection before it comes back on every way out.
class AreaScope {
 public:
  explicit AreaScope(CFenwaDriver& driver) : before_(CurrentWorkAreaSet().Selected()) {
    if (driver.WorkAreaNumber() != before_) CurrentWorkAreaSet().Select(driver.WorkAreaNumber());
  }
  ~AreaScope() {
    if (CurrentWorkAreaSet().Selected() != before_) CurrentWorkAreaSet().Select(before_);
  }
  AreaScope(const AreaScope&) = delete;
  AreaScope& operator=(const AreaScope&) = delete;

 private:
  int before_;
};

// The key type and length of a probe result; false for kinds no key takes.
bool KeyShape(const VarType& v, bool bcd, uint16_t& type, uint16_t& length) {
  switch (v.type) {
    case kTypeString: case kTypeNullString: type = vxe::kKeyChar; length = static_cast<uint16_t>(v.type == kTypeString ? v.Len() : 0); break;
    case kTypeStringObject: type = vxe::kKeyChar; length = static_cast<uint16_t>(ValueCharLength(v)); break;
    case 25: type = vxe::kKeyChar; length = FieldCell::Width(v); break;
    case kTypeInteger: case kTypeNumber: case kTypeNullInteger: case kTypeNullNumber:
      type = bcd ? vxe::kKeyBcd : vxe::kKeyNumber; length = bcd ? 12 : 8; break;
    case 21: case 22: type = bcd ? vxe::kKeyBcd : vxe::kKeyNumericField; length = bcd ? 12 : 8; break;
    case kTypeLogical: case kTypeNullLogical: case 23: type = vxe::kKeyLogical; length = 1; break;
    case kTypeDate: case kTypeNullDate: case 24: type = vxe::kKeyDate; length = 8; break;
    case kTypeTime: case kTypeNullTime: case 29: type = vxe::kKeyTime; length = 4; break;
    case kTypeDateTime: case kTypeNullDateTime: case 27: type = vxe::kKeyDateTime; length = 8; break;
    case 28: type = vxe::kKeyDouble; length = 8; break;
    default: return false;
  }
  return length > 0 && length <= 240;
}

void PutDouble(uint8_t* key, double d) { std::memcpy(key, &d, 8); }

void PutNumber(uint8_t* key, double d, bool integer, bool bcd) {
  if (!bcd) return PutDouble(key, d);
  PackedDecimal p;
  if (integer) LongToBcd(static_cast<int32_t>(d), p);
  else NumberToBcd(d, p);
  std::memcpy(key, p.data(), 12);
}

// The key of a date-time: day number and milliseconds, each four bytes
// big-endian with the sign bit flipped, so that byte order is time order.
void PutDateTime(uint8_t* key, int32_t day, int32_t ms) {
  vxe::ReverseBytes4(&day, key);
  vxe::ReverseBytes4(&ms, key + 4);
}

// Key bytes of one evaluated value (the record buffer for field results).
void MakeExpressionKey(const uint8_t* record, VarType& v, uint8_t* key, uint16_t length, bool bcd,
                       const CFenwaDriver* driver) {
  const char* field = v.IsField() ? reinterpret_cast<const char*>(record + FieldCell::Offset(v)) : nullptr;
  const uint16_t width = v.IsField() ? FieldCell::Width(v) : 0;
  switch (v.type) {
    case 21: case 22: {
      // The text as the field's value reads it: one that holds no number keys as 0.
      const auto* bytes = reinterpret_cast<const uint8_t*>(field);
      if (bcd) {
        PackedDecimal p;
        ParseDecimalToBcd(vxe::NumberKeyText(bytes, width).c_str(), p);
        std::memcpy(key, p.data(), 12);
      } else {
        double d;
        vxe::ReadNumberText(bytes, width, d);
        PutDouble(key, d);
      }
      return;
    }
    case 23: key[0] = field[0] && std::strchr("TtYy", field[0]) ? 'T' : 'F'; return;
    case kTypeLogical: case kTypeNullLogical: key[0] = v.type == kTypeLogical && ValueToLogical(v) ? 'T' : 'F'; return;
    case 24: {
      double d = 1e100;
      int y = 0, m = 0, day = 0;
      if (std::sscanf(std::string(field, 8).c_str(), "%4d%2d%2d", &y, &m, &day) == 3) {
        vxe::EngineDate date;
        if (vxe::DateEncode(static_cast<uint16_t>(m), static_cast<uint16_t>(day), static_cast<int16_t>(y), date) == 0)
          d = vxe::JulianDayOf(date);
      }
      return PutDouble(key, d);
    }
    case kTypeDate: case kTypeNullDate: {
      const int32_t day = v.type == kTypeDate ? v.Int() : kBlankDay;
      return PutDouble(key, day == kBlankDay ? 1e100 : day);
    }
    case 25:
      std::memset(key, ' ', length);
      std::memcpy(key, field, std::min(width, length));
      return;
    case 27: case 28: std::memcpy(key, field, 8); return;
    case 29: std::memcpy(key, field, 4); return;
    case kTypeInteger: return PutNumber(key, v.Int(), true, bcd);
    case kTypeNumber: return PutNumber(key, v.Num(), false, bcd);
    case kTypeString: case kTypeStringObject: {
      std::memset(key, ' ', length);
      std::string narrow;
      const std::u16string wide(ValueStringPtr(v), ValueCharLength(v));
      if (driver) driver->Rowset().locale.ToEngine(wide, narrow);
      else narrow = WideToCurrent(wide);
      std::memcpy(key, narrow.data(), std::min<size_t>(narrow.size(), length));
      return;
    }
    case kTypeTime: case kTypeNullTime: {
      int32_t t = v.type == kTypeTime ? ValueToTime(v) : -1;
      if (t < 0) t = 0;
      vxe::ReverseBytes4(&t, key);
      return;
    }
    case kTypeDateTime: case kTypeNullDateTime: {
      int32_t parts[2] = {kBlankDay, -1};
      if (v.type == kTypeDateTime) ValueToDateTime(v, parts);
      if (parts[0] == kBlankDay) return PutDouble(key, 1e100);
      return PutDateTime(key, parts[0], parts[1] < 0 ? 0 : parts[1]);
    }
    case kTypeNullInteger:
    case kTypeNullNumber:
      if (bcd) return PutNumber(key, 0, v.type == kTypeNullInteger, true);
      std::memset(key, 0, 8);
      return;
    case kTypeNullString: std::memset(key, ' ', length); return;
    default: return;
  }
}

// The driver an object's keys are made in: its own, while the same table is
// open under its handle; null (and the object dead) otherwise.
CFenwaDriver* LiveDriver(ExpressionState& s) {
  if (s.context.driverHandle < 0) return nullptr;
  CFenwaDriver* d = DriverOfHandle(s.context.driverHandle);
  if (!d || !d->IsOpen() || !EqualsNoCase(d->TableFileName(), s.context.tableFileName)) {
    s.context.driverHandle = -1;
    return nullptr;
  }
  return d;
}

// Evaluates the object for one record of the engine: the result cell or null.
CVar* EvaluateFor(ExpressionState& s, CFenwaDriver& driver, const uint8_t* record, uint32_t recordNo) {
  AreaScope area(driver);
  driver.SetKeyRecord(record, recordNo);
  CVar* result = nullptr;
  try {
    result = Run(s);
  } catch (...) {
    driver.SetKeyRecord(nullptr, 0);
    throw;
  }
  driver.SetKeyRecord(nullptr, 0);
  return result;
}

// Evaluates an object made for a rowset on a record the engine gives (null:
// the rowset's current row): the result cell or null. Only while that
// rowset's engine call runs.
CVar* EvaluateOnRowset(ExpressionState& s, const uint8_t* record, uint32_t recordNo) {
  CVXERowSet* cursor = EngineCallbackContext().rowset;
  if (!cursor) return nullptr;
  CRowset& rowset = cursor->Owner();
  RowsetFieldScope names(rowset);
  if (!record) return Run(s);
  OfferedRecord offered(rowset, const_cast<uint8_t*>(record), recordNo);
  return Run(s);
}

void EndState(vxe::ExpObj* object) {
  delete static_cast<ExpressionState*>(object->state);
  delete object;
  --LiveObjects();
}

}  // namespace

namespace {
// Constant-initialised and never destroyed: every record write reaches it.
union CallbackContextStorage {
  IndexCallbackContext context;
  constexpr CallbackContextStorage() : context() {}
  ~CallbackContextStorage() {}
};
constinit CallbackContextStorage callbackContext;
}  // namespace

IndexCallbackContext& EngineCallbackContext() { return callbackContext.context; }

RowsetKeyScope::RowsetKeyScope(CVXERowSet* rowset) : previous_(callbackContext.context.rowset) {
  callbackContext.context.rowset = rowset;
}
RowsetKeyScope::~RowsetKeyScope() { callbackContext.context.rowset = previous_; }

void SetEngineCallbackDriver(CFenwaDriver* driver, uint16_t flag) {
  IndexCallbackContext& c = EngineCallbackContext();
  c.driver = driver;
  c.flag = flag;
  c.driverHandle = driver ? driver->DriverHandle() : -1;
  // Most calls name the table of the call before (a seek after a seek).
  if (!driver) {
    c.tableFileName.clear();
    return;
  }
  const std::u16string& name = driver->TableFileName();
  if (c.tableFileName.size() != name.size() ||
      std::memcmp(c.tableFileName.data(), name.data(), name.size() * sizeof(char16_t)) != 0)
    c.tableFileName = name;
}

uint16_t FenwaIndexExpressionCB(uint16_t type, uintptr_t clientData, vxe::IndexCallbackInfo* info) {
  // While the engine layer opens a table, no expression is evaluated: the
  // engine checks the keys later.
  if (Engine().tableOpenInProgress[1]) return 2;
  if (type == vxe::kCbIndexBuffers) return 0;
  if (type != vxe::kCbIndexObject || !info) return 0;
  const IndexCallbackContext& context = *reinterpret_cast<const IndexCallbackContext*>(clientData);
  auto* object = new vxe::ExpObj{FenwaIndexObjectKeyGenCB,   FenwaIndexObjectRecFilterCB, FenwaIndexObjectKeyInfoCB,
                                 FenwaIndexObjectExprEqualCB, FenwaIndexObjectSetExactCB,  FenwaIndexObjectGetExactCB,
                                 FenwaIndexObjectKeyEndCB,    nullptr};
  auto* state = new ExpressionState;
  object->state = state;
  ++LiveObjects();
  info->object = object;
  state->text = CurrentToWide(info->expression);
  state->languageDriver = info->languageDriver;
  state->fields = std::move(info->fields);
  state->bcd = (info->flags & 0x7F) != 0;
  state->context = context;
  CFenwaDriver* driver = LiveDriver(*state);
  // Keys are made in the work area of an open table, of its fields alone,
  // or on the records of the rowset that writes them.
  const bool inArea = driver && driver->WorkAreaNumber() < CWorkAreaContext::kAreaCount;
  if (!inArea) {
    if (PlanFieldKey(*state)) {
      info->keyType = state->keyType;
      info->keyLength = state->keyLength;
      return 0;
    }
    if (!context.rowset) return 2;
    state->onRowset = true;
  }
  state->code.assign(kNestedBufferSize, ' ');
  const CompiledText compiled = CompileExpressionText(state->text, state->code.data(), kCompileMode, false);
  if (!compiled.ok) {
    info->object = nullptr;
    EndState(object);
    return 2;
  }
  state->traits = compiled.traits;
  state->codeLength = compiled.codeLength;
  CVar* result = nullptr;
  if (state->onRowset) {
    SaveAndRestore<int> probe(KeyProbeMode(), 1);
    result = EvaluateOnRowset(*state, nullptr, 0);
  } else {
    SaveAndRestore<int> probe(KeyProbeMode(), 1);
    AreaScope area(*driver);
    result = Run(*state);
  }
  if (!result) {
    info->object = nullptr;
    EndState(object);
    return 2;
  }
  const bool shaped = KeyShape(*result, state->bcd, state->keyType, state->keyLength);
  result->Release();
  // An unsupported kind is refused; the object stays for the engine to end.
  if (!shaped) return 2;
  info->keyType = state->keyType;
  info->keyLength = state->keyLength;
  return 0;
}

uint16_t FenwaIndexObjectKeyGenCB(vxe::ExpObj* object, const uint8_t* record, uint32_t recordNo, uint8_t* key) {
  ExpressionState& s = StateOf(object);
  if (!s.parts.empty()) {
    MakeFieldKey(s, record, key);
    return 0;
  }
  CFenwaDriver* driver = s.onRowset ? nullptr : LiveDriver(s);
  if (!driver && !s.onRowset) return 2;
  CVar* result = driver ? EvaluateFor(s, *driver, record, recordNo) : EvaluateOnRowset(s, record, recordNo);
  if (!result) return 2;
  MakeExpressionKey(record, *result, key, s.keyLength, s.keyType == vxe::kKeyBcd, driver);
  result->Release();
  return 0;
}

uint16_t FenwaIndexObjectRecFilterCB(vxe::ExpObj* object, const uint8_t* record, uint32_t recordNo,
                                     uint32_t* result) {
  ExpressionState& s = StateOf(object);
  // A condition that cannot be evaluated rejects the record: a refused key
  // never adds a record to a conditional index.
  *result = 0;
  CFenwaDriver* driver = s.onRowset ? nullptr : LiveDriver(s);
  if (!driver && !s.onRowset) return 0;
  CVar* value = driver ? EvaluateFor(s, *driver, record, recordNo) : EvaluateOnRowset(s, record, recordNo);
  if (!value) return 0;
  uint8_t key = 'F';
  if (value->type == kTypeLogical || value->type == 23) MakeExpressionKey(record, *value, &key, 1, false, driver);
  value->Release();
  *result = key == 'T' ? 1 : 0;
  return 0;
}

uint16_t FenwaIndexObjectKeyInfoCB(vxe::ExpObj* object, uint16_t* keyType, uint16_t* keyLength, uint32_t*, uint32_t*) {
  *keyType = StateOf(object).keyType;
  *keyLength = StateOf(object).keyLength;
  return 0;
}

uint16_t FenwaIndexObjectExprEqualCB(vxe::ExpObj* object, const char* text) {
  const std::u16string other = CurrentToWide(text ? text : "");
  return static_cast<uint16_t>(ExpressionTextsEqual(StateOf(object).text, other));
}

uint16_t FenwaIndexObjectSetExactCB(vxe::ExpObj*, uint32_t, uint16_t) { return 0; }
uint16_t FenwaIndexObjectGetExactCB(vxe::ExpObj*, uint32_t, uint16_t*) { return 0; }

uint16_t FenwaIndexObjectKeyEndCB(vxe::ExpObj* object) {
  if (object) EndState(object);
  return 0;
}

int ExpressionTextsEqual(std::u16string_view a, std::u16string_view b) {
  std::vector<uint8_t> first(kNestedBufferSize, ' '), second(kNestedBufferSize, ' ');
  const CompiledText x = CompileExpressionText(a, first.data(), kCompileMode, false);
  if (!x.ok) return 0;
  const CompiledText y = CompileExpressionText(b, second.data(), kCompileMode, false);
  if (!y.ok) return 0;
  if (x.codeLength != y.codeLength || x.literalSize != y.literalSize) return 0;
  if (std::memcmp(first.data(), second.data(), x.codeLength) != 0) return 0;
  return std::memcmp(first.data() + kNestedBufferSize - x.literalSize, second.data() + kNestedBufferSize - y.literalSize,
                     x.literalSize) == 0 ? 1 : 0;
}

int LiveExpressionObjects() { return LiveObjects(); }

namespace {

// The expression tags of a table the engine has rebuilt (ALTER TABLE, a
// TableDef's restructure): the new table is opened for the moment in the
// internal work area, where its keys are evaluated as INDEX ON evaluates
// them. A key that fails leaves its error pending with the engine's result.
vxe::Result BuildExpressionTags(vxe::DatabaseHandle db, const std::string& path,
                                const std::vector<vxe::IndexDesc>& tags) {
  constexpr int area = CWorkAreaContext::kInternalArea;
  if (CurrentWorkAreaSet().DriverOf(area)) return vxe::kTableInUse;
  TableOpenRequest request;
  request.tableName = CurrentToWide(path);
  UseTable(area, request, kOpenExclusive | kOpenNoAlias | kOpenNoNotify, -1);
  struct Close {
    ~Close() {
      SetEngineCallbackDriver(nullptr, 0);
      CloseWorkArea(area);
    }
  } close;
  CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(area);
  for (const vxe::IndexDesc& d : tags) {
    SetEngineCallbackDriver(driver, kCallbackIndexOn);
    Errors().current = 0;
    if (const vxe::Result r = vxe::AddIndex(db, driver->EngineCursor(), d)) return r;
  }
  return 0;
}

}  // namespace

void RegisterIndexExpressionCallbacks() {
  vxe::RegisterIndexExpressionCallback(FenwaIndexExpressionCB, reinterpret_cast<uintptr_t>(&EngineCallbackContext()));
  vxe::RegisterExpressionTagBuilder(BuildExpressionTags);
}

}  // namespace vorn::data
