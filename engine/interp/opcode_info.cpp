// The opcode information table and the opcode mnemonics, one row per opcode.
// Each row names its opcode constant, so the build fails when a row is out of
// step with the numbering in opcode_info.h.
#include "engine/interp/opcode_info.h"

#include <iterator>
#include <string>

#include "engine/interp/errors.h"

namespace vorn {
namespace {

struct OpcodeRow {
  uint16_t op;
  OpcodeInfo info;
  const char* name;
};

#define OP(name, advance, length, operands, line) \
  { OP_##name, {advance, length, operands, line}, #name }

// Operand flags: 0x01 literal, 0x02 name, 0x12 two names, 0x04 code position,
// 0x08 position in another code block; 0x03 and 0x06 combine them.
constexpr OpcodeRow kRows[] = {
    // mnemonic                   adv len ops  line  opcode
    OP(PUSH_NAME_VALUE,              2, 2, 0x02, 0),  /* 0 */
    OP(NAME_VALUE_SLOT0,             2, 2, 0x02, 0),  /* 1 */
    OP(NAME_VALUE_SLOT1,             2, 2, 0x02, 0),  /* 2 */
    OP(NAME_VALUE_SLOT2,             2, 2, 0x02, 0),  /* 3 */
    OP(NAME_VALUE_SLOT3,             2, 2, 0x02, 0),  /* 4 */
    OP(NAME_VALUE_SLOT4,             2, 2, 0x02, 0),  /* 5 */
    OP(NAME_VALUE_SLOT5,             2, 2, 0x02, 0),  /* 6 */
    OP(NAME_VALUE_SLOT6,             2, 2, 0x02, 0),  /* 7 */
    OP(NAME_VALUE_SLOT7,             2, 2, 0x02, 0),  /* 8 */
    OP(PUSH_NAME_ID,                 2, 2, 0x02, 0),  /* 9 */
    OP(NAME_ID_SLOT0,                2, 2, 0x02, 0),  /* 10 */
    OP(NAME_ID_SLOT1,                2, 2, 0x02, 0),  /* 11 */
    OP(NAME_ID_SLOT2,                2, 2, 0x02, 0),  /* 12 */
    OP(NAME_ID_SLOT3,                2, 2, 0x02, 0),  /* 13 */
    OP(NAME_ID_SLOT4,                2, 2, 0x02, 0),  /* 14 */
    OP(NAME_ID_SLOT5,                2, 2, 0x02, 0),  /* 15 */
    OP(NAME_ID_SLOT6,                2, 2, 0x02, 0),  /* 16 */
    OP(NAME_ID_SLOT7,                2, 2, 0x02, 0),  /* 17 */
    OP(PUSH_VAR_REF,                 2, 2, 0x02, 0),  /* 18 */
    OP(VAR_REF_SLOT0,                2, 2, 0x02, 0),  /* 19 */
    OP(VAR_REF_SLOT1,                2, 2, 0x02, 0),  /* 20 */
    OP(VAR_REF_SLOT2,                2, 2, 0x02, 0),  /* 21 */
    OP(VAR_REF_SLOT3,                2, 2, 0x02, 0),  /* 22 */
    OP(VAR_REF_SLOT4,                2, 2, 0x02, 0),  /* 23 */
    OP(VAR_REF_SLOT5,                2, 2, 0x02, 0),  /* 24 */
    OP(VAR_REF_SLOT6,                2, 2, 0x02, 0),  /* 25 */
    OP(VAR_REF_SLOT7,                2, 2, 0x02, 0),  /* 26 */
    OP(PUSH_SMALL_INT,               2, 2, 0x00, 0),  /* 27 */
    OP(SMALL_INT_SLOT0,              2, 2, 0x00, 0),  /* 28 */
    OP(SMALL_INT_SLOT1,              2, 2, 0x00, 0),  /* 29 */
    OP(SMALL_INT_SLOT2,              2, 2, 0x00, 0),  /* 30 */
    OP(SMALL_INT_SLOT3,              2, 2, 0x00, 0),  /* 31 */
    OP(SMALL_INT_SLOT4,              2, 2, 0x00, 0),  /* 32 */
    OP(SMALL_INT_SLOT5,              2, 2, 0x00, 0),  /* 33 */
    OP(SMALL_INT_SLOT6,              2, 2, 0x00, 0),  /* 34 */
    OP(SMALL_INT_SLOT7,              2, 2, 0x00, 0),  /* 35 */
    OP(PUSH_FIELD_REF,               2, 2, 0x02, 0),  /* 36 */
    OP(FIELD_REF_SLOT0,              2, 2, 0x02, 0),  /* 37 */
    OP(FIELD_REF_SLOT1,              2, 2, 0x02, 0),  /* 38 */
    OP(FIELD_REF_SLOT2,              2, 2, 0x02, 0),  /* 39 */
    OP(FIELD_REF_SLOT3,              2, 2, 0x02, 0),  /* 40 */
    OP(FIELD_REF_SLOT4,              2, 2, 0x02, 0),  /* 41 */
    OP(FIELD_REF_SLOT5,              2, 2, 0x02, 0),  /* 42 */
    OP(FIELD_REF_SLOT6,              2, 2, 0x02, 0),  /* 43 */
    OP(FIELD_REF_SLOT7,              2, 2, 0x02, 0),  /* 44 */
    OP(PUSH_FIELD_REF_CACHED,        2, 2, 0x02, 0),  /* 45 */
    OP(FIELD_REF_CACHED_SLOT0,       2, 2, 0x02, 0),  /* 46 */
    OP(FIELD_REF_CACHED_SLOT1,       2, 2, 0x02, 0),  /* 47 */
    OP(FIELD_REF_CACHED_SLOT2,       2, 2, 0x02, 0),  /* 48 */
    OP(FIELD_REF_CACHED_SLOT3,       2, 2, 0x02, 0),  /* 49 */
    OP(FIELD_REF_CACHED_SLOT4,       2, 2, 0x02, 0),  /* 50 */
    OP(FIELD_REF_CACHED_SLOT5,       2, 2, 0x02, 0),  /* 51 */
    OP(FIELD_REF_CACHED_SLOT6,       2, 2, 0x02, 0),  /* 52 */
    OP(FIELD_REF_CACHED_SLOT7,       2, 2, 0x02, 0),  /* 53 */
    OP(PUSH_LITERAL,                 2, 2, 0x01, 0),  /* 54 */
    OP(LITERAL_SLOT0,                2, 2, 0x01, 0),  /* 55 */
    OP(LITERAL_SLOT1,                2, 2, 0x01, 0),  /* 56 */
    OP(LITERAL_SLOT2,                2, 2, 0x01, 0),  /* 57 */
    OP(LITERAL_SLOT3,                2, 2, 0x01, 0),  /* 58 */
    OP(LITERAL_SLOT4,                2, 2, 0x01, 0),  /* 59 */
    OP(LITERAL_SLOT5,                2, 2, 0x01, 0),  /* 60 */
    OP(LITERAL_SLOT6,                2, 2, 0x01, 0),  /* 61 */
    OP(LITERAL_SLOT7,                2, 2, 0x01, 0),  /* 62 */
    OP(PUSH_CODE_ADDRESS,            2, 2, 0x04, 0),  /* 63 */
    OP(CODE_ADDRESS_SLOT0,           2, 2, 0x04, 0),  /* 64 */
    OP(CODE_ADDRESS_SLOT1,           2, 2, 0x04, 0),  /* 65 */
    OP(CODE_ADDRESS_SLOT2,           2, 2, 0x04, 0),  /* 66 */
    OP(CODE_ADDRESS_SLOT3,           2, 2, 0x04, 0),  /* 67 */
    OP(CODE_ADDRESS_SLOT4,           2, 2, 0x04, 0),  /* 68 */
    OP(CODE_ADDRESS_SLOT5,           2, 2, 0x04, 0),  /* 69 */
    OP(CODE_ADDRESS_SLOT6,           2, 2, 0x04, 0),  /* 70 */
    OP(CODE_ADDRESS_SLOT7,           2, 2, 0x04, 0),  /* 71 */
    OP(POP_TO_SLOT_N,                2, 2, 0x00, 0),  /* 72 */
    OP(POP_TO_SLOT0,                 1, 1, 0x00, 0),  /* 73 */
    OP(POP_TO_SLOT1,                 1, 1, 0x00, 0),  /* 74 */
    OP(POP_TO_SLOT2,                 1, 1, 0x00, 0),  /* 75 */
    OP(POP_TO_SLOT3,                 1, 1, 0x00, 0),  /* 76 */
    OP(POP_TO_SLOT4,                 1, 1, 0x00, 0),  /* 77 */
    OP(POP_TO_SLOT5,                 1, 1, 0x00, 0),  /* 78 */
    OP(POP_TO_SLOT6,                 1, 1, 0x00, 0),  /* 79 */
    OP(POP_TO_SLOT7,                 1, 1, 0x00, 0),  /* 80 */
    OP(RESERVE_N,                    2, 2, 0x00, 0),  /* 81 */
    OP(RESERVE_1,                    1, 1, 0x00, 0),  /* 82 */
    OP(RESERVE_2,                    1, 1, 0x00, 0),  /* 83 */
    OP(RESERVE_3,                    1, 1, 0x00, 0),  /* 84 */
    OP(RESERVE_4,                    1, 1, 0x00, 0),  /* 85 */
    OP(RESERVE_5,                    1, 1, 0x00, 0),  /* 86 */
    OP(RESERVE_6,                    1, 1, 0x00, 0),  /* 87 */
    OP(RESERVE_7,                    1, 1, 0x00, 0),  /* 88 */
    OP(DROP_N,                       1, 1, 0x00, 0),  /* 89 */
    OP(PUSH_VAR_REF_2,               2, 2, 0x02, 0),  /* 90 */
    OP(PUSH_PLACEHOLDER,             1, 1, 0x00, 0),  /* 91 */
    OP(PUSH_PLACEHOLDERS_N,          2, 2, 0x00, 0),  /* 92 */
    OP(PUSH_MINUS_ONE,               1, 1, 0x00, 0),  /* 93 */
    OP(END_OF_BODY,                  0, 2, 0x00, 1),  /* 94 */
    OP(JUMP,                         0, 4, 0x04, 1),  /* 95 */
    OP(JUMP_IN_BLOCK,                0, 2, 0x04, 0),  /* 96 */
    OP(END_OF_ROUTINE,               0, 1, 0x00, 0),  /* 97 */
    OP(END_OF_NESTED_CODE,           2, 2, 0x00, 0),  /* 98 */
    OP(SWITCH_CODE_BLOCK,            0, 3, 0x08, 1),  /* 99 */
    OP(LOOP_BEGIN,                   4, 4, 0x04, 1),  /* 100 */
    OP(LOOP_END,                     1, 1, 0x00, 1),  /* 101 */
    OP(JUMP_IF_FALSE,                0, 4, 0x04, 1),  /* 102 */
    OP(UNTIL,                        0, 4, 0x04, 1),  /* 103 */
    OP(RECORD_STATEMENT_TEXT,        2, 2, 0x01, 0),  /* 104 */
    OP(RUN_STATEMENT_TEXT,           0, 2, 0x01, 1),  /* 105 */
    OP(RUN_STATEMENT_TEXT_2,         0, 2, 0x01, 1),  /* 106 */
    OP(STATEMENT_START,              2, 2, 0x00, 1),  /* 107 */
    OP(PUSH_MACRO_TEXT,              2, 2, 0x02, 0),  /* 108 */
    OP(PUSH_MACRO_NAME,              2, 2, 0x02, 0),  /* 109 */
    OP(CHECK_NO_APOSTROPHE,          1, 1, 0x00, 0),  /* 110 */
    OP(CHECK_NO_DOUBLE_QUOTE,        1, 1, 0x00, 0),  /* 111 */
    OP(CHECK_NO_CLOSING_BRACKET,     1, 1, 0x00, 0),  /* 112 */
    OP(CHECK_NO_COLON,               1, 1, 0x00, 0),  /* 113 */
    OP(PUSH_NAME_MARKER,             2, 2, 0x02, 0),  /* 114 */
    OP(PUSH_VAR_VALUE,               2, 2, 0x02, 0),  /* 115 */
    OP(RT_NAME_ID,                   1, 1, 0x00, 0),  /* 116 */
    OP(RT_CONSTRUCTOR_NAME_ID,       1, 1, 0x00, 0),  /* 117 */
    OP(RT_VAR_REF,                   1, 1, 0x00, 0),  /* 118 */
    OP(RT_EVAL_TEXT,                 1, 1, 0x00, 0),  /* 119 */
    OP(RT_NAMED_VALUE,               1, 1, 0x00, 0),  /* 120 */
    OP(RT_VAR_VALUE,                 1, 1, 0x00, 0),  /* 121 */
    OP(RT_VAR_ARRAY,                 1, 1, 0x00, 0),  /* 122 */
    OP(RT_FIELD_REF,                 1, 1, 0x00, 0),  /* 123 */
    OP(RT_FIELD_REF_CACHED,          1, 1, 0x00, 0),  /* 124 */
    OP(RT_NAME_MARKER,               1, 1, 0x00, 0),  /* 125 */
    OP(RT_NAME_ID_LIST,              1, 1, 0x00, 0),  /* 126 */
    OP(RT_FIELD_REF_LIST,            1, 1, 0x00, 0),  /* 127 */
    OP(RT_FIELD_REF_CACHED_LIST,     1, 1, 0x00, 0),  /* 128 */
    OP(RT_VAR_REF_LIST,              1, 1, 0x00, 0),  /* 129 */
    OP(RT_EVAL_TEXT_LIST,            1, 1, 0x00, 0),  /* 130 */
    OP(JOIN_TEXTS,                   1, 1, 0x00, 0),  /* 131 */
    OP(RT_VAR_REF_2,                 1, 1, 0x00, 0),  /* 132 */
    OP(RT_VAR_REF_2_LIST,            1, 1, 0x00, 0),  /* 133 */
    OP(RT_ALIAS_VALUE,               1, 1, 0x00, 0),  /* 134 */
    OP(VAR_VALUE_BY_ID,              1, 1, 0x00, 0),  /* 135 */
    OP(RT_M_ALIAS_REF,               1, 1, 0x00, 0),  /* 136 */
    OP(VAR_INDIRECT_BY_ID,           1, 1, 0x00, 0),  /* 137 */
    OP(ALIAS_REF,                    1, 1, 0x00, 0),  /* 138 */
    OP(M_ALIAS_REF,                  1, 1, 0x00, 0),  /* 139 */
    OP(M_ALIAS_CHECK,                1, 1, 0x00, 0),  /* 140 */
    OP(WORKAREA_FIELD,               1, 1, 0x00, 0),  /* 141 */
    OP(WORKAREA_FIELD_2,             1, 1, 0x00, 0),  /* 142 */
    OP(WORKAREA_FROM_ALIAS,          1, 1, 0x00, 0),  /* 143 */
    OP(ACCEPT,                       2, 2, 0x00, 1),  /* 144 */
    OP(APPEND,                       3, 3, 0x00, 1),  /* 145 */
    OP(APPEND_BLANK,                 2, 2, 0x00, 1),  /* 146 */
    OP(APPEND_AUTOMEM,               2, 2, 0x00, 1),  /* 147 */
    OP(APPEND_FROM,                  3, 3, 0x00, 1),  /* 148 */
    OP(APPEND_FROM_ARRAY,            3, 3, 0x00, 1),  /* 149 */
    OP(APPEND_MEMO,                  3, 3, 0x00, 1),  /* 150 */
    OP(AVERAGE,                      3, 3, 0x00, 1),  /* 151 */
    OP(BLANK,                        3, 3, 0x00, 1),  /* 152 */
    OP(BROWSE,                       5, 5, 0x00, 1),  /* 153 */
    OP(BUILD,                        3, 3, 0x00, 1),  /* 154 */
    OP(CALCULATE,                    4, 4, 0x00, 1),  /* 155 */
    OP(CALCULATE_FUNCTION,           2, 2, 0x00, 0),  /* 156 */
    OP(CANCEL,                       2, 2, 0x00, 1),  /* 157 */
    OP(SET_DIRECTORY,                3, 3, 0x00, 1),  /* 158 */
    OP(CLEAR,                        2, 2, 0x00, 1),  /* 159 */
    OP(CLEAR_ALL,                    2, 2, 0x00, 1),  /* 160 */
    OP(CLEAR_AUTOMEM,                2, 2, 0x00, 1),  /* 161 */
    OP(CLEAR_FIELDS,                 2, 2, 0x00, 1),  /* 162 */
    OP(CLEAR_MEMORY,                 2, 2, 0x00, 1),  /* 163 */
    OP(CLEAR_PROGRAM,                2, 2, 0x00, 1),  /* 164 */
    OP(CLEAR_TYPEAHEAD,              2, 2, 0x00, 1),  /* 165 */
    OP(CLOSE_ALL,                    2, 2, 0x00, 1),  /* 166 */
    OP(SET_ALTERNATE_TO_NONE,        2, 2, 0x00, 1),  /* 167 */
    OP(CLOSE_DATABASES,              2, 2, 0x00, 1),  /* 168 */
    OP(CLOSE_FORM,                   3, 3, 0x00, 1),  /* 169 */
    OP(CLOSE_FORMS,                  2, 2, 0x00, 1),  /* 170 */
    OP(CLOSE_INDEXES,                2, 2, 0x00, 1),  /* 171 */
    OP(SET_LIBRARY_TO_NONE,          2, 2, 0x00, 1),  /* 172 */
    OP(CLOSE_PRINTER,                2, 2, 0x00, 1),  /* 173 */
    OP(CLOSE_PROCEDURE,              2, 2, 0x00, 1),  /* 174 */
    OP(SET_PROCEDURE_TO_NONE,        2, 2, 0x00, 1),  /* 175 */
    OP(CLOSE_TABLES,                 2, 2, 0x00, 1),  /* 176 */
    OP(COMPILE,                      3, 3, 0x00, 1),  /* 177 */
    OP(CONTINUE,                     2, 2, 0x00, 1),  /* 178 */
    OP(CONVERT,                      2, 2, 0x00, 1),  /* 179 */
    OP(COPY_TO,                      3, 3, 0x00, 1),  /* 180 */
    OP(COPY_FILE,                    2, 2, 0x00, 1),  /* 181 */
    OP(COPY_INDEXES,                 2, 2, 0x00, 1),  /* 182 */
    OP(COPY_MEMO,                    3, 3, 0x00, 1),  /* 183 */
    OP(COPY_STRUCTURE,               3, 3, 0x00, 1),  /* 184 */
    OP(COPY_STRUCTURE_EXTENDED,      3, 3, 0x00, 1),  /* 185 */
    OP(COPY_TABLE,                   3, 3, 0x00, 1),  /* 186 */
    OP(COPY_TAG,                     2, 2, 0x00, 1),  /* 187 */
    OP(COPY_TO_ARRAY,                3, 3, 0x00, 1),  /* 188 */
    OP(COUNT,                        3, 3, 0x00, 1),  /* 189 */
    OP(CREATE,                       3, 3, 0x00, 1),  /* 190 */
    OP(MODIFY_CATALOG,               3, 3, 0x00, 1),  /* 191 */
    OP(MODIFY_DATAMODULE,            3, 3, 0x00, 1),  /* 192 */
    OP(MODIFY_FORM,                  3, 3, 0x00, 1),  /* 193 */
    OP(CREATE_FROM,                  3, 3, 0x00, 1),  /* 194 */
    OP(UNAVAILABLE_195,              3, 3, 0x00, 1),  /* 195 */
    OP(MODIFY_MENU,                  3, 3, 0x00, 1),  /* 196 */
    OP(MODIFY_PROJECT,               3, 3, 0x00, 1),  /* 197 */
    OP(CREATE_QUERY,                 3, 3, 0x00, 1),  /* 198 */
    OP(MODIFY_REPORT,                3, 3, 0x00, 1),  /* 199 */
    OP(CREATE_SESSION,               2, 2, 0x00, 1),  /* 200 */
    OP(CREATE_STRUCTURE_EXTENDED,    3, 3, 0x00, 1),  /* 201 */
    OP(CREATE_VIEW_FROM_ENVIRONMENT, 2, 2, 0x00, 1),  /* 202 */
    OP(DEBUG,                        0, 2, 0x00, 1),  /* 203 */
    OP(DECLARE,                      2, 2, 0x00, 1),  /* 204 */
    OP(DEFINE_COLOR,                 2, 2, 0x00, 1),  /* 205 */
    OP(UNAVAILABLE_206,              3, 3, 0x00, 1),  /* 206 */
    OP(DEFINE,                       3, 3, 0x00, 1),  /* 207 */
    OP(DELETE,                       2, 2, 0x00, 1),  /* 208 */
    OP(DELETE_SCOPE,                 3, 3, 0x00, 1),  /* 209 */
    OP(DELETE_TABLE,                 3, 3, 0x00, 1),  /* 210 */
    OP(DELETE_TAG,                   2, 2, 0x00, 1),  /* 211 */
    OP(DIR,                          2, 2, 0x00, 1),  /* 212 */
    OP(DISPLAY,                      3, 3, 0x00, 1),  /* 213 */
    OP(DISPLAY_RECORDS,              3, 3, 0x00, 1),  /* 214 */
    OP(DISPLAY_COVERAGE,             3, 3, 0x00, 1),  /* 215 */
    OP(DISPLAY_FILES,                3, 3, 0x00, 1),  /* 216 */
    OP(DISPLAY_MEMORY,               3, 3, 0x00, 1),  /* 217 */
    OP(DISPLAY_STATUS,               3, 3, 0x00, 1),  /* 218 */
    OP(DISPLAY_STRUCTURE,            3, 3, 0x00, 1),  /* 219 */
    OP(UNWIND_TO_LOOP,               3, 3, 0x00, 1),  /* 220 */
    OP(DO,                           0, 2, 0x00, 1),  /* 221 */
    OP(PUSH_LITERAL_AT,              3, 3, 0x00, 0),  /* 222 */
    OP(DOS,                          2, 2, 0x00, 1),  /* 223 */
    OP(EJECT,                        2, 2, 0x00, 1),  /* 224 */
    OP(EJECT_PAGE,                   2, 2, 0x00, 1),  /* 225 */
    OP(ENDPRINTJOB,                  2, 2, 0x00, 1),  /* 226 */
    OP(ENDSCAN,                      1, 1, 0x00, 1),  /* 227 */
    OP(ERASE,                        2, 2, 0x00, 1),  /* 228 */
    OP(EXIT,                         0, 2, 0x00, 1),  /* 229 */
    OP(UNAVAILABLE_230,              3, 3, 0x00, 1),  /* 230 */
    OP(EXTERN,                       2, 2, 0x00, 1),  /* 231 */
    OP(FIND,                         2, 2, 0x00, 1),  /* 232 */
    OP(FLUSH,                        2, 2, 0x00, 1),  /* 233 */
    OP(FOR_TEST,                     0, 4, 0x04, 1),  /* 234 */
    OP(FOR_END,                      1, 1, 0x00, 1),  /* 235 */
    OP(FOR_BEGIN,                    0, 3, 0x04, 1),  /* 236 */
    OP(FUNCTION,                     3, 3, 0x02, 1),  /* 237 */
    OP(GENERATE,                     3, 3, 0x00, 1),  /* 238 */
    OP(GO,                           2, 2, 0x00, 1),  /* 239 */
    OP(GO_BOTTOM,                    2, 2, 0x00, 1),  /* 240 */
    OP(GO_TOP,                       2, 2, 0x00, 1),  /* 241 */
    OP(UNAVAILABLE_242,              3, 3, 0x00, 1),  /* 242 */
    OP(HELP,                         2, 2, 0x00, 1),  /* 243 */
    OP(IMPORT,                       3, 3, 0x00, 1),  /* 244 */
    OP(INDEX,                        3, 3, 0x00, 1),  /* 245 */
    OP(INPUT,                        2, 2, 0x00, 1),  /* 246 */
    OP(INSERT,                       3, 3, 0x00, 1),  /* 247 */
    OP(INSERT_BLANK,                 3, 3, 0x00, 1),  /* 248 */
    OP(INSERT_AUTOMEM,               3, 3, 0x00, 1),  /* 249 */
    OP(JOIN,                         3, 3, 0x00, 1),  /* 250 */
    OP(KEYBOARD,                     3, 3, 0x00, 1),  /* 251 */
    OP(LABEL_FORM,                   3, 3, 0x00, 1),  /* 252 */
    OP(LOAD_DLL,                     2, 2, 0x00, 1),  /* 253 */
    OP(LOCATE,                       3, 3, 0x00, 1),  /* 254 */
    OP(LOGOUT,                       2, 2, 0x00, 1),  /* 255 */
    OP(LOOP,                         0, 2, 0x00, 1),  /* 256 */
    OP(MKDIR,                        2, 2, 0x00, 1),  /* 257 */
    OP(MODIFY_COMMAND,               3, 3, 0x00, 1),  /* 258 */
    OP(MODIFY_STRUCTURE,             2, 2, 0x00, 1),  /* 259 */
    OP(NEXT,                         0, 4, 0x04, 1),  /* 260 */
    OP(NEXT_FAR,                     0, 4, 0x08, 1),  /* 261 */
    OP(ON_ERROR,                     2, 2, 0x00, 1),  /* 262 */
    OP(ON_ESCAPE,                    2, 2, 0x00, 1),  /* 263 */
    OP(ON_KEY,                       2, 2, 0x00, 1),  /* 264 */
    OP(ON_NETERROR,                  2, 2, 0x00, 1),  /* 265 */
    OP(ON_PAGE,                      3, 3, 0x00, 1),  /* 266 */
    OP(ON_READERROR,                 2, 2, 0x00, 1),  /* 267 */
    OP(ON_SELECTION_FORM,            2, 2, 0x00, 1),  /* 268 */
    OP(OPEN_DATABASE,                3, 3, 0x00, 1),  /* 269 */
    OP(OPEN_FORM,                    3, 3, 0x00, 1),  /* 270 */
    OP(PACK,                         2, 2, 0x00, 1),  /* 271 */
    OP(PARAMETERS,                   3, 3, 0x00, 1),  /* 272 */
    OP(PLAY_SOUND,                   3, 3, 0x00, 1),  /* 273 */
    OP(PRINT,                        3, 3, 0x00, 1),  /* 274 */
    OP(PRINT_FORMATTED,              3, 3, 0x00, 1),  /* 275 */
    OP(PRINT_RAW,                    2, 2, 0x00, 1),  /* 276 */
    OP(PRINTJOB,                     2, 2, 0x00, 1),  /* 277 */
    OP(PRIVATE_ALL,                  2, 2, 0x00, 1),  /* 278 */
    OP(PRIVATE_ALL_LIKE,             2, 2, 0x00, 1),  /* 279 */
    OP(PRIVATE,                      2, 2, 0x00, 1),  /* 280 */
    OP(PROCEDURE,                    3, 3, 0x02, 1),  /* 281 */
    OP(PROTECT,                      2, 2, 0x00, 1),  /* 282 */
    OP(PUBLIC,                       2, 2, 0x00, 1),  /* 283 */
    OP(PUBLIC_ARRAY,                 2, 2, 0x00, 1),  /* 284 */
    OP(QUIT,                         2, 2, 0x00, 1),  /* 285 */
    OP(RECALL,                       2, 2, 0x00, 1),  /* 286 */
    OP(RECALL_SCOPE,                 3, 3, 0x00, 1),  /* 287 */
    OP(REFRESH,                      2, 2, 0x00, 1),  /* 288 */
    OP(REINDEX,                      2, 2, 0x00, 1),  /* 289 */
    OP(RELEASE_ALL,                  2, 2, 0x00, 1),  /* 290 */
    OP(RELEASE_ALL_LIKE,             2, 2, 0x00, 1),  /* 291 */
    OP(RELEASE_DLL_NAMES,            2, 2, 0x00, 1),  /* 292 */
    OP(RELEASE_DLL,                  2, 2, 0x00, 1),  /* 293 */
    OP(RELEASE_OBJECT,               2, 2, 0x00, 1),  /* 294 */
    OP(RELEASE_AUTOMEM,              2, 2, 0x00, 1),  /* 295 */
    OP(RELEASE,                      2, 2, 0x00, 1),  /* 296 */
    OP(RENAME,                       2, 2, 0x00, 1),  /* 297 */
    OP(RENAME_TABLE,                 3, 3, 0x00, 1),  /* 298 */
    OP(REPLACE,                      3, 3, 0x00, 1),  /* 299 */
    OP(REPLACE_CURRENT,              3, 3, 0x00, 1),  /* 300 */
    OP(REPLACE_AUTOMEM,              2, 2, 0x00, 1),  /* 301 */
    OP(REPLACE_FROM_ARRAY,           3, 3, 0x00, 1),  /* 302 */
    OP(REPLACE_BINARY,               3, 3, 0x00, 1),  /* 303 */
    OP(REPORT_FORM,                  3, 3, 0x00, 1),  /* 304 */
    OP(RESTORE_FROM,                 3, 3, 0x00, 1),  /* 305 */
    OP(RESTORE_FORMATS,              3, 3, 0x00, 1),  /* 306 */
    OP(UNAVAILABLE_307,              2, 2, 0x00, 1),  /* 307 */
    OP(RESUME,                       2, 2, 0x00, 1),  /* 308 */
    OP(RETRY,                        0, 2, 0x00, 1),  /* 309 */
    OP(RETURN_VALUE,                 0, 3, 0x00, 1),  /* 310 */
    OP(RETURN_TO,                    0, 2, 0x00, 1),  /* 311 */
    OP(RETURN_TO_MASTER,             0, 2, 0x00, 1),  /* 312 */
    OP(RETURN,                       0, 2, 0x00, 1),  /* 313 */
    OP(RUN,                          2, 2, 0x00, 1),  /* 314 */
    OP(SAVE_TO,                      2, 2, 0x00, 1),  /* 315 */
    OP(UNAVAILABLE_316,              2, 2, 0x00, 1),  /* 316 */
    OP(SCAN_NEXT,                    0, 4, 0x04, 1),  /* 317 */
    OP(SCAN_START,                   0, 5, 0x04, 1),  /* 318 */
    OP(SCAN_CONDITION,               1, 1, 0x00, 0),  /* 319 */
    OP(SEEK,                         2, 2, 0x00, 1),  /* 320 */
    OP(SELECT,                       2, 2, 0x00, 1),  /* 321 */
    OP(SET,                          2, 2, 0x00, 1),  /* 322 */
    OP(SHOW,                         2, 2, 0x00, 1),  /* 323 */
    OP(SKIP,                         2, 2, 0x00, 1),  /* 324 */
    OP(SKIP_N,                       2, 2, 0x00, 1),  /* 325 */
    OP(SKIP_IN,                      2, 2, 0x00, 1),  /* 326 */
    OP(SLEEP,                        2, 2, 0x00, 1),  /* 327 */
    OP(SLEEP_UNTIL,                  2, 2, 0x00, 1),  /* 328 */
    OP(SORT,                         3, 3, 0x00, 1),  /* 329 */
    OP(STORE_AUTOMEM,                2, 2, 0x00, 1),  /* 330 */
    OP(STORE_MEMO_TO_ARRAY,          2, 2, 0x00, 1),  /* 331 */
    OP(STORE,                        2, 2, 0x00, 1),  /* 332 */
    OP(ASSIGN,                       2, 2, 0x00, 1),  /* 333 */
    OP(SUM,                          3, 3, 0x00, 1),  /* 334 */
    OP(SUSPEND,                      0, 2, 0x00, 1),  /* 335 */
    OP(TEXT_LINE,                    3, 3, 0x01, 1),  /* 336 */
    OP(TOTAL,                        3, 3, 0x00, 1),  /* 337 */
    OP(TYPE,                         3, 3, 0x00, 1),  /* 338 */
    OP(UNLOCK,                       3, 3, 0x00, 1),  /* 339 */
    OP(UPDATE,                       3, 3, 0x00, 1),  /* 340 */
    OP(USE,                          3, 3, 0x00, 1),  /* 341 */
    OP(WAIT_TO,                      3, 3, 0x00, 1),  /* 342 */
    OP(WAIT,                         2, 2, 0x00, 1),  /* 343 */
    OP(ZAP,                          2, 2, 0x00, 1),  /* 344 */
    OP(SET_SWITCH,                   4, 4, 0x00, 1),  /* 345 */
    OP(SET_DESIGN_SWITCH,            4, 4, 0x00, 1),  /* 346 */
    OP(SET_ALTERNATE_TO,             3, 3, 0x00, 1),  /* 347 */
    OP(SET_BELL_TO,                  2, 2, 0x00, 1),  /* 348 */
    OP(SET_BLOCKSIZE_TO,             2, 2, 0x00, 1),  /* 349 */
    OP(SET_CARRY_TO,                 3, 3, 0x00, 1),  /* 350 */
    OP(SET_CENTURY,                  3, 3, 0x00, 1),  /* 351 */
    OP(SET_COVERAGE,                 3, 3, 0x00, 1),  /* 352 */
    OP(SET_CURRENCY_TO,              2, 2, 0x00, 1),  /* 353 */
    OP(SET_CURSOR,                   3, 3, 0x00, 1),  /* 354 */
    OP(SET_DATE,                     3, 3, 0x00, 1),  /* 355 */
    OP(SET_DATE_TO,                  2, 2, 0x00, 1),  /* 356 */
    OP(SET_DATABASE_TO,              2, 2, 0x00, 1),  /* 357 */
    OP(SET_DBTYPE_TO,                3, 3, 0x00, 1),  /* 358 */
    OP(SET_DECIMALS_TO,              2, 2, 0x00, 1),  /* 359 */
    OP(SET_DEFAULT_TO,               2, 2, 0x00, 1),  /* 360 */
    OP(SET_DELETED,                  3, 3, 0x00, 1),  /* 361 */
    OP(SET_DELIMITERS_TO,            2, 2, 0x00, 1),  /* 362 */
    OP(SET_EDITOR_TO,                3, 3, 0x00, 1),  /* 363 */
    OP(SET_EPOCH_TO,                 2, 2, 0x00, 1),  /* 364 */
    OP(SET_EXACT,                    3, 3, 0x00, 1),  /* 365 */
    OP(SET_FIELDS_LIKE,              2, 2, 0x00, 1),  /* 366 */
    OP(SET_FIELDS_TO,                2, 2, 0x00, 1),  /* 367 */
    OP(SET_FILTER_TO,                3, 3, 0x00, 1),  /* 368 */
    OP(SET_FUNCTION_TO,              2, 2, 0x00, 1),  /* 369 */
    OP(SET_HELP_TO,                  2, 2, 0x00, 1),  /* 370 */
    OP(SET_IBLOCK_TO,                2, 2, 0x00, 1),  /* 371 */
    OP(SET_INDEX_TO,                 2, 2, 0x00, 1),  /* 372 */
    OP(SET_KEY_KEY_TO,               2, 2, 0x00, 1),  /* 373 */
    OP(SET_KEY_TO,                   3, 3, 0x00, 1),  /* 374 */
    OP(SET_LDCONVERT,                3, 3, 0x00, 1),  /* 375 */
    OP(SET_LIBRARY_TO,               2, 2, 0x00, 1),  /* 376 */
    OP(SET_MARGIN_TO,                2, 2, 0x00, 1),  /* 377 */
    OP(SET_MARK_TO,                  2, 2, 0x00, 1),  /* 378 */
    OP(SET_MBLOCK_TO,                2, 2, 0x00, 1),  /* 379 */
    OP(SET_MEMOWIDTH_TO,             2, 2, 0x00, 1),  /* 380 */
    OP(SET_MESSAGE_TO,               2, 2, 0x00, 1),  /* 381 */
    OP(SET_ODOMETER_TO,              2, 2, 0x00, 1),  /* 382 */
    OP(SET_ERROR_TO,                 2, 2, 0x00, 1),  /* 383 */
    OP(SET_ORDER_TO,                 3, 3, 0x00, 1),  /* 384 */
    OP(SET_PATH_TO,                  2, 2, 0x00, 1),  /* 385 */
    OP(SET_POINT_TO,                 2, 2, 0x00, 1),  /* 386 */
    OP(SET_PRECISION_TO,             2, 2, 0x00, 1),  /* 387 */
    OP(SET_PRINTER_TO,               2, 2, 0x00, 1),  /* 388 */
    OP(SET_PRINTER_TO_SPOOLER,       3, 3, 0x00, 1),  /* 389 */
    OP(SET_PCOL_TO,                  2, 2, 0x00, 1),  /* 390 */
    OP(SET_PRINTER_TO_FILE,          2, 2, 0x00, 1),  /* 391 */
    OP(SET_PROCEDURE_TO,             3, 3, 0x00, 1),  /* 392 */
    OP(SET_PROW_TO,                  2, 2, 0x00, 1),  /* 393 */
    OP(SET_REFRESH_TO,               2, 2, 0x00, 1),  /* 394 */
    OP(SET_RELATION_TO,              3, 3, 0x00, 1),  /* 395 */
    OP(SET_REPROCESS_TO,             2, 2, 0x00, 1),  /* 396 */
    OP(UNWIND_TO_LOOP_2,             2, 2, 0x00, 1),  /* 397 */
    OP(SET_SEPARATOR_TO,             2, 2, 0x00, 1),  /* 398 */
    OP(SET_SKIP_TO,                  2, 2, 0x00, 1),  /* 399 */
    OP(SET_TIME_TO,                  2, 2, 0x00, 1),  /* 400 */
    OP(SET_TOPIC_TO,                 2, 2, 0x00, 1),  /* 401 */
    OP(SET_TYPEAHEAD_TO,             2, 2, 0x00, 1),  /* 402 */
    OP(SET_VIEW_TO,                  2, 2, 0x00, 1),  /* 403 */
    OP(SET_BELL_TO_NONE,             2, 2, 0x00, 1),  /* 404 */
    OP(SET_CARRY_TO_NONE,            2, 2, 0x00, 1),  /* 405 */
    OP(SET_CURRENCY_TO_NONE,         2, 2, 0x00, 1),  /* 406 */
    OP(SET_DATABASE_TO_NONE,         2, 2, 0x00, 1),  /* 407 */
    OP(SET_DECIMALS_TO_NONE,         2, 2, 0x00, 1),  /* 408 */
    OP(SET_DEFAULT_TO_NONE,          2, 2, 0x00, 1),  /* 409 */
    OP(SET_DELIMITERS_TO_NONE,       2, 2, 0x00, 1),  /* 410 */
    OP(SET_EDITOR_TO_NONE,           3, 3, 0x00, 1),  /* 411 */
    OP(SET_FIELDS_TO_ALL,            2, 2, 0x00, 1),  /* 412 */
    OP(SET_FILTER_TO_NONE,           2, 2, 0x00, 1),  /* 413 */
    OP(SET_FUNCTION_TO_NONE,         2, 2, 0x00, 1),  /* 414 */
    OP(SET_HELP_TO_NONE,             2, 2, 0x00, 1),  /* 415 */
    OP(SET_KEY_KEY_TO_NONE,          2, 2, 0x00, 1),  /* 416 */
    OP(SET_KEY_TO_NONE,              2, 2, 0x00, 1),  /* 417 */
    OP(SET_MARK_TO_NONE,             2, 2, 0x00, 1),  /* 418 */
    OP(SET_MEMOWIDTH_TO_NONE,        2, 2, 0x00, 1),  /* 419 */
    OP(SET_MESSAGE_TO_NONE,          2, 2, 0x00, 1),  /* 420 */
    OP(SET_ODOMETER_TO_NONE,         2, 2, 0x00, 1),  /* 421 */
    OP(SET_ERROR_TO_NONE,            2, 2, 0x00, 1),  /* 422 */
    OP(SET_ORDER_TO_NONE,            2, 2, 0x00, 1),  /* 423 */
    OP(SET_PATH_TO_NONE,             2, 2, 0x00, 1),  /* 424 */
    OP(SET_POINT_TO_NONE,            2, 2, 0x00, 1),  /* 425 */
    OP(SET_PRECISION_TO_NONE,        2, 2, 0x00, 1),  /* 426 */
    OP(SET_PRINTER_TO_NONE,          2, 2, 0x00, 1),  /* 427 */
    OP(SET_REFRESH_TO_NONE,          2, 2, 0x00, 1),  /* 428 */
    OP(SET_RELATION_TO_NONE,         2, 2, 0x00, 1),  /* 429 */
    OP(UNWIND_TO_LOOP_3,             2, 2, 0x00, 1),  /* 430 */
    OP(SET_SEPARATOR_TO_NONE,        2, 2, 0x00, 1),  /* 431 */
    OP(SET_SKIP_TO_NONE,             2, 2, 0x00, 1),  /* 432 */
    OP(SET_TOPIC_TO_NONE,            2, 2, 0x00, 1),  /* 433 */
    OP(STATEMENT_MARKER,             2, 2, 0x00, 1),  /* 434 */
    OP(END_OF_SNIPPET,               0, 2, 0x00, 0),  /* 435 */
    OP(MACRO_TEXT,                   3, 3, 0x03, 0),  /* 436 */
    OP(MACRO_TEXT_DOT,               3, 3, 0x03, 0),  /* 437 */
    OP(CHECK_ARG_COUNT,              3, 3, 0x00, 0),  /* 438 */
    OP(CALL_BUILTIN,                 3, 3, 0x00, 0),  /* 439 */
    OP(CALL,                         0, 2, 0x00, 0),  /* 440 */
    OP(JUMP_IF_TRUE_EXPR,            0, 2, 0x04, 0),  /* 441 */
    OP(JUMP_IF_FALSE_EXPR,           0, 2, 0x04, 0),  /* 442 */
    OP(NOT,                          1, 1, 0x00, 0),  /* 443 */
    OP(CHECK_LOGICAL,                1, 1, 0x00, 0),  /* 444 */
    OP(GREATER,                      1, 1, 0x00, 0),  /* 445 */
    OP(LESS,                         1, 1, 0x00, 0),  /* 446 */
    OP(GREATER_EQUAL,                1, 1, 0x00, 0),  /* 447 */
    OP(LESS_EQUAL,                   1, 1, 0x00, 0),  /* 448 */
    OP(EXACT_EQUAL,                  1, 1, 0x00, 0),  /* 449 */
    OP(NOT_EQUAL,                    1, 1, 0x00, 0),  /* 450 */
    OP(CONTAINED_IN,                 1, 1, 0x00, 0),  /* 451 */
    OP(EQUAL,                        1, 1, 0x00, 0),  /* 452 */
    OP(NEGATE,                       1, 1, 0x00, 0),  /* 453 */
    OP(POWER,                        1, 1, 0x00, 0),  /* 454 */
    OP(ADD,                          1, 1, 0x00, 0),  /* 455 */
    OP(SUBTRACT,                     1, 1, 0x00, 0),  /* 456 */
    OP(DIVIDE,                       1, 1, 0x00, 0),  /* 457 */
    OP(MULTIPLY,                     1, 1, 0x00, 0),  /* 458 */
    OP(MODULUS,                      1, 1, 0x00, 0),  /* 459 */
    OP(ADD_ASSIGN,                   2, 2, 0x00, 1),  /* 460 */
    OP(SUBTRACT_ASSIGN,              2, 2, 0x00, 1),  /* 461 */
    OP(DIVIDE_ASSIGN,                2, 2, 0x00, 1),  /* 462 */
    OP(MULTIPLY_ASSIGN,              2, 2, 0x00, 1),  /* 463 */
    OP(MODULUS_ASSIGN,               2, 2, 0x00, 1),  /* 464 */
    OP(PRE_INCREMENT,                2, 2, 0x00, 0),  /* 465 */
    OP(POST_INCREMENT,               2, 2, 0x00, 0),  /* 466 */
    OP(VAR_ADD_N,                    4, 4, 0x02, 1),  /* 467 */
    OP(NAME_ADD_EXPR,                4, 4, 0x02, 1),  /* 468 */
    OP(NEGATE_LOGICAL_VAR,           3, 3, 0x02, 1),  /* 469 */
    OP(NAME_SET_CONSTANT,            5, 5, 0x03, 1),  /* 470 */
    OP(NAME_SET_ONE,                 4, 4, 0x02, 1),  /* 471 */
    OP(NAME_SET_ZERO,                4, 4, 0x02, 1),  /* 472 */
    OP(JUMP_IF_FALSE_FAR,            0, 4, 0x08, 1),  /* 473 */
    OP(JUMP_FAR,                     0, 4, 0x08, 1),  /* 474 */
    OP(LOOP_BEGIN_FAR,               4, 4, 0x08, 1),  /* 475 */
    OP(FOR_TEST_FAR,                 0, 4, 0x08, 1),  /* 476 */
    OP(SCAN_START_FAR,               0, 5, 0x08, 1),  /* 477 */
    OP(SCAN_NEXT_FAR,                0, 4, 0x08, 1),  /* 478 */
    OP(UNTIL_FAR,                    0, 5, 0x08, 1),  /* 479 */
    OP(COVERAGE_START,               2, 2, 0x00, 1),  /* 480 */
    OP(COVERAGE_COUNT_1,             3, 3, 0x00, 0),  /* 481 */
    OP(COVERAGE_COUNT_2,             3, 3, 0x00, 0),  /* 482 */
    OP(KEEP_N_VALUES,                3, 3, 0x00, 1),  /* 483 */
    OP(NOP,                          1, 1, 0x00, 0),  /* 484 */
    OP(JUMP_IF_FALSE_IN_EXPR,        0, 2, 0x04, 0),  /* 485 */
    OP(RT_LOOP_EXIT,                 0, 3, 0x00, 1),  /* 486 */
    OP(RT_RETURN,                    0, 2, 0x00, 1),  /* 487 */
    OP(RT_RETURN_VALUE,              0, 2, 0x00, 1),  /* 488 */
    OP(UNAVAILABLE_489,              2, 2, 0x00, 1),  /* 489 */
    OP(OPEN_CURSOR,                  2, 2, 0x00, 1),  /* 490 */
    OP(FETCH,                        2, 2, 0x00, 1),  /* 491 */
    OP(FETCH_INTO,                   2, 2, 0x00, 1),  /* 492 */
    OP(FETCH_AUTO,                   2, 2, 0x00, 1),  /* 493 */
    OP(DECLARE_CURSOR,               3, 3, 0x00, 1),  /* 494 */
    OP(UNAVAILABLE_495,              2, 2, 0x00, 1),  /* 495 */
    OP(SQL_SELECT,                   3, 3, 0x00, 1),  /* 496 */
    OP(UNAVAILABLE_497,              2, 2, 0x00, 1),  /* 497 */
    OP(SQL_TABLE_STATEMENT,          2, 2, 0x00, 1),  /* 498 */
    OP(SQL_DDL,                      2, 2, 0x00, 1),  /* 499 */
    OP(SQL_CONTROL,                  2, 2, 0x00, 1),  /* 500 */
    OP(UNAVAILABLE_501,              2, 2, 0x00, 1),  /* 501 */
    OP(START_DATABASE,               2, 2, 0x00, 1),  /* 502 */
    OP(STOP_DATABASE,                2, 2, 0x00, 1),  /* 503 */
    OP(LOAD_DATA,                    3, 3, 0x00, 1),  /* 504 */
    OP(UNLOAD_DATA,                  3, 3, 0x00, 1),  /* 505 */
    OP(MEMBER_TARGET,                3, 3, 0x02, 0),  /* 506 */
    OP(MEMBER_VALUE,                 3, 3, 0x02, 0),  /* 507 */
    OP(ELEMENT_TARGET,               1, 1, 0x00, 0),  /* 508 */
    OP(ELEMENT_VALUE,                1, 1, 0x00, 0),  /* 509 */
    OP(PUSH_FUNCTION_POINTER,        2, 2, 0x02, 0),  /* 510 */
    OP(CALL_DEFERRED_TASK,           0, 3, 0x00, 0),  /* 511 */
    OP(MAKE_CODEBLOCK,               2, 2, 0x00, 0),  /* 512 */
    OP(CLASS,                        3, 3, 0x02, 0),  /* 513 */
    OP(CLASS_CONSTRUCTOR,            3, 3, 0x02, 0),  /* 514 */
    OP(SET_WORKAREA_OWNER,           1, 1, 0x00, 0),  /* 515 */
    OP(AFTER_CLASS,                  1, 1, 0x00, 0),  /* 516 */
    OP(STATIC_INIT_TEST,             2, 2, 0x02, 0),  /* 517 */
    OP(CLASS_MODE_FLAG,              1, 1, 0x00, 0),  /* 518 */
    OP(INTDEBUG,                     1, 1, 0x00, 0),  /* 519 */
    OP(BIND_FORM,                    1, 1, 0x00, 0),  /* 520 */
    OP(PUSH_EXPANDED_LITERAL,        2, 2, 0x00, 0),  /* 521 */
    OP(UNWIND_TO_LOOP_4,             2, 2, 0x00, 1),  /* 522 */
    OP(SET_CLASS_SOURCE,             1, 1, 0x00, 0),  /* 523 */
    OP(FILL_COLLECTION,              1, 1, 0x00, 0),  /* 524 */
    OP(PROTECT_MEMBER,               2, 2, 0x02, 0),  /* 525 */
    OP(PUSH_EXISTING_VAR_REF,        2, 2, 0x02, 0),  /* 526 */
    OP(SET_PRINTER,                  3, 3, 0x00, 1),  /* 527 */
    OP(PUSH_WITH_OBJECT,             1, 1, 0x00, 0),  /* 528 */
    OP(WITH,                         2, 2, 0x00, 1),  /* 529 */
    OP(ENDWITH,                      2, 2, 0x00, 1),  /* 530 */
    OP(WITH_NAME_TARGET,             4, 4, 0x12, 0),  /* 531 */
    OP(WITH_NAME_VALUE,              4, 4, 0x12, 0),  /* 532 */
    OP(THROW,                        0, 2, 0x00, 1),  /* 533 */
    OP(TRY_TABLE_START,              2, 2, 0x00, 1),  /* 534 */
    OP(CATCH_ENTRY,                  2, 2, 0x00, 1),  /* 535 */
    OP(REGISTER_HANDLER,             4, 4, 0x06, 0),  /* 536 */
    OP(TRY_END,                      2, 2, 0x00, 1),  /* 537 */
    OP(FINALLY_ENTRY,                2, 2, 0x00, 1),  /* 538 */
    OP(FINALLY_END,                  0, 1, 0x00, 0),  /* 539 */
    OP(TRY_LOOP,                     0, 2, 0x00, 1),  /* 540 */
    OP(TRY_EXIT,                     0, 2, 0x00, 1),  /* 541 */
    OP(TRY_RETURN,                   0, 2, 0x00, 1),  /* 542 */
    OP(TRY_RETURN_VALUE,             0, 3, 0x00, 1),  /* 543 */
    OP(END_OF_PROGRAM,               1, 1, 0x00, 0),  /* 544 */
    OP(SET_FEPTYPE_TO,               2, 2, 0x00, 1),  /* 545 */
    OP(SET_FEPTYPE_TO_NONE,          2, 2, 0x00, 1),  /* 546 */
    OP(CLOSE_ALL_PERSISTENT,         2, 2, 0x00, 1),  /* 547 */
    OP(CLOSE_PROCEDURE_PERSISTENT,   2, 2, 0x00, 1),  /* 548 */
};

#undef OP

static_assert(std::size(kRows) == kOpcodeCount);

constexpr bool RowsInOpcodeOrder() {
  for (unsigned i = 0; i < std::size(kRows); ++i)
    if (kRows[i].op != i) return false;
  return true;
}
static_assert(RowsInOpcodeOrder(), "a row is out of step with the opcode numbering");

constexpr std::array<OpcodeInfo, kOpcodeCount> InfoColumns() {
  std::array<OpcodeInfo, kOpcodeCount> table{};
  for (unsigned i = 0; i < std::size(kRows); ++i) table[i] = kRows[i].info;
  return table;
}

}  // namespace

constinit const std::array<OpcodeInfo, kOpcodeCount> OpcodeInfoTable = InfoColumns();

const OpcodeInfo& GetOpcodeInfo(unsigned op) {
  if (!IsOpcode(op)) RaiseNotAvailable(op);
  return OpcodeInfoTable[op];
}

namespace {
// Bit k set: word k is an operand that the flags name.
unsigned OperandWordMask(unsigned op, const OpcodeInfo& info) {
  unsigned mask = 0;
  if (info.HasName()) mask |= 1u << 1;
  if (info.HasTwoNames()) mask |= 1u << 2;
  if (info.HasLiteral()) mask |= 1u << info.LiteralWord();
  if (info.HasCodePosition()) mask |= 1u << info.CodePositionWord();
  if (info.HasFarPosition()) mask |= (1u << 1) | (1u << FarBlockIndexWord(op));
  return mask;
}
}  // namespace

const char* OpcodeName(unsigned op) { return IsOpcode(op) ? kRows[op].name : "?"; }

unsigned FarBlockIndexWord(unsigned op) {
  if (!IsOpcode(op) || !OpcodeInfoTable[op].HasFarPosition()) return 0;
  return op == OP_SWITCH_CODE_BLOCK ? 1 : 2;
}

unsigned LineNumberWord(unsigned op) {
  if (!IsOpcode(op)) return 0;
  const OpcodeInfo& info = OpcodeInfoTable[op];
  const unsigned last = info.OperandWordCount();
  if (!info.HasLineMarker() || last == 0) return 0;
  return (OperandWordMask(op, info) >> last) & 1u ? 0 : last;
}

}  // namespace vorn
