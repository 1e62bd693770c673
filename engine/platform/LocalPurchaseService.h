#pragma once
#include <optional>

#include "engine/platform/AnswerPolicy.h"
#include "engine/platform/PurchaseService.h"

namespace eng {

class KeyValueStore;
class PlatformEvents;
class Settings;

// A store without money: the player confirms or cancels each purchase in a dialog (or the
// answer policy does), and confirmations arrive a little later. Receipts of non-consumables
// are kept in the save store, so a restore brings them back in a later run.
class LocalPurchaseService : public PurchaseService {
public:
    struct Config {
        float initDelay = 0.3f, confirmDelay = 0.5f;
        std::vector<std::pair<std::string, std::string>> prices;  // product id, price text

        static Config FromSettings(const Settings& settings);  // the "store" section
    };

    LocalPurchaseService(PlatformEvents& events, KeyValueStore& save, Config config, AnswerPolicy policy);

    void Initialize(std::vector<ProductDefinition> products, PurchaseListener listener) override;
    bool IsInitialized() const override { return _initialized; }
    const Product* FindProduct(const std::string& id) const override;
    void Purchase(const std::string& productId) override;
    void RestorePurchases(std::function<void(bool ok)> done) override;

    // For the confirmation dialog and for tests.
    AnswerPolicy Policy() const { return _policy; }
    void SetPolicy(AnswerPolicy policy) { _policy = policy; }
    // The product waiting for the player's answer, if any.
    const Product* AwaitingAnswer() const;
    void Answer(bool buy);  // the dialog's buy and cancel buttons

    static constexpr const char* kReceiptKeyPrefix = "StoreReceipt.";
    static constexpr const char* kTransactionCountKey = "StoreTransactionCount";

private:
    struct Pending {
        std::string productId;
        bool answered = false;
    };
    void Deliver(AnswerPolicy answer);
    PurchaseReceipt Record(const Product& product);
    void Fail(const std::string& productId, PurchaseFailure failure);

    PlatformEvents& _events;
    KeyValueStore& _save;
    Config _config;
    AnswerPolicy _policy;
    PurchaseListener _listener;
    std::vector<Product> _products;
    bool _initialized = false;
    std::optional<Pending> _pending;
};

}  // namespace eng
