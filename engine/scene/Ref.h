#pragma once
#include <memory>

namespace eng {

// Base of everything a Ref can point at. The token dies with the object, so every Ref
// to it reads empty afterwards.
class Trackable {
public:
    Trackable() : _token(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    const std::shared_ptr<char>& LifeToken() const { return _token; }
    // True once destruction is asked for, before the end of the frame frees it.
    virtual bool IsDestroyed() const { return false; }

private:
    std::shared_ptr<char> _token;
};

// Weak handle to an Object or a Component. "If it still exists" is `if (ref)`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        _ptr = target;
        if (target)
            _life = static_cast<const Trackable*>(target)->LifeToken();
        else
            _life.reset();
    }

    T* Get() const { return _life.expired() ? nullptr : _ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<char> _life;
};

}  // namespace eng
