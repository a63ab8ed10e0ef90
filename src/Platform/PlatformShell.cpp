#include "Platform/PlatformShell.h"

#include <cerrno>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
// A shell puts xdg-open in the background and ends at once, so nothing is left for the
// game to wait for; the address is the shell's argument, never part of its command.
bool OpenWithDesktop(const std::string& address)
{
    const char* argv[] = {"sh", "-c", "xdg-open \"$1\" >/dev/null 2>&1 &", "sh", address.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Platform::WebPageOpener s_opener = nullptr;
} // namespace

namespace Platform
{
bool OpenWebPage(const std::string& address)
{
    if (address.empty())
        return false;
    return s_opener ? s_opener(address) : OpenWithDesktop(address);
}

WebPageOpener SetWebPageOpener(WebPageOpener opener)
{
    WebPageOpener previous = s_opener;
    s_opener = opener;
    return previous;
}
} // namespace Platform
