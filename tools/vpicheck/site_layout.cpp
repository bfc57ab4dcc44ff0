/*
 * Defines the Windows and Linux site layouts as function-local statics and looks one up by name,
 * so every caller shares the same two objects and the pointers from LayoutNamed stay valid.
 */
#include "vpicheck/site_layout.h"

#include "vpicheck/elf_file.h"

namespace vpicheck {

const SiteLayout& WindowsLayout() {
  static const SiteLayout layout{
      "windows", BinaryFormat::kPe, "VPIKDVTR.DLL", "QELPRO.dll", "rvideo.dll", "PATH", ';', 0};
  return layout;
}

const SiteLayout& LinuxLayout() {
  static const SiteLayout layout{"linux",
                                 BinaryFormat::kElf,
                                 "libvpikdvtr.so",
                                 "libqelpro.so",
                                 "librvideo.so",
                                 "LD_LIBRARY_PATH",
                                 ':',
                                 sizeof(void*) == 8 ? kElfClass64 : kElfClass32};
  return layout;
}

const SiteLayout* LayoutNamed(const std::string& name) {
  // Matching against each layout's own name keeps the accepted spellings equal to the layouts'
  // names.
  if (name == WindowsLayout().name) return &WindowsLayout();
  if (name == LinuxLayout().name) return &LinuxLayout();
  return nullptr;
}

}  // namespace vpicheck
