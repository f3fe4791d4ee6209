// A headless rebar list for tests.
#include "list_fixture.h"

// A popup static window stands in as the list's parent, so no dialog is needed. ASSERT ends setup
// if either window fails.
void ListFixture::SetUp() {
  ASSERT_TRUE(m_parent.CreateEx(0, u"Static", u"", WS_POPUP, RECT{0, 0, 600, 400}, nullptr, 0));
  ASSERT_TRUE(m_list.Create(LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_VISIBLE,
                            RECT{0, 0, 500, 300}, &m_parent, IDC_LIST_REBAR));
  AddRebarColumns(m_list);
}

// The child is destroyed first, then its parent.
void ListFixture::TearDown() {
  m_list.DestroyWindow();
  m_parent.DestroyWindow();
}
