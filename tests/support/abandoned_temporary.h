#pragma once

// Names of the atomic writer's temporaries as other processes on this machine leave
// them, for tests of their removal.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "storage/temporary_files.h"

extern char** environ;

namespace quorvane::testing_support {

// The number of a process that has ended (and been reaped), as a killed writer's is.
inline pid_t EndedProcessId() {
    pid_t child = 0;
    char program[] = "/bin/true";
    char* arguments[] = {program, nullptr};
    if (::posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0) return 0;
    ::waitpid(child, nullptr, 0);
    return child;
}

// A temporary's name as the writer of process `pid` on this machine makes them.
inline std::string TemporaryNameOf(pid_t pid, const std::string& random = "a1B2c3") {
    std::string name = TemporaryNameTemplate();
    const size_t number = name.find('-') + 1;
    name.replace(number, name.find('@') - number, std::to_string(pid));
    return name.replace(name.rfind("XXXXXX"), 6, random);
}

}  // namespace quorvane::testing_support
