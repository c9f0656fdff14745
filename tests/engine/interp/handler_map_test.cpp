// The opcode -> handler map after start-up: no opcode gets two different
// handlers, every handler's registration is on the map, and the opcodes left
// without one are exactly the unbuilt list below. A unit that builds one of
// them registers its handler and takes it off this list.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/interp/dispatch.h"
#include "engine/interp/startup.h"

namespace vorn {
namespace {

// Compiled, but nothing runs them yet (each raises error 198).
const std::set<unsigned> kUnbuilt = {
    OP_APPEND, OP_APPEND_BLANK, OP_APPEND_AUTOMEM, OP_APPEND_FROM,
    OP_APPEND_FROM_ARRAY, OP_APPEND_MEMO, OP_AVERAGE, OP_BLANK, OP_BROWSE, OP_CALCULATE,
    OP_CALCULATE_FUNCTION, OP_CLEAR_AUTOMEM, OP_CLEAR_FIELDS,
    OP_CLOSE_DATABASES,
    OP_CLOSE_INDEXES,
    OP_CLOSE_TABLES, OP_CONTINUE, OP_CONVERT, OP_COPY_TO,
    OP_COPY_INDEXES, OP_COPY_MEMO, OP_COPY_STRUCTURE, OP_COPY_STRUCTURE_EXTENDED, OP_COPY_TABLE,
    OP_COPY_TAG, OP_COPY_TO_ARRAY, OP_COUNT, OP_CREATE, OP_MODIFY_CATALOG, OP_MODIFY_DATAMODULE,
    OP_MODIFY_FORM, OP_CREATE_FROM, OP_MODIFY_MENU, OP_MODIFY_PROJECT, OP_CREATE_QUERY, OP_MODIFY_REPORT,
    OP_CREATE_SESSION, OP_CREATE_STRUCTURE_EXTENDED, OP_CREATE_VIEW_FROM_ENVIRONMENT,
    OP_DELETE, OP_DELETE_SCOPE, OP_DELETE_TABLE, OP_DELETE_TAG, 
    OP_DISPLAY, OP_DISPLAY_RECORDS, 
    OP_DISPLAY_STRUCTURE, OP_EXTERN, OP_FIND,
    OP_FLUSH, OP_GENERATE, OP_GO, OP_GO_BOTTOM, OP_GO_TOP, OP_IMPORT, OP_INDEX, OP_INSERT,
    OP_INSERT_BLANK, OP_INSERT_AUTOMEM, OP_JOIN, OP_LABEL_FORM, OP_LOAD_DLL, OP_LOCATE,
    OP_MODIFY_STRUCTURE, 
    OP_ON_SELECTION_FORM, OP_OPEN_DATABASE,
    OP_PACK, OP_PLAY_SOUND, OP_PROTECT, OP_RECALL, OP_RECALL_SCOPE, OP_REFRESH,
    OP_REINDEX, OP_RELEASE_DLL_NAMES, OP_RELEASE_DLL, OP_RELEASE_AUTOMEM,
    OP_RENAME_TABLE, OP_REPLACE, OP_REPLACE_CURRENT, OP_REPLACE_FIELDS, OP_REPLACE_ITEM, OP_REPLACE_AUTOMEM, OP_REPLACE_FROM_ARRAY,
    OP_REPLACE_BINARY, OP_REPORT_FORM, OP_RESTORE_IMAGE, 
    OP_SEEK, OP_SELECT, OP_SET, OP_SKIP, OP_SKIP_N, OP_SKIP_IN, OP_SORT,
    OP_STORE_AUTOMEM, OP_STORE_MEMO_TO_ARRAY, OP_SUM, OP_TOTAL, OP_UNLOCK,
    OP_UPDATE, OP_USE, OP_ZAP, OP_SET_CARRY_TO, OP_SET_DATABASE_TO,
    OP_SET_FIELDS_LIKE, OP_SET_FIELDS_TO, OP_SET_FILTER_TO, OP_SET_INDEX_TO, OP_SET_KEY_TO,
    OP_SET_ORDER_TO, 
    OP_SET_RELATION_TO, OP_SET_SKIP_TO, OP_SET_VIEW_TO, OP_SET_CARRY_TO_NONE,
    OP_SET_DATABASE_TO_NONE, OP_SET_FIELDS_TO_ALL, OP_SET_FILTER_TO_NONE,
    OP_SET_KEY_TO_NONE, OP_SET_ORDER_TO_NONE, OP_SET_RELATION_TO_NONE,
    OP_SET_SKIP_TO_NONE, 
    OP_SQL_SELECT, OP_SQL_TABLE_STATEMENT, OP_SQL_DDL,
    OP_SQL_CONTROL, 
    
};
// Start-up from no handlers at all: tests before may have lent opcodes to
// handlers of their own.
void FreshStartUp() {
  ResetOpcodeHandlers();
  InitInterpreter();
}

TEST(HandlerMapTest, EveryOpcodeHasOneHandlerOrIsOnTheUnbuiltList) {
  FreshStartUp();
  EXPECT_TRUE(OpcodesRegisteredTwice().empty());
  for (unsigned op = 0; op < unsigned(kOpcodeCount); ++op) {
    EXPECT_EQ(OpcodeHasHandler(op), kUnbuilt.count(op) == 0) << "OP_" << OpcodeName(op);
    EXPECT_EQ(OpcodeHandlerOriginOf(op).file.empty(), kUnbuilt.count(op) == 1) << "OP_" << OpcodeName(op);
  }
}

TEST(HandlerMapTest, TheMapNamesTheRegisteringUnitOfEachOpcode) {
  FreshStartUp();
  std::istringstream map(OpcodeHandlerMap());
  std::string line;
  unsigned lines = 0;
  while (std::getline(map, line)) ++lines;
  EXPECT_EQ(lines, unsigned(kOpcodeCount));
  const OpcodeHandlerOrigin jump = OpcodeHandlerOriginOf(OP_JUMP);
  EXPECT_EQ(jump.file, "interp/loops.cpp");
  EXPECT_EQ(jump.function, "RegisterLoopCommandHandlers");
  const std::string text = OpcodeHandlerMap();
  EXPECT_NE(text.find(" 95 JUMP                         interp/loops.cpp RegisterLoopCommandHandlers\n"),
            std::string::npos);
  EXPECT_NE(text.find("145 APPEND                       unbuilt\n"), std::string::npos);
}

}  // namespace
}  // namespace vorn
