// The colouring languages' lexical rules: for each language one routine
// that classes the characters of a line (one colour class per character)
// and gives the lexer state at its end; the kernel's classifier and
// end-state hooks call it with and without a class buffer. The programming
// language is tokenized by the compiler's own lexer; C and C++ (also Java),
// SQL and HTML by character rules here. A classifier reads only the line's
// characters and writes only its class buffer, whatever the line holds.
#pragma once

#include <cstdint>

#include "editor/kernel/kernel_api.h"

namespace vorn::editor {

// Colour classes the classifiers write.
enum : uint8_t {
  kColourBlank = 0,
  kColourComment = 1,
  kColourReserved = 2,
  kColourIdentifier = 3,
  kColourOperator = 4,
  kColourString = 5,
  kColourInteger = 6,
  kColourFloat = 7,
  kColourOctal = 8,
  kColourHex = 9,
  kColourCharacter = 10,
  kColourPreprocessor = 11,
  kColourError = 12,
};

// The programming language's state byte.
enum : uint8_t {
  kQelStateOpenComment = 0x80,
  kQelStateCommentDefault = 0x40,
  kQelStateContinuation = 0x3F,  // 1-4 an open "[", "{", double or single quote string, 5 directive, 6 error, 7 comment
};

// The switch the view sets while the command window paints: its lines are
// lexed in command mode and carry no state.
bool& ColouringCommandWindow();
// The command window's kernels, so that their end states are computed in
// command mode whatever view painted last.
void MarkCommandWindowKernel(const EditKernelState* kernel, bool on);
bool IsCommandWindowKernel(const EditKernelState* kernel);

// True when the last character of the text that is not a separator is ";".
bool EndsWithSemicolon(const char16_t* text, int length);
// Separators of words: blanks and control characters.
bool IsColouringSeparator(char16_t c);

// Each returns the state at the end of the line; `classes` (null for the
// end state only) receives `count` classes. `record` gives the keyword
// lookup (none: every word is class 3).
uint8_t ClassifyProgramLine(uint8_t* classes, int count, const char16_t* chars, uint8_t state, bool commandWindow,
                            LanguageRecord* record = nullptr);
uint8_t ClassifyCFamilyLine(uint8_t* classes, int count, const char16_t* chars, uint8_t state,
                            LanguageRecord* record);
uint8_t ClassifySqlLine(uint8_t* classes, int count, const char16_t* chars, uint8_t state, LanguageRecord* record);
void ClassifyHtmlLine(uint8_t* classes, int count, const char16_t* chars);

// The kernel's hooks of the five languages.
void ProgramClassifier(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t state, LanguageRecord* record);
uint8_t ProgramEndState(EditKernelState* kernel, int16_t length, const char16_t* chars, uint8_t state);
void CFamilyClassifier(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t state, LanguageRecord* record);
uint8_t CFamilyEndState(EditKernelState* kernel, int16_t length, const char16_t* chars, uint8_t state);
void SqlClassifier(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t state, LanguageRecord* record);
uint8_t SqlEndState(EditKernelState* kernel, int16_t length, const char16_t* chars, uint8_t state);
void HtmlClassifier(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t state, LanguageRecord* record);
uint8_t HtmlEndState(EditKernelState* kernel, int16_t length, const char16_t* chars, uint8_t state);

}  // namespace vorn::editor
