// The automation client: NEW OleAutoClient(progId) makes a language object
// over a server's IDispatch (COle2AutoDispatch), whose members are learnt
// from the server at run time: names through GetIDsOfNames, all members at
// once from the type information (properties, methods, the default source
// interface's functions as events, with "on" in front when the name is
// taken). Properties are read and written through Invoke, a call reaches
// its own member through the function pointer "AUTOMATION::METHOD", the
// object indexed by a key reads the server's collection, and events keep
// code blocks or routines. Values cross through ole_variant.h. ActiveX
// controls attach their IDispatch through IOle2AutoDispatch (interface 90).
#pragma once
#include <cstdint>
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"
#include "host/os/com.h"

namespace vorn {

// Interface 90 of the automation object.
struct IOle2AutoDispatch : ISupports {
  // 0: calls the pending method; the last argument, an integer, is the
  // bound member index + 1 (dropped).
  virtual void CallMethod(CVar& result, uint32_t argc, CVar* const* args) = 0;
  // 1: forgets the members and the old server, keeps this one.
  virtual void Attach(IDispatch* dispatch, const CLSID& clsid) = 0;
  // 2: the handler of the first event with that dispatch id (cleared: none).
  virtual void GetEventHandler(DISPID id, CVar& out) = 0;
  // 3: the parameter count of that event, 0 when unknown.
  virtual int EventParamCount(DISPID id) = 0;
  // 4: the arguments of a fired event into cells, last argument first in
  // the DISPPARAMS, first in the cells; false when no described event has
  // that dispatch id (the cells are not touched).
  virtual bool EventArgsToCells(DISPID id, const DISPPARAMS& params, CVar* cells) = 0;
  // 5: a server member's name, documentation text, help file and context;
  // false when the type information does not describe it.
  virtual bool GetMemberDocumentation(uint32_t memberId, std::u16string& name, std::u16string& documentation,
                                      std::u16string& helpFile, DWORD& helpContext) = 0;
  // 6: VT_DISPATCH holding the object's IDispatch, no reference added.
  virtual void AsVariant(VARIANT& out) = 0;
  // 7: keeps a snapshot of every property's value; a property not assigned
  // since reads its snapshot.
  virtual void CacheValues() = 0;
  // 8: the properties assigned since the snapshot (or since the members
  // were learnt), by name into an associative array.
  virtual void WritePropertiesTo(ISupports* assocArray) = 0;
  // 9: puts the snapshot back into the properties assigned since, then
  // assigns the array's entries that name server members.
  virtual void ReadPropertiesFrom(ISupports* assocArray) = 0;
};

// A new automation object over the dispatch (a reference is taken), with
// one reference for the caller; null for a null dispatch.
ISupports* NewOleAutoObject(IDispatch* dispatch, const CLSID& clsid);
// The automation object of a hosted control (class "NativeObject"): its
// members are the control's, learnt again whenever the control attaches
// another dispatch (Attach, interface 90); a null dispatch makes an object
// without members until one is attached. One reference for the caller.
ISupports* NewNativeObject(IDispatch* dispatch, const CLSID& clsid);
// Creates the server of a class: 370 when it cannot be made or run, 369
// when it offers no automation. One reference for the caller.
ISupports* CreateOleAutoObjectFromClsid(const CLSID& clsid);
// The routine "OleAutoClient::OleAutoClient" (one argument, the ProgID):
// error 371 with the ProgID when it names no class.
void NativeNewOleAutoClient(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn
