// The application object that programs reach as _APP (class "Application",
// interface 14): the typing mode, the language, the error settings of the
// application (errorAction, errorLogFile, errorLogMaxSize, which the
// registered application services act on), the error page template, the
// source aliases, the language driver and character set, the program's
// file name, the stored switches (allowDEOExeOverride, allowYieldOnMsg,
// terminateTimerInterval, detailNavigationOverride, ddeServiceName), the
// default session (through the data layer's provider), addToMRU, and the
// main frame's FrameWindow object (frameWin). What only a frame has
// (frameWin, speedBar, statusBar, printer, databases) raises 198 with the
// property's name until the application frame serves it. The front end's
// start-up installs it after the interpreter's.
//
// CAppProps is the component behind the object: interface 14 (IAppProps),
// one virtual accessor per operation in the interface's slot order, each
// taking a value and a set flag. The engine's own serves a program without
// a frame; the application frame's object derives from it, answers what
// only a frame has, and is given to the class registry before the engine
// starts (SetApplicationComponent).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/objects/supports.h"

namespace vorn {

struct AccessorValue;

// The builder of a file-name member (the error files here, a report
// viewer's filename): the file dialog titled "Choose File" over the file
// kinds, starting at the member's current name (a page name through the
// source aliases when asked); a chosen name is stored through the member,
// whose setter's rules apply, and the member is marked set, which the
// inspector hears. Answers 1 (a cancelled dialog changes nothing).
int BrowseFileIntoMember(ISupports* object, std::u16string_view member, std::initializer_list<int> kinds,
                         bool throughAliases);

// Told when a program stores another ddeServiceName (the old name, the
// new), so that the DDE service registers the new one; none until the
// service starts.
using DdeServiceNameHook = void (*)(const std::u16string& oldName, const std::u16string& newName);
void SetDdeServiceNameHook(DdeServiceNameHook hook);

class CAppProps : public CSupports {
 public:
  ISupports* QueryInterface(int id) override { return id == kIidAppProps ? this : nullptr; }
  // The accessors by slot; each assigns the value first when `set` is true
  // and then answers the current value in it.
  virtual void Insert(AccessorValue& value, bool set);                     // 0
  virtual void CommandWindowObject(AccessorValue& value, bool set);        // 1
  virtual void FrameWin(AccessorValue& value, bool set);                   // 2
  virtual void Printer(AccessorValue& value, bool set);                    // 3
  virtual void FrameText(AccessorValue& value, bool set);                  // 4
  virtual void DdeServiceName(AccessorValue& value, bool set);             // 8
  virtual void SpeedBar(AccessorValue& value, bool set);                   // 9
  virtual void StatusBar(AccessorValue& value, bool set);                  // 10
  virtual void Session(AccessorValue& value, bool set);                    // 11
  virtual void Databases(AccessorValue& value, bool set);                  // 12
  virtual void DataModules(AccessorValue& value, bool set);                // 13
  virtual void Language(AccessorValue& value, bool set);                   // 14
  virtual void AllowDEOExeOverride(AccessorValue& value, bool set);        // 15
  virtual void AllowYieldOnMsg(AccessorValue& value, bool set);            // 16
  virtual void SourceAliases(AccessorValue& value, bool set);              // 17
  virtual void Web(AccessorValue& value, bool set);                        // 18
  virtual void TerminateTimerInterval(AccessorValue& value, bool set);     // 19
  virtual void LDriver(AccessorValue& value, bool set);                    // 20
  virtual void CharSet(AccessorValue& value, bool set);                    // 21
  virtual void ExeName(AccessorValue& value, bool set);                    // 22
  virtual void ErrorAction(AccessorValue& value, bool set);                // 23
  virtual void ErrorLogFile(AccessorValue& value, bool set);               // 24
  virtual void ErrorLogMaxSize(AccessorValue& value, bool set);            // 25
  virtual void ErrorHtmFile(AccessorValue& value, bool set);               // 26
  virtual void DetailNavigationOverride(AccessorValue& value, bool set);   // 29
  // addToMRU (30): the file offered to the recent lists with its kind (0
  // to 12, any other 0), the lists' suspension and the interface-quiet flag
  // lifted meanwhile, both lists saved; false without a name.
  virtual bool AddToRecentFiles(int32_t kind, const std::u16string& name);

  int32_t allowDEOExeOverride = 1;
  int32_t allowYieldOnMsg = 0;
  int32_t terminateTimerInterval = 5000;
  int32_t detailNavigationOverride = 0;
  std::u16string ddeServiceName = u"TAZRA";
  std::u16string errorHtmFile = u"error.htm";

 protected:
  ~CAppProps() override = default;
};

// While set (for a moment, by subsystems that make internal windows or
// evaluate for a designer), the speed-bar and status-bar setters change
// nothing and only report, and the recent-files list takes no file.
bool& InterfaceQuiet();

// The allowDEOExeOverride switch as it was last set (1 until then): a file
// beside a built application or in its object path is taken before the
// archive's copy.
int32_t CurrentAllowDeoExeOverride();
// The detailNavigationOverride as it was last set (0 until then): non-zero,
// a report walks a master's rows without stepping through its details.
int32_t CurrentDetailNavigationOverride();

// The errorHtmFile as it was last set ("error.htm" until then).
std::u16string CurrentErrorHtmFile();

// The component behind the Application object, with one reference for the caller.
ISupports* NewApplicationComponent();
// The member table of the class (once).
void RegisterApplicationClass();
// Registers the class and gives _APP the application object.
void InstallApplicationObject();

// The language object of the default data session (lent, not counted);
// the data layer registers it at start-up. Without it `session` is null.
using ApplicationObjectProvider = ISupports* (*)();
void RegisterApplicationSessionProvider(ApplicationObjectProvider provider);
// The application's DatabaseArray (lent); without it `databases` is null.
void RegisterApplicationDatabasesProvider(ApplicationObjectProvider provider);

}  // namespace vorn
