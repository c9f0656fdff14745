// Values across the automation boundary: value cells to VARIANTs and back
// (one-dimensional arrays as SAFEARRAYs both ways), failing statuses to
// run-time errors with the server's own description, and the folder of a
// server's program for its help file. The automation client
// (ole_auto.h) calls these for every property, method argument and result.
#pragma once
#include <string>

#include "engine/interp/value.h"
#include "host/os/com.h"

namespace vorn {

class CFixedArray;

// Fills the cell from the VARIANT (a VT_BYREF one as what it refers to);
// `clsid` goes to the automation objects made for VT_DISPATCH values.
void VariantToValue(const VARIANT& variant, CVar& cell, const CLSID& clsid);
// The same, then clears the VARIANT (also when the conversion fails).
void MoveVariantToValue(VARIANT& variant, CVar& cell, const CLSID& clsid);
// Fills an initialised VARIANT; byte mode turns characters into VT_UI1.
void ValueToVariant(const VarType& cell, VARIANT& variant, bool byteMode);
// A one-dimensional array object into a VT_ARRAY VARIANT (error 315 for
// other dimension counts; an empty array stays VT_EMPTY).
void ArrayToSafeArray(const VarType& cell, VARIANT& variant);
// A one-dimensional SAFEARRAY into `array`, which then holds exactly the
// returned elements, or, without one, into a new array set into the cell.
void SafeArrayToArrayObject(const VARIANT& variant, CVar& cell, CFixedArray* array, const CLSID& clsid);
// The run-time error of a failing status (nothing for 0); the EXCEPINFO's
// strings are freed on the way.
void RaiseOleError(HRESULT status, EXCEPINFO* exception, const CLSID& clsid);
// The folder of the class's LocalServer program ("C:\Srv\x.exe /auto" gives
// "C:\Srv\"); the last matching class key wins.
bool FindServerFolder(const CLSID& clsid, std::u16string& folder);

}  // namespace vorn
