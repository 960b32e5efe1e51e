// Helpers of the Windows tests that make windows: the process's application object on
// the Win32 backend, the message pump, and window classes. Without a display Wine makes
// no windows; the tests that need them skip.
#pragma once

#include <string>

#include "platform/win32/Win32.h"

namespace testsupport {

// Initialises the process's application object once, with the Win32 desktop backend;
// `program` is the test program's name for its command line. Later calls do nothing.
void InitializeDesktopApplication(const char* program);

// Whether a plain window can be made (Wine makes none without a display).
bool WineMakesWindows();

// Handles the messages that are waiting, without blocking.
void Pump();

// The DPI the windows of the test program are expected to have: 96, unless the
// environment variable TARVEL_TEST_DPI names another (Win32DpiTest sets it for the
// programs it starts at another DPI).
UINT TestDpi();

// The window class name of `window`.
std::string ClassOf(HWND window);

}  // namespace testsupport
