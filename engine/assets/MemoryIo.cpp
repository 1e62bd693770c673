/*
 * Builds PhysicsFS streams as a table of functions over one shared string. Each stream owns its
 * cursor but not the bytes, so streams can be read and destroyed independently while the string
 * lives.
 */
#include "engine/assets/MemoryIo.h"

#include <physfs.h>

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// Each stream has its own position: PhysicsFS duplicates one for every file it opens.
struct Cursor {
    const std::string* bytes;
    PHYSFS_uint64 at = 0;
};

Cursor& Of(PHYSFS_Io* io) { return *static_cast<Cursor*>(io->opaque); }

PHYSFS_sint64 Read(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length) {
    Cursor& c = Of(io);
    // Seek and Read keep the position within the size, so the subtraction cannot wrap. At 8 of 10
    // bytes, a request for 5 yields 2; at the end it yields 0.
    const PHYSFS_uint64 count = std::min<PHYSFS_uint64>(length, c.bytes->size() - c.at);
    std::memcpy(buffer, c.bytes->data() + c.at, count);
    c.at += count;
    return static_cast<PHYSFS_sint64>(count);
}

PHYSFS_sint64 Write(PHYSFS_Io*, const void*, PHYSFS_uint64) {
    PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
    return -1;
}

int Seek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
    Cursor& c = Of(io);
    // An offset equal to the size is allowed and means the end.
    if (offset > c.bytes->size()) {
        PHYSFS_setErrorCode(PHYSFS_ERR_PAST_EOF);
        return 0;
    }
    c.at = offset;
    return 1;
}

PHYSFS_sint64 Tell(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(Of(io).at); }
PHYSFS_sint64 Length(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(Of(io).bytes->size()); }
int Flush(PHYSFS_Io*) { return 1; }

void Destroy(PHYSFS_Io* io) {
    delete static_cast<Cursor*>(io->opaque);
    delete io;
}

PHYSFS_Io* Make(const std::string* bytes);
// The copy starts at byte 0, not at the source's position.
PHYSFS_Io* Duplicate(PHYSFS_Io* io) { return Make(Of(io).bytes); }

PHYSFS_Io* Make(const std::string* bytes) {
    return new PHYSFS_Io{0, new Cursor{bytes}, Read, Write, Seek, Tell, Length, Duplicate, Flush, Destroy};
}

}  // namespace

PHYSFS_Io* MemoryIo::Open(const std::string& bytes) { return Make(&bytes); }

}  // namespace eng
