// TTimer: calls OnTimer every Interval milliseconds while enabled, through the message queue.
#pragma once

#include <windows.h>

#include <functional>

namespace kolomir::ui {

class TTimer {
 public:
  TTimer() = default;
  ~TTimer() { Stop(); }
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  std::function<void()> OnTimer;
  void SetInterval(unsigned milliseconds);
  unsigned Interval() const { return interval_; }
  void SetEnabled(bool enabled);
  bool Enabled() const { return id_ != 0; }

 private:
  void Stop();
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
  unsigned interval_ = 1000;
  UINT_PTR id_ = 0;
};

}  // namespace kolomir::ui
