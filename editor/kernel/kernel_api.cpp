/*
 * Builds the kernel's entry table in a block from the host's allocator, wires in the static kernel
 * and engine functions, and later tears it down through the release callback stored in the table
 * itself.
 */
#include "editor/kernel/kernel_api.h"

#include <new>

#include "editor/kernel/edit_kernel.h"
#include "editor/kernel/keyword_languages.h"

namespace vorn::editor {

namespace {

void Nothing(void*, void*) {}

}  // namespace

KernelApi* CreateEditKernelApi(uint8_t hostFlag, int (*isWhiteSpace)(char16_t), int (*isWordChar)(char16_t),
                               int (*isUpper)(char16_t), char16_t (*toLower)(char16_t),
                               char16_t (*toUpper)(char16_t), void (*move)(int32_t, const void*, void*),
                               void (*release)(void*), void* (*allocate)(int32_t), uint32_t version) {
  // Only the upper half must match: 0x010A0000 is accepted, 0x010B0000 refused.
  if ((version >> 16) != (kKernelApiVersion >> 16)) return nullptr;
  void* memory = allocate(sizeof(KernelApi));
  if (memory == nullptr) return nullptr;
  auto* api = new (memory) KernelApi{};
  api->create = &EditKernel::Create;
  api->runCommands = &EditKernel::RunCommands;
  api->destroy = &EditKernel::Destroy;
  api->getBlockForPaint = &EditKernel::GetBlockForPaint;
  api->getLineForPaint = &EditKernel::GetLineForPaint;
  api->defineLanguage = &Engine::DefineLanguage;
  api->isLanguageDefined = &Engine::IsLanguageDefined;
  api->newLanguageId = &Engine::NewLanguageId;
  api->enumLanguages = &Engine::EnumLanguages;
  api->findLanguage = &Engine::FindLanguage;
  api->lookupKeyword = &Engine::LookupKeyword;
  api->nothing = &Nothing;
  api->checkCommandList = &CheckCommandList;
  api->loadKeywordFile = &Engine::LoadKeywordFile;
  api->freeKeywordTables = &Engine::FreeKeywordTables;
  // Filled by position, so the order must follow the fields of HostServices, which differs from
  // the parameter order. stopRequested is left null.
  api->host = HostServices{allocate, release, move, toUpper, toLower, isUpper, isWordChar, isWhiteSpace};
  api->hostFlag = hostFlag;
  return api;
}

void DestroyEditKernelApi(KernelApi* api) {
  if (api == nullptr) return;
  // Copied out first, because the table holding the pointer is destroyed before its memory is
  // released. The language chain goes while the table is still intact.
  void (*release)(void*) = api->host.release;
  Engine::ReleaseLanguageChain(api);
  api->~KernelApi();
  release(api);
}

}  // namespace vorn::editor
