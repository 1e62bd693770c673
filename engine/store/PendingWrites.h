#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// Writes the save file refused (locked by another program, disk full...), newest per key,
// kept until a retry gets them in. A key with no value is a pending delete.
class PendingWrites {
public:
    using Value = std::variant<int, std::string>;

    void Put(std::string_view key, std::optional<Value> value);
    void Erase(std::string_view key);
    void Clear() { _writes.clear(); }
    bool Empty() const { return _writes.empty(); }
    std::size_t Size() const { return _writes.size(); }
    // Null when the key has nothing pending; else the pending value (empty for a delete).
    const std::optional<Value>* Find(std::string_view key) const;
    const std::map<std::string, std::optional<Value>, std::less<>>& All() const { return _writes; }

private:
    std::map<std::string, std::optional<Value>, std::less<>> _writes;
};

}  // namespace eng
