#pragma once
#include <string>

struct PHYSFS_Io;

namespace eng {

// A read-only PhysicsFS stream over bytes held elsewhere, to mount an archive already in
// memory. PhysicsFS's own memory stream is never freed by its unmount; this one is freed by
// the unmount, or by its destroy() after a mount that failed.
class MemoryIo {
public:
    // The bytes must outlive the mount.
    static PHYSFS_Io* Open(const std::string& bytes);
};

}  // namespace eng
