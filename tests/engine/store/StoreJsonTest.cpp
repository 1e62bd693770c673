/*
 * Passes typed values through the key-value store as JSON text and checks that a read gives the
 * caller's default when the stored value cannot become the requested type. Values go in through
 * WriteJson or as raw text through SetString, come back through ReadJson, and are compared whole
 * with the structs' defaulted equality.
 */
#include "engine/store/StoreJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Record {
    int Id = 0;
    int Level = 0;
    int Count = 0;
    bool operator==(const Record&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Record, Id, Level, Count)
};

struct RecordList {
    std::vector<Record> DataList;
    bool operator==(const RecordList&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(RecordList, DataList)
};

// Differs from every list the tests save, so a result equal to it proves that the fallback was
// taken.
const RecordList kFallback{{{1, 1, 0}}};

}  // namespace

TEST(StoreJson, RecordsRoundTripAndReadTheSavedFormat) {
    eng::KeyValueStore store;
    RecordList list{{{1, 3, 5}, {7, 1, 0}}};
    eng::WriteJson(store, "WeaponData", list);
    EXPECT_EQ(eng::ReadJson(store, "WeaponData", kFallback), list);
    store.SetString("HelmetData", R"({"DataList":[{"Id":2,"Level":1,"Count":0}]})");
    EXPECT_EQ(eng::ReadJson(store, "HelmetData", kFallback), (RecordList{{{2, 1, 0}}}));
    EXPECT_EQ(eng::ReadJson(store, "ShieldData", kFallback), kFallback);  // never saved
}

TEST(StoreJson, MalformedValuesGiveTheFallback) {
    // Some entries fail to parse, others are valid JSON of the wrong shape. The one with only
    // "Other" fails because the generated reader requires every named key.
    const char* cases[] = {
        "{\"DataList\":[{\"Id\":1,", "", "not json", "[1,2,3]", "{\"DataList\":[{\"Id\":\"one\",\"Level\":1,\"Count\":0}]}",
        "{\"Other\":[]}", "{\"DataList\":{}}", "null",
    };
    eng::KeyValueStore store;
    for (const char* text : cases) {
        store.SetString("WeaponData", text);
        EXPECT_EQ(eng::ReadJson(store, "WeaponData", kFallback), kFallback) << text;
    }
    store.SetInt("WeaponData", 4);  // the wrong kind altogether
    EXPECT_EQ(eng::ReadJson(store, "WeaponData", kFallback), kFallback);
}

TEST(StoreJson, TextThatIsNotUtf8IsStillSaved) {
    eng::KeyValueStore store;
    // The byte 0xFF cannot occur in UTF-8. It comes back as EF BF BD, the encoding of U+FFFD, with
    // the text around it kept.
    eng::WriteJson(store, "NewWeaponTag", std::string("bad \xff byte"));
    EXPECT_EQ(eng::ReadJson<std::string>(store, "NewWeaponTag", "fallback"), "bad \xEF\xBF\xBD byte");
}
