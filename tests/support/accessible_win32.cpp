/*
 * Reads one element of a window's MSAA client object, or triggers its default action. Both entry
 * points enter COM first, fetch the object, address the element by a VT_I4 child id and release
 * the object before ComUser's destructor leaves COM.
 */
#include "support/accessible_win32.h"

namespace kolomir::test {
namespace {

class ComUser {
 public:
  ComUser() { CoInitialize(nullptr); }
  ~ComUser() { CoUninitialize(); }
};

// Takes over the BSTR: copies it by its stored length, so embedded nulls survive, then frees it.
// Null gives an empty string.
std::wstring Take(BSTR text) {
  std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return out;
}

// The caller owns the returned reference and must Release it; result keeps the HRESULT even when
// null comes back.
IAccessible* ClientObject(HWND hwnd, HRESULT& result) {
  IAccessible* object = nullptr;
  result = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                      reinterpret_cast<void**>(&object));
  return SUCCEEDED(result) ? object : nullptr;
}

}  // namespace

AccessibleRead ReadAccessible(HWND hwnd, long child) {
  ComUser com;
  AccessibleRead read;
  IAccessible* object = ClientObject(hwnd, read.result);
  if (!object) return read;
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  BSTR text = nullptr;
  // Success codes other than S_OK, such as S_FALSE, leave the field at its default.
  if (object->get_accName(id, &text) == S_OK) read.name = Take(text);
  text = nullptr;
  if (object->get_accValue(id, &text) == S_OK) read.value = Take(text);
  text = nullptr;
  if (object->get_accDefaultAction(id, &text) == S_OK) read.defaultAction = Take(text);
  VARIANT number;
  VariantInit(&number);
  if (object->get_accRole(id, &number) == S_OK && number.vt == VT_I4) read.role = number.lVal;
  VariantInit(&number);
  if (object->get_accState(id, &number) == S_OK && number.vt == VT_I4) read.state = number.lVal;
  object->get_accChildCount(&read.childCount);
  object->Release();
  return read;
}

bool DoDefaultAction(HWND hwnd, long child) {
  ComUser com;
  HRESULT result;
  IAccessible* object = ClientObject(hwnd, result);
  if (!object) return false;
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  result = object->accDoDefaultAction(id);
  object->Release();
  return SUCCEEDED(result);
}

}  // namespace kolomir::test
