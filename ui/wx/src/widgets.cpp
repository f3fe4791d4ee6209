// The widget of each window class: buttons, statics, edits, combo boxes, the list view, dialogs
// and the web control, at the window's place, in the dialog's font.
#include <wx/artprov.h>
#include <wx/fontenum.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>
#if wxUSE_WEBVIEW
#include <wx/webview.h>
#endif

#include "internal.h"

namespace wxui::detail {
namespace {

// The dialog fonts of the plug-in's templates are "굴림", which is rarely installed here; a
// Korean font that is (fonts-nanum) stands in for it, and the system's font for the rest.
wxString KoreanFace() {
  static const wxString face = [] {
    for (const char* name :
         {"굴림", "Gulim", "NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR"})
      if (wxFontEnumerator::IsValidFacename(wxString::FromUTF8(name)))
        return wxString::FromUTF8(name);
    return wxString();
  }();
  return face;
}

wxPoint PosOf(const RECT& rc) { return wxPoint(rc.left, rc.top); }
wxSize SizeOf(const RECT& rc) {
  return wxSize(std::max<LONG>(rc.right - rc.left, 1), std::max<LONG>(rc.bottom - rc.top, 1));
}

long Border(DWORD style, DWORD exStyle) {
  if (exStyle & WS_EX_CLIENTEDGE) return wxBORDER_SUNKEN;
  if (style & WS_BORDER) return wxBORDER_SIMPLE;
  if (exStyle & WS_EX_STATICEDGE) return wxBORDER_STATIC;
  return wxBORDER_NONE;
}

wxWindow* ParentWidget(HWND hwnd) {
  Mirror* parent = MirrorOf(GetParent(hwnd));
  return parent ? parent->widget : nullptr;
}

// A drop-down's model height is that of its open list; the closed box is one line high.
int ClosedComboHeight(HWND combo) {
  RECT unit{0, 0, 4, 8};
  MapDialogRect(GetParent(combo), &unit);
  return std::max<int>(unit.bottom + 10, 20);
}

wxWindow* MakeTopLevel(HWND hwnd, Kind& kind) {
  const DWORD style = StyleOf(hwnd);
  Mirror* owner = MirrorOf(GetParent(hwnd));
  long flags = 0;
  if (style & WS_CAPTION) flags |= wxCAPTION;
  if (style & WS_SYSMENU) flags |= wxSYSTEM_MENU | wxCLOSE_BOX;
  if (style & WS_MINIMIZEBOX) flags |= wxMINIMIZE_BOX;
  if (style & WS_MAXIMIZEBOX) flags |= wxMAXIMIZE_BOX;
  if (style & WS_THICKFRAME) flags |= wxRESIZE_BORDER;
  const RECT rc = RectOf(hwnd);
  auto* dialog = new wxDialog(owner ? owner->widget : nullptr, wxID_ANY, ToWx(TextOf(hwnd)),
                              PosOf(rc), wxDefaultSize, flags);
  dialog->SetClientSize(SizeOf(rc));
  kind = Kind::TopLevel;
  return dialog;
}

wxWindow* MakeButton(HWND hwnd, wxWindow* parent, Kind& kind) {
  const DWORD style = StyleOf(hwnd);
  const RECT rc = RectOf(hwnd);
  const wxString text = ToWx(TextOf(hwnd));
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
      kind = Kind::CheckBox;
      return new wxCheckBox(parent, wxID_ANY, text, PosOf(rc), SizeOf(rc));
    case BS_3STATE:
    case BS_AUTO3STATE:
      kind = Kind::CheckBox;
      return new wxCheckBox(parent, wxID_ANY, text, PosOf(rc), SizeOf(rc),
                            wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      // The model keeps the groups; wx must not uncheck siblings on its own.
      kind = Kind::Radio;
      return new wxRadioButton(parent, wxID_ANY, text, PosOf(rc), SizeOf(rc), wxRB_SINGLE);
    case BS_GROUPBOX:
      kind = Kind::GroupBox;
      return new wxStaticBox(parent, wxID_ANY, text, PosOf(rc), SizeOf(rc));
    default: {
      kind = Kind::Button;
      auto* button = new wxButton(parent, wxID_ANY, text, PosOf(rc), SizeOf(rc));
      return button;
    }
  }
}

wxWindow* MakeStatic(HWND hwnd, wxWindow* parent, Kind& kind) {
  const DWORD style = StyleOf(hwnd);
  const RECT rc = RectOf(hwnd);
  const DWORD type = style & SS_TYPEMASK;
  if (type == SS_ICON) {
    kind = Kind::Picture;
    wxBitmap icon = wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX, SizeOf(rc));
    return new wxStaticBitmap(parent, wxID_ANY, icon, PosOf(rc), SizeOf(rc));
  }
  long flags = Border(style, GetWindowLongW(hwnd, GWL_EXSTYLE)) | wxST_NO_AUTORESIZE;
  if (type == SS_CENTER) flags |= wxALIGN_CENTRE_HORIZONTAL;
  if (type == SS_RIGHT) flags |= wxALIGN_RIGHT;
  if (style & SS_NOPREFIX) flags |= wxST_ELLIPSIZE_END;
  kind = Kind::Label;
  return new wxStaticText(parent, wxID_ANY, ToWx(TextOf(hwnd)), PosOf(rc), SizeOf(rc), flags);
}

wxWindow* MakeEdit(HWND hwnd, wxWindow* parent, Kind& kind) {
  const DWORD style = StyleOf(hwnd);
  const RECT rc = RectOf(hwnd);
  long flags = Border(style, GetWindowLongW(hwnd, GWL_EXSTYLE));
  if (flags == wxBORDER_STATIC)
    flags = wxBORDER_DEFAULT;  // an entry without a frame looks like a label
  if (style & ES_MULTILINE) flags |= wxTE_MULTILINE | ((style & ES_AUTOHSCROLL) ? wxHSCROLL : 0);
  if (style & ES_READONLY) flags |= wxTE_READONLY;
  if (style & ES_PASSWORD) flags |= wxTE_PASSWORD;
  if ((style & 0x3) == ES_RIGHT) flags |= wxTE_RIGHT;
  if ((style & 0x3) == ES_CENTER) flags |= wxTE_CENTER;
  kind = Kind::Edit;
  return new wxTextCtrl(parent, wxID_ANY, ToWx(TextOf(hwnd)), PosOf(rc), SizeOf(rc), flags);
}

wxWindow* MakeCombo(HWND hwnd, wxWindow* parent, Kind& kind) {
  const DWORD style = StyleOf(hwnd);
  const RECT rc = RectOf(hwnd);
  const wxSize size(SizeOf(rc).x, std::min(SizeOf(rc).y, ClosedComboHeight(hwnd)));
  if ((style & 0x3) == CBS_DROPDOWNLIST) {
    kind = Kind::Choice;
    return new wxChoice(parent, wxID_ANY, PosOf(rc), size);
  }
  kind = Kind::Combo;
  return new wxComboBox(parent, wxID_ANY, ToWx(TextOf(hwnd)), PosOf(rc), size);
}

wxWindow* MakeList(HWND hwnd, wxWindow* parent, Kind& kind) {
  const DWORD style = StyleOf(hwnd);
  const RECT rc = RectOf(hwnd);
  long flags = wxLC_REPORT | Border(style, GetWindowLongW(hwnd, GWL_EXSTYLE));
  if ((flags & wxBORDER_MASK) == wxBORDER_NONE) flags &= ~wxBORDER_MASK;
  if (style & LVS_SINGLESEL) flags |= wxLC_SINGLE_SEL;
  if (style & LVS_NOCOLUMNHEADER) flags |= wxLC_NO_HEADER;
  kind = Kind::List;
  return new wxListCtrl(parent, wxID_ANY, PosOf(rc), SizeOf(rc), flags);
}

wxWindow* MakeWeb(HWND hwnd, wxWindow* parent, Kind& kind) {
#if wxUSE_WEBVIEW
  if (!CurrentOptions().webView || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
    return nullptr;
  const RECT rc = RectOf(hwnd);
  wxWebView* view = wxWebView::New(parent, wxID_ANY, wxWebViewDefaultURLStr, PosOf(rc), SizeOf(rc));
  if (!view) return nullptr;
  kind = Kind::Web;
  // A page that cannot be had is, for the person, no page: the engine's own page in its place
  // (the resolver's or server's words) is replaced by an empty one once the engine has put it
  // there. Cancelled loads, our own empty page among them, are no failure.
  view->Bind(wxEVT_WEBVIEW_ERROR, [view](wxWebViewEvent& event) {
    event.Skip();
    if (event.GetInt() == wxWEBVIEW_NAV_ERR_USER_CANCELLED) return;
    view->CallAfter([view] { view->SetPage("<html><body></body></html>", ""); });
  });
  return view;
#else
  return nullptr;
#endif
}

}  // namespace

wxFont DialogFont(HWND dialog) {
  RECT unit{0, 0, 4, 8};
  const int pixels = MapDialogRect(dialog, &unit) && unit.bottom > 0 ? int(unit.bottom) : 12;
  wxFontInfo info(wxSize(0, pixels));
  const wxString face = KoreanFace();
  if (!face.empty()) info.FaceName(face);
  return wxFont(info);
}

wxWindow* CreateWidget(HWND hwnd, Kind& kind) {
  const DWORD style = StyleOf(hwnd);
  const std::u16string cls = user::ClassName(hwnd);
  if (!(style & WS_CHILD)) return user::IsDialog(hwnd) ? MakeTopLevel(hwnd, kind) : nullptr;
  wxWindow* parent = ParentWidget(hwnd);
  // The list's header is part of the wxListCtrl; windows inside other controls get nothing.
  if (!parent || (MirrorOf(parent) && MirrorOf(parent)->kind != Kind::TopLevel &&
                  MirrorOf(parent)->kind != Kind::Adopted))
    return nullptr;
  wxWindow* widget = nullptr;
  if (cls == u"Button")
    widget = MakeButton(hwnd, parent, kind);
  else if (cls == u"Static")
    widget = MakeStatic(hwnd, parent, kind);
  else if (cls == u"Edit")
    widget = MakeEdit(hwnd, parent, kind);
  else if (cls == u"ComboBox")
    widget = MakeCombo(hwnd, parent, kind);
  else if (cls == u"SysListView32")
    widget = MakeList(hwnd, parent, kind);
  else if (cls == u"Shell Embedding")
    widget = MakeWeb(hwnd, parent, kind);
  if (widget) {
    if (user::IsDialog(GetParent(hwnd))) widget->SetFont(DialogFont(GetParent(hwnd)));
    if (!(style & WS_VISIBLE)) widget->Hide();
    if (style & WS_DISABLED) widget->Disable();
  }
  return widget;
}

}  // namespace wxui::detail
