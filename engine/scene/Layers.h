#pragma once
#include <string>
#include <vector>

namespace eng {

// Layer names by index (up to 32), shared by templates, physics masks and queries.
class Layers {
public:
    Layers() : _names{"Default"} {}
    void SetNames(std::vector<std::string> names) { _names = std::move(names); }
    const std::vector<std::string>& Names() const { return _names; }
    // -1 for a name that is not a layer.
    int IndexOf(const std::string& name) const {
        for (std::size_t i = 0; i < _names.size(); ++i)
            if (_names[i] == name) return static_cast<int>(i);
        return -1;
    }
    const std::string& NameOf(int index) const {
        static const std::string none;
        return index >= 0 && index < static_cast<int>(_names.size()) ? _names[index] : none;
    }
    unsigned Mask(std::initializer_list<const char*> names) const {
        unsigned mask = 0;
        for (const char* n : names)
            if (int i = IndexOf(n); i >= 0) mask |= 1u << i;
        return mask;
    }

private:
    std::vector<std::string> _names;
};

}  // namespace eng
