/*
 * Runs timers that belong to the thread and not to a window: SetTimer returns an id, and the map
 * leads TimerProc from that id back to its object. A non-zero id is what enabled means, so a
 * failed SetTimer leaves the timer disabled.
 */
#include "ui/timer.h"

#include <map>

#include "ui/application.h"

namespace kolomir::ui {
namespace {

// Thread timers carry only an id; this finds the timer object it belongs to.
std::map<UINT_PTR, TTimer*>& Timers() {
  static std::map<UINT_PTR, TTimer*> timers;
  return timers;
}

}  // namespace

void TTimer::SetInterval(unsigned milliseconds) {
  interval_ = milliseconds;
  if (Enabled()) {
    // The period is fixed when the timer is made, so a running one is remade and its wait starts
    // again.
    Stop();
    SetEnabled(true);
  }
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  if (!enabled) {
    Stop();
    return;
  }
  id_ = SetTimer(nullptr, 0, interval_, TimerProc);
  if (id_) Timers()[id_] = this;
}

void TTimer::Stop() {
  if (!id_) return;
  KillTimer(nullptr, id_);
  Timers().erase(id_);
  id_ = 0;
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  try {
    auto it = Timers().find(id);
    // KillTimer leaves WM_TIMER messages already queued, so the id may be gone by now.
    if (it != Timers().end() && it->second->OnTimer) it->second->OnTimer();
  } catch (...) {
    Application.HandleException(std::current_exception());
  }
}

}  // namespace kolomir::ui
