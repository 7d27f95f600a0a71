#pragma once
// Strips emoji and similar symbols from a text field's shown text on every change: every match of
// each pattern (ICU regular expressions) is removed, in list order. The default patterns remove the
// characters beyond U+FFFF (surrogate pairs, where most emoji live), private-use and unassigned code
// points, and the dingbats U+2702 to U+27B0.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace ws {

class InputFieldNoEmoji : public engine::Component {
public:
    std::vector<std::string> patten = {"\\p{Cs}", "\\p{Co}", "\\p{Cn}", "[\\u2702-\\u27B0]"};
    engine::Handle<engine::Text> m_Text;

    // `text` (UTF-8) without the matches of `patterns`; a pattern that does not compile is skipped
    // (logged).
    static std::string Filter(const std::string& text, const std::vector<std::string>& patterns);

protected:
    void Start() override;

private:
    engine::Handle<engine::InputField> m_Input;
};

}  // namespace ws
