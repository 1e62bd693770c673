#pragma once
// Another program holding a save file in an exclusive transaction: while it holds, the
// store's writes to that file are refused.
#include <sqlite3.h>

#include <filesystem>

class SaveFileHolder {
public:
    explicit SaveFileHolder(const std::filesystem::path& file, const char* lock = "BEGIN EXCLUSIVE") {
        if (sqlite3_open(file.c_str(), &_db) == SQLITE_OK &&
            sqlite3_exec(_db, lock, nullptr, nullptr, nullptr) == SQLITE_OK)
            _holding = true;
    }
    ~SaveFileHolder() { Release(); }
    SaveFileHolder(const SaveFileHolder&) = delete;
    SaveFileHolder& operator=(const SaveFileHolder&) = delete;

    bool Holding() const { return _holding; }
    void Release() {
        if (_holding) sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
        _holding = false;
        sqlite3_close(_db);
        _db = nullptr;
    }

private:
    sqlite3* _db = nullptr;
    bool _holding = false;
};
