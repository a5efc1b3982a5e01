#include <windows.h>
// objbase.h and shellapi.h need windows.h first.
#include <objbase.h>
#include <shellapi.h>

#include "app/app_dir.h"
#include "base/file.h"
#include "base/wide.h"
#include "ui/application.h"
#include "ui/launch.h"
#include "ui/system_dll.h"

namespace kolomir {
namespace {

std::function<void(const ShellRequest&)>& ShellHandler() {
  static std::function<void(const ShellRequest&)> handler;
  return handler;
}

// Shell extensions and "explore" may use COM; the shell asks for a single-threaded apartment on
// the calling thread. Done once per thread, before the first shell call; never undone.
void PrepareComForShell() {
  static thread_local bool prepared = false;
  if (prepared) return;
  prepared = true;
  // ole32 is looked up here, on the first launch, rather than loaded with the program.
  static auto* coInitializeEx =
      ui::SystemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
  if (coInitializeEx) coInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
}

// The result is not examined: whatever goes wrong, the shell shows its own message.
void Execute(const ShellRequest& request) {
  PrepareComForShell();
  if (ShellHandler()) return ShellHandler()(request);
  const std::wstring file = Widen(request.file);
  const std::optional<std::wstring> parameters =
      request.parameters ? std::optional(Widen(*request.parameters)) : std::nullopt;
  const std::optional<std::wstring> directory =
      request.directory ? std::optional(Widen(*request.directory)) : std::nullopt;
  static auto* shellExecute =
      ui::SystemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
  if (!shellExecute) return;
  shellExecute(GetDesktopWindow(), Widen(request.verb).c_str(), file.c_str(),
               parameters ? parameters->c_str() : nullptr, directory ? directory->c_str() : nullptr,
               SW_SHOW);
}

}  // namespace

void SetShellHandler(std::function<void(const ShellRequest&)> handler) {
  ShellHandler() = std::move(handler);
}

// A value with arguments ("setup.exe /s") is taken whole as the file name, so it is missing.
void LaunchFile(const std::string& Path) {
  if (FileExists(Path)) {
    Execute({"open", Path, std::string(), ExtractFilePath(Path)});
    return;
  }
  MessageBeep(MB_OK);
  // "Missing file" / "Error", Windows-1250; the box shows them through the wide functions.
  ui::Application.MessageBox("Brak pliku \"" + Path + "\"", "B\xB3\xB9\x64", MB_ICONERROR);
}

void ExploreFolder(const std::string& Folder) {
  Execute({"explore", Folder, std::nullopt, std::nullopt});
}

}  // namespace kolomir
