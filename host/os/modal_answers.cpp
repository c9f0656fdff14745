/*
 * Feeds scripted answers to modal runs from two queues under one mutex: lines pushed in process,
 * and lines of an answer file read on first need. TakeModalAnswer pops one line, splits it into
 * kind and value and checks the kind; the message box functions build on it and fall back to the
 * default button. A popped line is gone even when its kind does not fit.
 */
#include "host/os/modal_answers.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>

#include "host/os/text.h"

namespace vorn {

namespace {

struct Script {
  std::mutex lock;
  std::deque<std::u16string> pushed;
  std::deque<std::u16string> file;
  bool fileRead = false;
};
Script& TheScript() {
  static Script script;
  return script;
}

std::u16string Trimmed(std::u16string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == u' ' || text[begin] == u'\t')) ++begin;
  while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t' || text[end - 1] == u'\r')) --end;
  return std::u16string(text.substr(begin, end - begin));
}

// The caller holds the script's lock. The flag is set before anything can fail, so an unreadable
// file is reported once and not at each run.
void ReadAnswerFile(Script& script) {
  if (script.fileRead) return;
  script.fileRead = true;
  const char* name = std::getenv("VORN_ANSWERS");
  if (!name || !*name) return;
  std::ifstream in(name);
  if (!in) {
    std::fprintf(stderr, "VORN_ANSWERS: cannot read %s\n", name);
    return;
  }
  for (std::string line; std::getline(in, line);) {
    std::u16string text = Trimmed(Utf8ToUtf16(line));
    if (!text.empty()) script.file.push_back(std::move(text));
  }
}

// Splits at the first space only: "dialog 1 1152=b.prg" gives the kind "dialog" and the value "1
// 1152=b.prg".
ModalAnswer Parse(const std::u16string& line) {
  const size_t space = line.find(u' ');
  if (space == line.npos) return {line, u""};
  return {line.substr(0, space), Trimmed(std::u16string_view(line).substr(space + 1))};
}

}  // namespace

// The braces pick the list overload; a bare `kind` would call this function again.
std::optional<ModalAnswer> TakeModalAnswer(std::u16string_view kind) { return TakeModalAnswer({kind}); }

std::optional<ModalAnswer> TakeModalAnswer(std::initializer_list<std::u16string_view> kinds) {
  Script& script = TheScript();
  std::u16string line;
  {
    std::lock_guard<std::mutex> guard(script.lock);
    ReadAnswerFile(script);
    // File lines wait until the pushed queue is empty.
    auto& source = !script.pushed.empty() ? script.pushed : script.file;
    if (source.empty()) return std::nullopt;
    line = source.front();
    source.pop_front();
  }
  ModalAnswer answer = Parse(line);
  if (answer.kind == u"cancel") return answer;
  for (std::u16string_view kind : kinds)
    if (answer.kind == kind) return answer;
  // Names just the first kind asked for, so `kinds` must not be empty.
  std::fprintf(stderr, "answer script: \"%s\" does not answer a %s\n", Utf16ToUtf8(line).c_str(),
               Utf16ToUtf8(std::u16string(*kinds.begin())).c_str());
  return std::nullopt;
}

void PushModalAnswer(std::u16string_view line) {
  Script& script = TheScript();
  std::lock_guard<std::mutex> guard(script.lock);
  script.pushed.push_back(Trimmed(line));
}

void ClearModalAnswers() {
  Script& script = TheScript();
  std::lock_guard<std::mutex> guard(script.lock);
  script.pushed.clear();
  script.file.clear();
  script.fileRead = false;
}

void LogModalRun(std::u16string_view kind, std::u16string_view caption, std::u16string_view text,
                 std::u16string_view answer) {
  const std::string line = Utf16ToUtf8(std::u16string(kind)) + ": " + Utf16ToUtf8(std::u16string(caption)) + ": " +
                           Utf16ToUtf8(std::u16string(text)) + " -> " + Utf16ToUtf8(std::u16string(answer)) + "\n";
  // Flushed first so that output the program has already printed comes before this line when both
  // streams go to one place.
  std::fflush(stdout);
  std::fputs(line.c_str(), stderr);
}

int DefaultMessageBoxAnswer(UINT type) {
  static constexpr int kButtons[][3] = {
      {IDOK, 0, 0},                    // MB_OK
      {IDOK, IDCANCEL, 0},             // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},    // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},         // MB_YESNOCANCEL
      {IDYES, IDNO, 0},                // MB_YESNO
      {IDRETRY, IDCANCEL, 0},          // MB_RETRYCANCEL
  };
  const UINT buttons = type & 0x0F;
  if (buttons > MB_RETRYCANCEL) return IDOK;
  // The default-button bits choose a column: MB_YESNOCANCEL with MB_DEFBUTTON2 gives column 1,
  // IDNO.
  const int chosen = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
  const int answer = kButtons[buttons][chosen];
  // A zero marks a button the box lacks: MB_OK with MB_DEFBUTTON2 falls back to IDOK.
  return answer ? answer : kButtons[buttons][0];
}

int ScriptedMessageBoxAnswer(UINT type) {
  bool scripted = false;
  return ScriptedMessageBoxAnswer(type, scripted);
}

int ScriptedMessageBoxAnswer(UINT type, bool& scripted) {
  const std::optional<ModalAnswer> answer = TakeModalAnswer(u"box");
  scripted = answer.has_value();
  if (!answer) return DefaultMessageBoxAnswer(type);
  if (answer->kind == u"cancel") {
    const UINT buttons = type & 0x0F;
    if (buttons == MB_YESNO) return IDNO;
    if (buttons == MB_OK) return IDOK;
    // An abort/retry/ignore box has no cancel button, so its first button stands in.
    return buttons == MB_ABORTRETRYIGNORE ? IDABORT : IDCANCEL;
  }
  const std::string digits = Utf16ToUtf8(answer->value);
  // atoi gives 0 for text that is not a number, which leads to the default button although
  // `scripted` is already true.
  const int button = std::atoi(digits.c_str());
  return button > 0 ? button : DefaultMessageBoxAnswer(type);
}

std::u16string_view ButtonName(int button) {
  // Button ids run from IDOK (1) to IDNO (7) and index the table directly; the empty entry only
  // fills place 0.
  static constexpr std::u16string_view kNames[] = {u"", u"OK", u"Cancel", u"Abort", u"Retry", u"Ignore", u"Yes", u"No"};
  return button >= IDOK && button <= IDNO ? kNames[button] : std::u16string_view(u"?");
}

}  // namespace vorn
