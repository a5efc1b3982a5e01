// kolomir-sampleapp: the program the sample disc runs and installs. A small window titled
// "Przykład: <its own file name>" that tells what it was asked to do (a copy named instaluj*.exe
// pretends to install, any other starts) and the folder it was started in, so a demo shows that
// the menu starts programs in their own folder. Any click or key closes it.
#include <windows.h>

#include <string>

namespace {

std::wstring g_text;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
      InflateRect(&client, -12, -12);
      SetBkMode(dc, TRANSPARENT);
      DrawTextW(dc, g_text.c_str(), -1, &client, DT_WORDBREAK);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::wstring OwnFileName() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring full = path;
  return full.substr(full.find_last_of(L"\\/") + 1);
}

// What a copy of this program was asked to do, told by its own name.
std::wstring Task(const std::wstring& name, const std::wstring& folder) {
  std::wstring lower = name;
  CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
  if (lower.rfind(L"instaluj", 0) == 0) {
    const std::wstring product = folder.substr(folder.find_last_of(L"\\/") + 1);
    return L"Poproszono o instalację: " + product +
           L"\n\nTo tylko pokaz: instalator z płyty demonstracyjnej niczego nie kopiuje."
           L"\nZainstalowano (na niby) do C:\\Program Files\\Bitownik\\" +
           product + L".";
  }
  return L"Poproszono o uruchomienie: " + name +
         L"\n\nProgram przykładowy z płyty "
         L"demonstracyjnej.";
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  g_text = Task(OwnFileName(), folder) + L"\n\nFolder roboczy:\n" + std::wstring(folder) +
           L"\n\nKliknij, aby zamknąć.";
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"KolomirSampleApp";
  RegisterClassW(&wc);
  const std::wstring title = L"Przykład: " + OwnFileName();
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 560, 60, 420,
                              280, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, show);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
