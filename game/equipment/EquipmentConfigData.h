#pragma once
#include <array>
#include <string>

// One row of each equipment table; read only after load.

struct WeaponConfigData {
    int Id = 0;
    std::string Name;
    int Attack = 0;
    int Weight = 0;
    std::array<int, 5> EffectPro{};  // effect chance in percent at levels 1 to 5
    int Rare = 1;
    std::string Effect;               // "{0}" stands for the chance

    // Effect with "{0}" replaced by the chance at `level` followed by "%".
    std::string GetEffectDesc(int level) const;
};

struct HelmetConfigData {
    int Id = 0;
    std::string Name;
    int ConditionType = 0;  // 2 = head shots, otherwise enemies defeated
    int ConditionCount = 0;
    int Gold = 0;
    int ProtectCount = 0;
};

struct ShieldConfigData {
    int Id = 0;
    std::string Name;
    int BraveHits = 0;
    int Weight = 0;
    int Gold = 0;
    std::string Effect;
};
