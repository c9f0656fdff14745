#include "data/engine/vxe_query.h"

#include <cstring>

#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/odbc/odbc_query.h"
#include "engine/interp/errors.h"
#include "engine/objects/assoc_array.h"
#include "vxe/cursor.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorNoParameterValue = 378;
constexpr unsigned kErrorParameterType = 188;
constexpr int kIidIndexOfParams = 57;

}  // namespace

bool QueryParameterValue(CQuery& query, const std::u16string& name, CVar& out) {
  auto* index = static_cast<IIndex*>(query.Params() ? query.Params()->QueryInterface(kIidIndexOfParams) : nullptr);
  if (!index) return false;
  CVar key;
  key.MakeEmpty();
  key.SetString(name);
  const VarType* keys[] = {&key};
  uint32_t id = 0;
  const bool found = index->IndexIdOfKey(1, keys, &id, 0);
  key.Release();
  if (!found) return false;
  index->IndexGetValue(id, out);
  return true;
}

CVXEQuery::~CVXEQuery() = default;

void CVXEQuery::ReleaseStatement(CQuery& query) {
  if (query.handle) {
    vxe::StatementHandle h = static_cast<vxe::StatementHandle>(query.handle);
    vxe::FreeStatement(h);
    query.handle = 0;
  }
}

void CVXEQuery::Prepare(CQuery& query) {
  ReleaseStatement(query);
  if (!database_.handle) RaiseError(241);
  vxe::StatementHandle statement = 0;
  if (const Result r = vxe::AllocStatement(database_.handle, vxe::kQueryLanguageSql, statement)) EngineCheck(r, true);
  query.handle = static_cast<int32_t>(statement);
  try {
    auto set = [&](uint32_t id, int64_t value) {
      if (const Result r = vxe::SetStatementProp(statement, id, vxe::PropValue{value})) EngineCheck(r, true);
    };
    // A live answer is the base table under a record-number filter: its
    // records can be edited and written back.
    set(vxe::kStmtAnswerKind, query.requestLive ? 1 : 2);
    if (query.unidirectional) set(vxe::kStmtUnidirectional, 1);
    if (query.constrained) set(vxe::kStmtConstrained, 1);
    set(vxe::kStmtFieldOrigins, 1);
    std::string text;
    if (const Result r = WideToEngineForDatabase(database_.handle, query.workingSql, text)) EngineCheck(r, true);
    if (const Result r = vxe::Prepare(statement, text)) EngineCheck(r, true);
  } catch (...) {
    ReleaseStatement(query);
    throw;
  }
}

void CVXEQuery::PrepareProcedure(CQuery& query) {
  vxe::StatementHandle statement = 0;
  std::string name;
  WideToEngineForDatabase(database_.handle, query.procedureName, name);
  if (const Result r = vxe::PrepareProcedure(database_.handle, name, statement)) EngineCheck(r, true);
  query.handle = static_cast<int32_t>(statement);
}

void CVXEQuery::BindParams(CQuery& query) {
  const std::vector<std::u16string>& names = query.ParamNames();
  if (names.empty() || !query.handle) return;
  if (!query.Params()) RaiseErrorArg(kErrorNoParameterValue, names.front());
  std::vector<vxe::ParamDesc> descs(names.size());
  std::vector<CVar> values(names.size());
  struct Release {
    std::vector<CVar>& values;
    ~Release() {
      for (CVar& v : values) v.Release();
    }
  } release{values};
  // The layout first: a 32-bit null indicator after each value.
  uint16_t offset = 0;
  longTexts_.clear();
  for (size_t i = 0; i < names.size(); ++i) {
    CVar& value = values[i];
    value.MakeEmpty();
    if (!QueryParameterValue(query, names[i], value) || value.type == kTypeNull)
      RaiseErrorArg(kErrorNoParameterValue, names[i]);
    vxe::ParamDesc& d = descs[i];
    d.number = static_cast<uint16_t>(i + 1);
    switch (value.type) {
      case kTypeInteger: case kTypeNullInteger: d.type = vxe::kParamInt32; d.length = 4; break;
      case kTypeNumber: case kTypeNullNumber: d.type = vxe::kParamDouble; d.length = 8; break;
      case kTypeLogical: case kTypeNullLogical: d.type = vxe::kParamLogical; d.length = 4; break;
      case kTypeDate: case kTypeNullDate: d.type = vxe::kParamDate; d.length = 4; break;
      case kTypeTime: case kTypeNullTime: d.type = vxe::kParamTime; d.length = 4; break;
      case kTypeDateTime: case kTypeDateObject: case kTypeNullDateTime:
        d.type = vxe::kParamTimeStamp;
        d.length = 8;
        break;
      case kTypeString: case kTypeStringObject: case kTypeNullString: {
        d.type = vxe::kParamString;
        std::string text;
        if (value.type != kTypeNullString) {
          std::u16string wide(value.View());
          while (!wide.empty() && wide.back() == u' ') wide.pop_back();
          if (const Result r = WideToEngineForDatabase(database_.handle, wide, text)) EngineCheck(r, true);
        }
        d.width = static_cast<uint16_t>(std::min<size_t>(text.size(), 0xFFFF));
        // Up to 255 bytes with the terminator in the record; longer texts by address.
        d.length = text.size() <= 255 ? static_cast<uint16_t>(text.size() + 1) : vxe::kLongTextSlot;
        longTexts_.push_back(std::move(text));
        break;
      }
      default: RaiseError(kErrorParameterType);
    }
    d.offset = offset;
    d.nullOffset = static_cast<uint16_t>(offset + d.length + 1);
    offset = static_cast<uint16_t>(offset + d.length + 5);
  }
  record_.assign(offset, 0);
  size_t text = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const CVar& value = values[i];
    const vxe::ParamDesc& d = descs[i];
    const bool null = value.type >= kTypeNullInteger && value.type <= kTypeNullDateTime;
    const int32_t indicator = null ? -1 : 1;
    std::memcpy(record_.data() + d.nullOffset, &indicator, 4);
    uint8_t* at = record_.data() + d.offset;
    if (d.type == vxe::kParamString) {
      const std::string& t = longTexts_[text++];
      if (null) continue;
      if (d.length == vxe::kLongTextSlot) {
        const char* address = t.c_str();
        std::memcpy(at, &address, sizeof address);
      } else {
        std::memcpy(at, t.c_str(), t.size() + 1);
      }
      continue;
    }
    if (null) continue;
    switch (d.type) {
      case vxe::kParamInt32: case vxe::kParamLogical: case vxe::kParamTime: {
        const int32_t v = value.type == kTypeLogical ? (value.Int() ? 1 : 0) : value.Int();
        std::memcpy(at, &v, 4);
        break;
      }
      case vxe::kParamDouble: {
        const double v = value.Num();
        std::memcpy(at, &v, 8);
        break;
      }
      case vxe::kParamDate: {
        const int32_t v = vxe::DateOfJulianDay(value.Int()).days;
        std::memcpy(at, &v, 4);
        break;
      }
      case vxe::kParamTimeStamp: {
        vxe::EngineTimeStamp stamp;
        vxe::TimeStampEncode(vxe::DateOfJulianDay(value.Int()), value.type == kTypeDateTime ? value.Word(1) : 0,
                             stamp);
        std::memcpy(at, &stamp.ms, 8);
        break;
      }
      default: break;
    }
  }
  const Result r = vxe::BindParams(static_cast<vxe::StatementHandle>(query.handle), static_cast<uint16_t>(names.size()),
                                   descs.data(), record_.data());
  if (r) EngineCheck(r, true);
}

void CVXEQuery::Execute(CQuery& query) {
  if (!query.handle) Prepare(query);
  vxe::CursorHandle answer = 0;
  if (const Result r = vxe::Execute(static_cast<vxe::StatementHandle>(query.handle), &answer)) EngineCheck(r, true);
  // A query with parameters keeps its statement for the next execution.
  if (query.ParamNames().empty()) ReleaseStatement(query);
  if (!answer) return;
  // How an update finds its row: updateWhere 1 asks for every field, 2 for the changed ones.
  const int64_t mode = query.updateWhere == 1 ? 2 : query.updateWhere == 2 ? 1 : 0;
  if (const Result r = vxe::SetCursorProp(answer, vxe::kCursorUpdateMode, vxe::PropValue{mode}); r && r != vxe::kNotSupported) {
    vxe::CloseCursor(answer);
    EngineCheck(r, true);
  }
  ActivateQueryRowset(query, answer);
}

void CVXEQuery::Unprepare(CQuery& query) { ReleaseStatement(query); }

ISqlStatement* MakeEngineStatement(CDatabase& database) {
  if (database.kind == kKindOdbc) return new CODBCQuery(database);
  return database.IsLocal() ? new CVXEQuery(database) : nullptr;
}

}  // namespace vorn::data
