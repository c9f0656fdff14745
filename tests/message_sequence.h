// A recorder of the messages windows get, for tests that check a sequence:
// fed by the window layer's hooks on the calling thread (WH_CALLWNDPROC for
// what is sent, WH_GETMESSAGE for what a loop takes off the queue), it keeps
// every message in order with its window. A test states the sequence it
// expects as a table and compares with SameMessages, which prints both
// lists where they differ. One recorder at a time per thread.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/os/message_queue.h"
#include "host/os/process.h"

namespace vorn {

class MessageSequence {
 public:
  struct Entry {
    HWND hwnd;
    UINT message;
    bool posted;  // taken off the queue rather than sent
  };

  MessageSequence() {
    Current() = this;
    sent_ = SetWindowsHookExW(WH_CALLWNDPROC, OnSent, nullptr, GetCurrentThreadId());
    taken_ = SetWindowsHookExW(WH_GETMESSAGE, OnTaken, nullptr, GetCurrentThreadId());
  }
  ~MessageSequence() {
    UnhookWindowsHookEx(sent_);
    UnhookWindowsHookEx(taken_);
    Current() = nullptr;
  }
  MessageSequence(const MessageSequence&) = delete;
  MessageSequence& operator=(const MessageSequence&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // The messages of one window (null: of every window) in the order they
  // came, sent and taken alike, without those in `skip`.
  std::vector<UINT> Of(HWND hwnd, std::initializer_list<UINT> skip = {}) const {
    std::vector<UINT> out;
    for (const Entry& e : entries_)
      if ((!hwnd || e.hwnd == hwnd) && std::find(skip.begin(), skip.end(), e.message) == skip.end())
        out.push_back(e.message);
    return out;
  }

 private:
  static MessageSequence*& Current() {
    thread_local MessageSequence* current = nullptr;
    return current;
  }
  static LRESULT OnSent(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (Current() && sent) Current()->entries_.push_back({sent->hwnd, sent->message, false});
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static LRESULT OnTaken(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (Current() && msg && wParam == PM_REMOVE) Current()->entries_.push_back({msg->hwnd, msg->message, true});
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  HHOOK sent_ = nullptr, taken_ = nullptr;
  std::vector<Entry> entries_;
};

// Whether a recorded sequence is the expected one; when not, both lists
// (each message as 0x hexadecimal) and the first place they part.
inline ::testing::AssertionResult SameMessages(const std::vector<UINT>& expected, const std::vector<UINT>& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  auto list = [](const std::vector<UINT>& messages) {
    std::string text;
    for (UINT m : messages) {
      char item[16];
      std::snprintf(item, sizeof item, "%s0x%04X", text.empty() ? "" : " ", static_cast<unsigned>(m));
      text += item;
    }
    return text.empty() ? std::string("(none)") : text;
  };
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return ::testing::AssertionFailure() << "expected: " << list(expected) << "\n     got: " << list(actual)
                                       << "\n parting at message " << at;
}

}  // namespace vorn
