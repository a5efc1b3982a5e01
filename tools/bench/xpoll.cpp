// kolomir-xpoll: the benchmark's eye and hand on an X display. It acts (starts a program, moves
// the pointer, clicks) and then reads the screen until a region matches a reference capture,
// printing the milliseconds from the action to the match. Both the menu and the bare program are
// timed by it, so "drawn" means the same for both.
//
//   snap OUT                      the whole screen to OUT
//   ref BEFORE AFTER OUT [BMP]    the region where AFTER differs from BEFORE, with AFTER's pixels,
//                                 to OUT (and as a 24-bit BMP); prints "x y w h"
//   run REF TIMEOUT -- CMD...     starts CMD, waits for REF; prints "ms cpu_ms pid"
//   move X Y REF TIMEOUT          warps the pointer, waits for REF; prints ms
//   click X Y REF TIMEOUT         clicks the left button at (X, Y), waits for REF; prints ms
//   wait REF TIMEOUT              waits for REF; prints ms
//   shot REF OUT                  the screen in REF's region now, as a reference, to OUT
// Exit status 1 when the reference is not matched within TIMEOUT milliseconds.
//
// The screen is read again only when the X server reports that something was drawn (the Damage
// extension). A poller that kept reading it would take a CPU from the programs timed and keep
// the X server busy, so that each of their requests to it waited behind a screen read. Without
// the extension the screen is polled.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Capture {
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "kolomir-xpoll: %s\n", message.c_str());
  std::exit(2);
}

Display* Open() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) Fail("cannot open the display");
  return d;
}

Capture Grab(Display* d, int x, int y, int w, int h) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, w, h, AllPlanes, ZPixmap);
  if (!image) Fail("cannot read the screen");
  Capture c{x, y, w, h, std::vector<uint32_t>(size_t(w) * h)};
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      c.pixels[size_t(row) * w + col] = XGetPixel(image, col, row) & 0xFFFFFF;
  XDestroyImage(image);
  return c;
}

Capture GrabScreen(Display* d) {
  Screen* s = DefaultScreenOfDisplay(d);
  return Grab(d, 0, 0, WidthOfScreen(s), HeightOfScreen(s));
}

bool Matches(Display* d, const Capture& ref) {
  XImage* image =
      XGetImage(d, DefaultRootWindow(d), ref.x, ref.y, ref.w, ref.h, AllPlanes, ZPixmap);
  if (!image) return false;
  bool same = true;
  for (int row = 0; row < ref.h && same; ++row)
    for (int col = 0; col < ref.w; ++col)
      if ((XGetPixel(image, col, row) & 0xFFFFFF) != ref.pixels[size_t(row) * ref.w + col]) {
        same = false;
        break;
      }
  XDestroyImage(image);
  return same;
}

void Save(const Capture& c, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  int32_t head[4] = {c.x, c.y, c.w, c.h};
  out.write(reinterpret_cast<const char*>(head), sizeof head);
  out.write(reinterpret_cast<const char*>(c.pixels.data()), c.pixels.size() * 4);
  if (!out) Fail("cannot write " + path);
}

Capture Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  int32_t head[4];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) Fail("cannot read " + path);
  Capture c{head[0], head[1], head[2], head[3], {}};
  c.pixels.resize(size_t(c.w) * c.h);
  if (!in.read(reinterpret_cast<char*>(c.pixels.data()), c.pixels.size() * 4))
    Fail("cannot read " + path);
  return c;
}

void SaveBmp(const Capture& c, const std::string& path) {
  const uint32_t stride = (uint32_t(c.w) * 3 + 3) & ~3u, size = stride * c.h;
  uint8_t head[54] = {'B', 'M'};
  auto put = [&](int at, uint32_t v) { std::memcpy(head + at, &v, 4); };
  put(2, 54 + size);
  put(10, 54);
  put(14, 40);
  put(18, c.w);
  put(22, c.h);
  head[26] = 1;
  head[28] = 24;
  put(34, size);
  std::vector<uint8_t> data(size);
  for (int row = 0; row < c.h; ++row)
    for (int col = 0; col < c.w; ++col) {
      uint32_t p = c.pixels[size_t(c.h - 1 - row) * c.w + col];
      uint8_t* o = &data[row * stride + col * 3];
      o[0] = p & 0xFF, o[1] = (p >> 8) & 0xFF, o[2] = (p >> 16) & 0xFF;
    }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(head), 54);
  out.write(reinterpret_cast<const char*>(data.data()), size);
  if (!out) Fail("cannot write " + path);
}

// The bounding box of the pixels where two screens differ, with the second screen's pixels.
Capture Difference(const Capture& before, const Capture& after) {
  int x0 = after.w, y0 = after.h, x1 = -1, y1 = -1;
  for (int y = 0; y < after.h; ++y)
    for (int x = 0; x < after.w; ++x)
      if (before.pixels[size_t(y) * after.w + x] != after.pixels[size_t(y) * after.w + x]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) Fail("the two screens are the same");
  Capture c{x0, y0, x1 - x0 + 1, y1 - y0 + 1, {}};
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) c.pixels.push_back(after.pixels[size_t(y) * after.w + x]);
  return c;
}

// Whether anything was drawn on the screen since the last Reset, from the Damage extension's
// notifications for the root window (which cover every window on it). libXdamage is loaded when
// present; without it, or without the extension, every wait says "perhaps" and the screen is
// polled.
class DrawingWatch {
 public:
  explicit DrawingWatch(Display* d) : d_(d) {
    void* lib = dlopen("libXdamage.so.1", RTLD_NOW);
    if (!lib) return;
    auto query =
        reinterpret_cast<Bool (*)(Display*, int*, int*)>(dlsym(lib, "XDamageQueryExtension"));
    auto create = reinterpret_cast<XID (*)(Display*, Drawable, int)>(dlsym(lib, "XDamageCreate"));
    subtract_ = reinterpret_cast<void (*)(Display*, XID, XID, XID)>(dlsym(lib, "XDamageSubtract"));
    int errorBase = 0;
    if (!query || !create || !subtract_ || !query(d, &eventBase_, &errorBase)) return;
    constexpr int kReportNonEmpty = 3;  // one notification each time the damage stops being empty
    damage_ = create(d, DefaultRootWindow(d), kReportNonEmpty);
    XSync(d, False);
  }
  bool Active() const { return damage_ != 0; }

  // Forgets what was drawn so far: anything drawn after this is reported by the next wait.
  void Reset() {
    if (Active()) subtract_(d_, damage_, None, None);
  }

  // Returns once something was drawn since the last Reset, or after `ms` milliseconds.
  void Wait(int ms) {
    if (!Active()) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      return;
    }
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    while (true) {
      bool drawn = false;
      while (XPending(d_)) {
        XEvent event;
        XNextEvent(d_, &event);
        drawn |= event.type == eventBase_;  // XDamageNotify is the extension's first event
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (drawn || left <= 0) return;
      pollfd connection{ConnectionNumber(d_), POLLIN, 0};
      poll(&connection, 1, int(left));
    }
  }

 private:
  Display* d_;
  XID damage_ = 0;
  int eventBase_ = 0;
  void (*subtract_)(Display*, XID, XID, XID) = nullptr;
};

// Reads the screen until it matches: at once, then after each drawing (and at least every 20 ms,
// should a notification not come). Past the time-out it says so and ends with 1, first killing
// the program it started (`started`), which nothing else could stop: its number is not printed.
double WaitFor(Display* d, DrawingWatch& watch, const Capture& ref, Clock::time_point start,
               int timeoutMs, pid_t started = 0) {
  while (true) {
    watch.Reset();
    if (Matches(d, ref))
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (Clock::now() - start > std::chrono::milliseconds(timeoutMs)) {
      if (started > 0) kill(-started, SIGKILL);
      std::printf("timeout\n");
      std::exit(1);
    }
    watch.Wait(20);
  }
}

// The CPU time of all the process's threads from the scheduler's nanosecond counts: the clock
// ticks of /proc/PID/stat are 10 ms, a quarter of what a start-up takes.
double SchedulerCpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return -1;
  double ns = 0;
  bool read = false;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
    double onCpu = 0;
    if (in >> onCpu) ns += onCpu, read = true;
  }
  closedir(dir);
  return read ? ns / 1e6 : -1;
}

double CpuMs(pid_t pid) {
  if (double ms = SchedulerCpuMs(pid); ms >= 0) return ms;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 1));
  std::string state;
  long value = 0, utime = 0, stime = 0;
  fields >> state;  // field 3; utime and stime are fields 14 and 15
  for (int i = 4; i <= 15 && fields >> value; ++i) {
    if (i == 14) utime = value;
    if (i == 15) stime = value;
  }
  return double(utime + stime) * 1000 / sysconf(_SC_CLK_TCK);
}

void Click(Display* d, int x, int y) {
  using FakeButton = int (*)(Display*, unsigned, Bool, unsigned long);
  static auto fake = [] {
    void* lib = dlopen("libXtst.so.6", RTLD_NOW);
    if (!lib) Fail("libXtst.so.6 is needed for clicks");
    return reinterpret_cast<FakeButton>(dlsym(lib, "XTestFakeButtonEvent"));
  }();
  XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
  XSync(d, False);
  fake(d, 1, True, 0);
  fake(d, 1, False, 0);
  XSync(d, False);
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGCHLD, SIG_IGN);  // a started program is never waited for
  std::vector<std::string> a(argv + 1, argv + argc);
  auto need = [&](size_t n) {
    if (a.size() < n) Fail("usage: see the comment at the top of xpoll.cpp");
  };
  need(1);
  Display* d = Open();
  DrawingWatch watch(d);  // before any action, so that no drawing it causes goes unreported
  const std::string& cmd = a[0];
  if (cmd == "snap") {
    need(2);
    Save(GrabScreen(d), a[1]);
  } else if (cmd == "ref") {
    need(4);
    Capture diff = Difference(Load(a[1]), Load(a[2]));
    Save(diff, a[3]);
    if (a.size() > 4) SaveBmp(diff, a[4]);
    std::printf("%d %d %d %d\n", diff.x, diff.y, diff.w, diff.h);
  } else if (cmd == "shot") {
    need(3);
    Capture ref = Load(a[1]);
    Save(Grab(d, ref.x, ref.y, ref.w, ref.h), a[2]);
  } else if (cmd == "run") {
    need(5);
    Capture ref = Load(a[1]);
    int timeout = std::atoi(a[2].c_str());
    std::vector<char*> args;
    for (size_t i = 4; i < a.size(); ++i) args.push_back(a[i].data());
    args.push_back(nullptr);
    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      setsid();
      int null = open("/dev/null", O_RDWR);
      for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
      execvp(args[0], args.data());
      _exit(127);
    }
    double ms = WaitFor(d, watch, ref, start, timeout, pid);
    std::printf("%.1f %.1f %d\n", ms, CpuMs(pid), pid);
  } else if (cmd == "move" || cmd == "click") {
    need(5);
    int x = std::atoi(a[1].c_str()), y = std::atoi(a[2].c_str());
    Capture ref = Load(a[3]);
    Clock::time_point start = Clock::now();
    if (cmd == "move") {
      XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
      XSync(d, False);
    } else {
      Click(d, x, y);
    }
    std::printf("%.1f\n", WaitFor(d, watch, ref, start, std::atoi(a[4].c_str())));
  } else if (cmd == "wait") {
    need(3);
    std::printf("%.1f\n", WaitFor(d, watch, Load(a[1]), Clock::now(), std::atoi(a[2].c_str())));
  } else {
    Fail("unknown command " + cmd);
  }
  XCloseDisplay(d);
  return 0;
}
