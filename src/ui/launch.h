// Handing files and folders of the disc to the shell: LaunchFile opens an existing file with the
// "open" verb in the file's own folder and reports a missing one (a beep, then a Polish message
// box); ExploreFolder shows a folder in the file browser without any check. Nothing is reported
// back to the caller.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kolomir {

// Full paths, Windows-1250.
void LaunchFile(const std::string& Path);
void ExploreFolder(const std::string& Folder);

// What is handed to the shell (absent parameters or directory differ from empty ones).
struct ShellRequest {
  std::string verb;
  std::string file;
  std::optional<std::string> parameters;
  std::optional<std::string> directory;
};
// Replaces the shell for tests that must not start anything; an empty handler restores it.
void SetShellHandler(std::function<void(const ShellRequest&)> handler);

}  // namespace kolomir
