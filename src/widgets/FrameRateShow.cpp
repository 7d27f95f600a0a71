/*
 * Counts frames in an endless coroutine started by Start, writing the result to the label and the
 * optional text.
 */
#include "widgets/FrameRateShow.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace ws {

void FrameRateShow::Start() {
    StartCoroutine(Count());
}

engine::Routine FrameRateShow::Count() {
    while (true) {
        double elapsed = 0;  // a float sum of sixty 1/60 steps falls short of 1
        while (elapsed < 1) {
            co_await engine::WaitForEndOfFrame();
            // Unscaled time keeps the count independent of the time scale.
            elapsed += engine::Time::UnscaledDeltaTime();
            ++count;
        }
        label = "frame rate: " + std::to_string(count);
        if (engine::Text* t = text.Get()) t->SetText(label);
        count = 0;
    }
}

}  // namespace ws
