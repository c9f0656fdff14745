/*
 * Holds a SELECT statement as lists of tables, projectors, joins, groups and sort items plus two
 * criteria trees, and renders it as SQL text. Tables come first: joins, projectors and groups
 * point at a table's fields, and sort items point at projectors or carry a column number. Typed
 * text passes through CanonicalTokens as it is stored, and CheckNode or CheckProjector judges it
 * later. Raw pointers link the objects, while separate owning lists keep them allocated, so
 * removal only unlinks them. GetText walks the lists in clause order and changes nothing.
 */
#include "vxe/statement_model/sql_model.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "vxe/statement_model/sql_tokens.h"

namespace vorn::vxe::sqlmodel {
namespace {

// One operator code and its SQL spelling. The table built from it is searched in both directions,
// by OperatorText and by OperatorCodeOf, so a new operator needs just one row here.
struct OperatorRow {
  int32_t code;
  const char* text;
};
// The comparison operators, shared with the query editor's grids.
constexpr OperatorRow kOperators[] = {
    {kOpEq, "="},          {kOpGt, ">"},           {kOpLt, "<"},         {kOpGe, ">="},
    {kOpLe, "<="},         {kOpNe, "<>"},          {kOpLike, "LIKE"},    {kOpNotLike, "NOT LIKE"},
    {kOpIn, "IN"},         {kOpNotIn, "NOT IN"},   {kOpIsNull, "IS NULL"}, {kOpIsNotNull, "IS NOT NULL"},
    {kOpExists, "EXISTS"}, {kOpNotExists, "NOT EXISTS"}, {kOpBetween, "BETWEEN"}, {kOpNotBetween, "NOT BETWEEN"},
};
// The order must follow the summary codes, because SummaryText indexes with code - kAvg: code 4
// gives index 2, "MAX".
constexpr const char* kSummaryNames[] = {"AVG", "COUNT", "MAX", "MIN", "SUM"};  // codes 2 to 6

std::string UpperText(std::string text) {
  // The cast to unsigned char is required: passing a negative char to toupper is undefined. Case
  // is changed byte by byte, so the length stays the same.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
// Compares without regard to case and without building copies. The size test comes first, which
// lets the loop index both strings with one bound.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
// A table name without the extension of its file.
std::string Stem(const std::string& name) {
  // The last dot counts as the start of an extension only if it comes after the last slash.
  // "data/orders.db" has its slash at 4 and its dot at 11 and gives "orders"; in "a.b/orders" the
  // dot belongs to the directory, so nothing is cut from the end.
  const size_t slash = name.find_last_of("/\\");
  const size_t dot = name.rfind('.');
  std::string base = name;
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base = name.substr(0, dot);
  return slash == std::string::npos ? base : base.substr(slash + 1);
}

// These three groups differ from plain infix operators in the number or place of their operands.
// NodeText, Operands and AddPair rely on them to tell the shapes apart.
bool IsPrefixOperator(int32_t code) { return code == kOpExists || code == kOpNotExists; }
bool IsPostfixOperator(int32_t code) { return code == kOpIsNull || code == kOpIsNotNull; }
bool IsRangeOperator(int32_t code) { return code == kOpBetween || code == kOpNotBetween; }

// The driver-kind bit of a local table's driver.
uint32_t DriverBit(const std::string& driver) {
  // An empty driver counts as the default kind, and a name not listed here falls into 0x8. GetText
  // combines the bits of its tables: one table without a driver and one with ASCIIDRV give 0x1 |
  // 0x4 = 0x5.
  const std::string d = UpperText(driver);
  if (d.empty() || d == "TAZRA" || d == "STANDARD" || d == "DBASE") return 0x1;
  if (d == "CANTRIX") return 0x2;
  if (d == "ASCIIDRV") return 0x4;
  return 0x8;
}

}  // namespace

// The range test needs the summary codes to stay contiguous from kAvg to kSum, as SummaryText uses
// it to guard its array index.
bool IsSummaryCode(int32_t code) { return code >= kAvg && code <= kSum; }
bool IsBlockCode(int32_t code) {
  return code == kBlockAll || code == kBlockAny || code == kBlockNotAll || code == kBlockNone;
}
// Depends on OperatorText returning an empty string, not null, for an unknown code, since the
// result is dereferenced at once.
bool IsOperatorCode(int32_t code) { return *OperatorText(code) != 0; }
const char* OperatorText(int32_t code) {
  for (const OperatorRow& row : kOperators)
    if (row.code == code) return row.text;
  return "";
}
int32_t OperatorCodeOf(const std::string& text) {
  for (const OperatorRow& row : kOperators) {
    // The first character decides how to compare: word operators match in either case, so "like"
    // finds LIKE, while symbols must match exactly. A two-word operator needs its single blank, as
    // in "NOT LIKE".
    const bool word = std::isalpha(static_cast<unsigned char>(row.text[0]));
    if (word ? SameName(text, row.text) : text == row.text) return row.code;
  }
  return kNoOperator;
}
const char* SummaryText(int32_t code) { return IsSummaryCode(code) ? kSummaryNames[code - kAvg] : ""; }

std::string QuoteName(const std::string& name) {
  // A name may stand bare only if it is not empty, does not begin with a digit, is not a word of
  // the form and has just letters, digits and underscores. Anything else is put in double quotes.
  bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) && !IsFormWord(UpperText(name));
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') plain = false;
  if (plain) return name;
  std::string out = "\"";
  for (char c : name) {
    // A quote inside the name is doubled so that it does not end the quoted name: a"b becomes
    // "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// ---- the statement ----

Statement::Statement(FieldCatalog catalog) : catalog_(std::move(catalog)) { Reset(); }
Statement::~Statement() = default;

void Statement::Reset() {
  // Objects handed out stay allocated until the statement goes: an editor
  // may still compare an identity it read before the reset.
  tables_.clear();
  projectors_.clear();
  groups_.clear();
  orders_.clear();
  joins_.clear();
  distinct_ = false;
  // The two root blocks exist from construction on, because the constructor calls this method.
  // GetText and RemoveTable use them without a null check. They are new nodes, so a root read
  // before the reset no longer compares equal to where_ or having_.
  where_ = NewNode(kBlockAll);
  having_ = NewNode(kBlockAll);
  for (auto& list : removal_.lists) list.clear();
}

Node* Statement::NewNode(int32_t code) {
  // Each node is a separate heap object owned by this list, so a raw pointer to it stays valid
  // when the list grows.
  ownNodes_.push_back(std::make_unique<Node>());
  ownNodes_.back()->code = code;
  return ownNodes_.back().get();
}

void Statement::DropNode(Node* node) {
  // A root has no parent, so it cannot be dropped. For other nodes only the link is cut: the node
  // and its subtree stay allocated and keep their contents.
  if (!node || !node->parent) return;
  auto& siblings = node->parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
  node->parent = nullptr;
}

Table* Statement::FindTable(const std::string& qualifier) const {
  // Three passes set the priority: aliases first, then the names of tables without an alias, then
  // the real names of aliased tables. If "orders.db" has the alias "o" and "o.db" has none, the
  // qualifier "o" finds the first table. Within a pass the earlier table wins.
  for (Table* t : tables_)
    if (!t->alias.empty() && SameName(t->alias, qualifier)) return t;
  for (Table* t : tables_)
    if (t->alias.empty() && (SameName(t->name, qualifier) || SameName(t->stem, qualifier))) return t;
  for (Table* t : tables_)
    if (SameName(t->name, qualifier) || SameName(t->stem, qualifier)) return t;
  return nullptr;
}

Field* Table::FieldNamed(const std::string& fieldName) {
  for (Field& f : fields)
    if (SameName(f.name, fieldName)) return &f;
  return nullptr;
}

Field* Statement::FindFieldOf(const std::string* qualifier, const std::string& name) const {
  // With a qualifier only that table is searched, and an unknown qualifier gives null instead of
  // falling back to the others. Without one, the first table in list order that has the field
  // wins, so table order settles ambiguous names.
  if (qualifier) {
    Table* t = FindTable(*qualifier);
    return t ? t->FieldNamed(name) : nullptr;
  }
  for (Table* t : tables_)
    if (Field* f = t->FieldNamed(name)) return f;
  return nullptr;
}

Field* Statement::FindField(const std::string& reference) const {
  // The tokenizer splits the reference, so a dot inside a quoted name does not separate table from
  // field. Only "name" and "table.name" are accepted; any other number of tokens gives null.
  std::vector<Token> tokens;
  std::string why;
  if (!Tokenize(reference, tokens, why)) return nullptr;
  if (tokens.size() == 3 && tokens[0].IsName() && tokens[1].Is(".") && tokens[2].IsName())
    return FindFieldOf(&tokens[0].text, tokens[2].text);
  if (tokens.size() == 1 && tokens[0].IsName()) return FindFieldOf(nullptr, tokens[0].text);
  return nullptr;
}

std::string Statement::FieldReference(const Field* field) const {
  // Built anew from the field's table on each call, so it is not stored in field nodes. Both parts
  // are quoted separately, which keeps the dot between them outside the quotes.
  return QuoteName(field->table->Qualifier()) + "." + QuoteName(field->name);
}

// Renders a token run in the canonical spelling: words of the form and
// function names in capitals, names that are fields of the query as their
// references, single blanks except inside calls, lists and qualified names.
// `unknownName` tells of a plain name that is no field, `ended` of a ";" or a
// clause word outside parentheses, `bad` of unbalanced parentheses.
std::string Statement::CanonicalTokens(const std::string& text, bool* unknownName, bool* ended, bool* bad) const {
  std::vector<Token> tokens;
  std::string why;
  // Text that cannot be split into tokens comes back unchanged with `bad` set, so the caller still
  // has what was typed.
  if (!Tokenize(text, tokens, why)) {
    if (bad) *bad = true;
    return text;
  }
  std::string out;
  int depth = 0;
  bool prevOperand = false;  // whether the last token written ends an operand
  std::string prev;
  bool subquery = false;  // inside a SELECT in parentheses: its own names are not ours
  int subqueryDepth = 0;
  bool unaryPending = false;
  if (!tokens.empty() && tokens[0].Is("SELECT")) {  // a sub-select's text
    subquery = true;
    // A depth of -1 is not reached while parentheses balance, so for text that itself begins with
    // SELECT the sub-select state lasts to the end.
    subqueryDepth = -1;
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    std::string piece;
    bool operand = true;
    if (t.Is("(")) {
      ++depth;
      operand = false;
      piece = "(";
      // Only the outermost sub-select is recorded. One nested inside it is already covered, and
      // overwriting the depth would end the state at the inner ")".
      if (i + 1 < tokens.size() && tokens[i + 1].Is("SELECT") && !subquery) {
        subquery = true;
        subqueryDepth = depth;
      }
    } else if (t.Is(")")) {
      // The test must come before the decrement, since subqueryDepth was stored after the "(" had
      // raised the depth. For "(SELECT x)" both are 1 here.
      if (subquery && depth == subqueryDepth) subquery = false;
      --depth;
      piece = ")";
      if (depth < 0 && bad) *bad = true;
    } else if (t.Is(";")) {
      if (ended) *ended = true;
      piece = ";";
      operand = false;
    } else if (t.kind == TokenKind::kName && IsFormWord(t.upper)) {
      // Within parentheses a clause word may belong to a sub-select, so it ends the expression
      // only at depth 0.
      if (depth == 0 && IsClauseWord(t.upper) && ended) *ended = true;
      piece = t.upper;
      // NULL and END finish a value, so a "*" or "-" after them is binary. After other words of
      // the form, such a sign starts a new operand.
      operand = t.upper == "NULL" || t.upper == "END";
    } else if (t.IsName() && i + 2 < tokens.size() && tokens[i + 1].Is(".") &&
               (tokens[i + 2].IsName() || tokens[i + 2].Is("*"))) {
      // Unlike a plain name, a qualified one is looked up inside a sub-select as well. If the
      // table or field is not found, both parts keep their own spelling and unknownName is left
      // alone.
      Table* table = FindTable(t.text);
      Field* field = nullptr;
      if (table && tokens[i + 2].IsName()) field = table->FieldNamed(tokens[i + 2].text);
      if (field)
        piece = FieldReference(field);
      else if (table && tokens[i + 2].Is("*"))
        piece = QuoteName(table->Qualifier()) + ".*";
      else
        piece = (t.kind == TokenKind::kQuotedName ? QuoteName(t.text) : t.text) + "." +
                (tokens[i + 2].Is("*") ? std::string("*")
                 : tokens[i + 2].kind == TokenKind::kQuotedName ? QuoteName(tokens[i + 2].text)
                                                                 : tokens[i + 2].text);
      // The dot and the second part were consumed with the first, so the loop must step over them.
      i += 2;
    } else if (t.IsName() && i + 1 < tokens.size() && tokens[i + 1].Is("(")) {
      // A name followed by "(" is taken as a function before any field lookup, so a field of the
      // same name does not turn the call into a reference. This test must stay ahead of the
      // plain-name branch.
      piece = t.kind == TokenKind::kQuotedName ? QuoteName(t.text) : t.upper;  // a call
      operand = false;
    } else if (t.IsName()) {
      // Inside a sub-select a plain name is neither resolved nor reported: it may belong to the
      // inner query's own tables.
      Field* field = subquery ? nullptr : FindFieldOf(nullptr, t.text);
      if (field) {
        piece = FieldReference(field);
      } else {
        if (unknownName && !subquery) *unknownName = true;
        piece = t.kind == TokenKind::kQuotedName ? QuoteName(t.text) : t.text;
      }
    } else {
      piece = t.text;
      // A "*" after an operand multiplies; anywhere else it stands for all fields.
      operand = t.kind != TokenKind::kSymbol || (t.Is("*") && !prevOperand);
    }
    // Where a blank goes.
    bool blank = !out.empty();
    if (prev == "(" || prev == "." || piece == ")" || piece == "," || piece == ";") blank = false;
    // A "(" directly after a name or digit is joined to it, as in a call, but after a word of the
    // form the blank stays.
    if (piece == "(" && !out.empty() && (std::isalnum(static_cast<unsigned char>(out.back())) || out.back() == '"') &&
        !(prev.size() > 0 && IsFormWord(prev)))
      blank = false;
    // This reads the flag set by the previous token, and the next line then replaces it. In "x = -
    // 1" the sign follows no operand, so the result is "x = -1"; in "x - 1" it follows x, so
    // blanks stay on both sides. Swapping the two lines would break this.
    if ((prev == "-" || prev == "+") && unaryPending) blank = false;
    unaryPending = (piece == "-" || piece == "+") && !prevOperand;
    if (blank) out += ' ';
    out += piece;
    prev = t.kind == TokenKind::kName && IsFormWord(t.upper) ? t.upper : piece;
    // Updated last, since the sign test above still needs to know what came before this token. A
    // ")" always closes an operand, so "(a) - 1" keeps its minus binary.
    prevOperand = operand && piece != "(";
    if (piece == ")") prevOperand = true;
  }
  if (depth != 0 && bad) *bad = true;
  return out;
}

// ---- nodes ----

std::string Statement::BlockText(const Node* block, bool root) const {
  // Two facts are packed into the code: the joining word and the negation. For rows a and b,
  // kBlockAll gives a AND b, kBlockAny a OR b, kBlockNotAll NOT (a AND b) and kBlockNone NOT (a OR
  // b). A negated block needs its parentheses even for one row, so it is handled before the
  // shortcut below.
  const bool all = block->code == kBlockAll || block->code == kBlockNotAll;
  std::string inner;
  for (const Node* child : block->children) {
    if (!inner.empty()) inner += all ? " AND " : " OR ";
    inner += IsBlockCode(child->code) ? BlockText(child, false) : NodeText(child);
  }
  if (block->code == kBlockNone || block->code == kBlockNotAll) return "NOT (" + inner + ")";
  // The root's list and a block of one row need no parentheses.
  if (root || block->children.size() == 1) return inner;
  return "(" + inner + ")";
}

std::string Statement::NodeText(const Node* node) const {
  if (!node) return {};
  const auto& c = node->children;
  // A missing operand renders as empty text, so a half-built node can be shown while it is being
  // edited.
  auto child = [&](size_t i) { return i < c.size() ? NodeText(c[i]) : std::string(); };
  // The root is recognised by identity, which is what lets the top-level criteria go without outer
  // parentheses.
  if (IsBlockCode(node->code)) return BlockText(node, node == where_ || node == having_);
  switch (node->code) {
    case kNodeText: return node->text;
    case kFieldRef: return node->field ? FieldReference(node->field) : node->text;
    default: break;
  }
  // A summary without a child covers all rows: a bare COUNT node gives COUNT(*).
  if (IsSummaryCode(node->code))
    return std::string(SummaryText(node->code)) + "(" + (node->distinct ? "DISTINCT " : "") +
           (c.empty() ? std::string("*") : child(0)) + ")";
  // The special shapes must be tested before IsOperatorCode, which accepts them too and would
  // render them as infix. Only this form adds parentheses around its operand; for IN, the second
  // child must bring its own, as in "x IN (1, 2)".
  if (IsPrefixOperator(node->code)) return std::string(OperatorText(node->code)) + " (" + child(0) + ")";
  if (IsPostfixOperator(node->code)) return child(0) + " " + OperatorText(node->code);
  if (IsRangeOperator(node->code))
    return child(0) + " " + OperatorText(node->code) + " " + child(1) + " AND " + child(2);
  if (IsOperatorCode(node->code)) return child(0) + " " + OperatorText(node->code) + " " + child(1);
  return node->text;
}

std::vector<Node*> Statement::Operands(Node* node) const {
  std::vector<Node*> out;
  if (!node) return out;
  // A block is returned as a single operand, without opening its rows. Texts and field references
  // have nothing to open.
  if (IsBlockCode(node->code) || node->code == kNodeText || node->code == kFieldRef) {
    out.push_back(node);
    return out;
  }
  if (IsSummaryCode(node->code) || IsPrefixOperator(node->code)) {
    out.push_back(node);
    for (Node* child : node->children)
      for (Node* operand : Operands(child)) out.push_back(operand);
    return out;
  }
  // Infix and postfix operators: the first operand, the operator, the rest.
  for (size_t i = 0; i < node->children.size(); ++i) {
    for (Node* operand : Operands(node->children[i])) out.push_back(operand);
    // Placing the node after its first operand gives reading order: a BETWEEN with the children x,
    // 1 and 9 yields x, the operator, 1, 9.
    if (i == 0) out.push_back(node);
  }
  if (node->children.empty()) out.push_back(node);
  return out;
}

void Statement::OperandTexts(const Node* operand, std::string& first, std::string& second) const {
  first.clear();
  second.clear();
  if (!operand) return;
  // Only a field reference fills both strings, table qualifier and field name, unquoted. Other
  // operands have just a first text, and a null operand leaves both empty.
  if (operand->code == kFieldRef && operand->field) {
    first = operand->field->table->Qualifier();
    second = operand->field->name;
  } else if (IsSummaryCode(operand->code)) {
    first = std::string(SummaryText(operand->code)) + (operand->distinct ? " DISTINCT" : "");
  } else if (IsOperatorCode(operand->code)) {
    first = OperatorText(operand->code);
  } else if (IsBlockCode(operand->code)) {
    first = BlockText(operand, false);
  } else {
    first = operand->text;
  }
}

uint16_t Statement::CheckNode(Node* node) const {
  if (!node) return kIllegalName;
  if (node->code == kNodeText) {
    bool unknown = false, ended = false, bad = false;
    std::vector<Token> tokens;
    std::string why;
    if (!Tokenize(node->text, tokens, why)) return kSqlSyntax;
    // A sub-select is checked separately because its own clause words stand at depth 0, where
    // CanonicalTokens would take them for the end of an expression.
    const bool sub = !tokens.empty() && tokens[0].Is("SELECT");
    if (sub) {
      // A sub-select: one statement, balanced, no ";".
      int depth = 0;
      for (const Token& t : tokens) {
        if (t.Is("(")) ++depth;
        // The depth is tested at each ")", so ")(" is refused even though its counts match.
        if (t.Is(")") && --depth < 0) return kSqlSyntax;
        if (t.Is(";")) return kSqlSyntax;
      }
      return depth == 0 ? kModelOk : kSqlSyntax;
    }
    // Called only for its flags; the returned text is dropped and the node stays as it is.
    CanonicalTokens(node->text, &unknown, &ended, &bad);
    if (ended || bad) return kSqlSyntax;
    // One plain name that is no field of the query names nothing.
    if (unknown && tokens.size() <= 3 && tokens[0].IsName()) return kNamesNothing;
    return kModelOk;
  }
  // Operators, summaries and blocks are as good as their children: the first failing child, depth
  // first, decides the result.
  for (Node* child : node->children)
    if (uint16_t r = CheckNode(child)) return r;
  return kModelOk;
}

uint16_t Statement::AddTextChild(Node* parent, const std::string& text, Node* before, Node*& out) {
  out = nullptr;
  if (!parent) return kIllegalName;
  Node* n = NewNode(kNodeText);
  bool bad = false;
  // Field names are resolved against the tables present now, so the tables must be added before
  // the text that uses them.
  n->text = CanonicalTokens(text, nullptr, nullptr, &bad);
  if (bad) n->text = text;  // CheckNode refuses it before it is written
  n->parent = parent;
  auto at = std::find(parent->children.begin(), parent->children.end(), before);
  // A null `before` appends. So does one that is not among the children, because the search then
  // stops at the end.
  parent->children.insert(before ? at : parent->children.end(), n);
  out = n;
  return kModelOk;
}

uint16_t Statement::AddOperatorChild(Node* parent, int32_t code, Node* before, Node*& out) {
  out = nullptr;
  // Text and field nodes are refused here: they need contents that AddTextChild and AddFieldChild
  // supply.
  if (!parent || !(IsOperatorCode(code) || IsSummaryCode(code) || IsBlockCode(code))) return kIllegalName;
  Node* n = NewNode(code);
  n->parent = parent;
  auto at = std::find(parent->children.begin(), parent->children.end(), before);
  parent->children.insert(before ? at : parent->children.end(), n);
  out = n;
  return kModelOk;
}

uint16_t Statement::AddFieldChild(Node* parent, Field* field, Node*& out) {
  out = nullptr;
  if (!parent || !field) return kNamesNothing;
  Node* n = NewNode(kFieldRef);
  n->field = field;
  n->parent = parent;
  parent->children.push_back(n);
  out = n;
  return kModelOk;
}

uint16_t Statement::SetBlockOperator(Node* node, int32_t code) {
  if (!node || !IsBlockCode(code)) return kIllegalName;
  // Only the code changes, so the rows stay in place and just their joining word or negation
  // differs in the text.
  node->code = code;
  return kModelOk;
}

uint16_t Statement::RemoveChild(Node* parent, Node* child) {
  // The parent must match, so a node cannot be removed by way of a block it does not belong to.
  if (!parent || !child || child->parent != parent) return kNamesNothing;
  DropNode(child);
  return kModelOk;
}

// ---- tables ----

uint16_t Statement::AddTable(const std::string& name, const std::string& database, const std::string& driver,
                             const std::string& alias, Table*& out) {
  out = nullptr;
  if (name.empty()) return kIllegalName;
  std::vector<std::string> names;
  // The catalog is asked before anything is created, so its error leaves the statement unchanged.
  // Without a catalog the table is added with no fields.
  if (catalog_)
    if (uint16_t r = catalog_(name, database, driver, names)) return r;
  ownTables_.push_back(std::make_unique<Table>());
  Table* t = ownTables_.back().get();
  t->name = name;
  t->database = database;
  t->driver = driver;
  t->alias = alias;
  t->stem = Stem(name);
  uint16_t number = 0;
  for (const std::string& n : names) {
    Field& f = t->fields.emplace_back();
    f.name = n;
    // Each field points back to its table. Nodes, groups and pairs keep pointers into this list,
    // which is filled here and not resized afterwards in these methods.
    f.table = t;
    // Numbers start at 1, matching the fieldNumber that AddFieldProjector expects.
    f.number = ++number;
  }
  tables_.push_back(t);
  out = t;
  return kModelOk;
}

uint16_t Statement::SetTableAlias(Table* table, const std::string& alias) {
  if (!table) return kNamesNothing;
  table->alias = alias;
  return kModelOk;
}

bool Statement::NodeUsesTable(const Node* node, const Table* table) const {
  if (!node) return false;
  // Compares table objects, not names, so the same file added twice under different aliases counts
  // as two tables.
  if (node->code == kFieldRef && node->field && node->field->table == table) return true;
  for (const Node* child : node->children)
    if (NodeUsesTable(child, table)) return true;
  return false;
}

uint16_t Statement::RemoveTable(Table* table, const RemovalLists*& report) {
  // The report points at a member that the next RemoveTable or Reset clears, so the caller must
  // read it before then. The lists hold projectors, groups, joins, sort items, where rows and
  // having rows, in that order from 0 to 5.
  report = &removal_;
  for (auto& list : removal_.lists) list.clear();
  auto it = std::find(tables_.begin(), tables_.end(), table);
  if (it == tables_.end()) return kNamesNothing;
  // Loops run over copies of the lists because their bodies erase from the originals.
  for (Projector* p : std::vector<Projector*>(projectors_))
    if (NodeUsesTable(p->expression, table)) {
      // Sort items go before their projector and are recorded here. RemoveProjector would drop
      // them too, but without entering them in the report.
      for (OrderItem* o : std::vector<OrderItem*>(orders_))
        if (o->projector == p) {
          removal_.lists[3].push_back(o);
          RemoveOrder(o);
        }
      removal_.lists[0].push_back(p);
      projectors_.erase(std::find(projectors_.begin(), projectors_.end(), p));
    }
  for (GroupItem* g : std::vector<GroupItem*>(groups_))
    if (g->field && g->field->table == table) {
      removal_.lists[1].push_back(g);
      RemoveGroup(g);
    }
  for (Join* j : std::vector<Join*>(joins_))
    if (j->first == table || j->second == table) {
      removal_.lists[2].push_back(j);
      RemoveJoin(j);
    }
  // Criteria rows that read the table's fields go with it.
  auto prune = [&](Node* root, std::vector<const void*>& list) {
    // An explicit stack walks the nested blocks. A row that is not a block is dropped whole as
    // soon as any part of it uses the table, since an operator with one operand missing would not
    // be a condition.
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      for (Node* child : std::vector<Node*>(n->children)) {
        if (IsBlockCode(child->code)) {
          stack.push_back(child);
        } else if (NodeUsesTable(child, table)) {
          list.push_back(child);
          DropNode(child);
        }
      }
    }
  };
  prune(where_, removal_.lists[4]);
  prune(having_, removal_.lists[5]);
  tables_.erase(std::find(tables_.begin(), tables_.end(), table));
  return kModelOk;
}

// ---- joins ----

uint16_t Statement::AddJoin(Table* first, Table* second, int32_t kind, Join*& out) {
  out = nullptr;
  auto has = [&](Table* t) { return std::find(tables_.begin(), tables_.end(), t) != tables_.end(); };
  // Both ends must be tables still in the statement, and a table cannot be joined to itself. For a
  // self-join the same file is added a second time, which makes a distinct table object.
  if (!has(first) || !has(second) || first == second) return kNamesNothing;
  // The kind indexes kKinds in FromText, whose usable entries are 1 to 4. SetJoinKind keeps the
  // same range.
  if (kind < 1 || kind > 4) return kIllegalName;
  ownJoins_.push_back(std::make_unique<Join>());
  Join* j = ownJoins_.back().get();
  j->first = first;
  j->second = second;
  j->kind = kind;
  joins_.push_back(j);
  out = j;
  return kModelOk;
}

uint16_t Statement::RemoveJoin(Join* join) {
  auto it = std::find(joins_.begin(), joins_.end(), join);
  if (it == joins_.end()) return kNamesNothing;
  joins_.erase(it);
  return kModelOk;
}

uint16_t Statement::SetJoinKind(Join* join, int32_t kind) {
  if (!join) return kNamesNothing;
  if (kind < 1 || kind > 4) return kIllegalName;
  join->kind = kind;
  return kModelOk;
}

uint16_t Statement::AddPair(Join* join, const std::string& firstField, const std::string& secondField, int32_t op,
                            Pair* before, Pair*& out) {
  out = nullptr;
  if (!join) return kNamesNothing;
  // Only infix operators remain, because FromText writes a pair as field, operator, field and has
  // no place for one operand or three.
  if (!IsOperatorCode(op) || IsPrefixOperator(op) || IsPostfixOperator(op) || IsRangeOperator(op)) return kIllegalName;
  // Each name is looked up in its own side's table, so the order of the two fields must follow the
  // order of the join's tables.
  Field* a = join->first->FieldNamed(firstField);
  Field* b = join->second->FieldNamed(secondField);
  if (!a || !b) return kNamesNothing;
  ownPairs_.push_back(std::make_unique<Pair>());
  Pair* p = ownPairs_.back().get();
  p->op = op;
  p->first = a;
  p->second = b;
  auto at = std::find(join->pairs.begin(), join->pairs.end(), before);
  join->pairs.insert(before ? at : join->pairs.end(), p);
  out = p;
  return kModelOk;
}

uint16_t Statement::RemovePair(Join* join, Pair* pair) {
  if (!join) return kNamesNothing;
  auto it = std::find(join->pairs.begin(), join->pairs.end(), pair);
  if (it == join->pairs.end()) return kNamesNothing;
  join->pairs.erase(it);
  return kModelOk;
}

// ---- select entries ----

namespace {
template <typename T>
void InsertBefore(std::vector<T*>& list, T* item, T* before) {
  // An item not found leaves the position at the end, so a stale or null `before` both append.
  auto at = std::find(list.begin(), list.end(), before);
  list.insert(before ? at : list.end(), item);
}
}  // namespace

uint16_t Statement::AddFieldProjector(Table* table, uint16_t fieldNumber, Projector*& out) {
  out = nullptr;
  // Field numbers count from 1; the check keeps fieldNumber - 1 inside the list, and a table with
  // no fields refuses every number.
  if (!table || fieldNumber < 1 || fieldNumber > table->fields.size()) return kNamesNothing;
  return AddFieldRefProjector(&table->fields[fieldNumber - 1], nullptr, out);
}

uint16_t Statement::AddFieldRefProjector(Field* field, Projector* before, Projector*& out) {
  out = nullptr;
  if (!field) return kNamesNothing;
  ownProjectors_.push_back(std::make_unique<Projector>());
  Projector* p = ownProjectors_.back().get();
  p->expression = NewNode(kFieldRef);
  p->expression->field = field;
  // The number is a running identity, not a position. Moving or removing projectors does not
  // change it, and Reset does not restart the count.
  p->number = nextProjector_++;
  InsertBefore(projectors_, p, before);
  out = p;
  return kModelOk;
}

uint16_t Statement::AddTextProjector(const std::string& expression, Projector* before, Projector*& out) {
  out = nullptr;
  ownProjectors_.push_back(std::make_unique<Projector>());
  Projector* p = ownProjectors_.back().get();
  p->expression = NewNode(kNodeText);
  bool bad = false;
  p->expression->text = CanonicalTokens(expression, nullptr, nullptr, &bad);
  if (bad) p->expression->text = expression;  // CheckProjector refuses it
  p->number = nextProjector_++;
  InsertBefore(projectors_, p, before);
  out = p;
  return kModelOk;
}

uint16_t Statement::AddSummaryProjector(int32_t code, Projector* before, Projector*& out) {
  out = nullptr;
  if (!IsSummaryCode(code)) return kIllegalName;
  ownProjectors_.push_back(std::make_unique<Projector>());
  Projector* p = ownProjectors_.back().get();
  // Starts without an argument, which renders as "*"; a child added to the expression node later
  // becomes the argument.
  p->expression = NewNode(code);
  p->number = nextProjector_++;
  InsertBefore(projectors_, p, before);
  out = p;
  return kModelOk;
}

uint16_t Statement::RemoveProjector(Projector* projector) {
  auto it = std::find(projectors_.begin(), projectors_.end(), projector);
  if (it == projectors_.end()) return kNamesNothing;
  // Sort items that point at this projector must go first, or they would still be rendered in
  // ORDER BY after their column had left the list.
  for (OrderItem* o : std::vector<OrderItem*>(orders_))
    if (o->projector == projector) RemoveOrder(o);
  projectors_.erase(it);
  return kModelOk;
}

uint16_t Statement::SetProjectorName(Projector* projector, const std::string& name) {
  if (!projector) return kNamesNothing;
  projector->name = name;
  return kModelOk;
}

uint16_t Statement::MoveProjector(uint16_t from, uint16_t to) {
  if (from < 1 || from > projectors_.size() || to < 1 || to > projectors_.size()) return kNamesNothing;
  Projector* p = projectors_[from - 1];
  projectors_.erase(projectors_.begin() + (from - 1));
  // `to` is the position the projector ends up in. Moving 1 to 3 in [a, b, c] leaves [b, c] after
  // the erase, and the insert at index 2 gives [b, c, a].
  projectors_.insert(projectors_.begin() + (to - 1), p);
  return kModelOk;
}

uint16_t Statement::CheckProjector(Projector* projector) {
  if (!projector || !projector->expression) return kNamesNothing;
  Node* e = projector->expression;
  if (IsSummaryCode(e->code)) {
    // A summary takes at most one argument. Only a syntax error in it is passed on; a name that is
    // not found does not refuse the projector.
    if (e->children.size() > 1) return kIllegalName;
    return e->children.empty() ? kModelOk : CheckNode(e->children[0]) == kSqlSyntax ? kSqlSyntax : kModelOk;
  }
  if (e->code != kNodeText) return kModelOk;
  bool unknown = false, ended = false, bad = false;
  std::vector<Token> tokens;
  std::string why;
  if (e->text.empty() || !Tokenize(e->text, tokens, why)) return kSqlSyntax;
  CanonicalTokens(e->text, &unknown, &ended, &bad);
  if (ended || bad) return kSqlSyntax;
  // An unknown name gets its own code, distinct from a syntax error, so a caller can tell the two
  // cases apart.
  return unknown ? kExpressionNames : kModelOk;
}

void Statement::Reconcile() {
  // Position-only order entries past the select list have nothing to sort by.
  for (OrderItem* o : std::vector<OrderItem*>(orders_))
    if (!o->projector && o->position > projectors_.size()) RemoveOrder(o);
}

// ---- grouping and sorting ----

uint16_t Statement::AddGroup(Field* field, GroupItem* before, GroupItem*& out) {
  out = nullptr;
  if (!field) return kNamesNothing;
  ownGroups_.push_back(std::make_unique<GroupItem>());
  GroupItem* g = ownGroups_.back().get();
  g->field = field;
  InsertBefore(groups_, g, before);
  out = g;
  return kModelOk;
}

uint16_t Statement::RemoveGroup(GroupItem* item) {
  auto it = std::find(groups_.begin(), groups_.end(), item);
  if (it == groups_.end()) return kNamesNothing;
  groups_.erase(it);
  return kModelOk;
}

uint16_t Statement::AddOrder(Projector* projector, uint16_t position, bool descending, OrderItem*& out) {
  out = nullptr;
  if (projector && std::find(projectors_.begin(), projectors_.end(), projector) == projectors_.end())
    return kNamesNothing;
  ownOrders_.push_back(std::make_unique<OrderItem>());
  OrderItem* o = ownOrders_.back().get();
  o->projector = projector;
  o->descending = descending;
  if (projector) {
    // With a projector, `position` is the 1-based slot in the sort list. With two items present, 1
    // puts the new one in front, while 0 or 3 appends it.
    const size_t at = position >= 1 && position <= orders_.size() ? position - 1 : orders_.size();
    orders_.insert(orders_.begin() + static_cast<std::ptrdiff_t>(at), o);
  } else {
    if (position < 1) return kIllegalName;
    // Without a projector, `position` means the select-list column to sort by, and the item goes
    // last.
    o->position = position;
    orders_.push_back(o);
  }
  out = o;
  return kModelOk;
}

uint16_t Statement::RemoveOrder(OrderItem* item) {
  auto it = std::find(orders_.begin(), orders_.end(), item);
  if (it == orders_.end()) return kNamesNothing;
  orders_.erase(it);
  return kModelOk;
}

uint16_t Statement::MoveOrder(OrderItem* item, OrderItem* before) {
  auto it = std::find(orders_.begin(), orders_.end(), item);
  if (it == orders_.end()) return kNamesNothing;
  // Without this return the item would be erased first, then not be found as its own `before`, and
  // so land at the end.
  if (item == before) return kModelOk;
  orders_.erase(it);
  InsertBefore(orders_, item, before);
  return kModelOk;
}

uint16_t Statement::OrderPosition(const OrderItem* item) const {
  if (!item) return 0;
  if (!item->projector) return item->position;
  // For an item tied to a projector the column is computed on each call, so it follows
  // MoveProjector. 0 means there is no such column.
  auto it = std::find(projectors_.begin(), projectors_.end(), item->projector);
  return it == projectors_.end() ? 0 : static_cast<uint16_t>(it - projectors_.begin() + 1);
}

// ---- the text ----

std::string Statement::FromText() const {
  std::string out;
  // Marks joins already written, so that a join is attached to one table only.
  std::vector<bool> used(joins_.size(), false);
  auto tableText = [](const Table* t) {
    return QuoteName(t->name) + (t->alias.empty() ? std::string() : " " + QuoteName(t->alias));
  };
  static const char* const kKinds[] = {"", "INNER JOIN", "LEFT OUTER JOIN", "RIGHT OUTER JOIN", "FULL OUTER JOIN"};
  for (size_t k = 0; k < tables_.size(); ++k) {
    const Table* t = tables_[k];
    // A join can be written only when its other table already stands to the left in the text. For
    // the first table this range is empty.
    auto earlier = [&](const Table* other) {
      return std::find(tables_.begin(), tables_.begin() + static_cast<std::ptrdiff_t>(k), other) !=
             tables_.begin() + static_cast<std::ptrdiff_t>(k);
    };
    const Join* join = nullptr;
    // Takes the first unused join that links this table to an earlier one, whichever side of the
    // join it is on.
    for (size_t j = 0; j < joins_.size() && !join; ++j)
      if (!used[j] && ((joins_[j]->second == t && earlier(joins_[j]->first)) ||
                       (joins_[j]->first == t && earlier(joins_[j]->second)))) {
        join = joins_[j];
        used[j] = true;
      }
    if (k == 0) {
      out += tableText(t);
      continue;
    }
    if (!join) {
      out += ", " + tableText(t);
      continue;
    }
    int32_t kind = join->kind;
    // The new table is always written on the right, so a join that names it first must swap left
    // and right. "B left join A" with A listed earlier becomes "A RIGHT OUTER JOIN B": 5 - 2 = 3.
    // Inner and full joins are symmetric and keep their kind.
    if (join->first == t && (kind == 2 || kind == 3)) kind = 5 - kind;  // written from the other side
    out += std::string(" ") + kKinds[kind] + " " + tableText(t);
    std::string on;
    for (const Pair* p : join->pairs) {
      if (!on.empty()) on += " AND ";
      // Pairs keep their stored order even when the kind was swapped, so operators such as "<"
      // still compare the same way round.
      on += FieldReference(p->first) + " " + OperatorText(p->op) + " " + FieldReference(p->second);
    }
    if (!on.empty()) out += " ON " + on;
  }
  return out;
}

std::string Statement::GetText(uint32_t* mask) const {
  uint32_t bits = 0;
  for (const Table* t : tables_) bits |= DriverBit(t->driver);
  // The mask is written before the early return, so a statement without tables gives empty text
  // and a mask of 0.
  if (mask) *mask = bits;
  if (tables_.empty()) return {};
  std::string out = distinct_ ? "SELECT DISTINCT " : "SELECT ";
  // With no projectors chosen, the statement selects all fields.
  if (projectors_.empty()) out += "*";
  for (size_t i = 0; i < projectors_.size(); ++i) {
    if (i) out += ", ";
    out += NodeText(projectors_[i]->expression);
    if (!projectors_[i]->name.empty()) out += " AS " + QuoteName(projectors_[i]->name);
  }
  out += " FROM " + FromText();
  // A criteria root without rows writes no keyword; HAVING below follows the same rule.
  if (!where_->children.empty()) out += " WHERE " + NodeText(where_);
  if (!groups_.empty()) {
    out += " GROUP BY ";
    for (size_t i = 0; i < groups_.size(); ++i) out += (i ? ", " : "") + FieldReference(groups_[i]->field);
  }
  if (!having_->children.empty()) out += " HAVING " + NodeText(having_);
  if (!orders_.empty()) {
    out += " ORDER BY ";
    for (size_t i = 0; i < orders_.size(); ++i) {
      const OrderItem* o = orders_[i];
      if (i) out += ", ";
      // A projector is sorted by repeating its expression, not its name or position, so the text
      // stays right when columns are moved. Other items write their column number.
      out += o->projector ? NodeText(o->projector->expression) : std::to_string(o->position);
      if (o->descending) out += " DESC";
    }
  }
  return out;
}

}  // namespace vorn::vxe::sqlmodel
