#pragma once
#include <string>

#include "game/equipment/EquipmentData.h"

// The plain object serialization: public fields in declaration order, integers in decimal.
std::string ToJson(const WeaponSaveData& data);
std::string ToJson(const HelmetSaveData& data);
std::string ToJson(const ShieldSaveData& data);
// How a saved list read: whole; with fields mended (a number written as text, one past 32
// bits, a record that is no object, a missing field); or not at all (`out` untouched), for
// text that is no such list or a list with no record, which the game never writes.
enum class SavedListRead { Whole, Mended, Unreadable };
SavedListRead FromJson(const std::string& text, WeaponSaveData& out);
SavedListRead FromJson(const std::string& text, HelmetSaveData& out);
SavedListRead FromJson(const std::string& text, ShieldSaveData& out);
