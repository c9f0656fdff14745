/*
 * Reads and changes the keys of an ODBC data source. A pair of reader functions gathers the
 * driver's catalog into one list at the first step of a constraint enumeration, and later steps
 * only walk that list. The integrity object takes its rules and candidate keys from that
 * enumeration, and makes or drops a rule by running one built statement and committing it. Errors
 * of its statements and field queries are not raised to the caller: they are left pending and the
 * method answers false.
 */
#include "data/engine/sql_integrity.h"

#include "data/engine/odbc/odbc_engine.h"
#include "data/engine/odbc/odbc_query.h"
#include "data/engine/sql_message.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/query_object.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn::data {
namespace {

// Null for a database of another kind, one that is not active and one whose connection is gone, so
// callers test this single answer. The kind is tested first, so the ODBC connection is asked for
// only on an ODBC database.
CODBCDatabase* Connection(CDatabase& database) {
  CODBCDatabase* connection =
      database.kind == kKindOdbc && database.Active(false, false) ? OdbcConnectionOf(database) : nullptr;
  return connection && connection->Connected() ? connection : nullptr;
}

// A refusal stays pending, as the rule builder reads it, and answers false.
bool LeftPending(unsigned number, const std::u16string& argument) {
  // Number and argument are set together, since the argument holds the driver's message that
  // belongs to the number.
  Errors().current = number;
  Errors().sharedArgument = argument;
  return false;
}

// The keys of a data source's tables as constraint entries, gathered at the
// first step of an enumeration in the order of the kinds asked: primary
// keys (kind 1), foreign keys (kind 4, own and referred field names
// alternating, cascading deletes bit 0 and updates bit 1 of the flags),
// unique keys (kind 2: the unique indexes other than the primary key's) and
// defaults (kind 32: the column, its default's SQL text). The driver's
// catalog tells no check constraints (kinds 8 and 16): they are skipped, as
// a catalog query that answers no rows is.
struct OdbcCatalog {
  std::vector<CIndexConstraintInfo> entries;
  // Index of the entry the next read hands out; equal to the size of the list when the enumeration
  // is through.
  size_t next = 0;
};

// A source that names no key (SQLite) gets a name from its table.
std::u16string KeyName(const std::u16string& given, const std::u16string& table, std::u16string_view kind, int n) {
  // The source's own name wins. Otherwise table, kind and number are joined, and zero leaves the
  // number out: "orders", "PK", 0 gives orders_PK, and "orders", "UQ", 2 gives orders_UQ2.
  if (!given.empty()) return given;
  const std::string digits = n > 0 ? std::to_string(n) : std::string();
  return table + u"_" + std::u16string(kind) + std::u16string(digits.begin(), digits.end());
}

// Tells whether an entry is left without moving to it; ReadOdbcCatalog does the moving. A set
// cursor marks the catalog as gathered, so the driver is asked only once for each enumeration.
bool AdvanceOdbcCatalog(CDatabase& database, ConstraintEnumeration& state) {
  if (!state.cursor) {
    auto catalog = std::make_shared<OdbcCatalog>();
    if (CODBCDatabase* connection = Connection(database)) {
      // A table named by the caller is taken as it is; the list of tables is fetched only when
      // none was named.
      const std::vector<std::u16string> tables =
          state.table.empty() ? connection->GetSchema(u"tables") : std::vector<std::u16string>{state.table};
      // Kinds are the outer loop, so the foreign keys of all tables come before the first default
      // or unique key.
      for (int kind : ConstraintKindsInOrder(state.kinds)) {
        for (const std::u16string& table : tables) {
          CIndexConstraintInfo entry;
          entry.kind = kind;
          // The table goes into the entry only when all tables are read; with one table named, the
          // caller knows it already.
          entry.table = state.table.empty() ? table : std::u16string();
          if (kind == 1) {
            entry.fields = connection->PrimaryKeyColumns(table);
            // No name is taken from the driver here, so a primary key is called by its table, as
            // in orders_PK.
            entry.name = KeyName({}, table, u"PK", 0);
            if (!entry.fields.empty()) catalog->entries.push_back(entry);
          } else if (kind == 2) {
            const std::vector<std::u16string> primary = connection->PrimaryKeyColumns(table);
            int n = 0;
            for (const OdbcIndex& index : connection->Indexes(table)) {
              // The lists are compared in order: beside a primary key (a, b), a unique index on
              // (b, a) is still told as a key of its own.
              if (!index.unique || index.fields.empty() || index.fields == primary) continue;
              CIndexConstraintInfo unique = entry;
              // The number counts the kept indexes, named ones too: an unnamed index after a named
              // one becomes orders_UQ2.
              unique.name = KeyName(index.name, table, u"UQ", ++n);
              unique.fields = index.fields;
              catalog->entries.push_back(std::move(unique));
            }
          } else if (kind == 32) {
            int n = 0;
            for (const OdbcColumn& column : connection->Columns(table)) {
              // A default of NULL says the same as no default, so it makes no entry.
              if (column.defaultText.empty() || EqualsNoCase(column.defaultText, u"NULL")) continue;
              CIndexConstraintInfo value = entry;
              value.name = KeyName({}, table, u"DF", ++n);
              value.fields = {column.name};
              value.text = column.defaultText;
              catalog->entries.push_back(std::move(value));
            }
          } else if (kind == 4) {
            int n = 0;
            for (const OdbcForeignKey& key : connection->ForeignKeys(table)) {
              CIndexConstraintInfo fk = entry;
              fk.name = KeyName(key.name, table, u"FK", ++n);
              fk.text = key.referencedTable;
              fk.flags = (key.cascadeDelete ? 1u : 0u) | (key.cascadeUpdate ? 2u : 0u);
              // Fields a, b referring to x, y are stored as a, x, b, y. A missing referred name is
              // filled with an empty one, so the pairs stay in step when SplitRuleFields takes
              // them apart.
              for (size_t i = 0; i < key.fields.size(); ++i) {
                fk.fields.push_back(key.fields[i]);
                fk.fields.push_back(i < key.referencedFields.size() ? key.referencedFields[i] : std::u16string());
              }
              catalog->entries.push_back(std::move(fk));
            }
          }
        }
      }
    }
    // Stored even when there was no connection: the empty list then ends the enumeration at once.
    state.cursor = catalog;
  }
  const auto* catalog = static_cast<const OdbcCatalog*>(state.cursor.get());
  return catalog->next < catalog->entries.size();
}

void ReadOdbcCatalog(CDatabase&, ConstraintEnumeration& state, CIndexConstraintInfo& entry) {
  auto* catalog = static_cast<OdbcCatalog*>(state.cursor.get());
  // AdvanceOdbcCatalog must have answered true just before, since the index is used unchecked
  // here. The entry is copied and the list keeps its own.
  entry = catalog->entries[catalog->next++];
  state.kind = entry.kind;
}

}  // namespace

void RegisterOdbcConstraintReader() { OdbcConstraintReader() = ConstraintReader{AdvanceOdbcCatalog, ReadOdbcCatalog}; }

// The integrity interface is the only one answered, and the pointer is given without adding a
// reference.
ISupports* CSqlIntegrity::QueryInterface(int id) {
  return id == kIidIntegrity ? static_cast<IIntegrity*>(this) : nullptr;
}

void CSqlIntegrity::RuleNames(std::vector<std::u16string>& names) {
  names.clear();
  if (CODBCDatabase* connection = Connection(*database_)) names = connection->GetSchema(u"tables");
}

bool CSqlIntegrity::ReadRules(std::vector<CIntegrityRule>& rules) {
  rules.clear();
  auto* constraints = QueryAs<IConstraint>(database_, kIidConstraint);
  if (!Connection(*database_) || !constraints) return false;
  CIndexConstraintInfo entry;
  // Kind 4 alone, with no table filter: the reader then fills in the table of each entry, which
  // becomes the rule's first table.
  for (bool more = constraints->BeginConstraints(4, entry, nullptr); more; more = constraints->NextConstraint(entry)) {
    CIntegrityRule rule;
    rule.name = entry.name;
    rule.firstTable = entry.table;
    rule.secondTable = entry.text;
    SplitRuleFields(database_->kind, entry.fields, rule.firstFields, rule.secondFields);
    // Bits 0 and 1 pass unchanged from the catalog into the actions, and RunKeyStatement hands
    // them back as the builder's cascade flags.
    rule.actions = static_cast<int>(entry.flags & 3);
    rules.push_back(std::move(rule));
  }
  constraints->EndConstraints();
  return true;
}

// Shared by making and dropping a rule: every part of the rule is passed on, and the builder reads
// only table and constraint name for a drop.
bool CSqlIntegrity::RunKeyStatement(int type, const CIntegrityRule& rule) {
  CODBCDatabase* connection = Connection(*database_);
  if (!connection) return false;
  SqlMessageArgs args;
  args.table = rule.firstTable;
  args.constraint = rule.name;
  args.fields = rule.firstFields;
  args.referencedTable = rule.secondTable;
  args.referencedFields = rule.secondFields;
  args.flags = static_cast<uint32_t>(rule.actions) & 3;
  std::u16string text;
  // A name that is not one makes no statement.
  if (!SQLMessage(database_->kind, false).Build(type, text, &args)) return LeftPending(71, rule.name);
  try {
    connection->ExecuteSql(text);
    // The commit is inside the try block, so an error raised by it is left pending like one of the
    // statement itself.
    connection->EndTransaction(true);
  } catch (const RuntimeError& e) {
    return LeftPending(e.number, e.argument);
  }
  return true;
}

// The table's primary and unique keys, as the constraint enumeration tells
// them, each with the descriptors of its fields.
bool CSqlIntegrity::CandidateKeys(std::u16string_view table, std::vector<CIntegrityKey>& keys) {
  keys.clear();
  auto* constraints = QueryAs<IConstraint>(database_, kIidConstraint);
  if (!Connection(*database_) || !constraints) return false;
  std::vector<std::u16string> names;
  std::vector<vxe::FieldDesc> descriptors;
  // When the fields cannot be read, the keys are still listed, only without descriptors.
  const bool described = FieldNames(table, names, descriptors);
  const std::u16string filter(table);
  CIndexConstraintInfo entry;
  // The mask asks for primary and unique keys together; the primary key comes first, as the
  // reading order puts kind 1 before kind 2.
  for (bool more = constraints->BeginConstraints(1 | 2, entry, &filter); more;
       more = constraints->NextConstraint(entry)) {
    CIntegrityKey key;
    key.fields = entry.fields;
    if (described)
      for (const std::u16string& field : key.fields)
        for (size_t i = 0; i < names.size(); ++i)
          if (EqualsNoCase(names[i], field)) key.descriptors.push_back(descriptors[i]);
    key.texts[0] = filter;
    keys.push_back(std::move(key));
  }
  constraints->EndConstraints();
  // A table without any key answers false too, as does a missing connection.
  return !keys.empty();
}

bool CSqlIntegrity::FieldNames(std::u16string_view table, std::vector<std::u16string>& names,
                               std::vector<vxe::FieldDesc>& descriptors) {
  names.clear();
  descriptors.clear();
  // The table name goes straight into the query text below, so it must pass the name test first.
  if (!Connection(*database_) || !IsStatementName(table)) return false;
  ISupports* object = NewQueryObject(database_, kQueryPlain);
  // Gives the query object back on every way out, also when an exception passes through.
  struct Release {
    ISupports* object;
    ~Release() { object->Release(); }
  } release{object};
  CQuery& query = *QueryOfObject(object);
  // The condition is never true, so the answer has the table's columns and no rows.
  query.SetSql(u"SELECT * FROM " + std::u16string(table) + u" WHERE 1 = 0");
  try {
    query.SetActive(true);
  } catch (const RuntimeError& e) {
    return LeftPending(e.number, e.argument);
  }
  CVXERowSet* cursor = query.Rowset().Native();
  // Without a native cursor the count is zero, and the lists stay empty.
  for (size_t i = 0, n = cursor ? cursor->FieldCount() : 0; i < n; ++i) {
    const vxe::FieldDesc& desc = cursor->FieldDescAt(i);
    std::u16string name;
    // Field names come in the cursor's character set and are translated by the rowset's own
    // locale.
    query.Rowset().locale.ToWide(desc.name, name);
    names.push_back(name);
    descriptors.push_back(desc);
  }
  query.SetActive(false);
  return true;
}

}  // namespace vorn::data
