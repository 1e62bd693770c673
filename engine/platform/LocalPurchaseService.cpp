/*
 * Plays a store with configured prices and one purchase at a time. Initialize matches the game's
 * products with the prices, Purchase fills the single pending slot, and either the policy or
 * Answer schedules Deliver, which empties the slot and tells the listener. Results go through
 * PlatformEvents, so the listener is not called from inside the call that caused them. Purchases
 * and restores are refused until the event posted by Initialize has run.
 */
#include "engine/platform/LocalPurchaseService.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Settings.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/store/KeyValueStore.h"

namespace eng {

LocalPurchaseService::Config LocalPurchaseService::Config::FromSettings(const Settings& s) {
    Config c;
    c.initDelay = float(s.Number("store/init_delay"));
    c.confirmDelay = float(s.Number("store/confirm_delay"));
    const auto& products = s.At("store/products");
    if (!products.is_object()) throw SettingsError("settings: 'store/products' must map product ids to prices");
    // An entry whose price is not a string is skipped, which leaves that product unavailable.
    for (const auto& [id, price] : products.items())
        if (price.is_string()) c.prices.emplace_back(id, price.get<std::string>());
    return c;
}

LocalPurchaseService::LocalPurchaseService(PlatformEvents& events, KeyValueStore& save, Config config,
                                           AnswerPolicy policy)
    : _events(events), _save(save), _config(std::move(config)), _policy(policy) {}

void LocalPurchaseService::Initialize(std::vector<ProductDefinition> products, PurchaseListener listener) {
    _listener = std::move(listener);
    // FindProduct hands out pointers into this vector, so a new Initialize ends the ones given
    // before.
    _products.clear();
    bool anyAvailable = false;
    for (const auto& def : products) {
        // A product without a configured price is kept with an empty price text, so it can be
        // found but not bought.
        Product p{def.id, def.kind, "", false};
        for (const auto& [id, price] : _config.prices)
            if (id == def.id) p.priceText = price, p.available = true;
        anyAvailable = anyAvailable || p.available;
        _products.push_back(std::move(p));
    }
    // One priced product is enough to open the store. _initialized changes only when this event
    // runs, so a purchase during the delay fails as PurchasingUnavailable.
    _events.Post(_config.initDelay, [this, anyAvailable] {
        if (!anyAvailable) {
            if (_listener.initializeFailed) _listener.initializeFailed("NoProductsAvailable");
            return;
        }
        _initialized = true;
        if (_listener.initialized) _listener.initialized();
    });
}

const Product* LocalPurchaseService::FindProduct(const std::string& id) const {
    for (const auto& p : _products)
        if (p.id == id) return &p;
    return nullptr;
}

void LocalPurchaseService::Fail(const std::string& productId, PurchaseFailure failure) {
    _events.Post(0, [this, productId, failure] {
        if (_listener.failed) _listener.failed(productId, failure);
    });
}

void LocalPurchaseService::Purchase(const std::string& productId) {
    const Product* product = FindProduct(productId);
    if (!_initialized) return Fail(productId, PurchaseFailure::PurchasingUnavailable);
    // The order of the checks picks the reason: an unknown id reports ProductUnavailable even
    // while another purchase is pending.
    if (!product || !product->available) return Fail(productId, PurchaseFailure::ProductUnavailable);
    if (_pending) return Fail(productId, PurchaseFailure::ExistingPurchasePending);
    // The slot stays taken until Deliver, so a second purchase is refused during the confirmation
    // delay too. Under Ask nothing is posted here; Answer does it later.
    _pending = Pending{productId};
    if (_policy != AnswerPolicy::Ask) {
        _pending->answered = true;
        // Copied now, so a SetPolicy during the delay does not change the outcome of this
        // purchase.
        AnswerPolicy answer = _policy;
        _events.Post(_config.confirmDelay, [this, answer] { Deliver(answer); });
    }
}

const Product* LocalPurchaseService::AwaitingAnswer() const {
    return _pending && !_pending->answered ? FindProduct(_pending->productId) : nullptr;
}

void LocalPurchaseService::Answer(bool buy) {
    if (!_pending || _pending->answered) return;  // one answer a purchase
    _pending->answered = true;
    AnswerPolicy answer = buy ? AnswerPolicy::Succeed : AnswerPolicy::Cancel;
    _events.Post(_config.confirmDelay, [this, answer] { Deliver(answer); });
}

void LocalPurchaseService::Deliver(AnswerPolicy answer) {
    if (!_pending) return;
    std::string id = _pending->productId;
    // Emptied before the listener is called, so its callback can start the next purchase. The id
    // is copied first because the reset destroys it.
    _pending.reset();
    if (answer == AnswerPolicy::Cancel) {
        if (_listener.failed) _listener.failed(id, PurchaseFailure::UserCancelled);
        return;
    }
    if (answer == AnswerPolicy::Fail) {
        if (_listener.failed) _listener.failed(id, PurchaseFailure::PaymentDeclined);
        return;
    }
    // Only Succeed gets this far: Ask is not posted by Purchase, and Answer posts Succeed or
    // Cancel.
    PurchaseReceipt receipt = Record(*FindProduct(id));
    if (_listener.purchased) _listener.purchased(receipt);
}

// Kept before the game hears of it: a crash in the grant cannot lose an owned product.
PurchaseReceipt LocalPurchaseService::Record(const Product& product) {
    // The counter is kept in the save store and counts both kinds of product. With 4 stored, a
    // product "gems" gets serial 5, transaction "LOCAL-5" and receipt "local.gems.5".
    int serial = _save.GetInt(kTransactionCountKey, 0) + 1;
    _save.SetInt(kTransactionCountKey, serial);
    PurchaseReceipt receipt{product.id, "LOCAL-" + std::to_string(serial), "local." + product.id + "." + std::to_string(serial)};
    if (product.kind == ProductKind::NonConsumable) {
        nlohmann::json kept = {{"transaction", receipt.transactionId}, {"receipt", receipt.receipt}};
        _save.SetString(kReceiptKeyPrefix + product.id, kept.dump());
    }
    return receipt;
}

void LocalPurchaseService::RestorePurchases(std::function<void(bool ok)> done) {
    if (!_initialized) {
        _events.Post(0, [done] {
            if (done) done(false);
        });
        return;
    }
    // What is owned is gathered now; the delay only holds back the report.
    std::vector<PurchaseReceipt> owned;
    for (const auto& p : _products) {
        if (p.kind != ProductKind::NonConsumable || !_save.Has(kReceiptKeyPrefix + p.id)) continue;
        // With exceptions off, unreadable text gives a discarded value, which is not an object and
        // so takes the branch below.
        auto kept = nlohmann::json::parse(_save.GetString(kReceiptKeyPrefix + p.id), nullptr, false);
        if (!kept.is_object()) {
            spdlog::warn("store: the receipt of {} is damaged; it is restored with a new id", p.id);
            kept = nlohmann::json::object();
        }
        // A field missing from the kept object gets the default beside it, so the product still
        // comes back.
        owned.push_back({p.id, kept.value("transaction", "LOCAL-restored"), kept.value("receipt", "local." + p.id), true});
    }
    // The receipts go out before done, so the caller can treat done as the end of the restore.
    // With nothing owned, done(true) still comes.
    _events.Post(_config.confirmDelay, [this, owned = std::move(owned), done] {
        for (const auto& r : owned)
            if (_listener.purchased) _listener.purchased(r);
        if (done) done(true);
    });
}

}  // namespace eng
