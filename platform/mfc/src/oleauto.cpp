// BSTR texts and VARIANT values of the COM basics, and the interface ids they come with.
#include "oleauto.h"

#include "afxstr.h"

#include <cstdlib>
#include <cstring>

const IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// A BSTR points just past a 32-bit byte count and ends with a null unit that is not counted.
DWORD* Prefix(BSTR bstr) { return reinterpret_cast<DWORD*>(bstr) - 1; }

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* psz, UINT len) {
  // The byte count must fit the 32-bit prefix, as on the platform.
  if (len > (0xFFFFFFFFu - sizeof(DWORD) - sizeof(OLECHAR)) / sizeof(OLECHAR)) return nullptr;
  const size_t bytes = size_t(len) * sizeof(OLECHAR);
  auto* block = static_cast<DWORD*>(std::malloc(sizeof(DWORD) + bytes + sizeof(OLECHAR)));
  if (block == nullptr) return nullptr;
  block[0] = DWORD(bytes);
  auto* text = reinterpret_cast<OLECHAR*>(block + 1);
  if (psz != nullptr)
    std::memcpy(text, psz, bytes);
  else
    std::memset(text, 0, bytes);
  text[len] = 0;
  return text;
}

BSTR SysAllocString(const OLECHAR* psz) {
  if (psz == nullptr) return nullptr;
  UINT len = 0;
  while (psz[len] != 0) ++len;
  return SysAllocStringLen(psz, len);
}

void SysFreeString(BSTR bstr) {
  if (bstr != nullptr) std::free(Prefix(bstr));
}

UINT SysStringLen(BSTR bstr) { return bstr == nullptr ? 0 : UINT(*Prefix(bstr) / sizeof(OLECHAR)); }

void VariantInit(VARIANT* pvarg) {
  if (pvarg == nullptr) return;
  std::memset(pvarg, 0, sizeof(VARIANT));
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* pvarg) {
  if (pvarg == nullptr) return E_INVALIDARG;
  if (pvarg->vt == VT_BSTR) SysFreeString(pvarg->bstrVal);
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* pvargDest, const VARIANT* pvargSrc) {
  if (pvargDest == nullptr || pvargSrc == nullptr) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  // Arrays are never handed to the web control; refuse them rather than share their storage.
  if (pvargSrc->vt & VT_ARRAY) return E_INVALIDARG;
  VariantClear(pvargDest);
  *pvargDest = *pvargSrc;
  if (pvargSrc->vt == VT_BSTR && pvargSrc->bstrVal != nullptr) {
    pvargDest->bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
    if (pvargDest->bstrVal == nullptr) {
      VariantInit(pvargDest);
      return E_OUTOFMEMORY;
    }
  }
  return S_OK;
}

BSTR CString::AllocSysString() const { return SysAllocStringLen(GetString(), UINT(GetLength())); }
