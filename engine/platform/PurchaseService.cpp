/*
 * Gives each purchase failure a fixed text spelled like its enumerator.
 */
#include "engine/platform/PurchaseService.h"

namespace eng {

const char* PurchaseFailureName(PurchaseFailure failure) {
    switch (failure) {
        case PurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailure::UserCancelled: return "UserCancelled";
        case PurchaseFailure::PaymentDeclined: return "PaymentDeclined";
    }
    // Reached only by a value outside the enum. A new enumerator needs its own case above.
    return "Unknown";
}

}  // namespace eng
