// The USER model: windows and controls behind HWND, messages, the dialog manager, message boxes.
//
// Every window is an object of the model (platform/win32/src/user_*.cpp); a window backend
// (user_backend.h) mirrors it on a real screen or nowhere. The names, values and struct layouts
// are the platform's; the non-W names are inline functions rather than macros, so MFC's
// members of the same names (CWnd::SendMessage ...) need no renaming.
//
//   HWND h = CreateWindowExW(0, u"Edit", u"", WS_CHILD, 0, 0, 80, 20, parent, (HMENU)1012, 0, 0);
//   SetWindowTextW(h, u"3.5");
#pragma once

#include "windef.h"

// --- Messages ------------------------------------------------------------------------------
#define WM_NULL 0x0000
// Message codes are plain UINT values carried by SendMessageW, PostMessageW and MSG.message; they
// are not bit flags, so compare them with == rather than masking.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLOSE 0x0010
#define WM_SHOWWINDOW 0x0018
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NOTIFY 0x004E
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_GETDLGCODE 0x0087
// WM_KEYFIRST and WM_KEYLAST bound 0x0100 through 0x0109, a range that also holds codes not named
// here; passed as PeekMessageW's filterMin and filterMax they select the keyboard messages as one
// block.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_KEYLAST 0x0109
// WM_MOUSEFIRST equals WM_MOUSEMOVE and WM_MOUSELAST is 0x020E, so the mouse range likewise spans
// more codes than the five named here.
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MOUSELAST 0x020E
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
// Codes from WM_USER up are free for a window class's own messages, and the DM_ pair below starts
// there: DM_GETDEFID is 0x0400 and DM_SETDEFID 0x0401. WM_APP starts a higher block.
#define WM_USER 0x0400
#define WM_APP 0x8000

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// VK_TAB, VK_RETURN and VK_ESCAPE have the same values as the ASCII tab, carriage return and
// escape characters.
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_TAB 0x09

// SC_ values arrive in WM_SYSCOMMAND's wParam.
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

// SIZE_ values arrive in WM_SIZE's wParam and are a number, not flags.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// Each DLGC_ value is a distinct single bit, so a WM_GETDLGCODE answer can combine them:
// DLGC_WANTARROWS | DLGC_WANTCHARS is 0x0081, and one flag is tested by masking with it.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// --- Window styles -------------------------------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
// Styles are 32-bit flags. WS_OVERLAPPED is 0, so it cannot be tested as a bit: an overlapped
// window is one with neither WS_POPUP nor WS_CHILD set.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// WS_CAPTION is the two bits of WS_BORDER (0x00800000) and WS_DLGFRAME (0x00400000); style &
// WS_CAPTION is nonzero when either is set, so a full caption is tested with (style & WS_CAPTION)
// == WS_CAPTION.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// WS_GROUP and WS_MINIMIZEBOX are the same bit, 0x00020000, as are WS_TABSTOP and WS_MAXIMIZEBOX,
// 0x00010000; a style value alone cannot say which is meant, only the kind of window it belongs to
// can.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// Worked out, WS_OVERLAPPEDWINDOW is 0x00C00000 | 0x00080000 | 0x00040000 | 0x00020000 |
// 0x00010000 = 0x00CF0000, and WS_POPUPWINDOW below is 0x80000000 | 0x00800000 | 0x00080000 =
// 0x80880000.
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

// Extended styles are a separate word, passed as CreateWindowExW's exStyle and read with
// GWL_EXSTYLE, so WS_EX_CONTROLPARENT sharing 0x00010000 with WS_TABSTOP is no clash.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L

// DS_ styles occupy the low 16 bits of a dialog's style; DS_SHELLFONT is DS_SETFONT | DS_FIXEDSYS
// = 0x0048.
#define DS_ABSALIGN 0x0001L
#define DS_SYSMODAL 0x0002L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x0020L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_NOIDLEMSG 0x0100L
#define DS_SETFOREGROUND 0x0200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// --- Buttons -------------------------------------------------------------------------------
#define BS_PUSHBUTTON 0x00000000L
// The low four bits (BS_TYPEMASK) hold one button type as a number, not as flags: BS_3STATE (5)
// shares bits with BS_RADIOBUTTON (4) and BS_DEFPUSHBUTTON (1), so the type is read as style &
// BS_TYPEMASK and compared, e.g. 0x00004009 gives 9, BS_AUTORADIOBUTTON.
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
// The flags from BS_LEFTTEXT up lie above BS_TYPEMASK and combine freely with a type; BS_CENTER
// (0x300) and BS_VCENTER (0xC00) each span two bits, so they are tested with == after masking by
// their own value.
#define BS_LEFTTEXT 0x00000020L
#define BS_ICON 0x00000040L
#define BS_CENTER 0x00000300L
#define BS_VCENTER 0x00000C00L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
// On the platform, BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE are what BM_SETCHECK and
// CheckDlgButton take and what BM_GETCHECK and IsDlgButtonChecked return; BST_FOCUS is a further
// bit of BM_GETSTATE's result.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_FOCUS 0x0008
// Notification codes reuse small numbers across control kinds: BN_CLICKED and STN_CLICKED are both
// 0 and CBN_SELCHANGE is 1, so a handler must know which control sent a code before reading it.
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5

// --- Edits ---------------------------------------------------------------------------------
#define ES_LEFT 0x0000L
// ES_LEFT is 0, the absence of ES_CENTER and ES_RIGHT, so alignment is read as style & (ES_CENTER
// | ES_RIGHT). The same low bits mean other things under BS_, SS_ and CBS_, so a style is read
// only against its window's class.
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
// EM_SETLIMITTEXT is the same code as EM_LIMITTEXT, 0x00C5, so a switch over edit messages can
// list only one of them.
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5
// EN_ codes go in steps of 0x0100, well apart from the small BN_ and CBN_ codes.
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400

// --- Statics -------------------------------------------------------------------------------
#define SS_LEFT 0x00000000L
// The low five bits (SS_TYPEMASK) hold one static type as a number: SS_LEFTNOWORDWRAP (0xC)
// contains the bit of SS_BLACKRECT (0x4), so the type is compared as style & SS_TYPEMASK rather
// than tested bit by bit.
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_SUNKEN 0x00001000L
#define STN_CLICKED 0

// --- Combo boxes ---------------------------------------------------------------------------
#define CBS_SIMPLE 0x0001L
// The low two bits name the combo box kind: CBS_DROPDOWNLIST (3) is both other bits together, so
// it is checked with (style & 3) == CBS_DROPDOWNLIST.
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L

#define CB_LIMITTEXT 0x0141
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_OKAY 0
// CB_ERR and CB_ERRSPACE are negative while CB_OKAY is 0, so results of CB_ messages are read as
// signed values.
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// --- ShowWindow, SetWindowPos, window longs -------------------------------------------------
#define SW_HIDE 0
// SW_ values are commands for ShowWindow, not flags; SW_NORMAL and SW_MAXIMIZE are other names for
// SW_SHOWNORMAL and SW_SHOWMAXIMIZED.
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SWP_ values are single bits that SetWindowPos's flags combine, e.g. SWP_NOSIZE | SWP_NOZORDER =
// 0x0005 for a move alone.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
// These are fixed HWND values for SetWindowPos's insertAfter, not real windows; HWND_TOP is the
// null HWND, so passing 0 there means HWND_TOP.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

// GWLP_ and GWL_ indices are negative and name built-in fields, GWLP_ID and GWL_ID being the same
// index, -12; the DWLP_ indices are non-negative offsets 0, 8 and 16, room for one 8-byte value
// each.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16

// --- Message boxes and dialog results -------------------------------------------------------
#define MB_OK 0x00000000L
// The low four bits (MB_TYPEMASK) choose the button set as a number and the next four the icon,
// also a number (MB_ICONEXCLAMATION, 0x30, holds both other icon bits): MB_YESNO | MB_ICONQUESTION
// is 0x24, and 0x24 & MB_TYPEMASK gives 4, MB_YESNO.
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_APPLMODAL 0x00000000L
#define MB_TASKMODAL 0x00002000L

// MessageBoxW returns one of these for the button chosen; a dialog's result is whatever was given
// to EndDialog, often one of these.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// PM_ values are PeekMessageW's removeFlags: with PM_NOREMOVE a message is looked at and stays
// queued.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// --- Types ---------------------------------------------------------------------------------
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// DLGPROC takes the same arguments as WNDPROC but returns INT_PTR.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// MSG is what PeekMessageW fills and TranslateMessage, DispatchMessageW and IsDialogMessageW take;
// its layout is the platform's.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

// The fields run cy, cx, y, x, the reverse of CreateWindowExW's x, y, width, height; since the
// layout is the platform's, this order must stay as it is.
struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTW CREATESTRUCT;
typedef CREATESTRUCTW* LPCREATESTRUCTW;
typedef CREATESTRUCTW* LPCREATESTRUCT;

// WNDCLASSW describes a class for RegisterClassW; lpszClassName is the name later given as
// CreateWindowExW's className.
struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HANDLE hCursor;
  HANDLE hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};
typedef WNDCLASSW WNDCLASS;
typedef WORD ATOM;

// NMHDR heads the data that WM_NOTIFY carries: hwndFrom and idFrom name the sending control, code
// says what happened.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
typedef NMHDR* LPNMHDR;

// --- Windows -------------------------------------------------------------------------------
ATOM RegisterClassW(const WNDCLASSW* wc);
// For a WS_CHILD window, menuOrId carries the control id cast to HMENU, as (HMENU)1012 in the
// example above; GetDlgItem and GetDlgCtrlID work with that id.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT cmd);
// GW_ values are GetWindow's cmd.
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
int GetClassNameW(HWND hwnd, LPWSTR buffer, int size);

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
// The cast to LONG drops whatever LONG cannot hold, so pointer-sized values such as GWLP_WNDPROC
// and GWLP_USERDATA go through GetWindowLongPtrW and SetWindowLongPtrW instead; styles and ids
// fit.
inline LONG GetWindowLongW(HWND hwnd, int index) { return (LONG)GetWindowLongPtrW(hwnd, index); }
inline LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  return (LONG)SetWindowLongPtrW(hwnd, index, value);
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size);
int GetWindowTextLengthW(HWND hwnd);

BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetDesktopWindow();

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);

// --- Dialogs -------------------------------------------------------------------------------
// Templates are ours, compiled from resource scripts (user_templates.h), not the binary form.
struct DialogTemplate;
// The Indirect forms take a compiled DialogTemplate; the CreateDialog forms return the dialog's
// HWND, the DialogBox forms run it modally and return the value passed to EndDialog.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent,
                                DLGPROC proc, LPARAM initParam);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent,
                                DLGPROC proc, LPARAM initParam);
// templateName may be a string or a number made with MAKEINTRESOURCEW.
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM initParam);
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcW(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// MAKEINTRESOURCEW keeps only the low 16 bits of an id and stores them as a pointer value:
// MAKEINTRESOURCEW(101) is the pointer 0x65, and 0x12345 would become 0x2345. IS_INTRESOURCE is
// true when a pointer's value is below 0x10000, which tells such ids from string addresses, taken
// to lie above.
#define MAKEINTRESOURCEW(i) ((LPWSTR)(ULONG_PTR)((WORD)(i)))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
BOOL MessageBeep(UINT type);

// A module's instance handle is its load address, as on the platform.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);

// --- The non-W names -------------------------------------------------------------------------
inline LRESULT SendMessage(HWND h, UINT m, WPARAM w, LPARAM l) { return SendMessageW(h, m, w, l); }
// Each forwarder passes its arguments unchanged. Being functions, not macros, they are hidden
// inside a class by a member of the same name, and the global one stays reachable there as
// ::SendMessage and so on.
inline BOOL PostMessage(HWND h, UINT m, WPARAM w, LPARAM l) { return PostMessageW(h, m, w, l); }
inline LRESULT DefWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProcW(h, m, w, l);
}
inline LRESULT CallWindowProc(WNDPROC p, HWND h, UINT m, WPARAM w, LPARAM l) {
  return CallWindowProcW(p, h, m, w, l);
}
inline BOOL SetWindowText(HWND h, LPCWSTR t) { return SetWindowTextW(h, t); }
inline int GetWindowText(HWND h, LPWSTR b, int n) { return GetWindowTextW(h, b, n); }
inline int GetWindowTextLength(HWND h) { return GetWindowTextLengthW(h); }
inline int MessageBox(HWND o, LPCWSTR t, LPCWSTR c, UINT type) {
  return MessageBoxW(o, t, c, type);
}
inline LONG_PTR GetWindowLongPtr(HWND h, int i) { return GetWindowLongPtrW(h, i); }
inline LONG_PTR SetWindowLongPtr(HWND h, int i, LONG_PTR v) { return SetWindowLongPtrW(h, i, v); }
inline BOOL IsDialogMessage(HWND d, LPMSG m) { return IsDialogMessageW(d, m); }
inline LRESULT DispatchMessage(const MSG* m) { return DispatchMessageW(m); }
inline BOOL PeekMessage(LPMSG m, HWND h, UINT a, UINT b, UINT r) {
  return PeekMessageW(m, h, a, b, r);
}
inline LRESULT SendDlgItemMessage(HWND d, int i, UINT m, WPARAM w, LPARAM l) {
  return SendDlgItemMessageW(d, i, m, w, l);
}
inline HMODULE GetModuleHandle(LPCWSTR n) { return GetModuleHandleW(n); }
