// The editor's regular expressions: a pattern of 16-bit characters compiled
// into a node program and matched against one line at a time by a
// backtracking matcher with an explicit stack and a step bound.
//
// Dialect: `|` or a line feed separate alternatives; `{...}` numbered groups
// 1-9, `(...)` grouping only; `^` `$` `.` `[set]` `[^set]`; `*` `+` `?`;
// `\<` `\>` word edges, `\c` where the cursor goes, `\dNNN` and `\xHHHH`
// characters by code, `\t` a tab, a backslash before anything else makes it
// literal. Errors are raised through the kernel's frame chain (codes 1 and 4
// to 15, `RegExpError`).
//
// Program: 16-bit units, the marker 156 first, then nodes of three units
// (opcode; link high byte; link low byte: the distance in units to the next
// node, backwards for the back link, 0 for none); literal runs and sets carry
// their characters after the node, zero-terminated.
#pragma once

#include <cstdint>

#include "editor/kernel/kernel_services.h"

namespace vorn::editor {

enum RegExpError : int16_t {
  kRegOutOfMemory = 1,
  kRegEmpty = 4,
  kRegTooLarge = 5,
  kRegTooManyGroups = 6,
  kRegParenthesis = 7,
  kRegBrace = 8,
  kRegEmptyRepeat = 9,
  kRegNestedRepeat = 10,
  kRegBadRange = 11,
  kRegUnclosedSet = 12,
  kRegNothingToRepeat = 13,
  kRegTrailingBackslash = 14,
  kRegMalformed = 15,
};

inline constexpr int kRegGroups = 11;  // 0 the whole match, 1-10 the groups

class RegExp {
 public:
  explicit RegExp(KernelShared* shared) : shared_(shared) {}
  ~RegExp() { Release(); }
  RegExp(const RegExp&) = delete;
  RegExp& operator=(const RegExp&) = delete;

  // Compiles a zero-terminated pattern; raises an error code on a bad one.
  void Compile(const char16_t* pattern, bool caseSensitive);
  // Tries to match in subject[0, length) from `from`; true on a match, with
  // the group tables and the cursor position filled (pointers into the
  // subject, null for a group that took no part). Raises 15 when the
  // matcher passes its step bound, 16 when the host asks it to stop.
  bool Execute(const char16_t* subject, int length, int from);
  void Release();
  bool Compiled() const { return program_ != nullptr; }

  const char16_t* cursor = nullptr;
  const char16_t* starts[kRegGroups] = {};
  const char16_t* ends[kRegGroups] = {};
  char16_t firstChar = 0;
  bool anchored = false;
  int32_t mustStart = -1, mustLength = 0;  // unit index of the longest literal run
  // Steps one subject line may take, all tries together (the tries of
  // several calls along the same line included).
  static constexpr int64_t kStepBound = 1000000;
  // Every so many steps the matcher asks the host whether to stop (error 16).
  static constexpr int64_t kStopCheckSteps = 4096;

 private:
  // Parsing (both passes run the same code; the sizing pass only counts).
  int Reg(int paren, int* flags);
  int Branch(int* flags);
  int Piece(int* flags);
  int Atom(int* flags);
  int Set();
  int Literal(char16_t c, int* flags);
  int Node(uint16_t op);
  void Unit(char16_t c);
  void Insert(uint16_t op, int at);
  void Tail(int p, int value);
  void OperandTail(int p, int value);
  int Next(int p) const;
  void Fail(int16_t code);

  bool Try(const char16_t* at);
  int CountRepeat(int node, int pos, int max) const;
  bool MatchOne(int node, char16_t c) const;
  bool SameChar(char16_t subject, char16_t pattern) const;
  bool IsWord(char16_t c) const;

  KernelShared* shared_;
  bool caseSensitive_ = true;
  const char16_t* parse_ = nullptr;
  int groups_ = 1;
  bool sizing_ = true;
  int32_t size_ = 0;
  int32_t emit_ = 0;
  uint16_t* program_ = nullptr;
  int32_t programUnits_ = 0;
  // Matching state.
  const char16_t* subject_ = nullptr;
  int length_ = 0;
  int64_t steps_ = 0;
  int lastFrom_ = -1;
};

}  // namespace vorn::editor
