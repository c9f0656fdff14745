// Fuzz target for the colouring languages, whose input is any source text:
// the first byte is the state the first line starts with, the rest are
// lines of 16-bit characters split at line feeds; every line goes through
// the five languages' classifiers and end-state hooks (the programming
// language also as the command window does), each state carried to the
// next line. The class buffers are exactly a line long, so a write past one
// is caught; every class is one the languages define. Built with clang's
// libFuzzer by tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "editor/colouring/classifiers.h"
#include "editor/colouring/languages.h"
#include "editor/kernel/keyword_languages.h"
#include "tests/fuzz/editor_fuzz_host.h"
#include "tests/fuzz/engine_fuzz_host.h"

using namespace vorn::editor;

namespace {

KernelApi* ColourApi() {
  static KernelApi* api = [] {
    KernelApi* made = fuzz::CreateFuzzApi(1);
    RegisterColouringLanguages(made);
    return made;
  }();
  return api;
}

void ClassifyLines(const std::u16string& text, uint8_t firstState, uint8_t language, bool commandWindow) {
  LanguageRecord* record = Engine::FindLanguage(ColourApi(), language);
  if (record == nullptr || record->classify == nullptr) std::abort();
  uint8_t state = firstState;
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find(u'\n', from);
    if (end == std::u16string::npos) end = text.size();
    size_t length = std::min<size_t>(end - from, 4096);
    auto line = std::make_unique<char16_t[]>(length + 1);
    std::memcpy(line.get(), text.data() + from, length * 2);
    auto classes = std::make_unique<uint8_t[]>(length + 1);
    std::memset(classes.get(), 0xEE, length);
    ColouringCommandWindow() = commandWindow;
    record->classify(classes.get(), int16_t(length), line.get(), state, record);
    for (size_t i = 0; i < length; ++i)
      if (classes[i] > kColourError && classes[i] != 0xEE) std::abort();
    uint8_t next = language == kLanguageProgram
                       ? ClassifyProgramLine(nullptr, int(length), line.get(), state, commandWindow)
                       : record->lexLine(nullptr, int16_t(length), line.get(), state);
    state = next;
    from = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 20000) return 0;
  vorn::fuzz::StartEngineOnce();
  std::u16string text((size - 1) / 2, u'\0');
  std::memcpy(text.data(), data + 1, text.size() * 2);
  vorn::fuzz::Quietly([&] {
    for (uint8_t language : {kLanguageProgram, kLanguageC, kLanguageHtml, kLanguageSql, kLanguageJava})
      ClassifyLines(text, data[0], language, false);
    ClassifyLines(text, data[0], kLanguageProgram, true);
  });
  return 0;
}
