/*
 * Lists, creates and drops referential integrity rules between the tables of a database, and
 * reports their fields and indexes. The methods open the tables they need for themselves and let
 * CursorCloser close them. Changes to rules travel as one IntegrityChange inside a restructure of
 * the rule's first table. ReadRules also collects the table names that RuleNames hands out, so it
 * has to run first. The table type chosen in the constructor steers how names are opened and which
 * parts of a rule apply. NewIntegrityObject picks the implementation for a database.
 */
#include "data/engine/integrity.h"

#include <algorithm>

#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/sql_integrity.h"
#include "data/engine/sql_message.h"
#include "data/engine/vxe_database.h"
#include "data/workarea/session_security.h"
#include "platform/file_kinds.h"
#include "vxe/index.h"
#include "vxe/restructure.h"
#include "vxe/vxe.h"

namespace vorn::data {

namespace {

constexpr size_t kRuleNameBytes = 31;
constexpr size_t kIndexNameCharacters = 25;

// Owns one cursor until the end of its scope. Handle 0 means none, so the result of a failed
// OpenForReading can be wrapped directly.
struct CursorCloser {
  vxe::CursorHandle h = 0;
  ~CursorCloser() {
    if (h) vxe::CloseCursor(h);
  }
};

// Only the last part of the path is searched, so a dot in a directory name does not count.
bool HasExtension(std::u16string_view name) { return FileNamePart(name).find(u'.') != std::u16string::npos; }

std::vector<vxe::FieldDesc> FieldsOf(vxe::CursorHandle c) {
  std::vector<vxe::FieldDesc> fields;
  // A failed read gives an empty list, for which FieldName returns empty names.
  if (vxe::GetFieldDescs(c, fields) != 0) fields.clear();
  return fields;
}

std::u16string FieldName(DatabaseHandle db, const std::vector<vxe::FieldDesc>& fields, uint16_t number) {
  std::u16string name;
  // Field numbers are 1-based here; 0 or a number past the end gives an empty name.
  if (number >= 1 && number <= fields.size()) EngineToWideForDatabase(db, fields[number - 1u].name, name);
  return name;
}

std::vector<vxe::IndexDesc> IndexesOf(vxe::CursorHandle c) {
  std::vector<vxe::IndexDesc> indexes;
  const uint16_t count = vxe::IndexCount(c);
  // The engine numbers indexes from 1. One whose description cannot be read is left out.
  for (uint16_t i = 1; i <= count; ++i) {
    vxe::IndexDesc x;
    if (vxe::GetIndexDesc(c, i, x) == 0) indexes.push_back(std::move(x));
  }
  return indexes;
}

// The 1-based numbers of a rule's fields: its numbers when given, else its
// names looked up among the table's fields (0 for a name it lacks).
std::vector<uint16_t> NumbersOf(DatabaseHandle db, const std::vector<int16_t>& numbers,
                                const std::vector<std::u16string>& names, const std::vector<vxe::FieldDesc>& fields) {
  std::vector<uint16_t> out;
  if (!numbers.empty()) {
    // A rule holds 0-based numbers and the engine wants 1-based ones: {0, 2} becomes {1, 3}.
    for (int16_t n : numbers) out.push_back(static_cast<uint16_t>(n + 1));
    return out;
  }
  for (const std::u16string& name : names) {
    uint16_t found = 0;
    for (size_t i = 0; i < fields.size() && !found; ++i) {
      if (EqualsNoCase(FieldName(db, fields, static_cast<uint16_t>(i + 1)), name)) found = static_cast<uint16_t>(i + 1);
    }
    out.push_back(found);
  }
  return out;
}

// The rule name as the engine keeps it: at most 31 bytes of the table's set.
std::string EngineRuleName(DatabaseHandle db, std::u16string_view name) {
  std::string narrow;
  if (WideToEngineForDatabase(db, name, narrow) != 0) narrow = WideToCurrent(name);
  // The cut comes after the conversion because the limit is in bytes. CreateRule and DropRule both
  // name rules through this function, so a long name is shortened the same way each time.
  if (narrow.size() > kRuleNameBytes) narrow.resize(kRuleNameBytes);
  return narrow;
}

}  // namespace

CQuelmIntegrity::CQuelmIntegrity(CDatabase& database) : database_(&database) {
  tableType_ = database.defaultTableTypeCode == 2 ? u"CANTRIX" : u"TAZRA";
}

CQuelmIntegrity::~CQuelmIntegrity() = default;

ISupports* CQuelmIntegrity::QueryInterface(int id) {
  return id == kIidIntegrity ? static_cast<IIntegrity*>(this) : nullptr;
}

bool CQuelmIntegrity::IsCantrix() { return EqualsNoCase(tableType_, u"CANTRIX"); }
bool CQuelmIntegrity::IsTazra() { return EqualsNoCase(tableType_, u"TAZRA"); }

// Returns 0 when the table cannot be opened, without raising; the engine's result goes to `result`
// when one is asked for. The caller must close the cursor. A name with its own extension is opened
// without a type, so tableType_ is not imposed on it.
vxe::CursorHandle CQuelmIntegrity::OpenForReading(std::u16string_view table, Result* result) {
  vxe::CursorHandle c = 0;
  const std::u16string type = HasExtension(table) ? std::u16string() : tableType_;
  const Result r = EngineOpenTable(database_->handle, table, type, true, false, c);
  if (result) *result = r;
  return r == 0 ? c : 0;
}

bool CQuelmIntegrity::ReadRules(std::vector<CIntegrityRule>& rules) {
  tableNames_.clear();
  CVXEDatabase& native = database_->Native();
  // The default driver is switched for the walk and put back after the loop. Code inside the loop
  // should therefore skip a table with `continue` and not return.
  const std::u16string previousType = native.DefaultDriver(u"", false);
  native.DefaultDriver(tableType_, true);
  const DatabaseHandle db = database_->handle;
  std::u16string name;
  bool more = native.FirstTable(1, name);
  const bool anyTable = more;
  if (anyTable) LogonPromptAllowed() = true;
  for (; more; more = native.NextTable(name)) {
    Result opened = 0;
    CursorCloser first{OpenForReading(name, &opened)};
    if (!first.h) {
      // A table that asked for a log-on that was refused: the tables after
      // it are not asked again in this walk.
      if (opened == vxe::kNotAuthorised) LogonPromptAllowed() = false;
      continue;
    }
    vxe::CursorProps props;
    if (vxe::GetCursorProps(first.h, props) != 0) continue;
    // Tables without rules are listed too; those that could not be opened or described are not.
    tableNames_.push_back(name);
    if (props.refCount == 0) continue;
    std::vector<vxe::IntegrityRule> records;
    if (vxe::GetIntegrityRules(first.h, records) != 0) continue;
    const std::vector<vxe::FieldDesc> firstFields = FieldsOf(first.h);
    for (const vxe::IntegrityRule& record : records) {
      if (record.kind != 0) continue;
      CIntegrityRule rule;
      rule.firstTable = name;
      // The other table is kept by its bare upper-case file name, without any path.
      rule.secondTable = UpperWide(FileNamePart(CurrentToWide(record.otherTable)));
      if (IsTazra() && !HasExtension(rule.secondTable)) {
        rule.secondTable += UpperWide(GetFileKindExtension(CurrentTableFileKind(1)));
      }
      // Bit 0 is cascading delete and bit 1 cascading update, so both together give 3. CreateRule
      // reads the same bits.
      rule.actions = (record.cascadeDelete ? 1 : 0) | (record.cascadeUpdate ? 2 : 0);
      for (uint16_t n : record.fields) {
        rule.firstFields.push_back(FieldName(db, firstFields, n));
        // Stored 0-based, the reverse of what NumbersOf does when a rule is written.
        rule.firstNumbers.push_back(static_cast<int16_t>(n - 1));
      }
      CursorCloser second{OpenForReading(rule.secondTable)};
      // A rule whose other table cannot be opened is left out altogether, with the half already
      // filled in.
      if (!second.h) continue;
      const std::vector<vxe::FieldDesc> secondFields = FieldsOf(second.h);
      for (uint16_t n : record.otherFields) {
        rule.secondFields.push_back(FieldName(db, secondFields, n));
        rule.secondNumbers.push_back(static_cast<int16_t>(n - 1));
      }
      if (EngineToWideForDatabase(db, record.name, rule.name) != 0) rule.name = CurrentToWide(record.name);
      if (IsTazra()) {
        // A Tazra rule goes by the tags of its key (the first table may have none).
        rule.firstIndex = record.index - 1;
        rule.secondIndex = record.otherIndex - 1;
        const std::vector<vxe::IndexDesc> tags = IndexesOf(first.h);
        // The test for 0 must come first, since `index - 1` would otherwise fall outside the list.
        if (record.index && record.index <= tags.size()) rule.texts[0] = CurrentToWide(tags[record.index - 1u].tagName);
      }
      rules.push_back(std::move(rule));
    }
  }
  if (anyTable) LogonPromptAllowed() = true;
  native.DefaultDriver(previousType, true);
  return true;
}

// Failures of the engine calls checked here are raised, so a return means that the rule was made.
bool CQuelmIntegrity::CreateRule(const CIntegrityRule& rule) {
  const DatabaseHandle db = database_->handle;
  vxe::RestructureDesc d;
  d.name = WideToCurrent(rule.firstTable);
  d.driverType = WideToCurrent(tableType_);
  vxe::IntegrityChange change;
  // Operation 1 adds a rule; DropRule uses 4.
  change.operation = 1;
  change.rule.name = EngineRuleName(db, rule.name);
  change.rule.otherTable = WideToCurrent(rule.secondTable);
  // Cascading delete is passed on for Tazra tables only; for other types the bit is ignored.
  change.rule.cascadeDelete = IsTazra() && (rule.actions & 1);
  change.rule.cascadeUpdate = (rule.actions & 2) != 0;
  {
    // Both cursors live only in this block. They are closed before the exclusive open and the
    // restructure below, which they could otherwise obstruct.
    CursorCloser first{OpenForReading(rule.firstTable)};
    CursorCloser second{OpenForReading(rule.secondTable)};
    const std::vector<vxe::FieldDesc> firstFields = first.h ? FieldsOf(first.h) : std::vector<vxe::FieldDesc>{};
    const std::vector<vxe::FieldDesc> secondFields = second.h ? FieldsOf(second.h) : std::vector<vxe::FieldDesc>{};
    change.rule.fields = NumbersOf(db, rule.firstNumbers, rule.firstFields, firstFields);
    change.rule.otherFields = NumbersOf(db, rule.secondNumbers, rule.secondFields, secondFields);
  }
  // Both tags are needed. If either index is -1, the rule keeps its field lists.
  if (IsTazra() && rule.firstIndex >= 0 && rule.secondIndex >= 0) {
    // By its two tags: the engine takes the fields from them.
    change.rule.index = static_cast<uint16_t>(rule.firstIndex + 1);
    change.rule.otherIndex = static_cast<uint16_t>(rule.secondIndex + 1);
    change.rule.fields.clear();
    change.rule.otherFields.clear();
  }
  if (rule.findOrMakeIndex) {
    // An index of the second table over exactly the rule's fields, or a
    // new one named after them.
    vxe::OpenTableArgs args;
    args.name = WideToCurrent(rule.secondTable);
    args.driverType = HasExtension(rule.secondTable) ? std::string() : d.driverType;
    args.exclusive = true;
    // This cursor closes at the end of the enclosing block, before the restructure starts.
    CursorCloser second;
    EngineCheck(vxe::OpenTable(db, args, second.h), true);
    bool found = false;
    for (const vxe::IndexDesc& x : IndexesOf(second.h)) {
      // Field order matters: an index over fields 2, 5 does not serve a rule over 5, 2. Expression
      // indexes never match, having no plain field list to compare.
      if (x.expression || x.fieldCount != change.rule.otherFields.size()) continue;
      found = found || std::equal(change.rule.otherFields.begin(), change.rule.otherFields.end(), x.keyFields.begin());
    }
    if (!found) {
      vxe::IndexDesc x;
      std::u16string joined;
      // Fields "CustNo" and "Region" give the tag "CustNoRegion", cut to 25 characters if longer.
      for (const std::u16string& f : rule.secondFields) joined += f;
      if (joined.size() > kIndexNameCharacters) joined.resize(kIndexNameCharacters);
      x.tagName = WideToCurrent(joined);
      // The count is capped at the room in keyFields, so the copy below cannot run past it.
      x.fieldCount = static_cast<uint16_t>(std::min<size_t>(change.rule.otherFields.size(), x.keyFields.size()));
      std::copy_n(change.rule.otherFields.begin(), x.fieldCount, x.keyFields.begin());
      EngineCheck(vxe::AddIndex(db, second.h, x), true);
    }
  }
  d.integrity = {change};
  vxe::RestructuredFiles made;
  EngineCheck(vxe::RestructureTable(db, d, made), true);
  return true;
}

// The rule is found by its name in the first table; its fields and tags are not used.
bool CQuelmIntegrity::DropRule(const CIntegrityRule& rule) {
  vxe::RestructureDesc d;
  d.name = WideToCurrent(rule.firstTable);
  d.driverType = WideToCurrent(tableType_);
  vxe::IntegrityChange change;
  change.operation = 4;
  change.rule.name = EngineRuleName(database_->handle, rule.name);
  d.integrity = {change};
  vxe::RestructuredFiles made;
  const Result r = vxe::RestructureTable(database_->handle, d, made);
  // Unlike in CreateRule, a failure is left pending and reported as false instead of being raised.
  EngineCheck(r, false);
  return r == 0;
}

// The drop comes first, and when it fails nothing is created and the result is false. The two
// steps are separate restructures.
bool CQuelmIntegrity::ReplaceRule(const CIntegrityRule& rule) { return DropRule(rule) && CreateRule(rule); }

// Adds at most one key, that of the first primary index, and does not clear `keys`. A table
// without a primary index still returns true; false means that it could not be opened.
bool CQuelmIntegrity::CandidateKeys(std::u16string_view table, std::vector<CIntegrityKey>& keys) {
  CursorCloser c{OpenForReading(table)};
  if (!c.h) return false;
  const std::vector<vxe::FieldDesc> fields = FieldsOf(c.h);
  for (const vxe::IndexDesc& x : IndexesOf(c.h)) {
    if (!x.primary) continue;
    CIntegrityKey key;
    for (uint16_t k = 0; k < x.fieldCount && k < x.keyFields.size(); ++k) {
      const uint16_t n = x.keyFields[k];
      key.fields.push_back(FieldName(database_->handle, fields, n));
      if (n >= 1 && n <= fields.size()) key.descriptors.push_back(fields[n - 1u]);
    }
    keys.push_back(std::move(key));
    break;
  }
  return true;
}

bool CQuelmIntegrity::FieldNames(std::u16string_view table, std::vector<std::u16string>& names,
                                 std::vector<vxe::FieldDesc>& descriptors) {
  CursorCloser c{OpenForReading(table)};
  if (!c.h) return false;
  const std::vector<vxe::FieldDesc> fields = FieldsOf(c.h);
  for (size_t i = 0; i < fields.size(); ++i) {
    // Both lists grow together, so entries added here at the same place belong to the same field.
    // The name is converted for the database, while the descriptor keeps the engine's own bytes.
    names.push_back(FieldName(database_->handle, fields, static_cast<uint16_t>(i + 1)));
    descriptors.push_back(fields[i]);
  }
  return true;
}

void CQuelmIntegrity::RuleNames(std::vector<std::u16string>& names) {
  // Appends the names of the tables that the last ReadRules walk listed, keeping what the caller's
  // list already holds.
  names.insert(names.end(), tableNames_.begin(), tableNames_.end());
}

bool CQuelmIntegrity::CheckKey(std::u16string_view table, std::vector<std::u16string>& tags,
                               std::vector<std::u16string>& keys, int filter) {
  // The lists are emptied before the open, so a false result leaves no old entries behind.
  tags.clear();
  keys.clear();
  CursorCloser c{OpenForReading(table)};
  if (!c.h) return false;
  const std::vector<vxe::FieldDesc> fields = FieldsOf(c.h);
  for (const vxe::IndexDesc& x : IndexesOf(c.h)) {
    // Index kinds: 0 plain, 1 unique, others (distinct, primary) beyond.
    const int kind = x.primary ? 2 : x.unique == 33 ? 3 : x.unique ? 1 : 0;
    // Filter 1 keeps only kind 1, filter 2 keeps everything but plain indexes, and other values
    // keep all.
    if ((filter == 1 && kind != 1) || (filter == 2 && kind == 0)) continue;
    std::u16string key;
    if (x.expression) {
      key = CurrentToWide(x.keyExpression);
    } else {
      for (uint16_t k = 0; k < x.fieldCount && k < x.keyFields.size(); ++k) {
        // Fields are joined in key order, as in "CustNo+Region".
        key += (k ? u"+" : u"") + FieldName(database_->handle, fields, x.keyFields[k]);
      }
    }
    tags.push_back(CurrentToWide(x.tagName));
    keys.push_back(std::move(key));
  }
  return true;
}

ISupports* NewIntegrityObject(CDatabase& database) {
  if (database.kind == kKindOdbc) return static_cast<IIntegrity*>(new CSqlIntegrity(database));
  // Databases whose server looks after integrity get no object, so callers must be ready for null.
  // ODBC is decided before this test.
  if (UsesServerIntegrity(database.kind)) return nullptr;
  return static_cast<IIntegrity*>(new CQuelmIntegrity(database));
}

}  // namespace vorn::data
