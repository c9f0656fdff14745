// The opcode list: one row per opcode of compiled Qel code, in number order,
// with what the opcode does. opcode_info.h makes the Opcode enum of it and
// opcode_info.cpp the information table; the number column is checked there
// against the position, so a row added or moved out of step fails the build.
// Numbers never change: they are stored in compiled program files.
// Columns: mnemonic (OP_ is prepended), number, advance (words the program
// counter moves after the handler, 0: the handler sets it), length in words
// with the opcode word, operand flags (0x01 literal, 0x02 name, 0x12 two
// names, 0x04 code position, 0x08 position in another code block; 0x03 and
// 0x06 combine them), statement-start marker. "Word n" is operand word n.
// No include guard: include it with OPCODE(name, number, advance, length,
// operands, line) defined.

// mnemonic                   number adv len ops  line
// Values, references and stack slots
OPCODE(PUSH_NAME_VALUE,               0, 2, 2, 0x02, 0)  // push the value of the name in word 1 (variable or field)
OPCODE(NAME_VALUE_SLOT0,              1, 2, 2, 0x02, 0)  // as PUSH_NAME_VALUE, but written over stack slot 0
OPCODE(NAME_VALUE_SLOT1,              2, 2, 2, 0x02, 0)  // as PUSH_NAME_VALUE, but written over stack slot 1
OPCODE(NAME_VALUE_SLOT2,              3, 2, 2, 0x02, 0)  // as PUSH_NAME_VALUE, but written over stack slot 2
OPCODE(NAME_VALUE_SLOT3,              4, 2, 2, 0x02, 0)  // as PUSH_NAME_VALUE, but written over stack slot 3
OPCODE(NAME_VALUE_SLOT4,              5, 2, 2, 0x02, 0)  // as PUSH_NAME_VALUE, but written over stack slot 4
OPCODE(NAME_VALUE_SLOT5,              6, 2, 2, 0x02, 0)  // as PUSH_NAME_VALUE, but written over stack slot 5
OPCODE(NAME_VALUE_SLOT6,              7, 2, 2, 0x02, 0)  // as PUSH_NAME_VALUE, but written over stack slot 6
OPCODE(NAME_VALUE_SLOT7,              8, 2, 2, 0x02, 0)  // as PUSH_NAME_VALUE, but written over stack slot 7
OPCODE(PUSH_NAME_ID,                  9, 2, 2, 0x02, 0)  // push the name id in word 1 as a raw word
OPCODE(NAME_ID_SLOT0,                10, 2, 2, 0x02, 0)  // as PUSH_NAME_ID, but written over stack slot 0
OPCODE(NAME_ID_SLOT1,                11, 2, 2, 0x02, 0)  // as PUSH_NAME_ID, but written over stack slot 1
OPCODE(NAME_ID_SLOT2,                12, 2, 2, 0x02, 0)  // as PUSH_NAME_ID, but written over stack slot 2
OPCODE(NAME_ID_SLOT3,                13, 2, 2, 0x02, 0)  // as PUSH_NAME_ID, but written over stack slot 3
OPCODE(NAME_ID_SLOT4,                14, 2, 2, 0x02, 0)  // as PUSH_NAME_ID, but written over stack slot 4
OPCODE(NAME_ID_SLOT5,                15, 2, 2, 0x02, 0)  // as PUSH_NAME_ID, but written over stack slot 5
OPCODE(NAME_ID_SLOT6,                16, 2, 2, 0x02, 0)  // as PUSH_NAME_ID, but written over stack slot 6
OPCODE(NAME_ID_SLOT7,                17, 2, 2, 0x02, 0)  // as PUSH_NAME_ID, but written over stack slot 7
OPCODE(PUSH_VAR_REF,                 18, 2, 2, 0x02, 0)  // push a reference to the memory variable named in word 1, created if missing
OPCODE(VAR_REF_SLOT0,                19, 2, 2, 0x02, 0)  // as PUSH_VAR_REF, but written over stack slot 0
OPCODE(VAR_REF_SLOT1,                20, 2, 2, 0x02, 0)  // as PUSH_VAR_REF, but written over stack slot 1
OPCODE(VAR_REF_SLOT2,                21, 2, 2, 0x02, 0)  // as PUSH_VAR_REF, but written over stack slot 2
OPCODE(VAR_REF_SLOT3,                22, 2, 2, 0x02, 0)  // as PUSH_VAR_REF, but written over stack slot 3
OPCODE(VAR_REF_SLOT4,                23, 2, 2, 0x02, 0)  // as PUSH_VAR_REF, but written over stack slot 4
OPCODE(VAR_REF_SLOT5,                24, 2, 2, 0x02, 0)  // as PUSH_VAR_REF, but written over stack slot 5
OPCODE(VAR_REF_SLOT6,                25, 2, 2, 0x02, 0)  // as PUSH_VAR_REF, but written over stack slot 6
OPCODE(VAR_REF_SLOT7,                26, 2, 2, 0x02, 0)  // as PUSH_VAR_REF, but written over stack slot 7
OPCODE(PUSH_SMALL_INT,               27, 2, 2, 0x00, 0)  // push the small integer in word 1 as a raw word
OPCODE(SMALL_INT_SLOT0,              28, 2, 2, 0x00, 0)  // as PUSH_SMALL_INT, but written over stack slot 0
OPCODE(SMALL_INT_SLOT1,              29, 2, 2, 0x00, 0)  // as PUSH_SMALL_INT, but written over stack slot 1
OPCODE(SMALL_INT_SLOT2,              30, 2, 2, 0x00, 0)  // as PUSH_SMALL_INT, but written over stack slot 2
OPCODE(SMALL_INT_SLOT3,              31, 2, 2, 0x00, 0)  // as PUSH_SMALL_INT, but written over stack slot 3
OPCODE(SMALL_INT_SLOT4,              32, 2, 2, 0x00, 0)  // as PUSH_SMALL_INT, but written over stack slot 4
OPCODE(SMALL_INT_SLOT5,              33, 2, 2, 0x00, 0)  // as PUSH_SMALL_INT, but written over stack slot 5
OPCODE(SMALL_INT_SLOT6,              34, 2, 2, 0x00, 0)  // as PUSH_SMALL_INT, but written over stack slot 6
OPCODE(SMALL_INT_SLOT7,              35, 2, 2, 0x00, 0)  // as PUSH_SMALL_INT, but written over stack slot 7
OPCODE(PUSH_FIELD_REF,               36, 2, 2, 0x02, 0)  // push the value of the field named in word 1
OPCODE(FIELD_REF_SLOT0,              37, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF, but written over stack slot 0
OPCODE(FIELD_REF_SLOT1,              38, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF, but written over stack slot 1
OPCODE(FIELD_REF_SLOT2,              39, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF, but written over stack slot 2
OPCODE(FIELD_REF_SLOT3,              40, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF, but written over stack slot 3
OPCODE(FIELD_REF_SLOT4,              41, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF, but written over stack slot 4
OPCODE(FIELD_REF_SLOT5,              42, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF, but written over stack slot 5
OPCODE(FIELD_REF_SLOT6,              43, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF, but written over stack slot 6
OPCODE(FIELD_REF_SLOT7,              44, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF, but written over stack slot 7
OPCODE(PUSH_FIELD_REF_CACHED,        45, 2, 2, 0x02, 0)  // push the value of the field named in word 1, found without the field list
OPCODE(FIELD_REF_CACHED_SLOT0,       46, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF_CACHED, but written over stack slot 0
OPCODE(FIELD_REF_CACHED_SLOT1,       47, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF_CACHED, but written over stack slot 1
OPCODE(FIELD_REF_CACHED_SLOT2,       48, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF_CACHED, but written over stack slot 2
OPCODE(FIELD_REF_CACHED_SLOT3,       49, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF_CACHED, but written over stack slot 3
OPCODE(FIELD_REF_CACHED_SLOT4,       50, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF_CACHED, but written over stack slot 4
OPCODE(FIELD_REF_CACHED_SLOT5,       51, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF_CACHED, but written over stack slot 5
OPCODE(FIELD_REF_CACHED_SLOT6,       52, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF_CACHED, but written over stack slot 6
OPCODE(FIELD_REF_CACHED_SLOT7,       53, 2, 2, 0x02, 0)  // as PUSH_FIELD_REF_CACHED, but written over stack slot 7
OPCODE(PUSH_LITERAL,                 54, 2, 2, 0x01, 0)  // push a copy of the literal cell of word 1
OPCODE(LITERAL_SLOT0,                55, 2, 2, 0x01, 0)  // as PUSH_LITERAL, but written over stack slot 0
OPCODE(LITERAL_SLOT1,                56, 2, 2, 0x01, 0)  // as PUSH_LITERAL, but written over stack slot 1
OPCODE(LITERAL_SLOT2,                57, 2, 2, 0x01, 0)  // as PUSH_LITERAL, but written over stack slot 2
OPCODE(LITERAL_SLOT3,                58, 2, 2, 0x01, 0)  // as PUSH_LITERAL, but written over stack slot 3
OPCODE(LITERAL_SLOT4,                59, 2, 2, 0x01, 0)  // as PUSH_LITERAL, but written over stack slot 4
OPCODE(LITERAL_SLOT5,                60, 2, 2, 0x01, 0)  // as PUSH_LITERAL, but written over stack slot 5
OPCODE(LITERAL_SLOT6,                61, 2, 2, 0x01, 0)  // as PUSH_LITERAL, but written over stack slot 6
OPCODE(LITERAL_SLOT7,                62, 2, 2, 0x01, 0)  // as PUSH_LITERAL, but written over stack slot 7
OPCODE(PUSH_CODE_ADDRESS,            63, 2, 2, 0x04, 0)  // push the address of the code position in word 1 of this block
OPCODE(CODE_ADDRESS_SLOT0,           64, 2, 2, 0x04, 0)  // as PUSH_CODE_ADDRESS, but written over stack slot 0
OPCODE(CODE_ADDRESS_SLOT1,           65, 2, 2, 0x04, 0)  // as PUSH_CODE_ADDRESS, but written over stack slot 1
OPCODE(CODE_ADDRESS_SLOT2,           66, 2, 2, 0x04, 0)  // as PUSH_CODE_ADDRESS, but written over stack slot 2
OPCODE(CODE_ADDRESS_SLOT3,           67, 2, 2, 0x04, 0)  // as PUSH_CODE_ADDRESS, but written over stack slot 3
OPCODE(CODE_ADDRESS_SLOT4,           68, 2, 2, 0x04, 0)  // as PUSH_CODE_ADDRESS, but written over stack slot 4
OPCODE(CODE_ADDRESS_SLOT5,           69, 2, 2, 0x04, 0)  // as PUSH_CODE_ADDRESS, but written over stack slot 5
OPCODE(CODE_ADDRESS_SLOT6,           70, 2, 2, 0x04, 0)  // as PUSH_CODE_ADDRESS, but written over stack slot 6
OPCODE(CODE_ADDRESS_SLOT7,           71, 2, 2, 0x04, 0)  // as PUSH_CODE_ADDRESS, but written over stack slot 7
OPCODE(POP_TO_SLOT_N,                72, 2, 2, 0x00, 0)  // pop the top value into stack slot n (word 1) below it
OPCODE(POP_TO_SLOT0,                 73, 1, 1, 0x00, 0)  // pop the top value into stack slot 0 below it
OPCODE(POP_TO_SLOT1,                 74, 1, 1, 0x00, 0)  // pop the top value into stack slot 1 below it
OPCODE(POP_TO_SLOT2,                 75, 1, 1, 0x00, 0)  // pop the top value into stack slot 2 below it
OPCODE(POP_TO_SLOT3,                 76, 1, 1, 0x00, 0)  // pop the top value into stack slot 3 below it
OPCODE(POP_TO_SLOT4,                 77, 1, 1, 0x00, 0)  // pop the top value into stack slot 4 below it
OPCODE(POP_TO_SLOT5,                 78, 1, 1, 0x00, 0)  // pop the top value into stack slot 5 below it
OPCODE(POP_TO_SLOT6,                 79, 1, 1, 0x00, 0)  // pop the top value into stack slot 6 below it
OPCODE(POP_TO_SLOT7,                 80, 1, 1, 0x00, 0)  // pop the top value into stack slot 7 below it
OPCODE(RESERVE_N,                    81, 2, 2, 0x00, 0)  // reserve n (word 1) free cells on the stack
OPCODE(RESERVE_1,                    82, 1, 1, 0x00, 0)  // reserve one free cell on the stack
OPCODE(RESERVE_2,                    83, 1, 1, 0x00, 0)  // reserve 2 free cells on the stack
OPCODE(RESERVE_3,                    84, 1, 1, 0x00, 0)  // reserve 3 free cells on the stack
OPCODE(RESERVE_4,                    85, 1, 1, 0x00, 0)  // reserve 4 free cells on the stack
OPCODE(RESERVE_5,                    86, 1, 1, 0x00, 0)  // reserve 5 free cells on the stack
OPCODE(RESERVE_6,                    87, 1, 1, 0x00, 0)  // reserve 6 free cells on the stack
OPCODE(RESERVE_7,                    88, 1, 1, 0x00, 0)  // reserve 7 free cells on the stack
OPCODE(DROP_N,                       89, 1, 1, 0x00, 0)  // pop a count and drop that many values of the frame
OPCODE(PUSH_VAR_REF_2,               90, 2, 2, 0x02, 0)  // push a reference by name to the field, variable or routine named in word 1
OPCODE(PUSH_PLACEHOLDER,             91, 1, 1, 0x00, 0)  // push an empty text placeholder (an argument left out)
OPCODE(PUSH_PLACEHOLDERS_N,          92, 2, 2, 0x00, 0)  // push n (word 1) empty text placeholders
OPCODE(PUSH_MINUS_ONE,               93, 1, 1, 0x00, 0)  // push the raw word -1 (no value given, no base class)
// Routine ends, jumps and statement starts
OPCODE(END_OF_BODY,                  94, 0, 2, 0x00, 1)  // end of a routine body: return as RETURN does (word 1 the line)
OPCODE(JUMP,                         95, 0, 4, 0x04, 1)  // jump to the code position of word 1 in this block
OPCODE(JUMP_IN_BLOCK,                96, 0, 2, 0x04, 0)  // jump to the code position of word 1 (short form, no line)
OPCODE(END_OF_ROUTINE,               97, 0, 1, 0x00, 0)  // end of the routine's code: stop and return from the call
OPCODE(END_OF_NESTED_CODE,           98, 2, 2, 0x00, 0)  // end of code compiled at run time (word 1 its block number)
OPCODE(SWITCH_CODE_BLOCK,            99, 0, 3, 0x08, 1)  // go on at the start of code block word 1 of the routine
OPCODE(LOOP_BEGIN,                  100, 4, 4, 0x04, 1)  // record the running loop's end (word 1) for LOOP and EXIT
OPCODE(LOOP_END,                    101, 1, 1, 0x00, 1)  // forget the running loop's end
OPCODE(JUMP_IF_FALSE,               102, 0, 4, 0x04, 1)  // pop a logical; jump to word 1 when it is false
OPCODE(UNTIL,                       103, 0, 4, 0x04, 1)  // DO ... UNTIL: pop a logical; true leaves to word 2, false repeats at word 1
OPCODE(RECORD_STATEMENT_TEXT,       104, 2, 2, 0x01, 0)  // keep the text of a statement holding a macro (literal word 1) for a run-time compile
OPCODE(RUN_STATEMENT_TEXT,          105, 0, 2, 0x01, 1)  // compile and run the statement text of literal word 1 (macro expanded)
OPCODE(RUN_STATEMENT_TEXT_2,        106, 0, 2, 0x01, 1)  // compile and run the statement text of literal word 1, second form
OPCODE(STATEMENT_START,             107, 2, 2, 0x00, 1)  // start of a statement: restart point and interrupt check (word 1 the line)
// Macro operands and names given as text at run time
OPCODE(PUSH_MACRO_TEXT,             108, 2, 2, 0x02, 0)  // push the text of the variable named in word 1 for a macro
OPCODE(PUSH_MACRO_NAME,             109, 2, 2, 0x02, 0)  // push the name in word 1 as the text of a macro name
OPCODE(CHECK_NO_APOSTROPHE,         110, 1, 1, 0x00, 0)  // macro text may not hold an apostrophe where the statement quotes with one
OPCODE(CHECK_NO_DOUBLE_QUOTE,       111, 1, 1, 0x00, 0)  // macro text may not hold a double quote where the statement quotes with one
OPCODE(CHECK_NO_CLOSING_BRACKET,    112, 1, 1, 0x00, 0)  // macro text may not hold "]" where the statement quotes with brackets
OPCODE(CHECK_NO_COLON,              113, 1, 1, 0x00, 0)  // macro text may not hold ":"
OPCODE(PUSH_NAME_MARKER,            114, 2, 2, 0x02, 0)  // push a name marker (raw word: 0xFFFF and the name id of word 1)
OPCODE(PUSH_VAR_VALUE,              115, 2, 2, 0x02, 0)  // push the value of the memory variable named in word 1 (error when undefined)
OPCODE(RT_NAME_ID,                  116, 1, 1, 0x00, 0)  // pop a name given as text; push its name id
OPCODE(RT_CONSTRUCTOR_NAME_ID,      117, 1, 1, 0x00, 0)  // pop a class name given as text; push the id of its constructor
OPCODE(RT_VAR_REF,                  118, 1, 1, 0x00, 0)  // pop a name given as text; push a reference to that variable
OPCODE(RT_EVAL_TEXT,                119, 1, 1, 0x00, 0)  // pop a text; push the value of the expression it holds
OPCODE(RT_NAMED_VALUE,              120, 1, 1, 0x00, 0)  // pop a name given as text; push the value it names
OPCODE(RT_VAR_VALUE,                121, 1, 1, 0x00, 0)  // pop a name given as text; push that variable's value
OPCODE(RT_VAR_ARRAY,                122, 1, 1, 0x00, 0)  // pop a name given as text; push a reference for an array declaration
OPCODE(RT_FIELD_REF,                123, 1, 1, 0x00, 0)  // pop a name given as text; push that field's value
OPCODE(RT_FIELD_REF_CACHED,         124, 1, 1, 0x00, 0)  // pop a name given as text; push that field's value, without the field list
OPCODE(RT_NAME_MARKER,              125, 1, 1, 0x00, 0)  // pop a name given as text; push its name marker
OPCODE(RT_NAME_ID_LIST,             126, 1, 1, 0x00, 0)  // pop a list of names given as text; push their name ids
OPCODE(RT_FIELD_REF_LIST,           127, 1, 1, 0x00, 0)  // pop a list of names given as text; push the fields' values
OPCODE(RT_FIELD_REF_CACHED_LIST,    128, 1, 1, 0x00, 0)  // pop a list of names given as text; push the fields' values, without the field list
OPCODE(RT_VAR_REF_LIST,             129, 1, 1, 0x00, 0)  // pop a list of names given as text; push references to the variables
OPCODE(RT_EVAL_TEXT_LIST,           130, 1, 1, 0x00, 0)  // pop a text holding a list of expressions; push their values
OPCODE(JOIN_TEXTS,                  131, 1, 1, 0x00, 0)  // pop two texts; push them joined (a macro built of pieces)
OPCODE(RT_VAR_REF_2,                132, 1, 1, 0x00, 0)  // pop a name given as text; push a reference by name to it
OPCODE(RT_VAR_REF_2_LIST,           133, 1, 1, 0x00, 0)  // pop a list of names given as text; push references by name to them
OPCODE(RT_ALIAS_VALUE,              134, 1, 1, 0x00, 0)  // alias->name: pop a name id and an alias; push the field's value (alias M: the variable's)
OPCODE(VAR_VALUE_BY_ID,             135, 1, 1, 0x00, 0)  // M->name: pop a name id; push that memory variable's value
OPCODE(RT_M_ALIAS_REF,              136, 1, 1, 0x00, 0)  // alias->name as an assignment target: pop a name id and an alias
OPCODE(VAR_INDIRECT_BY_ID,          137, 1, 1, 0x00, 0)  // M->name as an assignment target: pop a name id
OPCODE(ALIAS_REF,                   138, 1, 1, 0x00, 0)  // alias->name by reference: pop a name id and an alias; push a reference to the field or (M) variable
OPCODE(M_ALIAS_REF,                 139, 1, 1, 0x00, 0)  // M->name by reference: pop a name id; push a reference to that memory variable
OPCODE(M_ALIAS_CHECK,               140, 1, 1, 0x00, 0)  // check that the alias popped is M before a memory variable access
OPCODE(WORKAREA_FIELD,              141, 1, 1, 0x00, 0)  // pop a work area and a name; push the field of that work area
OPCODE(WORKAREA_FIELD_2,            142, 1, 1, 0x00, 0)  // pop a work area and a name; push the field of that work area, second form
OPCODE(WORKAREA_FROM_ALIAS,         143, 1, 1, 0x00, 0)  // pop an alias; push the work area it selects
// Commands
OPCODE(ACCEPT,                      144, 2, 2, 0x00, 1)  // ACCEPT: read a line of text from the user into a variable
OPCODE(APPEND,                      145, 3, 3, 0x00, 1)  // APPEND: add records through the edit window
OPCODE(APPEND_BLANK,                146, 2, 2, 0x00, 1)  // APPEND BLANK: add a blank record to the current table
OPCODE(APPEND_AUTOMEM,              147, 2, 2, 0x00, 1)  // APPEND AUTOMEM: add a record filled from the automatic memory variables
OPCODE(APPEND_FROM,                 148, 3, 3, 0x00, 1)  // APPEND FROM: add records read from another table or file
OPCODE(APPEND_FROM_ARRAY,           149, 3, 3, 0x00, 1)  // APPEND FROM ARRAY: add records from the rows of an array
OPCODE(APPEND_MEMO,                 150, 3, 3, 0x00, 1)  // APPEND MEMO: add a file's text to a memo field
OPCODE(AVERAGE,                     151, 3, 3, 0x00, 1)  // AVERAGE: the averages of numeric expressions over the records in scope
OPCODE(BLANK,                       152, 3, 3, 0x00, 1)  // BLANK: empty the fields of the records in scope
OPCODE(BROWSE,                      153, 5, 5, 0x00, 1)  // BROWSE: the table in the browse window
OPCODE(BUILD,                       154, 3, 3, 0x00, 1)  // BUILD: link compiled files into an application
OPCODE(CALCULATE,                   155, 4, 4, 0x00, 1)  // CALCULATE: aggregate values over the records in scope
OPCODE(CALCULATE_FUNCTION,          156, 2, 2, 0x00, 0)  // one aggregate function of a CALCULATE
OPCODE(CANCEL,                      157, 2, 2, 0x00, 1)  // CANCEL: end the running program
OPCODE(SET_DIRECTORY,               158, 3, 3, 0x00, 1)  // SET DIRECTORY TO / CD: change the current folder
OPCODE(CLEAR,                       159, 2, 2, 0x00, 1)  // CLEAR: clear the screen
OPCODE(CLEAR_ALL,                   160, 2, 2, 0x00, 1)  // CLEAR ALL: release the variables and close the tables
OPCODE(CLEAR_AUTOMEM,               161, 2, 2, 0x00, 1)  // CLEAR AUTOMEM: empty the automatic memory variables
OPCODE(CLEAR_FIELDS,                162, 2, 2, 0x00, 1)  // CLEAR FIELDS: drop the field list
OPCODE(CLEAR_MEMORY,                163, 2, 2, 0x00, 1)  // CLEAR MEMORY: release all memory variables
OPCODE(CLEAR_PROGRAM,               164, 2, 2, 0x00, 1)  // CLEAR PROGRAM: drop compiled programs held in memory
OPCODE(CLEAR_TYPEAHEAD,             165, 2, 2, 0x00, 1)  // CLEAR TYPEAHEAD: empty the keyboard buffer
OPCODE(CLOSE_ALL,                   166, 2, 2, 0x00, 1)  // CLOSE ALL: close tables, files and forms
OPCODE(SET_ALTERNATE_TO_NONE,       167, 2, 2, 0x00, 1)  // CLOSE ALTERNATE / SET ALTERNATE TO: close the alternate file
OPCODE(CLOSE_DATABASES,             168, 2, 2, 0x00, 1)  // CLOSE DATABASES: close the open databases and their tables
OPCODE(CLOSE_FORM,                  169, 3, 3, 0x00, 1)  // CLOSE FORM: close one form
OPCODE(CLOSE_FORMS,                 170, 2, 2, 0x00, 1)  // CLOSE FORMS: close the open forms
OPCODE(CLOSE_INDEXES,               171, 2, 2, 0x00, 1)  // CLOSE INDEXES / SET INDEX TO: close the index files of the work area
OPCODE(SET_LIBRARY_TO_NONE,         172, 2, 2, 0x00, 1)  // SET LIBRARY TO: close the library file
OPCODE(CLOSE_PRINTER,               173, 2, 2, 0x00, 1)  // CLOSE PRINTER: end the print job
OPCODE(CLOSE_PROCEDURE,             174, 2, 2, 0x00, 1)  // CLOSE PROCEDURE: close procedure files
OPCODE(SET_PROCEDURE_TO_NONE,       175, 2, 2, 0x00, 1)  // SET PROCEDURE TO: close all procedure files
OPCODE(CLOSE_TABLES,                176, 2, 2, 0x00, 1)  // CLOSE TABLES: close the tables of the current database
OPCODE(COMPILE,                     177, 3, 3, 0x00, 1)  // COMPILE: compile program files
OPCODE(CONTINUE,                    178, 2, 2, 0x00, 1)  // CONTINUE: go on to the next record that meets the LOCATE condition
OPCODE(CONVERT,                     179, 2, 2, 0x00, 1)  // CONVERT: add the multi-user lock column to a table
OPCODE(COPY_TO,                     180, 3, 3, 0x00, 1)  // COPY TO: copy records to another table or file
OPCODE(COPY_FILE,                   181, 2, 2, 0x00, 1)  // COPY FILE: copy a file
OPCODE(COPY_INDEXES,                182, 2, 2, 0x00, 1)  // COPY INDEXES: copy index files into tags of a production index
OPCODE(COPY_MEMO,                   183, 3, 3, 0x00, 1)  // COPY MEMO: write a memo field to a file
OPCODE(COPY_STRUCTURE,              184, 3, 3, 0x00, 1)  // COPY STRUCTURE: create an empty table with this table's fields
OPCODE(COPY_STRUCTURE_EXTENDED,     185, 3, 3, 0x00, 1)  // COPY STRUCTURE EXTENDED: write the field list as a table
OPCODE(COPY_TABLE,                  186, 3, 3, 0x00, 1)  // COPY TABLE: copy a table with its companion files
OPCODE(COPY_TAG,                    187, 2, 2, 0x00, 1)  // COPY TAG: copy an index tag to an index file
OPCODE(COPY_TO_ARRAY,               188, 3, 3, 0x00, 1)  // COPY TO ARRAY: copy records into an array
OPCODE(COUNT,                       189, 3, 3, 0x00, 1)  // COUNT: count the records in scope
OPCODE(CREATE,                      190, 3, 3, 0x00, 1)  // CREATE: design a new table
OPCODE(MODIFY_CATALOG,              191, 3, 3, 0x00, 1)  // MODIFY / CREATE CATALOG: the catalog designer
OPCODE(MODIFY_DATAMODULE,           192, 3, 3, 0x00, 1)  // MODIFY / CREATE DATAMODULE: the data module designer
OPCODE(MODIFY_FORM,                 193, 3, 3, 0x00, 1)  // MODIFY / CREATE FORM: the form designer
OPCODE(CREATE_FROM,                 194, 3, 3, 0x00, 1)  // CREATE FROM: create a table from a structure-extended table
OPCODE(UNAVAILABLE_195,             195, 3, 3, 0x00, 1)  // nothing compiles to it: not available here
OPCODE(MODIFY_MENU,                 196, 3, 3, 0x00, 1)  // MODIFY / CREATE MENU: the menu designer
OPCODE(MODIFY_PROJECT,              197, 3, 3, 0x00, 1)  // MODIFY / CREATE PROJECT: the project manager
OPCODE(CREATE_QUERY,                198, 3, 3, 0x00, 1)  // CREATE / MODIFY QUERY: the query designer
OPCODE(MODIFY_REPORT,               199, 3, 3, 0x00, 1)  // MODIFY / CREATE REPORT: the report designer
OPCODE(CREATE_SESSION,              200, 2, 2, 0x00, 1)  // CREATE SESSION: start a new data session
OPCODE(CREATE_STRUCTURE_EXTENDED,   201, 3, 3, 0x00, 1)  // CREATE ... STRUCTURE EXTENDED: an empty structure-extended table
OPCODE(CREATE_VIEW_FROM_ENVIRONMENT, 202, 2, 2, 0x00, 1)  // CREATE VIEW FROM ENVIRONMENT: save the open tables as a view
OPCODE(DEBUG,                       203, 0, 2, 0x00, 1)  // DEBUG: start the debugger
OPCODE(DECLARE,                     204, 2, 2, 0x00, 1)  // DECLARE: create arrays of the given sizes
OPCODE(DEFINE_COLOR,                205, 2, 2, 0x00, 1)  // DEFINE COLOR: name a color
OPCODE(UNAVAILABLE_206,             206, 3, 3, 0x00, 1)  // nothing compiles to it: not available here
OPCODE(DEFINE,                      207, 3, 3, 0x00, 1)  // DEFINE: create an object of a class with properties
OPCODE(DELETE,                      208, 2, 2, 0x00, 1)  // DELETE: mark the current record as deleted
OPCODE(DELETE_SCOPE,                209, 3, 3, 0x00, 1)  // DELETE with a scope: mark the records in scope as deleted
OPCODE(DELETE_TABLE,                210, 3, 3, 0x00, 1)  // DELETE TABLE: delete a table and its companion files
OPCODE(DELETE_TAG,                  211, 2, 2, 0x00, 1)  // DELETE TAG: remove index tags
OPCODE(DIR,                         212, 2, 2, 0x00, 1)  // DIR: list files
OPCODE(DISPLAY,                     213, 3, 3, 0x00, 1)  // DISPLAY / LIST: show the current record
OPCODE(DISPLAY_RECORDS,             214, 3, 3, 0x00, 1)  // DISPLAY / LIST with a scope: show the records in scope
OPCODE(DISPLAY_COVERAGE,            215, 3, 3, 0x00, 1)  // DISPLAY / LIST COVERAGE: show a coverage file
OPCODE(DISPLAY_FILES,               216, 3, 3, 0x00, 1)  // DISPLAY / LIST FILES: list files
OPCODE(DISPLAY_MEMORY,              217, 3, 3, 0x00, 1)  // DISPLAY / LIST MEMORY: show the memory variables
OPCODE(DISPLAY_STATUS,              218, 3, 3, 0x00, 1)  // DISPLAY / LIST STATUS: show the settings and open tables
OPCODE(DISPLAY_STRUCTURE,           219, 3, 3, 0x00, 1)  // DISPLAY / LIST STRUCTURE: show the table's fields
OPCODE(UNWIND_TO_LOOP,              220, 3, 3, 0x00, 1)  // drop the frame's values and go on in the running loop (also DISPLAY USERS)
OPCODE(DO,                          221, 0, 2, 0x00, 1)  // DO: run a program or routine
OPCODE(PUSH_LITERAL_AT,             222, 3, 3, 0x00, 0)  // push a copy of the cell that words 1 and 2 index in the addressed-cell table
OPCODE(DOS,                         223, 2, 2, 0x00, 1)  // DOS: an operating system shell
OPCODE(EJECT,                       224, 2, 2, 0x00, 1)  // EJECT: advance the printer to a new page
OPCODE(EJECT_PAGE,                  225, 2, 2, 0x00, 1)  // EJECT PAGE: a new page through the page handler
OPCODE(ENDPRINTJOB,                 226, 2, 2, 0x00, 1)  // ENDPRINTJOB: end a print job
OPCODE(ENDSCAN,                     227, 1, 1, 0x00, 1)  // end of SCAN: release the scan's scope
OPCODE(ERASE,                       228, 2, 2, 0x00, 1)  // ERASE: delete a file
OPCODE(EXIT,                        229, 0, 2, 0x00, 1)  // EXIT: leave the running loop
OPCODE(UNAVAILABLE_230,             230, 3, 3, 0x00, 1)  // nothing compiles to it: not available here
OPCODE(EXTERN,                      231, 2, 2, 0x00, 1)  // EXTERN: declare a function of a shared library
OPCODE(FIND,                        232, 2, 2, 0x00, 1)  // FIND: seek a literal key in the index
OPCODE(FLUSH,                       233, 2, 2, 0x00, 1)  // FLUSH: write the table buffers to disk
OPCODE(FOR_TEST,                    234, 0, 4, 0x04, 1)  // FOR test: compare the variable with the limit; done jumps to word 1
OPCODE(FOR_END,                     235, 1, 1, 0x00, 1)  // end of FOR: drop the loop's record
OPCODE(FOR_BEGIN,                   236, 0, 3, 0x04, 1)  // FOR start: pop variable, limit and step into a new FOR record
OPCODE(FUNCTION,                    237, 3, 3, 0x02, 1)  // FUNCTION header: take the routine's name (word 1) and set up its frame
OPCODE(GENERATE,                    238, 3, 3, 0x00, 1)  // GENERATE: add records of random data
OPCODE(GO,                          239, 2, 2, 0x00, 1)  // GO / GOTO: move to a record number
OPCODE(GO_BOTTOM,                   240, 2, 2, 0x00, 1)  // GO BOTTOM: move to the last record
OPCODE(GO_TOP,                      241, 2, 2, 0x00, 1)  // GO TOP: move to the first record
OPCODE(UNAVAILABLE_242,             242, 3, 3, 0x00, 1)  // nothing compiles to it: not available here
OPCODE(HELP,                        243, 2, 2, 0x00, 1)  // HELP: open the help on a topic
OPCODE(IMPORT,                      244, 3, 3, 0x00, 1)  // IMPORT: bring a file of another program in as a table
OPCODE(INDEX,                       245, 3, 3, 0x00, 1)  // INDEX: create an index file or tag
OPCODE(INPUT,                       246, 2, 2, 0x00, 1)  // INPUT: read an expression from the user into a variable
OPCODE(INSERT,                      247, 3, 3, 0x00, 1)  // INSERT: insert a record through the edit window
OPCODE(INSERT_BLANK,                248, 3, 3, 0x00, 1)  // INSERT BLANK: insert a blank record
OPCODE(INSERT_AUTOMEM,              249, 3, 3, 0x00, 1)  // INSERT AUTOMEM: insert a record filled from the automatic memory variables
OPCODE(JOIN,                        250, 3, 3, 0x00, 1)  // JOIN: join two tables into a new one
OPCODE(KEYBOARD,                    251, 3, 3, 0x00, 1)  // KEYBOARD: put keys in the keyboard buffer
OPCODE(LABEL_FORM,                  252, 3, 3, 0x00, 1)  // LABEL FORM: print labels
OPCODE(LOAD_DLL,                    253, 2, 2, 0x00, 1)  // LOAD DLL: load a shared library
OPCODE(LOCATE,                      254, 3, 3, 0x00, 1)  // LOCATE: find the first record in scope that meets a condition
OPCODE(LOGOUT,                      255, 2, 2, 0x00, 1)  // LOGOUT: log the user out and show the login
OPCODE(LOOP,                        256, 0, 2, 0x00, 1)  // LOOP: go on with the next pass of the running loop
OPCODE(MKDIR,                       257, 2, 2, 0x00, 1)  // MKDIR / MD: create a folder
OPCODE(MODIFY_COMMAND,              258, 3, 3, 0x00, 1)  // MODIFY COMMAND: edit a program file
OPCODE(MODIFY_STRUCTURE,            259, 2, 2, 0x00, 1)  // MODIFY STRUCTURE: change the table's fields
OPCODE(NEXT,                        260, 0, 4, 0x04, 1)  // NEXT of FOR: add the step; jump back to word 1 while the loop runs
OPCODE(NEXT_FAR,                    261, 0, 4, 0x08, 1)  // NEXT of FOR whose start lies in another code block
OPCODE(ON_ERROR,                    262, 2, 2, 0x00, 1)  // ON ERROR: the command run when an error happens
OPCODE(ON_ESCAPE,                   263, 2, 2, 0x00, 1)  // ON ESCAPE: the command run when Esc is pressed
OPCODE(ON_KEY,                      264, 2, 2, 0x00, 1)  // ON KEY: the command run when a key is pressed
OPCODE(ON_NETERROR,                 265, 2, 2, 0x00, 1)  // ON NETERROR: the command run when a network error happens
OPCODE(ON_PAGE,                     266, 3, 3, 0x00, 1)  // ON PAGE: the command run at a page's end when printing
OPCODE(ON_READERROR,                267, 2, 2, 0x00, 1)  // ON READERROR: the command run when a read gets a bad value
OPCODE(ON_SELECTION_FORM,           268, 2, 2, 0x00, 1)  // ON SELECTION FORM: the command run when a form is selected
OPCODE(OPEN_DATABASE,               269, 3, 3, 0x00, 1)  // OPEN DATABASE: open a database
OPCODE(OPEN_FORM,                   270, 3, 3, 0x00, 1)  // OPEN FORM: open a form
OPCODE(PACK,                        271, 2, 2, 0x00, 1)  // PACK: remove deleted records from the table
OPCODE(PARAMETERS,                  272, 3, 3, 0x00, 1)  // PARAMETERS: private variables for the arguments of the call
OPCODE(PLAY_SOUND,                  273, 3, 3, 0x00, 1)  // PLAY SOUND: play a sound file
OPCODE(PRINT,                       274, 3, 3, 0x00, 1)  // ? / ??: print the items of the list
OPCODE(PRINT_FORMATTED,             275, 3, 3, 0x00, 1)  // ? / ?? with PICTURE, FUNCTION, AT or STYLE clauses on the items
OPCODE(PRINT_RAW,                   276, 2, 2, 0x00, 1)  // ???: send text to the printer unformatted
OPCODE(PRINTJOB,                    277, 2, 2, 0x00, 1)  // PRINTJOB: start a print job
OPCODE(PRIVATE_ALL,                 278, 2, 2, 0x00, 1)  // PRIVATE ALL: hide all variables of the callers
OPCODE(PRIVATE_ALL_LIKE,            279, 2, 2, 0x00, 1)  // PRIVATE ALL LIKE / EXCEPT: hide the callers' variables that match
OPCODE(PRIVATE,                     280, 2, 2, 0x00, 1)  // PRIVATE / LOCAL: variables of the running routine
OPCODE(PROCEDURE,                   281, 3, 3, 0x02, 1)  // PROCEDURE header: take the routine's name (word 1) and set up its frame
OPCODE(PROTECT,                     282, 2, 2, 0x00, 1)  // PROTECT: the security administration
OPCODE(PUBLIC,                      283, 2, 2, 0x00, 1)  // PUBLIC / STATIC: global variables
OPCODE(PUBLIC_ARRAY,                284, 2, 2, 0x00, 1)  // PUBLIC ARRAY: global arrays
OPCODE(QUIT,                        285, 2, 2, 0x00, 1)  // QUIT: end the session
OPCODE(RECALL,                      286, 2, 2, 0x00, 1)  // RECALL: unmark the current record as deleted
OPCODE(RECALL_SCOPE,                287, 3, 3, 0x00, 1)  // RECALL with a scope: unmark the records in scope
OPCODE(REFRESH,                     288, 2, 2, 0x00, 1)  // REFRESH: read the buffers again from disk
OPCODE(REINDEX,                     289, 2, 2, 0x00, 1)  // REINDEX: rebuild the open indexes
OPCODE(RELEASE_ALL,                 290, 2, 2, 0x00, 1)  // RELEASE ALL: release the routine's variables
OPCODE(RELEASE_ALL_LIKE,            291, 2, 2, 0x00, 1)  // RELEASE ALL LIKE / EXCEPT: release the variables that match
OPCODE(RELEASE_DLL_NAMES,           292, 2, 2, 0x00, 1)  // RELEASE DLL of names: unload shared libraries
OPCODE(RELEASE_DLL,                 293, 2, 2, 0x00, 1)  // RELEASE DLL: unload a shared library
OPCODE(RELEASE_OBJECT,              294, 2, 2, 0x00, 1)  // RELEASE OBJECT: release an object
OPCODE(RELEASE_AUTOMEM,             295, 2, 2, 0x00, 1)  // RELEASE AUTOMEM: release the automatic memory variables
OPCODE(RELEASE,                     296, 2, 2, 0x00, 1)  // RELEASE: release the variables named
OPCODE(RENAME,                      297, 2, 2, 0x00, 1)  // RENAME: rename a file
OPCODE(RENAME_TABLE,                298, 3, 3, 0x00, 1)  // RENAME TABLE: rename a table with its companion files
OPCODE(REPLACE,                     299, 3, 3, 0x00, 1)  // REPLACE: set fields of the records in scope
OPCODE(REPLACE_CURRENT,             300, 3, 3, 0x00, 1)  // REPLACE of the current record
OPCODE(REPLACE_AUTOMEM,             301, 2, 2, 0x00, 1)  // REPLACE AUTOMEM: set fields from the automatic memory variables
OPCODE(REPLACE_FROM_ARRAY,          302, 3, 3, 0x00, 1)  // REPLACE FROM ARRAY: set fields from the rows of an array
OPCODE(REPLACE_BINARY,              303, 3, 3, 0x00, 1)  // REPLACE BINARY / OLE: put a file into a binary field
OPCODE(REPORT_FORM,                 304, 3, 3, 0x00, 1)  // REPORT FORM: run a report
OPCODE(RESTORE_FROM,                305, 3, 3, 0x00, 1)  // RESTORE FROM: read memory variables back from a file
OPCODE(RESTORE_IMAGE,             306, 3, 3, 0x00, 1)  // RESTORE IMAGE: a picture in a viewer form
OPCODE(RESTORE_STATUS,              307, 2, 2, 0x00, 1)  // RESTORE STATUS FROM [file]: not available here (error 198)
OPCODE(RESUME,                      308, 2, 2, 0x00, 1)  // RESUME: go on after SUSPEND
OPCODE(RETRY,                       309, 0, 2, 0x00, 1)  // RETRY: run the statement that failed again
OPCODE(RETURN_VALUE,                310, 0, 3, 0x00, 1)  // RETURN value: pop the result and return from the routine
OPCODE(RETURN_TO,                   311, 0, 2, 0x00, 1)  // RETURN TO: return to a routine further up the calls
OPCODE(RETURN_TO_MASTER,            312, 0, 2, 0x00, 1)  // RETURN TO MASTER: return to the outermost program
OPCODE(RETURN,                      313, 0, 2, 0x00, 1)  // RETURN: return from the routine
OPCODE(RUN,                         314, 2, 2, 0x00, 1)  // RUN / !: run an operating system command
OPCODE(SAVE_TO,                     315, 2, 2, 0x00, 1)  // SAVE TO: write memory variables to a file
OPCODE(SAVE_STATUS,                 316, 2, 2, 0x00, 1)  // SAVE STATUS TO [file]: not available here (error 198)
OPCODE(SCAN_NEXT,                   317, 0, 4, 0x04, 1)  // end of SCAN: move on to the next record in scope; jump back to word 1 while there is one
OPCODE(SCAN_START,                  318, 0, 5, 0x04, 1)  // start of SCAN: position on the first record in scope; none jumps to word 1
OPCODE(SCAN_CONDITION,              319, 1, 1, 0x00, 0)  // push whether the current record meets the scan's FOR and WHILE conditions
OPCODE(SEEK,                        320, 2, 2, 0x00, 1)  // SEEK: find a key value in the index
OPCODE(SELECT,                      321, 2, 2, 0x00, 1)  // SELECT: choose the current work area
OPCODE(SET,                         322, 2, 2, 0x00, 1)  // SET: the settings window
OPCODE(SHOW,                        323, 2, 2, 0x00, 1)  // SHOW: show a form or menu
OPCODE(SKIP,                        324, 2, 2, 0x00, 1)  // SKIP: move to the next record
OPCODE(SKIP_N,                      325, 2, 2, 0x00, 1)  // SKIP n: move n records
OPCODE(SKIP_IN,                     326, 2, 2, 0x00, 1)  // SKIP IN: move in another work area
OPCODE(SLEEP,                       327, 2, 2, 0x00, 1)  // SLEEP: wait a number of seconds
OPCODE(SLEEP_UNTIL,                 328, 2, 2, 0x00, 1)  // SLEEP UNTIL: wait until a time
OPCODE(SORT,                        329, 3, 3, 0x00, 1)  // SORT: write the records sorted to a new table
OPCODE(STORE_AUTOMEM,               330, 2, 2, 0x00, 1)  // STORE AUTOMEM: copy the fields into the automatic memory variables
OPCODE(STORE_MEMO_TO_ARRAY,         331, 2, 2, 0x00, 1)  // STORE MEMO TO ARRAY: a memo field's lines into an array
OPCODE(STORE,                       332, 2, 2, 0x00, 1)  // STORE value TO names: assign one value to several variables
OPCODE(ASSIGN,                      333, 2, 2, 0x00, 1)  // name = value: assign the value to the target below it
OPCODE(SUM,                         334, 3, 3, 0x00, 1)  // SUM: the sums of numeric expressions over the records in scope
OPCODE(SUSPEND,                     335, 0, 2, 0x00, 1)  // SUSPEND: pause the program and go to the prompt
OPCODE(TEXT_LINE,                   336, 3, 3, 0x01, 1)  // one line of TEXT ... ENDTEXT: print it
OPCODE(TOTAL,                       337, 3, 3, 0x00, 1)  // TOTAL: write group totals to a new table
OPCODE(TYPE,                        338, 3, 3, 0x00, 1)  // TYPE: print a text file
OPCODE(UNLOCK,                      339, 3, 3, 0x00, 1)  // UNLOCK: release record and table locks
OPCODE(UPDATE,                      340, 3, 3, 0x00, 1)  // UPDATE: set fields from a matching table
OPCODE(USE,                         341, 3, 3, 0x00, 1)  // USE: open a table in the work area
OPCODE(WAIT_TO,                     342, 3, 3, 0x00, 1)  // WAIT TO: wait for a key and store it
OPCODE(WAIT,                        343, 2, 2, 0x00, 1)  // WAIT: show a prompt and wait for a key
OPCODE(ZAP,                         344, 2, 2, 0x00, 1)  // ZAP: remove all records from the table
// SET commands
OPCODE(SET_SWITCH,                  345, 4, 4, 0x00, 1)  // SET option ON | OFF: set the switch of number word 1 to word 2
OPCODE(SET_DESIGN_SWITCH,           346, 4, 4, 0x00, 1)  // SET DESIGN ON | OFF
OPCODE(SET_ALTERNATE_TO,            347, 3, 3, 0x00, 1)  // SET ALTERNATE TO: open the alternate file
OPCODE(SET_BELL_TO,                 348, 2, 2, 0x00, 1)  // SET BELL TO: the bell's frequency and length
OPCODE(SET_BLOCKSIZE_TO,            349, 2, 2, 0x00, 1)  // SET BLOCKSIZE TO: memo block size of new tables
OPCODE(SET_CARRY_TO,                350, 3, 3, 0x00, 1)  // SET CARRY TO: the fields carried into new records
OPCODE(SET_CENTURY,                 351, 3, 3, 0x00, 1)  // SET CENTURY ON | OFF
OPCODE(SET_COVERAGE,                352, 3, 3, 0x00, 1)  // SET COVERAGE ON | OFF
OPCODE(SET_CURRENCY_TO,             353, 2, 2, 0x00, 1)  // SET CURRENCY TO: the currency symbol
OPCODE(SET_CURSOR,                  354, 3, 3, 0x00, 1)  // SET CURSOR ON | OFF
OPCODE(SET_DATE,                    355, 3, 3, 0x00, 1)  // SET DATE format: the date format by its name
OPCODE(SET_DATE_TO,                 356, 2, 2, 0x00, 1)  // SET DATE TO: set the system date
OPCODE(SET_DATABASE_TO,             357, 2, 2, 0x00, 1)  // SET DATABASE TO: the current database
OPCODE(SET_DBTYPE_TO,               358, 3, 3, 0x00, 1)  // SET DBTYPE TO: the default table type
OPCODE(SET_DECIMALS_TO,             359, 2, 2, 0x00, 1)  // SET DECIMALS TO: decimals shown of computed numbers
OPCODE(SET_DEFAULT_TO,              360, 2, 2, 0x00, 1)  // SET DEFAULT TO: the default drive or folder
OPCODE(SET_DELETED,                 361, 3, 3, 0x00, 1)  // SET DELETED ON | OFF
OPCODE(SET_DELIMITERS_TO,           362, 2, 2, 0x00, 1)  // SET DELIMITERS TO: the entry field delimiters
OPCODE(SET_EDITOR_TO,               363, 3, 3, 0x00, 1)  // SET EDITOR TO: the outside editor
OPCODE(SET_EPOCH_TO,                364, 2, 2, 0x00, 1)  // SET EPOCH TO: the first year of two-digit years
OPCODE(SET_EXACT,                   365, 3, 3, 0x00, 1)  // SET EXACT ON | OFF
OPCODE(SET_FIELDS_LIKE,             366, 2, 2, 0x00, 1)  // SET FIELDS TO ALL LIKE / EXCEPT
OPCODE(SET_FIELDS_TO,               367, 2, 2, 0x00, 1)  // SET FIELDS TO: the field list
OPCODE(SET_FILTER_TO,               368, 3, 3, 0x00, 1)  // SET FILTER TO: the records a condition lets through
OPCODE(SET_FUNCTION_TO,             369, 2, 2, 0x00, 1)  // SET FUNCTION key TO: the text of a function key
OPCODE(SET_HELP_TO,                 370, 2, 2, 0x00, 1)  // SET HELP TO: the help file
OPCODE(SET_IBLOCK_TO,               371, 2, 2, 0x00, 1)  // SET IBLOCK TO: index block size
OPCODE(SET_INDEX_TO,                372, 2, 2, 0x00, 1)  // SET INDEX TO: open index files
OPCODE(SET_KEY_KEY_TO,              373, 2, 2, 0x00, 1)  // SET KEY TO with a key range
OPCODE(SET_KEY_TO,                  374, 3, 3, 0x00, 1)  // SET KEY TO: limit the records to a key range
OPCODE(SET_LDCONVERT,               375, 3, 3, 0x00, 1)  // SET LDCONVERT ON | OFF
OPCODE(SET_LIBRARY_TO,              376, 2, 2, 0x00, 1)  // SET LIBRARY TO: open a library file
OPCODE(SET_MARGIN_TO,               377, 2, 2, 0x00, 1)  // SET MARGIN TO: the printer's left margin
OPCODE(SET_MARK_TO,                 378, 2, 2, 0x00, 1)  // SET MARK TO: the date separator
OPCODE(SET_MBLOCK_TO,               379, 2, 2, 0x00, 1)  // SET MBLOCK TO: memo block size
OPCODE(SET_MEMOWIDTH_TO,            380, 2, 2, 0x00, 1)  // SET MEMOWIDTH TO: width of memo output
OPCODE(SET_MESSAGE_TO,              381, 2, 2, 0x00, 1)  // SET MESSAGE TO: the status line message
OPCODE(SET_ODOMETER_TO,             382, 2, 2, 0x00, 1)  // SET ODOMETER TO: how often record counts are shown
OPCODE(SET_ERROR_TO,                383, 2, 2, 0x00, 1)  // SET ERROR TO: the error message texts
OPCODE(SET_ORDER_TO,                384, 3, 3, 0x00, 1)  // SET ORDER TO: the controlling index
OPCODE(SET_PATH_TO,                 385, 2, 2, 0x00, 1)  // SET PATH TO: the search path for files
OPCODE(SET_POINT_TO,                386, 2, 2, 0x00, 1)  // SET POINT TO: the decimal point character
OPCODE(SET_PRECISION_TO,            387, 2, 2, 0x00, 1)  // SET PRECISION TO: digits of number comparisons
OPCODE(SET_PRINTER_TO,              388, 2, 2, 0x00, 1)  // SET PRINTER TO: the printer
OPCODE(SET_PRINTER_TO_SPOOLER,      389, 3, 3, 0x00, 1)  // SET PRINTER TO spooler
OPCODE(SET_PCOL_TO,                 390, 2, 2, 0x00, 1)  // SET PCOL TO: the printer column
OPCODE(SET_PRINTER_TO_FILE,         391, 2, 2, 0x00, 1)  // SET PRINTER TO FILE: print into a file
OPCODE(SET_PROCEDURE_TO,            392, 3, 3, 0x00, 1)  // SET PROCEDURE TO: open a procedure file
OPCODE(SET_PROW_TO,                 393, 2, 2, 0x00, 1)  // SET PROW TO: the printer row
OPCODE(SET_REFRESH_TO,              394, 2, 2, 0x00, 1)  // SET REFRESH TO: how often shared data is read again
OPCODE(SET_RELATION_TO,             395, 3, 3, 0x00, 1)  // SET RELATION TO: link work areas
OPCODE(SET_REPROCESS_TO,            396, 2, 2, 0x00, 1)  // SET REPROCESS TO: how often a lock is retried
OPCODE(UNWIND_TO_LOOP_2,            397, 2, 2, 0x00, 1)  // drop the frame's values and go on in the running loop, second form
OPCODE(SET_SEPARATOR_TO,            398, 2, 2, 0x00, 1)  // SET SEPARATOR TO: the thousands separator
OPCODE(SET_SKIP_TO,                 399, 2, 2, 0x00, 1)  // SET SKIP TO: the related areas SKIP moves through
OPCODE(SET_TIME_TO,                 400, 2, 2, 0x00, 1)  // SET TIME TO: set the system time
OPCODE(SET_TOPIC_TO,                401, 2, 2, 0x00, 1)  // SET TOPIC TO: the help topic
OPCODE(SET_TYPEAHEAD_TO,            402, 2, 2, 0x00, 1)  // SET TYPEAHEAD TO: size of the keyboard buffer
OPCODE(SET_VIEW_TO,                 403, 2, 2, 0x00, 1)  // SET VIEW TO: open a view
OPCODE(SET_BELL_TO_NONE,            404, 2, 2, 0x00, 1)  // SET BELL TO with no value: back to the default
OPCODE(SET_CARRY_TO_NONE,           405, 2, 2, 0x00, 1)  // SET CARRY TO with no value: back to the default
OPCODE(SET_CURRENCY_TO_NONE,        406, 2, 2, 0x00, 1)  // SET CURRENCY TO with no value: back to the default
OPCODE(SET_DATABASE_TO_NONE,        407, 2, 2, 0x00, 1)  // SET DATABASE TO with no value: back to the default
OPCODE(SET_DECIMALS_TO_NONE,        408, 2, 2, 0x00, 1)  // SET DECIMALS TO with no value: back to the default
OPCODE(SET_DEFAULT_TO_NONE,         409, 2, 2, 0x00, 1)  // SET DEFAULT TO with no value: back to the default
OPCODE(SET_DELIMITERS_TO_NONE,      410, 2, 2, 0x00, 1)  // SET DELIMITERS TO with no value: back to the default
OPCODE(SET_EDITOR_TO_NONE,          411, 3, 3, 0x00, 1)  // SET EDITOR TO with no value: back to the default
OPCODE(SET_FIELDS_TO_ALL,           412, 2, 2, 0x00, 1)  // SET FIELDS TO ALL: every field of the table in the list
OPCODE(SET_FILTER_TO_NONE,          413, 2, 2, 0x00, 1)  // SET FILTER TO with no value: back to the default
OPCODE(SET_FUNCTION_TO_NONE,        414, 2, 2, 0x00, 1)  // SET FUNCTION TO with no value: back to the default
OPCODE(SET_HELP_TO_NONE,            415, 2, 2, 0x00, 1)  // SET HELP TO with no value: back to the default
OPCODE(SET_KEY_KEY_TO_NONE,         416, 2, 2, 0x00, 1)  // SET KEY TO with no range: the key range goes
OPCODE(SET_KEY_TO_NONE,             417, 2, 2, 0x00, 1)  // SET KEY TO with no value: the key range goes
OPCODE(SET_MARK_TO_NONE,            418, 2, 2, 0x00, 1)  // SET MARK TO with no value: back to the default
OPCODE(SET_MEMOWIDTH_TO_NONE,       419, 2, 2, 0x00, 1)  // SET MEMOWIDTH TO with no value: back to the default
OPCODE(SET_MESSAGE_TO_NONE,         420, 2, 2, 0x00, 1)  // SET MESSAGE TO with no value: back to the default
OPCODE(SET_ODOMETER_TO_NONE,        421, 2, 2, 0x00, 1)  // SET ODOMETER TO with no value: back to the default
OPCODE(SET_ERROR_TO_NONE,           422, 2, 2, 0x00, 1)  // SET ERROR TO with no value: back to the default
OPCODE(SET_ORDER_TO_NONE,           423, 2, 2, 0x00, 1)  // SET ORDER TO with no value: back to the default
OPCODE(SET_PATH_TO_NONE,            424, 2, 2, 0x00, 1)  // SET PATH TO with no value: back to the default
OPCODE(SET_POINT_TO_NONE,           425, 2, 2, 0x00, 1)  // SET POINT TO with no value: back to the default
OPCODE(SET_PRECISION_TO_NONE,       426, 2, 2, 0x00, 1)  // SET PRECISION TO with no value: back to the default
OPCODE(SET_PRINTER_TO_NONE,         427, 2, 2, 0x00, 1)  // SET PRINTER TO with no value: back to the default
OPCODE(SET_REFRESH_TO_NONE,         428, 2, 2, 0x00, 1)  // SET REFRESH TO with no value: back to the default
OPCODE(SET_RELATION_TO_NONE,        429, 2, 2, 0x00, 1)  // SET RELATION TO with no value: back to the default
OPCODE(UNWIND_TO_LOOP_3,            430, 2, 2, 0x00, 1)  // drop the frame's values and go on in the running loop, third form
OPCODE(SET_SEPARATOR_TO_NONE,       431, 2, 2, 0x00, 1)  // SET SEPARATOR TO with no value: back to the default
OPCODE(SET_SKIP_TO_NONE,            432, 2, 2, 0x00, 1)  // SET SKIP TO with no value: back to the default
OPCODE(SET_TOPIC_TO_NONE,           433, 2, 2, 0x00, 1)  // SET TOPIC TO with no value: back to the default
// Statement markers, snippets, calls
OPCODE(STATEMENT_MARKER,            434, 2, 2, 0x00, 1)  // start of a statement in a run-time compile or a snippet (word 1 the line)
OPCODE(END_OF_SNIPPET,              435, 0, 2, 0x00, 0)  // end of the code of an ON command (word 1: 1 when it was a DO)
OPCODE(MACRO_TEXT,                  436, 3, 3, 0x03, 0)  // a macro piece: the text of the variable named in word 1
OPCODE(MACRO_TEXT_DOT,              437, 3, 3, 0x03, 0)  // a macro piece closed by ".": the text of the variable named in word 1
OPCODE(CHECK_ARG_COUNT,             438, 3, 3, 0x00, 0)  // check the argument count of a call (words 1 and 2)
OPCODE(CALL_BUILTIN,                439, 3, 3, 0x00, 0)  // call the built-in function of number word 1 (word 2 its call information)
OPCODE(CALL,                        440, 0, 2, 0x00, 0)  // call the routine, function pointer or class below the arguments on the stack
// Expressions: jumps, comparison, arithmetic, compound assignment
OPCODE(JUMP_IF_TRUE_EXPR,           441, 0, 2, 0x04, 0)  // .OR.: jump to word 1 keeping a true value, else pop it
OPCODE(JUMP_IF_FALSE_EXPR,          442, 0, 2, 0x04, 0)  // .AND.: jump to word 1 keeping a false value, else pop it
OPCODE(NOT,                         443, 1, 1, 0x00, 0)  // .NOT.: pop a logical, push its negation
OPCODE(CHECK_LOGICAL,               444, 1, 1, 0x00, 0)  // error unless the top value is a logical
OPCODE(GREATER,                     445, 1, 1, 0x00, 0)  // >: pop two values, push the comparison
OPCODE(LESS,                        446, 1, 1, 0x00, 0)  // <: pop two values, push the comparison
OPCODE(GREATER_EQUAL,               447, 1, 1, 0x00, 0)  // >=: pop two values, push the comparison
OPCODE(LESS_EQUAL,                  448, 1, 1, 0x00, 0)  // <=: pop two values, push the comparison
OPCODE(EXACT_EQUAL,                 449, 1, 1, 0x00, 0)  // ==: pop two values, push whether they are exactly equal
OPCODE(NOT_EQUAL,                   450, 1, 1, 0x00, 0)  // <> and #: pop two values, push the comparison
OPCODE(CONTAINED_IN,                451, 1, 1, 0x00, 0)  // $: pop two texts, push whether the first stands in the second
OPCODE(EQUAL,                       452, 1, 1, 0x00, 0)  // =: pop two values, push the comparison (SET EXACT decides for texts)
OPCODE(NEGATE,                      453, 1, 1, 0x00, 0)  // unary -: negate the top value
OPCODE(POWER,                       454, 1, 1, 0x00, 0)  // ^ and **: pop two numbers, push the power
OPCODE(ADD,                         455, 1, 1, 0x00, 0)  // +: pop two values, push the sum (texts joined, dates moved)
OPCODE(SUBTRACT,                    456, 1, 1, 0x00, 0)  // -: pop two values, push the difference (texts joined, trailing spaces moved to the end)
OPCODE(DIVIDE,                      457, 1, 1, 0x00, 0)  // /: pop two numbers, push the quotient
OPCODE(MULTIPLY,                    458, 1, 1, 0x00, 0)  // *: pop two numbers, push the product
OPCODE(MODULUS,                     459, 1, 1, 0x00, 0)  // %: pop two numbers, push the remainder
OPCODE(ADD_ASSIGN,                  460, 2, 2, 0x00, 1)  // +=: add the top value to the target below it
OPCODE(SUBTRACT_ASSIGN,             461, 2, 2, 0x00, 1)  // -=: subtract the top value from the target below it
OPCODE(DIVIDE_ASSIGN,               462, 2, 2, 0x00, 1)  // /=: divide the target below by the top value
OPCODE(MULTIPLY_ASSIGN,             463, 2, 2, 0x00, 1)  // *=: multiply the target below by the top value
OPCODE(MODULUS_ASSIGN,              464, 2, 2, 0x00, 1)  // %=: the target below becomes its remainder by the top value
OPCODE(PRE_INCREMENT,               465, 2, 2, 0x00, 0)  // ++x / --x: step the target by word 1 (1 or -1), push the new value
OPCODE(POST_INCREMENT,              466, 2, 2, 0x00, 0)  // x++ / x--: step the target by word 1 (1 or -1), push the old value
// Variable shortcuts, cross-block flow, coverage, compiled-at-run-time returns
OPCODE(VAR_ADD_N,                   467, 4, 4, 0x02, 1)  // name += constant for the variable named in word 1
OPCODE(NAME_ADD_EXPR,               468, 4, 4, 0x02, 1)  // name += / -= expression (word 2: 1 subtracts) for the variable named in word 1
OPCODE(NEGATE_LOGICAL_VAR,          469, 3, 3, 0x02, 1)  // name = .NOT. name for the variable named in word 1
OPCODE(NAME_SET_CONSTANT,           470, 5, 5, 0x03, 1)  // name = the literal of word 2 for the variable named in word 1
OPCODE(NAME_SET_ONE,                471, 4, 4, 0x02, 1)  // name = 1 for the variable named in word 1
OPCODE(NAME_SET_ZERO,               472, 4, 4, 0x02, 1)  // name = 0 for the variable named in word 1
OPCODE(JUMP_IF_FALSE_FAR,           473, 0, 4, 0x08, 1)  // pop a logical; jump to word 1 of code block word 2 when it is false
OPCODE(JUMP_FAR,                    474, 0, 4, 0x08, 1)  // jump to word 1 of code block word 2
OPCODE(LOOP_BEGIN_FAR,              475, 4, 4, 0x08, 1)  // record the running loop's end, word 1 of code block word 2
OPCODE(FOR_TEST_FAR,                476, 0, 4, 0x08, 1)  // FOR test whose end lies in code block word 2
OPCODE(SCAN_START_FAR,              477, 0, 5, 0x08, 1)  // start of SCAN whose end lies in code block word 2
OPCODE(SCAN_NEXT_FAR,               478, 0, 4, 0x08, 1)  // end of SCAN whose start lies in code block word 2
OPCODE(UNTIL_FAR,                   479, 0, 5, 0x08, 1)  // DO ... UNTIL whose start lies in code block word 2
OPCODE(COVERAGE_START,              480, 2, 2, 0x00, 1)  // coverage: a program's first line (word 1 its number)
OPCODE(COVERAGE_COUNT_1,            481, 3, 3, 0x00, 0)  // coverage: count a pass of a line
OPCODE(COVERAGE_COUNT_2,            482, 3, 3, 0x00, 0)  // coverage: count a pass of a line, second form
OPCODE(KEEP_N_VALUES,               483, 3, 3, 0x00, 1)  // the top n (word 1) values become hidden values of the frame
OPCODE(NOP,                         484, 1, 1, 0x00, 0)  // nothing
OPCODE(JUMP_IF_FALSE_IN_EXPR,       485, 0, 2, 0x04, 0)  // pop a logical; jump to word 1 when false (inside an expression, no interrupt check)
OPCODE(RT_LOOP_EXIT,                486, 0, 3, 0x00, 1)  // LOOP or EXIT (word 1) in code compiled at run time: leave it and act in the caller's loop
OPCODE(RT_RETURN,                   487, 0, 2, 0x00, 1)  // RETURN in code compiled at run time: return from the routine that ran it
OPCODE(RT_RETURN_VALUE,             488, 0, 2, 0x00, 1)  // RETURN value in code compiled at run time
// Unavailable and SQL
OPCODE(UNAVAILABLE_489,             489, 2, 2, 0x00, 1)  // nothing compiles to it: not available here
OPCODE(OPEN_CURSOR,                 490, 2, 2, 0x00, 1)  // OPEN cursor (embedded SQL): not available here
OPCODE(FETCH,                       491, 2, 2, 0x00, 1)  // FETCH cursor (embedded SQL): not available here
OPCODE(FETCH_INTO,                  492, 2, 2, 0x00, 1)  // FETCH cursor INTO variables (embedded SQL): not available here
OPCODE(FETCH_AUTO,                  493, 2, 2, 0x00, 1)  // FETCH cursor into the automatic variables (embedded SQL): not available here
OPCODE(DECLARE_CURSOR,              494, 3, 3, 0x00, 1)  // DECLARE cursor (embedded SQL): not available here
OPCODE(UNAVAILABLE_495,             495, 2, 2, 0x00, 1)  // nothing compiles to it: not available here
OPCODE(SQL_SELECT,                  496, 3, 3, 0x00, 1)  // an SQL SELECT statement (literal text) run on the current database
OPCODE(UNAVAILABLE_497,             497, 2, 2, 0x00, 1)  // nothing compiles to it: not available here
OPCODE(SQL_TABLE_STATEMENT,         498, 2, 2, 0x00, 1)  // an SQL INSERT, UPDATE or DELETE statement
OPCODE(SQL_DDL,                     499, 2, 2, 0x00, 1)  // an SQL CREATE, ALTER or DROP statement
OPCODE(SQL_CONTROL,                 500, 2, 2, 0x00, 1)  // an SQL GRANT, REVOKE or transaction statement
OPCODE(UNAVAILABLE_501,             501, 2, 2, 0x00, 1)  // SHOW DATABASE: not available here
OPCODE(START_DATABASE,              502, 2, 2, 0x00, 1)  // START DATABASE (embedded SQL): not available here
OPCODE(STOP_DATABASE,               503, 2, 2, 0x00, 1)  // STOP DATABASE (embedded SQL): not available here
OPCODE(LOAD_DATA,                   504, 3, 3, 0x00, 1)  // LOAD DATA (embedded SQL): not available here
OPCODE(UNLOAD_DATA,                 505, 3, 3, 0x00, 1)  // UNLOAD DATA (embedded SQL): not available here
// Members, elements, classes, WITH
OPCODE(MEMBER_TARGET,               506, 3, 3, 0x02, 0)  // pop an object; push a reference to its member named in word 1 (word 2: must exist)
OPCODE(MEMBER_VALUE,                507, 3, 3, 0x02, 0)  // pop an object; push the value of its member named in word 1
OPCODE(ELEMENT_TARGET,              508, 1, 1, 0x00, 0)  // pop indexes and an array; push a reference to the element
OPCODE(ELEMENT_VALUE,               509, 1, 1, 0x00, 0)  // pop indexes and an array; push the element's value
OPCODE(PUSH_FUNCTION_POINTER,       510, 2, 2, 0x02, 0)  // push a pointer to the routine named in word 1
OPCODE(CALL_DEFERRED_TASK,          511, 0, 3, 0x00, 0)  // run a task queued by the system (words 1 and 2 its index)
OPCODE(MAKE_CODEBLOCK,              512, 2, 2, 0x00, 0)  // make a code block of the code that follows (word 1: 1 for statements)
OPCODE(CLASS,                       513, 3, 3, 0x02, 0)  // a member of a class body: the name of word 1 and the value below
OPCODE(CLASS_CONSTRUCTOR,           514, 3, 3, 0x02, 0)  // start the constructor of the class named in word 1 (word 2: 1 for CUSTOM)
OPCODE(SET_WORKAREA_OWNER,          515, 1, 1, 0x00, 0)  // make the object on the stack the owner of the work area
OPCODE(AFTER_CLASS,                 516, 1, 1, 0x00, 0)  // after NEW or a parent-class call: restore the caller's object
OPCODE(STATIC_INIT_TEST,            517, 2, 2, 0x02, 0)  // push true the first time the static variable named in word 1 is met
OPCODE(CLASS_MODE_FLAG,             518, 1, 1, 0x00, 0)  // the running class code is CUSTOM
OPCODE(INTDEBUG,                    519, 1, 1, 0x00, 0)  // INTDEBUG: the internal debugger
OPCODE(BIND_FORM,                   520, 1, 1, 0x00, 0)  // bind the form under construction to its window
OPCODE(PUSH_EXPANDED_LITERAL,       521, 2, 2, 0x01, 0)  // push a literal after expanding the macros in it
OPCODE(UNWIND_TO_LOOP_4,            522, 2, 2, 0x00, 1)  // drop the frame's values and go on in the running loop, fourth form
OPCODE(SET_CLASS_SOURCE,            523, 1, 1, 0x00, 0)  // CLASS ... FROM file: load the file that holds the base class
OPCODE(FILL_COLLECTION,             524, 1, 1, 0x00, 0)  // fill a collection with the values on the stack
OPCODE(PROTECT_MEMBER,              525, 2, 2, 0x02, 0)  // PROTECT: hide the member named in word 1 from outside the class
OPCODE(PUSH_EXISTING_VAR_REF,       526, 2, 2, 0x02, 0)  // push a reference to the memory variable named in word 1 (error when undefined)
OPCODE(SET_PRINTER,                 527, 3, 3, 0x00, 1)  // SET PRINTER ON | OFF
OPCODE(PUSH_WITH_OBJECT,            528, 1, 1, 0x00, 0)  // push the object of the running WITH
OPCODE(WITH,                        529, 2, 2, 0x00, 1)  // WITH: pop an object, it becomes the WITH object
OPCODE(ENDWITH,                     530, 2, 2, 0x00, 1)  // ENDWITH: the previous WITH object comes back
OPCODE(WITH_NAME_TARGET,            531, 4, 4, 0x12, 0)  // in WITH: reference to the member (word 1) or else the name (word 2)
OPCODE(WITH_NAME_VALUE,             532, 4, 4, 0x12, 0)  // in WITH: value of the member (word 1) or else the name (word 2)
// THROW, TRY, CATCH and FINALLY
OPCODE(THROW,                       533, 0, 2, 0x00, 1)  // THROW: pop a value and throw it as an exception
OPCODE(TRY_TABLE_START,             534, 2, 2, 0x00, 1)  // start of a TRY's handler table: a new TRY record
OPCODE(CATCH_ENTRY,                 535, 2, 2, 0x00, 1)  // start of a CATCH: the exception goes into the CATCH variable
OPCODE(REGISTER_HANDLER,            536, 4, 4, 0x06, 0)  // one CATCH class (name word 1) or FINALLY, with its code position
OPCODE(TRY_END,                     537, 2, 2, 0x00, 1)  // end of the TRY structure: drop its record
OPCODE(FINALLY_ENTRY,               538, 2, 2, 0x00, 1)  // start of FINALLY
OPCODE(FINALLY_END,                 539, 0, 1, 0x00, 0)  // end of FINALLY: carry out the action it delayed
OPCODE(TRY_LOOP,                    540, 0, 2, 0x00, 1)  // LOOP inside a TRY: run the FINALLY first
OPCODE(TRY_EXIT,                    541, 0, 2, 0x00, 1)  // EXIT inside a TRY: run the FINALLY first
OPCODE(TRY_RETURN,                  542, 0, 2, 0x00, 1)  // RETURN inside a TRY: run the FINALLY first
OPCODE(TRY_RETURN_VALUE,            543, 0, 3, 0x00, 1)  // RETURN value inside a TRY: run the FINALLY first
// End of program, late commands
OPCODE(END_OF_PROGRAM,              544, 0, 1, 0x00, 0)  // end of the program file's code: stop and return from the call
OPCODE(SET_FEPTYPE_TO,              545, 2, 2, 0x00, 1)  // SET FEPTYPE TO: the input method type
OPCODE(SET_FEPTYPE_TO_NONE,         546, 2, 2, 0x00, 1)  // SET FEPTYPE TO with no value
OPCODE(CLOSE_ALL_PERSISTENT,        547, 2, 2, 0x00, 1)  // CLOSE ALL PERSISTENT: close tables, files and forms, persistent ones too
OPCODE(CLOSE_PROCEDURE_PERSISTENT,  548, 2, 2, 0x00, 1)  // CLOSE PROCEDURE PERSISTENT: close procedure files, persistent ones too
// REPLACE of the current record with plain field names: the targets and values as items the instruction reads
OPCODE(REPLACE_FIELDS,              549, 4, 4, 0x04, 1)  // REPLACE of the current record: the items from the code position in word 1 up to here, flags word 2
OPCODE(REPLACE_ITEM,                550, 4, 4, 0x06, 0)  // one item of REPLACE_FIELDS: the field name word 1, 128 for ADDITIVE word 2, the value's code word 3; jumped over
