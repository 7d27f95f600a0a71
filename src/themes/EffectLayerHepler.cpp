/*
 * Start loads the picture into the image and keeps its texture, then pre-runs the looping
 * particles; GetTexture2D reads what Start stored.
 */
#include "themes/EffectLayerHepler.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "widgets/UiKit.h"

namespace ws {
namespace {
constexpr float kPrewarmSeconds = 4;
}

void EffectLayerHepler::Start() {
    m_RawImage = engine::Handle<engine::Image>(GetGameObject()->GetComponent<engine::Image>());
    if (std::shared_ptr<engine::Sprite> sprite = LoadSprite(m_Tex2DBytesPath)) {
        m_Texture2D = sprite->texture;
        if (m_RawImage) m_RawImage->SetSprite(sprite);
    }
    for (engine::ParticleSystem* ps :
         GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        // A one-shot system would lose its first seconds here, so it is left alone.
        if (!ps->main.looping) continue;
        ps->Simulate(kPrewarmSeconds);
        ps->Play();
    }
}

std::shared_ptr<engine::Texture> EffectLayerHepler::GetTexture2D() const {
    // After a failed load m_Texture2D stays null and the image's own sprite decides.
    if (m_Texture2D) return m_Texture2D;
    if (m_RawImage && m_RawImage->GetSprite()) return m_RawImage->GetSprite()->texture;
    return nullptr;
}

}  // namespace ws
