#include "app/exit_panel.h"

#include <filesystem>
#include <string>

#include "engine/services/program_kind.h"
#include "engine/services/source_editor.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTemplate = 1160;
constexpr unsigned kTextErrorCaption = 20540, kTextInterruptCaption = 20539, kTextFixInterrupted = 30062;
constexpr size_t kLongestFileShown = 75;
enum : int { kItemMessage = 101, kItemFile = 102, kItemProcedure = 103, kItemLine = 104 };

bool NumberIsOneOf(unsigned n, std::initializer_list<unsigned> numbers) {
  for (unsigned k : numbers)
    if (k == n) return true;
  return false;
}

bool SourceFileExists(const std::u16string& file) {
  std::string host;
  if (file.empty() || WindowsToHostPath(file, host) != 0) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(ResolveHostPath(host), error);
}

bool IsEditableSource(const std::u16string& file) {
  return SourceFileExists(file) && IsTextSourceKind(FileKindOfName(file));
}

std::u16string FileNamePart(const std::u16string& file) {
  const size_t slash = file.find_last_of(u"\\/");
  return slash == std::u16string::npos ? file : file.substr(slash + 1);
}

// The file as the item can show it: whole when it fits, else its name part.
std::u16string FileAsShown(HWND item, const std::u16string& file) {
  if (file.size() > kLongestFileShown) return FileNamePart(file);
  RECT area{};
  if (!item || !GetClientRect(item, &area)) return file;
  HDC dc = GetDC(item);
  SIZE size{};
  const bool measured = dc && GetTextExtentPoint32W(dc, file.c_str(), static_cast<int>(file.size()), &size);
  if (dc) ReleaseDC(item, dc);
  return measured && size.cx > area.right - area.left ? FileNamePart(file) : file;
}

}  // namespace

CExitPanel::CExitPanel(const ErrorReport& report, CWnd* parent) : CDialog(kTemplate, parent), report_(report) {}

// Fix opens the source editor at the line; Suspend gives the environment
// back until RESUME, Debug hands the run to the debugger. The runtime has
// no environment to go back to.

bool CExitPanel::CanFix(const ErrorReport& report) { return report.number != 107 && IsEditableSource(report.file); }
bool CExitPanel::CanIgnore(const ErrorReport& report) { return !NumberIsOneOf(report.number, {22, 107, 292}); }
bool CExitPanel::CanSuspend(const ErrorReport& report) {
  return !NumberIsOneOf(report.number, {22, 107}) && !report.compiling;
}
bool CExitPanel::CanDebug(const ErrorReport& report) {
  return !NumberIsOneOf(report.number, {22, 107, 221, 292}) && !report.compiling && IsEditableSource(report.file);
}

bool CExitPanel::OnInitDialog() {
  CDialog::OnInitDialog();
  const std::u16string caption(ResourceString(report_.interruption ? kTextInterruptCaption : kTextErrorCaption));
  if (!caption.empty()) vorn::SetWindowTextW(hwnd, caption.c_str());
  // No help file is named for an error here: the help button goes.
  if (HWND help = vorn::GetDlgItem(hwnd, kPanelErrorHelp)) vorn::ShowWindow(help, SW_HIDE);
  const std::u16string message(report_.message);
  SetDlgItemTextW(hwnd, kItemMessage, message.c_str());
  // The file as this machine names it, like every other path the system shows.
  SetDlgItemTextW(hwnd, kItemFile, FileAsShown(vorn::GetDlgItem(hwnd, kItemFile), HostPathText(report_.file)).c_str());
  SetDlgItemTextW(hwnd, kItemProcedure, report_.routine.c_str());
  SetDlgItemTextW(hwnd, kItemLine, Utf8ToUtf16(std::to_string(static_cast<int32_t>(report_.line))).c_str());
  if (report_.interruption) {
    const std::u16string fix(ResourceString(kTextFixInterrupted).substr(0, 20));
    if (!fix.empty()) SetDlgItemTextW(hwnd, kPanelFix, fix.c_str());
  }
  const bool environment = !RunningAsRuntime();
  const std::pair<int, bool> enabled[] = {{kPanelFix, environment && GetRuntimeErrorFixer() && CanFix(report_)},
                                          {kPanelIgnore, CanIgnore(report_)},
                                          {kPanelDebug, environment && CanDebug(report_)},
                                          {kPanelSuspend, environment && GetSuspendLoop() && CanSuspend(report_)}};
  for (const auto& [id, on] : enabled)
    if (HWND item = vorn::GetDlgItem(hwnd, id)) vorn::EnableWindow(item, on);
  if (HWND cancel = vorn::GetDlgItem(hwnd, kPanelCancel)) vorn::SetFocus(cancel);
  return false;  // the focus is set
}

bool CExitPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED &&
      (id == kPanelIgnore || id == kPanelFix || id == kPanelSuspend || id == kPanelDebug)) {
    // A press of a disabled way on (a script's) is refused: the panel stays.
    HWND item = vorn::GetDlgItem(hwnd, id);
    if (item && !vorn::IsWindowEnabled(item)) return true;
    EndDialog(id);
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

int RunExitPanel(const ErrorReport& report, CWnd* parent) {
  CExitPanel panel(report, parent);
  const intptr_t answer = panel.DoModal();
  return answer < 0 ? 0 : static_cast<int>(answer);
}

ErrorChoice ErrorChoiceOfButton(int button) {
  switch (button) {
    case kPanelCancel: return ErrorChoice::Cancel;
    case kPanelFix: return ErrorChoice::Fix;
    case kPanelSuspend: return ErrorChoice::Suspend;
    case kPanelDebug: return ErrorChoice::Debug;
    default: return ErrorChoice::Ignore;  // Ignore, or a panel that failed: execution goes on
  }
}

}  // namespace vorn
