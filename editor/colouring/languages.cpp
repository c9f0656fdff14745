/*
 * Registers the colouring languages with the kernel and picks a language for an editor from its
 * kind and file name. Each registration passes the kernel a keyword table, the classifier and
 * end-state hooks and a release hook that later gives the table back. When defining a language
 * fails, the code here gives the table back itself.
 */
#include "editor/colouring/languages.h"

#include "editor/colouring/classifiers.h"
#include "editor/colouring/keyword_tables.h"
#include "editor/kernel/keyword_languages.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {

constexpr unsigned kUntitledName = 20056;

// Gives back the one acquisition made at registration, so it must run once per registered
// language.
void ReleaseProgramLanguage(LanguageRecord* record) {
  ReleaseProgramKeywordTable();
  record->tables = nullptr;
  record->tableCount = 0;
}

// Loaded tables are the language's own; the built-in one stays.
bool IsBuiltInTable(const KeywordTable* t) {
  // Compares addresses, not words: a loaded table with the same words still counts as the
  // language's own.
  return t == CKeywordTable() || t == SqlKeywordTable() || t == JavaKeywordTable();
}

// Serves built-in and loaded tables alike. Clearing the pointer makes a second call harmless.
void ReleaseLoadedTables(LanguageRecord* record) {
  if (record->tables != nullptr && !IsBuiltInTable(record->tables) && record->api != nullptr)
    Engine::FreeKeywordTables(record->tableCount, record->tables, record->api);
  record->tables = nullptr;
  record->tableCount = 0;
}

// Without a reader the built-in table is used. With one, the loader replaces both table and count,
// and a failed load ends the registration without falling back to the built-in words.
bool RegisterTableLanguage(KernelApi* api, uint8_t id, KeywordTable* builtIn, LanguageEndState endState,
                           LanguageClassifier classify, const uint8_t* classes, const char* const* sections,
                           int sectionCount, uint32_t readerUser, TextReader reader) {
  if (api == nullptr) return false;
  KeywordTable* tables = builtIn;
  uint8_t count = 1;
  if (reader != nullptr) {
    if (!Engine::LoadKeywordFile(&tables, &count, 1, classes, sections, sectionCount, readerUser, reader, api))
      return false;
  }
  if (Engine::DefineLanguage(&ReleaseLoadedTables, endState, classify, tables, count, id, api) != nullptr) return true;
  // A pointer that differs from builtIn means the tables were loaded, and with no language defined
  // no release hook will free them.
  if (tables != builtIn) Engine::FreeKeywordTables(count, tables, api);
  return false;
}

void ReleaseNothing(LanguageRecord*) {}

bool IsUntitled(std::u16string_view name) {
  // A nonzero result is taken as a match, here and in the extension test below, unlike strcmp.
  return name.empty() || StrCompareNoCase(name, ResourceString(kUntitledName)) != 0;
}

}  // namespace

bool RegisterProgramLanguage(KernelApi* api) {
  if (api == nullptr) return false;
  KeywordTable* table = AcquireProgramKeywordTable();
  if (Engine::DefineLanguage(&ReleaseProgramLanguage, &ProgramEndState, &ProgramClassifier, table, 1,
                             kLanguageProgram, api) != nullptr)
    return true;
  ReleaseProgramKeywordTable();
  return false;
}

bool RegisterCLanguage(KernelApi* api, const uint8_t* classes, const char* const* sections, int sectionCount,
                       uint32_t readerUser, TextReader reader) {
  return RegisterTableLanguage(api, kLanguageC, CKeywordTable(), &CFamilyEndState, &CFamilyClassifier, classes,
                               sections, sectionCount, readerUser, reader);
}

bool RegisterSqlLanguage(KernelApi* api, const uint8_t* classes, const char* const* sections, int sectionCount,
                         uint32_t readerUser, TextReader reader) {
  return RegisterTableLanguage(api, kLanguageSql, SqlKeywordTable(), &SqlEndState, &SqlClassifier, classes, sections,
                               sectionCount, readerUser, reader);
}

bool RegisterJavaLanguage(KernelApi* api, const uint8_t* classes, const char* const* sections, int sectionCount,
                          uint32_t readerUser, TextReader reader) {
  return RegisterTableLanguage(api, kLanguageJava, JavaKeywordTable(), &CFamilyEndState, &CFamilyClassifier, classes,
                               sections, sectionCount, readerUser, reader);
}

bool RegisterHtmlLanguage(KernelApi* api) {
  if (api == nullptr) return false;
  return Engine::DefineLanguage(&ReleaseNothing, &HtmlEndState, &HtmlClassifier, nullptr, 0, kLanguageHtml, api) !=
         nullptr;
}

// Results are ignored, so one language failing does not stop the others.
void RegisterColouringLanguages(KernelApi* api) {
  RegisterProgramLanguage(api);
  RegisterCLanguage(api);
  RegisterHtmlLanguage(api);
  RegisterSqlLanguage(api);
  RegisterJavaLanguage(api);
}

uint8_t ColouringModeForFile(uint32_t kind, std::u16string_view name) {
  uint8_t mode = kLanguageNone;
  if (IsUntitled(name)) {
    // Tests the whole kind value, not a bit, so a kind with further bits set gets no language
    // here.
    mode = kind == kEditorKindSource ? kLanguageProgram : kind == kEditorKindSql ? kLanguageSql : kLanguageNone;
  } else {
    size_t dot = name.find_last_of(u'.');
    size_t slash = name.find_last_of(u"\\/");
    // A dot before the last separator belongs to a folder: in "C:\a.b\readme" the dot is at 4 and
    // the separator at 6, so there is no extension.
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash)) {
      mode = kLanguageNone;
    } else if (IsCompiledSourceFileName(name)) {
      mode = kLanguageProgram;
    } else {
      std::u16string_view ext = name.substr(dot + 1);
      auto is = [&](std::u16string_view e) { return StrCompareNoCase(ext, e) != 0; };
      if (is(u"CPP") || is(u"C") || is(u"HPP")) mode = kLanguageC;
      else if (is(u"HTM") || is(u"HTML") || is(u"SHTML")) mode = kLanguageHtml;
      else if (is(u"SQL")) mode = kLanguageSql;
      else if (is(u"JAV") || is(u"JAVA")) mode = kLanguageJava;
    }
  }
  constexpr uint32_t kForcing = kEditorKindFix | kEditorKindDesigner | kEditorKindProgram;
  // Runs last and overrides the name: "page.html" with kind 0 is coloured as the programming
  // language.
  if ((kind & kForcing) != 0 || kind == 0) mode = (kind & kEditorKindSql) ? kLanguageSql : kLanguageProgram;
  return mode;
}

}  // namespace vorn::editor
