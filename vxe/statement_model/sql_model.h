// The query model of one SELECT statement: its tables with aliases and field
// lists, the select entries (projectors) over expression nodes, the joins
// with their field pairs and kinds, the where and having criteria as trees
// of AND / OR / NOT blocks, GROUP BY, ORDER BY and DISTINCT. SetText parses
// the SELECT form the query editor shows graphically into the model; GetText
// writes the one canonical text of the model back. Every object the model
// hands out keeps its address for as long as it lives (objects are held by
// pointer, never moved), so callers may compare and store them.
//
// Node codes are the criteria and summary codes the query editor shares
// with the model (see kOperators in sql_model.cpp for the comparison
// operators). Result codes are the engine's 16-bit ones: 0 success.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorn::vxe::sqlmodel {

// Result codes the model answers.
constexpr uint16_t kModelOk = 0;
constexpr uint16_t kIllegalName = 10038;     // a name or input the model cannot take
constexpr uint16_t kNamesNothing = 8712;     // a reference names no table or field
constexpr uint16_t kSqlSyntax = 0x2E01;      // the text is no SQL the model reads
constexpr uint16_t kNotGraphical = 11935;    // SQL outside the form the model holds
constexpr uint16_t kExpressionNames = 11951; // a free expression names something not in the query (kept)
constexpr uint16_t kModelRefused = 0x2A04;   // an operation the model does not offer

// Node codes.
enum NodeCode : int32_t {
  kNodeText = 1,  // a text operand or free SQL text
  kAvg = 2, kCount = 3, kMax = 4, kMin = 5, kSum = 6,
  kBlockAll = 8, kBlockAny = 21, kBlockNotAll = 43, kBlockNone = 44,
  kFieldRef = 12,
  kOpEq = 11, kOpGe = 13, kOpGt = 14, kOpLe = 15, kOpLike = 16, kOpLt = 17, kOpNe = 19,
  kOpIsNull = 26, kOpExists = 27, kOpIn = 32, kOpBetween = 48, kOpNotBetween = 49,
  kOpNotLike = 50, kOpIsNotNull = 51, kOpNotExists = 52, kOpNotIn = 53,
  kNoOperator = 45,
};
bool IsSummaryCode(int32_t code);
bool IsBlockCode(int32_t code);
bool IsOperatorCode(int32_t code);
// "=", "LIKE", "IS NULL", ...; empty for other codes.
const char* OperatorText(int32_t code);
// The code of an operator text: symbols exactly, words ignoring case; 45 otherwise.
int32_t OperatorCodeOf(const std::string& text);
// "AVG" ... "SUM"; empty for other codes.
const char* SummaryText(int32_t code);

// The first members of every object: the table of functions an outside
// face hands out with the object, and that face's own object (both set by
// the face; the model never reads them).
struct FaceSlot {
  const void* face = nullptr;
  void* owner = nullptr;
};

struct Table;
struct Field : FaceSlot {
  std::string name;
  Table* table = nullptr;
  uint16_t number = 0;  // 1-based position in its table
};
struct Table : FaceSlot {
  std::string name, database, driver, alias;
  std::string stem;  // the name without folder and extension
  std::deque<Field> fields;  // never reallocated under handed-out fields
  // The qualifier references use: the alias, else the name.
  const std::string& Qualifier() const { return alias.empty() ? name : alias; }
  // The first field of the name, ignoring case; none.
  Field* FieldNamed(const std::string& fieldName);
};
struct Node : FaceSlot {
  int32_t code = kNodeText;
  Node* parent = nullptr;
  std::vector<Node*> children;  // owned by the statement's node pool
  std::string text;             // a text operand's text
  Field* field = nullptr;       // a field reference's field
  bool distinct = false;        // a summary over DISTINCT values
};
struct Projector : FaceSlot {
  Node* expression = nullptr;
  std::string name;  // the output name, empty for none
  int32_t number = 0;
};
struct Pair : FaceSlot {
  int32_t op = kOpEq;
  Field* first = nullptr;
  Field* second = nullptr;
};
struct Join : FaceSlot {
  Table* first = nullptr;
  Table* second = nullptr;
  int32_t kind = 1;  // 1 inner, 2 first table's unmatched rows kept, 3 the second's, 4 both
  std::vector<Pair*> pairs;
};
struct GroupItem : FaceSlot {
  Field* field = nullptr;
};
struct OrderItem : FaceSlot {
  Projector* projector = nullptr;  // none: by select-list position only
  uint16_t position = 0;           // the select-list position of a position-only item
  bool descending = false;
};

// What RemoveTable took away, valid until the next operation. Lists 0 to 5:
// projectors, group items, joins, order items, where rows, having rows.
struct RemovalLists {
  std::vector<const void*> lists[6];
};

// The field names of a table, asked when a table joins the model.
using FieldCatalog = std::function<uint16_t(const std::string& table, const std::string& database,
                                            const std::string& driver, std::vector<std::string>& fields)>;

class Statement {
 public:
  explicit Statement(FieldCatalog catalog);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parses `text` into a fresh model; "" resets it. kNotGraphical for SQL
  // outside the model's form, kSqlSyntax (with SyntaxMessage) for no SQL.
  uint16_t SetText(const std::string& text);
  const std::string& SyntaxMessage() const { return syntaxMessage_; }
  // The canonical text; `mask` gets the kinds of database it suits.
  std::string GetText(uint32_t* mask = nullptr) const;

  const std::vector<Table*>& Tables() const { return tables_; }
  const std::vector<Projector*>& Projectors() const { return projectors_; }
  const std::vector<GroupItem*>& Groups() const { return groups_; }
  const std::vector<OrderItem*>& Orders() const { return orders_; }
  const std::vector<Join*>& Joins() const { return joins_; }
  Node* WhereRoot() { return where_; }
  Node* HavingRoot() { return having_; }
  bool Distinct() const { return distinct_; }
  void SetDistinct(bool on) { distinct_ = on; }

  uint16_t AddTable(const std::string& name, const std::string& database, const std::string& driver,
                    const std::string& alias, Table*& out);
  uint16_t RemoveTable(Table* table, const RemovalLists*& report);
  uint16_t SetTableAlias(Table* table, const std::string& alias);
  uint16_t AddJoin(Table* first, Table* second, int32_t kind, Join*& out);
  uint16_t RemoveJoin(Join* join);
  uint16_t SetJoinKind(Join* join, int32_t kind);
  uint16_t AddPair(Join* join, const std::string& firstField, const std::string& secondField, int32_t op,
                   Pair* before, Pair*& out);
  uint16_t RemovePair(Join* join, Pair* pair);

  // Select entries; `before` none appends.
  uint16_t AddFieldProjector(Table* table, uint16_t fieldNumber, Projector*& out);
  uint16_t AddFieldRefProjector(Field* field, Projector* before, Projector*& out);
  uint16_t AddTextProjector(const std::string& expression, Projector* before, Projector*& out);
  uint16_t AddSummaryProjector(int32_t code, Projector* before, Projector*& out);
  uint16_t RemoveProjector(Projector* projector);
  uint16_t SetProjectorName(Projector* projector, const std::string& name);
  uint16_t MoveProjector(uint16_t from, uint16_t to);  // 1-based
  // 0, kExpressionNames when a free expression names something unknown,
  // kSqlSyntax when it is no expression (or would end the statement).
  uint16_t CheckProjector(Projector* projector);
  void Reconcile();

  uint16_t AddGroup(Field* field, GroupItem* before, GroupItem*& out);
  uint16_t RemoveGroup(GroupItem* item);
  uint16_t AddOrder(Projector* projector, uint16_t position, bool descending, OrderItem*& out);
  uint16_t RemoveOrder(OrderItem* item);
  uint16_t MoveOrder(OrderItem* item, OrderItem* before);
  // The select-list position of an order item (1-based, 0 for none).
  uint16_t OrderPosition(const OrderItem* item) const;

  // "t.f", "\"my table\".\"unit price\"", or a field name alone.
  Field* FindField(const std::string& reference) const;
  // The reference text written for a field.
  std::string FieldReference(const Field* field) const;

  // Criteria nodes. Children are kept in order; `before` none appends.
  uint16_t AddTextChild(Node* parent, const std::string& text, Node* before, Node*& out);
  uint16_t AddOperatorChild(Node* parent, int32_t code, Node* before, Node*& out);
  uint16_t AddFieldChild(Node* parent, Field* field, Node*& out);
  uint16_t SetBlockOperator(Node* node, int32_t code);
  uint16_t RemoveChild(Node* parent, Node* child);
  // The node's SQL text and the whole of what is below it.
  std::string NodeText(const Node* node) const;
  // The node's operands read left to right (see the implementation).
  std::vector<Node*> Operands(Node* node) const;
  // The two texts of an operand: a field's table and field, an operator's
  // or summary's word, a text's text.
  void OperandTexts(const Node* operand, std::string& first, std::string& second) const;
  // Whether a node may stand where it is put: 0, or kNamesNothing when a
  // plain name in it names no field of the query.
  uint16_t CheckNode(Node* node) const;

 private:
  struct Parser;
  void Reset();
  Node* NewNode(int32_t code);
  void DropNode(Node* node);
  bool NodeUsesTable(const Node* node, const Table* table) const;
  std::string CanonicalTokens(const std::string& text, bool* unknownName, bool* ended, bool* bad) const;
  std::string FromText() const;
  std::string BlockText(const Node* block, bool root) const;
  Table* FindTable(const std::string& qualifier) const;
  // A field by its table's qualifier (none: any table) and its name.
  Field* FindFieldOf(const std::string* qualifier, const std::string& name) const;

  FieldCatalog catalog_;
  std::vector<Table*> tables_;
  std::vector<Projector*> projectors_;
  std::vector<GroupItem*> groups_;
  std::vector<OrderItem*> orders_;
  std::vector<Join*> joins_;
  Node* where_ = nullptr;
  Node* having_ = nullptr;
  bool distinct_ = false;
  int32_t nextProjector_ = 1;
  std::string syntaxMessage_;
  RemovalLists removal_;
  // Ownership of everything handed out.
  std::vector<std::unique_ptr<Table>> ownTables_;
  std::vector<std::unique_ptr<Projector>> ownProjectors_;
  std::vector<std::unique_ptr<GroupItem>> ownGroups_;
  std::vector<std::unique_ptr<OrderItem>> ownOrders_;
  std::vector<std::unique_ptr<Join>> ownJoins_;
  std::vector<std::unique_ptr<Pair>> ownPairs_;
  std::vector<std::unique_ptr<Node>> ownNodes_;
};

// Quotes a table or field name in double quotes (inner ones doubled) when it
// holds anything other than letters, digits and underscores, starts with a
// digit or is a word of the SELECT form.
std::string QuoteName(const std::string& name);

}  // namespace vorn::vxe::sqlmodel
