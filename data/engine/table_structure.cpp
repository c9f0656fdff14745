#include "data/engine/table_structure.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "data/engine/table_backups.h"
#include "data/engine/table_create_options.h"
#include "engine/compiler/lexer.h"
#include "resources/strings.h"
#include "vxe/cursor.h"
#include "vxe/dbf_format.h"
#include "vxe/dbf_table.h"
#include "vxe/index.h"
#include "vxe/restructure.h"
#include "vxe/result_codes.h"

namespace vorn::data {
namespace {

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const vxe::DbfFieldType* TypeOf(char letter) { return vxe::FindDbfFieldType(letter); }

std::string NewFieldName() {
  const std::u16string_view text = ResourceString(34001);
  std::string name;
  for (char16_t c : text) name += static_cast<char>(c < 0x80 ? c : '_');
  return name.empty() ? std::string("FIELD") : name;
}

// A tag of the production index: a field name alone is a key field, anything
// else an expression.
vxe::IndexDesc TagDescription(const StructureIndex& x, const std::vector<StructureField>& fields) {
  vxe::IndexDesc d;
  d.tagName = x.indexName;
  d.maintained = 1;
  d.descending = x.descending;
  d.unique = x.unique;
  d.primary = x.primary;
  d.expression = 1;
  d.keyExpression = x.expression;
  d.forExpression = x.forExpression;
  d.hasFor = !x.forExpression.empty();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (SameName(fields[i].name, x.expression) && x.forExpression.empty()) {
      d.expression = 0;
      d.fieldCount = 1;
      d.keyFields[0] = static_cast<uint16_t>(i + 1);
    }
  }
  return d;
}

}  // namespace

TableStructure::TableStructure(vxe::DatabaseHandle db, std::string tableName, int mode, int level)
    : db_(db), tableName_(std::move(tableName)), mode_(mode), level_(level) {}

size_t TableStructure::MaxFields() const { return vxe::MaxFieldCount(level_); }

vxe::Result TableStructure::Load() {
  vxe::OpenTableArgs args;
  args.name = tableName_;
  args.readOnly = true;
  args.translateMode = vxe::kTranslateNative;
  vxe::CursorHandle c = 0;
  if (vxe::Result r = vxe::OpenTable(db_, args, c)) return r;
  vxe::CursorProps props;
  std::vector<vxe::FieldDesc> descs;
  vxe::Result r = vxe::GetCursorProps(c, props);
  if (r == vxe::kOk) r = vxe::GetFieldDescs(c, descs);
  if (r == vxe::kOk) r = vxe::QuickCount(c, recordCount_);
  fields_.clear();
  indexes_.clear();
  removed_.clear();
  if (r == vxe::kOk) {
    level_ = props.level;
    for (const vxe::FieldDesc& d : descs) {
      StructureField f;
      const vxe::DbfFieldType* t = vxe::DbfFieldTypeOfNative(d.type);
      f.name = f.loadedName = d.name;
      f.type = f.loadedType = t ? t->letter : 'C';
      f.width = f.loadedWidth = d.units1;
      f.decimals = f.loadedDecimals = d.units2;
      f.isNew = false;
      f.formerNumber = d.number;
      fields_.push_back(std::move(f));
    }
    const std::string production = vxe::ProductionIndexPathOf(props.tableName);
    for (uint16_t n = 1, count = vxe::IndexCount(c); n <= count; ++n) {
      vxe::IndexDesc d;
      if ((r = vxe::GetIndexDesc(c, n, d)) != vxe::kOk) break;
      if (!d.maintained || d.tagName.empty()) continue;
      StructureIndex x;
      x.indexName = d.tagName;
      x.expression = d.expression ? d.keyExpression : fields_[d.keyFields[0] - 1].name;
      x.forExpression = d.forExpression;
      x.descending = d.descending != 0;
      x.unique = d.unique;
      x.primary = d.primary != 0;
      x.state = kIndexUnchanged;
      x.loadedName = x.indexName;
      x.loadedExpression = x.expression;
      x.loadedFor = x.forExpression;
      indexes_.push_back(std::move(x));
    }
  }
  const vxe::Result closed = vxe::CloseCursor(c);
  return r != vxe::kOk ? r : closed;
}

bool TableStructure::InsertNewField(size_t position) {
  if (fields_.size() >= MaxFields()) return false;
  StructureField f;
  f.name = NewFieldName();
  f.defaultName = true;
  f.type = 'C';  // the first text type of the list
  f.width = 10;
  fields_.insert(fields_.begin() + static_cast<std::ptrdiff_t>(std::min(position, fields_.size())), std::move(f));
  modified_ = true;
  return true;
}

bool TableStructure::AddField(const std::string& name, char type, int width, int decimals) {
  if (fields_.size() >= MaxFields()) {
    lastError_ = kStructureTooManyFields;
    pendingError_ = 36, pendingText_.clear();
    return false;
  }
  vxe::FieldDesc d;
  d.name = name;
  const vxe::DbfFieldType* t = TypeOf(type);
  if (!t) {
    lastError_ = kStructureInvalidName;
    return false;
  }
  d.type = t->nativeType;
  d.units1 = static_cast<int16_t>(t->minWidth == t->maxWidth ? t->minWidth : width);
  d.units2 = static_cast<int16_t>(decimals);
  vxe::DbfField made;
  // A restructure raises a lower level for an OLE or binary field.
  const bool raises = mode_ == 1 && level_ < 5 && (type == 'G' || type == 'B');
  if (const vxe::Result r = vxe::MakeDbfField(d, raises ? 5 : level_, made)) {
    fieldResult_ = r;
    vxe::ClearErrorChain();
    lastError_ = kStructureInvalidName;
    errorDetail_ = name;
    return false;
  }
  for (const StructureField& f : fields_) {
    if (SameName(f.name, name)) {
      lastError_ = kStructureDuplicateName;
      pendingError_ = 28, pendingText_ = name;
      return false;
    }
  }
  StructureField f;
  f.name = made.name;
  f.type = made.type;
  f.width = made.width;
  f.decimals = made.decimals;
  fields_.push_back(std::move(f));
  modified_ = true;
  return true;
}

bool TableStructure::RenameField(size_t i, const std::string& name) {
  StructureField& f = fields_.at(i);
  const std::string old = f.name;
  if (!SameName(old, name)) {
    for (size_t j = 0; j < fields_.size(); ++j) {
      if (j != i && SameName(fields_[j].name, name)) {
        lastError_ = kStructureDuplicateName;
        pendingError_ = 28, pendingText_ = name;
        return false;
      }
    }
  }
  if (!vxe::ValidFieldName(name, level_)) {
    lastError_ = kStructureInvalidName;
    errorDetail_.clear();
    for (size_t k = 0; k < name.size(); ++k) {
      const unsigned char ch = static_cast<unsigned char>(name[k]);
      const bool fits = k < vxe::MaxNameLength(level_) && (std::isalnum(ch) || ch == '_') && !(k == 0 && !std::isalpha(ch));
      if (!fits) errorDetail_ += name[k];
    }
    return false;
  }
  f.name = name;
  f.defaultName = false;
  modified_ = true;
  for (StructureIndex& x : indexes_) {
    if (x.state == kIndexRemoved) continue;
    if (x.expression.size() >= old.size() && RenameInExpression(x.expression, old, name)) {
      x.state = x.state == kIndexNew ? kIndexNew : kIndexChanged;
      if (SameName(x.indexName, old)) x.indexName = name;
    }
    if (RenameInExpression(x.forExpression, old, name)) x.state = x.state == kIndexNew ? kIndexNew : kIndexChanged;
  }
  return true;
}

bool TableStructure::SetFieldType(size_t i, char type) {
  StructureField& f = fields_.at(i);
  if (f.type == type) return true;
  const vxe::DbfFieldType* from = TypeOf(f.type);
  const vxe::DbfFieldType* to = TypeOf(type);
  if (!to) return false;
  const bool fromFixed = from && from->minWidth == from->maxWidth;
  const bool toFixed = to->minWidth == to->maxWidth;
  const int defaultWidth = toFixed ? to->minWidth : (to->letter == 'C' || to->letter == 'N' || to->letter == 'F' ? 10 : to->minWidth);
  const int width = WidthAfterTypeChange(f.width, fromFixed, defaultWidth, to->maxWidth, toFixed);
  f.type = type;
  SetFieldWidth(i, width);
  if (to->maxDecimals < f.decimals) f.decimals = 0;
  if (!to->indexable) SetFieldIndex(i, 0);
  if (!f.isNew) dataLoss_ = true;
  modified_ = true;
  return true;
}

void TableStructure::SetFieldWidth(size_t i, int width) {
  StructureField& f = fields_.at(i);
  f.width = width;
  if (!f.isNew && width < f.loadedWidth) dataLoss_ = true;
  modified_ = true;
}

void TableStructure::SetFieldDecimals(size_t i, int decimals) {
  StructureField& f = fields_.at(i);
  f.decimals = decimals;
  if (!f.isNew && decimals != f.loadedDecimals) dataLoss_ = true;
  modified_ = true;
}

void TableStructure::DeleteField(size_t i) {
  StructureField f = fields_.at(i);
  if (!f.isNew) {
    dataLoss_ = true;
    removed_.push_back(f);
  }
  fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(i));
  primaryKey_.erase(std::remove_if(primaryKey_.begin(), primaryKey_.end(),
                                   [&](const std::string& k) { return SameName(k, f.name); }),
                    primaryKey_.end());
  modified_ = true;
}

void TableStructure::MoveField(size_t from, size_t to) {
  if (from >= fields_.size() || to >= fields_.size() || from == to) return;
  StructureField f = std::move(fields_[from]);
  fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(from));
  fields_.insert(fields_.begin() + static_cast<std::ptrdiff_t>(to), std::move(f));
  modified_ = true;
}

void TableStructure::SetFieldIndex(size_t i, int mode) {
  const StructureField& f = fields_.at(i);
  auto on = std::find_if(indexes_.begin(), indexes_.end(),
                         [&](const StructureIndex& x) { return SameName(x.expression, f.name); });
  if (mode == 1 || mode == 2) {
    if (on != indexes_.end()) {
      if (on->state == kIndexRemoved) on->state = kIndexChanged;
      if (on->descending != (mode == 2)) {
        on->descending = mode == 2;
        if (on->state == kIndexUnchanged) on->state = kIndexChanged;
        modified_ = true;
      }
      return;
    }
    StructureIndex x;
    x.indexName = f.name;
    x.expression = f.name;
    x.descending = mode == 2;
    for (const StructureIndex& other : indexes_) {
      if (SameName(other.indexName, x.indexName)) return;
    }
    indexes_.push_back(std::move(x));
    modified_ = true;
  } else if (on != indexes_.end()) {
    on->state = kIndexRemoved;
    modified_ = true;
  }
}

int TableStructure::FieldIndexState(size_t i) const {
  const StructureField& f = fields_.at(i);
  for (const StructureIndex& x : indexes_) {
    if (x.state != kIndexRemoved && SameName(x.indexName, f.name) && SameName(x.expression, f.name)) {
      return x.descending ? 2 : 1;
    }
  }
  return 0;
}

void TableStructure::AddLockField(int width) {
  if (width < 8 || width > 24) width = 16;
  for (StructureField& f : fields_) {
    if (SameName(f.name, vxe::kLockInfoFieldName)) {
      if (f.width != width) modified_ = true;
      f.width = width;
      return;
    }
  }
  StructureField f;
  f.name = vxe::kLockInfoFieldName;
  f.type = 'C';  // the engine keeps the lock information in it
  f.width = width;
  fields_.push_back(std::move(f));
  modified_ = true;
}

void TableStructure::SetLevel(int level) { level_ = level; }

vxe::TableDesc TableStructure::CreateDescription() const {
  vxe::TableDesc t;
  t.name = tableName_;
  t.driverType = "TAZRA";
  t.level = level_;
  for (const StructureField& f : fields_) {
    vxe::FieldDesc d;
    d.name = f.name;
    const vxe::DbfFieldType* type = TypeOf(f.type);
    d.type = type ? type->nativeType : static_cast<uint16_t>(vxe::kNativeChar);
    d.units1 = static_cast<int16_t>(f.width);
    d.units2 = static_cast<int16_t>(f.decimals);
    t.fields.push_back(std::move(d));
  }
  // The primary key first: one field alone, several joined into one expression.
  if (!primaryKey_.empty()) {
    std::vector<std::pair<std::string, char>> key;
    for (const std::string& name : primaryKey_) {
      for (const StructureField& f : fields_) {
        if (SameName(f.name, name)) key.emplace_back(f.name, f.type);
      }
    }
    vxe::IndexDesc d;
    d.tagName = "Primary";
    d.primary = 1;
    d.unique = 33;
    d.maintained = 1;
    d.expression = 1;
    d.keyExpression = BuildKeyExpression(key);
    t.indexes.push_back(std::move(d));
  }
  for (const StructureIndex& x : indexes_) {
    if (x.state != kIndexRemoved) t.indexes.push_back(TagDescription(x, fields_));
  }
  t.checks = checks_;
  t.options = BuildTableCreateOptions("TAZRA", 15, "", level_, FieldAttributeText(attributes_));
  return t;
}

vxe::Result TableStructure::Save() {
  if (mode_ != 1) {
    const long autoFields = std::count_if(fields_.begin(), fields_.end(), [](const StructureField& f) { return f.type == '+'; });
    if (autoFields >= 2) {
      lastError_ = kStructureSaveFailed;
      pendingError_ = 122, pendingText_.clear();
      return vxe::kInvalidParameter;
    }
    const vxe::Result r = vxe::CreateTable(db_, true, CreateDescription());
    if (r != vxe::kOk) lastError_ = kStructureSaveFailed;
    else modified_ = false;
    return r;
  }
  // A restructure: indexes whose key names a deleted or renamed field go.
  vxe::RestructureDesc d;
  d.name = tableName_;
  d.driverType = "TAZRA";
  d.level = RestructureLevel();
  std::vector<std::string> gone;
  for (const StructureField& f : removed_) gone.push_back(f.loadedName);
  for (const StructureField& f : fields_) {
    if (!f.isNew && (!SameName(f.name, f.loadedName) || f.type != f.loadedType)) gone.push_back(f.loadedName);
  }
  for (const StructureField& f : fields_) {
    vxe::RestructureField rf;
    rf.field.name = f.name;
    const vxe::DbfFieldType* type = TypeOf(f.type);
    rf.field.type = type ? type->nativeType : static_cast<uint16_t>(vxe::kNativeChar);
    rf.field.units1 = static_cast<int16_t>(f.width);
    rf.field.units2 = static_cast<int16_t>(f.decimals);
    rf.operation = f.isNew ? vxe::kFieldAdd
                           : (f.name != f.loadedName || f.type != f.loadedType || f.width != f.loadedWidth ||
                              f.decimals != f.loadedDecimals)
                                 ? vxe::kFieldModify
                                 : vxe::kFieldKeep;
    rf.formerNumber = f.formerNumber;
    d.fields.push_back(std::move(rf));
  }
  for (const StructureIndex& x : indexes_) {
    vxe::RestructureIndex ri;
    ri.desc.tagName = x.loadedName.empty() ? x.indexName : x.loadedName;
    bool usesGone = false;
    for (const std::string& name : gone) {
      usesGone |= ExpressionUsesField(x.loadedExpression, name) || ExpressionUsesField(x.loadedFor, name);
    }
    if (x.state != kIndexNew && (x.state == kIndexRemoved || usesGone)) {
      // Removed, or its key named a field that is renamed or gone: dropped, not rebuilt.
      ri.operation = 4;
      d.indexes.push_back(ri);
      continue;
    }
    if (x.state == kIndexUnchanged) continue;  // the engine keeps it
    ri.operation = x.state == kIndexNew ? 1 : 3;
    ri.desc = TagDescription(x, fields_);
    d.indexes.push_back(ri);
  }
  d.saveAs = saveAs_;
  if (checksGiven_) d.checks = checks_;
  d.attributes = changedAttributes_;
  vxe::RestructuredFiles made;
  vxe::Result r = vxe::RestructureTable(db_, d, made);
  if (r == vxe::kOk && saveAs_.empty()) {
    std::string path;
    bool exists = false;
    r = vxe::ResolveTableName(db_, tableName_, "TAZRA", path, exists);
    // A level-7 table is rebuilt as a copy: its backups are "Backup of" files.
    if (r == vxe::kOk) r = SwapInConverted(path, made, conversion_, level_ == 7);
  }
  if (r != vxe::kOk) {
    lastError_ = kStructureSaveFailed;
    return r;
  }
  modified_ = false;
  return vxe::kOk;
}

int TableStructure::RestructureLevel() const {
  if (level_ >= 5) return level_;
  // OLE and binary fields, and a lock field that is added, need level 5.
  for (const StructureField& f : fields_) {
    if (f.type == 'G' || f.type == 'B' || (f.isNew && SameName(f.name, vxe::kLockInfoFieldName))) return 5;
  }
  return level_;
}

bool ExpressionUsesField(const std::string& expression, const std::string& fieldName) {
  if (expression.empty() || fieldName.empty() || fieldName.size() > 31) return false;
  std::u16string text;
  for (unsigned char c : expression) text += static_cast<char16_t>(c);
  std::vector<TokenRecord> tokens(252);
  const int savedMax = TheLexerState().maxTokens;
  TheLexerState().maxTokens = 250;
  const char16_t* p = text.c_str();
  TokenRecord* out = tokens.data();
  LexToken(p, out, 0);
  TheLexerState().maxTokens = savedMax;
  for (TokenRecord* t = tokens.data(); t < out; ++t) {
    if (t->code == kTokEol || t->code == kTokSemicolon) break;
    const bool word = t->code == kTokId || t->code < kKeywordCount || t->code == kTokStrA;
    if (!word || t->length != fieldName.size()) continue;
    bool same = true;
    for (size_t i = 0; i < t->length && same; ++i) {
      const char16_t a = t->text[i];
      same = a < 0x80 && std::tolower(static_cast<int>(a)) == std::tolower(static_cast<unsigned char>(fieldName[i]));
    }
    if (same) return true;
  }
  return false;
}

bool RenameInExpression(std::string& expression, const std::string& oldName, const std::string& newName) {
  if (oldName.empty() || expression.size() < oldName.size()) return false;
  const std::string lower = Lower(expression), name = Lower(oldName);
  if (lower == name) {
    expression = newName;
    return true;
  }
  static const std::string kOperators = "=<>#$+-()'[].,:*/%^\"";
  auto precededWell = [&](size_t at) {
    if (at == 0) return true;
    size_t k = at;
    while (k > 0 && lower[k - 1] == ' ') --k;
    if (k == 0) return true;
    if (kOperators.find(lower[k - 1]) != std::string::npos) return true;
    if (k == at) return false;  // a word needs a blank before the name
    const std::string before = lower.substr(0, k);
    auto endsWith = [&](const std::string& w) {
      return before.size() >= w.size() && before.compare(before.size() - w.size(), w.size(), w) == 0;
    };
    return endsWith(" and") || endsWith(" or") || endsWith(" not") || before == "not";
  };
  auto followedWell = [&](size_t end) {
    if (end == lower.size()) return true;
    size_t k = end;
    while (k < lower.size() && lower[k] == ' ') ++k;
    if (k == lower.size()) return true;
    if (kOperators.find(lower[k]) != std::string::npos) return true;
    if (k == end) return false;
    return lower.compare(k, 4, "and ") == 0 || lower.compare(k, 3, "or ") == 0;
  };
  std::string result;
  size_t from = 0;
  bool changed = false;
  for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
    if (at < from) continue;
    if (!precededWell(at) || !followedWell(at + name.size())) continue;
    result += expression.substr(from, at - from);
    result += newName;
    from = at + name.size();
    changed = true;
  }
  if (!changed) return false;
  result += expression.substr(from);
  expression = result;
  return true;
}

int WidthAfterTypeChange(int oldWidth, bool oldFixed, int newDefault, int newMax, bool newFixed) {
  if (newFixed) return newDefault;
  if (oldFixed) return 10;
  if (newDefault < oldWidth && oldWidth < newMax) return oldWidth;
  return newMax > 10 ? 10 : newDefault;
}

std::string BuildKeyExpression(const std::vector<std::pair<std::string, char>>& fields) {
  if (fields.size() == 1) return fields[0].first;
  std::string text;
  for (const auto& [name, type] : fields) {
    if (!text.empty()) text += '+';
    if (type == 'N' || type == 'F') text += "STR(" + name + ")";
    else if (type == 'D') text += "DTOS(" + name + ")";
    else text += name;
  }
  return text;
}

}  // namespace vorn::data
