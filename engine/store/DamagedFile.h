#pragma once
#include <filesystem>

namespace eng {

// Moves a damaged save file, and its -wal and -shm companions, to
// "<file>.damaged-YYYYMMDD-HHMMSS" (with "-2", "-3"... when that name is taken) beside it.
// Nothing is deleted or overwritten. Returns the new name, or empty when the file could not
// be moved.
std::filesystem::path SetAsideDamaged(const std::filesystem::path& file);

// True for an empty file or one that starts as an SQLite database does: only such a file
// can be a save, damaged or not.
bool CouldBeDatabase(const std::filesystem::path& file);

// False for a database whose header asks for a newer file format than SQLite writes: it
// opens and reads, but every write is refused.
bool HasWritableFormat(const std::filesystem::path& file);

}  // namespace eng
