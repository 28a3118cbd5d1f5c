#pragma once

#include <climits>
#include <string>
#include <unistd.h>

namespace qn::test {

// This host's name, as lock files give it.
inline std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// A work's lock file as another program writes it: user "ann", since 13 12 2026 04:30 UTC.
inline std::string LockFileText(const std::string& host, long pid)
{
    return "user=ann\nhost=" + host + "\npid=" + std::to_string(pid) + "\ntime=2026-12-13T04:30:00Z\n";
}

// True when `lockText` names this process as the holder.
inline bool NamesThisProcess(const std::string& lockText)
{
    return lockText.find("\npid=" + std::to_string(::getpid()) + "\n") != std::string::npos;
}

}  // namespace qn::test
