// Message maps: the framework's tables from messages to handlers, with their macros.
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//     ON_BN_CLICKED(1008, &CMyDlg::OnAdd)
//     ON_WM_CLOSE()
//   END_MESSAGE_MAP()
//
// Each entry keeps its handler as a type-erased member pointer and a signature code; the
// dispatcher (CWnd::OnWndMsg) casts it back to the type it came from before calling it.
// A map names its base map, so lookups walk from the class up to CCmdTarget.
#pragma once

#include <cstring>

#include <windows.h>

class CCmdTarget;
class CWnd;

#define afx_msg
#define PASCAL
#define AFX_MSG_CALL

typedef void (CCmdTarget::*AFX_PMSG)();
typedef void (CWnd::*AFX_PMSGW)();

// Handler signatures the dispatcher knows.
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  AfxSig_vv,        // void ()                    commands, clicks, WM_CLOSE, WM_DESTROY
  AfxSig_is,        // int (LPCREATESTRUCT)       WM_CREATE
  AfxSig_vwii,      // void (UINT, int, int)      WM_SIZE
  AfxSig_lwl,       // LRESULT (WPARAM, LPARAM)   ON_MESSAGE
  AfxSig_vNMHDRpl,  // void (NMHDR*, LRESULT*)    ON_NOTIFY, ON_NOTIFY_REFLECT
  AfxSig_bNMHDRpl,  // BOOL (NMHDR*, LRESULT*)    ON_NOTIFY_REFLECT_EX
  AfxSig_bv,        // BOOL ()                    ON_CONTROL_REFLECT_EX
  AfxSig_vwp,       // void (UINT, CPoint)        mouse buttons
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;    // control notification or WM_NOTIFY code
  UINT nID;      // control id (or 0 for window messages)
  UINT nLastID;  // last id of a range
  UINT_PTR nSig;
  AFX_PMSGW pfn;  // every target here is a window
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages reach the control's own map at this offset (WM_NOTIFY -> WM_REFLECT_BASE
// + WM_NOTIFY), as in the framework.
#define WM_REFLECT_BASE 0xBC00
#define CN_COMMAND 0

#define DECLARE_MESSAGE_MAP()                          \
 protected:                                            \
  static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
                                                       \
 public:                                               \
  virtual const AFX_MSGMAP* GetMessageMap() const;     \
                                                       \
 protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                          \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    typedef baseClass TheBaseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, AfxSig_end, nullptr }                                                           \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// Handlers are kept as the bytes of their member pointer (a cast between member pointer
// types would draw -Wcast-function-type); AfxRestorePmsg gives back the very same pointer.
template <class F>
AFX_PMSGW AfxErasePmsg(F fn) {
  static_assert(sizeof(F) == sizeof(AFX_PMSGW));
  AFX_PMSGW erased;
  std::memcpy(&erased, &fn, sizeof fn);
  return erased;
}
template <class F>
F AfxRestorePmsg(AFX_PMSGW erased) {
  static_assert(sizeof(F) == sizeof(AFX_PMSGW));
  F fn;
  std::memcpy(&fn, &erased, sizeof fn);
  return fn;
}
#define AFX_ENTRY_PFN(type, fn) AfxErasePmsg(static_cast<type>(fn))

#define ON_COMMAND(id, memberFxn)      \
  {WM_COMMAND, CN_COMMAND, (WORD)(id), \
   (WORD)(id), AfxSig_vv,  AFX_ENTRY_PFN(void(CWnd::*)(), memberFxn)},
#define ON_CONTROL(code, id, memberFxn)  \
  {WM_COMMAND, (WORD)(code), (WORD)(id), \
   (WORD)(id), AfxSig_vv,    AFX_ENTRY_PFN(void(CWnd::*)(), memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn)      \
  {WM_NOTIFY,  (UINT)(code),    (WORD)(id), \
   (WORD)(id), AfxSig_vNMHDRpl, AFX_ENTRY_PFN(void(CWnd::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_REFLECT(code, memberFxn) \
  {WM_NOTIFY + WM_REFLECT_BASE,            \
   (UINT)(code),                           \
   0,                                      \
   0,                                      \
   AfxSig_vNMHDRpl,                        \
   AFX_ENTRY_PFN(void(CWnd::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
  {WM_NOTIFY + WM_REFLECT_BASE,               \
   (UINT)(code),                              \
   0,                                         \
   0,                                         \
   AfxSig_bNMHDRpl,                           \
   AFX_ENTRY_PFN(BOOL(CWnd::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_CONTROL_REFLECT(code, memberFxn) \
  {WM_COMMAND + WM_REFLECT_BASE,            \
   (WORD)(code),                            \
   0,                                       \
   0,                                       \
   AfxSig_vv,                               \
   AFX_ENTRY_PFN(void(CWnd::*)(), memberFxn)},
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
  {WM_COMMAND + WM_REFLECT_BASE,               \
   (WORD)(code),                               \
   0,                                          \
   0,                                          \
   AfxSig_bv,                                  \
   AFX_ENTRY_PFN(BOOL(CWnd::*)(), memberFxn)},
#define ON_MESSAGE(message, memberFxn) \
  {(UINT)(message),                    \
   0,                                  \
   0,                                  \
   0,                                  \
   AfxSig_lwl,                         \
   AFX_ENTRY_PFN(LRESULT(CWnd::*)(WPARAM, LPARAM), memberFxn)},
#define ON_WM_CLOSE() \
  {WM_CLOSE, 0, 0, 0, AfxSig_vv, AFX_ENTRY_PFN(void(CWnd::*)(), &ThisClass::OnClose)},
#define ON_WM_DESTROY() \
  {WM_DESTROY, 0, 0, 0, AfxSig_vv, AFX_ENTRY_PFN(void(CWnd::*)(), &ThisClass::OnDestroy)},
#define ON_WM_CREATE()      \
  {WM_CREATE, 0,         0, \
   0,         AfxSig_is, AFX_ENTRY_PFN(int(CWnd::*)(LPCREATESTRUCT), &ThisClass::OnCreate)},
#define ON_WM_RBUTTONDOWN() \
  {WM_RBUTTONDOWN,          \
   0,                       \
   0,                       \
   0,                       \
   AfxSig_vwp,              \
   AFX_ENTRY_PFN(void(CWnd::*)(UINT, CPoint), &ThisClass::OnRButtonDown)},
#define ON_WM_RBUTTONUP() \
  {WM_RBUTTONUP,          \
   0,                     \
   0,                     \
   0,                     \
   AfxSig_vwp,            \
   AFX_ENTRY_PFN(void(CWnd::*)(UINT, CPoint), &ThisClass::OnRButtonUp)},
#define ON_WM_SIZE() \
  {WM_SIZE, 0, 0, 0, AfxSig_vwii, AFX_ENTRY_PFN(void(CWnd::*)(UINT, int, int), &ThisClass::OnSize)},
