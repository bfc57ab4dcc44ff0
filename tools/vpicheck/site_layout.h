// How a build names and finds the files of a site. The Windows build: the
// driver VPIKDVTR.DLL, the host's QELPRO.dll and the video library
// rvideo.dll, PE images for 32-bit x86, searched in the host's folder, then
// PATH. The Linux build: libvpikdvtr.so, libqelpro.so and librvideo.so, ELF
// shared objects of the tool's own word size, searched in the host's folder,
// then LD_LIBRARY_PATH.
#pragma once

#include <cstdint>
#include <string>

namespace vpicheck {

enum class BinaryFormat { kPe, kElf };

struct SiteLayout {
  const char* name;  // "windows" or "linux"
  BinaryFormat format;
  const char* driverFile;
  const char* hostFile;
  const char* videoFile;
  const char* searchVariable;  // the environment's search list
  char searchSeparator;
  uint8_t elfClass;  // the ELF class a Linux library must have
};

const SiteLayout& WindowsLayout();
const SiteLayout& LinuxLayout();
// The layout "windows" or "linux"; null for another name.
const SiteLayout* LayoutNamed(const std::string& name);

// The layout of the build the tool belongs to (site_layout_posix.cpp,
// site_layout_win32.cpp); only there can --connect load the video library.
const SiteLayout& PlatformLayout();

}  // namespace vpicheck
