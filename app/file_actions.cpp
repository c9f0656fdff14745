#include "app/file_actions.h"

#include <initializer_list>

#include "app/command_line.h"
#include "app/document_templates.h"
#include "app/the_app.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/program_driver.h"
#include "engine/services/app.h"
#include "engine/services/browse_form.h"
#include "host/os/paths.h"
#include "host/os/system_info.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
#include "engine/services/workareas.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTextDesignNotOpened = 31570, kTextNotOpened = 31571, kNoWebBrowser = 31572;

HtmlWindowOpener g_htmlWindowOpener = nullptr;
ImageWindowOpener g_imageWindowOpener = nullptr;
bool g_noWebBrowserTold = false;

// What a cell of the table does.
enum class Do : uint8_t {
  Nothing,      // builds nothing, sets no flag
  Format,       // the format with the quoted name
  Text,         // the text alone
  Shell,        // nothing can be built: reported
  Fallback,     // an outside program, a text file, or the shell
  FallbackHtml, // the same without the text-file test
  CustomClass,  // the format, and the file joins the custom classes
  NotYet,       // a browse form or a designer that is not built: reported
  Browse,       // a browse form on the table's or the SQL file's rows
  TableDesign,  // the table designer on the table
  TableNew,     // the table designer on a new table
  ImageWindow,  // the image file window, else the shell
};

struct Cell {
  Do what = Do::Fallback;
  unsigned id = 0;
  // The Desktop setting that, when off, takes `offId` instead (new files of the wizards).
  const char16_t* wizard = nullptr;
  unsigned offId = 0;
};

struct KindRow {
  std::initializer_list<FileKind> kinds;
  Cell run, design, created;
};

// kinds | run | design | new
const KindRow kKindRows[] = {
    {{0}, {Do::Format, 35177}, {Do::Format, 35177}, {Do::Text, 35178}},                                        // .prj
    {{1, 2}, {Do::Format, 35130}, {Do::Format, 35131}, {Do::Text, 35135, u"FormWizard", 35133}},               // .wfm .wfo
    {{3}, {Do::Format, 35132}, {Do::Format, 35132}, {Do::Text, 35134}},                                        // .cfm
    {{4, 6, 8, 12, 39, 41, 57}, {Do::CustomClass, 35165}, {Do::Nothing}, {Do::Nothing}},                        // compiled classes
    {{56}, {Do::CustomClass, 35165}, {Do::Format, 35163}, {Do::Text, 35164}},                                  // .cc
    {{5}, {Do::Format, 35205}, {Do::Format, 35205}, {Do::Text, 35206}},                                        // .mnu
    {{7}, {Do::Format, 35207}, {Do::Format, 35207}, {Do::Text, 35208}},                                        // .pop
    {{9}, {Do::Format, 35140}, {Do::Format, 35141}, {Do::Text, 35145, u"ReportWizard", 35143}},                // .rep
    {{10, 18}, {Do::Format, 35140}, {Do::Nothing}, {Do::Nothing}},                                             // .reo .lao
    {{13, 19}, {Do::Shell}, {Do::Shell}, {Do::Nothing}},                                                       // .rpt .rpl
    {{14}, {Do::Format, 35140}, {Do::Format, 35163}, {Do::Nothing}},                                           // .frg
    {{15, 16}, {Do::Format, 35140}, {Do::Shell}, {Do::Nothing}},                                               // .fro .frm
    {{17}, {Do::Format, 35140}, {Do::Format, 35220}, {Do::Text, 35222, u"LabelWizard", 35221}},                // .lab
    {{20}, {Do::Nothing}, {Do::Format, 35163}, {Do::Nothing}},                                                 // .lbg
    {{21, 22}, {Do::Nothing}, {Do::Shell}, {Do::Nothing}},                                                     // .lbo .lbl
    {{11}, {Do::Format, 35142}, {Do::Format, 35142}, {Do::Text, 35144}},                                       // .crp
    {{23, 24}, {Do::Format, 35160}, {Do::Format, 35163}, {Do::Text, 35164}},                                   // .prg .pro
    {{26, 27}, {Do::FallbackHtml}, {Do::FallbackHtml}, {Do::FallbackHtml}},                                    // .html .htm
    {{30, 31}, {Do::Browse}, {Do::TableDesign}, {Do::TableNew}},                                              // tables
    {{33}, {Do::NotYet}, {Do::NotYet}, {Do::NotYet}},                                                          // .qry
    {{32}, {Do::Browse}, {Do::Format, 35122}, {Do::Text, 35123}},                                              // .sql
    {{34, 35, 36, 37}, {Do::NotYet}, {Do::NotYet}, {Do::NotYet}},                                              // queries by example, views
    {{38}, {Do::Format, 35150}, {Do::Format, 35150}, {Do::Text, 35154, u"DataModuleWizard", 35152}},           // .dmd
    {{40}, {Do::Format, 35151}, {Do::Format, 35151}, {Do::Text, 35153}},                                       // .cdm
    {{58, 64}, {Do::Format, 35170}, {Do::Format, 35170}, {Do::Text, 35171}},                                   // .h .txt
    {{61}, {Do::Fallback}, {Do::Format, 35170}, {Do::Fallback}},                                               // .bat
    {{66}, {Do::Format, 35210}, {Do::Shell}, {Do::Shell}},                                                     // .vbx
    {{69}, {Do::Format, 35201}, {Do::Format, 35201}, {Do::Text, 35202}},                                       // .cat
    {{42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55}, {Do::ImageWindow}, {Do::ImageWindow}, {Do::Nothing}},  // pictures
};

const KindRow* RowOf(FileKind kind) {
  for (const KindRow& row : kKindRows)
    for (FileKind k : row.kinds)
      if (k == kind) return &row;
  return nullptr;
}

bool AlwaysRuns(FileKind kind) {
  for (FileKind k : {2, 4, 6, 8, 10, 12, 18, 24, 39, 41, 57})
    if (k == kind) return true;
  return false;
}

// Actions 2 and 8 design these kinds and make the others new.
bool OpensForDesign(FileKind kind) {
  for (FileKind k : {0, 3, 5, 7, 11, 30, 31, 38, 40, 58, 63, 64, 69})
    if (k == kind) return true;
  return kind >= 42 && kind <= 55;
}

bool IsOutsideProgram(FileKind kind) { return kind == 60 || kind == 61 || kind == 62; }

void Report(unsigned id, const std::u16string& path);

// The shell road of the cells marked so; an HTML file goes to the web
// browser window first when the environment has one.
void ShellFallback(HWND frame, const std::u16string& path, const std::u16string& quoted, bool html,
                   FileActionCommand& out) {
  const FileKind kind = FileKindOfName(path);
  if (html && g_htmlWindowOpener) {
    if (g_htmlWindowOpener(path)) return;
    if (!g_noWebBrowserTold) {
      g_noWebBrowserTold = true;
      Report(kNoWebBrowser, path);
    }
    out.command = FormatString(35163, {quoted});
    out.runCommand = true;
    return;
  }
  if (IsOutsideProgram(kind)) {
    out.command = FormatString(35180, {quoted});
    out.runCommand = true;
  } else if (!html && IsTextSourceKind(kind)) {
    out.command = FormatString(35163, {quoted});
    out.runCommand = true;
  } else {
    const HINSTANCE result = ShellExecuteW(frame, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    out.useShell = reinterpret_cast<intptr_t>(result) <= 32;
  }
}

// Runs a command at once with SET TALK ON for the time of it.
void RunWithTalk(const std::u16string& command) {
  int& talk = GetSetState().switches[kSwitchTalk];
  const int before = talk;
  talk = 1;
  try {
    RunCommandLine(command);
  } catch (...) {
    talk = before;
    throw;
  }
  talk = before;
}

void Report(unsigned id, const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/");
  const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  App().MessageBox(FormatString(id, {name}), u"VORN", MB_OK);
}

}  // namespace

FileActionCommand BuildFileActionCommand(HWND frame, FileKind kind, int action, const std::u16string& path) {
  FileActionCommand out;
  // The name reaches the command only as Qel text of the safe quoting
  // helper; one that cannot be quoted builds nothing.
  const std::optional<std::u16string> quoted = QuoteQelWord(path);
  if (!quoted) {
    out.useShell = true;
    return out;
  }
  switch (action) {
    case kActionText:
      out.command = FormatString(35163, {*quoted});
      out.runCommand = true;
      return out;
    case kActionText35162:
      out.command = FormatString(35162, {*quoted});
      out.runCommand = true;
      return out;
    case kActionExecute35166:
    case kActionExecute35179:
      RunWithTalk(FormatString(action == kActionExecute35166 ? 35166 : 35179, {*quoted}));
      return out;
    default:
      break;
  }
  const bool run = (action >= kActionRun && action <= kActionRunOther) || AlwaysRuns(kind);
  const bool created = !run && (action == kActionNew || ((action == kActionOpen || action == kActionOpenOther) &&
                                                         !OpensForDesign(kind)));
  out.design = !run && !created;
  const KindRow* row = RowOf(kind);
  Cell cell = row ? (run ? row->run : created ? row->created : row->design) : Cell{};
  // A program's second and third run forms.
  if (run && kind == FileKindPrg() && action == kActionRunSecond) cell = {Do::Format, 35166};
  if (run && (kind == FileKindPrg() || kind == FileKindPro()) && action == kActionRunThird) cell = {Do::Format, 35162};
  if (cell.wizard && !ReadSettingInt(u"Desktop", cell.wizard, 1)) cell.id = cell.offId;
  // A format the language library does not hold builds nothing.
  if ((cell.what == Do::Format || cell.what == Do::CustomClass || cell.what == Do::Text) &&
      ResourceString(cell.id).empty())
    cell.what = Do::Shell;
  switch (cell.what) {
    case Do::Nothing:
      break;
    case Do::Format:
    case Do::CustomClass:
      // A custom-class file joins the list when its command runs.
      out.command = FormatString(cell.id, {*quoted});
      out.runCommand = true;
      break;
    case Do::Text:
      out.command = std::u16string(ResourceString(cell.id));
      out.runCommand = true;
      break;
    case Do::Shell:
    case Do::NotYet:
      out.useShell = true;
      break;
    case Do::Browse:
      out.direct = kind == 32 ? FileDirectAction::BrowseSqlFile : FileDirectAction::BrowseTable;
      break;
    case Do::TableDesign:
      out.direct = FileDirectAction::DesignTable;
      break;
    case Do::TableNew:
      out.direct = FileDirectAction::NewTable;
      break;
    case Do::ImageWindow:
      if (g_imageWindowOpener) out.direct = FileDirectAction::ImageWindow;
      else ShellFallback(frame, path, *quoted, false, out);
      break;
    case Do::Fallback:
    case Do::FallbackHtml:
      ShellFallback(frame, path, *quoted, cell.what == Do::FallbackHtml, out);
      break;
  }
  return out;
}

void RegisterImageWindowOpener(ImageWindowOpener opener) { g_imageWindowOpener = opener; }

void RegisterHtmlWindowOpener(HtmlWindowOpener opener) {
  g_htmlWindowOpener = opener;
  g_noWebBrowserTold = false;
}

namespace {

// A browse form or the table designer, at once; an error is shown as a
// typed command's would be and does not reach the caller.
void RunDirectAction(FileDirectAction action, const std::u16string& path) {
  if (action == FileDirectAction::ImageWindow) {
    if (!g_imageWindowOpener || !g_imageWindowOpener(path)) Report(kTextNotOpened, path);
    return;
  }
  try {
    if (action == FileDirectAction::BrowseTable || action == FileDirectAction::BrowseSqlFile) {
      BrowseFormRequest request;
      request.statement = u"BROWSE";
      request.layout = kBrowseLayoutSetting;
      request.name = path;
      request.isTable = action == FileDirectAction::BrowseTable;
      OpenBrowseForm(request);
    } else {
      OpenTableStructureDesigner(action == FileDirectAction::DesignTable ? path : std::u16string());
    }
  } catch (const RuntimeError&) {
    ShowErrorText(Errors().lastReported, Errors().sharedArgument);
  }
}

}  // namespace

void RunFileAction(HWND frame, FileKind kind, int action, const std::u16string& path) {
  const FileActionCommand built = BuildFileActionCommand(frame, kind, action, path);
  if (built.direct != FileDirectAction::None) {
    if (action != kActionNew && !path.empty()) {
      RecentListManager().AddFile(HostPathText(path), kind, action);
      SaveRecentLists();
    }
    RunDirectAction(built.direct, path);
  } else if (built.runCommand) {
    // A file opened on the user's behalf is offered to the recent lists
    // (which keep only files that exist) as this machine names it, written
    // at once, before its command runs: a program that ends the
    // environment is listed too.
    if (action != kActionNew && !path.empty()) {
      RecentListManager().AddFile(HostPathText(path), kind, action);
      SaveRecentLists();
    }
    if (CTheApp* app = TheApp())
      app->RunCommandString(built.command);
    else
      RunCommandLine(built.command);
  } else if (built.useShell) {
    Report(built.design ? kTextDesignNotOpened : kTextNotOpened, path);
  }
  // What the command opened or closed, the session's work areas are current again.
  WorkAreas().ReactivateWorkAreaSet();
}

bool IsDatabaseTableName(std::u16string_view name) {
  return name.size() > 1 && name[0] == u':' && name.find(u':', 1) != std::u16string_view::npos;
}

void OpenFileByName(HWND frame, const std::u16string& name) {
  const bool database = IsDatabaseTableName(name);
  const FileKind kind = database ? 30 : FileKindOfName(name);
  RunFileAction(frame, kind, !name.empty() && name[0] == u'.' ? kActionNew : kActionRun, name);
}

void OpenFileMessage(HWND frame, const std::u16string& name) {
  std::u16string file = name;
  const bool database = IsDatabaseTableName(name);
  if (!name.empty() && name[0] != u'.' && !database) {
    try {
      file = ResolveFileName(FileKindPrg(), name, 0x190);
    } catch (const FileResolutionError&) {
      file.clear();
    }
    // A file that is not there opens nothing and is recorded nowhere.
    if (file.empty() || !FileExists(file)) RaiseErrorArg(kErrorFileAccess, name);
  }
  OpenFileByName(frame, file);
}

}  // namespace vorn
