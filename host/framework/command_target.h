// Message maps and the command-target base of everything that has one.
//
// Each class with a map holds one static table of entries (one row per
// message, command, update handler or notification, the message's name in
// the row) and a pointer to its base class's map. A lookup walks the class
// chain, most derived first, and keeps its hit (or miss) per class and key,
// so a message costs one hash lookup after its first time. A table is
// checked when it is first used: an entry whose id range runs backwards, or
// a second entry of one class for the same message, is refused with one line
// on standard error, and the rest of the table works.
//
// Handlers are member functions of one of these forms; the entry macros
// turn them into a plain function pointer per row:
//   LRESULT OnX(WPARAM, LPARAM)         window messages, reflected messages
//   void OnX()                          commands, control notifications
//   void OnX(UINT id)                   command ranges
//   void OnX(CommandUpdate* update)     update handlers
//   void OnX(NMHDR* header, LRESULT*)   WM_NOTIFY entries
//   bool OnX(HandlerCall& call)         any kind; false declines the message
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

class CommandTarget;
class CommandUpdate;
struct CRuntimeClass;

// Everything a handler may be called with, and the answer it leaves.
struct HandlerCall {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT id = 0;                      // command or control id
  CommandUpdate* update = nullptr;  // update handlers
  NMHDR* notify = nullptr;          // WM_NOTIFY
  bool probe = false;               // only asks whether a handler exists
  LRESULT result = 0;
};

enum class EntryKind : uint8_t {
  Message,    // a window message, or a registered one
  Command,    // WM_COMMAND: a notification code (0: menus, accelerators, BN_CLICKED) for an id range
  Update,     // the update handler of a command id range
  Notify,     // WM_NOTIFY: a notification code for an id range
  Reflected,  // a notification the control's parent passes back to it: message (and code)
};

using HandlerThunk = bool (*)(CommandTarget* target, HandlerCall& call);

struct MessageMapEntry {
  EntryKind kind;
  UINT message;           // Message, Reflected: the message
  UINT code;              // Command, Notify, Reflected of WM_COMMAND/WM_NOTIFY: the notification code
  UINT firstId, lastId;   // Command, Update, Notify: the id range
  const UINT* registered; // a registered message: where its number is kept
  HandlerThunk thunk;
  const char* name;       // the row as written, for the refusal line
};

// One class's table and the cache of lookups through its chain.
class MessageMap {
 public:
  template <size_t N>
  MessageMap(const char* className, const MessageMap* base, const MessageMapEntry (&entries)[N])
      : MessageMap(className, base, entries, N) {}
  MessageMap(const char* className, const MessageMap* base) : MessageMap(className, base, nullptr, 0) {}
  MessageMap(const char* className, const MessageMap* base, const MessageMapEntry* entries, size_t count);

  // The entry for a key through the chain; null when none.
  const MessageMapEntry* Find(EntryKind kind, UINT message, UINT code, UINT id) const;
  const char* ClassName() const { return className_; }
  const MessageMap* Base() const { return base_; }

 private:
  void Check() const;  // under the lock
  const MessageMapEntry* FindOwn(EntryKind kind, UINT message, UINT code, UINT id) const;

  const char* className_;
  const MessageMap* base_;
  const MessageMapEntry* entries_;
  size_t count_;
  mutable std::mutex lock_;
  mutable bool checked_ = false;
  mutable std::vector<bool> refused_;
  mutable std::unordered_map<uint64_t, const MessageMapEntry*> cache_;
};

namespace map_detail {

template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
  using type = C;
};

template <auto Member>
bool Thunk(CommandTarget* target, HandlerCall& call) {
  using M = decltype(Member);
  using C = typename MemberClass<M>::type;
  C* self = static_cast<C*>(target);
  if constexpr (std::is_same_v<M, LRESULT (C::*)(WPARAM, LPARAM)>) {
    call.result = (self->*Member)(call.wParam, call.lParam);
    return true;
  } else if constexpr (std::is_same_v<M, void (C::*)()>) {
    (self->*Member)();
    return true;
  } else if constexpr (std::is_same_v<M, void (C::*)(UINT)>) {
    (self->*Member)(call.id);
    return true;
  } else if constexpr (std::is_same_v<M, void (C::*)(CommandUpdate*)>) {
    (self->*Member)(call.update);
    return true;
  } else if constexpr (std::is_same_v<M, void (C::*)(NMHDR*, LRESULT*)>) {
    (self->*Member)(call.notify, &call.result);
    return true;
  } else {
    static_assert(std::is_same_v<M, bool (C::*)(HandlerCall&)>, "not a handler form of the message maps");
    return (self->*Member)(call);
  }
}

}  // namespace map_detail

// The rows of a table.
#define VORN_MAP_ROW(kind, message, code, first, last, registered, member, text) \
  ::vorn::MessageMapEntry { ::vorn::EntryKind::kind, message, code, first, last, registered, \
                            &::vorn::map_detail::Thunk<&member>, text }
#define VORN_MESSAGE(message, member) VORN_MAP_ROW(Message, message, 0, 0, 0, nullptr, member, #message)
#define VORN_REGISTERED(variable, member) VORN_MAP_ROW(Message, 0, 0, 0, 0, &variable, member, #variable)
#define VORN_COMMAND(id, member) VORN_MAP_ROW(Command, WM_COMMAND, 0, id, id, nullptr, member, #id)
#define VORN_COMMAND_RANGE(first, last, member) \
  VORN_MAP_ROW(Command, WM_COMMAND, 0, first, last, nullptr, member, #first ".." #last)
#define VORN_CONTROL(code, id, member) VORN_MAP_ROW(Command, WM_COMMAND, code, id, id, nullptr, member, #code " " #id)
#define VORN_UPDATE(id, member) VORN_MAP_ROW(Update, 0, 0, id, id, nullptr, member, "update " #id)
#define VORN_UPDATE_RANGE(first, last, member) \
  VORN_MAP_ROW(Update, 0, 0, first, last, nullptr, member, "update " #first ".." #last)
#define VORN_NOTIFY(code, id, member) VORN_MAP_ROW(Notify, WM_NOTIFY, code, id, id, nullptr, member, #code " " #id)
#define VORN_NOTIFY_RANGE(code, first, last, member) \
  VORN_MAP_ROW(Notify, WM_NOTIFY, code, first, last, nullptr, member, #code " " #first ".." #last)
// A notification reflected to the control that sent it: WM_CTLCOLOR*,
// WM_DRAWITEM, WM_HSCROLL ... alone; WM_COMMAND and WM_NOTIFY with a code.
#define VORN_REFLECT(message, member) VORN_MAP_ROW(Reflected, message, 0, 0, 0, nullptr, member, "reflected " #message)
#define VORN_REFLECT_CODE(message, code, member) \
  VORN_MAP_ROW(Reflected, message, code, 0, 0, nullptr, member, "reflected " #message " " #code)

// In a class: its map. The table is defined in the class's source with
//   const MessageMapEntry CLASS::messageEntries[] = { rows };
//   const MessageMap CLASS::messageMap{"CLASS", &BASE::messageMap, CLASS::messageEntries};
// (or without entries: {"CLASS", &BASE::messageMap}).
#define VORN_MESSAGE_MAP()                                                                      \
 public:                                                                                       \
  static const ::vorn::MessageMapEntry messageEntries[];                                       \
  static const ::vorn::MessageMap messageMap;                                                  \
  const ::vorn::MessageMap* GetMessageMap() const override { return &messageMap; }             \
                                                                                               \
 private:

// The code a command's routing carries for update handlers.
inline constexpr int kUpdateCommandCode = -1;

// The base of everything with a message map: routes commands and update
// requests to its own entries.
class CommandTarget {
 public:
  CommandTarget() = default;
  CommandTarget(const CommandTarget&) = delete;
  CommandTarget& operator=(const CommandTarget&) = delete;
  virtual ~CommandTarget() = default;

  static const MessageMap messageMap;
  virtual const MessageMap* GetMessageMap() const { return &messageMap; }

  // The runtime class record (runtime_class.h): what IsKindOf asks.
  static const CRuntimeClass runtimeClass;
  virtual const CRuntimeClass* GetRuntimeClass() const { return &runtimeClass; }
  bool IsKindOf(const CRuntimeClass* record) const;

  // The routing hook: a command (code >= 0, the WM_COMMAND notification
  // code) or an update request (kUpdateCommandCode, call.update set) for
  // `id`; true when handled (with call.probe: when a handler exists).
  // Classes that pass commands on (windows, frames) override it.
  virtual bool OnCmdMsg(UINT id, int code, HandlerCall& call);

 protected:
  // Runs the entry of this object's chain for the key; false when there is
  // none or its handler declined.
  bool DispatchEntry(EntryKind kind, UINT message, UINT code, UINT id, HandlerCall& call);
};

// What an update handler is given: the item of a menu, a control of a
// dialog (tool bar buttons and status panes derive their own).
class CommandUpdate {
 public:
  virtual ~CommandUpdate() = default;
  virtual void Enable(bool on = true);
  virtual void SetCheck(int check = 1);  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(bool on = true);
  virtual void SetText(const std::u16string& text);
  // Asks the target's routing; when nobody handles the update and
  // `disableIfNoHandler` is set, the item is enabled exactly when some
  // command handler exists for it. True when an update handler ran.
  bool DoUpdate(CommandTarget* target, bool disableIfNoHandler);

  UINT id = 0;
  UINT index = 0;          // the menu position
  HMENU menu = nullptr;    // a menu item
  HWND control = nullptr;  // a dialog control
  bool enableChanged = false;
};

}  // namespace vorn
