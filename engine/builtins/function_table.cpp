#include "engine/builtins/function_table.h"

#include "engine/builtins/file_arguments.h"

#include "engine/builtins/array_functions.h"
#include "engine/builtins/builtin_args.h"
#include "engine/builtins/date_functions.h"
#include "engine/builtins/dialog_functions.h"
#include "engine/builtins/display_picture.h"
#include "engine/builtins/environment_functions.h"
#include "engine/builtins/outside_programs.h"
#include "engine/builtins/file_functions.h"
#include "engine/builtins/function_call.h"
#include "engine/builtins/math_functions.h"
#include "engine/builtins/number_functions.h"
#include "engine/builtins/program_state_functions.h"
#include "engine/builtins/set_functions.h"
#include "engine/builtins/string_functions.h"
#include "engine/builtins/workarea_functions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/print_commands.h"
#include "engine/objects/object_base.h"

namespace vorn {

namespace {

// The handler of every function whose family is not built yet: the call
// stops with error 198 naming the function, as an instruction without a
// handler does, so a program never runs on with an empty answer. The kind in
// the entry's name is the result kind the function has once it is built; the
// unit that builds it puts its handler into the function's row below in place
// of the Pending entry.
template <uint8_t ResultKind>
void PendingResult() {
  const unsigned n = Regs.pc ? OperandWord(1) : kBuiltinFunctionRows;
  if (n < kBuiltinFunctionRows) RaiseNotAvailable(BuiltinFunctionTable[n].name);
  RaiseNotAvailable(n);
}

constexpr auto PendingInteger = PendingResult<kTypeNullInteger>;
constexpr auto PendingNumber = PendingResult<kTypeNullNumber>;
constexpr auto PendingLogical = PendingResult<kTypeNullLogical>;
constexpr auto PendingDate = PendingResult<kTypeNullDate>;
constexpr auto PendingString = PendingResult<kTypeNullString>;
constexpr auto PendingTime = PendingResult<kTypeNullTime>;
constexpr auto PendingDateTime = PendingResult<kTypeNullDateTime>;
constexpr auto PendingObject = PendingResult<kTypeNullObject>;
constexpr auto PendingValue = PendingResult<kTypeNull>;

// WBITMAP() does nothing; it consumes its two arguments and answers false.
void BuiltinWBITMAP() {
  DropArguments(2);
  VmPushLogicalChecked(0);
}

}  // namespace

// clang-format off
const BuiltinFunctionRow BuiltinFunctionTable[kBuiltinFunctionRows] = {
    // name              synonyms                     short      min max engine handler          n
    {u"ABS",            u"",                         u"",       1, 1, 1, BuiltinABS},            // 0
    {u"ACCESS",         u"",                         u"ACCE",   0, 0, 0, PendingInteger},        // 1
    {u"ACOPY",          u"",                         u"",       2, 5, 0, BuiltinACOPY},          // 2
    {u"ACOS",           u"",                         u"",       1, 1, 0, BuiltinACOS},           // 3
    {u"ADEL",           u"",                         u"",       2, 3, 0, BuiltinADEL},           // 4
    {u"ADIR",           u"",                         u"",       1, 3, 0, BuiltinADIR},           // 5
    {u"ADIREXT",        u"",                         u"",       1, 3, 0, BuiltinADIREXT},        // 6
    {u"AELEMENT",       u"",                         u"",       2, 3, 0, BuiltinAELEMENT},       // 7
    {u"AFIELDS",        u"",                         u"",       1, 1, 0, BuiltinAFIELDS},        // 8
    {u"AFILL",          u"",                         u"",       2, 4, 0, BuiltinAFILL},          // 9
    {u"AGROW",          u"",                         u"",       2, 2, 1, BuiltinAGROW},          // 10
    {u"AINS",           u"",                         u"",       2, 3, 0, BuiltinAINS},           // 11
    {u"ALEN",           u"",                         u"",       1, 2, 0, BuiltinALEN},           // 12
    {u"ALIAS",          u"",                         u"",       0, 1, 0, BuiltinALIAS},          // 13
    {u"ANSI",           u"",                         u"",       1, 1, 0, BuiltinANSI},           // 14
    {u"ARESIZE",        u"",                         u"",       2, 4, 1, BuiltinARESIZE},        // 15
    {u"ARGCOUNT",       u"PCOUNT",                   u"",       0, 0, 0, BuiltinARGCOUNT},       // 16
    {u"ARGVECTOR",      u"",                         u"",       1, 1, 0, BuiltinARGVECTOR},      // 17
    {u"ASC",            u"",                         u"",       1, 1, 1, BuiltinASC},            // 18
    {u"ASCAN",          u"",                         u"",       2, 4, 0, BuiltinASCAN},          // 19
    {u"ASIN",           u"",                         u"",       1, 1, 1, BuiltinASIN},           // 20
    {u"ASORT",          u"",                         u"",       1, 4, 0, BuiltinASORT},          // 21
    {u"ASUBSCRIPT",     u"",                         u"",       3, 3, 0, BuiltinASUBSCRIPT},     // 22
    {u"AT",             u"",                         u"",       2, 3, 0, BuiltinAT},             // 23
    {u"ATAN",           u"",                         u"",       1, 1, 1, BuiltinATAN},           // 24
    {u"ATN2",           u"",                         u"",       2, 2, 1, BuiltinATN2},           // 25
    {u"BEGINTRANS",     u"BEGIN",                    u"",       0, 2, 0, PendingLogical},        // 26
    {u"BINTYPE",        u"",                         u"",       1, 1, 0, BuiltinBINTYPE},        // 27
    {u"BITAND",         u"",                         u"",       2, 2, 1, BuiltinBITAND},         // 28
    {u"BITLSHIFT",      u"",                         u"",       2, 2, 1, BuiltinBITLSHIFT},      // 29
    {u"BITNOT",         u"",                         u"",       1, 1, 1, BuiltinBITNOT},         // 30
    {u"BITOR",          u"",                         u"",       2, 2, 1, BuiltinBITOR},          // 31
    {u"BITRSHIFT",      u"",                         u"",       2, 2, 1, BuiltinBITRSHIFT},      // 32
    {u"BITSET",         u"",                         u"",       2, 2, 1, BuiltinBITSET},         // 33
    {u"BITXOR",         u"",                         u"",       2, 2, 1, BuiltinBITXOR},         // 34
    {u"BITZRSHIFT",     u"",                         u"",       2, 2, 1, BuiltinBITZRSHIFT},     // 35
    {u"BOF",            u"",                         u"",       0, 1, 0, BuiltinBOF},            // 36
    {u"BOOKMARK",       u"",                         u"",       0, 1, 0, BuiltinBOOKMARK},       // 37
    {u"CALL",           u"",                         u"",       0, 7, 0, BuiltinCALL},           // 38
    {u"CATALOG",        u"",                         u"",       0, 0, 0, BuiltinREADVAL},        // 39
    {u"CDOW",           u"",                         u"",       1, 1, 0, BuiltinCDOW},           // 40
    {u"CEILING",        u"",                         u"",       1, 1, 1, BuiltinCEILING},        // 41
    {u"CENTER",         u"",                         u"CENT",   1, 3, 1, BuiltinCENTER},         // 42
    {u"CERROR",         u"",                         u"",       0, 0, 0, BuiltinCERROR},         // 43
    {u"CHANGE",         u"",                         u"",       0, 1, 0, BuiltinCHANGE},         // 44
    {u"CHARSET",        u"",                         u"CHAR",   0, 1, 0, BuiltinCHARSET},         // 45
    {u"CHOOSEPRINTER",  u"",                         u"",       0, 1, 0, BuiltinCHOOSEPRINTER},  // 46
    {u"CHR",            u"",                         u"",       1, 1, 1, BuiltinCHR},            // 47
    {u"CMONTH",         u"",                         u"",       1, 1, 0, BuiltinCMONTH},         // 48
    {u"COMMIT",         u"",                         u"COMM",   0, 1, 0, PendingLogical},        // 49
    {u"COMPLETED",      u"",                         u"COMP",   0, 0, 0, PendingLogical},        // 50
    {u"COS",            u"",                         u"",       1, 1, 1, BuiltinCOS},            // 51
    {u"CTOD",           u"",                         u"",       1, 1, 1, BuiltinCTOD},           // 52
    {u"CTODT",          u"",                         u"",       1, 1, 1, BuiltinCTODT},          // 53
    {u"CTOT",           u"",                         u"",       1, 1, 1, BuiltinCTOT},           // 54
    {u"DATABASE",       u"DATAMODULE,DATA",          u"",       0, 0, 0, PendingString},         // 55
    {u"DATE",           u"",                         u"",       0, 0, 0, BuiltinDATE},           // 56
    {u"DATETIME",       u"",                         u"",       0, 0, 0, BuiltinDATETIME},       // 57
    {u"DAY",            u"",                         u"",       1, 1, 0, BuiltinDAY},            // 58
    {u"DBERROR",        u"",                         u"",       0, 0, 0, BuiltinDBERROR},        // 59
    {u"DBF",            u"",                         u"",       0, 1, 0, BuiltinDBF},            // 60
    {u"DBMESSAGE",      u"",                         u"DBME",   0, 0, 0, BuiltinDBMESSAGE},      // 61
    {u"DELETED",        u"DELETE",                   u"",       0, 1, 0, BuiltinDELETED},        // 62
    {u"DESCENDING",     u"DESC",                     u"",       0, 3, 0, PendingLogical},        // 63
    {u"DGEN",           u"",                         u"",       1, 2, 0, BuiltinDGEN},           // 64
    {u"DIFFERENCE",     u"",                         u"",       2, 2, 1, BuiltinDIFFERENCE},     // 65
    {u"DISKSPACE",      u"",                         u"",       0, 1, 0, BuiltinDISKSPACE},      // 66
    {u"DMY",            u"",                         u"",       1, 1, 1, BuiltinDMY},            // 67
    {u"DOW",            u"",                         u"",       1, 1, 1, BuiltinDOW},            // 68
    {u"DTOC",           u"",                         u"",       1, 1, 1, BuiltinDTOC},           // 69
    {u"DTODT",          u"",                         u"",       1, 1, 1, BuiltinDTODT},          // 70
    {u"DTOR",           u"",                         u"",       1, 1, 1, BuiltinDTOR},           // 71
    {u"DTOS",           u"",                         u"",       1, 1, 1, BuiltinDTOS},           // 72
    {u"DTTOC",          u"",                         u"",       1, 2, 1, BuiltinDTTOC},          // 73
    {u"DTTOD",          u"",                         u"",       1, 1, 1, BuiltinDTTOD},          // 74
    {u"DTTOT",          u"",                         u"",       1, 1, 1, BuiltinDTTOT},          // 75
    {u"ELAPSED",        u"",                         u"",       2, 3, 0, BuiltinELAPSED},        // 76
    {u"EMPTY",          u"",                         u"",       1, 1, 0, BuiltinEMPTY},          // 77
    {u"EOF",            u"",                         u"",       0, 1, 0, BuiltinEOF},            // 78
    {u"ERROR",          u"",                         u"",       0, 0, 0, BuiltinERROR},          // 79
    {u"EXP",            u"",                         u"",       1, 1, 1, BuiltinEXP},            // 80
    {u"FACCESSDATE",    u"",                         u"",       1, 1, 0, BuiltinFACCESSDATE},    // 81
    {u"FCLOSE",         u"",                         u"",       1, 1, 0, BuiltinFCLOSE},         // 82
    {u"FCOL",           u"",                         u"",       0, 0, 0, BuiltinFCOL},        // 83
    {u"FCOUNT",         u"FLDCOUNT",                 u"",       0, 1, 0, BuiltinFCOUNT},         // 84
    {u"FCREATEDATE",    u"",                         u"",       1, 1, 0, BuiltinFCREATEDATE},    // 85
    {u"FCREATETIME",    u"",                         u"",       1, 1, 0, BuiltinFCREATETIME},    // 86
    {u"FCREATE",        u"",                         u"",       1, 2, 0, BuiltinFCREATE},        // 87
    {u"FDATE",          u"",                         u"",       1, 1, 0, BuiltinFDATE},          // 88
    {u"FDECIMAL",       u"",                         u"",       1, 2, 0, BuiltinFDECIMAL},       // 89
    {u"FEOF",           u"",                         u"",       1, 1, 0, BuiltinFEOF},           // 90
    {u"FERROR",         u"",                         u"",       0, 0, 0, BuiltinFERROR},         // 91
    {u"FFLUSH",         u"",                         u"",       1, 1, 0, BuiltinFFLUSH},         // 92
    {u"FGETS",          u"",                         u"",       1, 3, 0, BuiltinFGETS},          // 93
    {u"FIELD",          u"",                         u"",       1, 2, 0, BuiltinFIELD},          // 94
    {u"FILES",          u"FILE",                     u"",       1, 2, 0, BuiltinFILES},          // 95
    {u"FIXED",          u"",                         u"",       1, 1, 0, BuiltinFIXED},          // 96
    {u"FKLABEL",        u"",                         u"",       1, 1, 0, BuiltinFKLABEL},         // 97
    {u"FKMAX",          u"",                         u"",       0, 0, 0, BuiltinFKMAX},        // 98
    {u"FLDLIST",        u"",                         u"",       0, 1, 0, PendingString},         // 99
    {u"FLENGTH",        u"",                         u"",       1, 2, 0, BuiltinFLENGTH},        // 100
    {u"FLOAT",          u"",                         u"",       1, 1, 1, BuiltinFLOAT},          // 101
    {u"FLOCK",          u"",                         u"",       0, 1, 0, BuiltinFLOCK},          // 102
    {u"FLOOR",          u"",                         u"",       1, 1, 1, BuiltinFLOOR},          // 103
    {u"FNAMEMAX",       u"",                         u"",       0, 1, 0, BuiltinFNAMEMAX},       // 104
    {u"FOPEN",          u"",                         u"",       1, 2, 0, BuiltinFOPEN},          // 105
    {u"FOR",            u"",                         u"",       0, 3, 0, PendingString},         // 106
    {u"FOUND",          u"",                         u"",       0, 1, 0, BuiltinFOUND},          // 107
    {u"FPUTS",          u"",                         u"",       2, 4, 0, BuiltinFPUTS},          // 108
    {u"FREAD",          u"",                         u"",       2, 2, 0, BuiltinFREAD},          // 109
    {u"FROW",           u"",                         u"",       0, 0, 0, BuiltinFROW},        // 110
    {u"FSEEK",          u"",                         u"",       2, 3, 0, BuiltinFSEEK},          // 111
    {u"FSHORTNAME",     u"",                         u"",       1, 1, 0, BuiltinFSHORTNAME},     // 112
    {u"FSIZE",          u"",                         u"",       1, 1, 0, BuiltinFSIZE},          // 113
    {u"FTIME",          u"",                         u"",       1, 1, 0, BuiltinFTIME},          // 114
    {u"FUNIQUE",        u"",                         u"",       0, 1, 0, BuiltinFUNIQUE},        // 115
    {u"FV",             u"IIF",                      u"",       3, 3, 1, BuiltinFV},             // 116
    {u"FWRITE",         u"",                         u"",       2, 3, 0, BuiltinFWRITE},         // 117
    {u"GETCOLOR",       u"",                         u"",       0, 1, 0, BuiltinGETCOLOR},       // 118
    {u"GETDIRECTORY",   u"",                         u"",       0, 1, 0, BuiltinGETDIRECTORY},   // 119
    {u"GETENV",         u"",                         u"GETE",   1, 1, 0, BuiltinGETENV},         // 120
    {u"GETEXPR",        u"",                         u"",       0, 3, 0, BuiltinGETEXPR},         // 121
    {u"GETFILE",        u"",                         u"GETF",   0, 4, 0, BuiltinGETFILE},        // 122
    {u"GETFONT",        u"",                         u"",       0, 1, 0, BuiltinGETFONT},        // 123
    {u"GETINDEX",       u"",                         u"",       0, 0, 0, BuiltinREADVAL},        // 124
    {u"HOME",           u"",                         u"",       0, 0, 0, BuiltinHOME},           // 125
    {u"HOUR",           u"",                         u"",       1, 1, 1, BuiltinHOUR},           // 126
    {u"HTOI",           u"",                         u"",       1, 1, 1, BuiltinHTOI},           // 127
    {u"ID",             u"",                         u"",       0, 0, 0, PendingString},         // 128
    {u"INKEY",          u"",                         u"",       0, 2, 0, BuiltinINKEY},        // 129
    {u"INT",            u"",                         u"",       1, 1, 1, BuiltinINT},            // 130
    {u"ISALPHA",        u"",                         u"",       1, 1, 1, BuiltinISALPHA},        // 131
    {u"ISBLANK",        u"",                         u"",       1, 1, 1, BuiltinISBLANK},        // 132
    {u"ISCOLOR",        u"",                         u"",       0, 0, 0, BuiltinISCOLOR},        // 133
    {u"ISLOWER",        u"",                         u"",       1, 1, 1, BuiltinISLOWER},        // 134
    {u"ISMARKED",       u"",                         u"",       0, 1, 0, BuiltinISMARKED},       // 135
    {u"ISMOUSE",        u"",                         u"",       0, 0, 0, BuiltinISMOUSE},        // 136
    {u"ISTABLE",        u"",                         u"",       1, 1, 1, PendingLogical},        // 137
    {u"ISUPPER",        u"",                         u"",       1, 1, 1, BuiltinISUPPER},        // 138
    {u"ITOH",           u"",                         u"",       1, 2, 1, BuiltinITOH},           // 139
    {u"KEY",            u"",                         u"",       0, 3, 0, PendingString},         // 140
    {u"KEYMATCH",       u"",                         u"",       1, 4, 0, PendingLogical},        // 141
    {u"LDRIVER",        u"",                         u"",       0, 1, 0, BuiltinLDRIVER},         // 142
    {u"LEFT",           u"",                         u"",       2, 2, 1, BuiltinLEFT},           // 143
    {u"LEN",            u"",                         u"",       1, 1, 1, BuiltinLEN},            // 144
    {u"LENNUM",         u"",                         u"",       1, 1, 0, BuiltinLENNUM},         // 145
    {u"LIKE",           u"",                         u"",       2, 2, 0, BuiltinLIKE},           // 146
    {u"LINENO",         u"LINE",                     u"",       0, 0, 0, BuiltinLINENO},         // 147
    {u"LISTCOUNT",      u"LIST",                     u"",       1, 1, 0, BuiltinLISTCOUNT},      // 148
    {u"LISTSELECTED",   u"",                         u"",       1, 2, 0, BuiltinLISTSELECTED},   // 149
    {u"LKSYS",          u"",                         u"",       1, 1, 0, BuiltinLKSYS},          // 150
    {u"LOG",            u"",                         u"",       1, 1, 1, BuiltinLOG},            // 151
    {u"LOG10",          u"",                         u"",       1, 1, 1, BuiltinLOG10},          // 152
    {u"LOOKUP",         u"",                         u"",       3, 3, 0, PendingValue},          // 153
    {u"LOWER",          u"",                         u"",       1, 1, 1, BuiltinLOWER},          // 154
    {u"LTRIM",          u"",                         u"",       1, 1, 0, BuiltinLTRIM},          // 155
    {u"LUPDATE",        u"",                         u"",       0, 1, 0, BuiltinLUPDATE},        // 156
    {u"MAX",            u"",                         u"",       2, 2, 1, BuiltinMAX},            // 157
    {u"MDX",            u"",                         u"",       0, 2, 0, PendingString},         // 158
    {u"MDY",            u"",                         u"",       1, 1, 1, BuiltinMDY},            // 159
    {u"MEMLINES",       u"",                         u"",       1, 2, 1, BuiltinMEMLINES},       // 160
    {u"MEMORY",         u"MEMO",                     u"",       0, 1, 0, BuiltinMEMORY},        // 161
    {u"MESSAGE",        u"",                         u"",       0, 1, 0, BuiltinMESSAGE},        // 162
    {u"MIN",            u"",                         u"",       2, 2, 1, BuiltinMIN},            // 163
    {u"MINUTE",         u"",                         u"",       1, 1, 1, BuiltinMINUTE},         // 164
    {u"MLINE",          u"",                         u"",       1, 3, 1, BuiltinMLINE},          // 165
    {u"MOD",            u"",                         u"",       2, 2, 1, BuiltinMOD},            // 166
    {u"MONTH",          u"",                         u"",       1, 1, 1, BuiltinMONTH},          // 167
    {u"MSGBOX",         u"",                         u"",       1, 3, 0, BuiltinMSGBOX},        // 168
    {u"NDX",            u"",                         u"",       0, 2, 0, PendingString},         // 169
    {u"NETERROR",       u"",                         u"",       0, 0, 0, BuiltinNETERROR},       // 170
    {u"NETWORK",        u"",                         u"",       0, 0, 0, BuiltinNETWORK},        // 171
    {u"NEXTKEY",        u"NEXT",                     u"",       0, 1, 0, BuiltinNEXTKEY},        // 172
    {u"OBJECT::OBJECT", u"",                         u"",       0, 0, 0, BuiltinOBJECTOBJECT},   // 173
    {u"OEM",            u"",                         u"",       1, 1, 0, BuiltinOEM},            // 174
    {u"ORDER",          u"",                         u"",       0, 1, 0, PendingString},         // 175
    {u"OS",             u"",                         u"",       0, 1, 0, BuiltinOS},         // 176
    {u"PAYMENT",        u"",                         u"",       3, 3, 1, BuiltinPAYMENT},        // 177
    {u"PCOL",           u"",                         u"",       0, 0, 0, BuiltinPCOL},         // 178
    {u"PI",             u"",                         u"",       0, 0, 1, BuiltinPI},             // 179
    {u"PRINTSTATUS",    u"",                         u"PRINT",  0, 1, 0, BuiltinPRINTSTATUS},        // 180
    {u"PROGRAM",        u"",                         u"",       0, 1, 0, BuiltinPROGRAM},        // 181
    {u"PROPER",         u"",                         u"",       1, 1, 1, BuiltinPROPER},         // 182
    {u"PROW",           u"",                         u"",       0, 0, 0, BuiltinPROW},         // 183
    {u"PUTFILE",        u"",                         u"",       0, 5, 0, BuiltinPUTFILE},        // 184
    {u"PV",             u"",                         u"",       3, 3, 1, BuiltinPV},             // 185
    {u"RANDOM",         u"",                         u"",       0, 1, 0, BuiltinRANDOM},         // 186
    {u"RAT",            u"",                         u"",       2, 3, 0, BuiltinRAT},            // 187
    {u"READKEY",        u"READ",                     u"",       0, 0, 0, BuiltinREADKEY},        // 188
    {u"READMODAL",      u"",                         u"",       1, 1, 0, PendingValue},          // 189
    {u"READVAL",        u"",                         u"",       0, 0, 0, BuiltinREADVAL},        // 190
    {u"RECCOUNT",       u"",                         u"",       0, 1, 0, BuiltinRECCOUNT},       // 191
    {u"RECNO",          u"",                         u"",       0, 1, 0, BuiltinRECNO},          // 192
    {u"RECSIZE",        u"",                         u"",       0, 1, 0, BuiltinRECSIZE},        // 193
    {u"RELATION",       u"",                         u"RELA",   1, 2, 0, PendingString},         // 194
    {u"REPLICATE",      u"",                         u"REPL",   2, 2, 1, BuiltinREPLICATE},      // 195
    {u"RESOURCE",       u"",                         u"",       2, 3, 0, BuiltinRESOURCE},         // 196
    {u"RIGHT",          u"",                         u"",       2, 2, 1, BuiltinRIGHT},          // 197
    {u"LOCK",           u"RLOCK",                    u"",       0, 2, 0, BuiltinLOCK},           // 198
    {u"ROLLBACK",       u"",                         u"",       0, 1, 0, PendingLogical},        // 199
    {u"ROUND",          u"",                         u"",       2, 2, 1, BuiltinROUND},          // 200
    {u"RTOD",           u"",                         u"",       1, 1, 1, BuiltinRTOD},           // 201
    {u"RUN",            u"",                         u"",       1, 3, 0, BuiltinRUN},            // 202
    {u"SECONDS",        u"",                         u"",       0, 0, 0, BuiltinSECONDS},        // 203
    {u"SECOND",         u"",                         u"",       0, 2, 1, BuiltinSECOND},         // 204
    {u"SEEK",           u"",                         u"",       1, 2, 0, PendingLogical},        // 205
    {u"SELECT",         u"",                         u"",       0, 1, 0, BuiltinSELECT},         // 206
    {u"SET",            u"",                         u"",       1, 2, 0, BuiltinSET},            // 207
    {u"SETPROPERTY",    u"",                         u"",       3, 3, 0, BuiltinSETPROPERTY},    // 208
    {u"SETTO",          u"",                         u"",       1, 2, 0, BuiltinSETTO},          // 209
    {u"SIGN",           u"",                         u"",       1, 1, 1, BuiltinSIGN},           // 210
    {u"SIN",            u"",                         u"",       1, 1, 1, BuiltinSIN},            // 211
    {u"SOUNDEX",        u"SOUND",                    u"",       1, 1, 1, BuiltinSOUNDEX},        // 212
    {u"SPACE",          u"",                         u"",       1, 1, 1, BuiltinSPACE},          // 213
    {u"SHELL",          u"",                         u"",       0, 2, 0, BuiltinSHELL},          // 214
    {u"SQLERROR",       u"",                         u"SQLE",   0, 0, 1, BuiltinSQLERROR},       // 215
    {u"SQLEXEC",        u"",                         u"",       1, 2, 1, PendingInteger},        // 216
    {u"SQLMESSAGE",     u"",                         u"",       0, 0, 1, BuiltinSQLMESSAGE},     // 217
    {u"SQRT",           u"",                         u"",       1, 1, 1, BuiltinSQRT},           // 218
    {u"STR",            u"",                         u"",       1, 4, 1, BuiltinSTR},            // 219
    {u"STUFF",          u"",                         u"",       4, 4, 1, BuiltinSTUFF},          // 220
    {u"SUBSTR",         u"",                         u"",       2, 3, 1, BuiltinSUBSTR},         // 221
    {u"TAG",            u"",                         u"",       0, 3, 0, PendingString},         // 222
    {u"TAGCOUNT",       u"",                         u"",       0, 2, 0, PendingInteger},        // 223
    {u"TAGNO",          u"",                         u"",       0, 3, 0, PendingInteger},        // 224
    {u"TAN",            u"",                         u"",       1, 1, 1, BuiltinTAN},            // 225
    {u"TARGET",         u"",                         u"",       1, 2, 0, PendingString},         // 226
    {u"TIME",           u"",                         u"",       0, 1, 0, BuiltinTIME},           // 227
    {u"TTIME",          u"",                         u"",       0, 0, 0, BuiltinTTIME},          // 228
    {u"TTOC",           u"",                         u"",       1, 2, 1, BuiltinTTOC},           // 229
    {u"TRANSFORM",      u"",                         u"TRANS",  2, 2, 1, BuiltinTRANSFORM},      // 230
    {u"RTRIM",          u"TRIM",                     u"",       1, 1, 1, BuiltinRTRIM},          // 231
    {u"TYPE",           u"",                         u"",       1, 1, 0, BuiltinTYPE},           // 232
    {u"UNIQUE",         u"",                         u"",       0, 3, 0, PendingLogical},        // 233
    {u"UPDATED",        u"UPDATE",                   u"",       0, 0, 0, BuiltinUPDATED},        // 234
    {u"UPPER",          u"",                         u"",       1, 1, 1, BuiltinUPPER},          // 235
    {u"USERNAME",       u"USER",                     u"",       0, 0, 0, PendingString},         // 236
    {u"VAL",            u"",                         u"",       1, 1, 1, BuiltinVAL},            // 237
    {u"VALIDDRIVE",     u"VALID",                    u"",       1, 1, 0, BuiltinVALIDDRIVE},     // 238
    {u"VARREAD",        u"",                         u"",       0, 0, 0, BuiltinREADVAL},        // 239
    {u"VERSION",        u"",                         u"",       0, 1, 0, BuiltinVERSION},         // 240
    {u"WBITMAP",        u"",                         u"",       2, 2, 0, BuiltinWBITMAP},        // 241
    {u"WORKAREA",       u"",                         u"",       0, 0, 0, BuiltinWORKAREA},       // 242
    {u"YEAR",           u"",                         u"",       1, 1, 1, BuiltinYEAR},           // 243
    {u"ATC",            u"",                         u"",       2, 3, 0, BuiltinATC},            // 244
    {u"ATOC",           u"",                         u"",       1, 2, 1, BuiltinATOC},           // 245
    {u"ATOCL",          u"",                         u"",       1, 2, 1, BuiltinATOCL},          // 246
    {u"BTOW",           u"",                         u"",       1, 1, 1, BuiltinBTOW},           // 247
    {u"DTOCL",          u"DTOH,DTOJ,DTOZ",           u"",       1, 2, 1, BuiltinDTOCL},          // 248
    {u"FEPMODE",        u"IMEMODE",                  u"",       0, 1, 0, BuiltinFEPMODE},        // 249
    {u"ISCHINA",        u"ISDBCS,ISHANGUL,ISKANJI",  u"",       1, 1, 1, BuiltinISCHINA},        // 250
    {u"LEFTC",          u"",                         u"",       2, 2, 1, BuiltinLEFTC},          // 251
    {u"CLEN",           u"LENC",                     u"",       1, 1, 1, BuiltinCLEN},           // 252
    {u"LIKEC",          u"",                         u"",       2, 2, 0, BuiltinLIKEC},          // 253
    {u"RATC",           u"",                         u"",       2, 3, 0, BuiltinRATC},           // 254
    {u"RIGHTC",         u"",                         u"",       2, 2, 1, BuiltinRIGHTC},         // 255
    {u"STUFFC",         u"",                         u"",       4, 4, 1, BuiltinSTUFFC},         // 256
    {u"SUBSTRC",        u"",                         u"",       2, 3, 1, BuiltinSUBSTRC},        // 257
    {u"TIMEL",          u"",                         u"",       0, 1, 0, BuiltinTIMEL},          // 258
    {u"TOHIRA",         u"",                         u"",       1, 1, 1, BuiltinTOHIRA},         // 259
    {u"TOKATA",         u"",                         u"",       1, 1, 1, BuiltinTOKATA},         // 260
    {u"WTOB",           u"",                         u"",       1, 1, 1, BuiltinWTOB},           // 261
    {u"TOROMAJI",       u"",                         u"",       1, 1, 1, BuiltinTOROMAJI},       // 262
    {u"ENUMERATE",      u"",                         u"",       1, 1, 0, BuiltinENUMERATE},      // 263
};
// clang-format on

void RegisterBuiltinFunctions() {
  // The file functions resolve their names through the interpreter's rules.
  RegisterFileResolverServices();
  for (unsigned n = 0; n < kBuiltinFunctionRows; ++n) {
    const BuiltinFunctionRow& row = BuiltinFunctionTable[n];
    BuiltinFunction function;
    function.minArgs = row.minArgs;
    function.maxArgs = row.maxArgs;
    function.flags = row.engineExpressible ? kFunctionEngineExpressible : 0;
    function.handler = row.handler;
    RegisterBuiltinFunction(n, function);
  }
  SetTemplateFormatter(FormatWithTemplate);
}

}  // namespace vorn
