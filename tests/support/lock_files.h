#pragma once

#include "model/work_lock.h"

#include <string>
#include <unistd.h>

namespace qn::test {

// Another program of this machine, process `pid` of user "ann", holding a work since
// 2026-12-13 04:30 UTC. Write it with LockFileText.
inline WorkLockHolder OtherProgram(long pid)
{
    WorkLockHolder holder = ThisProcessAsHolder();
    holder.user = "ann";
    holder.pid = pid;
    holder.since = 1797136200;
    return holder;
}

// True when `lockText` names this process as the holder.
inline bool NamesThisProcess(const std::string& lockText)
{
    return lockText.find("\npid=" + std::to_string(::getpid()) + "\n") != std::string::npos;
}

}  // namespace qn::test
