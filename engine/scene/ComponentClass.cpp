#include "engine/scene/ComponentClass.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace eng {

namespace {

// Far more classes than the game has; the table is untouched memory until a pair meets.
constexpr int kMaxClasses = 512;
// 0: not asked yet; 1: not one; else the offset shifted up by two, with bit 1 set.
constexpr std::int32_t kUnknown = 0, kNotOne = 1;

std::atomic<std::int32_t> gAnswers[kMaxClasses * kMaxClasses];
// 0: never noted; else the hooks with bit 4 set.
constexpr int kNoted = 4;
std::atomic<int> gHooks[kMaxClasses];

}  // namespace

int ComponentClass::IdOf(const std::type_info& type) {
    // Every component made asks: each thread remembers its answers by the type's address,
    // without the lock and the hash of the type's name.
    thread_local std::unordered_map<const std::type_info*, int> known;
    if (auto it = known.find(&type); it != known.end()) return it->second;
    const int id = SharedIdOf(type);
    known.emplace(&type, id);
    return id;
}

int ComponentClass::SharedIdOf(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, int> ids;
    std::lock_guard lock(mutex);
    auto [it, added] = ids.try_emplace(type, static_cast<int>(ids.size()));
    return it->second < kMaxClasses ? it->second : kNone;
}

void ComponentClass::NoteHooks(int id, int hooks) {
    if (id >= 0 && id < kMaxClasses) gHooks[id].store(hooks | kNoted, std::memory_order_relaxed);
}

int ComponentClass::HooksOf(int id) {
    const int noted = id >= 0 && id < kMaxClasses ? gHooks[id].load(std::memory_order_relaxed) : 0;
    return noted & kNoted ? noted & ~kNoted : kUpdate | kLateUpdate;
}

std::optional<std::ptrdiff_t> ComponentClass::Offset(int from, int to, Component& sample, Probe probe) {
    if (from == kNone || to == kNone) return probe(sample);
    std::atomic<std::int32_t>& answer = gAnswers[from * kMaxClasses + to];
    std::int32_t known = answer.load(std::memory_order_relaxed);
    if (known == kUnknown) {
        auto found = probe(sample);
        known = found ? static_cast<std::int32_t>(*found * 4) | 2 : kNotOne;
        answer.store(known, std::memory_order_relaxed);
    }
    if (known == kNotOne) return std::nullopt;
    return known >> 2;
}

}  // namespace eng
