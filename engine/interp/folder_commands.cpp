#include "engine/interp/folder_commands.h"

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/builtins/file_arguments.h"
#include "engine/builtins/outside_programs.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/loader.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dir_listing.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/output_files.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/sysvars.h"
#include "engine/objects/date_text.h"
#include "engine/objects/text_stream.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/format.h"
#include "host/os/paths.h"
#include "host/os/system_info.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "platform/path_names.h"

namespace vorn {

namespace {

constexpr unsigned kSourceTitle = 20589;
constexpr int kTypeLineLimit = 4096;
// Output attributes of TYPE's lines (bits 1 and 2 of the heading added).
constexpr unsigned kLineAttributes = 3, kPagingMode = 4;

std::u16string startupDirectory;

void EndCommand() {
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  InterruptPoint();
}

std::u16string Trimmed(std::u16string_view text) { return TrimBlanks(text); }

// The text of the top cell (empty for a null or a non-text), popped.
std::u16string PopText() {
  CVar& top = *Regs.sp;
  std::u16string text;
  if (!top.Is(kFlagNullKind) && top.type != kTypeFree) {
    ValueCoerceToString(top);
    text = Trimmed(top.View());
  }
  VmDrop();
  return text;
}

void StartOutputLine(unsigned mode = 0) {
  if (GetOutputDevices().OutputColumn() > 0) OutputText(u"\n", mode);
}


// ---- CD and SET DIRECTORY ----

// 158 show flag, line: the directory text (or an empty text) on top. CD
// (show flag 1) alone goes back to the start-up folder and shows it; SET
// DIRECTORY TO alone goes back and shows it under SET TALK ON.
void OpChangeDirectory() {
  const bool show = OperandWord(1) != 0;
  const std::u16string text = PopText();
  if (!text.empty()) {
    if (!SetCurrentDirectoryW(text.c_str())) RaiseErrorArg(210, text);
    SetDefaultDirectory(CurrentDirectoryText());
  } else if (!startupDirectory.empty()) {
    SetCurrentDirectoryW(startupDirectory.c_str());
  }
  if (GetSetState().switches[kSetTalk] || (text.empty() && show)) {
    OutputText(u"\n" + HostPathText(CurrentDirectoryText()));
  }
  // Programs found through the old folder are looked for again.
  UnloadUnusedPrograms();
  EndCommand();
}

// ---- DIR and DISPLAY FILES ----

// 212 line: the folder (or an empty text), then the pattern on top.
void OpDir() {
  const std::u16string pattern = PopText();
  const std::u16string folder = PopText();
  // Without a folder the listing is of the current one.
  ListDirectory(pattern.empty() ? nullptr : &pattern, folder, true);
  EndCommand();
}

// 216 flags, line: the folder, the TO FILE name, the pattern on top.
void OpDisplayFiles() {
  const unsigned flags = OperandWord(1);
  const std::u16string pattern = PopText();
  ToOutputsGuard to((flags & 0x100) != 0, (flags & 0x200) != 0);
  const std::u16string folder = PopText();
  ListDirectory(pattern.empty() ? nullptr : &pattern, folder, (flags & 0x80) != 0);
  to.Close();
  EndCommand();
}

// ---- TYPE ----

int32_t PageLength() {
  const CVar* cell = SystemVarCell(kSysPLength);
  if (!cell) return 0;
  if (cell->type == kTypeInteger) return cell->Int();
  if (cell->type == kTypeNumber) return static_cast<int32_t>(cell->Num());
  return 0;
}

// The heading of a page under SET HEADINGS ON: the file name and its date,
// then the page number.
void TypePageHeading(const CTextFileStream& stream, unsigned attributes, unsigned& page) {
  if (!GetSetState().switches[kSetHeadings]) return;
  std::u16string name = stream.FileName();
  const size_t cut = name.find_last_of(u"\\/:");
  if (cut != std::u16string::npos) name.erase(0, cut + 1);
  const std::u16string title = name + u" " + DateToText(stream.FileDate());
  char16_t line[kFormatLimit];
  const FormatArg args[] = {title.c_str(), page};
  const int n = wvsprintfW(line, u"%-70s %8u", std::span<const FormatArg>(args, 2));
  OutputText(std::u16string(line, n > 0 ? static_cast<size_t>(n) : 0) + u"\n", attributes | 6);
  ++page;
}

// 338 flags, line: the file to show, then the TO FILE name on top. Flags:
// 1 TO PRINTER, 2 TO FILE, 4 NUMBER, 8 paging.
void OpType() {
  const unsigned flags = OperandWord(1);
  const unsigned mode = kLineAttributes | ((flags & 8) ? kPagingMode : 0);
  StartOutputLine(mode);
  ToOutputsGuard to((flags & 1) != 0, (flags & 2) != 0);
  const std::optional<std::u16string> name = PopStringArg(kFileKindUnknown, 16, kSourceTitle);
  if (!name || name->empty()) {
    EndCommand();
    return;
  }
  auto stream = NewTextFileStreamEx(false, false);
  FileException error;
  if (!stream->Open(*name, kModeRead | kShareDenyNone, &error)) RaiseFileException(error, 32);
  unsigned page = 1;
  TypePageHeading(*stream, mode, page);
  const int32_t pageLength = PageLength();
  int32_t counter = 1;
  std::u16string line;
  for (long number = 1;; ++number) {
    stream->ReadLine(line, kTypeLineLimit + 1);
    if (stream->AtEnd() && line.empty()) break;
    std::u16string out;
    if (flags & 4) {
      char16_t digits[16];
      const FormatArg args[] = {static_cast<int32_t>(number)};
      const int n = wvsprintfW(digits, u"%5d ", std::span<const FormatArg>(args, 1));
      out.append(digits, n > 0 ? static_cast<size_t>(n) : 0);
    }
    out += line;
    out += u'\n';
    OutputText(out, mode);
    if (++counter >= pageLength && pageLength > 0) {
      TypePageHeading(*stream, mode, page);
      counter = 1;
    }
  }
  stream->Close();
  to.Close();
  EndCommand();
}

// ---- CLEAR ----

// 159 line: the fill text (empty: a blank) on top. The fill character is
// not drawn on a character device.
void OpClear() {
  VmDrop();
  GetOutputDevices().ClearOutputWindow();
  EndCommand();
}

}  // namespace

std::u16string CurrentDirectoryText() {
  char16_t buffer[4096];
  const DWORD n = GetCurrentDirectoryW(4096, buffer);
  std::u16string folder(buffer, n < 4096 ? n : 0);
  if (folder.size() >= 2 && folder[1] == u':' && folder[0] >= u'a' && folder[0] <= u'z')
    folder[0] = static_cast<char16_t>(folder[0] - 32);
  if (folder.size() > 3 && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  return folder;
}

RecentFolderHooks& RegisteredRecentFolders() {
  static RecentFolderHooks hooks;
  return hooks;
}

namespace {
DefaultFolderFollower defaultFolderFollower = nullptr;
}  // namespace

void SetDefaultDirectory(std::u16string_view path) {
  std::u16string folder(path);
  if (folder.size() >= 2 && folder[1] == u':' && folder[0] >= u'a' && folder[0] <= u'z')
    folder[0] = static_cast<char16_t>(folder[0] - 32);
  if (folder.size() > 3 && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  GetSetState().defaultFolder = folder;
  if (defaultFolderFollower) defaultFolderFollower(folder);
  if (RegisteredRecentFolders().added) RegisteredRecentFolders().added(folder);
}

void RegisterDefaultFolderFollower(DefaultFolderFollower follower) { defaultFolderFollower = follower; }

void RememberStartupDirectory() { startupDirectory = CurrentDirectoryText(); }

void ShellOpenFile(const std::u16string* path) {
  const std::u16string_view pictureExtension = u".bmp";
  if (!path) {
    std::u16string command;
    if (!GetShellOpenCommand(pictureExtension, command, u"")) RaiseError(371);
    RunDosCommand(command, kRunQuiet);
    return;
  }
  std::u16string file = *path;
  if (GetFileExtension(file) == std::u16string_view::npos) file += pictureExtension;
  HINSTANCE result = ShellExecuteW(nullptr, u"open", file.c_str(), nullptr, nullptr, 1);
  if (reinterpret_cast<uintptr_t>(result) < 33) {
    const char16_t* text = SystemErrorText(GetLastError());
    AppMessageBox(text ? text : u"", u"", kMbOk);
    return;
  }
  const FileKind kind = FileKindOfName(file);
  if (kind != kFileKindUnknown) RecentListManager().AddFile(file, kind, 0);
}

void RegisterFolderCommandHandlers() {
  RememberStartupDirectory();
  RegisterOpcodeHandler(OP_SET_DIRECTORY, OpChangeDirectory);
  RegisterOpcodeHandler(OP_DIR, OpDir);
  RegisterOpcodeHandler(OP_DISPLAY_FILES, OpDisplayFiles);
  RegisterOpcodeHandler(OP_TYPE, OpType);
  RegisterOpcodeHandler(OP_CLEAR, OpClear);
}

}  // namespace vorn
