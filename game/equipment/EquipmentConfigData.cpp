/*
 * Writes the effect chance for a weapon's level into its description, holding levels outside 1 to
 * 5 to the nearer end.
 */
#include "game/equipment/EquipmentConfigData.h"

#include <algorithm>

std::string WeaponConfigData::GetEffectDesc(int level) const {
    int index = std::clamp(level, 1, 5) - 1;
    std::string text = Effect;
    const std::string mark = "{0}";
    const std::string chance = std::to_string(EffectPro[index]) + "%";
    // The search resumes behind the inserted text, so a replacement is not scanned again.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + chance.size()))
        text.replace(at, mark.size(), chance);
    return text;
}
