#pragma once
// The dictionary dialog ("Prefabs/DictionaryPanel"): the definitions of a list of words, one word per
// page, paged in a ring by a sideways swipe or the arrow buttons. Five pages stand side by side; the
// middle one is in view, and after every slide the pages that went out of view on one side move to
// the other, so the ring has no end.
//
//   UIManager::Instance().ShowUI(UIPath::DictionaryPanel,
//                                {std::vector<std::string>{"CAT", "DOG"}, std::string("DOG")});
//
// Parameter 0 is the word list (shown in reverse order: the newest first), parameter 1 (optional) the
// word to open on. The definitions come from the packaged database in one statement per opening.
#include <any>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class GridLayoutGroup;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;
class DicPage;

class DictionaryPanel : public UIBase {
public:
    static constexpr int kPageCount = 5;
    static constexpr int kMiddlePage = 2;
    static constexpr float kSlideSeconds = 0.2f;

    // Registers the dialog's template under UIPath::DictionaryPanel.
    static void Register();

    // The page text of a definition: the word in lower case, the numbered senses (split at "###"), an
    // empty line and the credit line. Without a credit the last line is left out.
    static std::string FormatMessage(const std::string& word, const std::string& definition,
                                     const std::string& credit);
    // The statement that reads the definitions of `count` words and the credit in one go.
    static std::string DefinitionSql(size_t count);

    // The formatted page of a word, or empty when the database has no definition for it.
    std::string GetDifinition(const std::string& word) const;

    // Paging: the sideways drag of a page (dx in screen pixels) and the arrows.
    void OnDragStart();
    void OnDragKeep(float dx);
    void OnDragEnd(float dx);
    void ClickNextBtn(bool right);

    const std::vector<std::string>& WordList() const { return m_WordList; }
    int Index() const { return m_Index; }
    bool CanMoveX() const { return m_CanMoveX; }
    bool IsAutoMove() const { return m_IsAutoMove; }
    float PageSpacingX() const { return m_PageSpacingX; }
    float CanMoveSpeed() const { return m_CanMoveSpeed; }
    const std::string& Credit() const { return m_Credit; }
    // The word each page shows, left to right (empty for a page without one).
    const std::array<std::string, kPageCount>& PageWords() const { return m_PageWords; }

    // Set by the template.
    engine::Handle<engine::RectTransform> m_PageParent;
    engine::Handle<engine::GridLayoutGroup> m_LayoutGroup;
    std::vector<engine::Handle<DicPage>> m_DicPageList;
    engine::Handle<engine::Text> m_PageNumText;
    engine::Handle<ButtonTouchEffect> m_LeftBtn, m_RightBtn, m_CloseBtn;

protected:
    void OnShow(const std::vector<std::any>& Parm) override;
    void Start() override;

private:
    void ReadDefinitions();
    void ShowPage();
    void FillPage(int page, int wordIndex);
    void UpdateCounter();
    void CheckIndexChange(float dx);
    void MoveIndex(int by);
    float PageX() const;
    void SetPageX(float x);
    void StartSlide(float distance);
    void RotateRing();
    engine::Routine Slide(float distance);

    float m_PageSpacingX = 0;
    int m_Index = 0;
    std::vector<std::string> m_WordList;
    bool m_CanMoveX = false;
    bool m_IsTouchPage = false;
    int m_DragPassNum = 0;
    float m_TouchPosX = 0;
    bool m_IsAutoMove = false;
    bool m_SnapSlide = false;
    float m_DragStartTime = 0;
    std::map<std::string, std::string> m_DifDictionary;
    std::string m_Credit;
    float m_CanMoveSpeed = 0;
    std::array<std::string, kPageCount> m_PageWords;
    engine::RoutineHandle m_SlideRoutine;
};

}  // namespace ws
