#pragma once

// Real file-system faults for tests that run as root, as CI does: root ignores permission
// bits and rarely fills a disk, so these helpers take those powers away for a while.

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quorvane::testing_support {

// While it lives, the calling thread is held to permission bits like any user: root's
// capabilities to override them are dropped from the effective set and restored at the
// end. Capabilities are per thread, and the tests that use this run on one thread.
class PermissionBitsApply {
public:
    PermissionBitsApply() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~PermissionBitsApply() {
        if (changed_) ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

// A tmpfs of `bytes` mounted on `folder`, in a mount namespace of this process's own, so
// the mount is invisible to the rest of the machine and ends with the process even if a
// test crashes. Needs the right to mount (root); `error()` says why it could not.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, size_t bytes) : folder_(folder) {
        static const int privateNamespace = MakePrivateNamespace();
        if (privateNamespace != 0) {
            error_ = std::string("cannot make a private mount namespace: ") + std::strerror(privateNamespace);
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            error_ = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const std::string& error() const { return error_; }

private:
    static int MakePrivateNamespace() {
        if (::unshare(CLONE_NEWNS) != 0) return errno;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
        return 0;
    }

    std::string folder_;
    std::string error_;
    bool mounted_ = false;
};

}  // namespace quorvane::testing_support
