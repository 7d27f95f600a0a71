// Themes on the real skins and previews: the theme look-ups, the automatic theme change, the
// pictures following the skin, a broken skin list, and the themes dialog's entries.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "dialogs/UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "player/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "themes/ThemeGraphicColor.h"
#include "themes/ThemeImage.h"
#include "themes/ThemeItem.h"
#include "themes/ThemePanel.h"
#include "themes/ThemeSwapController.h"
#include "themes/ThemeUIList.h"
#include "widgets/CircularScrollRect.h"

namespace ws::test {
namespace {
using engine::GameObject;

class ThemeTest : public UiFixture {
protected:
    static ThemeSwapController& Themes() { return ThemeSwapController::Instance(); }
    // Three themes: a, b (skin 2) from level 20, c (skin 3) from level 50.
    static void SmallList() {
        // Each row holds id, preview name, skin number and unlock level. The look-ups depend on
        // the levels ascending.
        Themes().SetThemeDataList(
            {{"a", "preview_meadow", 1, 0}, {"b", "preview_lagoon", 2, 20}, {"c", "preview_dunes", 3, 50}});
    }
    // Turning null into text lets a table row expect a missing theme and keeps failure messages
    // readable.
    static std::string Id(const ThemeData* t) { return t ? t->ThemeId : "null"; }
    // A re-skinnable round button picture.
    ThemeImage* Picture() {
        GameObject* go = GameObject::Create<engine::RectTransform>("Picture");
        go->AddComponent<engine::Image>();
        auto* image = go->AddComponent<ThemeImage>();
        // The frame lets the new component start, so a test sees the sprite it chose.
        Frame();
        return image;
    }
    static std::string SpriteName(ThemeImage* p) {
        auto sprite = p->GetGameObject()->GetComponent<engine::Image>()->GetSprite();
        return sprite ? sprite->name : "none";
    }
};

TEST_F(ThemeTest, LookupsFollowTheUnlockLevels) {
    SmallList();
    PlayerDataModule::Instance().SetCurrentLevel(20);
    // Reaching the unlock level exactly is enough: level 20 already gives b.
    EXPECT_EQ(Id(Themes().GetCurrentLevelThemeData()), "b");
    struct Case {
        const char* what;
        const ThemeData* got;
        const char* want;
    };
    // The unlock look-up takes the last theme strictly below the level: 20 gives a, because b's
    // own 20 is not below it, and 0 gives none. The next look-up takes the first theme at or above
    // the level, so 20 gives b and 21 gives c, except that 0 gives none. An unknown id falls back
    // to the first theme and not to null.
    for (const Case& c : {Case{"unlock 20", Themes().GetUnLockThemeLevel(20), "a"},
                          Case{"unlock 0", Themes().GetUnLockThemeLevel(0), "null"},
                          Case{"unlock 51", Themes().GetUnLockThemeLevel(51), "c"},
                          Case{"next 20", Themes().GetNextUnLockThemeLevel(20), "b"},
                          Case{"next 21", Themes().GetNextUnLockThemeLevel(21), "c"},
                          Case{"next 0", Themes().GetNextUnLockThemeLevel(0), "null"},
                          Case{"next 51", Themes().GetNextUnLockThemeLevel(51), "null"},
                          Case{"id c", Themes().GetThemeData("c"), "c"},
                          Case{"unknown id", Themes().GetThemeData("nope"), "a"}})
        EXPECT_EQ(Id(c.got), c.want) << c.what;
    EXPECT_EQ(Themes().CurrentThemeId(), "a");  // nothing stored yet: the first theme
}

TEST_F(ThemeTest, UpdateThemeMovesOnceAndReskinsThePictures) {
    SmallList();
    // Made before the theme moves, so it is already subscribed when the change is announced.
    ThemeImage* picture = Picture();
    EXPECT_EQ(SpriteName(picture), "Textures/skins/theme_1/CommonCircleBtn.png");
    // Level 19 is one short of b and changes nothing. At 20 the first call moves to b, and the
    // second finds b already current and returns false.
    PlayerDataModule::Instance().SetCurrentLevel(19);
    EXPECT_FALSE(Themes().UpdateTheme());
    PlayerDataModule::Instance().SetCurrentLevel(20);
    EXPECT_TRUE(Themes().UpdateTheme());
    EXPECT_FALSE(Themes().UpdateTheme());
    // The choice must reach the stored preferences, not only the controller's memory.
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameDefine::CurrentThemeId), "b");
    EXPECT_EQ(SpriteName(picture), "Textures/skins/theme_2/CommonCircleBtn.png");
    // A destroyed picture is told no more.
    const size_t before = Themes().ThemeSwapCount();
    // Immediate destruction runs the component's clean-up now, so the subscriber count can be
    // compared without stepping a frame.
    engine::Object::DestroyImmediate(picture->GetGameObject());
    EXPECT_EQ(Themes().ThemeSwapCount(), before - 1);
}

TEST_F(ThemeTest, SameSkinChoiceStoresTheIdWithoutTellingThePictures) {
    // Both themes use skin 1 and differ only in id, so choosing the second gives the pictures
    // nothing new to show.
    Themes().SetThemeDataList({{"a", "", 1, 0}, {"twin", "", 1, 0}});
    ThemeImage* picture = Picture();
    int told = 0;
    int key = 0;
    Themes().AddThemeSwap(ThemeSwap::Bind(&key, [&told] { ++told; }));
    Themes().CheckedTheme(Themes().GetThemeDataList()[1]);
    EXPECT_EQ(Themes().CurrentThemeId(), "twin");
    EXPECT_EQ(told, 0);
    EXPECT_EQ(SpriteName(picture), "Textures/skins/theme_1/CommonCircleBtn.png");
    // The key's address identifies the subscription, so an empty lambda will do for removing it.
    // Left in place, the callback would refer to `told` after the test has ended.
    Themes().RemoveThemeSwap(ThemeSwap::Bind(&key, [] {}));
}

TEST_F(ThemeTest, ASkinListOfTheWrongLengthGivesNoPicturesAndWhite) {
    ThemeUIList* list = Themes().UIList();
    ASSERT_NE(list, nullptr);
    // Leaves the list one entry short. Init() then fails as a whole, so even a picture whose entry
    // is still there comes back as null.
    list->m_ThemeList.pop_back();
    EXPECT_FALSE(list->Init());
    EXPECT_EQ(Themes().GetSprite(ThemeUIItem::CommonCircleBtn), nullptr);
    EXPECT_EQ(Themes().GetThemeSmallBG("preview_meadow"), nullptr);
    EXPECT_EQ(SpriteName(Picture()), "none");
    GameObject* go = GameObject::Create<engine::RectTransform>("Tinted");
    // Starts red, so white at the end shows that the component applied its fallback and did not
    // just leave the colour alone.
    go->AddComponent<engine::Image>()->SetColor(engine::Color{1, 0, 0, 1});
    go->AddComponent<ThemeGraphicColor>();
    Frame();
    EXPECT_EQ(go->GetComponent<engine::Image>()->GetColor(), engine::Color::White());
}

TEST_F(ThemeTest, DialogEntriesShowLocksMarksAndChoose) {
    ThemePanel::Register();
    SmallList();
    PlayerDataModule::Instance().SetCurrentLevel(20);
    auto* panel = dynamic_cast<ThemePanel*>(UIManager::Instance().ShowUI(UIPath::ThemePanel));
    // Null covers both a dialog that did not open and one of another type, as dynamic_cast gives
    // null for each.
    ASSERT_NE(panel, nullptr);
    Step(1);
    ASSERT_EQ(panel->Items().size(), 3u);
    // With level 20 and a as the current theme, the three entries cover the three states: a is
    // chosen, b is unlocked but not chosen, and c stays locked until 50.
    ThemeItem* current = panel->Items()[0].Get();
    ThemeItem* open = panel->Items()[1].Get();
    ThemeItem* locked = panel->Items()[2].Get();
    EXPECT_TRUE(current->Selected->ActiveSelf());
    // This mark belongs to a theme that is available but not in use, so it is off here and on for
    // the next entry.
    EXPECT_FALSE(current->UnLock->ActiveSelf());
    EXPECT_TRUE(open->UnLock->ActiveSelf());
    EXPECT_NE(open->BgImage->GetSprite(), nullptr);
    // A locked entry hides its preview and names the level it needs instead.
    EXPECT_FALSE(locked->BgImage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(locked->LevelText->GetText(), "Complete\nLevel 50");

    // A tap on a locked entry must do nothing: the theme stays a and the dialog stays open.
    Tap(locked->GetGameObject());
    Step(1);
    EXPECT_EQ(Themes().CurrentThemeId(), "a");
    EXPECT_NE(UIManager::Instance().GetUI(UIPath::ThemePanel), nullptr);
    // The current theme: nothing changes, yet the dialog closes.
    Tap(current->GetGameObject());
    Step(1);
    EXPECT_EQ(Themes().CurrentThemeType(), ThemeType::Theme_1);
    EXPECT_EQ(UIManager::Instance().GetUI(UIPath::ThemePanel), nullptr);

    // The dialog has closed, so the old panel and entry pointers must not be used again;
    // everything is fetched from the reopened one.
    panel = dynamic_cast<ThemePanel*>(UIManager::Instance().ShowUI(UIPath::ThemePanel));
    ASSERT_NE(panel, nullptr);
    Step(1);
    Tap(panel->Items()[1]->GetGameObject());
    Step(1);
    EXPECT_EQ(Themes().CurrentThemeId(), "b");
    EXPECT_EQ(Themes().CurrentThemeType(), ThemeType::Theme_2);
    EXPECT_EQ(UIManager::Instance().GetUI(UIPath::ThemePanel), nullptr);
}

// The packaged ten themes in the dialog's three-column grid: only the cards in view exist, and
// scrolling to the end brings the last theme in on the objects the first rows gave back.
TEST_F(ThemeTest, TheDialogKeepsOnlyTheCardsInViewWhileScrolling) {
    ThemePanel::Register();
    ASSERT_EQ(Themes().GetThemeDataList().size(), 10u);
    // At level 0 the last theme is locked, which the checks on its card below rely on.
    PlayerDataModule::Instance().SetCurrentLevel(0);
    auto* panel = dynamic_cast<ThemePanel*>(UIManager::Instance().ShowUI(UIPath::ThemePanel));
    ASSERT_NE(panel, nullptr);
    Step(1);
    // Reads the ids afresh on each call, because scrolling changes which themes the cards hold.
    auto ids = [panel] {
        std::vector<std::string> out;
        for (const auto& item : panel->Items()) out.push_back(item->Data().ThemeId);
        return out;
    };
    // Two full rows and the top of the third.
    EXPECT_EQ(ids(), (std::vector<std::string>{"meadow", "lagoon", "dunes", "starlight", "forest", "blossom",
                                               "glacier", "autumn", "aurora"}));
    // Remembers the first window's objects by address, to tell a reused card from a newly created
    // one after scrolling.
    std::set<const GameObject*> objects;
    for (const auto& item : panel->Items()) objects.insert(item->GetGameObject());

    // Position 0 is the end of the list.
    panel->ItemsList->GetGameObject()->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    Frame();
    // Ten themes in three columns make rows of 3, 3, 3 and 1. At the end, rows two to four are in
    // view, 3 + 3 + 1 = 7 cards, and the first row's three cards have been given back.
    EXPECT_EQ(ids(), (std::vector<std::string>{"starlight", "forest", "blossom", "glacier", "autumn",
                                               "aurora", "cosmos"}));
    ThemeItem* last = panel->Items().back().Get();
    EXPECT_FALSE(last->IsAvailable());
    EXPECT_EQ(last->LevelText->GetText(), "Complete\nLevel 520");
    EXPECT_TRUE(objects.count(last->GetGameObject())) << "the last card reuses a card of the first row";

    // Reopened with a later theme current, the grid starts at that theme's row.
    UIManager::Instance().CloseUI(UIPath::ThemePanel);
    // Gives the dialog time to finish closing before it is shown again.
    Step(1);
    PlayerDataModule::Instance().SetCurrentLevel(300);
    // Index 7 is autumn, in the third row, since 7 / 3 = 2 counting from zero.
    Themes().CheckedTheme(Themes().GetThemeDataList()[7]);
    panel = dynamic_cast<ThemePanel*>(UIManager::Instance().ShowUI(UIPath::ThemePanel));
    ASSERT_NE(panel, nullptr);
    Step(1);
    ASSERT_FALSE(panel->Items().empty());
    // From autumn's row only two rows remain, too few to fill a view that is more than two rows
    // high. The grid therefore rests at its end, and its first card is starlight from the second
    // row.
    EXPECT_EQ(panel->Items().front()->Data().ThemeId, "starlight");
}

}  // namespace
}  // namespace ws::test
