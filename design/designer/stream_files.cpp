/*
 * Turns live objects into design source files and runs such source against an object again. The
 * writing functions build the whole text in a memory stream, add the closing endclass line
 * themselves and only then hand the text to one common file writer. Replacing a class first reads
 * the old text and its methods, since both come from the file about to be written. Running goes
 * through a temporary program file and a code block that calls it.
 */
#include "design/designer/stream_files.h"

#include "app/command_line.h"
#include "design/designer/design_source.h"
#include "design/designer/stream_object.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/text_stream.h"
#include "engine/services/schedule.h"
#include "forms/language/designer_class.h"
#include "host/os/clipboard.h"
#include "host/os/file_bytes.h"
#include "host/os/global_memory.h"
#include "host/os/files.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/uni_windows.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kReplaceQuestion = 31360, kReplaceCaption = 31361;
constexpr FileKind kReportFileKind = 9;
constexpr size_t kMaxClassFileBytes = 16u << 20;

bool HasExtension(std::u16string_view name) {
  // Only a dot after the last separator counts: C:\A.B\MENU has its dot before the last backslash
  // and so has no extension.
  const size_t cut = name.find_last_of(u"\\/:");
  const size_t dot = name.rfind(u'.');
  return dot != std::u16string_view::npos && (cut == std::u16string_view::npos || dot > cut);
}

// The file's text (wide), empty when it cannot be read.
bool ReadTextFile(std::u16string_view fileName, std::u16string& text) {
  const std::string host = ResolveWindowsPath(fileName);
  std::string bytes;
  if (host.empty() || !ReadFileCapped(host, kMaxClassFileBytes, bytes)) return false;
  LocaleNarrowToWide(text, bytes);
  return true;
}

// The first word of a line, upper-cased, and where it ends.
std::u16string LineWord(std::u16string_view line, size_t from, size_t* end) {
  size_t i = line.find_first_not_of(u" \t", from);
  if (i == std::u16string_view::npos) i = line.size();
  // The word stops at the first character that is no letter, digit or underscore. For "class
  // MyForm of FORM" a call from 0 gives CLASS and the end 5, and a call from 5 gives MYFORM. A
  // blank line gives an empty word.
  size_t j = i;
  while (j < line.size() && (IsAlnumChar(line[j]) || line[j] == u'_')) ++j;
  if (end) *end = j;
  return UpperText(line.substr(i, j - i));
}

// The text without the lines of the class (CLASS name up to its ENDCLASS);
// found tells whether it had them.
std::u16string WithoutClass(std::u16string_view text, std::u16string_view className, bool& found) {
  found = false;
  const std::u16string wanted = UpperText(className);
  std::u16string out;
  bool inClass = false;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(u'\n', start);
    // The line keeps its line feed, so the lines copied to the result stay exactly as they were,
    // and a last line without one is still taken.
    end = end == std::u16string_view::npos ? text.size() : end + 1;
    const std::u16string_view line = text.substr(start, end - start);
    start = end;
    size_t after = 0;
    const std::u16string word = LineWord(line, 0, &after);
    // Names compare in upper case. Once a class was found, a later one of the same name is kept as
    // ordinary text.
    if (!inClass && !found && word == u"CLASS" && LineWord(line, after, nullptr) == wanted) {
      inClass = true;
      found = true;
      continue;
    }
    if (inClass) {
      // The ENDCLASS line is dropped too; copying starts again with the line after it.
      if (word == u"ENDCLASS") inClass = false;
      continue;
    }
    out += line;
  }
  return out;
}

void WriteWholeFile(std::u16string_view fileName, std::u16string_view text) {
  std::string bytes;
  LocaleWideToNarrow(bytes, text);
  WriteDesignFileText(fileName, bytes, false);
}

}  // namespace

bool WriteClassIntoFile(std::u16string_view className, std::u16string_view fileName, ISupports* object, bool ask) {
  std::u16string old;
  const bool exists = ReadTextFile(fileName, old);
  bool found = false;
  std::u16string text = exists ? WithoutClass(old, className, found) : std::u16string();
  if (found && ask) {
    std::u16string question(ResourceString(kReplaceQuestion));
    if (const size_t mark = question.find(u"%s"); mark != std::u16string::npos) question.replace(mark, 2, className);
    if (AskYesNo(ResourceString(kReplaceCaption), question, {}, false) != 2) return false;
  }
  // The methods of the class stay as the file had them.
  const KeptSource kept = found ? ReadKeptSource(fileName, className) : KeptSource{};
  // A class that was not in the file is set off by an empty line, and a last line without a line
  // feed is ended first: "endclass" becomes "endclass", a line end and an empty line. A replaced
  // class gets no such gap, and it moves behind the file's other classes.
  if (exists && !found) {
    if (!text.empty() && text.back() != u'\n') text += u"\r\n";
    text += u"\r\n";
  }
  MemoryTextStream stream;
  ScopedStreamObject writer;
  // Without temporary names the children are written by their path (this.NAME). The custom setting
  // puts the word custom on the class line, and event links keep the members that hold function
  // pointers.
  writer->SetTemporaryNames(false);
  writer->SetCustom(true);
  writer->SetEventLinks(true);
  writer->SetDateComment(false);
  writer->SetHeaderLines(false);
  writer->Write(&stream, object, className);
  // The writer leaves the class open, so the kept methods can follow the members and still stand
  // before endclass.
  stream.WriteString(kept.methods);
  stream.WriteLine(u"endclass");
  WriteWholeFile(fileName, text + stream.Text());
  return true;
}

void WriteMenuSourceFile(ISupports* menuBar, std::u16string_view fileName) {
  std::u16string name(fileName);
  if (!HasExtension(name)) name += u".MNU";
  MemoryTextStream stream;
  WriteObjectSource(menuBar, stream, u"temp", false);
  stream.WriteLine(u"endclass");
  WriteWholeFile(name, stream.Text());
}

std::u16string ReportClassName(std::u16string_view fileName) {
  std::u16string name(fileName);
  // The folder goes first, so that a dot in a folder's name is not taken for the extension.
  // C:\A\sales.rep becomes sales, then SALES, and at last SALESReport.
  if (const size_t slash = name.find_last_of(u"\\/:"); slash != std::u16string::npos) name.erase(0, slash + 1);
  if (const size_t dot = name.rfind(u'.'); dot != std::u16string::npos) name.resize(dot);
  for (char16_t& c : name)
    if (c < 256) c = CharToUpper(c);
  if (!IsIdentifier(name.c_str())) TextToIdentifier(name);
  return name + u"Report";
}

void WriteReportSourceFile(ISupports* report, std::u16string_view fileName) {
  std::u16string name(fileName);
  if (!HasExtension(name)) name += GetFileKindExtension(kReportFileKind);
  MemoryTextStream stream;
  WriteObjectSource(report, stream, ReportClassName(fileName), false);
  stream.WriteLine(u"endclass");
  WriteWholeFile(name, stream.Text());
}

bool DesignSourceOnClipboard(HWND owner, std::u16string* text) {
  if (!IsClipboardFormatAvailable(UniRegisterClipboardFormat(reinterpret_cast<LPCWSTR>(u"Forms Object")))) return false;
  // A caller that only asks is answered by the marker format alone; the clipboard is not opened.
  if (!text) return true;
  if (!OpenClipboard(owner)) return false;
  bool found = false;
  if (HANDLE block = GetClipboardData(CF_TEXT))
    if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
      LocaleNarrowToWide(*text, bytes);
      GlobalUnlock(block);
      found = true;
    }
  // Reached with or without a text block, so an opened clipboard is closed on both ways. The block
  // itself belongs to the clipboard and is only unlocked, not freed.
  CloseClipboard();
  return found;
}

void ExecuteStreamedSource(std::u16string_view text, ISupports* object, ISupports* formObject) {
  // A file of its own in the temporary folder: no user's file is
  // overwritten, and a read-only current folder does not matter.
  const std::u16string file = CreateTempFile(TemporaryFolder(), u".prg");
  if (file.empty()) ThrowRuntimeError(FileErrorToRuntimeError(FileCause::AccessDenied, 0), u"design source");
  // The compiled file differs in its last letter: .prg gives .pro.
  std::u16string compiled = file;
  compiled.back() = u'o';
  // Deletes both files however the function is left, also when a later step throws. It refers to
  // the two names, so it must be declared after them.
  struct Cleanup {
    const std::u16string& source;
    const std::u16string& compiled;
    ~Cleanup() {
      DeleteFileW(source.c_str());
      DeleteFileW(compiled.c_str());
    }
  } cleanup{file, compiled};
  std::u16string lines;
  // The form comes as a second parameter named FORM of the fragment's
  // header line (a DO gives the called program a FORM of its own).
  bool formPassed = false;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(start, end - start);
    // With the carriage return cut here and a full line end added below, source with either kind
    // of line end comes out the same.
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines += std::u16string(line);
    // Only the first line, in any letter case, can be the header: "parameter formobj" becomes
    // "parameter formobj, form". Without that header or without a form object the fragment is
    // called with THIS alone.
    if (start == 0 && formObject && UpperText(line) == u"PARAMETER FORMOBJ") {
      lines += u", form";
      formPassed = true;
    }
    lines += u"\r\n";
    start = end + 1;
  }
  std::string bytes;
  LocaleWideToNarrow(bytes, lines);
  if (const int error = ReplaceFileContents(ResolveWindowsPathForCreate(file), bytes, true))
    ThrowRuntimeError(FileErrorToRuntimeError(FileCauseOfErrno(error), 0), file);
  const std::optional<std::u16string> quoted = QuoteQelWord(file);
  if (!quoted) ThrowRuntimeError(FileErrorToRuntimeError(FileCause::BadPath, 0), file);
  // Nothing is created when the text does not compile.
  if (formPassed)
    RunCodeBlockText(u"{|f|; do " + *quoted + u" with this, f}", object, u"Design Source", formObject);
  else
    RunCodeBlockText(u"{;do " + *quoted + u" with this}", object, u"Design Source");
  // Reached only when the run did not throw.
  MarkChildProperties(object, true);
}

void RunCodeBlockText(std::u16string_view text, ISupports* self, const char16_t* caption, ISupports* argument) {
  uint8_t buffer[kNestedBufferSize];
  CVar* block = EvaluateExpressionText(text, buffer);
  if (!block || block->type != kTypeCodeblock) {
    if (block) block->Clear();
    // The error is shown with its text.
    const unsigned code = Errors().current;
    // The code is taken before it is cleared, since it picks the message: code 5 shows string
    // 10005, followed by the error's argument.
    Errors().current = 0;
    const std::u16string message = std::u16string(ResourceString(10000 + code)) + u" " + Errors().sharedArgument;
    MessageBoxW(nullptr, message.c_str(), caption, MB_OK);
    return;
  }
  // The block moves into a cell of its own, which is released at the end even when the run throws.
  CVar run{};
  run.MakeEmpty();
  AssignValue(*block, run);
  block->Clear();
  struct ReleaseRun {
    CVar& cell;
    ~ReleaseRun() { cell.Release(); }
  } releaseRun{run};
  ITazraSchedule& queue = GetNotifier();
  const uint32_t count = argument ? 1 : 0;
  TaskCells cells = queue.AllocTempCellArray(count);
  if (argument) cells[0]->SetObject(argument);
  queue.RunNow(self, reinterpret_cast<TaskTarget>(run.GetCodeblock()), count, std::move(cells), nullptr);
}

}  // namespace vorn
