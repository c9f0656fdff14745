// The query editor's statement: one SQL statement object of the engine's
// in-process server, registered and created through COM, and the editor's
// wrapper of each operation it uses (defaults, texts, every result through
// CheckResult, the editor's own messages); query files with their alias
// comment. The query object manager owns one at a time and makes a new one
// whenever the query is reset or reloaded.
#pragma once
#include <memory>
#include <string>

#include "queryeditor/query_services.h"
#include "vxe/statement_model/qstmt_contract.h"

namespace vorn::queryeditor {

class TProjector;
class TWhereExpression;
class THavingExpression;

class TQStatement {
 public:
  // Registers the server, starts COM and creates the object (EComError).
  TQStatement();
  ~TQStatement();
  TQStatement(const TQStatement&) = delete;
  TQStatement& operator=(const TQStatement&) = delete;

  bool IsValid() const { return stmt_ && !empty_; }
  qstmt::IQStmt* Stmt() const { return stmt_; }
  TDatabase* Database() const { return database_; }

  uint32_t SetSQL(TDatabase* database, const std::string& text);
  void GetSQLText(uint32_t& mask, std::string& text);
  static void LoadFromQueryFile(const std::string& fileName, std::string& alias, std::string& sql);
  bool SaveQueryFile(const std::string& fileName, bool fromStatement, const std::string& alias,
                     const std::string& sql);
  // The alias comment of a query file's text: alias and SQL, both empty
  // when the text has none.
  static void ParseAliasComment(const std::string& text, std::string& alias, std::string& sql);

  uint16_t TableCount();
  uint16_t ProjectorCount();
  uint16_t JoinCount();
  uint16_t GroupByCount();
  uint16_t OrderByCount();
  qstmt::QTable* GetTable(uint16_t position);
  static std::string TableNameOf(qstmt::QTable* table);
  uint32_t AddStatementTable(TDatabase* database, const std::string& tableName, qstmt::QTable*& out,
                             const std::string& alias, const std::string& driverType, const std::string& databaseName);
  uint32_t SetTableAlias(qstmt::QTable* table, const std::string& alias);
  uint32_t RemoveStatementTable(qstmt::QTable* table, qstmt::RemovalReport*& report);

  std::unique_ptr<TProjector> GetProjector(uint16_t position);
  uint32_t AddFieldProjector(qstmt::QTable* table, uint16_t fieldNumber, std::unique_ptr<TProjector>& out);
  uint32_t RemoveProjector(TProjector& projector, int& groupPosition, int& orderPosition);
  uint32_t MoveProjector(uint16_t from, uint16_t to);
  bool GetDistinct();
  void SetDistinct(bool on);

  uint32_t AddGroupBy(TProjector& projector, int position);
  uint32_t RemoveGroupBy(int position);
  int GroupByPosition(TProjector& projector);
  uint32_t AddOrderBy(TProjector& projector, bool descending);
  uint32_t RemoveOrderBy(int position);
  uint32_t MoveOrderBy(int position, bool up);
  uint32_t SetOrderDescending(int position, bool descending);
  bool IsDescending(int position);
  int OrderByPosition(TProjector& projector);

  std::unique_ptr<TWhereExpression> NewWhereExpression();
  std::unique_ptr<THavingExpression> NewHavingExpression();
  qstmt::QNode* WhereRoot();
  qstmt::QNode* HavingRoot();

  uint32_t AddJoin(qstmt::QTable* first, qstmt::QTable* second, qstmt::QJoin*& out, int32_t kind);
  uint32_t AddJoinPair(qstmt::QJoin* join, const std::string& first, qstmt::QPair*& out, int32_t op,
                       const std::string& second);
  uint32_t ReplaceJoinPair(qstmt::QJoin* join, uint16_t row, qstmt::QPair*& out, int32_t op, const std::string& first,
                           const std::string& second);
  uint32_t DeleteJoinPair(qstmt::QJoin* join, uint16_t row);
  uint32_t DeleteJoin(qstmt::QJoin* join);
  qstmt::QJoin* GetJoin(uint16_t position);
  uint32_t SetJoinKind(qstmt::QJoin* join, int32_t kind);
  // The engine's field of a reference ("table.field"); none with the
  // result when it names none.
  qstmt::QField* FindFieldRef(const std::string& reference, uint32_t& result);
  void Reconcile();

  // What the views read of the model's objects.
  static std::string TableAliasOf(qstmt::QTable* table);
  static std::string TableDatabaseOf(qstmt::QTable* table);
  static std::string TableDriverOf(qstmt::QTable* table);
  static void JoinTables(qstmt::QJoin* join, qstmt::QTable*& first, qstmt::QTable*& second);
  static int32_t JoinKind(qstmt::QJoin* join);
  static uint16_t JoinPairCount(qstmt::QJoin* join);
  static qstmt::QPair* JoinPairAt(qstmt::QJoin* join, uint16_t position);
  static void PairFieldNames(qstmt::QPair* pair, std::string& first, std::string& second);
  static int32_t PairOperator(qstmt::QPair* pair);
  static qstmt::QTable* FieldTableOf(qstmt::QField* field);
  static std::string FieldNameOf(qstmt::QField* field);

 private:
  // Lets go of the object and ends this statement's COM start.
  void Release();
  void FindJoinFields(qstmt::QJoin* join, const std::string& first, const std::string& second, std::string& a,
                      std::string& b);
  qstmt::QGroup* GroupAt(uint16_t position);
  qstmt::QOrder* OrderAt(uint16_t position);

  TDatabase* database_ = nullptr;
  std::string sqlText_;
  const char* sqlTextPtr_ = nullptr;
  bool empty_ = true;
  IClassFactory* classObject_ = nullptr;
  IUnknown* instance_ = nullptr;
  qstmt::IQStmt* stmt_ = nullptr;
  bool comStarted_ = false;
};

}  // namespace vorn::queryeditor
