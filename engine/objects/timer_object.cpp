#include "engine/objects/timer_object.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/services/messages.h"
#include "host/os/message_queue.h"

namespace vorn {

namespace {

constexpr unsigned kErrorBadInterval = 192;
// The elapse in milliseconds is kept within what the host's timers take.
constexpr double kMinElapse = 10, kMaxElapse = 0x7FFFFFFF;

// The timer table: the index of an entry is the timer's number; a free
// entry keeps the index of the next free one.
struct TimerSlot {
  CTazraTimer* timer;  // null while free
  int32_t nextFree;
};
std::vector<TimerSlot>& Table() {
  static std::vector<TimerSlot> table;
  return table;
}
int32_t freeHead = -1;

HWND TimerWindow() { return reinterpret_cast<HWND>(MainWindowHandle()); }

// A tick: the handler is queued for the main loop. A WM_TIMER that was
// queued before its timer died finds a free entry and does nothing.
void TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  const size_t index = id - 1;
  if (id == 0 || index >= Table().size()) return;
  CTazraTimer* timer = Table()[index].timer;
  if (!timer) return;
  timer->AddRef();
  FireEvent53(timer->Dispatch());
  timer->Release();
}

intptr_t IntervalAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->number = static_cast<ITimerProps*>(iface)->Interval(value->number, set);
  return 0;
}

intptr_t EnabledAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->integer = static_cast<ITimerProps*>(iface)->Enabled(value->integer, set);
  return 0;
}

// clang-format off
enum : uint32_t { kIntervalRecord = kTimerRecords, kEnabledRecord };
const MemberRecord kTimerRows[] = {
    //       number           name          cat  type            flags  interface       op
    Property(kIntervalRecord, u"interval",  0,   kMemberNumber,  0,     kIidTimerProps, 0),
    Property(kEnabledRecord,  u"enabled",   0,   kMemberLogical, 0,     kIidTimerProps, 1),
};
const uint16_t kTimerMembers[] = {kRecordClassName, kRecordBaseClassName, kIntervalRecord, kEnabledRecord,
                                  kEndOfMembers};
// clang-format on

}  // namespace

CTazraTimer::CTazraTimer() {
  auto& table = Table();
  if (freeHead < 0) {
    tableIndex_ = static_cast<int32_t>(table.size());
    table.push_back({this, -1});
  } else {
    tableIndex_ = freeHead;
    freeHead = table[static_cast<size_t>(freeHead)].nextFree;
    table[static_cast<size_t>(tableIndex_)] = {this, -1};
  }
}

CTazraTimer::~CTazraTimer() {
  Stop();
  Table()[static_cast<size_t>(tableIndex_)] = {nullptr, freeHead};
  freeHead = tableIndex_;
}

ISupports* CTazraTimer::QueryInterface(int id) {
  return id == kIidTimerProps ? static_cast<ITimerProps*>(this) : nullptr;
}

void CTazraTimer::Start() {
  const double elapse = std::clamp(std::trunc(interval_ * 1000), kMinElapse, kMaxElapse);
  timerId_ = static_cast<int32_t>(
      SetTimer(TimerWindow(), static_cast<UINT_PTR>(tableIndex_) + 1, static_cast<UINT>(elapse), TimerProc));
  enabled_ = timerId_ != 0 ? 1 : 0;
}

void CTazraTimer::Stop() {
  enabled_ = 0;
  if (timerId_) KillTimer(TimerWindow(), static_cast<UINT_PTR>(tableIndex_) + 1);
  timerId_ = 0;
}

int32_t CTazraTimer::Enabled(int32_t value, int set) {
  if (set && (value != 0) != (enabled_ != 0)) {
    if (value)
      Start();
    else
      Stop();
  }
  return enabled_;
}

double CTazraTimer::Interval(double value, int set) {
  if (set) {
    const int32_t wasEnabled = enabled_;
    Stop();
    if (!(value >= 0)) RaiseError(kErrorBadInterval);  // negative or not a number; left stopped
    interval_ = value;
    Enabled(wasEnabled, 1);
  }
  return interval_;
}

ISupports* NewTimerObject() {
  RegisterTimerClass();
  auto* timer = new CTazraTimer();
  CAutoDispatch* object = NewBuiltinObject(kClassTimer, static_cast<CSupports*>(timer));
  timer->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  timer->SetDispatch(self);
  return self;
}

CTazraTimer* TimerOf(ISupports* object) {
  auto* props = QueryAs<ITimerProps>(object, kIidTimerProps);
  return props ? static_cast<CTazraTimer*>(props) : nullptr;
}

void NativeNewTimer(ISupports*, CVar& result, uint32_t, CVar* const*) {
  ISupports* object = NewTimerObject();
  result.SetObject(object);
  object->Release();
}

void RegisterTimerClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kTimerRows, std::size(kTimerRows));
  RegisterInterfaceOperation(kIidTimerProps, 0, IntervalAccessor);
  RegisterInterfaceOperation(kIidTimerProps, 1, EnabledAccessor);
  SetClassMembers(kClassTimer, kTimerMembers, nullptr);
}

}  // namespace vorn
