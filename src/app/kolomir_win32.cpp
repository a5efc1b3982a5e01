// The program entry: name the application, create the main window and then the info panel (its
// creation reads what the main window's loaded), run the message loop, end.
#include <windows.h>

#include "app/main.h"
#include "base/file.h"
#include "info/info.h"
#include "menu/prefs.h"
#include "menu/sound_player_win32.h"
#include "ui/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace kolomir;
  HoldFileClosings();  // closed once the menu is on the screen
  SetSoundPlayer(&Win32SoundPlayer());
  // What the framework does not catch itself (no memory for a form) is reported, not terminated.
  try {
    ui::Application.Initialize(ui::TApplication::TaskbarButton::kAfterFirstPaint);
    ui::Application.SetTitle("Kolomir");
    ui::Application.CreateForm(frmMain);
    ui::Application.CreateForm(frmInfo);
    ui::Application.Run();
  } catch (...) {
    ui::Application.HandleException(std::current_exception());
  }
  ui::Application.DestroyForms();
  return 0;
}
