// Stands in for a web browser in the Windows desktop test: appends the
// address it is given (its first argument) to the file its second names,
// and ends. A window program, as browsers are, so that the shell does not
// wait for it to take input.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 3) return 2;
  FILE* log = _wfopen(arguments[2], L"a");
  if (log == nullptr) return 1;
  const bool written = std::fwprintf(log, L"%ls\n", arguments[1]) > 0;
  return std::fclose(log) == 0 && written ? 0 : 1;
}
