#pragma once
// Handing things over to the desktop: web pages open in the user's default browser.

#include <string>

namespace Platform
{
// Opens the address (UTF-8) in the default browser through xdg-open, without waiting for
// the browser. False when the opener could not be started or the address is empty.
bool OpenWebPage(const std::string& address);

// What OpenWebPage runs; tests put a recorder here so that no browser starts.
using WebPageOpener = bool (*)(const std::string& address);
// Replaces the opener (null restores the desktop's) and returns the one it replaced.
WebPageOpener SetWebPageOpener(WebPageOpener opener);
} // namespace Platform
