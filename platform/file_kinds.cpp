/*
 * Answers questions about files by their extension: what can be run, designed or compiled, which
 * labels and pictures belong to them, and how file dialogs filter them. A file kind is an index
 * into one constant table; names are turned into kinds first, and the queries then read the row.
 * The one thing that changes is the set of preferred marks, shared by the whole process and read
 * when a category is listed with its preferred kind in front. CFileTypeList gathers kinds in
 * display order, and BuildFilter turns that order into the dialog's filter text.
 */
#include "platform/file_kinds.h"

#include <algorithm>
#include <array>

#include "platform/char_services.h"
#include "platform/locale.h"
#include "platform/path_names.h"
#include "platform/text_api.h"
#include "host/os/files.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Bits that combine freely in a row. The first four are read straight from the table; kPreferred
// only gives the starting value of the marks kept in FileKindState.
enum : uint8_t {
  kListed = 0x01,          // offered in file-type lists
  kTextSource = 0x02,      // edited as source text
  kCompiledSource = 0x04,  // compiled into a companion object file
  kRunnable = 0x08,        // the run action applies
  kPreferred = 0x10,       // the preferred kind of its category (moves at run time)
};

// Kinds whose design command has this id are the ones DesignsInSourceEditor accepts.
constexpr int kSourceEditorVerb = 32078;

// A row's position is its kind number, and the code below uses some positions directly (15, 16,
// 30, 43, 58), so inserting or moving a row means changing those too. An extension may occur in
// several rows; a lookup by name then finds the first.
struct FileKindRow {
  const char16_t* extension;
  int32_t runVerb;     // string resource of the run command, -1 none
  int32_t designVerb;  // string resource of the design command, -1 none
  int32_t label;       // string resource of the filter label, -1 none
  uint8_t flags;
  // Also the index into kCategoryLabels, so it must stay within 0 to 21.
  int32_t category;
  int32_t image;       // picture of the navigator and project views, -1 none
};

// clang-format off
constexpr FileKindRow kKinds[kFileKindCount] = {
    // extension run    design  label   flags                                                      cat  image
    {u".prj",   32066,  32078,  22200,  kListed | kTextSource,                                     0,      9},  // 0
    {u".wfm",   32030,  32031,  22210,  kListed | kTextSource | kCompiledSource | kRunnable,       1,      1},  // 1
    {u".wfo",   32030,  -1,     22211,  kListed,                                                   1,      1},  // 2
    {u".cfm",   -1,     32032,  22212,  kListed | kTextSource | kCompiledSource,                   2,      2},  // 3
    {u".cfo",   -1,     -1,     22213,  kListed,                                                   2,      2},  // 4
    {u".mnu",   -1,     32067,  22214,  kListed | kTextSource | kCompiledSource,                   3,    110},  // 5
    {u".mno",   -1,     -1,     22215,  kListed,                                                   3,    110},  // 6
    {u".pop",   -1,     32068,  22216,  kListed | kTextSource | kCompiledSource,                   4,    111},  // 7
    {u".poo",   -1,     -1,     22217,  kListed,                                                   4,    111},  // 8
    {u".rep",   32033,  32034,  22220,  kListed | kTextSource | kCompiledSource | kRunnable,       5,      3},  // 9
    {u".reo",   32033,  -1,     22221,  kListed,                                                   5,      3},  // 10
    {u".crp",   -1,     32035,  22222,  kListed | kTextSource | kCompiledSource,                   6,      4},  // 11
    {u".cro",   -1,     -1,     22223,  kListed,                                                   6,      4},  // 12
    {u".rpt",   32033,  32034,  22224,  0,                                                         5,      3},  // 13
    {u".frg",   32033,  32034,  22225,  kTextSource | kCompiledSource,                             5,      3},  // 14
    {u".fro",   32033,  -1,     22226,  0,                                                         5,      3},  // 15
    {u".frm",   32033,  -1,     22227,  0,                                                         5,      3},  // 16
    {u".lab",   32040,  32041,  22230,  kListed | kTextSource | kCompiledSource | kRunnable,       7,    112},  // 17
    {u".lao",   32040,  -1,     22231,  kListed,                                                   7,    112},  // 18
    {u".rpl",   32040,  32041,  22232,  0,                                                         7,    112},  // 19
    {u".lbg",   32040,  32041,  22233,  kTextSource | kCompiledSource,                             7,    112},  // 20
    {u".lbo",   32040,  -1,     22234,  0,                                                         7,    112},  // 21
    {u".lbl",   32040,  -1,     22235,  0,                                                         7,    112},  // 22
    {u".prg",   32045,  32078,  22240,  kListed | kTextSource | kCompiledSource | kRunnable,       8,      5},  // 23
    {u".pro",   32045,  -1,     22241,  kListed,                                                   8,      5},  // 24
    {u".iwz",   32073,  32078,  22246,  kTextSource,                                               21,    -1},  // 25
    {u".html",  32073,  32078,  22250,  kTextSource,                                               21,    -1},  // 26
    {u".htm",   32073,  32078,  22251,  kTextSource,                                               21,    -1},  // 27
    {u".shtml", 32073,  32078,  22252,  kTextSource,                                               9,     -1},  // 28
    {u".asp",   32073,  32078,  22253,  kTextSource,                                               9,     -1},  // 29
    {u".dbf",   32051,  32052,  22260,  kListed,                                                   10,     6},  // 30
    {u".db",    32051,  32052,  22261,  kListed,                                                   10,     6},  // 31
    {u".sql",   32053,  32054,  22270,  kListed | kTextSource,                                     11,     7},  // 32
    {u".qry",   32053,  -1,     22271,  0,                                                         11,     7},  // 33
    {u".qbe",   32053,  -1,     22272,  kTextSource | kCompiledSource,                             11,     7},  // 34
    {u".qbo",   32053,  -1,     22273,  0,                                                         11,     7},  // 35
    {u".vue",   32053,  -1,     22274,  0,                                                         11,     7},  // 36
    {u".qry",   32053,  -1,     22275,  0,                                                         11,     7},  // 37
    {u".dmd",   -1,     32049,  22280,  kListed | kTextSource | kCompiledSource,                   12,    10},  // 38
    {u".dmo",   -1,     -1,     22281,  kListed,                                                   12,    10},  // 39
    {u".cdm",   -1,     32050,  22282,  kListed | kTextSource | kCompiledSource,                   13,    11},  // 40
    {u".cdo",   -1,     -1,     22283,  kListed,                                                   13,    11},  // 41
    {u".bmp",   32062,  32063,  22290,  kListed | kRunnable | kPreferred,                          14,    50},  // 42
    {u".ico",   32062,  32063,  22291,  kListed,                                                   14,    50},  // 43
    {u".gif",   32062,  32063,  22292,  kListed | kRunnable | kPreferred,                          14,    50},  // 44
    {u".jpg",   32062,  32063,  22293,  kListed,                                                   14,    50},  // 45
    {u".jpeg",  32062,  32063,  22294,  kListed,                                                   14,    50},  // 46
    {u".jpe",   32062,  32063,  22295,  kListed,                                                   14,    50},  // 47
    {u".xbm",   32062,  32063,  22296,  kListed,                                                   14,    50},  // 48
    {u".tif",   32062,  32063,  22297,  kListed,                                                   14,    50},  // 49
    {u".tiff",  32062,  32063,  22298,  kListed,                                                   14,    50},  // 50
    {u".wmf",   32062,  32063,  22299,  kListed,                                                   14,    50},  // 51
    {u".emf",   32062,  32063,  22300,  kListed,                                                   14,    50},  // 52
    {u".pcx",   32062,  32063,  22301,  kListed,                                                   14,    50},  // 53
    {u".eps",   32062,  32063,  22302,  kListed,                                                   14,    50},  // 54
    {u".png",   32062,  32063,  22303,  kListed,                                                   14,    50},  // 55
    {u".cc",    32070,  32078,  22310,  kListed | kTextSource | kCompiledSource,                   15,     8},  // 56
    {u".co",    32070,  -1,     22311,  kListed,                                                   15,     8},  // 57
    {u".h",     -1,     32078,  22320,  kListed | kTextSource | kCompiledSource,                   16,    -1},  // 58
    {u".dll",   -1,     -1,     22330,  0,                                                         21,    -1},  // 59
    {u".exe",   32069,  -1,     22331,  kListed,                                                   17,    -1},  // 60
    {u".bat",   32069,  32078,  22332,  kTextSource,                                               17,    60},  // 61
    {u".com",   32069,  -1,     22333,  0,                                                         17,    -1},  // 62
    {u".wav",   32064,  32065,  22340,  kListed,                                                   18,    90},  // 63
    {u".txt",   -1,     32078,  22341,  kListed | kTextSource,                                     19,    60},  // 64
    {u".ocx",   -1,     -1,     22345,  0,                                                         21,    -1},  // 65
    {u".vbx",   32070,  -1,     22346,  0,                                                         21,    -1},  // 66
    {u".url",   -1,     32078,  22350,  kTextSource,                                               21,    -1},  // 67
    {u".java",  -1,     32078,  22351,  kTextSource,                                               21,    -1},  // 68
    {u".cat",   -1,     -1,     22355,  0,                                                         21,    -1},  // 69
    {u".dbt",   -1,     -1,     22360,  0,                                                         21,    -1},  // 70
    {u".ndx",   -1,     -1,     22361,  0,                                                         21,    -1},  // 71
    {u".mdx",   -1,     -1,     22362,  0,                                                         21,    -1},  // 72
    {u".dbk",   -1,     -1,     22363,  0,                                                         21,    -1},  // 73
    {u".tbk",   -1,     -1,     22364,  0,                                                         21,    -1},  // 74
    {u".mbk",   -1,     -1,     22365,  0,                                                         21,    -1},  // 75
    {u".cvt",   -1,     -1,     -1,     0,                                                         21,    -1},  // 76
    {u".PX",    -1,     -1,     -1,     0,                                                         21,    -1},  // 77
    {u".MB",    -1,     -1,     -1,     0,                                                         21,    -1},  // 78
    {u".X*",    -1,     -1,     -1,     0,                                                         21,    -1},  // 79
    {u".X??",   -1,     -1,     -1,     0,                                                         21,    -1},  // 80
    {u".Y*",    -1,     -1,     -1,     0,                                                         21,    -1},  // 81
    {u".Y??",   -1,     -1,     -1,     0,                                                         21,    -1},  // 82
    {u".VAL",   -1,     -1,     -1,     0,                                                         21,    -1},  // 83
    {u".LOG",   -1,     -1,     -1,     0,                                                         21,    -1},  // 84
    {u".mem",   -1,     -1,     22370,  0,                                                         21,    -1},  // 85
    {u".wb1",   -1,     -1,     22375,  0,                                                         21,    -1},  // 86
    {u".wk1",   -1,     -1,     22376,  0,                                                         21,    -1},  // 87
    {u".prt",   -1,     32078,  22380,  kTextSource,                                               21,    -1},  // 88
    {u".prf",   -1,     -1,     22381,  0,                                                         21,    -1},  // 89
    {u".cov",   -1,     32078,  22385,  kTextSource,                                               21,    -1},  // 90
    {u".rsp",   -1,     32078,  22386,  kTextSource,                                               21,    -1},  // 91
    {u".hlp",   -1,     -1,     22390,  0,                                                         21,    -1},  // 92
    {u".org",   -1,     -1,     22395,  0,                                                         21,    -1},  // 93
    {u".prn",   -1,     -1,     22396,  0,                                                         21,    -1},  // 94
    {u".txt",   -1,     32078,  22400,  0,                                                         21,    -1},  // 95
    {u".txt",   -1,     32078,  22401,  0,                                                         21,    -1},  // 96
    {u"",       -1,     -1,     22410,  0,                                                         21,    -1},  // 97
    {u".*",     -1,     -1,     22411,  kListed,                                                   20,    -1},  // 98
    {u".tbl",   -1,     -1,     22420,  0,                                                         21,    -1},  // 99
    {u".wj3",   -1,     -1,     22421,  0,                                                         21,    -1},  // 100
    {u".wj2",   -1,     -1,     22422,  0,                                                         21,    -1},  // 101
    {u".wb2",   -1,     -1,     22423,  0,                                                         21,    -1},  // 102
};
// clang-format on

// The label of each category (22 of them) in the filters of file dialogs.
constexpr int32_t kCategoryLabels[22] = {22500, 22510, 22511, 22512, 22513, 22525, 22526, 22527,
                                         22530, 22531, 22535, 22536, 22540, 22541, 22545, 22550,
                                         22551, 22552, 22553, 22554, 22560, 22599};

// The preferred marks, the one part of the table that changes.
struct FileKindState {
  // One mark per kind. Rows 42 and 44 both start marked, and the search by category then takes the
  // lower one; SetPreferredFileKind leaves a single mark in the category it touches.
  std::array<bool, kFileKindCount> preferred{};
  FileKindState() {
    for (int k = 0; k < kFileKindCount; ++k) preferred[k] = (kKinds[k].flags & kPreferred) != 0;
  }
};
// Built from the table on first use, so it is ready even for calls made during static
// initialisation.
FileKindState& State() {
  static FileKindState state;
  return state;
}

// Out-of-range kinds read as the unknown kind.
const FileKindRow& Row(FileKind kind) {
  // Because of this fallback, the queries that go through Row take any number, negative ones
  // included. Code that indexes kKinds directly has to check the range itself.
  return kKinds[kind >= 0 && kind < kFileKindCount ? kind : kFileKindUnknown];
}

// A row without a string holds -1, which becomes an empty text instead of a resource lookup.
std::u16string Resource(int32_t id) { return id < 0 ? std::u16string() : std::u16string(ResourceString(id)); }

// The length test keeps back() off an empty extension and demands something before the final
// letter.
bool EndsInO(std::u16string_view extension) {
  return extension.size() > 1 && (extension.back() == u'o' || extension.back() == u'O');
}

// Joins the accepted extensions in table order, without their dots and with semicolons between, as
// in "prj;wfm;cfm". An extension accepted in two rows appears twice.
template <typename Test>
std::u16string ExtensionList(Test test) {
  std::u16string list;
  for (int k = 0; k < kFileKindCount; ++k) {
    if (!test(k)) continue;
    if (!list.empty()) list += u';';
    // An empty extension has no dot to skip, and starting at 1 would be out of range for it.
    list += std::u16string_view(kKinds[k].extension).substr(kKinds[k].extension[0] ? 1 : 0);
  }
  return list;
}

}  // namespace

std::u16string_view GetFileKindExtension(FileKind kind) { return Row(kind).extension; }

// Only composes a name and creates no file. The result is the temporary folder, a resource word,
// then in quotes up to 14 characters of the text followed by three dots, and the extension of the
// kind. Equal texts give equal names.
std::u16string MakeScrapFileName(std::u16string_view text, FileKind kind) {
  constexpr size_t kLongestName = 260, kTextTaken = 14;
  constexpr unsigned kScrapWord = 34278;
  constexpr std::u16string_view kRemoved = u"\\:\r'/*|<>?\"";
  char16_t folder[kLongestName + 1] = {};
  const DWORD length = GetTempPathW(kLongestName + 1, folder);
  // GetTempPathW answers 0 on failure, which leaves the folder empty, and the size it needs when
  // the buffer is too small. The cap keeps such a size from reading past the buffer.
  std::u16string head(folder, std::min<size_t>(length, kLongestName));
  head += ResourceString(kScrapWord);
  head += u" '";
  const std::u16string tail = std::u16string(u"...'") + std::u16string(GetFileKindExtension(kind));
  std::u16string taken;
  for (char16_t c : text) {
    // Stops early enough for the tail to fit within 260 characters. The count looks at characters
    // taken, so removed ones do not use up the 14.
    if (taken.size() >= kTextTaken || head.size() + taken.size() + tail.size() >= kLongestName) break;
    // The removal comes before the blanking, so a carriage return disappears while a line feed
    // becomes one blank: "a\r\nb" gives "a b". The apostrophe goes because the name uses it as its
    // own quote.
    if (kRemoved.find(c) != std::u16string_view::npos) continue;
    taken += c < 32 ? u' ' : c;
  }
  // This cut matters only when the folder, word and tail alone are already too long; the loop has
  // then taken nothing and the tail itself is shortened.
  return (head + taken + tail).substr(0, kLongestName);
}

// Expects the dot: ".prg" is found, "prg" is not. The first matching row wins, so ".txt" is 64 and
// never 95 or 96, which can be reached only by number. Wildcard rows such as ".X*" are compared as
// plain text, not as patterns.
FileKind FileKindFromName(std::u16string_view extension) {
  if (extension.empty()) return kFileKindUnknown;
  // The comparison needs a terminated string, which a view does not promise.
  const std::u16string text(extension);
  for (int k = 0; k < kFileKindCount; ++k)
    if (kKinds[k].extension[0] && UniLstrcmpi(kKinds[k].extension, text.c_str()) == 0) return k;
  return kFileKindUnknown;
}

FileKind FileKindOfName(std::u16string_view path) {
  // A name that starts with a colon counts as a table, kind 30 (.dbf), whatever extension it may
  // carry.
  if (!path.empty() && path[0] == u':') return 30;
  const size_t dot = GetFileExtension(path);
  return dot == std::u16string_view::npos ? kFileKindUnknown : FileKindFromName(path.substr(dot));
}

int FileKindCategory(FileKind kind) { return Row(kind).category; }
// Category 14 covers kinds 42 to 55, .bmp to .png.
bool IsImageFileKind(FileKind kind) { return Row(kind).category == 14; }
// Category 10 covers .dbf and .db.
bool IsTableFileKind(FileKind kind) { return Row(kind).category == 10; }
// This and the other id queries pass on the table's -1 when there is no string; the text forms
// below answer an empty string instead.
int FileKindRunVerbId(FileKind kind) { return Row(kind).runVerb; }
int FileKindDesignVerbId(FileKind kind) { return Row(kind).designVerb; }
std::u16string FileKindRunVerb(FileKind kind) { return Resource(Row(kind).runVerb); }
std::u16string FileKindDesignVerb(FileKind kind) { return Resource(Row(kind).designVerb); }
bool HasRunVerb(FileKind kind) { return Row(kind).runVerb != -1; }
bool HasDesignVerb(FileKind kind) { return Row(kind).designVerb != -1; }
// True for .prg (32078), false for .wfm, which has a design command of its own (32031).
bool DesignsInSourceEditor(FileKind kind) { return Row(kind).designVerb == kSourceEditorVerb; }
int FileKindLabelId(FileKind kind) { return Row(kind).label; }
int FileKindImageIndex(FileKind kind) { return Row(kind).image; }

// Gives the label and the pattern in lower case, so row 77 shows "*.px". The range is tested here
// because Row would turn a bad number into the unknown kind, whose entry should read as the
// all-files pattern without a label.
std::u16string FileKindFilterEntry(FileKind kind) {
  if (!(kind >= 0 && kind < kFileKindCount) || kind == kFileKindUnknown)
    return u"(*" + LowerText(kKinds[kFileKindAllFiles].extension) + u")";
  return Resource(Row(kind).label) + u" (*" + LowerText(Row(kind).extension) + u")";
}

// Unlike the filter entry this keeps the case of the table, ".PX" giving "*.PX". An empty
// extension gives an empty text and not a lone "*", which would match everything.
std::u16string FileKindPattern(FileKind kind) {
  const std::u16string_view extension = Row(kind).extension;
  return extension.empty() ? std::u16string() : u"*" + std::u16string(extension);
}

bool IsListedFileKind(FileKind kind) { return (Row(kind).flags & kListed) != 0; }
bool IsTextSourceKind(FileKind kind) { return (Row(kind).flags & kTextSource) != 0; }
bool IsCompiledSourceKind(FileKind kind) { return (Row(kind).flags & kCompiledSource) != 0; }
bool IsRunnableFileKind(FileKind kind) { return (Row(kind).flags & kRunnable) != 0; }
// Kind 58 is .h, which carries the compiled-source flag in the table but is left out here.
bool IsCompiledSourceKindNotHeader(FileKind kind) { return IsCompiledSourceKind(kind) && kind != 58; }
// Compiled kinds are recognised by the final "o" of their extension, as in .wfo and .pro. Kind 43
// is .ico, which ends the same way but is an image. A new row ending in "o" would count as
// compiled unless it is excluded here too.
bool IsCompiledFileKind(FileKind kind) { return kind != 43 && EndsInO(Row(kind).extension); }
// The queries by file name look only at the name; the file need not exist. An unknown extension
// reads the unknown kind, which has no flags.
bool IsCompiledSourceFileName(std::u16string_view path) { return IsCompiledSourceKind(FileKindOfName(path)); }
bool IsCompiledSourceFileNameNotHeader(std::u16string_view path) {
  return IsCompiledSourceKindNotHeader(FileKindOfName(path));
}
bool IsRunnableFileName(std::u16string_view path) { return IsRunnableFileKind(FileKindOfName(path)); }
bool IsCompiledFileName(std::u16string_view path) { return IsCompiledFileKind(FileKindOfName(path)); }

std::u16string TextSourceExtensionList() { return ExtensionList(IsTextSourceKind); }
// Selects by the run command, not by the kRunnable flag: .dbf is in this list although its row
// lacks the flag.
std::u16string DescribedExtensionList() { return ExtensionList(HasRunVerb); }
// Takes the kinds whose design command is something other than the source editor; the list begins
// "wfm;cfm;mnu".
std::u16string SecondTextExtensionList() {
  return ExtensionList([](FileKind k) { return HasDesignVerb(k) && !DesignsInSourceEditor(k); });
}
std::u16string CompiledSourceExtensionList() { return ExtensionList(IsCompiledSourceKindNotHeader); }

// Edits the caller's string and answers the same string. "a.txt" with kind 23 becomes "a.prg", and
// a name without extension just gains one. The unknown kind, or a number out of range, only
// removes the old extension.
std::u16string& ChangeExtensionToKind(std::u16string& path, FileKind kind) {
  const size_t dot = GetFileExtension(path);
  if (dot != std::u16string::npos) path.resize(dot);
  path += Row(kind).extension;
  return path;
}

// Deletes a file together with its compiled companion: a.prg takes a.pro with it. The results of
// the deletions are ignored, so a companion that was never made does no harm.
void RemoveTempFile(const std::u16string& fileName) {
  // Has to come first, since MakeCompiledFileName would append an extension to an empty name and
  // the result would then be deleted.
  if (fileName.empty()) return;
  DeleteFileW(fileName.c_str());
  std::u16string compiled = fileName;
  // An answer of 1 means the name already ends in "o"; there is no second file to delete then.
  if (MakeCompiledFileName(compiled) == 0 && compiled != fileName) DeleteFileW(compiled.c_str());
}

// Works on the spelling alone, without the table: the last letter of the extension becomes "o", so
// .wfm gives .wfo and .cc gives .co. Answers 0 when the path was changed and 1 when it already
// ended in "o" and was left alone.
int MakeCompiledFileName(std::u16string& path) {
  const size_t dot = GetFileExtension(path);
  // A name without extension gets that of the FileKindPro() kind appended and also counts as
  // changed.
  if (dot == std::u16string::npos) {
    path += kKinds[FileKindPro()].extension;
    return 0;
  }
  // A trailing dot must be handled before the last character is replaced, since that character is
  // the dot itself. "main." loses it and gains a full extension.
  if (dot + 1 == path.size()) {
    path.resize(dot);
    path += kKinds[FileKindPro()].extension;
    return 0;
  }
  // Either case counts as compiled. This goes by the letter, so a .ico name answers 1 as well.
  if (path.back() == u'o' || path.back() == u'O') return 1;
  path.back() = u'o';
  return 0;
}

// Clears the marks of the whole category before setting the new one, which keeps the preferred
// kind unique. A kind out of range is ignored here, not taken as the unknown kind. Lists already
// filled keep their order; only later calls see the change.
void SetPreferredFileKind(FileKind kind) {
  if (kind < 0 || kind >= kFileKindCount) return;
  auto& preferred = State().preferred;
  for (int k = 0; k < kFileKindCount; ++k)
    if (kKinds[k].category == kKinds[kind].category) preferred[k] = false;
  preferred[kind] = true;
}

// The lowest marked kind wins. Until SetPreferredFileKind is called only category 14 has marks,
// and it answers 42; other categories answer the unknown kind.
FileKind PreferredFileKindOfCategory(int category) {
  for (int k = 0; k < kFileKindCount; ++k)
    if (kKinds[k].category == category && State().preferred[k]) return k;
  return kFileKindUnknown;
}

// ---- file-type lists ----

CFileTypeList::CFileTypeList(int category, bool includeCompiled) { AddCategoryPreferredFirst(category, includeCompiled); }

// Appends the kinds of one category in table order, with `first` moved to the front of this
// category's part. What the list already holds stays and is not compared, so adding a category
// twice lists it twice.
void CFileTypeList::AddCategory(int category, FileKind first, bool includeCompiled) {
  // Remembers where this category begins, so that the preferred kind goes in front of its own
  // category and not in front of earlier ones.
  const size_t start = kinds_.size();
  bool placed = false;
  for (int k = 0; k < kFileKindCount; ++k) {
    if (kKinds[k].category != category) continue;
    // Kinds 15 and 16 (.fro and .frm) are not offered on double-byte systems.
    if (IsDbcsSystem() && (k == 15 || k == 16)) continue;
    // Tested before the preferred kind is placed: a compiled kind that is preferred is still left
    // out when compiled files are not wanted.
    if (!includeCompiled && IsCompiledFileKind(k)) continue;
    if (k == first && !placed) {
      // With 44 preferred in category 14 the order becomes 44, 42, 43, 45 and so on: 42 and 43
      // were appended first and move back by one.
      kinds_.insert(kinds_.begin() + static_cast<ptrdiff_t>(start), static_cast<uint16_t>(k));
      placed = true;
    } else {
      kinds_.push_back(static_cast<uint16_t>(k));
    }
  }
}

void CFileTypeList::AddCategoryPreferredFirst(int category, bool includeCompiled) {
  AddCategory(category, PreferredFileKindOfCategory(category), includeCompiled);
}

// Replaces the list, unlike AddCategory. A pattern of a known kind that is not normally listed,
// such as "*.dll", gives that kind alone. Any other pattern gives all listed kinds.
void CFileTypeList::FillForFilter(std::u16string_view pattern, FileKind first) {
  kinds_.clear();
  // Skips the asterisk: "*.prg" is looked up as ".prg". A shorter pattern has no extension and
  // counts as unknown.
  const FileKind kind = pattern.size() > 1 ? FileKindFromName(pattern.substr(1)) : kFileKindUnknown;
  if (kind != kFileKindUnknown && !IsListedFileKind(kind)) {
    Add(kind);
    return;
  }
  // `first` need not be a listed kind. The loop below leaves it out so that it does not appear
  // twice.
  if (first >= 0 && first < kFileKindCount) Add(first);
  for (int k = 0; k < kFileKindCount; ++k)
    if (IsListedFileKind(k) && k != first) Add(k);
}

// Writes pairs of label and pattern, each part followed by "|", and answers the position of the
// entry to select, counted from 1, or 0 for none. With grouping on and `store` false, currentName
// is an output too: it receives the patterns of the selected category.
int CFileTypeList::BuildFilter(std::u16string& out, std::u16string& currentName, bool grouped, bool store) const {
  std::vector<uint16_t> kinds = kinds_;
  // An empty list still gives a usable filter, the single all-files entry.
  if (kinds.empty()) {
    kinds.push_back(kFileKindAllFiles);
    grouped = false;
  }
  std::u16string defaultExtension;
  // Taken without the dot and before currentName can be overwritten below; the per-kind entries
  // still need it afterwards.
  if (const size_t dot = GetFileExtension(currentName); dot != std::u16string::npos)
    defaultExtension = currentName.substr(dot + 1);
  auto perKind = [&](std::u16string& text) {
    int selected = 0, entries = 0;
    for (uint16_t k : kinds) {
      const std::u16string extension = LowerText(Row(k).extension);
      text += FileKindFilterEntry(k) + u"|*" + extension + u"|";
      ++entries;
      // The first entry with the extension of the current name is selected. The table's extension
      // loses its dot so that both sides have the same form.
      if (!selected && !defaultExtension.empty() && StrCollateNoCase(std::u16string_view(extension).substr(extension.empty() ? 0 : 1), defaultExtension) == 0)
        selected = entries;
    }
    text += u'|';
    // The null is part of the string and counts in its size, so it has to survive any copying of
    // the filter.
    text += u'\0';
    // An extension that matches no entry selects the last one; a name without extension selects
    // none.
    if (!selected) selected = defaultExtension.empty() ? 0 : entries;
    return selected;
  };
  out.clear();
  if (!grouped) return perKind(out);
  // One entry a category, in ascending order of the categories.
  const FileKind defaultKind = !currentName.empty() ? FileKindFromName(u"." + defaultExtension) : kinds.front();
  int defaultCategory = Row(defaultKind).category;
  // Category 21 collects the kinds without a group of their own, the unknown kind among them. For
  // a name such as "x.dll" the all-files category 20 is selected instead.
  if (defaultCategory == 21) defaultCategory = 20;
  std::vector<int> categories;
  for (uint16_t k : kinds) categories.push_back(Row(k).category);
  // std::unique removes only neighbouring duplicates, so the sort must come first; it also gives
  // the entries their order.
  std::sort(categories.begin(), categories.end());
  categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
  int selected = 0, entries = 0;
  // A single kind needs no group entry, as the per-kind entry written below would only repeat it.
  if (categories.size() > 1 || kinds.size() > 1) {
    for (int category : categories) {
      std::u16string patterns;
      for (uint16_t k : kinds) {
        if (Row(k).category != category) continue;
        const std::u16string pattern = u"*" + LowerText(Row(k).extension);
        // A kind without extension would add a lone "*" and make the group match every file.
        if (pattern == u"*") continue;
        // The semicolons around both texts make whole patterns compare, so "*.db" is not taken as
        // present because of "*.dbf". The test itself is needed because .qry stands in two rows of
        // category 11.
        const size_t at = (u";" + patterns + u";").find(u";" + pattern + u";");
        if (at != std::u16string::npos) continue;
        if (!patterns.empty()) patterns += u';';
        patterns += pattern;
      }
      const std::u16string entry = Resource(kCategoryLabels[category]) + u" (" + patterns + u")|" + patterns + u"|";
      if (out.find(entry) == std::u16string::npos) {
        out += entry;
        // Counts only entries really written, so that the number remains a position in the filter.
        ++entries;
      }
      if (category == defaultCategory) {
        // Set after the count went up, which makes the position start at 1.
        selected = entries;
        if (!store) currentName = patterns;
      }
    }
  }
  // With one category the single kinds follow the group entry: for category 10 first "*.dbf;*.db",
  // then each alone. perKind writes the closing "|" and null itself, so only the other branch adds
  // them. Its answer is not used; the selection comes from the group entries.
  if (categories.size() == 1) {
    perKind(out);
  } else {
    out += u'|';
    out += u'\0';
  }
  return selected;
}

}  // namespace vorn
