// The COM basics the web panel uses: GUIDs, IUnknown, BSTR texts and VARIANT values.
//
// Only what a control host calls: no IDispatch, no type libraries, no apartments. A BSTR is a
// UTF-16 text with its byte length stored in front of it, as on the platform, so SysStringLen
// and embedded nulls behave the same.
#pragma once

#include <windows.h>

#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057L)
#endif
#ifndef E_OUTOFMEMORY
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#endif
#ifndef E_POINTER
#define E_POINTER ((HRESULT)0x80004003L)
#endif

struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
typedef _GUID GUID;
typedef GUID IID;
typedef GUID CLSID;
#define REFGUID const GUID&
#define REFIID const IID&
#define REFCLSID const CLSID&

inline bool IsEqualGUID(REFGUID a, REFGUID b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }

extern const IID IID_IUnknown;

// The root of every interface. The stand-in's objects count references as COM does: the
// object goes when the last reference is released.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;
typedef const OLECHAR* LPCOLESTR;

// NULL in, NULL out; otherwise a new BSTR holding a copy of the text up to its terminator.
BSTR SysAllocString(const OLECHAR* psz);
// A new BSTR of len units copied from psz (or left zero when psz is NULL).
BSTR SysAllocStringLen(const OLECHAR* psz, UINT len);
// NULL is allowed and does nothing.
void SysFreeString(BSTR bstr);
// Units in the BSTR, without its terminator; 0 for NULL.
UINT SysStringLen(BSTR bstr);

typedef unsigned short VARTYPE;
enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_BOOL = 11,
  VT_UI1 = 17,
  VT_ARRAY = 0x2000,
};
typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1, wReserved2, wReserved3;
  union {
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
  };
};
typedef VARIANT* LPVARIANT;
typedef const VARIANT* LPCVARIANT;

// VT_EMPTY.
void VariantInit(VARIANT* pvarg);
// Frees what the variant owns (its BSTR) and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* pvarg);
// Copies src into dest, the BSTR included; dest is cleared first.
HRESULT VariantCopy(VARIANT* pvargDest, const VARIANT* pvargSrc);
