// Window classes whose windows leave every message to the default procedure.
#include "plain_class.h"

#include <set>
#include <string>

namespace {

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

LPCWSTR AfxRegisterPlainClass(LPCWSTR name) {
  static std::set<std::u16string> registered;
  if (registered.insert(name).second) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.lpszClassName = name;
    ::RegisterClassW(&wc);
  }
  return name;
}
