// The English string catalogue: every user-visible text of the engine by
// resource number, in one table sorted by id and searched by bisection.
//
//   10001-10401  run-time error messages (10000 + error number); the raise
//                appends ":  " and the argument, or "."
//   20000-20173  compiler messages (the compiler's message table)
//   20500-20700  status, progress and question texts
//   22200-22599  file kind labels and their categories
//   30000-34999  formats and labels of listings, dialogs and captions
//
// Formats use printf-style placeholders; each format row says what its
// arguments are. A language resource library may replace this table.
#include "resources/strings.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace vorn {
namespace {

struct StringRow {
  unsigned id;
  std::u16string_view text;
};

// id, text                                                      // number
constexpr StringRow kStrings[] = {
    {1100, u"VORN"},                                          // the main frame's caption (template 1100)
    // The inspector's tool bar: the tip after the line break.
    {4901, u"Expand all\nExpand all categories"},
    {4902, u"Collapse all\nCollapse all categories"},
    {4903, u"Categories\nShow members by category"},
    {4904, u"Common members\nShow the common members"},
    {4914, u"Back\nBack to "},
    {4915, u"Forward\nForward to "},

    // ---- Run-time errors: 10000 + error number --------------------------
    // -- Files and disk (1-29)
    {10001, u"Cannot create file"},                           // 1: also a not-found, bad path or full directory while creating
    {10002, u"File access error"},                            // 2
    {10003, u"Data stream is damaged"},                       // 3
    {10004, u"End of table encountered"},                     // 4
    {10005, u"Record is out of range"},                       // 5
    {10006, u"File seek error"},                              // 6
    {10007, u"File does not exist"},                          // 7
    {10008, u"File already exists"},                          // 8
    {10009, u"File is in use"},                               // 9
    {10010, u"File cannot be renamed"},                       // 10
    {10011, u"Invalid structure table"},                      // 11
    {10012, u"Invalid coverage file"},                        // 12
    {10013, u"Report form format not supported"},             // 13
    {10014, u"Invalid label file"},                           // 14
    {10015, u"Label form format not supported"},              // 15
    {10016, u"Invalid memory variable file"},                 // 16
    {10017, u"Invalid compiled program file"},                // 17: warning
    {10018, u"Filter condition too long"},                    // 18
    {10019, u"Invalid report file"},                          // 19
    {10020, u"Printer cannot be opened"},                     // 20
    {10021, u"Invalid view file"},                            // 21
    {10022, u"Unhandled exception"},                          // 22: argument: class name, then ".\n" and the message
    {10023, u"Run-time error"},                               // 23: not used
    {10024, u"File is read-only or a system file"},           // 24
    {10025, u"Field not found"},                              // 25
    {10026, u"Invalid field type"},                           // 26
    {10027, u"Run-time error"},                               // 27: not used
    {10028, u"Field name already exists"},                    // 28
    {10029, u"Disk is full"},                                 // 29
    // -- Tables, fields and indexes; argument counts (30-69)
    {10030, u"Table not found"},                              // 30
    {10031, u"Record is not in the index"},                   // 31
    {10032, u"Invalid index key expression"},                 // 32
    {10033, u"Menu item does not belong to this menu bar"},   // 33
    {10034, u"Work area not in use"},                         // 34: argument: the work-area number
    {10035, u"Index required"},                               // 35
    {10036, u"Too many fields"},                              // 36
    {10037, u"Run-time error"},                               // 37: not used
    {10038, u"Not a Database object"},                        // 38
    {10039, u"Not allowed while the query is active"},        // 39
    {10040, u"Field not in table"},                           // 40
    {10041, u"Cyclic relation"},                              // 41
    {10042, u"Table is already related"},                     // 42
    {10043, u"Run-time error"},                               // 43: not used
    {10044, u"Too many relations"},                           // 44
    {10045, u"Default values not allowed on a table with referential integrity"}, // 45
    {10046, u"Field must be a memo or character field"},      // 46
    {10047, u"Too many index files"},                         // 47
    {10048, u"Index number out of range"},                    // 48
    {10049, u"No fields to process"},                         // 49
    {10050, u"Not a memo field"},                             // 50
    {10051, u"Not a binary field"},                           // 51
    {10052, u"SQL statement is empty"},                       // 52
    {10053, u"Index tag not found"},                          // 53
    {10054, u"Unrecognized command verb"},                    // 54: argument: the first name of the statement
    {10055, u"Line too long"},                                // 55
    {10056, u"Missing expression"},                           // 56
    {10057, u"Expression too long"},                          // 57
    {10058, u"Too few arguments. Expecting at least"},        // 58: argument: the minimum count
    {10059, u"Too many arguments. Expecting at most"},        // 59: argument: the maximum count
    {10060, u"Not a Rowset object"},                          // 60
    {10061, u"Unbalanced string delimiter"},                  // 61
    {10062, u"Missing )"},                                    // 62
    {10063, u"Syntax error"},                                 // 63
    {10064, u"Not a Session object"},                         // 64
    {10065, u"End of rowset"},                                // 65
    {10066, u"Run-time error"},                               // 66: not used
    {10067, u"Expecting"},                                    // 67: argument: what is missing, e.g. "TO" or compiler message 29
    {10068, u"Invalid printer port"},                         // 68
    {10069, u"Record cannot be evaluated in a filter callback"}, // 69
    // -- Compile errors: syntax, structures and limits (70-106)
    {10070, u"Run-time error"},                               // 70: not used
    {10071, u"Invalid name"},                                 // 71
    {10072, u"ELSE, ELSEIF or ENDIF without IF"},             // 72
    {10073, u"Missing ENDIF"},                                // 73
    {10074, u"ENDWITH without WITH"},                         // 74
    {10075, u"Missing ENDWITH"},                              // 75
    {10076, u"ENDDO without DO WHILE"},                       // 76
    {10077, u"Missing ENDDO"},                                // 77
    {10078, u"ENDFOR or NEXT without FOR"},                   // 78
    {10079, u"Missing ENDFOR or NEXT"},                       // 79
    {10080, u"ENDSCAN without SCAN"},                         // 80
    {10081, u"Missing ENDSCAN"},                              // 81
    {10082, u"UNTIL without DO"},                             // 82
    {10083, u"Missing UNTIL"},                                // 83
    {10084, u"CASE, OTHERWISE or ENDCASE without DO CASE"},   // 84
    {10085, u"Missing ENDCASE"},                              // 85
    {10086, u"ENDPRINTJOB without PRINTJOB"},                 // 86
    {10087, u"Missing ENDPRINTJOB"},                          // 87
    {10088, u"Not inside a CLASS"},                           // 88
    {10089, u"Missing ENDCLASS"},                             // 89
    {10090, u"CATCH, FINALLY or ENDTRY without TRY"},         // 90
    {10091, u"Missing ENDTRY"},                               // 91
    {10092, u"ENDTEXT without TEXT"},                         // 92
    {10093, u"Missing ENDTEXT"},                              // 93
    {10094, u"Structures nested too deeply"},                 // 94
    {10095, u"Too many nested FOR loops"},                    // 95
    {10096, u"Too many nested SCAN loops"},                   // 96
    {10097, u"Unallowed phrase or keyword in command"},       // 97: argument: the rest of the statement
    {10098, u"Duplicate clause"},                             // 98
    {10099, u"Run-time error"},                               // 99: not used
    {10100, u"RETURN TO MASTER not allowed here"},            // 100
    {10101, u"Too many array dimensions"},                    // 101
    {10102, u"Too many routines in the file"},                // 102
    {10103, u"Invalid routine name"},                         // 103
    {10104, u"Invalid class name"},                           // 104
    {10105, u"Invalid name"},                                 // 105
    {10106, u"Program too large"},                            // 106
    // -- Memory, locks, objects and the interpreter (107-162)
    {10107, u"Insufficient memory"},                          // 107
    {10108, u"File is in use by another"},                    // 108
    {10109, u"Record is in use by another"},                  // 109
    {10110, u"Exclusive open of file is required"},           // 110
    {10111, u"Insufficient memory for PRIVATE variables"},    // 111
    {10112, u"Cannot start program"},                         // 112
    {10113, u"Run-time error"},                               // 113: not used
    {10114, u"Insufficient memory for text storage"},         // 114
    {10115, u"Statement is only allowed in a program file"},  // 115
    {10116, u"Parameter name declared more than once"},       // 116
    {10117, u"Missing argument list"},                        // 117
    {10118, u"No program is suspended"},                      // 118
    {10119, u"Invalid report class file"},                    // 119
    {10120, u"Run-time error"},                               // 120: not used
    {10121, u"Run-time error"},                               // 121: not used
    {10122, u"Only one automatic-increment field is allowed"}, // 122
    {10123, u"Run-time error"},                               // 123: not used
    {10124, u"Run-time error"},                               // 124: not used
    {10125, u"Run-time error"},                               // 125: not used
    {10126, u"Not a control of this form"},                   // 126
    {10127, u"Control of this kind is not allowed in this container"}, // 127
    {10128, u"Not a window handle"},                          // 128
    {10129, u"Not allowed on a table with constraints"},      // 129
    {10130, u"Run-time error"},                               // 130: not used
    {10131, u"No printer selected"},                          // 131
    {10132, u"Window does not belong to this program"},       // 132
    {10133, u"Access to table denied"},                       // 133
    {10134, u"Not a window handle"},                          // 134
    {10135, u"Handler cannot be assigned to this event"},     // 135
    {10136, u"Run-time error"},                               // 136: not used
    {10137, u"Run-time error"},                               // 137: not used
    {10138, u"Invalid path"},                                 // 138
    {10139, u"Invalid alias name"},                           // 139
    {10140, u"Run-time error"},                               // 140: not used
    {10141, u"Not allowed on a secured table"},               // 141
    {10142, u"Property cannot be changed while the form is open"}, // 142
    {10143, u"Not a menu object"},                            // 143
    {10144, u"Invalid menu file"},                            // 144
    {10145, u"Member already exists"},                        // 145
    {10146, u"Calls nested too deeply"},                      // 146: fatal
    {10147, u"Value stack underflow"},                        // 147: fatal
    {10148, u"Value stack overflow"},                         // 148: checked push
    {10149, u"Program too large for code buffer"},            // 149
    {10150, u"Name table is full"},                           // 150
    {10151, u"Internal error: memory buffer in use"},         // 151: fatal
    {10152, u"Procedure not found in program file"},          // 152: fatal
    {10153, u"Statement is not allowed at the command line"}, // 153
    {10154, u"Macro variable must hold a name"},              // 154
    {10155, u"NULL cannot be assigned a value"},              // 155
    {10156, u"Invalid currency symbol"},                      // 156
    {10157, u"Invalid work area"},                            // 157
    {10158, u"Argument out of range"},                        // 158: argument e.g. string 20568
    {10159, u"Run-time error"},                               // 159: warning
    {10160, u"Program cannot be started"},                    // 160
    {10161, u"Expression too deeply nested"},                 // 161
    {10162, u"Query already running"},                        // 162
    // -- Values, names and work areas (163-199)
    {10163, u"Data type mismatch. Expecting"},                // 163: argument: the expected kind, e.g. "number"
    {10164, u"Invalid argument value"},                       // 164: argument e.g. string 20567 or 20569
    {10165, u"Table cannot be opened"},                       // 165
    {10166, u"Index name missing"},                           // 166
    {10167, u"Variable undefined"},                           // 167: argument: the variable or member name
    {10168, u"Not an array"},                                 // 168
    {10169, u"Routine header cannot be executed"},            // 169
    {10170, u"TRUE cannot be assigned a value"},              // 170
    {10171, u"FALSE cannot be assigned a value"},             // 171
    {10172, u"Too many nested FOR loops"},                    // 172
    {10173, u"Run-time error"},                               // 173: not used
    {10174, u"Index has no key fields"},                      // 174
    {10175, u"Too many arguments"},                           // 175
    {10176, u"Index cannot be created"},                      // 176
    {10177, u"Name must be a character value"},               // 177
    {10178, u"Alias not found"},                              // 178
    {10179, u"Calculated or memo field not allowed here"},    // 179
    {10180, u"Alias name already in use"},                    // 180
    {10181, u"String too large"},                             // 181
    {10182, u"Routine not found"},                            // 182
    {10183, u"Index key expression too long"},                // 183
    {10184, u"Not a bookmark"},                               // 184
    {10185, u"Invalid file"},                                 // 185
    {10186, u"Invalid record number"},                        // 186
    {10187, u"File not valid for this use"},                  // 187
    {10188, u"Data type not supported"},                      // 188
    {10189, u"Printer driver not found"},                     // 189
    {10190, u"Variable is hidden by PRIVATE"},                // 190
    {10191, u"CONTINUE without LOCATE"},                      // 191
    {10192, u"Value out of range"},                           // 192
    {10193, u"Subscript out of range"},                       // 193
    {10194, u"Run-time error"},                               // 194: not used
    {10195, u"Field must be a memo field"},                   // 195
    {10196, u"Printer device cannot be opened"},              // 196
    {10197, u"Design mode is not enabled"},                   // 197
    {10198, u"Unsupported operation code"},                   // 198: argument: the opcode in parentheses, e.g. "(489)"
    {10199, u"Statement not allowed inside TRY"},             // 199
    // -- Commands, preprocessor, databases and printing (200-260)
    {10200, u"Statement skipped"},                            // 200: warning; argument: why (compiler message 73 or 74)
    {10201, u"Command or option not supported"},              // 201
    {10202, u"Text after a block statement is ignored"},      // 202: warning
    {10203, u"Program was compiled without coverage information"}, // 203: warning
    {10204, u"FORM not allowed in a filter condition"},       // 204
    {10205, u"No filter to apply"},                           // 205
    {10206, u"Run-time error"},                               // 206: not used
    {10207, u"Procedure file is not open"},                   // 207
    {10208, u"Cyclic master-detail link"},                    // 208
    {10209, u"Too many files open"},                          // 209
    {10210, u"Directory not found"},                          // 210
    {10211, u"Invalid drive or directory"},                   // 211
    {10212, u"Forms are not available in web mode"},          // 212
    {10213, u"Field is read-only"},                           // 213
    {10214, u"Not a list object"},                            // 214
    {10215, u"Run-time error"},                               // 215: not used
    {10216, u"Name table area is full"},                      // 216
    {10217, u"Cannot allocate name table area of size"},      // 217: argument: the requested size
    {10218, u"Too many fields in list"},                      // 218
    {10219, u"LOOP or EXIT outside a loop"},                  // 219
    {10220, u"Rowset is not open"},                           // 220
    {10221, u"Insufficient stack space for call"},            // 221
    {10222, u"Operation refused by the database engine"},     // 222
    {10223, u"Lock failed"},                                  // 223
    {10224, u"Run-time error"},                               // 224: not used
    {10225, u"#else without #if"},                            // 225
    {10226, u"#endif without #if"},                           // 226
    {10227, u"Conditional directives nested too deeply"},     // 227
    {10228, u"Missing #endif"},                               // 228
    {10229, u"Line too long after macro expansion"},          // 229
    {10230, u"Include file not found"},                       // 230
    {10231, u"Table is in use"},                              // 231
    {10232, u"Database is already open"},                     // 232
    {10233, u"Image cannot be read"},                         // 233
    {10234, u"Not allowed during a transaction"},             // 234
    {10235, u"Database not found"},                           // 235
    {10236, u"Operation not supported by this table type"},   // 236
    {10237, u"Index file is not open"},                       // 237
    {10238, u"Property value out of range"},                  // 238
    {10239, u"Database engine error"},                        // 239: argument: the engine's message
    {10240, u"Server error"},                                 // 240: argument: the server's message
    {10241, u"Database not found"},                           // 241
    {10242, u"Invalid width"},                                // 242
    {10243, u"Invalid file handle"},                          // 243
    {10244, u"No default database"},                          // 244
    {10245, u"Table cannot be updated from itself"},          // 245
    {10246, u"Run-time error"},                               // 246: not used
    {10247, u"Invalid password"},                             // 247
    {10248, u"Access denied"},                                // 248
    {10249, u"Print quality cannot be changed within a page"}, // 249
    {10250, u"Page setting cannot be changed within a page"}, // 250
    {10251, u"Print job already active"},                     // 251
    {10252, u"Run-time error"},                               // 252: not used
    {10253, u"No printer driver selected"},                   // 253
    {10254, u"Window cannot be created"},                     // 254
    {10255, u"Operation not supported by the driver"},        // 255
    {10256, u"Run-time error"},                               // 256: not used
    {10257, u"No current object"},                            // 257
    {10258, u"Method not found"},                             // 258
    {10259, u"Run-time error"},                               // 259: not used
    {10260, u"Unexpected internal error"},                    // 260: fatal
    // -- Windows, forms, members and libraries (261-320)
    {10261, u"Database does not support stored procedures"},  // 261
    {10262, u"Not allowed on an MDI form"},                   // 262
    {10263, u"Run-time error"},                               // 263: not used
    {10264, u"Not a stream source"},                          // 264
    {10265, u"Resource not found"},                           // 265
    {10266, u"Printer is not ready"},                         // 266
    {10267, u"Run-time error"},                               // 267: not used
    {10268, u"Dropped file cannot be read"},                  // 268
    {10269, u"Object cannot be pasted"},                      // 269
    {10270, u"Object cannot be copied"},                      // 270
    {10271, u"Run-time error"},                               // 271: not used
    {10272, u"Run-time error"},                               // 272: not used
    {10273, u"Run-time error"},                               // 273: not used
    {10274, u"Run-time error"},                               // 274: not used
    {10275, u"Object is static and cannot be opened"},        // 275
    {10276, u"Run-time error"},                               // 276: not used
    {10277, u"Parent form has no window"},                    // 277
    {10278, u"Archive error"},                                // 278
    {10279, u"Invalid or damaged archive"},                   // 279
    {10280, u"Archive was written by another version"},       // 280
    {10281, u"Object has been released"},                     // 281
    {10282, u"Property is read-only"},                        // 282
    {10283, u"Array must have one or two dimensions"},        // 283
    {10284, u"Cannot prepare page image"},                    // 284
    {10285, u"Property not found"},                           // 285
    {10286, u"Field is read-only"},                           // 286
    {10287, u"Table is read-only"},                           // 287
    {10288, u"Run-time error"},                               // 288: not used
    {10289, u"Class member not found"},                       // 289
    {10290, u"No THIS object"},                               // 290
    {10291, u"Form window cannot be created"},                // 291
    {10292, u"Control window cannot be created"},             // 292
    {10293, u"Form not found"},                               // 293
    {10294, u"Run-time error"},                               // 294: not used
    {10295, u"OLE item cannot be created from file"},         // 295
    {10296, u"Not a page template"},                          // 296
    {10297, u"Run-time error"},                               // 297: not used
    {10298, u"Macro already defined with another value"},     // 298
    {10299, u"Not an OLE field"},                             // 299
    {10300, u"Run-time error"},                               // 300: not used
    {10301, u"Run-time error"},                               // 301: not used
    {10302, u"Invalid color"},                                // 302
    {10303, u"Variable arguments only allowed with C calling convention"}, // 303
    {10304, u"Library initialization failed"},                // 304
    {10305, u"Library cannot be loaded"},                     // 305
    {10306, u"Error in external function"},                   // 306
    {10307, u"Not a report object"},                          // 307
    {10308, u"Run-time error"},                               // 308: not used
    {10309, u"Run-time error"},                               // 309: not used
    {10310, u"Field is a binary field"},                      // 310
    {10311, u"Field is an OLE field"},                        // 311
    {10312, u"File name missing"},                            // 312
    {10313, u"Run-time error"},                               // 313: not used
    {10314, u"OLE Object"},                                   // 314: caption of the OLE control's messages
    {10315, u"Array must be one-dimensional"},                // 315
    {10316, u"Run-time error"},                               // 316: not used
    {10317, u"Run-time error"},                               // 317: not used
    {10318, u"Too many names in compiled code block"},        // 318
    {10319, u"Directory cannot be created, access denied"},   // 319
    {10320, u"Table is damaged"},                             // 320
    // -- Keys, classes, OLE automation and data links (321-401)
    {10321, u"Invalid macro name"},                           // 321
    {10322, u"Library is not loaded"},                        // 322
    {10323, u"Invalid key label"},                            // 323
    {10324, u"No current program file"},                      // 324
    {10325, u"Table not found"},                              // 325
    {10326, u"Printer device not open"},                      // 326
    {10327, u"Include files nested too deeply"},              // 327
    {10328, u"Run-time error"},                               // 328: not used
    {10329, u"Run-time error"},                               // 329: not used
    {10330, u"Cannot constrain a relation into a table with a key range"}, // 330
    {10331, u"Key range not supported"},                      // 331
    {10332, u"Run-time error"},                               // 332: not used
    {10333, u"Tables must be of the same type and database"}, // 333
    {10334, u"Run-time error"},                               // 334: not used
    {10335, u"Not a form class file"},                        // 335
    {10336, u"Run-time error"},                               // 336: not used
    {10337, u"Index does not match table"},                   // 337
    {10338, u"Index not found"},                              // 338
    {10339, u"Invalid file open mode"},                       // 339
    {10340, u"Form is already open"},                         // 340
    {10341, u"Run-time error"},                               // 341: warning
    {10342, u"Run-time error"},                               // 342: not used
    {10343, u"Class does not exist"},                         // 343
    {10344, u"Run-time error"},                               // 344: not used
    {10345, u"Primary key must start with the first field"},  // 345
    {10346, u"Primary key fields must be consecutive"},       // 346
    {10347, u"Run-time error"},                               // 347: not used
    {10348, u"Library cannot be released"},                   // 348
    {10349, u"Run-time error"},                               // 349: not used
    {10350, u"Table cannot be joined with itself"},           // 350
    {10351, u"THIS cannot be assigned a value"},              // 351
    {10352, u"OLE error: unknown interface"},                 // 352
    {10353, u"OLE error: member not found"},                  // 353
    {10354, u"OLE error: parameter not found"},               // 354
    {10355, u"OLE error: type mismatch"},                     // 355
    {10356, u"OLE error: unknown name"},                      // 356
    {10357, u"OLE error: named arguments not supported"},     // 357
    {10358, u"OLE error: bad variable type"},                 // 358
    {10359, u"OLE exception"},                                // 359
    {10360, u"OLE error: overflow"},                          // 360
    {10361, u"OLE error: invalid index"},                     // 361
    {10362, u"OLE error: unknown locale"},                    // 362
    {10363, u"OLE error: array is locked"},                   // 363
    {10364, u"OLE error: wrong number of parameters"},        // 364
    {10365, u"OLE error: parameter is not optional"},         // 365
    {10366, u"OLE error: invalid callee"},                    // 366
    {10367, u"OLE error: not a collection"},                  // 367
    {10368, u"OLE dispatch error"},                           // 368: argument: status as "HHHH:LLLL"
    {10369, u"OLE object does not support automation"},       // 369
    {10370, u"OLE server cannot be started"},                 // 370
    {10371, u"Class or program not registered"},              // 371
    {10372, u"Table is locked by"},                           // 372: argument: the lock holder
    {10373, u"Record is locked by"},                          // 373: argument: the lock holder
    {10374, u"Member is protected"},                          // 374
    {10375, u"RETURN with a value not allowed in a constructor"}, // 375
    {10376, u"Not an Index object"},                          // 376
    {10377, u"Run-time error"},                               // 377: not used
    {10378, u"Missing value for parameter"},                  // 378
    {10379, u"Source table missing"},                         // 379
    {10380, u"Destination table missing"},                    // 380
    {10381, u"No locate condition"},                          // 381
    {10382, u"Run-time error"},                               // 382: not used
    {10383, u"Not a Session object"},                         // 383
    {10384, u"Database name must be a character value"},      // 384
    {10385, u"Run-time error"},                               // 385: not used
    {10386, u"File name missing"},                            // 386
    {10387, u"Class name missing"},                           // 387
    {10388, u"Not a Field object"},                           // 388
    {10389, u"Toolbar is already attached to another form"},  // 389
    {10390, u"Toolbar is attached to the application frame"}, // 390
    {10391, u"Not a form"},                                   // 391
    {10392, u"Toolbar is already attached"},                  // 392
    {10393, u"Toolbar is not attached"},                      // 393
    {10394, u"Window no longer exists"},                      // 394
    {10395, u"Internal error in data access"},                // 395: fatal
    {10396, u"Data type mismatch with lookup field"},         // 396
    {10397, u"Lookup field cannot be a memo or binary field"}, // 397
    {10398, u"Exception in external function"},               // 398
    {10399, u"Run-time error"},                               // 399: not used
    {10400, u"Font cannot be rotated"},                       // 400
    {10401, u"View is not editable"},                         // 401

    // ---- Compiler messages: 20000 + index (each at most 100 characters) ---
    // -- Listing words, message prefixes and argument texts (0-29)
    {20000, u"End of LOCATE scope"},                          // 0: LOCATE and CONTINUE: no record found
    {20001, u"n/a"},                                          // 1: DIR: record count of a table that does not show one
    {20002, u"Compiler message 2"},                           // 2: placeholder
    {20003, u"Find not successful"},                          // 3: SEEK and FIND: the key is not in the index
    {20004, u"%s records averaged"},                          // 4: AVERAGE: (count)
    {20005, u"Compiler message 5"},                           // 5: placeholder
    {20006, u"%s records summed"},                            // 6: SUM: (count)
    {20007, u"%s records"},                                   // 7: CALCULATE: (count)
    {20008, u"%s records added"},                             // 8: APPEND FROM ARRAY: (count)
    {20009, u"%s records deleted"},                           // 9: DELETE: (count)
    {20010, u"%s records copied"},                            // 10: COPY TO and SORT: (count)
    {20011, u"Compiler message 11"},                          // 11: placeholder
    {20012, u"%s records recalled"},                          // 12: RECALL: (count)
    {20013, u"%s records replaced"},                          // 13: REPLACE: (count)
    {20014, u"Compiler message 14"},                          // 14: placeholder
    {20015, u"%s records counted"},                          // 15: COUNT: (count)
    {20016, u"%s records joined"},                            // 16: JOIN: (count)
    {20017, u"%s records updated"},                           // 17: UPDATE: (count)
    {20018, u"%s records blanked"},                           // 18: BLANK: (count)
    {20019, u"unknown"},                                      // 19: DIR: record count unknown
    {20020, u"Fatal error: "},                                // 20: prefix, category 5
    {20021, u"Internal fatal error: "},                       // 21: prefix, category 4
    {20022, u"Warning: "},                                    // 22: prefix, category 3
    {20023, u"Compiler message 23"},                          // 23: placeholder
    {20024, u"Compiler message 24"},                          // 24: placeholder
    {20025, u"Compiler message 25"},                          // 25: placeholder
    {20026, u"Compiler message 26"},                          // 26: placeholder
    {20027, u"Master index: "},                               // 27: SET ORDER with SET TALK: the order named after it
    {20028, u"Database is in natural order"},                  // 28: SET ORDER TO 0 with SET TALK
    {20029, u"name"},                                         // 29: argument of error 67 when a name is missing
    // -- Prefixes, captions, day and month names, scope words (30-72)
    {20030, u"Warning: "},                                    // 30: prefix, categories 0 and 1 outside a compile
    {20031, u"Blank"},                                        // 31: month and day name of a blank date
    {20032, u"Sunday"},                                       // 32: day name
    {20033, u"Monday"},                                       // 33: day name
    {20034, u"Tuesday"},                                      // 34: day name
    {20035, u"Wednesday"},                                    // 35: day name
    {20036, u"Thursday"},                                     // 36: day name
    {20037, u"Friday"},                                       // 37: day name
    {20038, u"Saturday"},                                     // 38: day name
    {20039, u"Compiler message 39"},                          // 39: placeholder
    {20040, u"January"},                                      // 40: month name
    {20041, u"February"},                                     // 41: month name
    {20042, u"March"},                                        // 42: month name
    {20043, u"April"},                                        // 43: month name
    {20044, u"May"},                                          // 44: month name
    {20045, u"June"},                                         // 45: month name
    {20046, u"July"},                                         // 46: month name
    {20047, u"August"},                                       // 47: month name
    {20048, u"September"},                                    // 48: month name
    {20049, u"October"},                                      // 49: month name
    {20050, u"November"},                                     // 50: month name
    {20051, u"December"},                                     // 51: month name
    {20052, u"Record = %s"},                                  // 52: LOCATE and CONTINUE: (record number)
    {20053, u"Compiler message 53"},                          // 53: placeholder
    {20054, u"Compiler message 54"},                          // 54: placeholder
    {20055, u"Program Alert"},                                // 55: error message box caption
    {20056, u"Untitled"},                                     // 56: name of an untitled file
    {20057, u"Y"},                                            // 57: the true word (its letter for yes)
    {20058, u"N"},                                            // 58: the false word (its letter for no)
    {20059, u"Pub"},                                          // 59: scope word
    {20060, u"Priv"},                                         // 60: scope word
    {20061, u"Hid"},                                          // 61: scope word
    {20062, u"Compiler message 62"},                          // 62: placeholder
    {20063, u"Compiler message 63"},                          // 63: placeholder
    {20064, u"%-11.11s%-3s %-4s"},                              // 64: name column: (name cut to 11, tail, scope word)
    {20065, u"root"},                                         // 65: name of a new root menu
    {20066, u" CR"},                                          // 66: the credit mark of numbers
    {20067, u" DB"},                                          // 67: the debit mark of numbers
    {20068, u"AM"},                                           // 68: morning designator
    {20069, u"PM"},                                           // 69: afternoon designator
    {20070, u"VORN"},                                         // 70: the main frame's caption and the start-up error box's title
    {20071, u"Compiler message 71"},                          // 71: placeholder
    {20072, u"Parameter"},                                    // 72: name of an unnamed procedure parameter
    // -- Unused (73-128)
    {20073, u"it cannot be reached"},                         // 73: warning 200 after a RETURN or ENDCLASS outside every block
    {20074, u"it is in a routine with the name of a built-in function"}, // 74: warning 200
    {20075, u"Compiler message 75"},                          // 75: placeholder
    {20076, u"Compiler message 76"},                          // 76: placeholder
    {20077, u"Compiler message 77"},                          // 77: placeholder
    {20078, u"Compiler message 78"},                          // 78: placeholder
    {20079, u"Compiler message 79"},                          // 79: placeholder
    {20080, u"Compiler message 80"},                          // 80: placeholder
    {20081, u"Compiler message 81"},                          // 81: placeholder
    {20082, u"Compiler message 82"},                          // 82: placeholder
    {20083, u"Compiler message 83"},                          // 83: placeholder
    {20084, u"Compiler message 84"},                          // 84: placeholder
    {20085, u"Compiler message 85"},                          // 85: placeholder
    {20086, u"Compiler message 86"},                          // 86: placeholder
    {20087, u"Compiler message 87"},                          // 87: placeholder
    {20088, u"Compiler message 88"},                          // 88: placeholder
    {20089, u"Compiler message 89"},                          // 89: placeholder
    {20090, u"Compiler message 90"},                          // 90: placeholder
    {20091, u"Compiler message 91"},                          // 91: placeholder
    {20092, u"Compiler message 92"},                          // 92: placeholder
    {20093, u"Compiler message 93"},                          // 93: placeholder
    {20094, u"Compiler message 94"},                          // 94: placeholder
    {20095, u"Compiler message 95"},                          // 95: placeholder
    {20096, u"Compiler message 96"},                          // 96: placeholder
    {20097, u"Compiler message 97"},                          // 97: placeholder
    {20098, u"Compiler message 98"},                          // 98: placeholder
    {20099, u"Compiler message 99"},                          // 99: placeholder
    {20100, u"Compiler message 100"},                         // 100: placeholder
    {20101, u"Compiler message 101"},                         // 101: placeholder
    {20102, u"Compiler message 102"},                         // 102: placeholder
    {20103, u"Compiler message 103"},                         // 103: placeholder
    {20104, u"Compiler message 104"},                         // 104: placeholder
    {20105, u"Compiler message 105"},                         // 105: placeholder
    {20106, u"Compiler message 106"},                         // 106: placeholder
    {20107, u"Compiler message 107"},                         // 107: placeholder
    {20108, u"Compiler message 108"},                         // 108: placeholder
    {20109, u"Compiler message 109"},                         // 109: placeholder
    {20110, u"Compiler message 110"},                         // 110: placeholder
    {20111, u"Compiler message 111"},                         // 111: placeholder
    {20112, u"Compiler message 112"},                         // 112: placeholder
    {20113, u"Compiler message 113"},                         // 113: placeholder
    {20114, u"Compiler message 114"},                         // 114: placeholder
    {20115, u"Compiler message 115"},                         // 115: placeholder
    {20116, u"Compiler message 116"},                         // 116: placeholder
    {20117, u"Compiler message 117"},                         // 117: placeholder
    {20118, u"Compiler message 118"},                         // 118: placeholder
    {20119, u"Compiler message 119"},                         // 119: placeholder
    {20120, u"Compiler message 120"},                         // 120: placeholder
    {20121, u"Compiler message 121"},                         // 121: placeholder
    {20122, u"Compiler message 122"},                         // 122: placeholder
    {20123, u"Compiler message 123"},                         // 123: placeholder
    {20124, u"Compiler message 124"},                         // 124: placeholder
    {20125, u"Compiler message 125"},                         // 125: placeholder
    {20126, u"Compiler message 126"},                         // 126: placeholder
    {20127, u"Compiler message 127"},                         // 127: placeholder
    {20128, u"Compiler message 128"},                         // 128: placeholder
    // -- Kind names (129-161)
    {20129, u"floating number"},                              // 129: kind name
    {20130, u"numeric"},                                      // 130: kind name
    {20131, u"character"},                                    // 131: kind name
    {20132, u"logical"},                                      // 132: kind name
    {20133, u"date"},                                         // 133: kind name
    {20134, u"array"},                                        // 134: kind name
    {20135, u"memo"},                                         // 135: kind name
    {20136, u"object"},                                       // 136: kind name
    {20137, u"function pointer"},                             // 137: kind name
    {20138, u"bookmark"},                                     // 138: kind name
    {20139, u"code block"},                                   // 139: kind name
    {20140, u"OLE"},                                          // 140: field kind label
    {20141, u"binary"},                                       // 141: field kind label
    {20142, u"undefined"},                                    // 142: kind name
    {20143, u"Compiler message 143"},                         // 143: placeholder
    {20144, u"Compiler message 144"},                         // 144: placeholder
    {20145, u"Compiler message 145"},                         // 145: placeholder
    {20146, u"Compiler message 146"},                         // 146: placeholder
    {20147, u"Compiler message 147"},                         // 147: placeholder
    {20148, u"Compiler message 148"},                         // 148: placeholder
    {20149, u"time"},                                         // 149: kind name
    {20150, u"date-time"},                                    // 150: kind name
    {20151, u"Compiler message 151"},                         // 151: placeholder
    {20152, u"Compiler message 152"},                         // 152: placeholder
    {20153, u"Compiler message 153"},                         // 153: placeholder
    {20154, u"Compiler message 154"},                         // 154: placeholder
    {20155, u"Compiler message 155"},                         // 155: placeholder
    {20156, u"Compiler message 156"},                         // 156: placeholder
    {20157, u"associative array"},                            // 157: kind name of an associative array object
    {20158, u"integer"},                                      // 158: kind name
    {20159, u"logical"},                                      // 159: kind name of the type list
    {20160, u"null"},                                         // 160: null keyword
    {20161, u"Compiler message 161"},                         // 161: placeholder
    // -- Month names, second set (162-173)
    {20162, u"January"},                                      // 162: month name, second set
    {20163, u"February"},                                     // 163: month name, second set
    {20164, u"March"},                                        // 164: month name, second set
    {20165, u"April"},                                        // 165: month name, second set
    {20166, u"May"},                                          // 166: month name, second set
    {20167, u"June"},                                         // 167: month name, second set
    {20168, u"July"},                                         // 168: month name, second set
    {20169, u"August"},                                       // 169: month name, second set
    {20170, u"September"},                                    // 170: month name, second set
    {20171, u"October"},                                      // 171: month name, second set
    {20172, u"November"},                                     // 172: month name, second set
    {20173, u"December"},                                     // 173: month name, second set

    // ---- Status, progress and question texts ---------------------------
    // -- Interpreter status and questions
    {20503, u"Locked by %s. Waiting for the lock to be released..."}, // lock retry: (holder)
    {20504, u"Record %d of %s is locked by %s. Waiting..."},  // lock retry: (record, table, holder)
    {20505, u"%s is locked by %s. Waiting..."},               // lock retry: (table, holder)
    {20506, u"Warning, line %d: "},                           // prefix of a warning while compiling: (line)
    {20507, u"%s uses another language driver with the same code page."}, // table open: (file name)
    {20510, u"%s could not be read."},                       // a file's text did not load into an editor: (file name)
    {20511, u"%s could not be saved."},                       // an editor's text could not be written: (file name)
    {20513, u"The selection is too large to copy. Select fewer rows or columns."}, // output window copy
    {20515, u"Press any key to continue..."},                 // default WAIT prompt
    {20516, u"User Memory Variables"},                        // DISPLAY MEMORY heading
    {20517, u"System Memory Variables"},                      // DISPLAY MEMORY heading
    {20518, u"%d variables defined, %d bytes used"},          // (count, bytes)
    {20519, u"%d variables available, %d bytes available"},   // (count, bytes)
    {20520, u"%d system variables defined"},                  // (count)
    {20521, u"Numeric overflow (data was lost)"},               // a number too wide for its field
    {20522, u"%s?"},                                           // ZAP question: (file name)
    {20523, u"Table level:         %s"},                       // DISPLAY STRUCTURE: (level)
    {20524, u"Structure for table: %s"},                       // DISPLAY STRUCTURE: (file name)
    {20525, u"Table type:          %s"},                       // DISPLAY STRUCTURE: (type name)
    {20526, u"Number of records:   %d"},                       // DISPLAY STRUCTURE: (count)
    {20527, u"Last update:         %s"},                       // DISPLAY STRUCTURE: (date)
    {20528, u"Field Field Name                        Type              Width    Dec   Index"},  // column heading
    {20529, u"** Total **                                                %5d"},                 // (record size)
    {20530, u"Zap "},                                          // ZAP question, before the file name
    {20533, u"%s already exists. Overwrite it?"},             // (quoted file name)
    {20534, u"%s already exists. Replace it?"},               // (quoted file name)
    {20535, u"Confirm File Replace"},                         // caption
    {20536, u"%d bytes copied"},                              // COPY FILE progress: (bytes so far)
    {20537, u"%s%% done"},                                    // progress line of a long operation: (percentage)
    {20538, u"File %s does not exist."},                      // delete: (file name)
    {20539, u"Program Interrupted"},                          // caption of the error panel, interruption
    {20540, u"Program Alert"},                                // caption of the error panel, error
    {20541, u"%s deleted"},                                   // progress line: (file name)
    {20542, u"%s renamed"},                                   // progress line: (old name)
    {20543, u"%d variables released"},                        // RELEASE AUTOMEM: (count)
    {20544, u"%d variables initialized"},                     // STORE AUTOMEM, CLEAR AUTOMEM: (count)
    {20545, u"%s bytes in %d files"},                         // DIR summary: (total text, count)
    {20546, u"%s bytes in %d file"},                          // DIR summary: (total text, count)
    {20547, u"%s bytes total on drive"},                      // DIR: (disk size text)
    {20548, u"%s bytes remaining on drive"},                  // DIR: (free bytes text)
    {20549, u"Interrupted"},                                  // status line, interrupt at the command level
    {20550, u"Program interrupted. Cancel the program?"},     // interrupt while a program runs
    {20551, u"Program interrupted"},                          // interrupt while a program runs
    {20552, u" (work areas count from 1; SELECT (SELECT()) selects the next free one)"},  // after error 157's 0
    {20553, u"Program suspended. Type RESUME to go on, or CANCEL to end it."},  // SUSPEND: the environment comes back
    {20554, u"Label Sample"},                                 // caption
    {20555, u"Do more samples?"},                             // label sample question
    {20556, u" (this program holds it open exclusively)"},  // after error 231's table: opened EXCLUSIVE here
    {20557, u" (this program holds it open; close it before opening it exclusively)"},  // after error 231's table
    {20558, u"(USE ... EXCLUSIVE or SET EXCLUSIVE ON opens the table alone; [CommandSettings] Network=OFF in VORN.INI makes every USE exclusive)"},  // after error 110's report on the terminal
    {20559, u"ON or OFF"},                                    // argument of error 67
    {20560, u"Type EXIT to return."},                         // DOS command
    {20561, u"*** Total ***"},                                // report grand totals
    {20562, u"** Subtotal **"},                               // report group totals
    {20563, u"* Subsubtotal *"},                              // report subgroup totals
    {20564, u"Page No. %d"},                                  // report page heading: (page number)
    {20565, u"Record#"},                                       // DISPLAY/LIST heading of the record-number column
    {20566, u"NEXTKEY() needs a key number of 1 or more"},  // argument of error 158 from NEXTKEY()
    {20567, u"negative base with a fractional exponent"},     // argument of error 164
    {20568, u"negative or zero value"},                       // argument of error 158
    {20569, u"start position"},                               // argument of error 164
    {20570, u"Invalid input"},                                // a control's valid check refused its value (validErrorMsg empty)
    {20571, u"Invalid year"},                                 // date entry
    {20572, u"Invalid month"},                                // date entry
    {20573, u"Invalid day"},                                  // date entry
    {20574, u"Save changes to %s?"},                          // (quoted display name)
    {20575, u"Save Changes"},                                 // caption
    {20576, u"Compile"},                                      // caption of the interrupt question
    {20577, u"This command cannot run while another one waits to run."}, // the command executor's refusal
    {20578, u"Stop compiling?"},                              // interrupt question
    {20579, u"The program file was not reloaded."},           // editing a program file
    {20580, u"%s could not be reloaded. Try again?"},         // editing a program file: (file name)
    {20581, u"Another user changed this record. Its values now are shown."}, // a data-linked control began an edit of a row changed since it was read
    {20582, u"VORN Agent %s"},                                // the main frame's caption of a web-server agent: (pipe number + 1)
    {20583, u"%s b%s %s"},                                    // VERSION(1): (version, build, build date)
    {20584, u"Compiling %s"},                                 // editing a program file: (compiled file name)
    {20585, u"Choose Table"},                                 // file prompt title: a command needs a table
    {20586, u"Choose File"},                                  // file prompt title
    {20587, u"A transaction is still open. Commit it (Yes), roll it back (No), or keep it and stay (Cancel)?"}, // closing a form whose own data session holds a transaction
    {20588, u"Choose Target File"},                           // file prompt title
    {20589, u"Choose Source File"},                           // file prompt title
    {20590, u"Choose Report"},                                // file prompt title
    {20591, u"Choose Label"},                                 // file prompt title
    {20592, u"Choose Query"},                                 // file prompt title
    {20594, u"Modify Form"},                                  // name dialog title of MODIFY FORM
    {20595, u"Open File"},                                    // file dialog title (open)
    {20596, u"Choose View"},                                  // file prompt title
    {20597, u"Choose Help File"},                             // file prompt title
    {20598, u"Open Table"},                                   // file prompt title: USE
    {20599, u" (a function that names a work area stands in parentheses: (SELECT()))"},  // after error 178's name
    {20600, u"Save View As"},                                 // file prompt title
    {20601, u"Save File As"},                                 // file dialog title (save)
    {20604, u"Modify Menu"},                                  // menu designer: open dialog title (menu bar)
    {20605, u"Modify Popup"},                                 // menu designer: open dialog title (popup)
    {20606, u"No help file is set (SET HELP TO)."},            // HELP without a help file
    {20608, u"Help is not available."},                       // status line: no help engine
    {20609, u"VORN 1.0"},                                     // VERSION(): the product version
    {20610, u"1 warning, %d errors"},                         // compile log summary: (errors)
    {20611, u"%d warnings, 1 error"},                         // compile log summary: (warnings)
    {20612, u"%d warnings, %d errors"},                       // compile log summary: (warnings, errors)
    {20613, u"1 warning, 1 error"},                           // compile log summary
    {20614, u"Error in line %d: "},                           // compile log: (line)
    {20615, u"Warning in line %d: "},                         // compile log: (line)
    {20616, u"Log On"},                                       // caption of the table-security log-on
    {20617, u"CONTENTS"},                                     // HELP topic when none is given
    {20618, u"%s uses a language driver with another code page."}, // table open: (file name)
    {20619, u"%s (the file is missing)"},                      // argument of error 337: (index file name)
    {20620, u"Desktop"},                          // colour area description
    {20621, u"Application workspace"},            // colour area description
    {20622, u"Window background"},                // colour area description
    {20623, u"Window text"},                      // colour area description
    {20624, u"Menu bar"},                         // colour area description
    {20625, u"Menu text"},                        // colour area description
    {20626, u"Active title bar"},                 // colour area description
    {20627, u"Inactive title bar"},               // colour area description
    {20628, u"Active title bar text"},            // colour area description
    {20629, u"Inactive title bar text"},          // colour area description
    {20630, u"Active window border"},             // colour area description
    {20631, u"Inactive window border"},           // colour area description
    {20632, u"Window frame"},                     // colour area description
    {20633, u"Scroll bar"},                       // colour area description
    {20634, u"Button face"},                      // colour area description
    {20635, u"Button shadow"},                    // colour area description
    {20636, u"Button text"},                      // colour area description
    {20637, u"Button highlight"},                 // colour area description
    {20638, u"Disabled text"},                    // colour area description
    {20639, u"Selected items"},                   // colour area description
    {20640, u"Selected item text"},               // colour area description
    {20641, u"Tooltip background"},               // colour area description
    {20642, u"Tooltip text"},                     // colour area description
    {20660, u"Choose SQL File"},                              // file prompt title
    {20661, u"Create Menu"},                                  // menu designer: save dialog title (menu bar)
    {20662, u"Create Popup"},                                 // menu designer: save dialog title (popup)
    {20663, u"Create Report"},                                // report designer: file dialog title (create)
    {20664, u"Create Label"},                                 // label designer: file dialog title (create)
    {20665, u"Create Form"},                                  // name dialog title of CREATE FORM
    {20677, u"Invalid hour"},                                 // time entry (20676 + the time parser's fault 1)
    {20678, u"Invalid minute"},                               // time entry (fault 2)
    {20679, u"Invalid second"},                               // time entry (fault 3)
    {20690, u"%s is not used: it or its folder is not the user's own, or others may write to it"}, // start-up warning: (settings file)
    {20691, u"Changes to %s could not be written: they are kept in %s"}, // a table's close: (table, the file holding them)
    // -- file kind labels (the kind in file-dialog filters)
    {22200, u"Project"},
    {22210, u"Form"},
    {22211, u"Compiled form"},
    {22212, u"Custom form"},
    {22213, u"Compiled custom form"},
    {22214, u"Menu"},
    {22215, u"Compiled menu"},
    {22216, u"Popup menu"},
    {22217, u"Compiled popup menu"},
    {22220, u"Report"},
    {22221, u"Compiled report"},
    {22222, u"Custom report"},
    {22223, u"Compiled custom report"},
    {22224, u"Outside report"},
    {22225, u"Character report"},
    {22226, u"Compiled character report"},
    {22227, u"Character report"},
    {22230, u"Labels file"},
    {22231, u"Compiled labels file"},
    {22232, u"Outside labels"},
    {22233, u"Character labels"},
    {22234, u"Compiled character labels"},
    {22235, u"Character labels"},
    {22240, u"Program source"},
    {22241, u"Compiled program"},
    {22246, u"Setup script"},
    {22250, u"HyperText Markup Language"},
    {22251, u"HyperText Markup Language"},
    {22252, u"Server-side include HTML"},
    {22253, u"Active script page"},
    {22260, u"DBF table"},
    {22261, u"DB table"},
    {22270, u"SQL query"},
    {22271, u"Query builder query"},
    {22272, u"Query by example"},
    {22273, u"Compiled query by example"},
    {22274, u"View"},
    {22275, u"Filter"},
    {22280, u"Data module"},
    {22281, u"Compiled data module"},
    {22282, u"Custom data module"},
    {22283, u"Compiled custom data module"},
    {22290, u"Bitmap"},
    {22291, u"Icon"},
    {22292, u"GIF (Graphics Interchange Format)"},
    {22293, u"JPG (Joint Photographic Experts Group)"},
    {22294, u"JPEG (Joint Photographic Experts Group)"},
    {22295, u"JPE (Joint Photographic Experts Group)"},
    {22296, u"XBM (X Bitmap Format)"},
    {22297, u"TIF (Tag Image File Format)"},
    {22298, u"TIFF (Tag Image File Format)"},
    {22299, u"WMF (Windows Metafile)"},
    {22300, u"Enhanced Windows Metafile"},
    {22301, u"PCX image"},
    {22302, u"EPS image"},
    {22303, u"PNG (Portable Network Graphic)"},
    {22310, u"Custom component"},
    {22311, u"Compiled custom component"},
    {22320, u"Include"},
    {22330, u"Dynamic link library"},
    {22331, u"Executable"},
    {22332, u"Batch"},
    {22333, u"Commands"},
    {22340, u"Sound"},
    {22341, u"Text"},
    {22345, u"Component control"},
    {22346, u"Outside control"},
    {22350, u"Internet shortcut"},
    {22351, u"Java source"},
    {22355, u"Catalog"},
    {22360, u"Memo"},
    {22361, u"Index"},
    {22362, u"Multiple index"},
    {22363, u"Table backup"},
    {22364, u"Memo backup"},
    {22365, u"Multiple index backup"},
    {22370, u"Memory variables"},
    {22375, u"Spreadsheet (.wb1)"},
    {22376, u"Spreadsheet (.wk1)"},
    {22380, u"Print"},
    {22381, u"Print form"},
    {22385, u"Cover"},
    {22386, u"Response file"},
    {22390, u"Help format"},
    {22395, u"Original copy"},
    {22396, u"Print file"},
    {22400, u"Standard delimited text"},
    {22401, u"System data format text"},
    {22411, u"All files"},
    // -- file kind categories
    {22500, u"Projects"},
    {22510, u"Forms"},
    {22511, u"Custom forms"},
    {22512, u"Menus"},
    {22513, u"Popups"},
    {22525, u"Reports"},
    {22526, u"Custom reports"},
    {22527, u"Labels"},
    {22530, u"Programs"},
    {22531, u"HTML"},
    {22535, u"Tables"},
    {22536, u"SQL"},
    {22540, u"Data modules"},
    {22541, u"Custom data modules"},
    {22545, u"Images"},
    {22550, u"Custom components"},
    {22551, u"Include"},
    {22552, u"Executable"},
    {22553, u"Sound"},
    {22554, u"Text"},
    {22560, u"All"},
    {22599, u"Other"},
    // -- Error prefix and argument texts
    {30001, u"Position"},                                      // status bar indicators: their texts until a window gives its own
    {30002, u"Field"},
    {30003, u"Ins"},
    {30004, u"Design"},
    {30006, u"Object"},
    {30007, u"Size"},
    {30008, u"Menu"},
    {30009, u"Line 1, Col 1"},
    {30011, u"Record"},
    {30012, u"State"},
    {30013, u"Table"},
    {30014, u"Form"},
    {30018, u"%s, %s  %s x %s"},                              // design window status: top, left, height, width of the selection
    {30019, u"Field %d of %d"},                                // the table designer's status pane (row, field count)
    {30020, u"Ins"},                                           // status bar: insert mode on
    {30021, u"Ovr"},                                           // status bar: insert mode off
    {30022, u"Tab %s"},                                       // design window status: the selected control's tab position
    {30023, u"Page %s"},                                      // design window status: the page number
    {30024, u"Level %d, item %d"},                            // menu designer status: (level, position in its list)
    {30025, u"Line %d, Col %d"},                              // source editor status: (cursor line, column)
    {30027, u"Rec %s/%s"},                                     // status bar: (record, count)
    {30028, u"Rec %s"},                                        // status bar: (record) of a set too large to count
    {30029, u"Beginning of %s"},                               // status bar: (count)
    {30030, u"Beginning"},                                     // status bar: of a set too large to count
    {30031, u"End of %s"},                                     // status bar: (count)
    {30032, u"End"},                                           // status bar: of a set too large to count
    {30033, u"Pending"},                                       // status bar: a new record not saved yet
    {30034, u"Exclusive"},                                     // status bar: table open exclusively
    {30035, u"Table locked"},                                  // status bar
    {30036, u"Read only"},                                     // status bar
    {30037, u"Record locked"},                                 // status bar
    {30040, u"Browse"},                                       // rowset state pane
    {30041, u"Edit"},                                         // rowset state pane
    {30042, u"Append"},                                       // rowset state pane
    {30043, u"Locate"},                                       // rowset state pane
    {30044, u"Filter"},                                       // rowset state pane
    {30045, u"End of set"},                                   // rowset state pane
    {30050, u""},                                             // default error prefix of SET ERROR TO: empty
    {30052, u"negative or zero value"},                       // argument of 164 (LOG), 158 (ARGVECTOR) and 192 (a font size)
    {30055, u"Language driver %s cannot be loaded."},         // (driver name)
    {30056, u"The application file is damaged or unreadable."},  // the runtime: the application archive cannot be opened
    {30059, u"a value of 0 or more"},                         // argument of error 192 for a negative text spacing
    {30061, u"Font"},                                         // title of the font property builder
    {30062, u"&Edit"},                                        // error panel: button 105 for an interruption
    {30063, u"constructor name"},                             // argument of error 67
    {30064, u"Color"},
    {30066, u"Sample"},                                       // the colour builder's sample text
    {30069, u"The table's records are longer than the text file's records (%s bytes): nothing is appended"},  // APPEND FROM text FOR
    {30071, u"TZWINUS0"},                                     // language driver when the database engine is not started
    {30072, u"Top of file"},                                  // the outline tree's first node
    {30073, u"Objects"},                                      // the outline tree's group of a class's objects
    {30074, u"Methods"},                                      // the outline tree's group of a class's methods
    {30075, u"End of file"},                                  // the outline tree's last node
    {30081, u"Array"},                                // dataSource builder: kind ARRAY
    {30082, u"File"},                                 // dataLink builder: kind FILE
    {30083, u"Field"},                                // dataSource builder: kind FIELD
    {30084, u"Structure"},                            // dataSource builder: kind STRUCTURE
    {30085, u"Tables"},                               // dataSource builder: kind TABLES
    {30086, u"Resource"},                             // picture builder: kind resource
    {30087, u"File"},                                 // dataSource builder: kind FILE
    {30088, u"Binary field"},                         // picture builder: kind binary field
    {30089, u"(Calculated fields)"},                  // field picker: the fields of no table
    {30090, u"Fields shown: %s"},                     // field picker: (the filter's name)
    {30091, u"all"},                                  // field filter 0
    {30092, u"numeric"},                              // field filter 1
    {30093, u"logical"},                              // field filter 2
    {30095, u"binary"},                               // field filter 4
    {30096, u"OLE"},                                  // field filter 5
    {30097, u"character or numeric"},                 // field filter 6
    {30098, u"character or memo"},                    // field filter 7
    {30099, u"numeric or date"},                      // field filter 8
    {30100, u"Name"},                                 // names and values list: the name column
    {30101, u"Value"},                                // names and values list: the value column
    {30102, u"character, numeric, date or logical"},  // field filter 10
    {30105, u"Name"},                                          // manage-indexes list: the name column
    {30106, u"Key"},                                           // manage-indexes list: the key column
    {30113, u"Table Constraints"},                    // the constraints list's title
    {30114, u"Constraint"},                           // one constraint's title
    {30115, u"Custom Property"},                      // one custom property's title
    {30116, u"Please type the parameter's name."},    // a parameter without name
    {30117, u"Please type the parameter's value."},   // a parameter without value
    {30118, u"Name"},                                 // parameters list: the name column
    {30119, u"Value"},                                // parameters list: the value column
    {30150, u"Memory is too short to show all files of this type; some are not shown."},  // the navigator's list was cut
    // -- State of memo and blob fields in record listings
    {30468, u"MEMO"},                                         // a memo field that holds text
    {30472, u"memo"},                                         // an empty memo field
    {30500, u"OLE"},                                          // an OLE field that holds an object
    {30504, u"ole"},                                          // an empty OLE field
    {30508, u"BINARY"},                                       // a binary field that holds data
    {30512, u"binary"},                                       // an empty binary field
    // -- Coverage listing
    {31001, u"Total: %d of %d blocks executed"},              // (executed, all)
    {31002, u"%d of %d blocks executed"},                     // (executed, all)
    {31003, u"Total: %6.2f%% covered"},                       // (percentage)
    {31004, u"%6.2f%% covered"},                              // (percentage)
    {31005, u"Block %4d  lines %5d-%-5d  executed %d times"}, // (block, first line, last line, count)
    {31006, u"Block %4d  lines %5d-%-5d  executed %d/%d times"}, // (block, first line, last line, count, second count)
    // -- Executable string table
    {31070, u"Built with VORN"},                              // executable string table
    // -- DISPLAY STATUS
    {31101, u"Currently Selected Table:"},                    // label
    {31102, u"Table in Work Area %3d: %s  Alias: %s"},        // (area, table, alias)
    {31103, u"    Language driver: %s"},                      // (driver name)
    {31104, u"    Production index file: %s"},                // (file)
    {31105, u"    Index file: %s"},                           // (file)
    {31106, u"        Master index TAG: %s  Key: "},          // (tag)
    {31107, u"        Master index: %s  Key: "},              // (file)
    {31108, u"        Index TAG: %s  Key: "},                 // (tag)
    {31109, u"        Index: %s  Key: "},                     // (file)
    {31110, u"(Descending)"},                                 // label
    {31111, u"(Unique)"},                                     // label
    {31112, u"FOR "},                                         // label, before the FOR expression
    {31113, u"    Related into: %s"},                         // (target work area)
    {31114, u"    Relation: %s"},                             // (expression)
    {31115, u"    Filter: %s"},                               // (expression)
    {31116, u"    Table level: %d %s"},                       // (number, text)
    {31117, u"(Read only)"},                                  // label
    {31118, u"    Lock list:"},                               // label
    {31119, u"Table locked"},                                 // label
    {31120, u"Table locked exclusively"},                     // label
    {31121, u"Records locked:"},                              // label
    {31122, u"(Primary)"},                                    // label
    {31123, u"Alternate file: %s"},                           // (file)
    {31124, u"Procedure file: %s"},                           // (file)
    {31125, u"Additive procedure file: %s"},                  // (file)
    {31126, u"Additive procedure files: %s"},                 // (first file)
    {31127, u"                           %s"},                // (further file)
    {31128, u"Search path: %s"},                              // (path)
    {31129, u"Default directory: %s"},                        // (directory)
    {31130, u"Current work area = %d"},                       // (area)
    {31131, u"Print destination: %s"},                        // (printer)
    {31132, u"Language drivers: %s, %s"},                     // (two driver names)
    {31133, u"Character set: %s"},                            // (name)
    {31134, u"Default table type: %s"},                       // (type name)
    {31135, u"Margin = %d"},                                  // (value)
    {31136, u"Decimals = %d"},                                // (value)
    {31137, u"Memowidth = %d"},                               // (value)
    {31139, u"Typeahead = %d"},                               // (value)
    {31140, u"Odometer = %d"},                                // (value)
    {31141, u"Refresh = %d"},                                 // (value)
    {31142, u"Reprocess = %d"},                               // (value)
    {31143, u"ON KEY %s"},                                    // (command or empty)
    {31144, u"    %-12s %s"},                                 // (key label, command)
    {31145, u"ON ESCAPE %s"},                                 // (command)
    {31146, u"ON ERROR %s"},                                  // (command)
    {31148, u"ON NETERROR %s"},                               // (command)
    {31149, u"ON READERROR %s"},                              // (command)
    {31150, u"%-15s%-9s"},                                    // switch cell, 24 characters: (keyword, value)
    {31151, u"ON"},                                           // label
    {31152, u"OFF"},                                          // label
    {31153, u"LEFT"},                                         // label
    {31154, u"RIGHT"},                                        // label
    {31155, u"Current directory: %s"},                        // (directory)
    {31156, u"(Ascending)"},                                  // label
    // -- Fonts, argument texts and window titles
    {31210, u"bold"},                                         // font text style keyword
    {31211, u"italic"},                                       // font text style keyword
    {31212, u"strikeout"},                                    // font text style keyword
    {31213, u"underline"},                                    // font text style keyword
    {31214, u"DejaVu Sans"},                                  // stock interface font face
    {31215, u"DejaVu Sans"},                                  // design ruler font face
    {31217, u"Courier New"},                                  // the face printer fonts are looked for by
    {31219, u"DejaVu Sans"},                                  // application font face
    {31220, u"DejaVu Sans"},                                  // control font face
    {31221, u""},                                             // printer font face: none, the default faces print as they show
    {31224, u"10"},                                           // application font size, points
    {31225, u"10"},                                           // control font size, points
    {31226, u"VORN"},                                         // client name given to the database engine at start
    {31230, u"Generate Records"},                             // title of GENERATE's count prompt
    {31231, u"Number of records:"},                           // its prompt
    {31234, u"Go to Line"},                                   // title of the editor's go-to-line dialog
    {31235, u"Line number:"},                                 // its prompt
    {31236, u"Go to Field"},                                   // title of the table designer's go-to-field prompt
    {31237, u"Field number:"},                                 // its prompt
    {31238, u"Page number (0-255):"},                         // the page number dialog's prompt
    {31239, u"Page Number"},                                  // the page number dialog's title
    {31254, u"character or numeric"},                         // argument of error 163 for STYLE
    {31255, u"VORN"},                                         // the document title of printer output
    {31258, u"Command"},                                      // the command window's title and its input pane's
    {31259, u"Results"},                                      // the command window's results pane
    {31260, u"Navigator"},                                    // the navigator window's caption
    {31261, u"Field Palette"},                                // caption of the designers' field palettes
    {31263, u"Component Palette"},                            // caption of the designers' component palettes
    {31265, u"Standard"},                                     // caption of the standard tool bar
    {31266, u"All"},                                          // the navigator's tab of all files
    {31267, u"Table"},                                        // navigator type name: tables
    {31269, u"Tables"},                                       // navigator tab label: tables
    {31270, u"Tables"},                                       // navigator caption: tables
    {31271, u"SQL Query"},                                    // navigator type name: SQL queries
    {31272, u"SQL"},                                          // navigator tab label: SQL queries
    {31273, u"SQL Queries"},                                  // navigator caption: SQL queries
    {31274, u"Form"},                                         // navigator type name: forms
    {31275, u"Forms"},                                        // navigator tab label: forms
    {31276, u"Forms"},                                        // navigator caption: forms
    {31277, u"Report"},                                       // navigator type name: reports
    {31278, u"Reports"},                                      // navigator tab label: reports
    {31279, u"Reports"},                                      // navigator caption: reports
    {31283, u"Command - running %s"},                         // command window title: (program)
    {31284, u"Programs"},                                     // navigator tab label: programs
    {31285, u"Programs"},                                     // navigator caption: programs
    {31286, u"Image"},                                        // navigator type name: images
    {31287, u"Images"},                                       // navigator tab label: images
    {31288, u"Images"},                                       // navigator caption: images
    {31289, u"Program"},                                      // navigator type name: programs
    {31292, u"Project"},                                      // navigator type name: projects
    {31293, u"Projects"},                                     // navigator tab label: projects
    {31294, u"Projects"},                                     // navigator caption: projects
    {31297, u"Other"},                                        // navigator type name, tab and caption: other files
    {31300, u"Data Module"},                                  // navigator type name: data modules
    {31301, u"Modules"},                                      // navigator tab label: data modules
    {31302, u"Data Modules"},                                 // navigator caption: data modules
    {31303, u"Tazra and Cantrix"},                            // the engine's own table kinds
    {31305, u"&Look in:"},                                    // navigator label of the current folder
    {31306, u"&Also look in:"},                               // navigator label of the further folders
    {31311, u"Table Designer"},                                // the table designer's title and questions
    {31312, u"Save Table"},                                    // title of the table designer's save dialog
    {31313, u"add fields only"},                               // the table designer's status: only new fields may be edited
    {31315, u"read only"},                                     // the table designer's status: nothing may be changed
    {31316, u"the table is protected"},                        // a reason the table is read only
    {31317, u"the table is in use elsewhere"},                 // a reason the table is read only
    {31318, u"the table is on a read-only drive"},             // a reason the table is read only
    {31324, u"Type the field's name"},                         // status text of the name cell
    {31325, u"Choose the field's type"},                       // status text of the type cell
    {31326, u"Type the field's width"},                        // status text of the width cell
    {31328, u"Type the number of decimal places"},             // status text of the decimals cell
    {31329, u"Choose whether the field has an index of its own"}, // status text of the index cell
    {31330, u"A field must have a name."},                     // an empty field name
    {31331, u"Another field is already named %s."},            // (name)
    {31332, u"The field name %s is too long for this table type."}, // (name)
    {31333, u"%s cannot be used as a field name."},            // (name)
    {31334, u"The width cannot be set."},                      // a width the structure refused
    {31335, u"The characters %s cannot be used in a field name: %s"}, // (refused characters, name)
    {31336, u"The width of a %s field must lie between %d and %d."}, // (type, minimum, maximum)
    {31337, u"The width must lie between %d and %d (%d places for the point and the sign)."}, // (minimum, maximum, allowance)
    {31338, u"The decimal places cannot be set."},             // decimals the structure refused
    {31339, u"The decimal places must lie between 0 and %d."}, // (maximum)
    {31340, u"The decimal places must lie between 0 and %d (%d places for the point and the sign in a width of %d)."}, // (maximum, allowance, width)
    {31341, u"OLE Object"},                                   // a value viewer's title: an OLE field
    {31350, u"Form"},                                         // design window caption: a form
    {31351, u"Custom Form"},                                  // design window caption: a custom form
    {31352, u"Data Module"},                                  // design window caption: a data module
    {31353, u"Custom Data Module"},                           // design window caption: a custom data module
    {31355, u"Save Form"},                                    // save-as title: form
    {31356, u"Save Custom Form"},                             // save-as title: custom form
    {31357, u"Save Data Module"},                             // save-as title: data module
    {31358, u"Source Aliases"},                               // desktop properties: tab 5
    {31359, u"Save Custom Data Module"},                      // save-as title: custom data module
    {31360, u"%s is already in this file.\nDo you want to replace it?"}, // (class name) writing a class into a class file
    {31361, u"Replace Class"},                                // caption of that question
    {31362, u"A locked control cannot be deleted."},          // the designer's delete met a locked control
    {31371, u"The database engine could not be started."},    // engine start failed without a message
    {31372, u"Database Engine Configuration Error"},          // caption: engine start failed (configuration)
    {31373, u"Database Engine Error"},                        // caption: engine start failed
    {31376, u"Country"},                                      // desktop properties: tab 0
    {31377, u"Table"},                                        // desktop properties: tab 1
    {31378, u"Data Entry"},                                   // desktop properties: tab 2
    {31379, u"Files"},                                        // desktop properties: tab 3
    {31380, u"Application"},                                  // desktop properties: tab 4
    {31381, u"Programming"},                                  // desktop properties: tab 6
    {31410, u"&Undo Paste"},                                  // the design window's undo item: a paste
    {31411, u"&Undo Create"},                                 // a control placed
    {31412, u"&Undo Move Controls"},                          // several moved
    {31413, u"&Undo Move Control"},                           // one moved
    {31414, u"&Undo Size Controls"},                          // several sized
    {31415, u"&Undo Size Control"},                           // one sized
    {31416, u"&Undo Align Controls"},                         // several aligned
    {31417, u"&Undo Align Control"},                          // one aligned
    {31418, u"&Undo Spacing"},                                // spacing
    {31419, u"&Undo Delete Controls"},                        // several deleted
    {31420, u"&Undo Delete Control"},                         // one deleted
    {31421, u"Can't Undo"},                                   // nothing to take back
    {31422, u"\tCtrl+Z"},                                     // the undo item's key
    {31453, u"Show four-digit years"},                        // status: CENTURY
    {31456, u"Compare strings exactly"},                      // status: EXACT
    {31457, u"Save changes to disk at once"},                 // status: AUTOSAVE
    {31459, u"Hide records marked as deleted"},               // status: DELETED
    {31498, u"The folder the source alias stands for"},       // status: alias folder
    {31499, u"The name of the source alias"},                 // status: alias name
    {31532, u"The language takes effect when VORN starts again."},// desktop properties: language changed
    {31560, u"Page "},                                        // footer of a printed control window, before the page
    {31561, u"The window could not be printed."},             // window printing failed
    {31562, u"Printing page %s of %s"},                       // window printing: (page, last page)
    {31563, u"Printing page %s"},                             // window printing: (page) of an unknown count
    {31564, u"Printed to %s"},                                // window printing done: (the file written)
    {31570, u"Nothing here can open %s for design."},         // file actions: (the file name)
    {31571, u"Nothing here can open %s."},                    // file actions: (the file name)
    {31572, u"No web browser control is installed: %s and other HTML files open as text."}, // file actions: (the file name), told once
    {31584, u"Save Image"},                                   // title of the Image's save dialog
    // -- DIR listing
    {31599, u"No field of this table can be part of a primary key, and its other indexes need one."}, // the primary-key dialog without candidates
    {31600, u"No field of this table can be part of a primary key."}, // the primary-key dialog without candidates
    {31601, u"The table has no field of this kind."},        // a field list with nothing to list
    {31603, u"Type the key expression of the index."},         // an expression index without an expression
    {31605, u"Choose at least one field."},                   // the calculate dialog without a chosen field
    {31606, u"Name the table that takes the sorted rows."},   // the sort dialog without a target table
    {31607, u"Sort Into Table"},                              // title of the sort dialog's table dialog
    {31609, u"or"},                                           // word before the last of a list of kinds
    {31610, u"The value must lie between %s and %s."},        // (low, high)
    {31612, u"Enter one name: a letter or \"_\" and then letters, digits or \"_\", or an alias between colons."},// name check
    {31613, u"The factor must lie between %s and %s."},       // form designer properties: (low, high)
    {31614, u"Type a field name."},                   // dataSource builder: FIELD without a name
    {31620, u"Menu Designer"},                                // menu designer caption kind (menu bar)
    {31621, u"Popup Menu Designer"},                          // menu designer caption kind (popup)
    {31623, u"HTML"},                                         // the web browser window's title kind
    {31624, u"The query must be a SELECT statement that names what it selects."}, // the SQL designer's check
    {31625, u"SQL Designer"},                                 // the SQL designer's title and questions
    {31640, u"Tables                 # Records      Size"},   // heading, last update unknown
    {31641, u"Tables                 # Records  Last Update        Size"}, // heading
    {31642, u"%d table listed of %d"},                        // (count, database tables)
    {31643, u"%d tables listed of %d"},                       // (count, database tables)
    {31645, u"%-22s %12d  %s"},                               // file line: (name, size, date)
    {31646, u"Tables                 # Records  Last Update        Size"}, // table listing heading
    {31647, u"%-22s %9d  %-10s %12d"},                        // table line: (name, records, date, size)
    {31648, u"%-22s %9s  %12d"},                              // table line: (name, count text, size)
    {31649, u"%-22s %9d  %12d"},                              // table line: (name, records, size)
    // -- Other dialogs and captions
    // -- file kind verbs (run and design commands of a file)
    {31650, u"Database %s has no table %s."},                 // (database, table)
    {31658, u"The colours of the column: a colour pair such as W+/B"}, // status: field options colours
    {31660, u"A range with a lower limit needs an upper limit."}, // field options: only a lower limit on OK
    {31661, u"Choose at least one field for the Browse."},     // the field-list builder with nothing chosen
    {31662, u"(none)"},                                        // the freeze dialog: no frozen column
    {31666, u"The smallest value the column takes"},           // status: field options lower limit
    {31667, u"The largest value the column takes"},            // status: field options upper limit
    {31668, u"Browse Fields"},                                 // caption of the field-list builder
    {31670, u"A calculated field needs a name."},              // calculated field: empty name
    {31671, u"A calculated field needs an expression."},       // calculated field: empty expression
    {31672, u"The name of the calculated field"},              // status: calculated field name
    {31673, u"The expression that gives the value of the calculated field"}, // status: calculated field expression
    {31674, u"The heading of the column: a text or a character expression"}, // status: field options heading
    {31675, u"The picture the column shows its values in"},    // status: field options picture
    {31676, u"A condition a new value must meet"},             // status: field options valid
    {31677, u"The message shown when the valid condition fails"}, // status: field options message
    {31679, u"How many columns stay at the left while the grid scrolls"}, // status: locked columns
    {31688, u"The width of the column in characters (0: the field's)"}, // status: field options width
    {31689, u"A condition that allows editing the column"},    // status: field options when
    {31690, u"The column cannot be edited"},                   // status: field options read only
    {31691, u"The valid condition is tested also when the value did not change"}, // status: valid required
    {31692, u"Values outside the range are refused"},          // status: range required
    {31698, u"Opens the options of the chosen field"},         // status: the field-list builder properties
    {31712, u"Form"},                                         // the caption of a form whose text is empty
    {31716, u"SubForm"},                                      // the caption of a subform whose text is empty
    {31720, u"&Locate Record"},                               // menu item: begin locating
    {31721, u"Apply &Locate"},                                // menu item: in locate state
    {31722, u"&Filter Records"},                              // menu item: begin a filter
    {31723, u"Apply &Filter"},                                // menu item: in filter state
    {31730, u"// Written by the VORN designer on "},           // a design file's date comment, before today's date
    {31732, u"parameter runModal"},                           // design file header line 0 (runs when the file is run)
    {31733, u"local f"},                                      // design file header line 1
    {31734, u"f = new"},                                      // design file header line 2, before "CLASS()"
    {31735, u"if runModal"},                                  // design file header line 3
    {31736, u"   f.mdi = false"},                             // design file header line 4
    {31737, u"   f.readModal()"},                             // design file header line 5
    {31738, u"else"},                                         // design file header line 6
    {31739, u"   f.open()"},                                  // design file header line 7
    {31740, u"endif"},                                        // design file header line 8
    {31745, u"Converts a letter to upper case"},      // template code !
    {31746, u"Allows a digit, a blank or a sign"},    // template code #
    {31747, u"Shows the currency symbol in place of leading zeros"}, // template code $
    {31748, u"Shows asterisks in place of leading zeros"}, // template code *
    {31749, u"Shows the thousands separator here"},   // template code ,
    {31750, u"Marks the place of the decimal point"}, // template code .
    {31751, u"Allows a digit (and a sign in a number)"}, // template code 9
    {31752, u"Allows a letter"},                      // template code A
    {31753, u"Allows a logical value: T, F, Y or N"}, // template code L
    {31754, u"Allows a letter or a digit"},           // template code N
    {31755, u"Allows any character"},                 // template code X
    {31756, u"Allows Y or N"},                        // template code Y
    {31757, u"Converts every letter to upper case"},  // template code @!
    {31758, u"Shows the currency symbol"},            // template code @$
    {31759, u"Allows letters only"},                  // template code @A
    {31760, u"Shows the value as a date in the SET DATE format"}, // template code @D
    {31761, u"Shows the value as a date with the day first"}, // template code @E
    {31762, u"Shows leading zeros"},                  // template code @L
    {31763, u"Shows the picture's other characters in the value"}, // template code @R, first text
    {31764, u"without storing them"},                 // template code @R, second text
    {31765, u"Trims leading and trailing blanks"},    // template code @T
    {31766, u"Shows a zero as blanks"},               // template code @Z
    {31767, u"Shows the number in scientific notation"}, // template code @^
    {31768, u"Character"},                            // template builder: tab
    {31769, u"Numeric"},                              // template builder: tab
    {31770, u"Date"},                                 // template builder: tab
    {31771, u"Aligns the value to the right"},        // template code @J
    {31772, u"Template"},                             // template builder: title
    {31773, u"Shows a negative number in parentheses"}, // template code @(
    {31774, u"Aligns the number to the left"},        // template code @B
    {31775, u"Shows CR after a positive number"},     // template code @C
    {31776, u"Centres the value"},                    // template code @I
    {31777, u"Scrolls the value within a width: @S and the width"}, // template code @S
    {31778, u"Shows DB after a negative number"},     // template code @X
    {31779, u"Separates the function codes from the picture"}, // template code: a blank
    {31783, u"The Browse shows no open table: give it an alias first."}, // the field-list builder without alias
    {31784, u"Allows digits, blanks and signs only"}, // template code @#
    {31790, u"Sorts the field from its smallest value up"},   // status: the sort dialog's ascending
    {31791, u"Sorts the field from its largest value down"},  // status: the sort dialog's descending
    {31798, u"Field"},                                         // column title: the field number
    {31799, u"40"},                                            // its width in pixels
    {31800, u"Field Name"},                                    // column title: the name
    {31801, u"120"},                                           // its width in pixels
    {31802, u"Type"},                                          // column title: the type
    {31803, u"100"},                                           // its width in pixels
    {31804, u"Width"},                                         // column title: the width
    {31805, u"50"},                                            // its width in pixels
    {31806, u"Decimal"},                                       // column title: the decimals
    {31807, u"50"},                                            // its width in pixels
    {31808, u"Index"},                                         // column title: the index
    {31809, u"80"},                                            // its width in pixels
    {31817, u"Saving the structure will lose data of the table."}, // the data-loss question
    {31818, u"Fields were deleted, narrowed or given another type. Save anyway?"}, // its second part
    {31820, u"Makes the transaction's changes permanent"},    // status: the commit warning's commit button
    {31821, u"Takes the transaction's changes back"},         // status: the commit warning's roll-back button
    {31829, u"ActiveX"},                                      // palette page: ActiveX controls of the palette's list
    {31831, u"Custom"},                                       // palette page: custom classes without a category
    {31834, u"Data Access"},                                  // palette page: data components
    {31835, u"Report"},                                       // palette page: report elements
    {31836, u"Standard"},                                     // palette page: standard controls
    {31845, u"Choose the binary field that holds the picture."},  // picture builder: no field
    {31846, u"Choose a resource of a library."},      // picture builder: no resource
    {31847, u"Choose the file that holds the picture."},  // picture builder: no file
    {31851, u"The library cannot be loaded."},        // picture builder: a library that does not load
    {31855, u"The results appear below the typed commands"},  // command window properties: results pane position 0
    {31856, u"The results appear above the typed commands"},  // position 1
    {31857, u"The results appear right of the typed commands"}, // position 2
    {31858, u"The results appear left of the typed commands"}, // position 3
    {31890, u"The average of each chosen field"},             // status: the calculate dialog's avg
    {31891, u"The sum of each chosen field"},                 // status: the calculate dialog's sum
    {31892, u"The smallest value of each chosen field"},      // status: the calculate dialog's min
    {31893, u"The largest value of each chosen field"},       // status: the calculate dialog's max
    {31896, u"The fields to calculate"},                      // status: the calculate dialog's field list
    {31897, u"The whole value must match the text"},           // status: find records, whole value
    {31898, u"The value must begin with the text"},            // status: find records, beginning
    {31899, u"The last matching record has been replaced."},   // replace records: the end reached
    {31901, u"The field to search"},                           // status: find records, field list
    {31903, u"Upper and lower case must match"},               // status: match case
    {31906, u"The text to look for"},                          // status: the text looked for (character)
    {31907, u"The date to look for"},                          // status: find records (date field)
    {31908, u"The number to look for"},                        // status: find records (numeric field)
    {31915, u"A file name pattern, such as *.txt"},   // dataSource builder: status text of FILE
    {31916, u"An array, such as {\"a\",\"b\"}"},          // dataSource builder: status text of ARRAY
    {31917, u"A field, such as NAME or A->NAME"},     // dataSource builder: status text of FIELD
    {31918, u"The file the Editor shows"},            // dataLink builder: status text of FILE
    {31919, u"The character or memo field the Editor shows"}, // dataLink builder: status text of FIELD
    {31920, u"The text that replaces the found value"},        // status: replace records (character field)
    {31921, u"The date that replaces the found value"},        // status: replace records (date field)
    {31922, u"The number that replaces the found value"},      // status: replace records (numeric field)
    {31923, u"The text that replaces the memo"},               // status: replace records (memo field)
    {31924, u"No record matches."},                           // a locate or filter that found nothing
    {31925, u"Replace Records"},                               // replace all: caption of the question
    {31926, u"Keep the changes?"},                             // replace all: the question after the count
    {31927, u"No record was replaced."},                       // replace all: nothing matched
    {31932, u"The logical value to look for (T or F)"},        // status: find records (logical field)
    {31933, u"The logical value that replaces the found value (T or F)"}, // status: replace records (logical field)
    {31960, u"Properties"},
    {31961, u"Events"},
    {31962, u"Methods"},
    {31963, u"Properties "},
    {31966, u"Inspector"},
    {31976, u"Browse"},
    {31977, u"References"},
    {31978, u"Font"},
    {31979, u"Position"},
    {31980, u"Identification"},
    {31981, u"Help"},
    {31982, u"Visual"},
    {31983, u"Window"},
    {31984, u"Bitmaps"},
    {31985, u"Access"},
    {31986, u"Data Linkage"},
    {31987, u"Edit"},
    {31988, u"Read-only"},
    {31989, u"The source editor for event handlers is not available yet."},
    {31990, u" method"},
    {31991, u"The value holds no object to inspect."},
    {31992, u"Miscellaneous"},
    {31993, u"Text"},
    {31994, u"Common"},
    {31995, u"General"},
    {31996, u"Other"},
    {31997, u"Design"},
    {31998, u"Grid"},
    {31999, u"Menu"},
    {32030, u"Run form"},
    {32031, u"Design form"},
    {32032, u"Design custom form"},
    {32033, u"Run report"},
    {32034, u"Design report"},
    {32035, u"Design custom report"},
    {32040, u"Run labels"},
    {32041, u"Design labels"},
    {32045, u"Run program"},
    {32049, u"Design data module"},
    {32050, u"Design custom data module"},
    {32051, u"View table rows"},
    {32052, u"Design table"},
    {32053, u"Run SQL"},
    {32054, u"Design SQL"},
    {32062, u"Show image"},
    {32063, u"Design image"},
    {32064, u"Play sound"},
    {32065, u"Design sound"},
    {32066, u"Open project"},
    {32067, u"Design menu"},
    {32068, u"Design popup menu"},
    {32069, u"Run executable file"},
    {32070, u"Load custom components"},
    {32073, u"Run HTML"},
    {32078, u"Open in source editor"},
    {32090, u"No table is open. Open one now?"},      // field picker: the question before a table is chosen
    {32091, u"No table is open: open one to choose its alias."},  // alias picker: still no table after the table button
    {32092, u"The form has no Query objects to choose a field from."}, // field object picker: no queries
    {32102, u"Choose a category of files"},                   // navigator status: the tabs
    {32103, u"Set the current folder"},                       // navigator status: look-in
    {32104, u"Set the current folder or database"},           // navigator status: look-in on the tables tab
    {32105, u"Name further folders to search, separated by \";\""},// navigator status: also look in
    {32108, u"Choose a file to work on, or an untitled item to create one"},// navigator status: the list
    {32112, u"Press Space or click to choose the current folder"},// navigator status: browse
    {32113, u"Press Space or click to add a folder to the search path"},// navigator status: add folder
    {32114, u"Name the patterns of the files to show, such as *.EXE, *.BA?"},// navigator status: patterns
    {32124, u"Tables of %s"},                                 // navigator tables caption: (the database)
    {32125, u"All files and %s"},                             // navigator all caption: (the tables caption)
    {32126, u"All files"},                                    // navigator all caption without a database
    {32127, u"&Files:"},                                      // navigator label of the Other patterns
    {32129, u"(Untitled)"},                                   // the name of a new item
    {32135, u"Delete Table"},                                 // caption of the delete-table question
    {32137, u"Delete table %s and all its associated files?"},// the delete-table question: (the table)
    {32140, u"Name"},                                         // navigator details header
    {32141, u"Size"},                                         // navigator details header
    {32142, u"Date"},                                         // navigator details header
    {32143, u"Time"},                                         // navigator details header
    {32144, u"Open as Te&xt\tF12"},                           // navigator item menu: open in the source editor
    {32145, u"&Compile"},                                     // navigator item menu: compile
    {32146, u"De&bug"},                                       // navigator item menu: debug
    {32147, u"(no recent files)"},                            // the File menu's recent entries when there are none
    {32148, u"File System"},                                  // the look-in list's entry for files
    {32150, u"The folders of the drive: double-click, Space, + or - opens and closes one, * opens all below"}, // folder dialog's tree
    {32151, u"The files of the selected folder"},             // folder dialog's file list
    {32152, u"The drive whose folders are shown"},            // folder dialog's drive list
    {32155, u"Choose Folder"},                                // the folder dialog's caption
    {32156, u"Open the folder, then press OK"},               // the folder dialog's prompt
    {32159, u"Uses this choice again without asking"},        // status: the input request's save box
    {32160, u"Lock Conflict"},                                // caption of an input request of kind 1
    {32161, u"Key Violation"},                                // caption of an input request of kind 2
    {32162, u"Referential Integrity"},                        // caption of an input request of kind 3
    {32163, u"Table Upgrade"},                                // caption of an input request of kind 4
    {32164, u" was not found."},                              // after the file name a file dialog did not find
    {32165, u"already exists. Replace it?"},                  // after a name: the question with a name
    {32166, u"Form Designer"},                                // form designer properties: tab
    {32167, u"Command Window"},                               // editor properties: tab of the command window
    {32168, u"Source Editor Properties"},                     // editor properties: caption for an editor
    {32169, u"Command Window Properties"},                    // editor properties: caption for the command window
    {32170, u"Editor"},                                       // editor properties: tab of the editing options
    {32171, u"&Fields of the query:"},                         // field object picker: label of the fields
    {32173, u"A string cannot hold double quotes, single quotes and square brackets all at once."},  // array builder
    {32176, u"Count Records"},                                // caption of the count dialog
    {32177, u"Count"},                                        // caption of COUNT's message box
    {32178, u"Choose a Table or Query"},                      // view builder: the chooser title
    {32179, u"Choose a Menu File"},                           // menu file builder: the chooser title
    {32180, u"Data Link"},                            // dataLink builder: title
    {32181, u"Choose File"},                                  // the error files' builders and a filename builder: dialog title
    {32182, u"Add Class File"},                               // custom controls: the file dialog title
    {32183, u"%s already exists.\nDo you want to replace it?"}, // (file or table name) a save dialog's question
    {32184, u"%s already exists.\nDo you want to overwrite it?"}, // (file or table name) the question's other text
    {32185, u"This file declares no class to design."},        // a running form's file holds no CLASS
    {32186, u"No object could be made of the class in this file."}, // a design file's constructor gave no object
    {32187, u"A design cannot be based on its own class."},  // the chosen base class is the design's own
    {32188, u"This file cannot be loaded as a procedure file."},    // a design file that does not compile or load
    {32189, u"Navigator"},                                    // navigator properties: tab
    {32192, u"Read only"},                                    // navigator file properties: attribute 0x01
    {32193, u"Archive"},                                      // navigator file properties: attribute 0x20
    {32195, u"Open Image"},                                   // title of the Image's open dialog
    {32196, u"Image"},                                        // a value viewer's title: an image field
    {32197, u"Open Sound"},                                   // title of the Sound's open dialog
    {32198, u"&Play"},                                        // the Sound's play button
    {32199, u"&Stop"},                                        // the Sound's stop button
    {32200, u"Sound"},                                        // a value viewer's title: a sound field
    {32208, u"Method"},                                       // the name of a new method skeleton (Method, Method1, ...)
    {32210, u"Choose Help File"},                             // title of the inspector's help file dialog
    {32212, u"Index Out of Date"},                            // caption of an input request of kind 6
    {32213, u"Database Engine"},                              // caption of an input request of other kinds
    {32215, u"another user"},                                 // lock holder when none is known
    {32217, u"Database engine %s"},                           // VERSION(0.89): (engine version)
    {32218, u"The field holds an image"},                     // the binary-type question: image
    {32219, u"The field holds a sound"},                      // the binary-type question: sound
    {32220, u"What the Editor shows:"},               // dataLink builder: the note
    {32221, u"Choose File"},                          // dataLink builder: title of the file dialog
    {32800, u"Ctrl+"},                            // menu shortcut: modifier
    {32801, u"Shift+"},                           // menu shortcut: modifier
    {32802, u"Alt+"},                             // menu shortcut: modifier
    {32811, u"Left Arrow"},                       // menu shortcut: key LEFTARROW
    {32812, u"Right Arrow"},                      // menu shortcut: key RIGHTARROW
    {32813, u"Up Arrow"},                         // menu shortcut: key UPARROW
    {32814, u"Down Arrow"},                       // menu shortcut: key DNARROW
    {32815, u"Home"},                             // menu shortcut: key HOME
    {32816, u"End"},                              // menu shortcut: key END
    {32817, u"PgUp"},                             // menu shortcut: key PGUP
    {32818, u"PgDn"},                             // menu shortcut: key PGDN
    {32819, u"Del"},                              // menu shortcut: key DEL
    {32820, u"Backspace"},                        // menu shortcut: key BACKSPACE
    {32821, u"Ins"},                              // menu shortcut: key INS
    {32822, u"Tab"},                              // menu shortcut: key TAB
    {32823, u"Shift+Tab"},                        // menu shortcut: key BACKTAB
    {32824, u"Space"},                            // menu shortcut: key SPACEBAR
    {32825, u"Esc"},                              // menu shortcut: key ESC
    {32826, u"Enter"},                            // menu shortcut: key ENTER
    {32827, u"Down Arrow"},                       // menu shortcut: key DN
    {32828, u"Up Arrow"},                         // menu shortcut: key UP
    {32829, u"Backspace"},                        // menu shortcut: key BACK
    {32840, u"Num +"},                            // menu shortcut: key keypad ADD
    {32841, u"Num -"},                            // menu shortcut: key keypad SUBTRACT
    {32842, u"Num *"},                            // menu shortcut: key keypad MULTIPLY
    {32850, u"CTRL+"},                    // shortcut builder: modifier prefix written
    {32851, u"SHIFT+"},                   // shortcut builder: modifier prefix written
    {32852, u"ALT+"},                     // shortcut builder: modifier prefix written
    {32861, u"LEFTARROW"},                // shortcut builder: key word written for 32811
    {32862, u"RIGHTARROW"},               // shortcut builder: key word written for 32812
    {32863, u"UPARROW"},                  // shortcut builder: key word written for 32813
    {32864, u"DNARROW"},                  // shortcut builder: key word written for 32814
    {32865, u"HOME"},                     // shortcut builder: key word written for 32815
    {32866, u"END"},                      // shortcut builder: key word written for 32816
    {32867, u"PGUP"},                     // shortcut builder: key word written for 32817
    {32868, u"PGDN"},                     // shortcut builder: key word written for 32818
    {32869, u"DEL"},                      // shortcut builder: key word written for 32819
    {32870, u"BACKSPACE"},                // shortcut builder: key word written for 32820
    {32871, u"INS"},                      // shortcut builder: key word written for 32821
    {32872, u"TAB"},                      // shortcut builder: key word written for 32822
    {32873, u"BACKTAB"},                  // shortcut builder: key word written for 32823
    {32874, u"SPACEBAR"},                 // shortcut builder: key word written for 32824
    {32875, u"ESC"},                      // shortcut builder: key word written for 32825
    {32876, u"ENTER"},                    // shortcut builder: key word written for 32826
    {32877, u"DN"},                       // shortcut builder: key word written for 32827
    {32878, u"UP"},                       // shortcut builder: key word written for 32828
    {33100, u" holds the records refused for a key the index already holds"},  // after a key-violation table's name
    {33101, u" holds the records with a value the table cannot take"},      // after a problem table's name
    {33111, u"Delete this item and its submenu?"},            // menu designer question
    {33114, u"&Edit"},                                        // menu designer: the Edit menu
    {33115, u"&Undo\tCtrl+Z"},                                // menu designer: Edit menu item (text, Tab, shortcut)
    {33116, u"Cu&t\tCtrl+X"},                                 // menu designer: Edit menu item
    {33117, u"&Copy\tCtrl+C"},                                // menu designer: Edit menu item
    {33118, u"&Paste\tCtrl+V"},                               // menu designer: Edit menu item
    {33119, u"&Window"},                                      // menu designer: the Window menu
    {33125, u"Event link"},                                   // caption of the question before a link is overwritten
    {33126, u" -- Do not remove this line"},                  // after "** END HEADER" in a designed file
    {33129, u"Source Editor"},                                // caption of the source editor's messages
    {33133, u"Events of the method "},                        // prompt of the link and unlink dialogs, before the method's name
    {33135, u"The event is linked to a method outside this form. Overwrite the link?"},  // before an outside link is replaced
    {33136, u"Link Event to Method"},                         // the link dialog's title when it is given a caption
    {33143, u"Error handler: "},                              // before the handler's command text
    {33144, u"Exception thrown: "},                           // before the class name
    {33151, u"The table cannot hold more fields."},            // adding past the driver's maximum field count
    {33160, u"The table has no primary key."},                 // the missing-key question
    {33161, u"Define a primary key now?"},                     // its second part
    {33162, u"Define Primary Index"},                          // title of the define-index dialog on a primary index
    {33163, u"The table has no index that keeps its rows apart."}, // the missing-index question
    {33164, u"Define an index now?"},                          // its second part
    {33165, u"An index can only be created on this table while it is open exclusively."},// ordering by a field
    {33168, u"No index orders the rows by this field."},      // ordering by a field: the question's first part
    {33169, u"Create an ascending index on %s and order by %s?"},// (field, field)
    {33170, u"Create a descending index on %s and order by %s?"},// (field, field)
    {33221, u"Save File As"},                                 // title of the source editor's save-as dialog
    {33222, u"Insert File"},                                  // title of the Editor's insert-file dialog
    {33223, u"Write File"},                                   // title of the Editor's write-file dialog
    {33224, u"Open File"},                                    // title of the source editor's open dialog when no file is under the cursor
    {33225, u"Open File"},                                    // title of the frame's open dialog
    {33226, u"1 occurrence replaced."},                       // the find dialog's count of one replacement
    {33227, u"%d occurrences replaced."},                     // the find dialog's count of replacements: (count)
    {33229, u"The search reached the beginning of the text."},// formatted text: no match before the earlier ones
    {33230, u"Continue from the end?"},                      // the question after 33229
    {33231, u"The search reached the end of the text."},      // formatted text: no match after the earlier ones
    {33232, u"Continue from the beginning?"},                // the question after 33231
    {33233, u"The text searched for was not found."},         // formatted text: no match at all
    {33239, u"Source Editor"},                                // the source editor's name: its titles and its questions' caption
    {33240, u"Memo"},                                         // a value viewer's title: a memo field
    {33243, u"The other indexes of this table need a primary key: it cannot be dropped."}, // clearing a needed primary key
    {33244, u"The indexes of this table need a primary key first."}, // before a new index of a table without a key
    {33245, u"Define the primary key now?"},                   // its second part
    {33260, u"The text is read-only and cannot be changed."}, // typing into a read-only Editor
    {33261, u"Correcting: "},                                 // title prefix of an editor opened to correct a run-time error
    {33262, u"Cu&t"},                                         // the Editor's context menu: cut
    {33263, u"&Copy"},                                        // the Editor's context menu: copy
    {33264, u"&Paste"},                                       // the Editor's context menu: paste
    {33265, u"&Word Wrap"},                                   // the Editor's context menu: wrap on or off
    {33266, u"&Evaluate Tags"},                               // the Editor's context menu: tags on or off
    {33300, u"Toolbars"},                                     // tool bars dialog: tab 0
    {33301, u"Component Palette"},                            // tool bars dialog: tab 1
    {33302, u"Field Palette"},                                // tool bars dialog: tab 2
    {33303, u"Inspector"},                                    // tool bars dialog: tab 3
    {33310, u"Standard"},                                     // tool bars dialog: list entry 0
    {33311, u"Alignment"},                                    // tool bars dialog: list entry 1
    {33312, u"Format"},                                       // tool bars dialog: list entry 2
    {33313, u"Form Designer Components"},                     // tool bars dialog: list entry 3
    {33314, u"Report Designer Components"},                   // tool bars dialog: list entry 5
    {33315, u"Data Module Designer Components"},              // tool bars dialog: list entry 7
    {33316, u"Form Designer Fields"},                         // tool bars dialog: list entry 4
    {33317, u"Report Designer Fields"},                       // tool bars dialog: list entry 6
    {33318, u"Inspector"},                                    // tool bars dialog: list entry 8
    {33360, u"Normal"},                                       // format bar style list: plain paragraph
    {33361, u"Address"},                                      // format bar style list: address
    {33362, u"Preformatted"},                                 // format bar style list: preformatted
    {33363, u"List Item"},                                    // format bar style list: bulleted list item
    {33364, u"Indented"},                                     // format bar style list: indented paragraph
    {33365, u"Heading %s"},                                   // format bar style list: heading 1 to 6
    {33375, u"Component Types for Forms"},                     // caption of the component types dialog (forms)
    {33376, u"Component Types for Tables"},                    // caption of the component types dialog (tables)
    {33380, u"On"},                                           // coverage setting word
    {33381, u"Off"},                                          // coverage setting word
    {33400, u"A fatal error (an invalid memory access or instruction) stopped VORN"}, // crash entry of the error log
    {33465, u"Type the name of the index"},                    // status text of the index name
    {33466, u"The index orders the rows ascending"},           // status text of ascending
    {33467, u"The index orders the rows descending"},          // status text of descending
    {33468, u"Each key may appear only once"},                 // status text of unique (field lists)
    {33470, u"Only rows for which this condition holds are indexed"}, // status text of the FOR condition
    {33471, u"The key is an expression"},                      // status text of the expression choice
    {33472, u"The key is made of fields"},                     // status text of the fields choice
    {33473, u"Type the key expression"},                       // status text of the expression
    {33475, u"Another index is already named %s."},            // (name)
    {33477, u"Key fields must lead the table: add the field that follows the last key field."}, // the leading-key rule
    {33480, u"Rows with the same key are indexed once"},       // status text of distinct
    {33481, u"Each key may appear only once"},                 // status text of unique
    {33482, u"Keys may repeat"},                               // status text of neither
    {33485, u"Users"},                                        // security administration: tab
    {33486, u"Tables"},                                       // security administration: tab
    {33488, u"The user's access level: 1 may do most, 8 least"}, // status text
    {33489, u"The lowest access level that may read the table"}, // status text
    {33490, u"The lowest access level that may append records"}, // status text
    {33491, u"The lowest access level that may change records"}, // status text
    {33492, u"The lowest access level that may delete records"}, // status text
    {33493, u"Users of this level may read and change the field"}, // status text
    {33494, u"Users of this level may only read the field"},   // status text
    {33495, u"Users of this level do not see the field"},      // status text
    {33496, u"The group whose users may open the table"},      // status text
    {33497, u"Type the administrator password again to confirm it:"}, // confirmation prompt
    {33498, u"The security administrator's password"},        // status text
    {33499, u"The table is not a DBF table: its protection is set elsewhere."}, // rights of another kind of table
    {33501, u"The two passwords differ. Type the administrator password again."}, // confirmation failed
    {33503, u"Delete User"},                                  // caption
    {33504, u"Delete the selected user?"},                    // question
    {33505, u"This user exists already or cannot be added."}, // new user refused
    {33506, u"Type a password."},                             // empty password
    {33507, u"Type a group name."},                           // empty group
    {33508, u"Type a user name."},                            // empty user name
    {33509, u"The user's name, 1 to 8 characters"},           // status text
    {33510, u"The user's group, 1 to 8 characters"},          // status text
    {33511, u"The user's password, 1 to 16 characters"},      // status text
    {33512, u"The user's full name (optional)"},              // status text
    {33513, u"Your user name"},                               // status text
    {33514, u"Your group"},                                   // status text
    {33515, u"Your password"},                                // status text
    {33516, u"About"},                                        // security administration: tab
    {33517, u"Every user logs on when the program starts"},   // status text
    {33518, u"Nobody is asked to log on at start"},           // status text
    {33519, u"The folder or database whose tables are listed"}, // status text
    {33521, u"The group, user name or password is wrong."},   // log-on refused
    {33522, u"The administrator password is wrong."},         // administrator log-on refused
    {33523, u"Add a user first: a protected table needs a user who may open it."}, // no users
    {33524, u"The table could only be opened read-only: its rights cannot be changed."}, // rights on a read-only table
    {33525, u"Database:"},                                    // label of the look-in box for databases
    {33526, u"Another program is administering table security. Try again later."}, // administrator log-on refused
    {33527, u"Another program is administering table security. Try again?"}, // start-up question
    {33528, u"This file is in the list already."},            // custom controls: a duplicate entry
    {33540, u"The table that holds the key"},                  // status text of the rule's parent table
    {33542, u"The table whose rows refer to the key"},         // status text of the rule's child table
    {33544, u"Type a name for the rule."},                     // integrity rule: no name
    {33545, u"Drop the selected rule?"},     // integrity rules: delete question
    {33546, u"Child fields that have an index of their own"},  // status text of the indexed child fields
    {33547, u"Child fields without an index of their own"},    // status text of the child fields without index
    {33548, u"A key that child rows use cannot be changed"},   // status text of the restricted update
    {33549, u"A changed key goes on to the child rows"},       // status text of the cascaded update
    {33550, u"The name of the rule"},                          // status text of the rule name
    {33551, u"Every key field needs a child field: choose one for each."}, // integrity rule: an unmapped key field
    {33552, u"The changed rule could not be added; the rule is kept as it was."}, // integrity rule: old rule added back
    {33553, u"The database %s keeps no referential integrity rules."}, // integrity rules: unsupported database
    {33554, u"A key field of a table cannot refer to itself."}, // integrity rule: a field mapped onto itself
    {33555, u"The rule could not be dropped, so it was not changed."}, // integrity rule: drop failed
    {33556, u"The rule was dropped and could not be added again: it is gone."}, // integrity rule: lost
    {33557, u"A row that child rows use cannot be deleted"},   // status text of the restricted delete
    {33558, u"Deleting a row deletes its child rows"},         // status text of the cascaded delete
    {33559, u"Parent tag"},                                    // integrity rule: the key list's heading for tagged tables
    {33560, u"Child tag"},                                     // integrity rule: the child heading for tagged tables
    {33561, u"&Child tags:"},                                  // integrity rule: the candidates' label for tagged tables
    {33565, u"A string element: added as it is typed"},        // status text of the array builder's string
    {33566, u"An expression element: it must evaluate"},      // status text of the array builder's expression
    {33567, u"Type an expression to add."},                   // array builder: no expression
    {33570, u"Build"},                                        // caption
    {33571, u"%s built, %s bytes."},                          // (executable, size as text)
    {33581, u"The two passwords differ."},                    // a table password typed twice differently
    {33582, u"The table's new password"},                     // status text
    {33583, u"The new password once more"},                   // status text
    {33590, u"Icon"},                                         // picture builder: the icon's title
    {33591, u"Icon"},                                         // picture builder: the icon's label
    {33592, u"Open Icon"},                                    // picture builder: the icon file dialog's title
    {33593, u"Image"},                                        // picture builder: an Image's dataSource title
    {33595, u"Class Files"},                                  // custom controls: tab 0
    {33596, u"Libraries"},                                    // custom controls: tab 1
    {33600, u" - Step %s of %s"},                             // an expert's caption after its title: (step, step count)
    {33610, u"Table Expert"},                                  // the table expert's title
    {33611, u"Form Expert"},                                   // the form expert's title
    {33612, u"Label Expert"},                                  // the label expert's title
    {33613, u"Report Expert"},                                 // the report expert's title
    {33615, u"Data Module Expert"},                            // the data module expert's title
    {33620, u"Table Expert"},                                  // the table expert's choice-page caption
    {33621, u"Form Expert"},                                   // the form expert's choice-page caption
    {33622, u"Label Expert"},                                  // the label expert's choice-page caption
    {33623, u"Report Expert"},                                 // the report expert's choice-page caption
    {33625, u"Data Module Expert"},                            // the data module expert's choice-page caption
    {33640, u"The catalog of sample tables %s cannot be found: only a blank table can be made."},  // (catalog path)
    {33641, u"%s is chosen already."},                         // dual lists: a refused duplicate (text)
    {33649, u"The label types cannot be read%s: only a blank label design can be made."},  // (extra text)
    {33650, u"No address rule fits the fields of this table."},  // the label expert's address rules: none accepted
    {33652, u"in"},                                            // label measures: inches
    {33653, u"cm"},                                            // label measures: centimetres
    {33654, u"Line%s"},                                        // a label line joined into one calculated entry (line number)
    {33655, u"The address rules table is not valid."},         // the address rules table lacks a field or has the wrong types
    // The report generator's aggregates: their names (33660 + kind - 1), the
    // captions of their values (33670 + kind - 1, %s the field) and the
    // report-wide summary's caption.
    {33660, u"Sum"},
    {33661, u"Average"},
    {33662, u"Maximum"},
    {33663, u"Minimum"},
    {33664, u"Count"},
    {33665, u"Variance"},
    {33666, u"Standard deviation"},
    {33670, u"Sum of %s"},
    {33671, u"Average of %s"},
    {33672, u"Maximum of %s"},
    {33673, u"Minimum of %s"},
    {33674, u"Count of %s"},
    {33675, u"Variance of %s"},
    {33676, u"Standard deviation of %s"},
    {33677, u"Whole report"},                                  // the report expert's entry for the report-wide summaries
    {33678, u"Total: "},
    {33695, u"Form Scheme"},                                   // the form expert's caption in scheme-only mode
    {33696, u"A scheme of that name exists."},                 // saving a scheme under a taken name: first line
    {33697, u"Replace the scheme \"%s\"?"},                   // (name)
    {33698, u"Type a name for the scheme."},                   // saving a scheme without a name
    {33700, u"Restore the shipped schemes? %s"},               // the scheme page's restore question (warning)
    {33701, u"The schemes saved since are lost."},
    {33702, u"Title"},                                         // the scheme page's tabs: 33702 to 33707
    {33703, u"Text"},
    {33704, u"Entry field"},
    {33705, u"Push button"},
    {33706, u"Shape"},
    {33707, u"Form"},
    {33708, u"Default"},                                       // the built-in default scheme's name
    {33710, u"CATALOG.DBF"},                                   // the table expert's catalog in its folder
    {33711, u"SCHEMES.DBF"},                                   // the schemes table below the home folder
    {33712, u"PALETTE.DBF"},                                   // the palette table of custom classes in the forms folder
    {33715, u"ADDRULES.DBF"},                                  // the address rules table in the label designer's folder
    {33716, u"LABELS.DB"},                                     // the label types table in the label designer's folder
    {33718, u"DESIGNER\\"},                                    // the designers' folder below the home folder
    {33719, u"TABLES\\"},                                     // the table expert's folder in it
    {33720, u"FORMS\\"},                                       // the form designer's folder in it
    {33721, u"LABELS\\"},                                   // the label designer's folder in it
    {33722, u"My Projects\\"},                                // the user projects folder below the home folder
    {33723, u"VORN_EN.DLL"},                                  // the default library of RESOURCE icon texts
    {33731, u"C&lear Custom Report Class"},                   // base class: the clear button (report)
    {33732, u"C&lear Custom Data Module Class"},              // base class: the clear button (data module)
    {33733, u"Set Custom Report Class"},                      // base class: the title (report)
    {33734, u"Set Custom Data Module Class"},                 // base class: the title (data module)
    {33735, u"Enter a class name."},                          // custom class: no class
    {33736, u"Enter a file name."},                           // custom class: no file
    {33737, u"Custom Form File"},                             // custom class: the file dialog title (form)
    {33738, u"Class File"},                                   // custom class: the file dialog title (class file)
    {33739, u"&Class file:"},                                 // custom class: the file label
    {33740, u"Custom &form file:"},                           // custom class: the file label (form)
    {33741, u"Custom &report file:"},                         // custom class: the file label (report)
    {33742, u"Custom &data module file:"},                    // custom class: the file label (data module)
    {33743, u"Save as a custom &report"},                     // custom class: the option (report)
    {33744, u"Save as a custom &data module"},                // custom class: the option (data module)
    {33745, u"Custom Report File"},                           // custom class: the file dialog title (report)
    {33746, u"Custom Data Module File"},                      // custom class: the file dialog title (data module)
    {33747, u"The class name is not a valid name."},          // custom class: no identifier
    {33800, u"ALTER TABLE "},                                 // structure statements: before the table name
    {33801, u"CREATE TABLE "},
    {33802, u" DROP CONSTRAINT "},
    {33803, u" ADD CONSTRAINT "},
    {33804, u" CHECK ("},
    {33805, u"PRIMARY KEY ("},
    {33806, u" FOREIGN KEY ("},
    {33807, u" REFERENCES "},
    {33808, u" DEFAULT "},
    {33809, u" NOT NULL"},
    {33813, u" ADD "},
    {33814, u"COMMIT"},                                       // run after each structure statement
    {33815, u" ON DELETE"},
    {33816, u" ON UPDATE"},
    {33817, u" CASCADE"},
    {33821, u"SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME, k.ORDINAL_POSITION FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE k JOIN INFORMATION_SCHEMA.TABLE_CONSTRAINTS c ON c.CONSTRAINT_NAME = k.CONSTRAINT_NAME WHERE c.CONSTRAINT_TYPE = 'PRIMARY KEY'"}, // catalog queries (kind 6)
    {33822, u" ORDER BY k.CONSTRAINT_NAME, k.ORDINAL_POSITION"},
    {33823, u" AND k.TABLE_NAME = '"},                        // table filter (kind 6)
    {33824, u"'"},
    {33825, u"SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME, k.POSITION FROM ALL_CONS_COLUMNS k JOIN ALL_CONSTRAINTS c ON c.CONSTRAINT_NAME = k.CONSTRAINT_NAME WHERE c.CONSTRAINT_TYPE = 'P'"}, // catalog queries (kind 5)
    {33826, u" ORDER BY k.CONSTRAINT_NAME, k.POSITION"},
    {33827, u" AND k.TABLE_NAME = UPPER('"},                  // table filter (kind 5)
    {33828, u"')"},
    {33829, u"SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME"}, // catalog queries (kind 4): one row per key
    {33830, u" FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE k JOIN INFORMATION_SCHEMA.TABLE_CONSTRAINTS c ON c.CONSTRAINT_NAME = k.CONSTRAINT_NAME"},
    {33831, u" WHERE c.CONSTRAINT_TYPE = 'PRIMARY KEY'"},
    {33832, u" ORDER BY k.CONSTRAINT_NAME, k.ORDINAL_POSITION"},
    {33833, u" AND k.TABLE_NAME = '"},                        // table filter (kind 4)
    {33834, u"'"},
    {33842, u"SELECT r.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME, p.TABLE_NAME, p.COLUMN_NAME,"}, // foreign keys (kind 6)
    {33843, u" CASE r.DELETE_RULE WHEN 'CASCADE' THEN 'Y' ELSE 'N' END, CASE r.UPDATE_RULE WHEN 'CASCADE' THEN 'Y' ELSE 'N' END FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS r JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE k ON k.CONSTRAINT_NAME = r.CONSTRAINT_NAME JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE p ON p.CONSTRAINT_NAME = r.UNIQUE_CONSTRAINT_NAME AND p.ORDINAL_POSITION = k.ORDINAL_POSITION WHERE 1 = 1"},
    {33844, u" ORDER BY r.CONSTRAINT_NAME,"},
    {33845, u" k.ORDINAL_POSITION"},
    {33846, u"SELECT c.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME, p.TABLE_NAME, p.COLUMN_NAME, DECODE(c.DELETE_RULE, 'CASCADE', 'Y', 'N'), 'N' FROM ALL_CONSTRAINTS c JOIN ALL_CONS_COLUMNS k ON k.CONSTRAINT_NAME = c.CONSTRAINT_NAME JOIN ALL_CONS_COLUMNS p ON p.CONSTRAINT_NAME = c.R_CONSTRAINT_NAME AND p.POSITION = k.POSITION WHERE c.CONSTRAINT_TYPE = 'R'"}, // foreign keys (kind 5)
    {33847, u" ORDER BY c.CONSTRAINT_NAME, k.POSITION"},
    {33848, u"SELECT r.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME, p.TABLE_NAME, p.COLUMN_NAME,"}, // foreign keys (kind 4)
    {33849, u" CASE r.DELETE_RULE WHEN 'CASCADE' THEN 'Y' ELSE 'N' END, CASE r.UPDATE_RULE WHEN 'CASCADE' THEN 'Y' ELSE 'N' END"},
    {33850, u" FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS r JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE k ON k.CONSTRAINT_NAME = r.CONSTRAINT_NAME"},
    {33851, u" JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE p ON p.CONSTRAINT_NAME = r.UNIQUE_CONSTRAINT_NAME AND p.ORDINAL_POSITION = k.ORDINAL_POSITION"},
    {33852, u" WHERE 1 = 1"},
    {33853, u" ORDER BY r.CONSTRAINT_NAME, k.ORDINAL_POSITION"},
    {33854, u"SELECT fk.name, OBJECT_NAME(fk.parent_object_id), COL_NAME(c.parent_object_id, c.parent_column_id), OBJECT_NAME(fk.referenced_object_id), COL_NAME(c.referenced_object_id, c.referenced_column_id), CASE fk.delete_referential_action WHEN 1 THEN 'Y' ELSE 'N' END, CASE fk.update_referential_action WHEN 1 THEN 'Y' ELSE 'N' END FROM sys.foreign_keys fk JOIN sys.foreign_key_columns c ON c.constraint_object_id = fk.object_id WHERE 1 = 1"}, // foreign keys (kind 8)
    {33855, u" ORDER BY fk.name, c.constraint_column_id"},
    {33856, u" AND OBJECT_NAME(fk.parent_object_id) = '"},    // table filter of foreign keys (kind 8)
    {33857, u"'"},
    {33863, u"SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE k JOIN INFORMATION_SCHEMA.TABLE_CONSTRAINTS c ON c.CONSTRAINT_NAME = k.CONSTRAINT_NAME WHERE c.CONSTRAINT_TYPE = 'UNIQUE'"}, // unique keys (kind 6)
    {33864, u" ORDER BY k.CONSTRAINT_NAME, k.ORDINAL_POSITION"},
    {33865, u"SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME FROM ALL_CONS_COLUMNS k JOIN ALL_CONSTRAINTS c ON c.CONSTRAINT_NAME = k.CONSTRAINT_NAME WHERE c.CONSTRAINT_TYPE = 'U'"}, // unique keys (kind 5)
    {33866, u" ORDER BY k.CONSTRAINT_NAME, k.POSITION"},
    {33867, u"SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME"}, // unique keys (kind 4)
    {33868, u" FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE k JOIN INFORMATION_SCHEMA.TABLE_CONSTRAINTS c ON c.CONSTRAINT_NAME = k.CONSTRAINT_NAME"},
    {33869, u" WHERE c.CONSTRAINT_TYPE = 'UNIQUE'"},
    {33870, u" ORDER BY k.CONSTRAINT_NAME, k.ORDINAL_POSITION"},
    {33884, u"SELECT c.CONSTRAINT_NAME, t.TABLE_NAME, '', c.CHECK_CLAUSE FROM INFORMATION_SCHEMA.CHECK_CONSTRAINTS c JOIN INFORMATION_SCHEMA.TABLE_CONSTRAINTS t ON t.CONSTRAINT_NAME = c.CONSTRAINT_NAME WHERE 1 = 1"}, // check constraints (kind 6)
    {33885, u" ORDER BY c.CONSTRAINT_NAME"},
    {33886, u"SELECT CONSTRAINT_NAME, TABLE_NAME, '', SEARCH_CONDITION FROM ALL_CONSTRAINTS WHERE CONSTRAINT_TYPE = 'C'"}, // check constraints (kind 5)
    {33887, u" ORDER BY CONSTRAINT_NAME"},
    {33888, u"SELECT c.CONSTRAINT_NAME, t.TABLE_NAME, '', c.CHECK_CLAUSE FROM INFORMATION_SCHEMA.CHECK_CONSTRAINTS c JOIN INFORMATION_SCHEMA.TABLE_CONSTRAINTS t ON t.CONSTRAINT_NAME = c.CONSTRAINT_NAME WHERE 1 = 1"}, // check constraints (kind 4)
    {33889, u" ORDER BY c.CONSTRAINT_NAME"},
    {33895, u"SELECT COLUMN_NAME, TABLE_NAME, COLUMN_NAME, COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS WHERE COLUMN_DEFAULT IS NOT NULL"}, // defaults (kind 6)
    {33896, u" ORDER BY TABLE_NAME, COLUMN_NAME"},
    {33897, u"SELECT COLUMN_NAME, TABLE_NAME, COLUMN_NAME, DATA_DEFAULT FROM ALL_TAB_COLUMNS WHERE DATA_DEFAULT IS NOT NULL"}, // defaults (kind 5)
    {33898, u" ORDER BY TABLE_NAME, COLUMN_NAME"},
    {33899, u"SELECT COLUMN_NAME, TABLE_NAME, COLUMN_NAME, COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS WHERE COLUMN_DEFAULT IS NOT NULL"}, // defaults (kind 4)
    {33900, u" ORDER BY TABLE_NAME, COLUMN_NAME"},
    {33906, u"SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE k JOIN INFORMATION_SCHEMA.TABLE_CONSTRAINTS c ON c.CONSTRAINT_NAME = k.CONSTRAINT_NAME WHERE c.CONSTRAINT_TYPE NOT IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY', 'CHECK')"}, // other keyed constraints (kind 6)
    {33907, u" ORDER BY k.CONSTRAINT_NAME"},
    {33908, u"SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME FROM ALL_CONS_COLUMNS k JOIN ALL_CONSTRAINTS c ON c.CONSTRAINT_NAME = k.CONSTRAINT_NAME WHERE c.CONSTRAINT_TYPE NOT IN ('P', 'U', 'R', 'C')"}, // other keyed constraints (kind 5)
    {33909, u" ORDER BY k.CONSTRAINT_NAME"},
    {33910, u"SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE k JOIN INFORMATION_SCHEMA.TABLE_CONSTRAINTS c ON c.CONSTRAINT_NAME = k.CONSTRAINT_NAME WHERE c.CONSTRAINT_TYPE NOT IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY', 'CHECK')"}, // other keyed constraints (kind 4)
    {33911, u" ORDER BY k.CONSTRAINT_NAME"},
    {33950, u" ALTER COLUMN "},
    {33951, u" DROP INDEX "},
    {33952, u" NULL"},
    {34000, u"{  /  /  }"},                                   // date text of the day number 0x7FFFFFFE
    {34001, u"NEWFIELD"},                                     // name of a new field in the table designer
    {34002, u"  :  :  "},                                     // time text of the time value -2
    {34020, u"None"},                                          // index cell: no index
    {34021, u"Ascend"},                                        // index cell: ascending
    {34022, u"Descend"},                                       // index cell: descending
    {34100, u"A line of the file is longer than %d characters, the longest an editor line can be."}, // the file does not load into the editor: (limit)
    {34210, u"Backup of "},                                   // before a backup copy's file name
    {34215, u"Edit of "},                                     // before an edited copy's file name
    {34220, u"Please type a text."},                          // an empty text in the text dialog
    {34221, u"Display"},                                      // editor properties: tab of the font
    {34222, u"Colors"},                                       // editor properties: tab of the colours
    {34223, u"Backspace moves back to the previous indent"},  // status texts of the editor's options
    {34224, u"Tab inserts a tab character"},
    {34225, u"The cursor may stand inside a tab"},
    {34226, u"Tab moves under the next word of the line above"},
    {34227, u"Undo takes back a run of like changes at once"},
    {34228, u"Changes can be undone after the file was saved"},
    {34229, u"A marked block stays when the cursor moves"},
    {34230, u"Typing replaces the marked block"},
    {34231, u"The cursor may go below the last line"},
    {34232, u"Indents are filled with tabs and blanks"},
    {34233, u"Classic cursor shapes"},
    {34234, u"A line is shown at the right margin"},
    {34235, u"Identifier"},                                   // editor properties: colour elements
    {34236, u"Reserved word"},
    {34237, u"Comment"},
    {34238, u"Preprocessor"},
    {34239, u"String"},
    {34240, u"Integer"},
    {34241, u"Float"},
    {34242, u"Error"},
    {34243, u"Vorn Editor Block"},                            // the clipboard format of an editor block's type
    {34244, u"Classic"},                                      // editor properties: keyboard emulation 1
    {34245, u"Default"},                                      // editor properties: keyboard emulation and colour scheme 0
    {34246, u"IDE"},                                          // editor properties: colour schemes 1 to 3
    {34247, u"Twilight"},
    {34248, u"Ocean"},
    {34249, u"The longest line the editor takes (1 to 4096)"}, // status texts of the editor's numbers
    {34250, u"Columns from one tab stop to the next"},
    {34251, u"How many changes can be undone"},
    {34252, u"A new line starts under the first word of the line above"},
    {34253, u"Source is coloured by its syntax"},
    {34254, u"The column of the right margin"},
    {34255, u"Columns an indent moves"},
    {34256, u"Typed characters are inserted"},
    {34257, u"Typed characters replace those under the cursor"},
    {34259, u"Not used"},
    {34260, u"Editors open as tabs of one window"},
    {34261, u"The outline shows pictures"},
    {34270, u"Recording keystrokes"},                         // status: the keyboard macro records
    {34271, u"Recording stopped"},                            // status: the keyboard macro is recorded
    {34273, u"Keystrokes played back"},                       // status: the keyboard macro was played
    {34274, u"Stop recording before playing back"},           // status: play asked while recording
    {34275, u"No keystrokes recorded"},                       // status: play asked with nothing recorded
    {34276, u"&Record Keystrokes"},                           // the source editor's menu item that starts recording the keyboard macro
    {34277, u"Stop &Recording"},                              // the same item while the macro is being recorded
    {34278, u"Vorn Text"},                                    // title of a temporary text file
    {34280, u"Alignment"},                                    // caption of the alignment tool bar
    {34281, u"Format"},                                       // caption of the format tool bar
    {34413, u"Groups and Aggregates"},                         // groups and aggregates dialog: title
    {34414, u"Groups"},                                        // groups and aggregates dialog: tab
    {34415, u"Aggregates"},                                    // groups and aggregates dialog: tab
    {34420, u"Label Types"},                                   // caption of the label types dialog
    {34451, u"Report"},                                       // title of a printed report without a title
    {34452, u"Report Designer"},                              // report designer properties: tab
    {34453, u"Printing page "},                               // the report's progress text, before the page number
    {34454, u"Next page"},                                    // the generated report's button to the next page
    // The file actions' commands: %s is the file's name, already quoted as Qel text.
    {34456, u"Label Designer"},                               // label designer properties: tab
    {34457, u"Label Designer Properties"},                    // label designer properties: caption
    {34458, u"The label types cannot be read: the label-type table is missing."}, // label types: no table
    {34460, u"Input"},                                         // parameter type 0
    {34461, u"Output"},                                        // parameter type 1
    {34462, u"Input and output"},                              // parameter type 2
    {34463, u"Result"},                                        // parameter type 3
    {34470, u"Delete Records"},                               // caption of the delete-all question
    {34471, u"Every record of the table is deleted."},        // the delete-all question's text
    {34472, u"Delete them all?"},                             // the delete-all question itself
    {34479, u"The base report class file cannot be loaded."},  // ReportDesigner BaseReportClassFileName failed
    {34480, u"Only tables, images and data modules can be dropped on a report."},  // a dropped file of another kind
    {34481, u"Group by %s"},                                  // the caption a new group's header shows
    {34482, u"Report Designer"},                              // report designer caption kind (report)
    {34483, u"Custom Report Designer"},                       // report designer caption kind (custom report class)
    {34484, u"Save Report"},                                  // report designer: Save As title (report)
    {34485, u"Save Custom Report"},                           // report designer: Save As title (custom report class)
    {34486, u"Label Designer"},                               // report designer caption kind (label)
    {34487, u"Save Labels"},                                  // report designer: Save As title (label)
    {34488, u"The report is re-based on another class; unsaved changes are lost."},  // re-basing a modified report
    {34489, u"Continue?"},                                    // re-basing a modified report: the question
    {34490, u"The file is of no kind that can be dropped on a form."}, // a dropped file of an unknown kind
    {35105, u"DROP TABLE %s"},                                // drop a server table: (the table, as SQL names it)
    {35106, u"DELETE TABLE (%s)"},                            // delete a table: (the table, quoted)
    {35122, u"MODIFY QUERY (%s)"},                            // design an SQL file
    {35123, u"CREATE QUERY"},                                 // a new SQL file
    {35130, u"DO (%s)"},                                      // run a form
    {35131, u"MODIFY FORM (%s)"},                             // design a form
    {35132, u"MODIFY FORM (%s)"},                             // design a custom form class
    {35133, u"CREATE FORM"},                                  // a new form
    {35134, u"CREATE FORM"},                                  // a new custom form class
    {35135, u"CREATE FORM"},                                  // a new form through its wizard
    {35140, u"do %s"},                                        // run a report or label
    {35141, u"MODIFY REPORT (%s)"},                           // design a report
    {35143, u"CREATE REPORT"},                                // a new report
    {35145, u"CREATE REPORT"},                                // a new report through its wizard
    {35150, u"MODIFY DATAMODULE (%s)"},                       // design a data module
    {35152, u"CREATE DATAMODULE"},                            // a new data module
    {35154, u"CREATE DATAMODULE"},                            // a new data module through its wizard
    {35160, u"DO (%s)"},                                      // run a program; start-up: (the program, quoted)
    {35162, u"DEBUG (%s)"},                                   // a program's third run form
    {35163, u"MODIFY COMMAND (%s)"},                          // open a file as text
    {35164, u"CREATE COMMAND"},                               // a new program
    {35165, u"SET PROCEDURE TO (%s) ADDITIVE"},               // a custom class file, also at start-up
    {35166, u"COMPILE (%s)"},                                 // a program's second run form
    {35167, u"DO (%s) WITH %s"},                              // start-up: (the program, quoted; its argument list)
    {35169, u"DEBUG (%s) WITH %s"},                           // debug a program with its argument list
    {35170, u"MODIFY FILE (%s)"},                             // open a text file
    {35171, u"CREATE FILE"},                                  // a new text file
    {35172, u"SET PROCEDURE TO (%s) ADDITIVE PERSISTENT"},    // a persistent form's class file
    {35177, u"MODIFY PROJECT (%s)"},                          // open a project
    {35178, u"CREATE PROJECT"},                               // a new project
    {35179, u"BUILD FROM (%s)"},                              // build a project's executable
    {35180, u"RUN(.T., '\"' + %s + '\"')"},                  // start an outside program, without a shell
    {35205, u"MODIFY MENU (%s)"},                             // design a menu
    {35206, u"CREATE MENU"},                                  // a new menu
    {35220, u"MODIFY LABEL (%s)"},                            // design a label
    {35221, u"CREATE LABEL"},                                 // a new label
    {35222, u"CREATE LABEL"},                                 // a new label through its wizard
    {35241, u"Project Explorer"},                             // the project explorer window's name
    {35242, u"Project"},                                      // the word for a project in its save question
    {35251, u"Convert Catalog to Project"},                   // caption of the catalog conversion question
    {35252, u"Catalog files have been replaced by project files. Convert the catalog file into a project file?"},
    {35253, u"The conversion file %s is missing: catalog conversion is not available."},
    {35255, u"The executable %s does not exist. Choose Build to create it."},
    {35257, u"Add Files to Project"},                         // title of the add-files dialog
    {35261, u"Project"},                                      // the Project Properties tabs
    {35262, u"Compile"},
    {35263, u"Build"},
    {35265, u"Delete from Project"},                          // caption of the delete question
    {35266, u"Delete the references to the selected items from the project?"},
    {35270, u"The folder that holds the new project"},
    {35271, u"Chooses the folder of the new project"},
    {35272, u"Parameters passed to the main program when the project runs"},
    {35273, u"The author of the project"},
    {35274, u"A description of the project"},
    {35275, u"The program that starts the project"},
    {35276, u"Marks the project as a web application"},
    {35280, u"Definitions for the compiler: names with optional values, separated by semicolons"},
    {35282, u"The file that takes the messages of a compile"},
    {35283, u"Chooses the log file"},
    {35290, u"The executable that Build makes"},
    {35291, u"Chooses the executable's name"},
    {35292, u"The icon of the executable"},
    {35294, u"The picture the executable shows while it starts"},
    {35296, u"The name of the executable to build is empty: a default name made from the project file's name and folder will be restored."},
    {35297, u"(none)"},                                       // the first entry of a Project Properties file list
    {35300, u"The name of the new project, which names its folder and file"},
    {35301, u"Restores the default folder and file"},
    {35305, u"The project file to create"},
    {35306, u"Chooses the project file"},
    {35311, u"Leaves the selected files out of the build"},
    {35312, u"Puts the selected files into the executable"},
    {35313, u"Clears both settings"},
    {35315, u"The name of the folder"},
    {35316, u"The file extensions the folder collects, separated by semicolons"},
    {35320, u"Custom folder: its name and extensions may be changed."},
    {35321, u"Standard folder: its name and extensions are fixed."},
    {35325, u"Folder Properties"},                            // caption of a folder's properties dialog
    {35326, u"New Folder"},                                   // its caption for a new folder
    {35350, u"This file cannot be previewed."},               // the explanatory view of a file preview
    {35351, u"&Build"},                                       // the project menu's build item, before the executable
    {35352, u"&Debug"},                                       // its debug item, before the main file
    {35353, u"&Run"},                                         // its run item, before the main file
    {35354, u"E&xecute"},                                     // its item that starts the executable
    {35355, u"&Compile"},                                     // its compile item, before one file
    {35370, u"&Add Custom Property..."},                      // the inspector's command that adds a field's custom property
    {35371, u"&Delete Custom Property"},                      // the one that removes the current row's custom property
    {35372, u"&Edit Custom Property..."},                     // the one that edits it in the name-and-value dialog
    {35504, u"<!-- Form fields above, form layout below -->"}, // after the form handle field of an HTML page
    {35505, u"<!-- Cells placed as on the form -->"},         // before the layout table of an HTML page
    {35507, u"<!-- Form page written while designing -->"},   // before the head tag of a form page in design
    {35540, u"The image's width in pixels (1 to 4096)"},     // status: the image dialog's width
    {35541, u"The image's height in pixels (1 to 4096)"},    // status: the image dialog's height
    {35542, u"The border's width in pixels (0 to 1024)"},    // status: the image dialog's border
    {35543, u"The room left and right of the image"},        // status: the image dialog's horizontal space
    {35544, u"The room above and below the image"},          // status: the image dialog's vertical space
    {35545, u"Page 1"},                                       // the first tab of a new NoteBook
    {35546, u"Page 2"},                                       // the second tab of a new NoteBook
    {35550, u"Row %d of %d"},                                 // the grid's scroll tip: the top row and the row count
};

constexpr bool IdsAscending() {
  for (std::size_t i = 1; i < std::size(kStrings); ++i)
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  return true;
}
static_assert(IdsAscending(), "string ids must be unique and ascending");

}  // namespace

std::u16string_view ResourceString(unsigned id) {
  const auto* end = std::end(kStrings);
  const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                    [](const StringRow& row, unsigned key) { return row.id < key; });
  return it != end && it->id == id ? it->text : std::u16string_view{};
}

std::u16string ResourceStringWithNumber(unsigned id, long long n) {
  std::u16string text(ResourceString(id));
  const std::string digits = std::to_string(n);
  const size_t at = text.find(u"%s");
  if (at != std::u16string::npos) text.replace(at, 2, std::u16string(digits.begin(), digits.end()));
  return text;
}

std::u16string_view CompilerMessage(unsigned i) {
  return i < kCompilerMessageCount ? ResourceString(kCompilerMessageBase + i) : std::u16string_view{};
}

std::size_t ResourceStringCount() { return std::size(kStrings); }

unsigned ResourceStringIdAt(std::size_t index) {
  return index < std::size(kStrings) ? kStrings[index].id : 0;
}

}  // namespace vorn
