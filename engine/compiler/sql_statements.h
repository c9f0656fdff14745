// Statements whose text goes to the data layer as it stands, and the two
// statements that start as table commands and may turn into SQL: SELECT (a
// work area, or an SQL SELECT) and CREATE (a table or file designer, a
// table from another one, or an SQL CREATE). The SQL texts are pushed as
// strings (built at run time on macro lines) before their opcode: 496 for
// SELECT, 498 for INSERT INTO, 499 for the definition statements (CREATE,
// ALTER, DROP, ...). The work-area layer runs them.
#pragma once
#include "engine/compiler/lexer.h"

namespace vorn {

// The statement from its keyword on (the cursor on the token after it) as
// an SQL definition statement: its text, then 499.
void CompileSqlDdl();
// The same with any opcode (the cursor on the token after the keyword).
void CompileSqlPassThrough(unsigned opcode);
// INSERT INTO table ...: the table name, the whole text, 498.
void CompileSqlInsert();
// DELETE FROM table ... (the cursor after FROM) and UPDATE table ... (the
// cursor on the table): the table name; with WHERE CURRENT OF c the name C
// and the text up to WHERE, then 497; else the whole text, then 498.
void CompileSqlDeleteUpdate(TokenRecord* keyword);

void RegisterSqlStatements();

}  // namespace vorn
