#pragma once
#include <cstdint>
#include <memory>

namespace eng {

// What a component type made once of a template entry's fields (an animator's clips and
// states), kept with the entry so that later builds share it instead of reading the fields
// again. Only a frozen entry keeps one: one whose template can no longer change (the archive's,
// handed out const once checked). It serves only while the assets the fields name are the ones
// it was made with. A copy of an entry starts unfrozen and empty: its fields may be edited.
class BuildMemo {
public:
    BuildMemo() = default;
    BuildMemo(const BuildMemo&) {}
    BuildMemo& operator=(const BuildMemo&) {
        *this = BuildMemo();
        return *this;
    }
    BuildMemo(BuildMemo&&) = default;
    BuildMemo& operator=(BuildMemo&&) = default;

    void Freeze() { _frozen = true; }
    bool Frozen() const { return _frozen; }
    // What `kind` (the address of a tag of the component type) kept under `assets`
    // (BindContext::AssetsKey()), or null.
    std::shared_ptr<const void> Find(const void* kind, std::uint64_t assets) const {
        return _value && _kind == kind && _assets == assets ? _value : nullptr;
    }
    void Keep(const void* kind, std::uint64_t assets, std::shared_ptr<const void> value) const {
        if (!_frozen) return;
        _kind = kind;
        _assets = assets;
        _value = std::move(value);
    }

private:
    bool _frozen = false;
    mutable const void* _kind = nullptr;
    mutable std::uint64_t _assets = 0;
    mutable std::shared_ptr<const void> _value;
};

}  // namespace eng
