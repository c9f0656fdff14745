/*
 * Holds the keyword lists that the languages are registered with and wraps each in a KeywordTable.
 * The C, SQL and Java lists are fixed arrays, each wrapped on the first call of its accessor and
 * kept until the process ends. The programming language's list is picked out of TokenTable into a
 * shared array whose lifetime is counted: each acquire needs one matching release, and the last
 * release empties it. Accessors hand out the address of the one shared table, so callers must not
 * free it and may compare pointers to recognise it.
 */
#include "editor/colouring/keyword_tables.h"

#include "engine/compiler/token_table.h"

namespace vorn::editor {

namespace {

// The list is not in sorted order: "__far" comes after "__fortran", and "define" is near the end.
// Code that searches it must not assume an ordering. "do" and "class" each stand twice, and both
// copies count towards the table's size.
KeywordEntry g_cWords[] = {
    {-1, 0, u"__asm"}, {-1, 0, u"__cdecl"}, {-1, 0, u"__cs"}, {-1, 0, u"__ds"}, {-1, 0, u"__es"},
    {-1, 0, u"__except"}, {-1, 0, u"__export"}, {-1, 0, u"__far16"}, {-1, 0, u"__fastcall"},
    {-1, 0, u"__fastthis"}, {-1, 0, u"__finally"}, {-1, 0, u"__fortran"}, {-1, 0, u"__far"}, {-1, 0, u"__huge"},
    {-1, 0, u"__import"}, {-1, 0, u"__interrupt"}, {-1, 0, u"__loadds"}, {-1, 0, u"__near"},
    {-1, 0, u"__pascal"}, {-1, 0, u"__rtti"}, {-1, 0, u"__saveregs"}, {-1, 0, u"__seg"}, {-1, 0, u"__slowthis"},
    {-1, 0, u"__ss"}, {-1, 0, u"__stdcall"}, {-1, 0, u"__thread"}, {-1, 0, u"__try"}, {-1, 0, u"_asm"},
    {-1, 0, u"_cdecl"}, {-1, 0, u"_cs"}, {-1, 0, u"_ds"}, {-1, 0, u"_es"}, {-1, 0, u"_export"},
    {-1, 0, u"_far"}, {-1, 0, u"_far16"}, {-1, 0, u"_fastcall"}, {-1, 0, u"_fortran"}, {-1, 0, u"_huge"},
    {-1, 0, u"_import"}, {-1, 0, u"_interrupt"}, {-1, 0, u"_loadds"}, {-1, 0, u"_near"}, {-1, 0, u"_pascal"},
    {-1, 0, u"_saveregs"}, {-1, 0, u"_seg"}, {-1, 0, u"_ss"}, {-1, 0, u"_stdcall"}, {-1, 0, u"asm"},
    {-1, 0, u"auto"}, {-1, 0, u"break"}, {-1, 0, u"case"}, {-1, 0, u"catch"}, {-1, 0, u"cdecl"},
    {-1, 0, u"char"}, {-1, 0, u"class"}, {-1, 0, u"const"}, {-1, 0, u"const_cast"}, {-1, 0, u"continue"},
    {-1, 0, u"default"}, {-1, 0, u"delete"}, {-1, 0, u"do"}, {-1, 0, u"double"}, {-1, 0, u"dynamic_cast"},
    {-1, 0, u"else"}, {-1, 0, u"enum"}, {-1, 0, u"extern"}, {-1, 0, u"far"}, {-1, 0, u"float"}, {-1, 0, u"for"},
    {-1, 0, u"friend"}, {-1, 0, u"goto"}, {-1, 0, u"huge"}, {-1, 0, u"if"}, {-1, 0, u"inline"}, {-1, 0, u"int"},
    {-1, 0, u"interrupt"}, {-1, 0, u"long"}, {-1, 0, u"near"}, {-1, 0, u"new"}, {-1, 0, u"operator"},
    {-1, 0, u"pascal"}, {-1, 0, u"private"}, {-1, 0, u"protected"}, {-1, 0, u"public"}, {-1, 0, u"register"},
    {-1, 0, u"reinterpret_cast"}, {-1, 0, u"return"}, {-1, 0, u"short"}, {-1, 0, u"signed"}, {-1, 0, u"sizeof"},
    {-1, 0, u"static"}, {-1, 0, u"static_cast"}, {-1, 0, u"struct"}, {-1, 0, u"switch"}, {-1, 0, u"template"},
    {-1, 0, u"this"}, {-1, 0, u"throw"}, {-1, 0, u"try"}, {-1, 0, u"typedef"}, {-1, 0, u"typeid"},
    {-1, 0, u"union"}, {-1, 0, u"unsigned"}, {-1, 0, u"virtual"}, {-1, 0, u"void"}, {-1, 0, u"volatile"},
    {-1, 0, u"wchar_t"}, {-1, 0, u"while"}, {-1, 0, u"do"}, {-1, 0, u"define"}, {-1, 0, u"class"},
};

// The words are stored in upper case only, and the table is built with exactCase 0, unlike the C
// and Java ones. A new word should follow that spelling. Order is loose here too: "SCHEMA" stands
// between "DATABASE" and "DATE", and "WORK" is both the first entry and a later one.
KeywordEntry g_sqlWords[] = {
    {-1, 0, u"WORK"}, {-1, 0, u"ACTIVE"}, {-1, 0, u"ADD"}, {-1, 0, u"ALL"}, {-1, 0, u"AFTER"},
    {-1, 0, u"ALTER"}, {-1, 0, u"AND"}, {-1, 0, u"ANY"}, {-1, 0, u"AS"}, {-1, 0, u"ASC"}, {-1, 0, u"ASCENDING"},
    {-1, 0, u"AT"}, {-1, 0, u"AUTO"}, {-1, 0, u"AUTOINC"}, {-1, 0, u"AVG"}, {-1, 0, u"BASE_NAME"},
    {-1, 0, u"BEFORE"}, {-1, 0, u"BEGIN"}, {-1, 0, u"BETWEEN"}, {-1, 0, u"BLOB"}, {-1, 0, u"BOOLEAN"},
    {-1, 0, u"BOTH"}, {-1, 0, u"BY"}, {-1, 0, u"BYTES"}, {-1, 0, u"CACHE"}, {-1, 0, u"CAST"},
    {-1, 0, u"CHARACTER"}, {-1, 0, u"CHECK"}, {-1, 0, u"CHECK_POINT_LENGTH"}, {-1, 0, u"COLLATE"},
    {-1, 0, u"COLUMN"}, {-1, 0, u"COMMIT"}, {-1, 0, u"COMMITTED"}, {-1, 0, u"COMPUTED"},
    {-1, 0, u"CONDITIONAL"}, {-1, 0, u"CONSTRAINT"}, {-1, 0, u"CONTAINING"}, {-1, 0, u"COUNT"},
    {-1, 0, u"CREATE"}, {-1, 0, u"CSTRING"}, {-1, 0, u"CURRENT"}, {-1, 0, u"CURSOR"}, {-1, 0, u"DATABASE"},
    {-1, 0, u"SCHEMA"}, {-1, 0, u"DATE"}, {-1, 0, u"DAY"}, {-1, 0, u"DEBUG"}, {-1, 0, u"DECIMAL"},
    {-1, 0, u"DECLARE"}, {-1, 0, u"DEFAULT"}, {-1, 0, u"DELETE"}, {-1, 0, u"DESC"}, {-1, 0, u"DESCENDING"},
    {-1, 0, u"DISTINCT"}, {-1, 0, u"DO"}, {-1, 0, u"DOMAIN"}, {-1, 0, u"DROP"}, {-1, 0, u"ELSE"},
    {-1, 0, u"END"}, {-1, 0, u"ENTRY_POINT"}, {-1, 0, u"ESCAPE"}, {-1, 0, u"EXCEPTION"}, {-1, 0, u"EXECUTE"},
    {-1, 0, u"EXISTS"}, {-1, 0, u"EXIT"}, {-1, 0, u"EXTERNAL"}, {-1, 0, u"EXTRACT"}, {-1, 0, u"FILTER"},
    {-1, 0, u"FOR"}, {-1, 0, u"FOREIGN"}, {-1, 0, u"FROM"}, {-1, 0, u"FULL"}, {-1, 0, u"FUNCTION"},
    {-1, 0, u"GDSCODE"}, {-1, 0, u"GENERATOR"}, {-1, 0, u"GEN_ID"}, {-1, 0, u"GRANT"}, {-1, 0, u"GROUP"},
    {-1, 0, u"GROUP_COMMIT_WAIT_TIME"}, {-1, 0, u"HAVING"}, {-1, 0, u"HOUR"}, {-1, 0, u"IF"}, {-1, 0, u"IN"},
    {-1, 0, u"INACTIVE"}, {-1, 0, u"INDEX"}, {-1, 0, u"INNER"}, {-1, 0, u"INPUT_TYPE"}, {-1, 0, u"INSERT"},
    {-1, 0, u"INTEGER"}, {-1, 0, u"INTO"}, {-1, 0, u"IS"}, {-1, 0, u"ISOLATION"}, {-1, 0, u"JOIN"},
    {-1, 0, u"KEY"}, {-1, 0, u"CHAR"}, {-1, 0, u"DEC"}, {-1, 0, u"DOUBLE"}, {-1, 0, u"FILE"}, {-1, 0, u"FLOAT"},
    {-1, 0, u"INT"}, {-1, 0, u"LONG"}, {-1, 0, u"NULL"}, {-1, 0, u"NUMERIC"}, {-1, 0, u"UPPER"},
    {-1, 0, u"VALUE"}, {-1, 0, u"LENGTH"}, {-1, 0, u"LOGFILE"}, {-1, 0, u"LOWER"}, {-1, 0, u"LEADING"},
    {-1, 0, u"LEFT"}, {-1, 0, u"LEVEL"}, {-1, 0, u"LIKE"}, {-1, 0, u"LOG_BUFFER_SIZE"}, {-1, 0, u"MANUAL"},
    {-1, 0, u"MAX"}, {-1, 0, u"MAXIMUM_SEGMENT"}, {-1, 0, u"MERGE"}, {-1, 0, u"MESSAGE"}, {-1, 0, u"MIN"},
    {-1, 0, u"MINUTE"}, {-1, 0, u"MODULE_NAME"}, {-1, 0, u"MONEY"}, {-1, 0, u"MONTH"}, {-1, 0, u"NAMES"},
    {-1, 0, u"NATIONAL"}, {-1, 0, u"NATURAL"}, {-1, 0, u"NCHAR"}, {-1, 0, u"NO"}, {-1, 0, u"NOT"},
    {-1, 0, u"NUM_LOG_BUFFERS"}, {-1, 0, u"OF"}, {-1, 0, u"ON"}, {-1, 0, u"ONLY"}, {-1, 0, u"OPTION"},
    {-1, 0, u"OR"}, {-1, 0, u"ORDER"}, {-1, 0, u"OUTER"}, {-1, 0, u"OUTPUT_TYPE"}, {-1, 0, u"OVERFLOW"},
    {-1, 0, u"PAGE"}, {-1, 0, u"PAGES"}, {-1, 0, u"PARAMETER"}, {-1, 0, u"PASSWORD"}, {-1, 0, u"PIVOT"},
    {-1, 0, u"PLAN"}, {-1, 0, u"POSITION"}, {-1, 0, u"POST_EVENT"}, {-1, 0, u"PRECISION"},
    {-1, 0, u"PROCEDURE"}, {-1, 0, u"PROTECTED"}, {-1, 0, u"PRIMARY"}, {-1, 0, u"PRIVILEGES"},
    {-1, 0, u"RDB$DB_KEY"}, {-1, 0, u"RAW_PARTITIONS"}, {-1, 0, u"READ"}, {-1, 0, u"REAL"},
    {-1, 0, u"REFERENCES"}, {-1, 0, u"RESERV"}, {-1, 0, u"RESERVING"}, {-1, 0, u"RETAIN"},
    {-1, 0, u"RETURNING_VALUES"}, {-1, 0, u"RETURNS"}, {-1, 0, u"REVOKE"}, {-1, 0, u"RIGHT"},
    {-1, 0, u"ROLLBACK"}, {-1, 0, u"SECOND"}, {-1, 0, u"SEGMENT"}, {-1, 0, u"SELECT"}, {-1, 0, u"SET"},
    {-1, 0, u"SHARED"}, {-1, 0, u"SHADOW"}, {-1, 0, u"SINGULAR"}, {-1, 0, u"SIZE"}, {-1, 0, u"SMALLINT"},
    {-1, 0, u"SNAPSHOT"}, {-1, 0, u"SOME"}, {-1, 0, u"SORT"}, {-1, 0, u"SQLCODE"}, {-1, 0, u"STABILITY"},
    {-1, 0, u"STARTING"}, {-1, 0, u"STARTS"}, {-1, 0, u"STATISTICS"}, {-1, 0, u"SUB_TYPE"},
    {-1, 0, u"SUBSTRING"}, {-1, 0, u"SUM"}, {-1, 0, u"SUSPEND"}, {-1, 0, u"TABLE"}, {-1, 0, u"THEN"},
    {-1, 0, u"TIME"}, {-1, 0, u"TIMESTAMP"}, {-1, 0, u"TIMEZONE_HOUR"}, {-1, 0, u"TIMEZONE_MINUTE"},
    {-1, 0, u"TO"}, {-1, 0, u"TRAILING"}, {-1, 0, u"TRANSFORM"}, {-1, 0, u"TRANSACTION"}, {-1, 0, u"TRIGGER"},
    {-1, 0, u"TRIM"}, {-1, 0, u"UNCOMMITTED"}, {-1, 0, u"UNION"}, {-1, 0, u"UNIQUE"}, {-1, 0, u"UPDATE"},
    {-1, 0, u"USER"}, {-1, 0, u"VALUES"}, {-1, 0, u"VARCHAR"}, {-1, 0, u"VARIABLE"}, {-1, 0, u"VARYING"},
    {-1, 0, u"RECORD_VERSION"}, {-1, 0, u"VIEW"}, {-1, 0, u"WAIT"}, {-1, 0, u"WHEN"}, {-1, 0, u"WHERE"},
    {-1, 0, u"WHILE"}, {-1, 0, u"WITH"}, {-1, 0, u"WORK"}, {-1, 0, u"WRITE"}, {-1, 0, u"YEAR"},
};

// Java has its own list although it shares the C family's classifier, so this array is what makes
// "extends" a keyword there and leaves "typedef" an ordinary word.
KeywordEntry g_javaWords[] = {
    {-1, 0, u"abstract"}, {-1, 0, u"boolean"}, {-1, 0, u"break"}, {-1, 0, u"byte"}, {-1, 0, u"byvalue"},
    {-1, 0, u"case"}, {-1, 0, u"cast"}, {-1, 0, u"catch"}, {-1, 0, u"char"}, {-1, 0, u"class"},
    {-1, 0, u"const"}, {-1, 0, u"continue"}, {-1, 0, u"default"}, {-1, 0, u"do"}, {-1, 0, u"double"},
    {-1, 0, u"else"}, {-1, 0, u"extends"}, {-1, 0, u"false"}, {-1, 0, u"final"}, {-1, 0, u"finally"},
    {-1, 0, u"float"}, {-1, 0, u"for"}, {-1, 0, u"future"}, {-1, 0, u"generic"}, {-1, 0, u"goto"},
    {-1, 0, u"if"}, {-1, 0, u"implements"}, {-1, 0, u"import"}, {-1, 0, u"inner"}, {-1, 0, u"instanceof"},
    {-1, 0, u"int"}, {-1, 0, u"interface"}, {-1, 0, u"long"}, {-1, 0, u"native"}, {-1, 0, u"new"},
    {-1, 0, u"null"}, {-1, 0, u"operator"}, {-1, 0, u"outer"}, {-1, 0, u"package"}, {-1, 0, u"private"},
    {-1, 0, u"protected"}, {-1, 0, u"public"}, {-1, 0, u"rest"}, {-1, 0, u"return"}, {-1, 0, u"short"},
    {-1, 0, u"static"}, {-1, 0, u"super"}, {-1, 0, u"switch"}, {-1, 0, u"synchronized"}, {-1, 0, u"this"},
    {-1, 0, u"throw"}, {-1, 0, u"throws"}, {-1, 0, u"transient"}, {-1, 0, u"true"}, {-1, 0, u"try"},
    {-1, 0, u"var"}, {-1, 0, u"void"}, {-1, 0, u"volatile"}, {-1, 0, u"while"},
};

// Takes the array by reference so that the compiler deduces N, which keeps the count right when
// words are added or removed. A pointer parameter would lose the length. The parameter is not
// const, so the arrays above cannot be const either.
template <size_t N>
KeywordTable MakeBuiltInTable(KeywordEntry (&entries)[N], uint8_t exactCase) {
  // The table points at the caller's array, which therefore has to outlive it; the arrays above
  // have static storage. For the Java list N is 59, so the count is 59. The cast to int16_t limits
  // a list to 32767 words.
  return KeywordTable{entries, static_cast<int16_t>(N), 100, 0, exactCase, kKeywordClass};
}

// Backing store of the programming language's table, sized for the case where every token code
// below the limit qualifies. Only the first entries are in use; the table's count says how many.
KeywordEntry g_programEntries[kProgramKeywordSlots];
// Registrations hold this object's address, so building and emptying assign to it in place and the
// address stays valid throughout.
KeywordTable g_programTable;
// Number of acquisitions not yet released; it never drops below zero.
int g_programUsers = 0;

}  // namespace

// Every call returns the same address. The language release code relies on this to tell a built-in
// table from a loaded one, so returning a fresh copy would make it free static storage.
KeywordTable* CKeywordTable() {
  // A function-local static is initialised once, on the first call, even if several threads arrive
  // together.
  static KeywordTable table = MakeBuiltInTable(g_cWords, 1);
  return &table;
}

KeywordTable* SqlKeywordTable() {
  // The 0 for exactCase goes with the upper-case spelling of the list.
  static KeywordTable table = MakeBuiltInTable(g_sqlWords, 0);
  return &table;
}

KeywordTable* JavaKeywordTable() {
  static KeywordTable table = MakeBuiltInTable(g_javaWords, 1);
  return &table;
}

// Counts the caller in on every call but fills the table only when there is none. With two
// registrations the first call builds it and the second just raises the counter to 2 and gets the
// same pointer.
KeywordTable* AcquireProgramKeywordTable() {
  // The increment sits in the condition so that it happens on both paths. The null test rebuilds
  // the table if it is empty although users are counted.
  if (g_programUsers++ == 0 || g_programTable.entries == nullptr) {
    int count = 0;
    // The two bounds protect different arrays: kProgramKeywordSlots is the capacity of
    // g_programEntries, kTokenCount the length of TokenTable. The smaller one ends the loop.
    for (int code = 0; code < kProgramKeywordSlots && code < kTokenCount; ++code) {
      // One of the two attributes is enough; a token with neither is left out.
      if ((TokenTable[code].attribute & (kAttrStatement | kAttrFunction)) == 0) continue;
      // Entries are packed without gaps, in token order: if codes 0 and 2 qualify and 1 does not,
      // they land in entries 0 and 1. As count never exceeds code, the write stays inside the
      // array.
      g_programEntries[count++] = KeywordEntry{-1, 0, TokenTable[code].name};
    }
    // Assigned after the loop because the count is known only then. It is at most 879, so the cast
    // loses nothing.
    g_programTable = KeywordTable{g_programEntries, static_cast<int16_t>(count), 100, 0, 0, kKeywordClass};
  }
  return &g_programTable;
}

// Must be called once for each acquire. An extra call while others still use the table would empty
// it under them.
void ReleaseProgramKeywordTable() {
  // With two users the first release lowers the counter to 1 and returns; the second reaches 0 and
  // goes on to clear. At 0 the left test fails, so nothing is decremented and the clearing simply
  // runs again.
  if (g_programUsers > 0 && --g_programUsers > 0) return;
  g_programTable = KeywordTable{};
  // Clears the whole array, not just the used part, so no entry of the old table is left when the
  // next acquire fills it.
  for (KeywordEntry& e : g_programEntries) e = KeywordEntry{};
}

}  // namespace vorn::editor
