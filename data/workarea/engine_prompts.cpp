/*
 * Decodes the engine's raw input request, writes the answer back into it, and gives the default
 * answers to the data layer's questions. Callers reach the questions through EnginePrompts(),
 * which yields the registered object or the built-in one. Of a request only the selection and the
 * save flag go back into the engine's bytes.
 */
#include "data/workarea/engine_prompts.h"

#include <algorithm>
#include <cstring>

#include "engine/interp/message_boxes.h"
#include "engine/services/app.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {
// Option i starts at 138 + i * 160 with its help text 32 bytes further on: for i = 2 that is 458
// and 490. The fourth ends at 778, which is kSize.
constexpr size_t kMessageAt = 10, kOptionsAt = 138, kOptionSize = 160;
constexpr unsigned kTextTransactionOpen = 20587;

uint16_t RequestWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void PutRequestWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
// A text field of `size` bytes: up to its first zero, or all of it when it
// has none.
std::string RequestText(const uint8_t* p, size_t size) {
  const auto* text = reinterpret_cast<const char*>(p);
  return std::string(text, strnlen(text, size));
}

IEnginePrompts defaultPrompts;
IEnginePrompts* currentPrompts = &defaultPrompts;
}  // namespace

EngineInputRequest EngineInputRequest::Read(const uint8_t* bytes) {
  EngineInputRequest r;
  r.kind = static_cast<uint32_t>(RequestWord(bytes)) | (static_cast<uint32_t>(RequestWord(bytes + 2)) << 16);
  r.optionCount = RequestWord(bytes + 4);
  r.selection = RequestWord(bytes + 6);
  r.saveChoice = RequestWord(bytes + 8);
  r.message = RequestText(bytes + kMessageAt, kMessageSize);
  // All four options are read whatever optionCount says, so a larger count cannot lead past the
  // record. Code that walks the arrays by optionCount has to limit it to kMaxOptions itself.
  for (size_t i = 0; i < kMaxOptions; ++i) {
    const uint8_t* option = bytes + kOptionsAt + i * kOptionSize;
    r.keyWords[i] = RequestText(option, kKeyWordSize);
    r.helpTexts[i] = RequestText(option + kKeyWordSize, kHelpSize);
  }
  return r;
}

void EngineInputRequest::WriteAnswer(uint8_t* bytes) const {
  PutRequestWord(bytes + 6, selection);
  PutRequestWord(bytes + 8, saveChoice);
}

bool IEnginePrompts::ShowEngineErrorDialog(EngineInputRequest& request) {
  request.selection = 0;
  return false;
}

// Without the dialogs: Yes goes on, No goes on and asks whether to do so
// from now on, Cancel refuses; the second step is a yes/no question.
int IEnginePrompts::ShowEngineWarningDialog(int& answer, std::u16string_view table, std::u16string_view driver) {
  // `answer` brings the step in and takes the choice out, so it is tested before it is
  // overwritten.
  if (answer == 2) {
    answer = AppMessageBox(u"Convert tables of the language driver TZ437UK0 from now on without asking?", u"",
                           kMbYesNo) == kIdYes
                 ? 1
                 : 2;
    return 1;
  }
  const int box = AppMessageBox(u"The table " + std::u16string(table) +
                                    u" was made with the language driver TZ437UK0. Convert it to the language driver " +
                                    std::u16string(driver) + u"?",
                                u"", kMbYesNoCancel);
  answer = box == kIdYes ? 1 : box == kIdNo ? 3 : 2;
  return 1;
}

bool IEnginePrompts::ShowOpenDatabaseDialog(std::u16string_view, std::u16string&, DatabaseLogin*, HWND) {
  return false;
}

int IEnginePrompts::ShowCommitWarning(bool mayCancel, HWND) {
  const unsigned buttons = mayCancel ? kMbYesNoCancel : kMbYesNo;
  const int answer = AppMessageBox(ResourceString(kTextTransactionOpen), u"", buttons | kMbIconQuestion);
  return answer == kIdYes ? 1 : answer == kIdNo ? 2 : 3;
}

IEnginePrompts& EnginePrompts() { return *currentPrompts; }
// The object is not owned: it must live until another one, or null, is registered.
void RegisterEnginePrompts(IEnginePrompts* prompts) { currentPrompts = prompts ? prompts : &defaultPrompts; }

}  // namespace vorn::data
