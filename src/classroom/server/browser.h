// Opens an address in the desktop's default browser (xdg-open), without
// waiting for it.
#pragma once

#include <string>

namespace classroom::server {

// false when xdg-open could not be started.
bool openInBrowser(const std::string& url);

}  // namespace classroom::server
