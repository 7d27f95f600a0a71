/*
 * Reads border sides from JSON text into a local copy, which reaches the caller only after all
 * sides have passed their checks.
 */
#include "widgets/SkinBorder.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace ws {

bool SkinBorder::Parse(std::string_view text, engine::SpriteBorder& out, std::string& why) {
    // The final false turns parse exceptions off; broken text comes back as a discarded value
    // instead.
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    auto border = doc.find("border");
    if (border == doc.end() || !border->is_object()) {
        why = "no \"border\" object";
        return false;
    }
    engine::SpriteBorder b;
    struct {
        const char* name;
        float* side;
    } sides[] = {{"left", &b.left}, {"right", &b.right}, {"top", &b.top}, {"bottom", &b.bottom}};
    for (const auto& s : sides) {
        auto v = border->find(s.name);
        if (v == border->end()) continue;
        // Anything but a number becomes -1, so the range check below rejects it along with real
        // negatives.
        double d = v->is_number() ? v->get<double>() : -1;
        if (!std::isfinite(d) || d < 0 || d > kMaxSide) {
            why = std::string("border ") + s.name + " is not a number from 0 to " +
                  std::to_string(int(kMaxSide)) + ": " + v->dump();
            return false;
        }
        *s.side = float(d);
    }
    out = b;
    return true;
}

}  // namespace ws
