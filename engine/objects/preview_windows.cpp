/*
 * Picks an opener by the kind that a file's extension gives and returns the window it leaves in
 * the target. Forms, reports and browses run inside a PreviewFrame. The form window made meanwhile
 * is read back from the shared Preview() state, and its view is then moved into the target. Tables
 * and images go to their own openers and skip the frame. Where no window results, the text caught
 * from a run-time error, or an empty one, goes to a CErrorView.
 */
#include "engine/objects/preview_windows.h"

#include <memory>

#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/services/device_variables.h"
#include "engine/services/output.h"
#include "engine/services/previews.h"
#include "host/framework/exceptions.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kNoPreviewText = 35350;
constexpr UINT kErrorViewTextFormat = DT_CENTER | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX;  // 2309
static_assert(kErrorViewTextFormat == 2309);
constexpr int kFileActionPreview = 4;
constexpr int kCategoryTables = 10, kCategoryImages = 14;
constexpr int kKindSql = 32;

// The initialiser of the local static registers the class on the first call, and later calls only
// return the name. A failed registration is not reported here.
LPCWSTR ErrorViewClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &FrameworkWindowProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM));
    // Windows expects a system colour in this field as its index plus one, so that index 0 is not
    // taken for a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = u"VornErrorView";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return u"VornErrorView";
}

HWND ErrorViewIn(HWND target, std::u16string text) {
  CErrorView* view = CErrorView::Make(std::move(text), target);
  return view ? view->hwnd : nullptr;
}

// The common frame of the form, report and browse previews: the output
// target, the run context and the preview flag come back on every way out.
class PreviewFrame {
 public:
  // The TO PRINTER target shares the printer's device: the preview leaves it
  // cleared and shares the printer again afterwards, if that is still there.
  PreviewFrame() : hadOutput_(static_cast<bool>(DeviceVariables().ToPrinterDevice)) {
    // hadOutput_ was read in the initialiser list, before this line clears the target. Taken later
    // it would be false and the destructor would not share the printer again.
    DeviceVariables().ToPrinterDevice.Share(nullptr);
    context_->Set(RunFlag::ReadingForm);
    // Cleared so that MoveFormViewInto cannot pick up a window left by an earlier preview when
    // this opener makes none.
    Preview().formWindow = nullptr;
    Preview().opening = true;
  }
  ~PreviewFrame() {
    Preview().opening = false;
    OutputDeviceVariables& d = DeviceVariables();
    if (hadOutput_ && d.PrinterDevice) d.ToPrinterDevice.Share(d.PrinterDevice.get());
  }
  PreviewFrame(const PreviewFrame&) = delete;
  PreviewFrame& operator=(const PreviewFrame&) = delete;

  // Runs the opener: a run-time error's message becomes the error text;
  // other exceptions of the framework's family are dropped.
  template <class Open>
  void Run(Open open, std::u16string& errorText) {
    try {
      open();
    } catch (const RuntimeError& e) {
      errorText = ErrorMessageText(e.number, e.argument);
    } catch (const CParsingFormException&) {
      // The text comes from the shared error state and not from the exception object, so it is
      // built here, before other code runs.
      errorText = ErrorMessageText(Errors().current, Errors().sharedArgument);
    } catch (const CException&) {
    }
  }

 private:
  bool hadOutput_;
  RunContextScope context_;
};

// Step 4: the form window's old view moves into the target.
HWND MoveFormViewInto(HWND target, bool enable) {
  // Valid only after an opener has run in a PreviewFrame. The frame's destructor leaves formWindow
  // alone, so it can still be read here. A null answer makes the callers fall back to the error
  // view.
  HWND form = Preview().formWindow;
  if (!form) return nullptr;
  HWND view = PreviewServices().ExchangeFormView(form);
  if (!view) return nullptr;
  SetParent(view, target);
  EnableWindow(view, enable ? kTrue : kFalse);
  return view;
}

HWND OpenByFileAction(HWND target, std::u16string_view file, FileKind kind, bool enable, std::u16string& errorText) {
  std::u16string command;
  // The name reaches the command only through the builder's quoting.
  if (!PreviewServices().BuildFileActionText(kind, kFileActionPreview, file, command)) return nullptr;
  {
    // The inner block ends the frame before the view is moved, so the opening flag and the printer
    // target are already restored by then.
    PreviewFrame frame;
    frame.Run([&] { RunCommandLine(command); }, errorText);
  }
  return MoveFormViewInto(target, enable);
}

HWND OpenTableViewer(HWND target, std::u16string_view file) {
  HWND view = nullptr, second = nullptr;
  // The flag is set and cleared by hand, as this path needs neither the run context nor the
  // printer change of PreviewFrame. A CException leaves view null and leads to an error view with
  // an empty text.
  Preview().opening = true;
  try {
    view = PreviewServices().OpenTableDesignerForFile(file, &second);
  } catch (const CException&) {
    view = nullptr;
  }
  Preview().opening = false;
  if (!view) return ErrorViewIn(target, {});
  SetParent(view, target);
  if (second) DestroyWindow(second);
  return view;
}

HWND OpenBrowseViewer(HWND target, std::u16string_view file, FileKind kind, int mode, std::u16string& errorText) {
  RECT frameRect{};
  GetWindowRect(target, &frameRect);
  {
    PreviewFrame frame;
    frame.Run([&] { PreviewServices().OpenBrowseForm(file, kind, mode, frameRect); }, errorText);
  }
  // Only mode 1 leaves the browse enabled for input; with other modes it is shown disabled.
  return MoveFormViewInto(target, mode == 1);
}

// The dot must come after the last path separator. In C:\data.v1\readme the dot is at 7 and the
// separator at 10, so the answer is -1, which fails the callers' kind >= 0 tests. The text looked
// up includes the dot.
FileKind KindOfName(std::u16string_view file) {
  const size_t dot = file.find_last_of(u'.');
  const size_t slash = file.find_last_of(u"\\/:");
  if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash)) return -1;
  return FileKindFromName(file.substr(dot));
}

}  // namespace

PreviewState& Preview() {
  static PreviewState state;
  return state;
}

CErrorView* CErrorView::Make(std::u16string text, HWND target) {
  if (!IsWindow(target)) return nullptr;
  auto view = std::unique_ptr<CErrorView>(new CErrorView(std::move(text)));
  RECT area{};
  vorn::GetClientRect(target, &area);
  CWnd* parent = CWnd::FromHandle(target);
  if (!view->CreateEx(0, ErrorViewClass(), u"", WS_CHILD | WS_VISIBLE, area, parent, 0)) return nullptr;
  // Until the window exists the unique_ptr frees the view. From here on the view is deleted with
  // its window, so the caller gets a pointer it must not delete.
  view->deleteOnDestroy = true;
  return view.release();
}

void CErrorView::OnDraw(CDC* dc) {
  RECT area{};
  GetClientRect(&area);
  std::u16string text = text_.empty() ? std::u16string(ResourceString(kNoPreviewText)) : text_;
  HGDIOBJ old = SelectObject(*dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(*dc, TRANSPARENT);
  SetTextColor(*dc, GetSysColor(COLOR_WINDOWTEXT));
  DrawTextW(*dc, text.c_str(), static_cast<int>(text.size()), &area, kErrorViewTextFormat);
  SelectObject(*dc, old);
}

HWND OpenSourceViewer(HWND target, std::u16string_view file) {
  const FileKind kind = KindOfName(file);
  std::u16string errorText;
  HWND made = nullptr;
  if (kind == FileKindWfm()) {
    made = OpenByFileAction(target, file, kind, false, errorText);
  } else if (kind == FileKindRep() || kind == FileKindLab()) {
    made = OpenByFileAction(target, file, kind, true, errorText);
  } else if (kind >= 0) {
    const int category = FileKindCategory(kind);
    // Returns at once because OpenTableViewer makes its own error view; the other branches leave
    // that to the last line.
    if (category == kCategoryTables) return OpenTableViewer(target, file);
    if (category == kCategoryImages) made = PreviewServices().OpenImageViewer(target, file);
  }
  return made ? made : ErrorViewIn(target, errorText);
}

// Browses tables and files of kind 32. Files of other kinds, or without an extension, go straight
// to the error view with an empty text.
HWND OpenErrorViewFor(HWND target, std::u16string_view file, int mode) {
  const FileKind kind = KindOfName(file);
  std::u16string errorText;
  HWND made = nullptr;
  if (kind >= 0 && (kind == kKindSql || FileKindCategory(kind) == kCategoryTables))
    made = OpenBrowseViewer(target, file, kind, mode, errorText);
  return made ? made : ErrorViewIn(target, errorText);
}

}  // namespace vorn
