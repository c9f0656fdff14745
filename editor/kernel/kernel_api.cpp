#include "editor/kernel/kernel_api.h"

#include <new>

#include "editor/kernel/edit_kernel.h"

namespace vorn::editor {

namespace {

// The language registry arrives with the keyword languages; until then its
// entries answer failure.
int DefineLanguage(KernelApi*, const LanguageRecord*) { return 0; }
int IsLanguageDefined(KernelApi*, uint8_t) { return 0; }
int NewLanguageId(KernelApi*) { return 0; }
int EnumLanguages(KernelApi*, void*, void*) { return 0; }
void Nothing(void*, void*) {}
int LoadKeywordFile(KernelApi*, const char16_t*) { return 0; }
void FreeKeywordTables(KernelApi*) {}

}  // namespace

KernelApi* CreateEditKernelApi(uint8_t hostFlag, int (*isWhiteSpace)(char16_t), int (*isWordChar)(char16_t),
                               int (*isUpper)(char16_t), char16_t (*toLower)(char16_t),
                               char16_t (*toUpper)(char16_t), void (*move)(int32_t, const void*, void*),
                               void (*release)(void*), void* (*allocate)(int32_t), uint32_t version) {
  if ((version >> 16) != (kKernelApiVersion >> 16)) return nullptr;
  void* memory = allocate(sizeof(KernelApi));
  if (memory == nullptr) return nullptr;
  auto* api = new (memory) KernelApi{};
  api->create = &EditKernel::Create;
  api->runCommands = &EditKernel::RunCommands;
  api->destroy = &EditKernel::Destroy;
  api->getBlockForPaint = &EditKernel::GetBlockForPaint;
  api->getLineForPaint = &EditKernel::GetLineForPaint;
  api->defineLanguage = &DefineLanguage;
  api->isLanguageDefined = &IsLanguageDefined;
  api->newLanguageId = &NewLanguageId;
  api->enumLanguages = &EnumLanguages;
  api->nothing = &Nothing;
  api->checkCommandList = &CheckCommandList;
  api->loadKeywordFile = &LoadKeywordFile;
  api->freeKeywordTables = &FreeKeywordTables;
  api->host = HostServices{allocate, release, move, toUpper, toLower, isUpper, isWordChar, isWhiteSpace};
  api->hostFlag = hostFlag;
  return api;
}

void DestroyEditKernelApi(KernelApi* api) {
  if (api == nullptr) return;
  void (*release)(void*) = api->host.release;
  api->~KernelApi();
  release(api);
}

}  // namespace vorn::editor
