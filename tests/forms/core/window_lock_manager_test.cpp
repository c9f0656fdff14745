// The program's stack of held windows: holds through a control's interface 7
// and by counts, unlocks out of order, windows that go while held, what
// Refcount leaves out, and the framework's hold around a dispatched message.
#include "forms/core/window_lock_manager.h"

#include <functional>
#include <stdexcept>

#include "engine/objects/window_objects.h"
#include "forms/core/container_control.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

uint32_t Count(ISupports* object) {
  const uint32_t n = object->AddRef();
  object->Release();
  return n - 1;
}

// A language object that tells when it goes.
class Tracked final : public CSupports {
 public:
  explicit Tracked(bool* gone) : gone_(gone) {}
  ~Tracked() override { *gone_ = true; }

 private:
  bool* gone_;
};

// A framework window with a language object and no object part (held by
// counts); the test says what its WM_USER does.
class HandlerWindow : public CWnd {
 public:
  explicit HandlerWindow(ISupports* object) {
    CreateEx(0, nullptr, u"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0);
    SetWndObject(this, object);
  }
  ~HandlerWindow() override { ForgetWndObjects(this); }
  std::function<void(HandlerWindow*)> onUser;
  size_t heldDuring = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_USER || !onUser) return CWnd::WindowProc(message, wParam, lParam);
    heldDuring = CWindowLockManager::Instance().HeldCount();
    const auto handler = onUser;  // the handler may delete the window
    handler(this);
    return 1;
  }
};

using WindowLocks = FormFixture;

TEST_F(WindowLocks, AnUnlockOfAWindowNotOnTopChangesNothing) {
  CWindowLockManager& locks = CWindowLockManager::Instance();
  auto* form = new CDefWind();
  ISupports* formObject = NewPlainObject()->Self();
  form->SetLanguageObject(formObject);
  SetWndObject(form, formObject);
  auto* button = new TestControl(form, kKindPushButton);
  ISupports* buttonObject = NewPlainObject()->Self();
  button->SetLanguageObject(buttonObject);
  const uint32_t formCount = Count(formObject), buttonCount = Count(buttonObject);

  EXPECT_EQ(locks.Lock(form), 1);    // by counts: the window and its object
  EXPECT_EQ(locks.Lock(button), 1);  // interface 7: the control, its object, its form
  EXPECT_EQ(locks.HeldCount(), 2u);
  EXPECT_EQ(Count(formObject), formCount + 2);
  EXPECT_EQ(Count(buttonObject), buttonCount + 1);
  EXPECT_EQ(form->RefCount(), 3);
  // Refcount leaves both holds of the form out, the button's one of its own.
  EXPECT_EQ(RefcountRoutine(formObject), static_cast<int32_t>(formCount));
  EXPECT_EQ(RefcountRoutine(buttonObject), static_cast<int32_t>(buttonCount));

  locks.Unlock(form);  // the button is on top
  EXPECT_EQ(locks.HeldCount(), 2u);
  EXPECT_EQ(Count(formObject), formCount + 2);
  locks.Unlock(button);
  locks.Unlock(button);  // no longer on top: nothing
  EXPECT_EQ(Count(buttonObject), buttonCount);
  EXPECT_EQ(locks.HeldCount(), 1u);
  locks.Unlock(form);
  EXPECT_EQ(locks.HeldCount(), 0u);
  EXPECT_EQ(Count(formObject), formCount);
  EXPECT_EQ(form->RefCount(), 1);
  locks.Unlock(nullptr);  // the null bottom stays
  EXPECT_EQ(locks.HeldCount(), 0u);

  // A window without a language object is not held.
  auto* bare = new CDefWind();
  EXPECT_EQ(locks.Lock(bare), 0);
  EXPECT_EQ(locks.Lock(nullptr), 0);
  EXPECT_EQ(locks.HeldCount(), 0u);
  bare->Release();
  button->SetLanguageObject(nullptr);
  buttonObject->Release();
  SetWndObject(form, nullptr);
  form->SetLanguageObject(nullptr);
  formObject->Release();
  form->Release();
}

TEST_F(WindowLocks, AControlsHoldCountsForEveryContainerUpToItsForm) {
  CWindowLockManager& locks = CWindowLockManager::Instance();
  auto* form = new CDefWind();
  ISupports* formObject = NewPlainObject()->Self();
  form->SetLanguageObject(formObject);
  auto* pane = new CPellanPane(form);
  ISupports* paneObject = pane->GetLanguageObject();
  auto* inner = new TestControl(pane, kKindPushButton);
  ISupports* innerObject = NewPlainObject()->Self();
  inner->SetLanguageObject(innerObject);
  const uint32_t formCount = Count(formObject), paneCount = Count(paneObject);
  {
    WindowHold outer(inner);
    WindowHold nested(inner);
    EXPECT_EQ(Count(paneObject), paneCount + 2);
    EXPECT_EQ(Count(formObject), formCount + 2);
    EXPECT_EQ(locks.CountHeldReferences(innerObject), 2);
    EXPECT_EQ(locks.CountHeldReferences(paneObject), 2);
    EXPECT_EQ(locks.CountHeldReferences(formObject), 2);
    EXPECT_EQ(RefcountRoutine(paneObject), static_cast<int32_t>(paneCount));
  }
  EXPECT_EQ(locks.HeldCount(), 0u);
  EXPECT_EQ(Count(paneObject), paneCount);
  EXPECT_EQ(Count(formObject), formCount);
  inner->SetLanguageObject(nullptr);
  innerObject->Release();
  form->SetLanguageObject(nullptr);
  formObject->Release();
  form->Release();
}

TEST_F(WindowLocks, AWindowThatGoesWhileHeldIsPoppedByItsOwnUnlock) {
  CWindowLockManager& locks = CWindowLockManager::Instance();
  bool belowGone = false, heldGone = false;
  ISupports* belowObject = new Tracked(&belowGone);
  ISupports* heldObject = new Tracked(&heldGone);
  auto* below = new HandlerWindow(belowObject);
  auto* held = new HandlerWindow(heldObject);
  locks.Lock(below);
  locks.Lock(held);
  EXPECT_EQ(locks.CountHeldReferences(heldObject), 1);
  locks.ForgetWindow(held);  // as its destructor does: the entry is cleared, the object given back
  EXPECT_EQ(locks.HeldCount(), 2u);
  EXPECT_EQ(locks.CountHeldReferences(heldObject), 0);
  EXPECT_EQ(Count(heldObject), 1u);
  // The cleared entry on top still answers to its window: the window below
  // waits for it, then is let go.
  locks.Unlock(below);
  EXPECT_EQ(locks.HeldCount(), 2u);
  locks.Unlock(held);
  EXPECT_EQ(Count(heldObject), 1u);  // given back once only
  locks.Unlock(below);
  EXPECT_EQ(locks.HeldCount(), 0u);
  EXPECT_EQ(Count(belowObject), 1u);
  delete held;
  delete below;
  heldObject->Release();
  belowObject->Release();
  EXPECT_TRUE(heldGone);
  EXPECT_TRUE(belowGone);
}

TEST_F(WindowLocks, TheFrameworkHoldsAWindowWhileItsMessageIsHandled) {
  CWindowLockManager& locks = CWindowLockManager::Instance();
  bool gone = false;
  ISupports* object = new Tracked(&gone);
  auto* window = new HandlerWindow(object);
  // The handler lets go of the last reference: the object lives until the
  // message is handled.
  bool goneInHandler = true;
  window->onUser = [&](HandlerWindow*) {
    object->Release();
    goneInHandler = gone;
  };
  EXPECT_EQ(window->SendMessage(WM_USER), 1);
  EXPECT_EQ(window->heldDuring, 1u);
  EXPECT_FALSE(goneInHandler);
  EXPECT_TRUE(gone);
  EXPECT_EQ(locks.HeldCount(), 0u);

  // A handler that throws: the hold is given back on the way out.
  bool thrownGone = false;
  ISupports* thrownObject = new Tracked(&thrownGone);
  SetWndObject(window, thrownObject);
  window->onUser = [](HandlerWindow*) { throw std::runtime_error("handler"); };
  EXPECT_THROW(window->SendMessage(WM_USER), std::runtime_error);
  EXPECT_EQ(locks.HeldCount(), 0u);
  EXPECT_EQ(Count(thrownObject), 1u);

  // A window object that deletes itself in its own handler.
  window->onUser = [](HandlerWindow* self) { delete self; };
  window->SendMessage(WM_USER);
  EXPECT_EQ(locks.HeldCount(), 0u);
  EXPECT_EQ(Count(thrownObject), 1u);
  thrownObject->Release();
  EXPECT_TRUE(thrownGone);
}

}  // namespace
}  // namespace vorn
