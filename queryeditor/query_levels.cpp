/*
 * Wraps the engine's nodes for the query editor's grids: one kind of object stands for an entry of
 * the select list, the other for one level of the WHERE or HAVING tree. Writing a row goes from
 * grid texts to engine nodes: the old row is taken out, a new node is put in its place, its
 * operands are added, and the engine checks the result before a level object is returned for it.
 * Reading goes the other way: a row type is chosen from the node's operands, and the cells are
 * then filled for that type. The engine owns the nodes, and the objects here hold plain pointers
 * to them. A check may replace a node, so the pointer it hands back has to be used from then on.
 */
#include "queryeditor/query_levels.h"

#include <cctype>

#include "queryeditor/query_statement.h"

namespace vorn::queryeditor {
namespace {

using namespace qstmt;

constexpr uint32_t kNamesNothingCode = 8712;
// The value SummaryCode returns for an unknown name, and the one ComparisonCode looks for in
// OperatorCode's answer.
constexpr int32_t kNoOperatorCode = 45;

std::string Text(const char* text) { return text ? text : ""; }
// A null node gives code 0, so callers may pass an operand that was not found.
int32_t CodeOf(QNode* node) {
  int32_t code = 0;
  if (node) CheckResult(node->fns->Code(node, &code));
  return code;
}
uint16_t OperandCount(QNode* node) {
  uint16_t n = 0;
  CheckResult(node->fns->OperandCount(node, &n));
  return n;
}
// Operand `position` of a node with its two texts; none past the end.
QNode* OperandAt(QNode* node, uint16_t position, std::string* first = nullptr, std::string* second = nullptr) {
  QNode* operand = nullptr;
  const char* a = nullptr;
  const char* b = nullptr;
  const uint32_t r = node->fns->Operand(node, position, &operand, &a, &b);
  // Only the low 16 bits of a result are compared. An operand that names nothing is let through,
  // so its texts still reach the caller.
  if ((r & 0xFFFF) != 0 && (r & 0xFFFF) != kNamesNothingCode) CheckResult(r);
  if (first) *first = Text(a);
  if (second) *second = Text(b);
  return operand;
}
// For places that can't go on without the operand. Callers pass their own line number, so the
// assertion points at them and not at this helper.
QNode* NeedOperand(QNode* node, uint16_t position, int line, std::string* first = nullptr,
                   std::string* second = nullptr) {
  QNode* operand = OperandAt(node, position, first, second);
  if (!operand) RaiseAssertion("Error:  subExpr is nil in reading cells left to right", line);
  return operand;
}
QNode* ChildAt(QNode* node, uint16_t position) {
  QNode* child = nullptr;
  CheckResult(node->fns->Child(node, position, &child));
  return child;
}
// Cuts by bytes. CellsOfOperands applies it to each name and again to the joined text, so a table
// and field name together also stay within 255.
std::string Limited(std::string text) {
  if (text.size() > 255) text.resize(255);
  return text;
}

}  // namespace

// ---- plain functions ----

int32_t SummaryCode(const std::string& text, int32_t& distinct) {
  // The flag is -1 for a DISTINCT form and 0 otherwise: "count distinct" gives code 3 with -1,
  // "COUNT" gives 3 with 0. MIN and MAX have no DISTINCT form, so "MIN DISTINCT" counts as
  // unknown.
  distinct = 0;
  const std::string u = UpperName(text);
  static const std::pair<const char*, int32_t> kCodes[] = {{"SUM", 6}, {"COUNT", 3}, {"MIN", 5}, {"MAX", 4}, {"AVG", 2}};
  for (auto [name, code] : kCodes)
    if (u == name) return code;
  static const std::pair<const char*, int32_t> kDistinct[] = {{"COUNT DISTINCT", 3}, {"AVG DISTINCT", 2}, {"SUM DISTINCT", 6}};
  for (auto [name, code] : kDistinct)
    if (u == name) {
      distinct = -1;
      return code;
    }
  return kNoOperatorCode;
}

// Matches upper-case text exactly, and any other text, the empty one included, means NOT ALL.
// SetBlockOp falls back to ALL instead, so the two can't be swapped.
int32_t BlockOpCode(const std::string& text) {
  if (text == "ALL") return kNodeAll;
  if (text == "ANY") return kNodeAny;
  if (text == "NONE") return kNodeNone;
  return kNodeNotAll;
}

// Searches depth first and stops at the first summary found. In SUM(x) + 1 the top node is no
// summary, but one of its children is. A node with a single row is not searched further.
bool HasSummary(QNode* node) {
  if (!node) return false;
  if (IsSummaryCode(CodeOf(node))) return true;
  uint16_t rows = 0;
  CheckResult(node->fns->RowCount(node, &rows));
  if (rows == 1) return false;
  for (uint16_t k = 1; k <= rows; ++k)
    if (HasSummary(ChildAt(node, k))) return true;
  return false;
}

QTable* FieldTable(QField* field) {
  QTable* table = nullptr;
  if (field) CheckResult(field->fns->Table(field, &table));
  return table;
}

QField* FindFieldOrRaise(TQStatement* statement, const std::string& reference) {
  QField* field = nullptr;
  // The call's result is ignored; a field pointer left null is what means "not found".
  statement->Stmt()->FindField(reference.c_str(), &field);
  if (!field) throw EQueryError("Error:  Cannot find field: " + reference);
  return field;
}

// Looks the field up by its quoted name and prefers the engine's own spelling of the reference.
// The quoted name remains when the engine gives none, but a field that can't be found raises an
// error.
std::string EngineFieldText(TQStatement* statement, const std::string& table, const std::string& field) {
  std::string text = QuoteQualified(table, field);
  QField* f = FindFieldOrRaise(statement, text);
  const char* own = nullptr;
  if ((f->fns->Reference(f, &own) & 0xFFFF) == 0 && own) text = own;
  return text;
}

// ---- TProjector ----

void TProjector::InitProjector(QProjector* projector) {
  // Each text is copied at once, because the same pointer variable is used again for the next
  // call.
  EngineProjector = projector;
  const char* text = nullptr;
  CheckResult(projector->fns->Name(projector, &text));
  OutputName = Text(text);
  CheckResult(projector->fns->Number(projector, &Number));
  CheckResult(projector->fns->FieldName(projector, &text));
  FieldName = Text(text);
  CheckResult(projector->fns->SqlText(projector, &text));
  SQLText = Text(text);
  CheckResult(projector->fns->Expression(projector, &Expression));
  // For anything but a field projector, Table and FieldNumber keep the values they had. That is
  // why SetAsSummary clears Table before it gets here.
  if (IsFieldProjector()) ResolveProjectorField();
}

void TProjector::ResolveProjectorField() {
  QField* field = nullptr;
  if (Expression) Expression->fns->Field(Expression, &field);
  if (!field) RaiseAssertion("Error:  This projector is not a field object!", __LINE__);
  Table = FieldTable(field);
  FieldNumber = getFieldNo(field, Table);
}

// Finds the field's position by name, without regard to case. Positions count from 1, and the
// first null field ends the table; -1 means no name matched.
int TProjector::getFieldNo(QField* field, QTable* table) {
  if (FieldTable(field) != table) RaiseAssertion("ASSERTION: TProjector.getFieldNo - Table ID's don't match", __LINE__);
  const char* wanted = nullptr;
  field->fns->Name(field, &wanted);
  for (uint16_t k = 1;; ++k) {
    QField* f = nullptr;
    table->fns->FieldAt(table, k, &f);
    if (!f) return -1;
    const char* name = nullptr;
    f->fns->Name(f, &name);
    if (UpperName(Text(name)) == UpperName(Text(wanted))) return k;
  }
}

int32_t TProjector::ProjectorKind() { return CodeOf(Expression); }

QField* TProjector::ProjectorFieldId() {
  if (!IsFieldProjector()) return nullptr;
  QField* field = nullptr;
  Expression->fns->Field(Expression, &field);
  return field;
}

// Asks the engine for the expression again instead of using the stored one. An entry with a
// summary anywhere the search reaches, such as SUM(Amount), can't be grouped by.
bool TProjector::IsGroupable() {
  QNode* e = nullptr;
  CheckResult(EngineProjector->fns->Expression(EngineProjector, &e));
  return !HasSummary(e);
}

std::string TProjector::ProjectorTableAlias() {
  if (!Table) return {};
  const char* alias = nullptr;
  Table->fns->Alias(Table, &alias);
  return Text(alias);
}

// The alias wins over the table's name, since a query that gives a table an alias refers to it by
// that alias. Without a table the result is empty.
std::string TProjector::ProjectorTableName() {
  std::string name = ProjectorTableAlias();
  if (name.empty() && Table) name = TQStatement::TableNameOf(Table);
  return name;
}

// Built from the output name, not the field name: field Name of table Customer, shown as Client,
// gives "Customer.Client".
std::string TProjector::QualifiedName() {
  const std::string table = ProjectorTableName();
  return table.empty() ? OutputName : table + "." + OutputName;
}

// Gives back the same words SummaryCode accepts, so a name read here can be passed to SetAsSummary
// again. A DISTINCT flag that can't be read counts as not set, other expressions give an empty
// text, and any exception becomes "<err>".
std::string TProjector::SummaryName() {
  try {
    const int32_t code = CodeOf(Expression);
    auto distinct = [&]() {
      int32_t flag = 0;
      return (Expression->fns->Distinct(Expression, &flag) & 0xFFFF) == 0 && flag != 0;
    };
    switch (code) {
      case kNodeAvg: return distinct() ? "AVG DISTINCT" : "AVG";
      case kNodeCount: return distinct() ? "COUNT DISTINCT" : "COUNT";
      case kNodeSum: return distinct() ? "SUM DISTINCT" : "SUM";
      case kNodeMax: return "MAX";
      case kNodeMin: return "MIN";
      default: return {};
    }
  } catch (...) {
    return "<err>";
  }
}

std::string TProjector::SummaryArgument() {
  try {
    uint16_t rows = 0;
    CheckResult(Expression->fns->RowCount(Expression, &rows));
    // With a single row the argument is that child, so SUM(Amount) gives Amount. Otherwise the
    // text of the whole expression is used.
    QNode* node = rows == 1 ? ChildAt(Expression, 1) : Expression;
    const char* text = nullptr;
    CheckResult(node->fns->SqlText(node, &text));
    return Text(text);
  } catch (...) {
    return "ERROR";
  }
}

// Tries the text as a field first and as a free expression second. The new entry is placed before
// projector row + 1, so row 2 asks the engine for projector 3. Where there is none, the null
// pointer goes to the engine as it is.
bool TProjector::SetAsField(TQStatement* statement, int row, const std::string& outputName,
                            const std::string& fieldText) {
  Statement = statement;
  IQStmt* stmt = statement->Stmt();
  QProjector* before = nullptr;
  stmt->GetProjector(static_cast<uint16_t>(row + 1), &before);
  QField* field = nullptr;
  stmt->FindField(fieldText.c_str(), &field);
  QProjector* p = nullptr;
  if (field) {
    CheckResult(stmt->AddFieldRefProjector(field, &p, before, -1));
    if (!outputName.empty()) stmt->SetProjectorName(p, outputName.c_str());
    InitProjector(p);
    Table = FieldTable(field);
    if (!Table) throw EQueryError("Invalid Table.Field Format in projector");
    // InitProjector has already found a number by name; this loop sets it again by comparing field
    // pointers, which also tells apart fields whose names differ only in case. It stays -1 if the
    // table doesn't list this pointer.
    FieldNumber = -1;
    for (uint16_t k = 1;; ++k) {
      QField* f = nullptr;
      Table->fns->FieldAt(Table, k, &f);
      if (!f) break;
      if (f == field) {
        FieldNumber = k;
        break;
      }
    }
    return true;
  }
  CheckResult(stmt->AddTextProjector(fieldText.c_str(), &p, before));
  if (!outputName.empty()) stmt->SetProjectorName(p, outputName.c_str());
  // Free text is only judged once it is in the statement. Besides 0, two other codes count as
  // accepted; with any other the entry is removed before the error is reported, so a bad
  // expression doesn't stay in the select list.
  const uint32_t r = stmt->CheckProjector(p) & 0xFFFF;
  if (r == 0 || r == 11951 || r == 11959) {
    // Reconcile has to come before InitProjector, so that the texts and the expression pointer
    // copied there are the ones it leaves behind.
    stmt->Reconcile(-1);
    InitProjector(p);
    return true;
  }
  int32_t ignored = 0;
  stmt->RemoveProjector(p, &ignored);
  CheckResult(r);
  return false;
}

bool TProjector::SetAsSummary(TQStatement* statement, int row, const std::string& outputName,
                              const std::string& summary, const std::string& fieldText) {
  Statement = statement;
  IQStmt* stmt = statement->Stmt();
  QProjector* before = nullptr;
  stmt->GetProjector(static_cast<uint16_t>(row), &before);
  int32_t distinct = 0;
  const int32_t code = SummaryCode(summary, distinct);
  // Raised before anything is added, so an unknown summary name leaves the statement as it was.
  if (code == kNoOperatorCode) throw EQueryError("Error: Unknown aggregate function");
  Table = nullptr;
  QProjector* p = nullptr;
  CheckResult(stmt->AddSummaryProjector(code, &p, before, -1));
  QNode* e = nullptr;
  CheckResult(p->fns->Expression(p, &e));
  if (distinct) e->fns->SetDistinct(e, -1);
  QField* field = nullptr;
  stmt->FindField(fieldText.c_str(), &field);
  QNode* operand = nullptr;
  // An argument that resolves to a field needs no further check. Free text does, and the whole
  // projector is taken out again when the engine rejects it.
  if (field) {
    CheckResult(e->fns->AddField(e, field, &operand, nullptr));
  } else {
    CheckResult(e->fns->AddText(e, fieldText.c_str(), &operand, nullptr));
    const uint32_t r = stmt->CheckProjector(p) & 0xFFFF;
    if (r) {
      int32_t ignored = 0;
      stmt->RemoveProjector(p, &ignored);
      CheckResult(r);
    }
  }
  if (!outputName.empty()) stmt->SetProjectorName(p, outputName.c_str());
  else stmt->ClearProjectorName(p);
  InitProjector(p);
  return true;
}

// Returns 1 for a row with a summary and 0 for a plain one. SUM over Amount has two operands, the
// first with code 6, so it gives 1. One operand, or more than three, can't fit the summary shape
// and gives 0.
int TProjector::ProjectorRowType() {
  const uint16_t count = OperandCount(Expression);
  if (count == 1 || count > 3) return 0;
  QNode* first = NeedOperand(Expression, 1, __LINE__);
  const int32_t code = CodeOf(first);
  return code >= 2 && code <= 6 ? 1 : 0;
}

// The output name is always the first cell. Type 1 then adds the summary and its argument, so a
// SUM named Total fills three cells: "Total", "SUM" and the argument. Operand counts not handled
// here leave the row shorter, and the caller still gets true.
bool TProjector::GetProjectorCells(int rowType, Cells& cells) {
  cells.push_back(OutputName);
  const uint16_t count = OperandCount(Expression);
  QNode* taken = nullptr;
  std::string first, second;
  if (rowType == 0) {
    if (count == 1) taken = OperandAt(Expression, 1, &first, &second);
    else if (count == 2) taken = OperandAt(Expression, 2, &first, &second);
  } else if (rowType == 1) {
    std::string summaryText;
    OperandAt(Expression, 1, &summaryText);
    if (count == 1) cells.push_back("");
    if (count == 2) {
      cells.push_back(summaryText);
      taken = OperandAt(Expression, 2, &first, &second);
    }
  }
  if (taken) {
    // For a field operand the two texts are its table and its field, which are joined into one
    // reference; other operands show their first text.
    if (CodeOf(taken) == kNodeField) cells.push_back(EngineFieldText(Statement, first, second));
    else cells.push_back(first);
  }
  return true;
}

// ---- levels ----

int TNestedExpression::NRows() {
  // A level without a node has no rows, which makes DeleteRow and ChildLevel turn down every row
  // number on it.
  uint16_t rows = 0;
  if (ExprID) CheckResult(ExprID->fns->RowCount(ExprID, &rows));
  return rows;
}

std::string TNestedExpression::BlockOp() {
  if (!ExprID) return {};
  switch (CodeOf(ExprID)) {
    case kNodeAll: return "ALL";
    case kNodeAny: return "ANY";
    case kNodeNotAll: return "NOT ALL";
    case kNodeNone: return "NONE";
    default: return {};
  }
}

void TNestedExpression::SetBlockOp(const std::string& text) {
  if (!ExprID) return;
  int32_t code = kNodeAll;
  if (text == "ANY") code = kNodeAny;
  else if (text == "NONE") code = kNodeNone;
  else if (text == "NOT ALL") code = kNodeNotAll;
  ExprID->fns->SetBlockOp(ExprID, code);
}

QNode* TNestedExpression::ParentID() {
  if (!ExprID) return nullptr;
  QNode* parent = nullptr;
  uint32_t second = 0;
  ExprID->fns->Parent(ExprID, RootID, &parent, &second);
  return parent;
}

std::string TNestedExpression::SQLFromHere() {
  if (!ExprID) return {};
  const char* text = nullptr;
  ExprID->fns->SqlText(ExprID, &text);
  return Text(text);
}

bool TNestedExpression::GetLevelCells(int, Cells&) { return true; }

// When the statement has no root yet, the level is left as it was. NRows, BlockOp and SQLFromHere
// accept a null node; the methods that add rows don't.
void TNestedExpression::InitAsRoot(TQStatement* statement) {
  QNode* root = RootNodeOf(statement);
  if (root) {
    ExprID = RootID = root;
    Stmt = statement;
  }
}

void TNestedExpression::InitAt(TQStatement* statement, QNode* node) {
  ExprID = node;
  Stmt = statement;
  RootID = RootNodeOf(statement);
}

// Clears the way for a row that replaces another. With 4 rows, row 2 removes child 2 and hands
// back the old child 3 to insert before. Row 4 removes the last child and leaves next null, and so
// does row 5, which removes nothing; a null next puts the new row at the end.
void TNestedExpression::InsertPoint(QNode* node, int row, QNode*& next) {
  next = nullptr;
  uint16_t rows = 0;
  node->fns->RowCount(node, &rows);
  if (row > rows || row < 1) return;
  // The next child is fetched before the removal, because the positions after the removed row move
  // up by one.
  if (row < rows) node->fns->Child(node, static_cast<uint16_t>(row + 1), &next);
  QNode* child = nullptr;
  node->fns->Child(node, static_cast<uint16_t>(row), &child);
  if (child) node->fns->RemoveChild(node, child);
}

void TNestedExpression::DeleteRow(int row) {
  if (row > NRows() || row < 1) return;
  QNode* child = ChildAt(ExprID, static_cast<uint16_t>(row));
  CheckResult(ExprID->fns->RemoveChild(ExprID, child));
}

// Adds a new block after the existing rows and puts each text under it as a checked condition. The
// rows the texts came from are not removed here. Any failure leaves as an EEngineError with code 0
// and the first message.
void TNestedExpression::GroupRows(const std::vector<std::string>& rows, const std::string& blockOp) {
  try {
    QNode* block = nullptr;
    CheckResult(ExprID->fns->AddOperator(ExprID, BlockOpCode(blockOp), &block, nullptr));
    for (const std::string& text : rows) {
      QNode* child = nullptr;
      CheckResult(block->fns->AddText(block, text.c_str(), &child, nullptr));
      CheckResult(Stmt->Stmt()->CheckNode(&child, CheckContext(), RootID));
    }
  } catch (const std::exception& e) {
    throw EEngineError(0, e.what());
  }
}

// Adds a field reference if the text names a known field, and free text otherwise. The result is
// returned unchecked, so callers decide what to do with it.
uint32_t TNestedExpression::AddOperand(QNode* parent, const std::string& text, QNode** made) {
  QField* field = nullptr;
  Stmt->Stmt()->FindField(text.c_str(), &field);
  QNode* node = nullptr;
  const uint32_t r = field ? parent->fns->AddField(parent, field, &node, nullptr)
                           : parent->fns->AddText(parent, text.c_str(), &node, nullptr);
  if (made) *made = node;
  return r;
}

// The old row is already gone when the new operator is added. Callers therefore look up operator
// and summary codes first, so that a mistyped one raises an error while the old row is still
// there.
QNode* TNestedExpression::OperatorRow(int row, int32_t code, bool checkResult) {
  QNode* next = nullptr;
  InsertPoint(ExprID, row, next);
  QNode* node = nullptr;
  const uint32_t r = ExprID->fns->AddOperator(ExprID, code, &node, next);
  if (checkResult) CheckResult(r);
  return node;
}

std::unique_ptr<TNestedExpression> TNestedExpression::Finish(QNode* row, uint32_t lastResult, bool check) {
  if (!row) return nullptr;
  // The check runs only if the last operand went in. If it fails, the new row is removed from the
  // tree before the error is raised, so no broken condition stays in the statement.
  if (check && (lastResult & 0xFFFF) == 0) {
    QNode* checked = row;
    const uint32_t r = Stmt->Stmt()->CheckNode(&checked, CheckContext(), RootID) & 0xFFFF;
    if (r) {
      ExprID->fns->RemoveChild(ExprID, row);
      if (r == kNamesNothingCode)
        throw EQueryError("Error: Illegal field name or invalid Input.  You may need to use quotes.");
      CheckResult(r);
    }
    // The returned level must point at the node the check left, which need not be the one passed
    // in.
    row = checked;
  }
  std::unique_ptr<TNestedExpression> level = NewLevel();
  level->InitAt(Stmt, row);
  return level;
}

namespace {
int32_t ComparisonCode(const std::string& op) {
  const int32_t code = OperatorCode(op);
  if (code == kNoOperatorCode) throw EQueryError("Error: Invalid Comparison Operator");
  return code;
}
}  // namespace

std::unique_ptr<TNestedExpression> TNestedExpression::SetSimpleCondition(int row, const std::string& first,
                                                                         const std::string& op,
                                                                         const std::string& second) {
  const int32_t code = ComparisonCode(op);
  QNode* node = OperatorRow(row, code);
  CheckResult(AddOperand(node, first));
  const uint32_t r = AddOperand(node, second);
  CheckResult(r);
  return Finish(node, r);
}

// An operator other than the two codes tested here returns null and leaves the old row alone,
// where SetSimpleCondition would raise an error.
std::unique_ptr<TNestedExpression> TNestedExpression::SetBetweenCondition(int row, const std::string& operand,
                                                                          const std::string& op,
                                                                          const std::string& minimum,
                                                                          const std::string& maximum) {
  const int32_t code = OperatorCode(op);
  if (code != 48 && code != 49) return nullptr;
  QNode* node = OperatorRow(row, code);
  AddOperand(node, operand);
  AddOperand(node, minimum);
  const uint32_t r = AddOperand(node, maximum);
  CheckResult(r);
  return Finish(node, r);
}

std::unique_ptr<TNestedExpression> TNestedExpression::SetNullCondition(int row, const std::string& operand,
                                                                       const std::string& op) {
  const int32_t code = ComparisonCode(op);
  QNode* node = OperatorRow(row, code, false);
  QNode* made = nullptr;
  const uint32_t r = AddOperand(node, operand, &made);
  CheckResult(r);
  // A field operand was already resolved by FindField, so only free text is sent through the
  // engine's check.
  return Finish(node, r, made && CodeOf(made) != kNodeField);
}

std::unique_ptr<TNestedExpression> TNestedExpression::SetExistsCondition(int row, const std::string& op,
                                                                         const std::string& select) {
  if (OperatorCode(op) != kNodeExists) throw EQueryError("Error: Invalid EXISTS Operator");
  QNode* node = OperatorRow(row, kNodeExists);
  QNode* text = nullptr;
  const uint32_t r = node->fns->AddText(node, select.c_str(), &text, nullptr);
  CheckResult(r);
  return Finish(node, r);
}

// The text itself becomes the row, with no operator node made here; the check in Finish then
// decides whether it is a valid condition.
std::unique_ptr<TNestedExpression> TNestedExpression::SetWhereSQL(int row, const std::string& text) {
  QNode* next = nullptr;
  InsertPoint(ExprID, row, next);
  QNode* node = nullptr;
  const uint32_t r = ExprID->fns->AddText(ExprID, text.c_str(), &node, next);
  CheckResult(r);
  return Finish(node, r);
}

// Builds a comparison whose left side is a summary node of its own. SUM, Amount, >, 100 becomes a
// > node holding the SUM node, which holds Amount, followed by 100. The two operands thus go to
// different parents.
std::unique_ptr<TNestedExpression> TNestedExpression::SetHavingSimple(int row, const std::string& summary,
                                                                      const std::string& first, const std::string& op,
                                                                      const std::string& second) {
  const int32_t code = ComparisonCode(op);
  int32_t distinct = 0;
  const int32_t summaryCode = SummaryCode(summary, distinct);
  if (summaryCode == kNoOperatorCode) throw EQueryError("Error: Unknown aggregate function");
  QNode* node = OperatorRow(row, code);
  QNode* sum = nullptr;
  CheckResult(node->fns->AddOperator(node, summaryCode, &sum, nullptr));
  if (distinct) sum->fns->SetDistinct(sum, -1);
  CheckResult(AddOperand(sum, first));
  const uint32_t r = AddOperand(node, second);
  CheckResult(r);
  auto level = Finish(node, r);
  Stmt->Stmt()->Reconcile(-1);
  return level;
}

// Both summary names are looked up before the tree is touched. The second operand goes under its
// own summary node, and each side carries its own DISTINCT flag.
std::unique_ptr<TNestedExpression> TNestedExpression::SetHavingTwoSummary(int row, const std::string& summary,
                                                                          const std::string& first,
                                                                          const std::string& op,
                                                                          const std::string& summary2,
                                                                          const std::string& second) {
  const int32_t code = ComparisonCode(op);
  int32_t d1 = 0, d2 = 0;
  const int32_t s1 = SummaryCode(summary, d1), s2 = SummaryCode(summary2, d2);
  if (s1 == kNoOperatorCode || s2 == kNoOperatorCode) throw EQueryError("Error: Unknown aggregate function");
  QNode* node = OperatorRow(row, code);
  QNode* sum = nullptr;
  CheckResult(node->fns->AddOperator(node, s1, &sum, nullptr));
  if (d1) sum->fns->SetDistinct(sum, -1);
  CheckResult(AddOperand(sum, first));
  QNode* sum2 = nullptr;
  CheckResult(node->fns->AddOperator(node, s2, &sum2, nullptr));
  if (d2) sum2->fns->SetDistinct(sum2, -1);
  const uint32_t r = AddOperand(sum2, second);
  CheckResult(r);
  auto level = Finish(node, r);
  Stmt->Stmt()->Reconcile(-1);
  return level;
}

// The summary node takes only the first operand; the two limits are added to the BETWEEN node
// after it, so the order of these calls fixes which value is the minimum.
std::unique_ptr<TNestedExpression> TNestedExpression::SetHavingBetween(int row, const std::string& summary,
                                                                       const std::string& first, const std::string& op,
                                                                       const std::string& minimum,
                                                                       const std::string& maximum) {
  const int32_t code = OperatorCode(op);
  if (code != 48 && code != 49) return nullptr;
  int32_t distinct = 0;
  const int32_t summaryCode = SummaryCode(summary, distinct);
  if (summaryCode == kNoOperatorCode) throw EQueryError("Error: Unknown aggregate function");
  QNode* node = OperatorRow(row, code);
  QNode* sum = nullptr;
  CheckResult(node->fns->AddOperator(node, summaryCode, &sum, nullptr));
  if (distinct) sum->fns->SetDistinct(sum, -1);
  AddOperand(sum, first);
  AddOperand(node, minimum);
  const uint32_t r = AddOperand(node, maximum);
  CheckResult(r);
  auto level = Finish(node, r);
  Stmt->Stmt()->Reconcile(-1);
  return level;
}

// Turns each operand into one cell, the operator included: a comparison of Customer.City with a
// value gives three cells, the middle one the operator. False means the engine could not count the
// operands.
bool TNestedExpression::CellsOfOperands(int32_t context, bool existsSpecial, Cells& cells) {
  uint16_t count = 0;
  if ((ExprID->fns->OperandCount(ExprID, &count) & 0xFFFF) != 0) return false;
  // A single operand may only mean that the condition has not been resolved yet, so it is checked
  // and counted again. ExprID moves to the checked node. If there is still one operand, the row
  // shows a single empty cell.
  if (count == 1) {
    QNode* node = ExprID;
    Stmt->Stmt()->CheckNode(&node, context, RootID);
    ExprID = node;
    count = OperandCount(ExprID);
    if (count == 1) {
      cells.push_back("");
      return true;
    }
  }
  for (uint16_t k = 1; k <= count; ++k) {
    std::string first, second;
    QNode* operand = OperandAt(ExprID, k, &first, &second);
    const int32_t code = CodeOf(operand);
    if (code == kNodeField) {
      cells.push_back(Limited(Limited(first) + "." + Limited(second)));
    } else if (existsSpecial && code == kNodeExists) {
      // A comparison grid can't show EXISTS, so it gets an empty "=" row in place of the remaining
      // operands.
      cells.insert(cells.end(), {"", "=", ""});
      break;
    } else {
      cells.push_back(first);
    }
  }
  return true;
}

QNode* TWhereExpression::RootNodeOf(TQStatement* statement) { return statement ? statement->WhereRoot() : nullptr; }
QNode* THavingExpression::RootNodeOf(TQStatement* statement) { return statement ? statement->HavingRoot() : nullptr; }

std::unique_ptr<TNestedExpression> TNestedExpression::ChildLevel(int row) {
  if (row > NRows() || row < 1) return nullptr;
  QNode* child = ChildAt(ExprID, static_cast<uint16_t>(row));
  if (!child) return nullptr;
  std::unique_ptr<TNestedExpression> level = NewLevel();
  level->InitAt(Stmt, child);
  return level;
}

// Picks the layout that GetLevelCells fills: 3 shows plain SQL, 4 is EXISTS, and 0 to 2 show one
// cell per operand. Blocks of conditions show as SQL. Four operands is the limit because BETWEEN
// needs that many: value, operator, minimum and maximum.
int TWhereExpression::LevelRowType() {
  const int32_t code = CodeOf(ExprID);
  if (code == kNodeAll || code == kNodeAny || code == kNodeNotAll || code == kNodeNone) return 3;
  const uint16_t count = OperandCount(ExprID);
  if (count == 1 || count > 4) return 3;
  if (CodeOf(NeedOperand(ExprID, 1, __LINE__)) == kNodeExists) return 4;
  const int32_t second = CodeOf(OperandAt(ExprID, 2));
  if (second == 26 || second == 51) return 2;
  if (second == 48 || second == 49) return 1;
  return 0;
}

// The operator comes third here, after a summary and its argument. SUM, Amount, >, 100 gives 5; a
// second summary in fourth place, as in SUM, Amount, >, SUM, Cost, gives 6; BETWEEN gives 7.
int THavingExpression::LevelRowType() {
  const int32_t code = CodeOf(ExprID);
  if (code == kNodeAll || code == kNodeAny || code == kNodeNotAll || code == kNodeNone) return 3;
  const uint16_t count = OperandCount(ExprID);
  if (count == 1 || count > 5) return 3;
  const int32_t third = CodeOf(OperandAt(ExprID, 3));
  // Tested before the fourth operand, because a BETWEEN row has its minimum there and would
  // otherwise be taken for type 5.
  if (third == 48 || third == 49) return 7;
  if (!IsSummaryCode(CodeOf(NeedOperand(ExprID, 1, __LINE__)))) return 3;
  if (!IsSummaryCode(CodeOf(NeedOperand(ExprID, 4, __LINE__)))) return 5;
  return 6;
}

bool TWhereExpression::GetLevelCells(int rowType, Cells& cells) {
  try {
    switch (rowType) {
      case 0:
      case 1:
      case 2: return CellsOfOperands(0, true, cells);
      case 3: {
        QNode* node = ExprID;
        Stmt->Stmt()->CheckNode(&node, 0, RootID);
        ExprID = node;
        std::string text = SQLFromHere();
        // Line breaks become spaces so that the condition stays on one line of its cell; a
        // carriage return with a line feed leaves two spaces.
        for (char& c : text)
          if (c == '\r' || c == '\n') c = ' ';
        cells.push_back(text);
        return true;
      }
      case 4: {
        if (OperandCount(ExprID) == 1) {
          QNode* node = ExprID;
          Stmt->Stmt()->CheckNode(&node, 0, RootID);
          ExprID = node;
        }
        std::string first;
        QNode* op = OperandAt(ExprID, 1, &first);
        const int32_t code = CodeOf(op);
        // The operator is known by its code or by its text. With anything else the row gets the
        // starting texts EXISTS and SELECT.
        if (code == 27 || code == 52 || first == "EXISTS" || first == "NOT EXISTS") {
          cells.push_back(first);
          std::string second;
          if (OperandAt(ExprID, 2, &second)) cells.push_back(second);
        } else {
          cells.insert(cells.end(), {"EXISTS", "SELECT"});
        }
        return true;
      }
      default: return true;
    }
  } catch (const EQueryError&) {
    // Only an EQueryError turns into false. Cells added before the error stay in the list, so the
    // caller should not use them as a full row.
    return false;
  }
}

// Works like the WHERE version but checks nodes with context 1 instead of 0. Its SQL text keeps
// its line breaks.
bool THavingExpression::GetLevelCells(int rowType, Cells& cells) {
  try {
    switch (rowType) {
      case 3: {
        QNode* node = ExprID;
        Stmt->Stmt()->CheckNode(&node, 1, RootID);
        ExprID = node;
        cells.push_back(SQLFromHere());
        return true;
      }
      case 5:
      case 6: {
        const uint16_t count = OperandCount(ExprID);
        // Operands are listed from left to right, so type 5 gives the summary, its argument, the
        // operator and the value, and type 6 has a fifth cell for the second argument.
        for (uint16_t k = 1; k <= count; ++k) {
          std::string first, second;
          QNode* operand = OperandAt(ExprID, k, &first, &second);
          cells.push_back(CodeOf(operand) == kNodeField ? Limited(Limited(first) + "." + Limited(second)) : first);
        }
        return true;
      }
      case 7: return CellsOfOperands(1, false, cells);
      default: return true;
    }
  } catch (const EQueryError&) {
    return false;
  }
}

}  // namespace vorn::queryeditor
