// Windows tests: find the message boxes a process shows, read them and press OK.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kolomir::test {

struct BoxInfo {
  std::wstring text;
  std::wstring caption;
  bool hasIcon = false;
  bool errorIcon = false;  // known for boxes of this process only
};

// Visible dialog boxes (class "#32770") of the process.
std::vector<HWND> FindBoxes(DWORD processId);
BoxInfo ReadBox(HWND box);
void PressOk(HWND box);

// From a thread of its own, presses OK on every box of the process and records each one in order.
class BoxWatcher {
 public:
  explicit BoxWatcher(DWORD processId = GetCurrentProcessId());
  ~BoxWatcher();
  std::vector<BoxInfo> Boxes() const;
  // Waits until at least `count` boxes were answered (or the timeout passes).
  bool WaitFor(size_t count, DWORD timeoutMs = 10000) const;

 private:
  void Watch();
  DWORD processId_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<BoxInfo> boxes_;
  std::thread thread_;
};

}  // namespace kolomir::test
