#pragma once
// The bonus-word dialog ("Prefabs/BonusWordPanel"): the level's bonus words as a grid of chips. A tap
// on a word, or the dictionary button (on the first word), closes the dialog and then opens the word
// dictionary on the level's bonus words with that word selected.
//
//   UIManager::Instance().ShowUI(UIPath::ExtraWordPanel, {std::vector<std::string>{"ANT", "TEA"}});
#include <any>
#include <string>
#include <vector>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"
#include "engine/core/Templates.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class BonusWordPanel : public UIBase {
public:
    static void Register();

    void OnClickDictionaryBtn();
    void OnBackBtnClick();
    const std::vector<std::string>& ExtraList() const { return m_ExtraList; }
    bool IsShowDic() const { return m_IsShowDic; }
    const std::string& CheckedExtra() const { return m_CheckedExtra; }
    // The word chips shown now, in order.
    const std::vector<engine::Handle<engine::GameObject>>& Items() const { return m_Items; }

    // Set by the template.
    engine::Templates::Builder m_ItemObj;  // one word chip; its first Text shows the word
    engine::Handle<engine::RectTransform> m_Parent;
    engine::Handle<ButtonTouchEffect> m_DictionaryBtn;
    engine::Handle<ButtonTouchEffect> m_CloseBtn;
    engine::Handle<engine::Text> m_EmptyText;  // shown when there is no word yet

protected:
    void Start() override;
    void OnShow(const std::vector<std::any>& Parm) override;
    void OnCloseOver() override;

private:
    void SelectAndClose(const std::string& word);

    std::vector<std::string> m_ExtraList;
    std::vector<engine::Handle<engine::GameObject>> m_Items;
    bool m_IsShowDic = false;
    std::string m_CheckedExtra;
};

}  // namespace ws
