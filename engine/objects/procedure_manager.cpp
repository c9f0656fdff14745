/*
 * Answers questions about classes by scanning source files as plain text, one line at a time. The
 * queries share one path: ForEachLine feeds each line to a callback, and ParseClassLine decides
 * whether it declares a class. Removal runs its own loop, because it writes a copy while it reads.
 * The enumeration is a snapshot kept in the object: BeginClassEnum fills it and NextClass walks
 * it. Loading and unloading go to the interpreter.
 */
#include "engine/objects/procedure_manager.h"

#include <functional>
#include <vector>

#include "engine/compiler/token_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/loader.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/program_driver.h"
#include "engine/objects/text_stream.h"
#include "engine/services/controls.h"
#include "host/os/files.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"

namespace vorn {

namespace {

constexpr int kLineMaximum = 1024;
constexpr size_t kMaxWord = 32;

std::u16string Upper(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return text;
}

// Blanks and "(" are skipped; a word runs to a blank, a line feed or "(",
// at most 32 characters.
std::u16string NextSourceWord(const std::u16string& line, size_t& at) {
  while (at < line.size() && (line[at] == u' ' || line[at] == u'\t' || line[at] == u'(')) ++at;
  // Characters past the limit are dropped but still consumed, so a 40-character name gives its
  // first 32 and the tail never turns up as the next word. An empty answer means the line is used
  // up; a line feed is not stepped over, so further calls stay empty.
  std::u16string word;
  while (at < line.size() && line[at] != u' ' && line[at] != u'\t' && line[at] != u'\n' && line[at] != u'(') {
    if (word.size() < kMaxWord) word += line[at];
    ++at;
  }
  return word;
}

int Keyword(const std::u16string& word) { return word.empty() ? -1 : KeywordOfText(Upper(word).c_str()); }

struct ClassLine {
  std::u16string name;
  std::u16string base;  // what OF names (its first), empty without OF
  bool custom = false;
};

// A CLASS line: its class name (cut at "("), OF's base checked against the
// filter, CUSTOM's flag. Without a filter every CLASS line holds; with one,
// only lines with OF whose every base matches.
bool ParseClassLine(const std::u16string& line, ClassLine& out, const std::optional<std::u16string>& base) {
  // "CLASS MyForm(a) OF Form CUSTOM" is read as CLASS, MyForm, "a)", OF, Form, CUSTOM. Words that
  // are neither OF nor CUSTOM, such as the parameter, are passed over.
  size_t at = 0;
  if (Keyword(NextSourceWord(line, at)) != kTokClass) return false;
  out = ClassLine{};
  out.name = NextSourceWord(line, at);
  if (out.name.empty()) return false;
  bool ofSeen = false, matches = true;
  for (std::u16string word = NextSourceWord(line, at); !word.empty(); word = NextSourceWord(line, at)) {
    const int k = Keyword(word);
    if (k == kTokOf) {
      ofSeen = true;
      // The word after OF is taken here, so a base that is itself spelled like a keyword is not
      // tested as one. With several OFs the first base is kept, while the filter looks at each of
      // them.
      const std::u16string parent = NextSourceWord(line, at);
      if (out.base.empty()) out.base = parent;
      if (base && !StrCompareNoCase(parent, *base)) matches = false;
    } else if (k == kTokCustom) {
      out.custom = true;
    }
  }
  return !base || (ofSeen && matches);
}

// Each line of an existing file; false when the file is missing.
bool ForEachLine(const std::u16string& file, const std::function<bool(const std::u16string&)>& line) {
  if (!FileExists(file)) return false;
  CTextFileStream in;
  FileException error;
  if (!in.Open(file, kModeRead | kShareDenyNone, &error)) {
    error.fileName = file;
    RaiseFileException(error, 0);
  }
  std::u16string text;
  for (;;) {
    in.ReadLine(text, kLineMaximum);
    // Both conditions are needed: a last line without a line end arrives with text and is still
    // handed on, and a blank line in the middle of the file does not end the loop.
    if (in.AtEnd() && text.empty()) break;
    if (!line(text)) break;
  }
  in.Close();
  return true;
}

bool NeedsQuotes(const std::u16string& name) {
  for (char16_t c : name)
    if (c == u' ' || c == u'\t' || c == u';' || c == u'&' || c == u'"') return true;
  return false;
}

}  // namespace

bool CProcedure::FirstClassInFile(const std::u16string& file, std::u16string& className, bool& custom) {
  custom = false;
  bool found = false;
  ForEachLine(file, [&](const std::u16string& line) {
    ClassLine c;
    // In these callbacks true asks for the next line and false stops the reading. Without a class,
    // className keeps what the caller put there.
    if (!ParseClassLine(line, c, std::nullopt)) return true;
    className = c.name;
    custom = c.custom;
    found = true;
    return false;
  });
  return found;
}

bool CProcedure::FindClassInFile(const std::u16string& file, std::u16string& className, int n,
                                 const std::optional<std::u16string>& base) {
  int seen = 0;
  bool found = false;
  ForEachLine(file, [&](const std::u16string& line) {
    ClassLine c;
    if (!ParseClassLine(line, c, base)) return true;
    // Skips the first n matches. With n = 1 the first match sees 0 < 1 and is passed over, the
    // second sees 1 < 1 and is taken.
    if (seen++ < n) return true;
    className = c.name;
    found = true;
    return false;
  });
  return found;
}

// All open procedure files are read now; files opened or closed later show only after the next
// call.
void CProcedure::BeginClassEnum() {
  classes_.clear();
  nextClass_ = 0;
  for (const std::u16string& file : ProcedureFileNames())
    ForEachLine(file, [&](const std::u16string& line) {
      ClassLine c;
      if (ParseClassLine(line, c, std::nullopt)) classes_.push_back({c.name, c.base});
      return true;
    });
}

bool CProcedure::NextClass(std::u16string& className, std::u16string& baseName) {
  if (nextClass_ >= classes_.size()) return false;
  className = classes_[nextClass_].name;
  baseName = classes_[nextClass_].base;
  ++nextClass_;
  return true;
}

bool CProcedure::FindControlClassId(std::u16string_view className, int32_t& classId) {
  return Controls().FindControlClassId(className, classId);
}

// Applies the same filter as FindClassInFile, so the valid n there run from 0 to this count less
// one.
int CProcedure::CountClassesInFile(const std::u16string& file, const std::optional<std::u16string>& base) {
  int count = 0;
  ForEachLine(file, [&](const std::u16string& line) {
    ClassLine c;
    if (ParseClassLine(line, c, base)) ++count;
    return true;
  });
  return count;
}

// FindClassInFile starts again at the top of the file for each n: a name missing from a file of
// three classes costs four readings. StrCompareNoCase answers nonzero for equal names.
bool CProcedure::FileHasClass(const std::u16string& file, const std::u16string& className) {
  std::u16string name;
  for (int n = 0; FindClassInFile(file, name, n, std::nullopt); ++n)
    if (StrCompareNoCase(name, className)) return true;
  return false;
}

// Copies the lines to keep into a temporary file, which then replaces the source; until the copy
// is complete the source is only read.
void CProcedure::RemoveClassFromFile(const std::u16string& file, const std::u16string& className) {
  if (!FileExists(file)) return;
  const std::u16string temp = MakeTempFileName(u"Temp");
  CTextFileStream out, in;
  FileException error;
  if (temp.empty() || !out.Open(temp, kModeCreate | kModeReadWrite, &error)) {
    error.fileName = temp;
    RaiseFileException(error, 0x1002);
  }
  if (!in.Open(file, kModeReadWrite, &error)) {
    out.Close();
    DeleteFileW(temp.c_str());
    error.fileName = file;
    RaiseFileException(error, kModeReadWrite);
  }
  bool inRange = false, rangeEnded = false;
  std::u16string line;
  try {
    for (;;) {
      in.ReadLine(line, kLineMaximum);
      if (in.AtEnd() && line.empty()) break;
      ClassLine c;
      const bool starts = ParseClassLine(line, c, std::nullopt) && StrCompareNoCase(c.name, className) != 0;
      // A range ends only at ENDCLASS, not at another CLASS line. The ENDCLASS line is dropped
      // too, since the continue below covers it.
      if (inRange) {
        size_t at = 0;
        if (Keyword(NextSourceWord(line, at)) == kTokEndClass) {
          inRange = false;
          rangeEnded = true;
        }
        continue;
      }
      if (starts) {
        // After one whole class, a later CLASS line of the name goes alone.
        if (!rangeEnded) inRange = true;
        continue;
      }
      out.WriteLine(line);
    }
    // Both files must be closed before the swap below. If closing raises, the handler still
    // deletes the copy and leaves the source in place.
    out.Close();
    in.Close();
  } catch (...) {
    out.Close();
    in.Close();
    DeleteFileW(temp.c_str());
    throw;
  }
  // The rewritten file takes the source's place.
  try {
    // The source goes first because MoveFileW does not replace an existing file.
    DeleteFileW(file.c_str());
    MoveFileW(temp.c_str(), file.c_str());
  } catch (const CException&) {
  }
}

bool CProcedure::LoadProcedureFile(const std::u16string& file, bool persistent) {
  auto word = [](int token) { return std::u16string(TokenTable[token].name); };
  // A name with a blank, say my lib, is sent in quotes so that it stays one word of the command.
  std::u16string command = word(kTokSet) + u" " + word(kTokProcedure) + u" " + word(kTokTo) + u" " +
                           (NeedsQuotes(file) ? u"\"" + file + u"\"" : file) + u" " + word(kTokAdditive);
  if (persistent) command += u" " + word(kTokPersistent);
  return RunCommandLineKeepingError(command) == 0;
}

void CProcedure::UnloadFile(const std::u16string& file, int* status) {
  // The resolved name serves both calls, so that they mean the same file. The program is unloaded
  // even when the file was not among the procedure files.
  const std::u16string full = ProcedureFileName(file);
  const int count = CloseProcedureFile(full, true);
  if (status) *status = count;
  UnloadProgramFile(full);
}

CProcedure& TheProcedure() {
  static CProcedure procedure;
  return procedure;
}

}  // namespace vorn
