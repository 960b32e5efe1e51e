// Sizes on screens of any pixel density. The launcher is aware of each monitor's DPI
// (its manifest says so), so Windows draws its windows unscaled: a window lays itself
// out from sizes given at 96 DPI, scaled to the DPI of the monitor it is on. Functions
// that not every Windows version has are looked up when first needed.
#pragma once

#include "platform/win32/Win32.h"

namespace ui::win32 {

// The DPI that sizes given in pixels are meant for.
constexpr UINT DesignDpi = 96;

// The DPI of `window`: its monitor's (GetDpiForWindow, Windows 10 1607 and later), else
// the system's (the screen's LOGPIXELSX), else 96.
UINT WindowDpi(HWND window);

// `value`, pixels at 96 DPI, at `dpi`, rounded to the nearest pixel.
int ScaleForDpi(int value, UINT dpi);

// The size of a window of `style` whose client area is `width` x `height` at `dpi`:
// its frame as drawn at that DPI (AdjustWindowRectExForDpi, else AdjustWindowRectEx).
SIZE WindowSizeForClient(int width, int height, DWORD style, UINT dpi);

}  // namespace ui::win32
