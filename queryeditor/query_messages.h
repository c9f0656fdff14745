// The query editor's messages: the ones every editing control sends to the
// object manager's window (0x8001-0x801A, synchronous, the sender owning
// the record it passes for the call only; result 0 is success) and the ones
// between the editor and its host window (0x801B-0x801F), with the records
// the field lists and grids pass.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/os/user_types.h"

namespace vorn::queryeditor {

class TdmJoin;
class TProjector;

//        name                      value     sender              wParam               lParam
constexpr UINT GQM_CHANGED = 0x8001;            // any              0                    0
constexpr UINT GQM_PROJECTFIELD = 0x8002;       // field list       TFieldCheckInfo*     table window
constexpr UINT GQM_UNPROJECTFIELD = 0x8003;     // field list       TFieldCheckInfo*     table window
constexpr UINT GQM_REMOVETABLE = 0x8004;        // panel            0                    table window
constexpr UINT GQM_ADDJOIN = 0x8005;            // panel            0                    new join line
constexpr UINT GQM_DELETEJOIN = 0x8006;         // panel            0                    join line
constexpr UINT GQM_SELECTROW = 0x8007;          // select grid      row (1-based)        TGridRowInfo*
constexpr UINT GQM_WHEREROW = 0x8008;           // where grid       level                TGridRowInfo*
constexpr UINT GQM_GROUPBYADD = 0x8009;         // -                projector            0
constexpr UINT GQM_GROUPBYREMOVE = 0x800A;      // -                group-by position    0
constexpr UINT GQM_ORDERBYADD = 0x800B;         // -                projector            0
constexpr UINT GQM_ORDERBYREMOVE = 0x800C;      // -                order-by position    0
constexpr UINT GQM_HAVINGROW = 0x800D;          // having grid      level                TGridRowInfo*
constexpr UINT GQM_JOINROW = 0x800E;            // join grid        row (1-based)        TJoinRowInfo*
// 0x800F is not used.
constexpr UINT GQM_ORDERBYADDLIST = 0x8010;     // order-by panel   PositionList/projs   0
constexpr UINT GQM_ORDERBYREMOVELIST = 0x8011;  // order-by panel   PositionList*        0
constexpr UINT GQM_GROUPBYADDLIST = 0x8012;     // group-by panel   ProjectorList*       0
constexpr UINT GQM_GROUPBYREMOVELIST = 0x8013;  // group-by panel   PositionList*        0
constexpr UINT GQM_SETSQL = 0x8014;             // -                SQL text (char*)     database name (char*)
constexpr UINT GQM_RUNQUERY = 0x8015;           // -                0                    0
constexpr UINT GQM_ORDERDESC = 0x8016;          // order-by panel   PositionList*        0
constexpr UINT GQM_ORDERASC = 0x8017;           // order-by panel   PositionList*        0
constexpr UINT GQM_ORDERUP = 0x8018;            // order-by panel   PositionList*        0
constexpr UINT GQM_ORDERDOWN = 0x8019;          // order-by panel   PositionList*        0
constexpr UINT GQM_RENAMEALIAS = 0x801A;        // table window     new alias (char*)    table interface
// Host and editor.
constexpr UINT GQM_LOADSQL = 0x801B;            // host to editor form
constexpr UINT GQM_GETSQL = 0x801C;             // host to editor form
constexpr UINT GQM_MODIFIED = 0x801D;           // editor to host   0                    0
constexpr UINT GQM_REGISTEREDIT = 0x801F;       // editor to host   edit window          0

// GQM_LOADSQL's wParam codes and GQM_GETSQL's.
constexpr WPARAM kLoadSqlText = 2, kLoadSqlTable = 3;
constexpr WPARAM kGetSqlLength = 1, kGetSqlCopy = 2;

// The lParam of GQM_LOADSQL. The record and its texts belong to the host
// and live for the call only; the editor copies what it keeps. Texts are
// zero-terminated, in the editor's 8-bit form (UTF-8 on this system); the
// handle is the host's open engine database, 0 when it has none. Each
// field is pointer-wide on this build.
struct GqmSourceRecord {
  const char* text;      // the SQL statement (code 2) or a table name (code 3)
  const char* database;  // an engine alias or a folder of local tables
  const char* driver;    // the database's engine driver; may be empty
  uintptr_t handle;      // the host's engine database
};

// The component message that makes a focused control commit its edit.
constexpr UINT CM_EXIT = 0xB01B;

struct TFieldCheckInfo {
  int32_t ItemNumber = 0;   // 1-based position in the table window's list
  int32_t FieldNumber = 0;  // the field's number in the statement's table
  std::vector<TProjector*>* Projectors = nullptr;  // the field's projectors (kept by the table window)
};

// Grid row actions.
constexpr uint8_t kRowActionCriteria = 0, kRowActionSet = 1, kRowActionJoinSet = 2, kRowActionDelete = 3;

struct TGridRowInfo {
  int32_t RowType = 0;
  std::vector<std::string> Cells;
  uint8_t Action = 0;
  int32_t Row = 0;
};

struct TJoinRowInfo {
  TdmJoin* Join = nullptr;
  int32_t RowType = 0;
  std::vector<std::string> Cells;
  uint8_t Action = 0;
  int32_t Row = 0;
};

using PositionList = std::vector<int>;
using ProjectorList = std::vector<TProjector*>;

}  // namespace vorn::queryeditor
