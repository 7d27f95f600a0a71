#pragma once
// The bonus-word dialog ("Prefabs/BonusWordPanel"): the level's bonus words as chips, three to a row,
// in a recycling list that scrolls through any number of them with only the rows in view alive. A
// tap on a word, or the dictionary button (on the first word), closes the dialog and then opens the
// word dictionary on the level's bonus words with that word selected.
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
class LoopScrollRect;

class BonusWordPanel : public UIBase {
public:
    static void Register();

    void OnClickDictionaryBtn();
    void OnBackBtnClick();
    const std::vector<std::string>& ExtraList() const { return m_ExtraList; }
    bool IsShowDic() const { return m_IsShowDic; }
    const std::string& CheckedExtra() const { return m_CheckedExtra; }
    // The word chips on screen now, in word order.
    std::vector<engine::Handle<engine::GameObject>> Items() const;
    // A tap on the word of `index`: the dictionary opens on it once the dialog has closed.
    void OnClickWord(int index);

    // Set by the template.
    engine::Templates::Builder m_ItemObj;            // one row of chips; its root carries a BonusWordRow
    engine::Handle<engine::RectTransform> m_Parent;  // the list's content
    engine::Handle<LoopScrollRect> m_List;
    engine::Handle<engine::RectTransform> m_ScrollThumb;  // the scroll position, beside the list
    engine::Handle<engine::GameObject> m_ListFade;        // shown while more of the list lies below
    engine::Handle<engine::GameObject> m_ListFadeTop;     // and above
    engine::Handle<ButtonTouchEffect> m_DictionaryBtn;
    engine::Handle<ButtonTouchEffect> m_CloseBtn;
    engine::Handle<engine::Text> m_EmptyText;  // shown when there is no word yet

protected:
    void Start() override;
    void OnShow(const std::vector<std::any>& Parm) override;
    void OnCloseOver() override;

    void Update() override;

private:
    void SelectAndClose(const std::string& word);
    void RefreshList();
    void UpdateScrollThumb();

    std::vector<std::string> m_ExtraList;
    bool m_IsShowDic = false;
    std::string m_CheckedExtra;
};

}  // namespace ws
