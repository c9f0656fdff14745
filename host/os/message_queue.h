// Message queues of the window layer: one per thread, posting thread-safe;
// a send to another thread's window blocks until that thread handles it
// (InSendMessage, ReplyMessage). GetMessage and PeekMessage serve sent
// messages (handled inside), then posted ones, then input, then WM_PAINT,
// then WM_TIMER, then the quit of PostQuitMessage; a WM_QUIT given to
// PostMessage is an ordinary posted message. Timers count on the host clock
// (tests drive them with the test clock). WaitMessage waits in one poll()
// on the queue's eventfd (and later the back end's descriptor) until the
// next timer. Hooks: WH_GETMESSAGE, WH_CALLWNDPROC, WH_MOUSE, WH_CBT (a
// window's creation and destruction) and the
// message filters WH_MSGFILTER and WH_SYSMSGFILTER (CallMsgFilterW).
//
// An exception that leaves a window procedure is kept in the thread's
// pending slot and thrown again when the layer's own call (DispatchMessage,
// SendMessage, CreateWindowEx, GetMessage, ...) has returned to a
// consistent state.
#pragma once
#include <atomic>
#include <exception>

#include "host/os/user_types.h"

namespace vorn {

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);  // null: this thread
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Sends without waiting for the answer (a cross-thread send is queued).
BOOL SendNotifyMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL InSendMessage();  // handling a message that another thread sent
BOOL ReplyMessage(LRESULT result);

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT first, UINT last);  // 0 for WM_QUIT
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags);
LRESULT DispatchMessageW(const MSG* msg);
BOOL WaitMessage();
// Low word: the kinds (QS_) in the queue; high word: the kinds that came
// since the last call (and since the last GetMessage or PeekMessage).
DWORD GetQueueStatus(UINT flags);
BOOL GetInputState();
LONG GetMessageTime();
DWORD GetMessagePos();

// Timers of a window (id chosen by the caller) or of the thread (id chosen
// here); the elapse is kept within 10 .. 0x7FFFFFFF ms; at most one WM_TIMER
// waits per timer. With a TIMERPROC, DispatchMessage calls it in place of
// the window procedure (only for a live timer with that procedure).
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
// The milliseconds until the calling thread's next timer is due (0 when one
// is due now); false when the thread has no timer.
bool NextTimerDue(DWORD* wait);

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// The thread's pending window-procedure exception: taken off (the slot
// cleared) by the caller that throws it again; null when none.
std::exception_ptr TakePendingWindowException();

// The calling thread's queue counts the messages waiting in it (sent,
// posted and input) that a busy loop must look at into `word` from now on,
// which it adds what is waiting now to: a word the loop may read on every
// pass, which the caller may keep other bits of its own in (the count stays
// far below them). Messages made quiet (a deferred-work kick) are not
// counted.
void CountQueueAttentionInto(std::atomic<uint32_t>& word);
void SetQuietMessage(UINT message);
// Posted and input messages waiting in the calling thread's queue.
size_t QueuedMessageCount();

}  // namespace vorn
