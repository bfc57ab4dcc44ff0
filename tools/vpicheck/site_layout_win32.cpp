// The layout of this build: the Windows one.
#include "vpicheck/site_layout.h"

namespace vpicheck {

const SiteLayout& PlatformLayout() {
  return WindowsLayout();
}

}  // namespace vpicheck
