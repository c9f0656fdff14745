// CREATE VIEW file FROM ENVIRONMENT writes the data environment of the
// current data session (the open tables with their indexes, order and
// aliases, the relations, the SET FIELDS list, the filters and the skip
// chain) into a view file (its layout beside its reader,
// engine/interp/legacy_files.cpp); SET VIEW TO restores one, runs a query
// program, or opens any other file as the only table.
//
// A view file holds the tails of commands. Restoring builds each command
// only from its own section's keyword and the entry's text, and refuses a
// text holding a statement separator or a line break, so that a view file
// can restore an environment but never run another command.
#include "data/workarea/commands/view_commands.h"

#include <optional>
#include <string>

#include "data/workarea/commands/legacy_forms.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/relations.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/file_arguments.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/legacy_files.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/stack.h"
#include "engine/services/archive_files.h"
#include "engine/services/low_files.h"
#include "engine/services/program_kind.h"
#include "engine/services/workareas.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
#include "platform/path_names.h"

namespace vorn::data {

namespace {

constexpr size_t kMaxViewCommand = 1025, kMaxKeyRangeCommand = 49;
constexpr FileKind kQuerySource = 34, kQueryObject = 35, kViewKind = 36;

std::string Narrow(std::u16string_view text) {
  std::string out;
  LocaleWideToNarrow(out, text);
  return out;
}

std::u16string Wide(std::string_view text) {
  std::u16string out;
  LocaleNarrowToWide(out, text);
  return out;
}

bool SameText(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::u16string FileNameOf(std::u16string_view path) {
  return std::u16string(path.substr(GetFileNamePart(path)));
}

// A folder name compared without its drive and with one kind of separator.
std::u16string FolderKey(std::u16string_view folder) {
  if (folder.size() >= 2 && folder[1] == u':') folder.remove_prefix(2);
  std::u16string key(folder);
  for (char16_t& c : key)
    if (c == u'\\') c = u'/';
  return key;
}

// A table of the current folder by its file name, any other by its path.
std::u16string TableNameText(const CFenwaDriver& d) {
  const std::u16string& path = d.TableFileName();
  const size_t part = GetFileNamePart(path);
  if (SameText(FolderKey(std::u16string_view(path).substr(0, part)), FolderKey(GetCurrentDirectoryName())))
    return path.substr(part);
  return path;
}

std::u16string WithoutExtension(std::u16string name) {
  StripExtension(name);
  return name;
}

// USE's tail for an open table: its name, the index files other than the
// production one, the controlling order, the alias.
std::u16string WorkAreaText(CFenwaDriver& d) {
  std::u16string text = TableNameText(d);
  if (d.IndexCount() > 0 && d.IsTazraTable()) {
    const std::u16string table = WithoutExtension(FileNameOf(d.TableFileName()));
    std::u16string files;
    for (int n = 1;; ++n) {
      const std::u16string f = d.MultiTagFileName(n);
      if (f.empty()) break;
      if (SameText(WithoutExtension(FileNameOf(f)), table)) continue;
      files += (files.empty() ? u"" : u",") + FileNameOf(f);
    }
    for (int n = 1;; ++n) {
      const std::u16string f = d.IndexFileName(n);
      if (f.empty()) break;
      files += (files.empty() ? u"" : u",") + FileNameOf(f);
    }
    if (!files.empty()) text += u" INDEX " + files;
  }
  vxe::IndexDesc desc;
  if (d.ControllingIndexNumber() > 0 && d.IndexInfo(0, desc)) {
    const std::u16string order =
        desc.tagName.empty() ? WithoutExtension(FileNameOf(Wide(desc.fileName))) : Wide(desc.tagName);
    if (!order.empty()) text += u" ORDER " + order;
  }
  return text + u" ALIAS " + d.Alias();
}

int AreaOfAlias(std::u16string_view alias) {
  CWorkAreaContext& set = CurrentWorkAreaSet();
  for (int area = 0; area < kDefaultWorkAreaCount; ++area) {
    CFenwaDriver* d = set.DriverOf(area);
    if (d && SameText(d->Alias(), alias)) return area;
  }
  return -1;
}

void OpCreateViewFromEnvironment() {
  CWorkAreaContext& set = CurrentWorkAreaSet();
  if (!EnsureTableInCurrentWorkArea(set.Selected())) return VmDrop();
  const std::optional<std::u16string> name = PopStringArg(kViewKind, kResolveForWrite, 20600);
  if (!name || name->empty()) return;
  ViewFile view;
  view.selected = set.Selected();
  for (int area = 0; area < kDefaultWorkAreaCount; ++area) {
    CFenwaDriver* d = set.DriverOf(area);
    if (!d) continue;
    view.areas.push_back({area, Narrow(WorkAreaText(*d))});
  }
  for (int area = 0; area < kDefaultWorkAreaCount; ++area) {
    CFenwaDriver* d = set.DriverOf(area);
    if (!d) continue;
    for (int i = 0; i < d->RelationCount(); ++i) {
      std::u16string alias, expression;
      if (!d->RelationByNumber(static_cast<size_t>(i), alias, expression)) continue;
      const int child = AreaOfAlias(alias);
      if (child >= 0) view.relations.push_back({area, child, Narrow(expression) + " "});
    }
  }
  std::u16string fields;
  int fieldCount = 0;
  for (const VarType& item : set.FieldList()) {
    CFenwaDriver* owner = DriverOfHandle(static_cast<int16_t>(item.FieldDriver()));
    if (!owner || !owner->IsOpen()) continue;
    // A view keeps the fields of its tables; calculated items are not kept.
    if (item.type == kTypeCalculatedField) continue;
    if (!fields.empty()) fields += u", ";
    fields += owner->Alias() + u"->" + owner->FieldNameWide(item);
    ++fieldCount;
  }
  view.fieldCount = fieldCount;
  view.fields = Narrow(fields);
  for (int area = 0; area < kDefaultWorkAreaCount; ++area) {
    CFenwaDriver* d = set.DriverOf(area);
    if (d && d->HasFilter()) view.filters.push_back({area, Narrow(d->FilterText())});
  }
  // Only the parents SET SKIP marked: a parent without the mark steps over
  // its children, and restoring would change that.
  for (int area = 0; area < kDefaultWorkAreaCount; ++area) {
    CFenwaDriver* d = set.DriverOf(area);
    if (d && d->RelationCount() > 0 && RelationSkipMark(*d)) view.skips.push_back(area);
  }
  // One key range is kept (only the first entry is ever read); its bounds
  // as SET KEY TO gave them.
  for (int area = 0; area < kDefaultWorkAreaCount && !view.hasKeyRange; ++area) {
    CFenwaDriver* d = set.DriverOf(area);
    if (!d || !d->HasKeyRange() || (d->KeyLowText().empty() && d->KeyHighText().empty())) continue;
    view.hasKeyRange = true;
    view.low = Narrow(d->KeyLowText());
    view.high = Narrow(d->KeyHighText());
  }
  const std::string bytes = ViewFileBytes(view);
  HANDLE h = CreateFileW(name->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    ThrowRuntimeError(FileErrorToRuntimeError(FileCauseOfWindowsError(GetLastError()), 0x1002), HostPathText(*name));
  DWORD written = 0;
  const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  const uint32_t error = ok ? 0 : GetLastError();
  CloseHandle(h);
  if (!ok) ThrowRuntimeError(FileErrorToRuntimeError(FileCauseOfWindowsError(error ? error : ERROR_DISK_FULL), 2), HostPathText(*name));
}

// ---- SET VIEW ----

char16_t AreaLetter(int area) { return static_cast<char16_t>(u'A' + area); }

// Runs one restored command; a text that could carry a second command, a
// command past its buffer or one that fails makes the file invalid.
void RunViewCommand(const std::u16string& command, size_t limit, const std::u16string& path) {
  if (command.size() > limit || command.find_first_of(u";\r\n") != std::u16string::npos)
    ThrowRuntimeError(21, path);
  if (RunCommandLineKeepingError(command) != 0) ThrowRuntimeError(21, path);
}

bool LetterArea(int area) { return area >= 0 && area < 26; }

void ReadViewFile(const std::u16string& path) {
  const std::string bytes = ReadLegacyFile(path, 1 << 20, 21);
  ViewFile v;
  if (ParseViewFile(bytes, v) != 0) ThrowRuntimeError(21, path);
  WorkAreas().CloseAllWorkAreas();
  for (const ViewFile::AreaText& e : v.areas) {
    SelectWorkArea(e.area);
    RunViewCommand(u"USE " + Wide(e.text), kMaxViewCommand, path);
  }
  // FORMAT entries are read, never run: no form layer takes them.
  // Relations of one parent form one command.
  for (size_t i = 0; i < v.relations.size();) {
    const int parent = v.relations[i].parent;
    SelectWorkArea(parent);
    std::u16string command = u"SET RELATION TO ";
    bool first = true;
    for (; i < v.relations.size() && v.relations[i].parent == parent; ++i) {
      if (!LetterArea(v.relations[i].child)) ThrowRuntimeError(21, path);
      if (!first) command += u",";
      first = false;
      command += Wide(v.relations[i].expression) + u" INTO " + AreaLetter(v.relations[i].child);
    }
    RunViewCommand(command, kMaxViewCommand, path);
  }
  if (v.fieldCount != 0) RunViewCommand(u"SET FIELD TO " + Wide(v.fields), kMaxViewCommand, path);
  for (const ViewFile::AreaText& e : v.filters) {
    SelectWorkArea(e.area);
    RunViewCommand(u"SET FILTER TO " + Wide(e.text), kMaxViewCommand, path);
  }
  if (!v.skips.empty()) {
    std::u16string command = u"SET SKIP TO ";
    for (size_t i = 0; i < v.skips.size(); ++i) {
      if (!LetterArea(v.skips[i])) ThrowRuntimeError(21, path);
      if (i) command += u",";
      command += AreaLetter(v.skips[i]);
    }
    RunViewCommand(command, kMaxViewCommand, path);
  }
  if (v.hasKeyRange) {
    std::u16string command = u"SET KEY TO ";
    if (!v.low.empty()) command += u"LOW " + Wide(v.low);
    if (!v.high.empty()) command += u" HIGH " + Wide(v.high);
    RunViewCommand(command, kMaxKeyRangeCommand, path);
  }
  if (v.selected >= 0 && v.selected < kDefaultWorkAreaCount) SelectWorkArea(v.selected);
}

bool& QueryProgramRunning() {
  static bool running = false;
  return running;
}

void RunQueryProgram(const std::u16string& path) {
  if (QueryProgramRunning()) ThrowRuntimeError(162);
  QueryProgramRunning() = true;
  // The runtime program leaves the current folder as the program leaves it.
  const bool keepFolder = RunningAsRuntime();
  const std::u16string folder = GetCurrentDirectoryName();
  ScopeExit restore([&] {
    QueryProgramRunning() = false;
    if (!keepFolder) SetCurrentDirectoryW(folder.c_str());
  });
  CVar name;
  name.MakeEmpty();
  name.SetString(path);
  ScopeExit release([&] { name.Release(); });
  DoProgramWithArguments(name, {});
}


void UseTableAsView(const std::u16string& name) {
  WorkAreas().CloseAllWorkAreas();
  if (name.find(u'"') != std::u16string::npos) ThrowRuntimeError(185, name);
  RunCommandLine(u"USE \"" + name + u"\"");
}

bool HasExtensionOf(std::u16string_view name, FileKind kind) {
  const size_t dot = GetFileExtension(name);
  return dot != std::u16string_view::npos && FileKindFromName(name.substr(dot)) == kind;
}

void OpSetViewTo() {
  CVar& top = *Regs.sp;
  std::u16string given;
  if (!top.Is(kFlagNullKind)) {
    ValueCoerceToString(top);
    given = std::u16string(top.View());
  }
  VmDrop();
  while (!given.empty() && given.back() == u' ') given.pop_back();
  if (given.size() > 259) ThrowRuntimeError(185, given);
  // The runtime program compiles nothing: a compiled query program in the
  // archive runs, an archived or existing view file is read, and anything
  // else is the name of a table to use.
  if (RunningAsRuntime())
    if (std::u16string archived = ArchivedFormProgram(given, kQueryObject); !archived.empty())
      return RunQueryProgram(archived);
  const std::optional<std::u16string> name =
      GetFileNameArgument(given.empty() ? nullptr : &given, kQuerySource, 400, 20596);
  if (!name || name->empty()) return;
  if (given.empty()) given = *name;
  if (RunningAsRuntime()) {
    if (HasExtensionOf(*name, kViewKind) && (FileExists(*name) || ArchiveHolds(*name))) return ReadViewFile(*name);
    return UseTableAsView(given);
  }
  // A name without an extension that exists as it stands is a query program.
  if (GetFileExtension(given) == std::u16string::npos && FileExists(given)) return RunQueryProgram(given);
  const bool noExtension = GetFileExtension(*name) == std::u16string::npos;
  if (FileExists(*name)) {
    if (noExtension || HasExtensionOf(*name, kQuerySource) || HasExtensionOf(*name, kQueryObject))
      return RunQueryProgram(*name);
    if (HasExtensionOf(*name, kViewKind)) return ReadViewFile(*name);
    return UseTableAsView(given);  // the name as given: USE resolves it itself
  }
  std::u16string found;
  if (GetFileExtension(given) == std::u16string::npos) {
    found = ResolveFileName(kQueryObject, given, 0x90);
  } else if (HasExtensionOf(given, kQuerySource)) {
    std::u16string object = given;
    ChangeExtensionToKind(object, kQueryObject);
    found = ResolveFileName(kQueryObject, object, 0x90);
    if (found.empty()) {
      std::u16string upper = FileNameOf(given);
      for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
      ThrowRuntimeError(7, upper);
    }
  }
  if (!found.empty()) return RunQueryProgram(ChangeExtensionToKind(found, kQuerySource));
  const std::u16string view = ResolveFileName(kViewKind, given, 0x90);
  if (!view.empty()) return ReadViewFile(view);
  UseTableAsView(given);
}

}  // namespace

void RegisterViewCommandHandlers() {
  RegisterOpcodeHandler(OP_CREATE_VIEW_FROM_ENVIRONMENT, OpCreateViewFromEnvironment);
  RegisterOpcodeHandler(OP_SET_VIEW_TO, OpSetViewTo);
}

}  // namespace vorn::data
