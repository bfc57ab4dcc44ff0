// The layout of this build: the Linux one.
#include "vpicheck/site_layout.h"

namespace vpicheck {

const SiteLayout& PlatformLayout() {
  return LinuxLayout();
}

}  // namespace vpicheck
