/*
 * Drives the local purchase service through simulated time and compares what its listener receives
 * with what was requested. A GameRun opens the save file, starts a store with a fixed answer
 * policy and runs past the start delay; tests then make requests, advance the scene and read the
 * two result lists. Purchases are confirmed during later frames, so a check made too early sees
 * nothing. Runs within one test share a save file, which is how ownership reaches a later run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/LocalPurchaseService.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/store/KeyValueStore.h"
#include "PlatformTestSupport.h"

using platform_test::Advance;

namespace {

const std::string kGold = "com.example.gold", kNoAds = "com.example.noads", kPack = "com.example.pack",
                  kUnpriced = "com.example.unpriced";

eng::LocalPurchaseService::Config TestConfig() {
    eng::LocalPurchaseService::Config c;
    // The tests' waits depend on these seconds: GameRun advances 0.3 to get past the start, and a
    // wait of 1 covers the confirmation while 0.3 does not.
    c.initDelay = 0.2f;
    c.confirmDelay = 0.5f;
    // kUnpriced is left out on purpose, so that one defined product has no price and is
    // unavailable.
    c.prices = {{kGold, "$0.99"}, {kNoAds, "$2.99"}, {kPack, "$1.99"}};
    return c;
}

std::vector<eng::ProductDefinition> Products() {
    using K = eng::ProductKind;
    return {{kGold, K::Consumable}, {kNoAds, K::NonConsumable}, {kPack, K::NonConsumable}, {kUnpriced, K::Consumable}};
}

// One run of the game: a scene, the save file opened afresh, and a started store.
struct GameRun {
    eng::Scene scene{7};
    eng::KeyValueStore save;
    // Declared after the scene and the save it is built from, so it is destroyed before them.
    std::unique_ptr<eng::LocalPurchaseService> store;
    std::vector<eng::PurchaseReceipt> bought;
    std::vector<std::pair<std::string, eng::PurchaseFailure>> failed;

    GameRun(const std::filesystem::path& file, eng::AnswerPolicy policy) {
        save.Open(file);
        store = std::make_unique<eng::LocalPurchaseService>(scene.Get<eng::PlatformEvents>(), save, TestConfig(), policy);
        eng::PurchaseListener l;
        // Both callbacks capture this, so a GameRun must stay where it was constructed and not be
        // copied or moved.
        l.purchased = [this](const eng::PurchaseReceipt& r) { bought.push_back(r); };
        l.failed = [this](const std::string& id, eng::PurchaseFailure f) { failed.emplace_back(id, f); };
        store->Initialize(Products(), l);
        // 0.3 seconds is 18 frames, past the 0.2 second start delay, so a test begins with a store
        // that has started.
        Advance(scene, 0.3f);
    }
};

struct LocalPurchaseServiceTest : ::testing::Test {
    platform_test::FreshDir dir;
    // Built from dir, so dir has to stay declared above it.
    std::filesystem::path file = dir.Path() / "save.db";
};

}  // namespace

TEST_F(LocalPurchaseServiceTest, ProductsCarryTheirPrices) {
    GameRun run(file, eng::AnswerPolicy::Succeed);
    ASSERT_TRUE(run.store->IsInitialized());
    ASSERT_NE(run.store->FindProduct(kNoAds), nullptr);
    EXPECT_EQ(run.store->FindProduct(kNoAds)->priceText, "$2.99");
    EXPECT_TRUE(run.store->FindProduct(kNoAds)->available);
    // A product without a price is still found, only marked unavailable; an id that was never
    // defined gives null.
    EXPECT_FALSE(run.store->FindProduct(kUnpriced)->available);
    EXPECT_EQ(run.store->FindProduct("com.example.none"), nullptr);
}

TEST_F(LocalPurchaseServiceTest, ConfirmsEachPurchaseOnceAndLater) {
    GameRun run(file, eng::AnswerPolicy::Succeed);
    run.store->Purchase(kGold);
    Advance(run.scene, 0.3f);
    EXPECT_TRUE(run.bought.empty());  // a store takes a moment
    // Ten times the confirm delay, so a purchase reported twice would show up in the count.
    Advance(run.scene, 5);
    ASSERT_EQ(run.bought.size(), 1u);
    EXPECT_EQ(run.bought[0].productId, kGold);
    EXPECT_FALSE(run.bought[0].restored);
    run.store->Purchase(kGold);
    Advance(run.scene, 1);
    ASSERT_EQ(run.bought.size(), 2u);
    EXPECT_NE(run.bought[0].transactionId, run.bought[1].transactionId);
    EXPECT_TRUE(run.failed.empty());
}

TEST_F(LocalPurchaseServiceTest, ScriptedRefusals) {
    const std::pair<eng::AnswerPolicy, eng::PurchaseFailure> cases[] = {
        {eng::AnswerPolicy::Cancel, eng::PurchaseFailure::UserCancelled},
        {eng::AnswerPolicy::Fail, eng::PurchaseFailure::PaymentDeclined},
    };
    for (auto [policy, failure] : cases) {
        // Each run is destroyed at the end of its pass, before the next one opens the same file.
        GameRun run(file, policy);
        run.store->Purchase(kNoAds);
        Advance(run.scene, 2);
        EXPECT_TRUE(run.bought.empty());
        ASSERT_EQ(run.failed.size(), 1u);
        EXPECT_EQ(run.failed[0].second, failure) << eng::PurchaseFailureName(failure);
    }
    GameRun after(file, eng::AnswerPolicy::Succeed);  // a refused non-consumable is not owned
    after.store->RestorePurchases({});
    Advance(after.scene, 2);
    EXPECT_TRUE(after.bought.empty());
}

TEST_F(LocalPurchaseServiceTest, RequestsThatCannotStart) {
    GameRun run(file, eng::AnswerPolicy::Ask);
    run.store->Purchase(kUnpriced);
    run.store->Purchase("com.example.none");
    // Under Ask nothing answers this purchase, so it stays pending and blocks the next one. It is
    // therefore missing from the failures expected below.
    run.store->Purchase(kGold);
    run.store->Purchase(kPack);  // the first is still waiting for its answer
    Advance(run.scene, 0.1f);
    using F = eng::PurchaseFailure;
    EXPECT_EQ(run.failed, (std::vector<std::pair<std::string, F>>{
                              {kUnpriced, F::ProductUnavailable},
                              {"com.example.none", F::ProductUnavailable},
                              {kPack, F::ExistingPurchasePending}}));

    eng::Scene scene;
    eng::KeyValueStore save;
    eng::LocalPurchaseService idle(scene.Get<eng::PlatformEvents>(), save, TestConfig(), eng::AnswerPolicy::Succeed);
    std::vector<eng::PurchaseFailure> early;
    eng::PurchaseListener l;
    l.failed = [&](const std::string&, eng::PurchaseFailure f) { early.push_back(f); };
    idle.Initialize(Products(), l);
    // No frame has run since Initialize, so the start delay cannot have passed yet.
    idle.Purchase(kGold);  // before the store has answered its start
    Advance(scene, 1);
    EXPECT_EQ(early, (std::vector<F>{F::PurchasingUnavailable}));
}

TEST_F(LocalPurchaseServiceTest, DialogAnswerIsTakenOnce) {
    GameRun run(file, eng::AnswerPolicy::Ask);
    run.store->Purchase(kPack);
    // Far longer than the confirm delay: under Ask, time alone must not complete a purchase.
    Advance(run.scene, 3);
    ASSERT_NE(run.store->AwaitingAnswer(), nullptr);
    EXPECT_EQ(run.store->AwaitingAnswer()->id, kPack);
    EXPECT_TRUE(run.bought.empty());
    run.store->Answer(true);
    // The first answer settles the purchase. If this one counted too, failed would not be empty
    // below.
    run.store->Answer(false);
    EXPECT_EQ(run.store->AwaitingAnswer(), nullptr);
    Advance(run.scene, 1);
    ASSERT_EQ(run.bought.size(), 1u);
    EXPECT_TRUE(run.failed.empty());

    run.store->Purchase(kGold);
    // Comes with no frame after Purchase, so the request must already be waiting when Purchase
    // returns.
    run.store->Answer(false);
    Advance(run.scene, 1);
    ASSERT_EQ(run.failed.size(), 1u);
    EXPECT_EQ(run.failed[0].second, eng::PurchaseFailure::UserCancelled);
}

// Restore brings back the owned non-consumables, in a later run too, and no consumable.
TEST_F(LocalPurchaseServiceTest, RestoreListsOwnedNonConsumablesAcrossRuns) {
    std::string transaction;
    {
        // The inner scope ends this run before the second opens the same file, so what is restored
        // must come from the save.
        GameRun first(file, eng::AnswerPolicy::Succeed);
        first.store->Purchase(kNoAds);
        Advance(first.scene, 1);
        // A consumable is bought as well, to give the restore something it must leave out.
        first.store->Purchase(kGold);
        Advance(first.scene, 1);
        ASSERT_EQ(first.bought.size(), 2u);
        transaction = first.bought[0].transactionId;
    }
    GameRun second(file, eng::AnswerPolicy::Succeed);
    bool done = false, ok = false;
    second.store->RestorePurchases([&](bool result) { done = true, ok = result; });
    // The restore must answer in a later frame, not inside the call.
    EXPECT_FALSE(done);
    Advance(second.scene, 1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(ok);
    // Restored items arrive through the same purchased callback as new ones, told apart by the
    // restored flag and keeping their first transaction id.
    ASSERT_EQ(second.bought.size(), 1u);
    EXPECT_EQ(second.bought[0].productId, kNoAds);
    EXPECT_EQ(second.bought[0].transactionId, transaction);
    EXPECT_TRUE(second.bought[0].restored);
    second.store->Purchase(kPack);  // transaction ids keep counting across runs
    Advance(second.scene, 1);
    ASSERT_EQ(second.bought.size(), 2u);
    EXPECT_NE(second.bought[1].transactionId, transaction);
}

TEST_F(LocalPurchaseServiceTest, DamagedReceiptIsStillRestored) {
    {
        eng::KeyValueStore save;
        save.Open(file);
        // The value holds no product id, so ownership has to be recognised from the key even when
        // the receipt cannot be parsed.
        save.SetString(std::string(eng::LocalPurchaseService::kReceiptKeyPrefix) + kPack, "{not json");
    }
    GameRun run(file, eng::AnswerPolicy::Succeed);
    run.store->RestorePurchases({});
    Advance(run.scene, 1);
    ASSERT_EQ(run.bought.size(), 1u);
    EXPECT_EQ(run.bought[0].productId, kPack);
}
