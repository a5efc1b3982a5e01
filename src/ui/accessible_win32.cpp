#include "ui/accessible_win32.h"

#include <oleacc.h>

#include "ui/system_dll.h"

namespace kolomir::ui {
namespace {

// oleacc and oleaut32 are loaded when a screen reader first asks, not with the program.
BSTR Bstr(const std::wstring& text) {
  // Looked up once and remembered, even when the lookup fails. A null result reaches the client as
  // E_OUTOFMEMORY through Text; otherwise the client owns the string and frees it.
  static auto* allocate =
      SystemFunction<decltype(SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
  return allocate ? allocate(text.data(), static_cast<UINT>(text.size())) : nullptr;
}

// Readers call through COM: nothing may unwind through it. A source that fails (no memory for a
// name, say) gives the reader a failure.
template <typename Answer>
HRESULT Guarded(Answer answer) noexcept {
  try {
    return answer();
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT ObjectOf(HWND hwnd, LONG id, REFIID type, void** out) {
  static auto* fromWindow = SystemFunction<decltype(AccessibleObjectFromWindow)>(
      L"oleacc.dll", "AccessibleObjectFromWindow");
  return fromWindow ? fromWindow(hwnd, static_cast<DWORD>(id), type, out) : E_FAIL;
}

// What VariantInit does, without importing oleaut32 for it.
void ClearVariant(VARIANT* variant) {
  // Old content is not released, because an out parameter may arrive uninitialized.
  variant->vt = VT_EMPTY;
}

}  // namespace

// What all objects of one window share: the source, until the window goes.
struct AccessibleHost::Connection {
  LONG refs = 1;
  HWND hwnd;
  AccessibleSource* source;
  void Release() {
    if (InterlockedDecrement(&refs) == 0) delete this;
  }
};

// IAccessible over one element of a source: the window itself (element 0), or one element of a
// nested source, which answers only while the source's elements are those it was made for.
class AccessibleHost::Object final : public IAccessible {
 public:
  Object(Connection* connection, long element, unsigned generation)
      : hwnd_(connection->hwnd),
        connection_(connection),
        element_(element),
        generation_(generation) {
    InterlockedIncrement(&connection->refs);
  }
  virtual ~Object() { connection_->Release(); }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == kIAccessible) {
      *out = static_cast<IAccessible*>(this);
      // The reference belongs to the caller, who must release it.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because refs_ no longer exists after the delete.
    LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: readers use the IAccessible methods themselves.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    AccessibleSource* source = Source();
    if (!source) return CO_E_OBJNOTCONNECTED;
    if (element_ == CHILDID_SELF)
      return ObjectOf(hwnd_, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent));
    return Guarded([&] { return Make(source->Parent(element_), parent); });
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    AccessibleSource* source = Source();
    if (!source) return CO_E_OBJNOTCONNECTED;
    return Guarded([&] {
      *count = source->ChildrenOf(element_);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    long id;
    if (HRESULT checked = Check(child, id); FAILED(checked)) return checked;
    return Guarded([&] {
      if (child.lVal == CHILDID_SELF) return S_FALSE;
      if (Connected()->Nested()) return Make(id, out);
      HWND window = Connected()->ChildWindow(id);
      if (!window) return S_FALSE;  // simple elements have no object of their own
      return ObjectOf(window, OBJID_CLIENT, IID_IDispatch, reinterpret_cast<void**>(out));
    });
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Text(child, name, &AccessibleSource::Name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Text(child, value, &AccessibleSource::Value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return Text(child, text, &AccessibleSource::Description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return Number(child, role, &AccessibleSource::Role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return Number(child, state, &AccessibleSource::State);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
    return Nothing(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    if (topic) *topic = 0;
    return Nothing(child, file);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
    return Nothing(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    ClearVariant(focus);
    AccessibleSource* source = Source();
    if (!source) return CO_E_OBJNOTCONNECTED;
    if (GetFocus() != hwnd_ || element_ != CHILDID_SELF) return S_FALSE;
    return Guarded([&] { return Element(source->FocusedChild(), focus); });
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    ClearVariant(selection);
    return Source() ? S_FALSE : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Text(child, action, &AccessibleSource::DefaultAction);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    long id;
    if (HRESULT checked = Check(child, id); FAILED(checked)) return checked;
    return Guarded([&] {
      RECT r = Connected()->Bounds(id);
      MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
      *left = r.left;
      *top = r.top;
      *width = r.right - r.left;
      *height = r.bottom - r.top;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    if (end) ClearVariant(end);
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    ClearVariant(hit);
    AccessibleSource* source = Source();
    if (!source) return CO_E_OBJNOTCONNECTED;
    POINT p{x, y};
    ScreenToClient(hwnd_, &p);
    RECT client;
    GetClientRect(hwnd_, &client);
    if (!PtInRect(&client, p)) return S_FALSE;
    return Guarded([&] { return Element(source->ChildAt(p), hit); });
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    long id;
    if (HRESULT checked = Check(child, id); FAILED(checked)) return checked;
    return Guarded([&] { return Connected()->DoDefaultAction(id) ? S_OK : DISP_E_MEMBERNOTFOUND; });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // The source while this object's element is still one of its own, else nullptr.
  AccessibleSource* Source() const {
    AccessibleSource* source = connection_->source;
    if (!source || element_ == CHILDID_SELF) return source;
    return source->Generation() == generation_ ? source : nullptr;
  }
  AccessibleSource* Connected() const { return connection_->source; }  // after a Check
  HRESULT Make(long element, IDispatch** out) const {
    if (element == CHILDID_SELF)
      return ObjectOf(hwnd_, OBJID_CLIENT, IID_IDispatch, reinterpret_cast<void**>(out));
    *out = new Object(connection_, element, Connected()->Generation());
    return S_OK;
  }
  // An element found by position or focus: an object of its own where the source nests.
  HRESULT Element(long element, VARIANT* out) const {
    if (element != CHILDID_SELF && Connected()->Nested()) {
      HRESULT made = Make(element, &out->pdispVal);
      if (SUCCEEDED(made)) out->vt = VT_DISPATCH;
      return made;
    }
    out->lVal = element;
    out->vt = VT_I4;
    return S_OK;
  }
  HRESULT Check(const VARIANT& child, long& id) const {
    AccessibleSource* source = Source();
    if (!source) return CO_E_OBJNOTCONNECTED;
    return Guarded([&] {
      if (child.vt != VT_I4) return E_INVALIDARG;
      id = child.lVal == CHILDID_SELF ? element_ : source->ChildId(element_, child.lVal);
      return id < 0 ? E_INVALIDARG : S_OK;
    });
  }
  HRESULT Text(const VARIANT& child, BSTR* out,
               std::wstring (AccessibleSource::*read)(long) const) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    long id;
    if (HRESULT checked = Check(child, id); FAILED(checked)) return checked;
    return Guarded([&] {
      std::wstring text = (Connected()->*read)(id);
      if (text.empty()) return S_FALSE;
      *out = Bstr(text);
      return *out ? S_OK : E_OUTOFMEMORY;
    });
  }
  HRESULT Number(const VARIANT& child, VARIANT* out,
                 long (AccessibleSource::*read)(long) const) const {
    if (!out) return E_POINTER;
    ClearVariant(out);
    long id;
    if (HRESULT checked = Check(child, id); FAILED(checked)) return checked;
    return Guarded([&] {
      out->lVal = (Connected()->*read)(id);
      out->vt = VT_I4;
      return S_OK;
    });
  }
  HRESULT Nothing(const VARIANT& child, BSTR* out) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    long id;
    HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : S_FALSE;
  }

  LONG refs_ = 1;
  HWND hwnd_;
  Connection* connection_;
  long element_;
  unsigned generation_;
};

AccessibleHost::~AccessibleHost() {
  if (!object_) return;
  connection_->source = nullptr;
  connection_->Release();
  object_->Release();
}

LRESULT AccessibleHost::Answer(HWND hwnd, WPARAM wParam, LPARAM lParam, AccessibleSource& source) {
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
    return DefWindowProcW(hwnd, WM_GETOBJECT, wParam, lParam);
  if (!object_) {
    connection_ = new Connection{1, hwnd, &source};
    object_ = new Object(connection_, CHILDID_SELF, 0);
  }
  static auto* fromObject =
      SystemFunction<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
  if (!fromObject) return 0;
  return fromObject(kIAccessible, wParam, static_cast<IAccessible*>(object_));
}

// Bits add up: a visible window with the focus gives FOCUSABLE and FOCUSED, a hidden one without
// it FOCUSABLE and INVISIBLE. Focus in a child window does not count, since the handles must be
// equal.
long WindowState(HWND hwnd) {
  long state = STATE_SYSTEM_FOCUSABLE;
  if (!IsWindowVisible(hwnd)) state |= STATE_SYSTEM_INVISIBLE;
  if (GetFocus() == hwnd) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

}  // namespace kolomir::ui
