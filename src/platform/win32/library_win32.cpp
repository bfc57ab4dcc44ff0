/*
 * Implements the library and thread calls on Win32: libraries open by file name, symbols resolve
 * by name, a failed open stores GetLastError's code, and thread ids come from the system.
 */
#include <windows.h>

#include "platform/platform.h"

namespace vpi::platform {

LibraryHandle OpenLibrary(const char* fileName, uint32_t* systemError) {
  HMODULE module = LoadLibraryA(fileName);
  if (module == nullptr && systemError != nullptr) *systemError = GetLastError();
  return reinterpret_cast<LibraryHandle>(module);
}

void* LibrarySymbol(LibraryHandle library, const char* name) {
  FARPROC proc = GetProcAddress(static_cast<HMODULE>(library), name);
  return reinterpret_cast<void*>(proc);
}

uint32_t CurrentThreadId() {
  return GetCurrentThreadId();
}

}  // namespace vpi::platform
