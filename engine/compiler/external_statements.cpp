#include "engine/compiler/external_statements.h"

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"

namespace vorn {

namespace {

std::u16string Keyword() { return TokenText(*C().cursor); }

// The C types of EXTERN: the code pushed for each, and for the types that
// CPTR may point to, the code of that pointer.
struct ExternType {
  int token;
  int code;
  int pointerCode;  // -1: no CPTR form
};
constexpr ExternType kExternTypes[] = {
    // type word      code  CPTR type
    {kTokCdouble,      0,   26},
    {kTokCint,         1,   23},
    {kTokClong,        1,   23},
    {kTokCushort,      2,   22},
    {kTokCword,        2,   -1},
    {kTokCvar,         5,   -1},
    {kTokClogical,     7,   28},
    {kTokCstring,      8,   -1},
    {kTokCvoid,        9,   -1},
    {kTokCdate,       10,   -1},
    {kTokCptrout,     11,   -1},
    {kTokCldouble,    12,   27},
    {kTokCtime,       14,   -1},
    {kTokCdatetime,   15,   -1},
    {kTokCchar,       16,   -1},
    {kTokCuchar,      17,   -1},
    {kTokCshort,      18,   21},
    {kTokChandle,     19,   -1},
    {kTokCuint,       19,   24},
    {kTokCulong,      19,   24},
    {kTokCfloat,      20,   25},
};
constexpr int kPlainPointer = 3, kCptrout = 11, kCvoid = 9;

const ExternType* FindExternType(int token) {
  for (const ExternType& t : kExternTypes)
    if (t.token == token) return &t;
  return nullptr;
}

// One type word (CPTR with the type it points to): its code; an unknown word
// gives 97 with its text.
int CompileExternType() {
  if (Tok() == kTokCptr) {
    Next();
    const ExternType* to = FindExternType(Tok());
    if (!to || to->pointerCode < 0) return kPlainPointer;
    Next();
    return to->pointerCode;
  }
  const ExternType* type = FindExternType(Tok());
  if (!type) ParseErrorArg(97, Keyword());
  Next();
  return type->code;
}

// EXTERN [CDECL | STDCALL | PASCAL | SQL] type name([types] [, ...]) [[alias]
// [FROM] library]: the return type, the name, the parameter types, their
// count, the variable-argument mark, the library operands, the convention
// and 231.
void CompileExtern() {
  int convention = 1;
  if (Tok() == kTokPascal) convention = 0;
  if (Tok() == kTokSql) convention = 2;
  if (Tok() == kTokPascal || Tok() == kTokCdecl || Tok() == kTokStdcall || Tok() == kTokSql) Next();

  // The SQL convention may leave the return type out.
  const bool typed = Tok() == kTokCptr || FindExternType(Tok());
  int returnType = kCvoid;
  if (typed || convention != 2) {
    returnType = CompileExternType();
    if (returnType == kCptrout) ParseErrorArg(97, TokenText(*(C().cursor - 1)));
  }
  EmitCode(OP_PUSH_SMALL_INT, {returnType});

  TokenRecord* name = C().cursor;
  // The name ends at its "(": the name operand takes no call.
  name->spaceAfter = 1;
  CompileNameOperand();
  if (C().emit) RecordRoutineName(TokenText(*name), kCompileItemRoutine);
  ExpectToken(kTokLParen, u"(");

  int count = 0;
  bool variable = false, voided = false;
  while (Tok() != kTokRParen && !AtEndOfStatement()) {
    if (Tok() == kTokEllipsis) {
      if (convention != 1) ParseError(303);
      Next();
      variable = true;
      break;
    }
    const int type = CompileExternType();
    if (type == kCvoid && !voided) {
      // CVOID ends the list: neither it nor a type after it counts.
      if (count >= 2) ParseError(63);
      voided = true;
    }
    if (!voided) {
      EmitCode(OP_PUSH_SMALL_INT, {type});
      ++count;
    }
    if (Tok() != kTokComma) break;
    Next();
  }
  ExpectToken(kTokRParen, u")");
  EmitCode(OP_PUSH_SMALL_INT, {count});
  EmitCode(OP_PUSH_SMALL_INT, {variable ? 1 : 0});

  // The library: FROM expression; alias FROM expression; a library name
  // alone (then the routine's name); nothing (then the routine's name).
  auto routineName = [&] {
    TokenRecord* at = C().cursor;
    C().cursor = name;
    CompileFileNameOperand(0);
    C().cursor = at;
  };
  if (Tok() == kTokFrom) {
    Next();
    EmitCode(OP_PUSH_PLACEHOLDER);
    CompileExpression();
  } else if (AtEndOfStatement()) {
    EmitCode(OP_PUSH_PLACEHOLDER);
    routineName();
  } else {
    CompileFileNameOperand(1);
    if (Tok() == kTokFrom) {
      Next();
      CompileExpression();
    } else {
      routineName();
    }
  }
  ExpectEndOfStatement();
  EmitCode(OP_PUSH_SMALL_INT, {convention});
  EmitCode(OP_EXTERN, {Line()});
}

// PLAY SOUND BINARY|MEMO field (kind 1) or FILE|FILENAME file (kind 2): 273;
// PLAY MACRO is not supported.
void CompilePlay() {
  if (Tok() == kTokMacroWord) return CompileUnsupportedCommand();
  if (Tok() != kTokSound) ParseError(63);
  Next();
  int kind;
  if (Tok() == kTokBinary || Tok() == kTokMemo) {
    Next();
    CompileNameReference(1);
    kind = 1;
  } else if (Tok() == kTokFile || Tok() == kTokFilename) {
    Next();
    CompileFileNameOperand(1);
    kind = 2;
  } else {
    ParseError(63);
  }
  ExpectEndOfStatement();
  EmitCode(OP_PLAY_SOUND, {kind, Line()});
}

// The picture formats of RESTORE IMAGE and their bits, in the order the
// instruction tests them. A file source is followed (AUTO) with the
// extension of the format's file kind, a bitmap's without a format.
struct ImageFormat {
  int token;
  unsigned bit;
  int fileKind;
};
constexpr ImageFormat kImageFormats[] = {
    // format word  bit     file kind
    {kTokEmf,       0x200,  52},
    {kTokEps,       0x80,   54},
    {kTokGif,       0x800,  44},
    {kTokIco,       0x10,   43},
    {kTokJpeg,      0x100,  45},
    {kTokJpg,       0x100,  45},
    {kTokPcx,       8,      53},
    {kTokPng,       0x1000, 55},
    {kTokTif,       0x20,   49},
    {kTokTiff,      0x20,   49},
    {kTokWmf,       0x40,   51},
    {kTokXbm,       0x400,  48},
};
constexpr int kBitmapFileKind = 42;

}  // namespace

int RestoreImageFileKind(unsigned bits) {
  for (const ImageFormat& f : kImageFormats)
    if (bits & f.bit) return f.fileKind;
  return kBitmapFileKind;
}

// RESTORE IMAGE FROM file | FROM BINARY|MEMO field [TIMEOUT n] [TO PRINTER]
// [[TYPE] format]: an empty text (the source, position 2) under a zeroed cell
// (TIMEOUT, position 1), then 306 with the clause bits.
void CompileRestoreImage() {
  Next();  // IMAGE
  EmitCode(OP_PUSH_PLACEHOLDER);
  EmitCode(OP_RESERVE_1);
  unsigned bits = 0, given = 0;
  int fileKind = kBitmapFileKind;
  std::u16string source;  // the file operand's name, for AUTO
  auto take = [&](unsigned clause) {
    if (given & clause) ParseErrorArg(98, Keyword());
    given |= clause;
  };
  constexpr unsigned kFrom = 1, kTimeout = 2, kTo = 4, kType = 8;
  while (!AtEndOfStatement()) {
    const int t = Tok();
    if (t == kTokFrom) {
      take(kFrom);
      Next();
      if (Tok() == kTokBinary || Tok() == kTokMemo) {
        Next();
        CompileNameReference(1);
        bits |= 2;
      } else {
        CompileFileNameOperand(1);
        if (CCompFileInfo* info = CompileBookkeeping()) source = info->currentPath;
        bits |= 1;
      }
      MoveToPosition(2);
    } else if (t == kTokTimeout || t == kTokTime) {
      take(kTimeout);
      Next();
      CompileExpression();
      MoveToPosition(1);
      bits |= 4;
    } else if (t == kTokTo) {
      take(kTo);
      Next();
      if (Tok() != kTokPrinter && Tok() != kTokPrint) ParseErrorArg(67, u"PRINTER");
      Next();
      bits |= 0x2000;
    } else {
      take(kType);
      if (t == kTokType) Next();
      const ImageFormat* format = nullptr;
      for (const ImageFormat& f : kImageFormats)
        if (f.token == Tok()) format = &f;
      if (!format) ParseError(63);
      Next();
      bits |= format->bit;
      fileKind = format->fileKind;
    }
  }
  if (!(given & kFrom)) ParseErrorArg(67, u"FROM");
  // The format may follow the source: the file is recorded at the end.
  if ((bits & 1) && C().emit) {
    if (CCompFileInfo* info = CompileBookkeeping()) info->SetCurrentFile(source);
    RecordDependencyOfKind(fileKind);
  }
  EmitCode(OP_RESTORE_IMAGE, {static_cast<int>(bits), Line()});
}

void RegisterExternalStatements() {
  RegisterStatementCompiler(kTokExtern, CompileExtern);
  RegisterStatementCompiler(kTokPlay, CompilePlay);
}

}  // namespace vorn
