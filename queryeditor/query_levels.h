// The editor's thin views of the select list and the criteria: TProjector,
// one select entry with the texts of its grid row; TNestedExpression with
// TWhereExpression and THavingExpression, one level of a criteria tree
// whose children are the rows of a where or having grid page (a child may
// be a block under ALL, ANY, NONE or NOT ALL). They cache texts and engine
// identities only.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "queryeditor/query_services.h"
#include "vxe/statement_model/qstmt_contract.h"

namespace vorn::queryeditor {

// Only pointers to this class appear below, so the declaration is enough here; code that reaches
// through such a pointer needs the full definition.
class TQStatement;
using Cells = std::vector<std::string>;

// Node codes of summaries and blocks.
constexpr int32_t kNodeAvg = 2, kNodeCount = 3, kNodeMax = 4, kNodeMin = 5, kNodeSum = 6;
// These codes are scattered, so a block code can't be recognised by a range test the way
// IsSummaryCode recognises summaries. Field and exists nodes share the numbering but are not
// blocks.
constexpr int32_t kNodeAll = 8, kNodeAny = 21, kNodeNotAll = 43, kNodeNone = 44, kNodeField = 12, kNodeExists = 27;

// Every engine pointer held here is borrowed: the defaulted destructor releases none of them, and
// a copied entry points at the same engine objects as its source. An entry must therefore not be
// used through these pointers once the engine objects are gone.
class TProjector {
 public:
  virtual ~TProjector() = default;
  std::string OutputName;
  TQStatement* Statement = nullptr;
  int32_t Number = 0;
  std::string FieldName;
  std::string SQLText;
  qstmt::QProjector* EngineProjector = nullptr;
  qstmt::QNode* Expression = nullptr;
  void* TableWindow = nullptr;
  // Starts at -1 rather than 0, so an entry without a field number stays distinct from one that
  // holds 0.
  int FieldNumber = -1;
  qstmt::QTable* Table = nullptr;

  void InitProjector(qstmt::QProjector* projector);
  void ResolveProjectorField();
  int getFieldNo(qstmt::QField* field, qstmt::QTable* table);
  int32_t ProjectorKind();
  // Asks ProjectorKind on each call instead of keeping a flag. Only code 12 passes; a summary such
  // as kNodeCount, 3, gives false.
  bool IsFieldProjector() { return ProjectorKind() == kNodeField; }
  qstmt::QField* ProjectorFieldId();
  bool IsGroupable();
  std::string ProjectorTableAlias();
  std::string ProjectorTableName();
  std::string QualifiedName();
  std::string SummaryName();
  std::string SummaryArgument();
  bool SetAsField(TQStatement* statement, int row, const std::string& outputName, const std::string& fieldText);
  bool SetAsSummary(TQStatement* statement, int row, const std::string& outputName, const std::string& summary,
                    const std::string& fieldText);
  int ProjectorRowType();
  virtual bool GetProjectorCells(int rowType, Cells& cells);
};

// The shared work on a criteria level lives here, while the pure virtual methods leave the root
// node, the row type, the check context and the class of new levels to the derived class.
// Destroying a level frees no engine node, because its pointers are plain ones.
class TNestedExpression {
 public:
  virtual ~TNestedExpression() = default;
  // This pointer, Stmt and RootID are all null in a newly constructed level, including one fresh
  // from NewLevel. InitAsRoot and InitAt are the entries that take the statement to work on.
  qstmt::QNode* ExprID = nullptr;
  TQStatement* Stmt = nullptr;
  qstmt::QNode* RootID = nullptr;

  int NRows();
  std::string BlockOp();
  void SetBlockOp(const std::string& text);
  // Not virtual itself, yet it gives the derived class's answer because LevelRowType is; a new
  // kind of level overrides that method, not this one.
  int CurRowFormat() { return LevelRowType(); }
  qstmt::QNode* ParentID();
  std::string SQLFromHere();

  virtual bool GetLevelCells(int rowType, Cells& cells);
  virtual int LevelRowType() = 0;
  virtual qstmt::QNode* RootNodeOf(TQStatement* statement) = 0;
  // A level of the same class at the child of the row; none past the rows.
  std::unique_ptr<TNestedExpression> ChildLevel(int row);
  // The last parameter is a reference to a pointer, so an implementation can change the caller's
  // variable. Neither derived class below overrides this method.
  virtual void InsertPoint(qstmt::QNode* node, int row, qstmt::QNode*& next);

  void InitAsRoot(TQStatement* statement);
  void InitAt(TQStatement* statement, qstmt::QNode* node);
  void DeleteRow(int row);
  // An empty operator text is what marks a level without a block operator, so BlockOp has to
  // return an empty string in that case. The text is fetched anew on each call.
  bool HasBlockOp() { return !BlockOp().empty(); }
  void GroupRows(const std::vector<std::string>& rows, const std::string& blockOp);

  // Row setters: the new row's level, owned by the caller; none when
  // nothing was set.
  std::unique_ptr<TNestedExpression> SetSimpleCondition(int row, const std::string& first, const std::string& op,
                                                        const std::string& second);
  std::unique_ptr<TNestedExpression> SetBetweenCondition(int row, const std::string& operand, const std::string& op,
                                                         const std::string& minimum, const std::string& maximum);
  std::unique_ptr<TNestedExpression> SetNullCondition(int row, const std::string& operand, const std::string& op);
  std::unique_ptr<TNestedExpression> SetExistsCondition(int row, const std::string& op, const std::string& select);
  std::unique_ptr<TNestedExpression> SetWhereSQL(int row, const std::string& text);
  std::unique_ptr<TNestedExpression> SetHavingSimple(int row, const std::string& summary, const std::string& first,
                                                     const std::string& op, const std::string& second);
  std::unique_ptr<TNestedExpression> SetHavingTwoSummary(int row, const std::string& summary, const std::string& first,
                                                         const std::string& op, const std::string& summary2,
                                                         const std::string& second);
  std::unique_ptr<TNestedExpression> SetHavingBetween(int row, const std::string& summary, const std::string& first,
                                                      const std::string& op, const std::string& minimum,
                                                      const std::string& maximum);
  // Forwards its arguments unchanged, so any change to SetWhereSQL also reaches having rows.
  // Virtual calls made there still resolve to the having class.
  std::unique_ptr<TNestedExpression> SetHavingSQL(int row, const std::string& text) { return SetWhereSQL(row, text); }

 protected:
  virtual int32_t CheckContext() const = 0;
  // The base class is abstract and can't construct a level itself, so each derived class returns
  // one of its own kind, owned by the caller. A class derived further must override this again, or
  // its new levels would be of its parent's class.
  virtual std::unique_ptr<TNestedExpression> NewLevel() = 0;
  uint32_t AddOperand(qstmt::QNode* parent, const std::string& text, qstmt::QNode** made = nullptr);
  std::unique_ptr<TNestedExpression> Finish(qstmt::QNode* row, uint32_t lastResult, bool check = true);
  qstmt::QNode* OperatorRow(int row, int32_t code, bool checkResult = true);
  bool CellsOfOperands(int32_t context, bool existsSpecial, Cells& cells);
};

class TWhereExpression : public TNestedExpression {
 public:
  bool GetLevelCells(int rowType, Cells& cells) override;
  int LevelRowType() override;
  qstmt::QNode* RootNodeOf(TQStatement* statement) override;

 protected:
  int32_t CheckContext() const override { return 0; }
  std::unique_ptr<TNestedExpression> NewLevel() override { return std::make_unique<TWhereExpression>(); }
};

class THavingExpression : public TNestedExpression {
 public:
  bool GetLevelCells(int rowType, Cells& cells) override;
  int LevelRowType() override;
  qstmt::QNode* RootNodeOf(TQStatement* statement) override;

 protected:
  int32_t CheckContext() const override { return 1; }
  std::unique_ptr<TNestedExpression> NewLevel() override { return std::make_unique<THavingExpression>(); }
};

int32_t SummaryCode(const std::string& text, int32_t& distinct);
int32_t BlockOpCode(const std::string& text);
// The literals repeat kNodeAvg and kNodeSum and rely on the five summary codes being contiguous: 2
// and 6 pass, 7 and kNodeAll, 8, do not. A summary code added outside that range needs a change
// here too.
inline bool IsSummaryCode(int32_t code) { return code >= 2 && code <= 6; }
bool HasSummary(qstmt::QNode* node);
qstmt::QTable* FieldTable(qstmt::QField* field);
qstmt::QField* FindFieldOrRaise(TQStatement* statement, const std::string& reference);
std::string EngineFieldText(TQStatement* statement, const std::string& table, const std::string& field);

}  // namespace vorn::queryeditor
