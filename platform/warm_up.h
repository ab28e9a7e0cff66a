#pragma once
// Start-up work of the desktop's services that need not wait for the display:
// reading the font configuration, and the MIME and default-application data
// that decide whether the links look like links. It runs on a worker thread
// from the top of main, while the toolkit connects to the display, and each
// part is waited for where it is first needed. Windows answers the font list
// and the registry at once: there is nothing to read ahead.
namespace octaro::platform {

#ifdef _WIN32
inline void StartWarmUp() {}
inline void AwaitFonts() {}
#else
void StartWarmUp();

// Before the first window is built (its texts need the fonts).
void AwaitFonts();

// Before the first look-up of a registered program; at once when no warm-up
// was started (tests).
void AwaitDesktopData();
#endif

}  // namespace octaro::platform
