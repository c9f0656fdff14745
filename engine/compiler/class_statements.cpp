/*
 * Compiles a class definition into code and keeps the record of the one class that is open.
 * CompileClass emits the header, leaves a jump with a zero target and pushes three entries on the
 * block stack. While the class is open, ParserClassAddMember collects method names.
 * CompileEndClass then emits one member assignment for each collected name, aims the waiting jump
 * at them and jumps back to the body. The steps share parserClass, currentClassName and the
 * compiler's inClass flag, which EndParserClass clears together.
 */
#include "engine/compiler/class_statements.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/compiler/codegen.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/expressions.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/names_compile.h"
#include "engine/compiler/parse_cursor.h"
#include "engine/compiler/routines.h"
#include "engine/compiler/statements.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"
#include "engine/objects/native_routines.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

std::unique_ptr<CParserClass> parserClass;
std::u16string currentClassName;

bool ProgramFileFlag() { return CurrentRunContext()->Has(RunFlag::Compiling); }
bool StatementOnly() { return CurrentRunContext()->Has(RunFlag::StatementOnly); }

// The same condition gets a different error number in a run-time compile (153) than elsewhere
// (115).
void RequireProgramFile() {
  if (!ProgramFileFlag()) ParseError(RunTimeCompile() ? 153 : 115);
}

std::u16string CutName(std::u16string s) {
  if (s.size() > static_cast<size_t>(MaxIdentifierLength())) s.resize(static_cast<size_t>(MaxIdentifierLength()));
  return s;
}

uint16_t ThisId() { return InternNameString(u"THIS"); }

// Push does not test for room, so this check must come before a group of pushes. With a capacity
// of 200 and a depth of 197, three entries still fit; at depth 198 the sum is 201 and error 94 is
// raised.
void NeedBlocks(int k) {
  if (C().blockDepth + k > std::min(C().stackCapacity, 500)) ParseError(94);
}
void Push(int v) { C().blockStack[C().blockDepth++] = static_cast<uint16_t>(v); }
// An empty stack answers 0 and leaves the depth alone, so a caller that must tell the two apart
// tests blockDepth first.
uint16_t Pop() { return C().blockDepth > 0 ? C().blockStack[--C().blockDepth] : 0; }

// The FROM file operand compiled where the cursor is not: the cursor comes back.
void CompileFromOperand(TokenRecord* from) {
  TokenRecord* saved = C().cursor;
  C().cursor = from;
  CompileFileNameOperand(1);
  C().cursor = saved;
}

// What the header leaves for the rest of CLASS. baseId is also filled for a class OF OBJECT, so
// derived, not baseId, decides whether there is a base constructor to call.
struct ClassHeader {
  bool derived = false;
  uint16_t constructorId = 0, classId = 0, baseId = 0;
  uint16_t start = 0;  // the constructor's first instruction
};

// The part of CLASS that runs twice when the class has a FROM file: the
// routine header, the parameters, the base class and the object's creation.
ClassHeader CompileClassHeader(TokenRecord* from) {
  // Each call starts from the class name under the cursor and emits the whole header again, so
  // CompileClass must put back both the cursor and the code position before a second call.
  CompilerState& c = C();
  ClassHeader h;
  RequireProgramFile();
  ReleaseParserNameLists();
  if (!parserClass) parserClass = std::make_unique<CParserClass>();

  if (!NameToken(Tok())) ParseError(104, TokenText(*c.cursor));
  // The name is cut to the identifier limit before it is turned to upper case, and the constructor
  // and class ids are both built from this one spelling.
  const std::u16string name = UpperText(CutName(TokenText(*c.cursor)));
  Next();
  EmitCoveragePoint();
  EmitCode(OP_END_OF_BODY, {Line() - 1});
  currentClassName = name;

  // A class may not take the name of a built-in class's constructor.
  const std::u16string constructor = name + u"::" + name;
  const int existing = NameTableFind(std::u16string_view(constructor));
  if (existing >= 0 && FindExternFunction(static_cast<uint16_t>(existing))) ParseError(104, name);
  // A name table entry that already exists and is no built-in keeps its id, so earlier references
  // to this constructor and the routine defined here share it.
  h.constructorId = existing >= 0 ? static_cast<uint16_t>(existing) : InternNameString(constructor);
  h.classId = InternNameString(name);
  parserClass->classNameId = h.classId;
  c.currentRoutine = static_cast<int16_t>(h.constructorId);

  // EmitCode answers the position after the instruction it wrote, so start is the place just
  // behind OP_FUNCTION.
  h.start = EmitCode(OP_FUNCTION, {h.constructorId, Line()});
  if (from) {
    CompileFromOperand(from);
    EmitCode(OP_SET_PROCEDURE_TO, {1, Line()});
  }

  if (Tok() == kTokLParen) {
    Next();
    CompileParenthesizedParameters();
  }

  // OF base [(arguments)]; CUSTOM and FROM may also follow the name directly.
  if (!AtEndOfStatement() && Tok() != kTokCustom && Tok() != kTokFrom) {
    ExpectToken(kTokOf, u"OF");
    if (AtEndOfStatement() || !NameToken(Tok())) ParseError(63);
    const std::u16string base = UpperText(CutName(TokenText(*c.cursor)));
    Next();
    h.baseId = InternNameString(base);
    // OBJECT as the base takes the same path as no OF clause: no constructor is pushed, and the
    // plain object is created below.
    if (base != u"OBJECT") {
      h.derived = true;
      EmitCode(OP_PUSH_FUNCTION_POINTER, {InternNameString(base + u"::" + base)});
      int count = 0;
      // Without parentheses, or with empty ones, the count stays 0 and is still pushed, because
      // the call below expects a count on top of the arguments.
      bool needCount = true;
      if (Tok() == kTokLParen) {
        Next();
        if (Tok() != kTokRParen) count = CompileCallArguments(needCount);
        if (Tok() != kTokRParen) ParseError(AtEndOfStatement() ? 62 : 63);
        Next();
      }
      if (needCount) EmitCode(OP_PUSH_SMALL_INT, {count});
    }
  }

  // A derived class calls the constructor whose pointer was pushed before the arguments; otherwise
  // the built-in object function runs with 0 arguments.
  if (h.derived)
    EmitCode(OP_CALL, {0});
  else
    EmitCode(OP_CALL_BUILTIN, {TokenNumber(kTokObjectObject), 0});
  EmitCode(OP_SET_WORKAREA_OWNER);
  // The new object is already on the stack, so the reference to THIS goes on top of it and the
  // assignment stores the one into the other.
  EmitCode(OP_PUSH_VAR_REF, {ThisId()});
  EmitCode(OP_ASSIGN, {Line()});
  if (from) {
    // The operand is compiled a second time because the first value served OP_SET_PROCEDURE_TO,
    // before the object existed.
    CompileFromOperand(from);
    EmitCode(OP_SET_CLASS_SOURCE);
  }
  return h;
}

// The member assignments that run before the constructor body: each method
// becomes a member of THIS holding its routine.
void EmitClassMembers() {
  EmitCode(OP_BIND_FORM);  // FORM becomes the form of THIS, then the members
  if (parserClass) {
    const uint16_t thisId = ThisId();
    // For a class A with a method B, this pushes the value of A::B, then THIS, and assigns to the
    // member B. The method is found by its qualified name, while the member carries the short one.
    for (const std::u16string& member : parserClass->members) {
      EmitCode(OP_PUSH_NAME_VALUE, {InternNameString(currentClassName + u"::" + member)});
      EmitCode(OP_PUSH_VAR_VALUE, {thisId});
      EmitCode(OP_MEMBER_TARGET, {InternNameString(member), 0});
      EmitCode(OP_ASSIGN, {Line()});
    }
  }
  EmitCoveragePoint();
  C().constructorOpen = 0;
}

}  // namespace

void CompileClass() {
  CompilerState& c = C();
  CodeGenState& g = G();
  // These mark where the header begins. FROM is found only after the header has been compiled
  // once, so the first attempt is dropped by going back to both values and is written over by the
  // second.
  const uint16_t position = g.position, literals = g.literalSize;
  TokenRecord* start = c.cursor;
  ClassHeader h = CompileClassHeader(nullptr);

  bool custom = false;
  TokenRecord* from = nullptr;
  while (!AtEndOfStatement()) {
    if (Tok() == kTokCustom) {
      if (custom) ParseError(98, u"CUSTOM");
      custom = true;
      Next();
    } else if (Tok() == kTokFrom) {
      if (from) ParseError(98, u"FROM");
      Next();
      // The operand's first token is remembered so that the second header compile can return to
      // it; compiling it here moves the cursor past it and checks it.
      from = c.cursor;
      CompileFileNameOperand(1);
      RecordCurrentFile();
    } else {
      ParseError(97, TokenSourceText(*c.cursor));
    }
  }
  TokenRecord* end = c.cursor;
  if (from) {
    // The file operand belongs inside the header: compile it again with it.
    g.position = position;
    g.literalSize = literals;
    c.cursor = start;
    h = CompileClassHeader(from);
    c.cursor = end;
  }
  // The record surely exists here, because the header creates it when there is none.
  parserClass->custom = custom ? 1 : 0;

  // The class instruction takes the base class name from the stack, with minus one standing for no
  // base.
  if (h.derived)
    EmitCode(OP_PUSH_NAME_ID, {h.baseId});
  else
    EmitCode(OP_PUSH_MINUS_ONE);
  EmitCode(OP_CLASS_CONSTRUCTOR, {h.classId, custom ? 1 : 0});

  NeedBlocks(3);
  const int block = g.blockNumber;
  // The target is not known until ENDCLASS. The jump is 8 bytes long and body is the position
  // behind it, which is both the start of the constructor body and the way back to the jump's
  // operands.
  const uint16_t body = EmitCode(OP_JUMP, {0, 0, Line()});
  // The kind goes on last so that the closing statement can test the top entry before it removes
  // the other two in reverse order.
  Push(block);
  Push(body);
  Push(kBlockClass);

  if (g.procedureDirectory.size() >= static_cast<size_t>(kMaxProcedures)) ParseError(102);
  g.procedureDirectory.push_back({static_cast<uint8_t>(block), 1, h.start, h.constructorId});
  c.parametersOpen = 1;
  c.routineKind = 1;
  c.inClass = 1;
  c.constructorOpen = 1;
}

void CloseClassConstructor() {
  EmitCode(OP_PUSH_VAR_VALUE, {ThisId()});
  if (parserClass && parserClass->custom) EmitCode(OP_CLASS_MODE_FLAG);
  EmitCode(OP_RETURN_VALUE, {1, Line()});
}

void CompileEndClass() {
  CompilerState& c = C();
  CodeGenState& g = G();
  RequireProgramFile();
  if (!c.inClass) ParseError(88);
  // The flag is still set when nothing has closed the constructor body yet; closing it twice would
  // emit a second return.
  if (c.constructorOpen) CloseClassConstructor();

  EmitCode(OP_END_OF_BODY, {Line() - 1});
  const uint16_t members = g.position;
  // Only makes sure that the closing far jump still fits into this block.
  EmitCode(OP_JUMP_FAR, {0, 0, 0});
  SetCodePosition(members);
  EmitClassMembers();

  if (c.blockDepth == 0) ParseError(72);
  const int kind = c.blockStack[c.blockDepth - 1];
  // The low five bits of the open block's kind pick the message, so a kind of 2 on top gives error
  // 74, while an empty stack gives 72.
  if (kind != kBlockClass) ParseError(static_cast<unsigned>((kind & 31) + 72));
  Pop();
  const uint16_t body = Pop();
  const int classBlock = Pop();
  // Three operands of 2 bytes lie between the jump's target word and body. A jump written at 100
  // ends at 108, and 108 - 6 = 102 is its target word.
  const uint16_t jumpOperand = static_cast<uint16_t>(body - 6);
  // A jump within one block is patched in the buffer. If the class began in an earlier block, that
  // block has already left the buffer, so its jump is changed in the object file and both
  // directions need the far form with a block number.
  if (classBlock == g.blockNumber) {
    PatchCodeWord(jumpOperand, members);
    EmitCode(OP_JUMP, {body, 0, Line()});
  } else {
    PatchWrittenJump(classBlock, jumpOperand, members, OP_JUMP_FAR, 0, 0);
    EmitCode(OP_JUMP_FAR, {body, classBlock, Line()});
  }
  // The record is freed only after the last instruction is out: an overflow restarts the
  // statement, which then needs the member names again.
  EndParserClass();
  if (!AtEndOfStatement()) ExpectEndOfBlockStatement();
  if (c.blockDepth == 0 && !RunTimeCompile() && !c.skip) c.skip = kSkipUnreachable;
}

void CompileProtectMembers() {
  CompilerState& c = C();
  if (StatementOnly()) ParseError(153, u"PROTECT");
  if (!c.inClass) ParseError(88);
  // Each name gets its own instruction, so two names separated by a comma emit two. A comma at the
  // end of the statement comes back to the first test and raises error 67.
  for (;;) {
    if (AtEndOfStatement()) ParseError(67, CompilerMessage(29));
    if (!NameToken(Tok())) ParseError(63, TokenText(*c.cursor));
    EmitCode(OP_PROTECT_MEMBER, {InternTokenName()});
    Next();
    if (Tok() != kTokComma) break;
    Next();
  }
  ExpectEndOfStatement();
}

void EndParserClass() {
  parserClass.reset();
  currentClassName.clear();
  C().inClass = 0;
}

// Null when no class is open. The record stays owned here, so the pointer dies with
// EndParserClass.
CParserClass* CurrentParserClass() { return parserClass.get(); }

void ParserClassAddMember(const std::u16string& name) {
  if (!parserClass) parserClass = std::make_unique<CParserClass>();
  // A statement compiled again in the next code block adds its name once.
  if (!ParserClassHasMember(name)) parserClass->members.push_back(name);
}

// Both sides are turned to upper case for the comparison, but the list keeps the spelling that was
// added first.
bool ParserClassHasMember(const std::u16string& name) {
  if (!parserClass) return false;
  for (const std::u16string& m : parserClass->members)
    if (UpperText(m) == UpperText(name)) return true;
  return false;
}

// The reference is to the shared name itself, which the next CLASS overwrites and EndParserClass
// empties; copy it to keep it longer.
const std::u16string& CurrentClassName() { return currentClassName; }

void RegisterClassStatements() {
  struct Row {
    int token;
    StatementCompiler routine;
  };
  // keyword        routine
  const Row rows[] = {
      {kTokClass,    CompileClass},     // CLASS
      {kTokEndClass, CompileEndClass},  // ENDCLASS
  };
  for (const Row& r : rows) RegisterStatementCompiler(r.token, r.routine);
}

}  // namespace vorn
