// CDialog: dialogs from templates of the resource handle (by number or
// name), modal through the layer's dialog manager and its modal loop (so
// the modal script answers them headless) or modeless; the dialog window
// belongs to its object from the first message, OnInitDialog runs at
// WM_INITDIALOG, IDOK and IDCANCEL reach OnOK and OnCancel.
//
// The help command (1038) opens the help for the dialog's help context.
//
// UpdateData moves values between controls and members through
// DoDataExchange and the exchange kinds of DataExchange. Saving writes the
// members only when every item read back: at the first item that does not
// (an integer item holding "12x"), one message goes through DoMessageBox,
// the focus moves to that item, no member changes and the answer is false.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/framework/wnd.h"

namespace vorn {

class CDialog;

class DataExchange {
 public:
  DataExchange(CDialog* dialog, bool save) : dialog_(dialog), save_(save) {}
  bool Saving() const { return save_; }

  void Text(int id, std::u16string& value);
  void Int(int id, int& value);
  void Check(int id, int& value);   // BST_ state
  void Radio(int id, int& value);   // the checked button's index in the group that `id` starts; -1 none
  void ListIndex(int id, int& value);
  void ComboIndex(int id, int& value);

  bool Failed() const { return failedControl_ != nullptr; }
  HWND FailedControl() const { return failedControl_; }
  const std::u16string& FailureText() const { return failureText_; }
  void Commit();  // the saved values into their members

 private:
  HWND Control(int id);
  // A value a control answers to `get` and takes with `set` (wParam).
  void Number(int id, int& value, UINT get, UINT set);
  template <class T>
  void Keep(T& member, T value) {
    writes_.push_back([&member, value] { member = value; });
  }

  CDialog* dialog_;
  bool save_;
  HWND failedControl_ = nullptr;
  std::u16string failureText_;
  std::vector<std::function<void()>> writes_;
};

class CDialog : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(std::u16string templateName, CWnd* parent = nullptr);

  // The EndDialog result; -1 when the template is not in the resource
  // handle (GetLastError 1814) or is not sound (87): nothing shown.
  virtual intptr_t DoModal();
  bool CreateModeless(CWnd* parent = nullptr);
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result);
  bool UpdateData(bool saveAndValidate = true);
  virtual void DoDataExchange(DataExchange& exchange);
  void GotoDlgCtrl(CWnd* control);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  bool IsModal() const { return modal_; }
  // The help context of the dialog for the help command (1038); the base
  // answers its argument (the template number) unchanged; 0 for none.
  virtual UINT HelpContext(UINT context) { return context; }
  // WM_SETFONT with `font` (redraw on) to the dialog and every child in window order.
  static void ApplyFont(HWND dialog, HGDIOBJ font);

  UINT templateId = 0;
  std::u16string templateName;
  CWnd* parentWindow = nullptr;

 private:
  void OnOKCommand() { OnOK(); }
  void OnCancelCommand() { OnCancel(); }
  void OnHelpCommand();
  LRESULT OnColor(WPARAM hdc, LPARAM control);
  // The template's bytes from the resource handle; null with the last error set.
  const void* FindTemplate(size_t* size) const;
  HWND OwnerWindow() const;
  bool modal_ = false;
};

// The help request behind the Help buttons and the help command: the topic
// of a context number (0 asks nothing). The dialog kit registers its
// request at start-up; until then the topic goes to the window layer's help
// stand-in with the application's help path.
using HelpTopicRequest = void (*)(UINT context);
void SetHelpTopicRequest(HelpTopicRequest request);
void RequestHelpTopic(UINT context);

// The dialog procedure of the framework's dialogs.
intptr_t FrameworkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vorn
