#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class KeyValueStore;
class Text;

// While the save file holds back writes (the application retries them every second), or no
// file could be opened at all, a strip at the top of the screen says that progress cannot be
// saved. It never blocks play.
class SaveNotice : public Component {
public:
    static constexpr int kSortingOrder = 31000;  // above the platform's overlay

    // A canvas object at the top of the scene with the notice on it, over `store`.
    static SaveNotice* Create(Scene& scene, KeyValueStore& store);

    void Update() override;
    bool Shown() const;
    const std::string& Message() const;

private:
    void Build();

    KeyValueStore* _store = nullptr;
    Object* _strip = nullptr;
    Text* _label = nullptr;
};

}  // namespace eng
