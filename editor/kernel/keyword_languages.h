// The engine's registry of colouring languages: ids 1 to 7 in fixed slots of
// the entry table, ids from 8 in a chain of host-allocated nodes; keyword
// lookup over hashed `KeywordTable`s, and keyword tables built from a plain
// definition text with "[section]" lines. These work on the entry table, not
// on a kernel instance.
#pragma once

#include "editor/kernel/kernel_api.h"

namespace vorn::editor {

struct LanguageNode {
  LanguageNode* next;
  LanguageRecord record;
};

namespace Engine {

LanguageRecord* DefineLanguage(LanguageRelease release, LanguageEndState endState, LanguageClassifier classify,
                               KeywordTable* tables, uint8_t tableCount, uint8_t id, KernelApi* api);
LanguageRecord* FindLanguage(KernelApi* api, uint8_t id);
int IsLanguageDefined(uint8_t id, KernelApi* api);
int NewLanguageId(KernelApi* api);
int EnumLanguages(void* user, int (*visitor)(void* user, LanguageRecord* record), KernelApi* api);
// The class of the first table holding the word; 3 when none does.
int LookupKeyword(LanguageRecord* record, const char16_t* word, int16_t length);
int LoadKeywordFile(KeywordTable** tables, uint8_t* tableCount, uint8_t exactCase, const uint8_t* classes,
                    const char* const* sectionNames, int sectionCount, uint32_t readerUser, TextReader reader,
                    KernelApi* api);
void FreeKeywordTables(uint8_t tableCount, KeywordTable* tables, KernelApi* api);
// Releases the chain nodes with the entry table.
void ReleaseLanguageChain(KernelApi* api);

}  // namespace Engine

}  // namespace vorn::editor
