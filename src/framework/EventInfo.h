#pragma once
// The payload every event-bus subscriber receives.
#include <any>
#include <optional>
#include <string>
#include <vector>

namespace ws {

struct EventInfo {
    // The key that was published.
    std::string Name;
    // The single value of the one-value publish; empty for none (and for the several-values form).
    std::any Value;
    // The values of the several-values publish; nullopt for the one-value form.
    std::optional<std::vector<std::any>> ValueList;
};

}  // namespace ws
