// The contract of the SQL statement object as the query editor reaches it:
// the in-process server "QUELMSQL32.DLL" (class id below) makes an object
// with the interface IQStmt; every other object it hands out (table, field,
// projector, expression node, join, join pair, group item, order item) is
// an identity whose first member points at a table of plain functions that
// take the object first. Every operation answers a 16-bit engine result in
// 32 bits (0 success; only the low 16 bits count). "Out" arguments are
// filled by the callee; texts handed out stay owned by the statement object
// until its next operation; objects handed out live as long as the
// statement and keep their address; positions are 1-based.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/os/com.h"

namespace vorn::qstmt {

// {FB99D700-18B9-11D0-A4CF-00A024C91936}
inline constexpr GUID kClassId = {0xFB99D700, 0x18B9, 0x11D0, {0xA4, 0xCF, 0x00, 0xA0, 0x24, 0xC9, 0x19, 0x36}};
// The class object is asked for with this id, and its creation call (slot
// 3) with the next; the made object answers IQStmt.
inline constexpr GUID kClassObjectIid = {0x16030000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr GUID kInstanceIid = {0x15030000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {FB99D701-18B9-11D0-A4CF-00A024C91936}
inline constexpr GUID kIQStmtIid = {0xFB99D701, 0x18B9, 0x11D0, {0xA4, 0xCF, 0x00, 0xA0, 0x24, 0xC9, 0x19, 0x36}};

using QResult = uint32_t;
// Result codes the editor tells apart.
inline constexpr QResult kPasswordNeeded = 10498;
inline constexpr QResult kNotGraphical = 11935;
inline constexpr QResult kNamesNothing = 8712;

struct QTable;
struct QField;
struct QProjector;
struct QNode;
struct QJoin;
struct QPair;
struct QGroup;
struct QOrder;

struct QTableFns {
  QResult (*Name)(QTable*, const char** out);                         // 0
  QResult (*DatabaseName)(QTable*, const char** out);                 // 1: none for the statement's
  QResult (*DriverType)(QTable*, const char** out);                   // 2
  QResult (*Alias)(QTable*, const char** out);                        // 3: none without one
  QResult (*FieldAt)(QTable*, uint16_t position, QField** out);       // 4: none past the end
  QResult (*FindField)(QTable*, const char* name, QField** out);      // 5: 8712 for no such field
};
struct QFieldFns {
  QResult (*Name)(QField*, const char** out);      // 0
  QResult (*Table)(QField*, QTable** out);         // 1
  QResult (*Reserved2)(QField*);                   // 2
  QResult (*Reference)(QField*, const char** out); // 3: the reference text written for it
};
struct QProjectorFns {
  QResult (*SqlText)(QProjector*, const char** out);   // 0
  QResult (*Name)(QProjector*, const char** out);      // 1: the output name
  QResult (*Number)(QProjector*, int32_t* out);        // 2
  QResult (*FieldName)(QProjector*, const char** out); // 3
  QResult (*Expression)(QProjector*, QNode** out);     // 4
};
struct QNodeFns {
  QResult (*Code)(QNode*, int32_t* out);                                          // 0
  QResult (*RowCount)(QNode*, uint16_t* out);                                     // 1
  QResult (*SqlText)(QNode*, const char** out);                                   // 2
  QResult (*Child)(QNode*, uint16_t position, QNode** out);                       // 3
  QResult (*AddText)(QNode*, const char* text, QNode** out, QNode* before);       // 4
  QResult (*AddOperator)(QNode*, int32_t code, QNode** out, QNode* before);       // 5
  QResult (*AddField)(QNode*, QField* field, QNode** out, void* reserved);        // 6
  QResult (*SetBlockOp)(QNode*, int32_t code);                                    // 7
  QResult (*RemoveChild)(QNode*, QNode* child);                                   // 8
  QResult (*Reserved9)(QNode*);                                                   // 9
  QResult (*Parent)(QNode*, QNode* root, QNode** parent, uint32_t* second);       // 10
  QResult (*OperandCount)(QNode*, uint16_t* out);                                 // 11
  QResult (*Operand)(QNode*, uint16_t position, QNode** operand, const char** first,
                     const char** second);                                        // 12
  QResult (*Field)(QNode*, QField** out);                                         // 13
  QResult (*Distinct)(QNode*, int32_t* out);                                      // 14
  QResult (*SetDistinct)(QNode*, int32_t flag);                                   // 15
};
struct QJoinFns {
  QResult (*First)(QJoin*, QTable** out);                   // 0
  QResult (*Second)(QJoin*, QTable** out);                  // 1
  QResult (*Kind)(QJoin*, int32_t* out);                    // 2: 1 inner, 2 first kept, 3 second kept, 4 both
  QResult (*PairCount)(QJoin*, uint16_t* out);              // 3
  QResult (*Reserved4)(QJoin*);                             // 4
  QResult (*PairAt)(QJoin*, uint16_t position, QPair** out); // 5
  QResult (*Reserved6)(QJoin*);                             // 6
  QResult (*Reserved7)(QJoin*);                             // 7
  QResult (*AddPair)(QJoin*, const char* first, const char* second, int32_t op, QPair** out,
                     QPair* before);                        // 8
  QResult (*RemovePair)(QJoin*, QPair* pair);               // 9
  QResult (*SetKind)(QJoin*, int32_t kind);                 // 10
};
struct QPairFns {
  QResult (*Operator)(QPair*, int32_t* out);  // 0
  QResult (*Reserved[15])(QPair*);            // 1 to 15
  QResult (*First)(QPair*, QField** out);     // 16
  QResult (*Second)(QPair*, QField** out);    // 17
};
struct QGroupFns {
  QResult (*Field)(QGroup*, QField** out);  // 0
};
struct QOrderFns {
  QResult (*Position)(QOrder*, uint16_t* out);       // 0: its select-list position
  QResult (*Descending)(QOrder*, int32_t* out);      // 1
  QResult (*SetDirection)(QOrder*, int32_t flag);    // 2: -1 descending, 0 ascending
  QResult (*Projector)(QOrder*, QProjector** out);   // 3: 8712 for a position-only entry
};

// Every handed-out object starts with its table of functions.
struct QTable { const QTableFns* fns; };
struct QField { const QFieldFns* fns; };
struct QProjector { const QProjectorFns* fns; };
struct QNode { const QNodeFns* fns; };
struct QJoin { const QJoinFns* fns; };
struct QPair { const QPairFns* fns; };
struct QGroup { const QGroupFns* fns; };
struct QOrder { const QOrderFns* fns; };

// What RemoveTable took away: six 16-bit counts at byte offsets 0 to 10 and,
// pointer-aligned after them (offset 16), six addresses of arrays of that
// many object identities: 0 projectors, 1 group items, 2 joins, 3 order
// items, 4 where rows, 5 having rows. Owned by the statement object, valid
// until its next operation.
struct RemovalReport {
  uint16_t counts[6];
  const void* const* lists[6];
};
static_assert(sizeof(void*) != 8 || offsetof(RemovalReport, lists) == 16);

// The statement object. Slots 0 to 2 are IUnknown's; the numbers are the
// slots of the contract, which the editor calls by position.
struct IQStmt : IUnknown {
  virtual QResult SetText(uint32_t database, const char* text) = 0;                           // 3
  virtual QResult Reserved4() = 0;                                                            // 4
  virtual QResult GetTableCount(uint16_t* out) = 0;                                           // 5
  virtual QResult GetProjectorCount(uint16_t* out) = 0;                                       // 6
  virtual QResult GetGroupCount(uint16_t* out) = 0;                                           // 7
  virtual QResult GetOrderCount(uint16_t* out) = 0;                                           // 8
  virtual QResult GetJoinCount(uint16_t* out) = 0;                                            // 9
  virtual QResult Reserved10() = 0;                                                           // 10
  virtual QResult Reserved11() = 0;                                                           // 11
  virtual QResult GetDistinct(int32_t* out) = 0;                                              // 12
  virtual QResult SetDistinct(int32_t flag) = 0;                                              // 13
  virtual QResult GetText(const char** text, uint32_t* mask, int32_t a, int32_t b) = 0;       // 14
  virtual QResult GetTable(uint16_t position, QTable** out) = 0;                              // 15
  virtual QResult GetProjector(uint16_t position, QProjector** out) = 0;                      // 16
  virtual QResult GetGroup(uint16_t position, QGroup** out) = 0;                              // 17
  virtual QResult GetOrder(uint16_t position, QOrder** out) = 0;                              // 18
  virtual QResult GetJoin(uint16_t position, QJoin** out) = 0;                                // 19
  virtual QResult GetWhere(QNode** out) = 0;                                                  // 20
  virtual QResult GetHaving(QNode** out) = 0;                                                 // 21
  virtual QResult Reserved22() = 0;                                                           // 22
  virtual QResult Reserved23() = 0;                                                           // 23
  virtual QResult Reserved24() = 0;                                                           // 24
  virtual QResult Reserved25() = 0;                                                           // 25
  virtual QResult Reserved26() = 0;                                                           // 26
  virtual QResult AddTable(const char* name, const char* database, const char* driver, const char* alias,
                           QTable** out, int32_t reserved) = 0;                               // 27
  virtual QResult RemoveTable(QTable* table, RemovalReport** report) = 0;                     // 28
  virtual QResult AddJoin(QTable* first, QTable* second, int32_t kind, QJoin** out, int32_t reserved) = 0;  // 29
  virtual QResult RemoveJoin(QJoin* join) = 0;                                                // 30
  virtual QResult AddFieldProjector(QTable* table, uint16_t field, QProjector** out, int32_t a,
                                    int32_t b) = 0;                                           // 31
  virtual QResult AddFieldRefProjector(QField* field, QProjector** out, QProjector* before, int32_t a) = 0;  // 32
  virtual QResult AddTextProjector(const char* text, QProjector** out, QProjector* before) = 0;  // 33
  virtual QResult AddSummaryProjector(int32_t code, QProjector** out, QProjector* before, int32_t a) = 0;  // 34
  virtual QResult RemoveProjector(QProjector* projector, int32_t* ignored) = 0;               // 35
  virtual QResult ClearProjectorName(QProjector* projector) = 0;                              // 36
  virtual QResult FindField(const char* reference, QField** out) = 0;                         // 37
  virtual QResult Reserved38() = 0;                                                           // 38
  virtual QResult AddGroup(QField* field, QGroup** out, QGroup* before) = 0;                  // 39
  virtual QResult RemoveGroup(QGroup* item) = 0;                                              // 40
  virtual QResult Reserved41() = 0;                                                           // 41
  virtual QResult AddOrder(QProjector* projector, uint16_t position, int32_t descending, QOrder** out,
                           int32_t reserved) = 0;                                             // 42
  virtual QResult RemoveOrder(QOrder* item) = 0;                                              // 43
  virtual QResult SetTableAlias(QTable* table, const char* alias) = 0;                        // 44
  virtual QResult SetProjectorName(QProjector* projector, const char* name) = 0;              // 45
  virtual QResult MoveProjector(uint16_t from, uint16_t to) = 0;                              // 46
  virtual QResult Reserved47() = 0;                                                           // 47
  virtual QResult Reserved48() = 0;                                                           // 48
  virtual QResult MoveOrder(QOrder* item, QOrder* before) = 0;                                // 49
  virtual QResult Reserved50() = 0;                                                           // 50
  virtual QResult CheckNode(QNode** node, int32_t context, QNode* scope) = 0;                 // 51
  virtual QResult Reserved52() = 0;                                                           // 52
  virtual QResult CheckProjector(QProjector* projector) = 0;                                  // 53
  virtual QResult Reserved54() = 0;                                                           // 54
  virtual QResult Reserved55() = 0;                                                           // 55
  virtual QResult FindFieldRef(const char* reference, QField** out) = 0;                      // 56
  virtual QResult Reconcile(int32_t flag) = 0;                                                // 57

 protected:
  ~IQStmt() = default;
};

}  // namespace vorn::qstmt
