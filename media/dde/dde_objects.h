// The objects behind the DDE classes (this folder's own): IDDETopic and
// IDDELink with the service state they share; the server topics and the
// client links reach each other only through the service (dde_service.cpp).
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"
#include "host/os/dde.h"

namespace vorn {

// Interface numbers of the two kinds of DDE objects.
enum : int { kIidDdeLink = 40, kIidDdeTopic = 39 };
// The most bytes of a partner's data that are taken.
constexpr uint32_t kDdeDataCut = 32768;

// A served topic. RequestItem answers whether it gave a value (then in
// `value`, which the caller releases).
struct IDDETopic : ISupports {
  virtual bool Notify(const std::u16string& item) = 0;
  virtual bool ExecuteData(const BYTE* bytes, DWORD count) = 0;
  virtual bool RequestItem(const std::u16string& item, std::u16string* text) = 0;
  virtual bool PokeItem(const std::u16string& item, const BYTE* bytes, DWORD count) = 0;
  virtual bool StartAdvise(const std::u16string& item) = 0;
  virtual void StopAdvise(const std::u16string& item) = 0;
  virtual std::u16string Topic() = 0;
};

// A client link as the service sees it.
struct IDDELink : ISupports {
  virtual void OnAdviseData(const std::u16string& item, const BYTE* bytes, DWORD count) = 0;
  virtual void OnDisconnect() = 0;
  virtual void Terminate() = 0;
  virtual void CompletePendingRequest(const BYTE* bytes, DWORD count) = 0;
  virtual void CompletePendingTransaction(HDDEDATA data) = 0;
  virtual void EndWait(UINT error) = 0;
  virtual HCONV Conversation() const = 0;
};

// The one transaction being awaited in the whole program.
struct PendingDdeTransaction {
  DWORD transaction = 0;
  UINT type = 0;
  IDDELink* link = nullptr;
};

struct DdeServiceState {
  DWORD instance = 0;
  uint32_t busy = 0;
  HSZ systemName = nullptr;
  std::map<HCONV, IDDELink*> conversations;  // no references held
  std::map<HSZ, IDDETopic*> topics;          // no references held
  PendingDdeTransaction pending;
};
DdeServiceState& DdeService();

void RegisterDdeTopic(HSZ name, IDDETopic* topic);
// Removes the entry only while it still names this topic.
void UnregisterDdeTopic(HSZ name, IDDETopic* topic);
std::u16string QueryDdeString(HSZ handle);
// A text's bytes in the ANSI code page with the ending zero, and back (at
// most kDdeDataCut bytes, up to the first zero).
std::string DdeTextToAnsi(std::u16string_view text);
std::u16string DdeAnsiToText(const BYTE* bytes, DWORD count);
// A value's text as DDE sends it: a character value as it is, any other its
// display text without leading blanks.
std::u16string DdeValueText(const VarType& value);

void RegisterDdeTopicClass();
void RegisterDdeLinkClass();

}  // namespace vorn
