// The result log as a window backend sees it during a recognition pass: every line the pass
// writes shows in edit 1031 at once, one line at a time, as the pass writes it.
#include <string>
#include <vector>

#include "recognition_fixture.h"
#include "user_backend.h"

namespace {

using Lines = std::vector<std::u16string>;

// Reads the edit's text each time the model tells it changed; everything else goes on to
// the backend that was current.
class WatchingBackend : public user::Backend {
 public:
  WatchingBackend(user::Backend& inner, HWND watched) : m_inner(inner), m_watched(watched) {}
  void WindowCreated(HWND hwnd) override { m_inner.WindowCreated(hwnd); }
  void WindowDestroyed(HWND hwnd) override { m_inner.WindowDestroyed(hwnd); }
  void WindowChanged(HWND hwnd, const user::ChangeInfo& change) override {
    m_inner.WindowChanged(hwnd, change);
    if (hwnd != m_watched || change.what != user::Change::Text) return;
    std::u16string text(size_t(GetWindowTextLengthW(hwnd)), u'\0');
    GetWindowTextW(hwnd, text.data(), int(text.size()) + 1);
    m_seen.push_back(text);
  }
  void RunModalLoop(HWND dialog) override { m_inner.RunModalLoop(dialog); }
  int ShowMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption,
                     UINT type) override {
    return m_inner.ShowMessageBox(owner, text, caption, type);
  }
  std::optional<std::u16string> ChooseFile(const user::FileDialogRequest& request) override {
    return m_inner.ChooseFile(request);
  }
  const std::vector<std::u16string>& Seen() const { return m_seen; }

 private:
  user::Backend& m_inner;
  HWND m_watched;
  std::vector<std::u16string> m_seen;
};

class LogTest : public RecognitionFixture {};

TEST_F(LogTest, TheBackendSeesEachLineAsThePassWritesIt) {
  using Leader = std::vector<std::u16string>;
  m_pDrawing->Bubble(0, 0, {u"A1"}, Leader{u"H13", u"L=1,250", u"N=12"});
  m_pDrawing->Bubble(0, 100, {u"C1"}, nullptr);                     // no leader line
  m_pDrawing->Bubble(0, 150, {u"E1"}, Leader{u"L=2.000", u"N=4"});  // no diameter
  m_pDrawing->Bubble(0, 200, {u"F1"}, Leader{u"D13", u"L=1e300", u"N=2"});
  const Lines expected = {
      u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
      u"객체 인식 오류 (일반) : ,,,",
      u"객체 인식 오류 (일반) : E1,,2.000000,4",
      u"객체 인식 오류 (일반) : F1,D13,10000000000000000525047602552,2",
  };

  HWND edit = m_pDlg->GetDlgItem(IDC_EDIT_RESULT)->m_hWnd;
  user::Backend& previous = user::CurrentBackend();
  WatchingBackend watching(previous, edit);
  user::SetBackend(&watching);
  AddAll();
  user::SetBackend(&previous);

  ASSERT_EQ(LogLines(), expected);
  // One change per line, each the text before it and that line.
  const std::vector<std::u16string>& seen = watching.Seen();
  ASSERT_EQ(seen.size(), expected.size());
  std::u16string before = u"수행결과 메세지\r\n";
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i], before + expected[i] + u"\r\n");
    before = seen[i];
  }
  EXPECT_EQ(before, m_pDlg->m_strResult.Str());
}

}  // namespace
