// The language's Timer object (class "Timer"): CTazraTimer with its
// "interval" in seconds (10 at first) and "enabled" (false at first). A
// running timer is a host timer of the application's main window whose id
// is the timer's table index + 1; each tick fires onTimer (event 53), which
// queues the handler for the main loop. NEW Timer() reaches it through the
// native routine "Timer::Timer".
#pragma once
#include <cstdint>

#include "engine/objects/supports.h"

namespace vorn {

struct CVar;

// Interface 42. Each accessor stores the value first when `set` is non-zero
// and answers the current value.
struct ITimerProps : ISupports {
  virtual double Interval(double value, int set) = 0;
  virtual int32_t Enabled(int32_t value, int set) = 0;
};

class CTazraTimer final : public CSupports, public ITimerProps {
 public:
  CTazraTimer();

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  double Interval(double value, int set) override;
  int32_t Enabled(int32_t value, int set) override;

  int32_t TableIndex() const { return tableIndex_; }
  int32_t TimerId() const { return timerId_; }  // 0 while stopped
  ISupports* Dispatch() const { return dispatch_; }
  void SetDispatch(ISupports* dispatch) { dispatch_ = dispatch; }

 private:
  ~CTazraTimer() override;
  void Start();
  void Stop();

  double interval_ = 10;
  int32_t enabled_ = 0;
  int32_t tableIndex_ = 0;
  int32_t timerId_ = 0;
  ISupports* dispatch_ = nullptr;  // the language object, not counted
};

// The class factory: a new timer's language object, holding the caller's
// reference.
ISupports* NewTimerObject();
// The timer behind a Timer object, or null.
CTazraTimer* TimerOf(ISupports* object);
void NativeNewTimer(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void RegisterTimerClass();

}  // namespace vorn
