#pragma once
// Puts a background layer's picture on screen: when it first runs it loads the packaged picture at
// m_Tex2DBytesPath (cached, shared between layers) into the image on the same object, and lets its
// ambient particles start full (pre-run), so a layer looks finished from its first frame.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace ws {

class EffectLayerHepler : public engine::Component {
public:
    // Set by the template.
    std::string m_Tex2DBytesPath;

    // The loaded picture, otherwise the image's current one; null when there is neither.
    std::shared_ptr<engine::Texture> GetTexture2D() const;

protected:
    void Start() override;

private:
    engine::Handle<engine::Image> m_RawImage;
    std::shared_ptr<engine::Texture> m_Texture2D;
};

}  // namespace ws
