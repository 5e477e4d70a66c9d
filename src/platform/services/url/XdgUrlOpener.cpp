#include "platform/services/url/XdgUrlOpener.h"

#include "platform/engine/Debug.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace services {

bool XdgUrlOpener::Open(const std::string& url)
{
    // A leading dash would read as an option of xdg-open.
    if (url.empty() || url.front() == '-') {
        engine::Debug::LogWarning("[OpenURL] Refusing to open '" + url + "'");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::Debug::LogWarning("[OpenURL] xdg-open is not available to open " + url);
        return false;
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        engine::Debug::LogWarning("[OpenURL] No application opened " + url);
        return false;
    }
    return true;
}

}
