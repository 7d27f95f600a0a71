/*
 * Provides the single consent object, created on the first call to Instance.
 */
#include "analytics/GDPRConsent.h"

namespace ws {

GDPRConsent& GDPRConsent::Instance() {
    static GDPRConsent instance;
    return instance;
}

}  // namespace ws
