/*
 * Keeps one outstanding write per key, where a later Put replaces the earlier one.
 */
#include "engine/store/PendingWrites.h"

namespace eng {

// An empty value is stored too, so Find returns a non-null pointer for a pending delete.
void PendingWrites::Put(std::string_view key, std::optional<Value> value) {
    auto it = _writes.find(key);
    if (it == _writes.end())
        _writes.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void PendingWrites::Erase(std::string_view key) {
    if (auto it = _writes.find(key); it != _writes.end()) _writes.erase(it);
}

const std::optional<PendingWrites::Value>* PendingWrites::Find(std::string_view key) const {
    auto it = _writes.find(key);
    return it == _writes.end() ? nullptr : &it->second;
}

}  // namespace eng
