// The development environment's colouring languages in the kernel: the
// register functions that define the programming language (4), C and C++
// (1), HTML (5), SQL (6) and Java (7) with their hooks and keyword tables,
// and the choice of a language for an editor from its kind word and file
// name.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/kernel/kernel_api.h"

namespace vorn::editor {

enum : uint8_t {
  kLanguageNone = 0,
  kLanguageC = 1,
  kLanguageProgram = 4,
  kLanguageHtml = 5,
  kLanguageSql = 6,
  kLanguageJava = 7,
};

// Editor kind bits the choice reads.
enum : uint32_t {
  kEditorKindDesigner = 0x100,
  kEditorKindSource = 0x1000,
  kEditorKindProgram = 0x8000,
  kEditorKindSql = 0x10000,
  kEditorKindFix = 0x20000,
};

// Each defines its language in the engine table; false when the kernel
// refuses it. With a reader the keyword tables are read from a keyword
// definition text (exact case, the caller's classes and sections), else the
// built-in table is used.
bool RegisterProgramLanguage(KernelApi* api);
bool RegisterCLanguage(KernelApi* api, const uint8_t* classes = nullptr, const char* const* sections = nullptr,
                       int sectionCount = 0, uint32_t readerUser = 0, TextReader reader = nullptr);
bool RegisterSqlLanguage(KernelApi* api, const uint8_t* classes = nullptr, const char* const* sections = nullptr,
                         int sectionCount = 0, uint32_t readerUser = 0, TextReader reader = nullptr);
bool RegisterJavaLanguage(KernelApi* api, const uint8_t* classes = nullptr, const char* const* sections = nullptr,
                          int sectionCount = 0, uint32_t readerUser = 0, TextReader reader = nullptr);
bool RegisterHtmlLanguage(KernelApi* api);
// All five, as the engine is set up.
void RegisterColouringLanguages(KernelApi* api);

// The language for an editor of this kind and file name (empty: untitled).
uint8_t ColouringModeForFile(uint32_t kind, std::u16string_view name);

}  // namespace vorn::editor
