// Drives the interactive host step by step from inside its own loops: each step waits until
// it is ready, then acts with simulated input and returns at once, since an action may start
// a prompt or a modal dialog that only a later step answers.
#pragma once

#include <wx/uiaction.h>
#include <wx/wx.h>
#undef _T

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui_fixture.h"

namespace guitest {

class Driver {
 public:
  struct Step {
    std::string what;
    std::function<bool()> ready;  // null: ready at once
    std::function<void()> act;
  };

  // `giveUp` runs when a step is not ready in time (the test should then end its session).
  Driver(std::vector<Step> steps, std::function<void()> giveUp)
      : m_steps(std::move(steps)), m_giveUp(std::move(giveUp)) {}
  void Start() { Schedule(); }
  bool finished() const { return m_at == m_steps.size(); }
  // The step that timed out, empty when none did.
  const std::string& failure() const { return m_failure; }

 private:
  // A fresh one-shot timer for every tick: a tick whose action blocks in a nested loop must not
  // keep the next one from firing.
  void Schedule() {
    m_timers.push_back(std::make_unique<wxTimer>());
    wxTimer* timer = m_timers.back().get();
    timer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    timer->StartOnce(60);
  }
  void Tick() {
    if (finished() || !m_failure.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (m_waitingSince == std::chrono::steady_clock::time_point()) m_waitingSince = now;
    const Step& step = m_steps[m_at];
    // The input the last step sent has arrived (or, swallowed by a window that closed or opened
    // on the way, is not coming).
    const bool settled = InputArrived() || now - m_lastAction > std::chrono::seconds(2);
    if (!settled || (step.ready && !step.ready())) {
      if (now - m_waitingSince > std::chrono::seconds(20)) {
        m_failure = step.what;
        m_giveUp();
        return;
      }
      Schedule();
      return;
    }
    std::function<void()> act = step.act;
    ++m_at;
    m_waitingSince = {};
    m_lastAction = now;
    Schedule();
    if (act) act();
  }

  std::vector<Step> m_steps;
  std::function<void()> m_giveUp;
  size_t m_at = 0;
  std::string m_failure;
  std::vector<std::unique_ptr<wxTimer>> m_timers;
  std::chrono::steady_clock::time_point m_waitingSince{}, m_lastAction{};
};

// Simulated input for a driver's steps; each returns at once (the next step waits for it).
inline void MouseClick(wxPoint screen, int button = wxMOUSE_BTN_LEFT) {
  wxUIActionSimulator sim;
  ExpectInput(1, 0);
  sim.MouseMove(screen);
  sim.MouseClick(button);
}
inline void MouseDrag(wxPoint from, wxPoint to) {
  wxUIActionSimulator sim;
  ExpectInput(1, 0);
  sim.MouseMove(from);
  sim.MouseDown();
  sim.MouseMove((from + to) / 2);
  sim.MouseMove(to);
  sim.MouseUp();
}
inline void ClickWidget(wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  MouseClick(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
}
inline void Type(const std::string& text) {
  wxUIActionSimulator sim;
  ExpectInput(0, int(text.size()));
  sim.Text(text.c_str());
}
inline void Key(int code, int modifiers = wxMOD_NONE) {
  wxUIActionSimulator sim;
  ExpectInput(0, 1);
  sim.Char(code, modifiers);
}
inline void Enter() {
  wxUIActionSimulator sim;
  ExpectInput(0, 1);
  sim.Char(WXK_RETURN);
}

}  // namespace guitest
