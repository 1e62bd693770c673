#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class ProductKind { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    ProductKind kind = ProductKind::Consumable;
};

struct Product {
    std::string id;
    ProductKind kind = ProductKind::Consumable;
    std::string priceText;  // as the store shows it: "$0.99"
    bool available = false;
};

// A confirmed purchase, or one brought back by a restore.
struct PurchaseReceipt {
    std::string productId;
    std::string transactionId;
    std::string receipt;  // the store's own id for it
    bool restored = false;
};

enum class PurchaseFailure { PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, UserCancelled, PaymentDeclined };
const char* PurchaseFailureName(PurchaseFailure failure);

// Everything the store reports, on the main thread, always after the call that caused it.
struct PurchaseListener {
    std::function<void()> initialized;
    std::function<void(const std::string& reason)> initializeFailed;
    std::function<void(const PurchaseReceipt&)> purchased;  // each purchase exactly once
    std::function<void(const std::string& productId, PurchaseFailure)> failed;
    std::function<void(const std::string& productId)> deferred;  // waits for approval
};

// A store for real-money products.
class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    virtual void Initialize(std::vector<ProductDefinition> products, PurchaseListener listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const Product* FindProduct(const std::string& id) const = 0;
    virtual void Purchase(const std::string& productId) = 0;
    // Brings back every owned non-consumable through `purchased`, then calls `done`.
    virtual void RestorePurchases(std::function<void(bool ok)> done) = 0;
};

}  // namespace eng
