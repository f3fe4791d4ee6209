// The extension-module record and the chain of CDynLinkLibrary objects.
#include "afxdllx.h"

namespace {
// Head of a singly linked list of the live CDynLinkLibrary objects; each constructor pushes itself
// at the front, so the newest object comes first.
CDynLinkLibrary* g_chain = nullptr;

void unlink(CDynLinkLibrary* dll) {
  // Walks the links by address, so removing the head and removing an inner node are the same
  // assignment; an object that isn't on the chain leaves it unchanged.
  for (CDynLinkLibrary** p = &g_chain; *p; p = &(*p)->m_pNextDLL)
    if (*p == dll) {
      *p = dll->m_pNextDLL;
      return;
    }
}
}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  if (!hModule) return FALSE;
  // A second call on an initialized record keeps its handles and reports success; a null module
  // fails before the record is touched.
  if (state.bInitialized) return TRUE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  if (!state.hModule) return;
  for (CDynLinkLibrary* dll = g_chain; dll;) {
    CDynLinkLibrary* next = dll->m_pNextDLL;
    // Reads the next link before deleting, because the destructor unlinks dll and its m_pNextDLL
    // can't be read afterwards. Only the objects made for this module are deleted; the rest of the
    // chain stays in order.
    if (dll->m_hModule == state.hModule) delete dll;
    dll = next;
  }
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule),
      m_hResource(state.hResource),
      m_bSystem(bSystem),
      m_pNextDLL(g_chain) {
  g_chain = this;
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE), m_pNextDLL(g_chain) {
  g_chain = this;
}

CDynLinkLibrary::~CDynLinkLibrary() { unlink(this); }

CDynLinkLibrary* AfxGetDynLinkLibraries() { return g_chain; }
