// The answer board: word order, rows that fit and wrap, the shrink for long lists, the looks of a
// word's states, and the coin and wheel rewards paid once on the find.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PartsFixture.h"
#include "cash/MoneyButton.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventName.h"
#include "puzzle/AnswerRegion.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/LineWord.h"
#include "puzzle/PuzzleLevel.h"
#include "rewards/LuckyPlateButton.h"
#include "rewards/Turntable.h"
#include "widgets/UiKit.h"

namespace ws::test {
namespace {
using engine::GameObject;

// A level text holds a number, a name, the answers as word|row,column|direction, and the grid's
// rows, parted by '#'. DOG|1,0|E starts at row 1, column 0 and reads left to right, with Q filling
// the cells no answer uses.
constexpr const char* kPets =
    "2#Pets#CAT|0,0|E-DOG|1,0|E-BIRD|2,0|E-FISH|3,0|E-OX|4,0|E#CATQ-DOGQ-BIRD-FISH-OXQQ";

// Boards here are driven in two steps: a test changes m_History, then tells the board which word
// changed. The board is loaded with a pointer to that record, so both must be the same object.
class AnswerRegionTest : public PartsTest {
public:
    // Builds a board of the given size over a fresh record. The reward has to be in the record
    // before OnLoad reads it. Each call names its parent "Holder", so a test that calls this again
    // first destroys the old one and steps a frame, which keeps Find("Holder") unambiguous.
    AnswerRegion* Board(const char* level, float width = 1012, const char* reward = "", float height = 400) {
        m_Level = PuzzleLevel(level);
        m_History = LevelHistory(m_Level);
        m_History.m_RewardAnswer = reward;
        GameObject* holder = MakeRect("Holder", Canvas(), {0.5f, 0.5f}, {0, -500}, {width, height});
        AnswerRegion* board = AnswerRegion::Create(holder);
        auto* rt = RectOf(board->GetGameObject());
        // Anchored to both corners with no size of its own, the board takes exactly the holder's
        // width and height.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        board->OnLoad(&m_History);
        // One frame passes so that callers measure the words after layout has had a chance to run.
        Step(1.0 / 60);
        return board;
    }
    // Words of each row, top to bottom.
    static std::vector<std::vector<std::string>> Rows(AnswerRegion* board) {
        std::vector<std::vector<std::string>> rows;
        // Every child of the grid is a row, and every child of a row must carry a LineWord.
        GameObject* grid = board->m_GridLayout->GetGameObject();
        for (size_t r = 0; r < grid->ChildCount(); ++r) {
            rows.emplace_back();
            for (size_t i = 0; i < grid->Child(r)->ChildCount(); ++i)
                rows.back().push_back(grid->Child(r)->Child(i)->GetComponent<LineWord>()->Answer());
        }
        return rows;
    }
    // Board() overwrites both members in place, so a board from an earlier call would then be
    // looking at the new record.
    PuzzleLevel m_Level;
    LevelHistory m_History;
};

TEST_F(AnswerRegionTest, WordsSortShortFirstAndFillRowsThatFit) {
    AnswerRegion* wide = Board(kPets);
    EXPECT_EQ(Rows(wide), (std::vector<std::vector<std::string>>{{"OX", "CAT", "DOG", "BIRD", "FISH"}}));
    // The total is the letters plus one for each gap between words: 2+3+3+4+4 = 16, and 4 gaps
    // make 20. ShrinkFactor is still 1 there, so this is the base scale alone.
    EXPECT_FLOAT_EQ(wide->Scale(), 0.64285713f) << "a total of 20 does not shrink";
    LineWord* cat = wide->GetLineWord("CAT");
    EXPECT_NEAR(cat->m_Rect->SizeDelta().y, 150 * wide->Scale(), 1e-3f);
    // The box is 60 units wider than its text, and that margin shrinks along with the letters.
    EXPECT_NEAR(cat->m_Rect->SizeDelta().x, (cat->m_Text->PreferredWidth() + 60) * wide->Scale(), 1e-3f);

    // A narrow board wraps, keeping the order; every row fits its width.
    for (float width : {420.f, 300.f}) {
        SCOPED_TRACE(width);
        engine::Object::Destroy(Canvas()->Find("Holder"));
        Step(1.0 / 60);
        AnswerRegion* narrow = Board(kPets, width);
        auto rows = Rows(narrow);
        // Without a second row the checks below would say nothing about wrapping.
        ASSERT_GT(rows.size(), 1u);
        std::vector<std::string> order;
        // Joining the rows end to end shows that a wrap only breaks the list and never reorders
        // it.
        for (const auto& row : rows) order.insert(order.end(), row.begin(), row.end());
        EXPECT_EQ(order, (std::vector<std::string>{"OX", "CAT", "DOG", "BIRD", "FISH"}));
        EXPECT_EQ(narrow->RowCount(), int(rows.size()));
        GameObject* grid = narrow->m_GridLayout->GetGameObject();
        for (size_t r = 0; r < grid->ChildCount(); ++r) {
            // Starting one spacing below zero cancels the extra one the loop adds, so a row of
            // three words counts two gaps.
            float used = -AnswerRegion::AnswerSpacing;
            for (size_t i = 0; i < grid->Child(r)->ChildCount(); ++i)
                used += RectOf(grid->Child(r)->Child(i))->SizeDelta().x + AnswerRegion::AnswerSpacing;
            EXPECT_LE(used, width) << "row " << r;
            EXPECT_NEAR(RectOf(grid->Child(r))->Rect().height, 150 * narrow->Scale(), 1e-3f);
        }
    }
}

TEST_F(AnswerRegionTest, LongListsShrinkTheBoard) {
    // These points are flat at 1 up to 25 and at 0.5 from 105. The middle one lies halfway
    // between: 65 is 40 of the 80 steps, so half of the 0.5 drop is gone, leaving 0.75.
    const std::pair<int, float> cases[] = {{10, 1}, {25, 1}, {65, 0.75f}, {105, 0.5f}, {200, 0.5f}};
    for (auto [total, f] : cases) EXPECT_FLOAT_EQ(AnswerRegion::ShrinkFactor(total), f) << total;

    // Fifteen words (a total of 94): on a tall board the list's own shrink; on a low one, further
    // until the rows fit its height.
    constexpr const char* kWeather =
        "131#Weather#LIGHTNING|2,8|SW-THUNDER|6,4|N-DRIZZLE|5,6|SW-STORMY|11,2|NE-BREEZE|11,9|N-CHILLY|5,8|N-"
        "HUMID|5,0|S-SLEET|11,2|E-SUNNY|6,1|NE-CLOUD|7,1|NE-RAIN|1,3|S-MIST|7,6|S-SNOW|0,1|S-HAIL|8,7|S-FOG|"
        "9,"
        "3|E#GSYERRGYYU-FNHREOMSLC-MOFADYHHLA-YWDINDUIIE-AWUNUUGPHO-HFUOHHDOCS-USLOTRLYHE-MCCNIRMBHZ-"
        "ITIZRRIHDE-DNZFOGSALE-GLPTSETINR-ELSLEETLOB";
    // The fifteen words have 80 letters and 14 gaps, which gives the 94.
    const float listScale = AnswerRegion::ShrinkFactor(94) * AnswerRegion::kBaseScale;
    AnswerRegion* tall = Board(kWeather, 1000, "", 600);
    EXPECT_FLOAT_EQ(tall->Scale(), listScale);
    engine::Object::Destroy(Canvas()->Find("Holder"));
    Step(1.0 / 60);
    AnswerRegion* low = Board(kWeather, 1000, "", 180);
    EXPECT_LT(low->Scale(), listScale);
    // 132 units of the 180 are left for the rows, and all rows together must stay within them at
    // the final scale.
    EXPECT_LE(float(low->RowCount()) * low->Scale() * AnswerRegion::AnswerHeight, 180 - 2 * 20 - 8);
    // Shrinking must not drop words: each of the fifteen still has its entry.
    EXPECT_EQ(low->m_LineWordDic.Size(), 15u);
}

TEST_F(AnswerRegionTest, FoundWordsAreCrossedOffAndRevealedOnesShowTheirColour) {
    AnswerRegion* board = Board(kPets);
    LineWord* dog = board->GetLineWord("DOG");
    LineWord* fish = board->GetLineWord("FISH");
    EXPECT_EQ(dog->m_Text->GetColor(), engine::Color::Black());
    EXPECT_FALSE(dog->m_Strike->GetGameObject()->ActiveSelf());
    // The board follows the record: a word the record does not hold as found stays as it is.
    board->FindAnswer("DOG");
    // Half a second is as long as the real finds below are given, so a strike that started by
    // mistake would show by now.
    Step(0.5);
    EXPECT_EQ(dog->m_Text->GetColor(), engine::Color::Black());
    EXPECT_FALSE(dog->m_Strike->GetGameObject()->ActiveSelf());

    // The record picks the colour and returns the entry, and the board then draws from that entry.
    AnswerHistory* revealed = m_History.ExtraHintAnswer("FISH");
    board->HintAnswer(revealed);
    EXPECT_TRUE(fish->m_Background->GetGameObject()->ActiveSelf());
    EXPECT_EQ(fish->m_Background->GetColor(), Hex(revealed->m_Color.c_str()));
    EXPECT_EQ(fish->m_Text->GetColor(), engine::Color::White());

    // DOG was never revealed and FISH was, yet both must end up looking the same, with the
    // revealed background gone.
    for (const char* word : {"DOG", "FISH"}) {
        SCOPED_TRACE(word);
        // The record comes first, because the board ignores a word its record does not hold as
        // found.
        m_History.FindAnswer(word);
        board->FindAnswer(word);
        Step(0.5);
        LineWord* entry = board->GetLineWord(word);
        EXPECT_FALSE(entry->m_Background->GetGameObject()->ActiveSelf());
        EXPECT_EQ(entry->m_Text->GetColor(), (engine::Color{0, 0, 0, 0.2f}));
        EXPECT_TRUE(entry->m_Strike->GetGameObject()->ActiveSelf());
        EXPECT_GT(entry->m_Strike->SizeDelta().x, entry->m_Text->PreferredWidth())
            << "struck across the word";
    }
    EXPECT_EQ(board->GetLineWordPos(m_History.m_AllAnswerDic.Find("DOG")), dog->GetTransform()->Position());
    // A null entry gives the zero vector, so a caller cannot tell it from a word that really sits
    // at the origin.
    EXPECT_EQ(board->GetLineWordPos(nullptr), engine::Vec3());
}

// The reward text is a word, a dash and a kind, where 1 means coins. The first letter stays
// visible and each later one is covered by a coin, so HORSE pays 4 and OX pays 1.
TEST_F(AnswerRegionTest, CoinRewardShowsACoinPerFurtherLetterAndPaysThemOnce) {
    constexpr const char* kFarm = "4#Farm#HORSE|0,0|E-OX|1,0|E#HORSE-OXQQQ";
    struct Case {
        const char* reward;
        int coins;
    };
    for (const Case& c : {Case{"HORSE-1", 4}, Case{"OX-1", 1}}) {
        SCOPED_TRACE(c.reward);
        AnswerRegion* board = Board(kFarm, 1012, c.reward);
        const std::string word = std::string(c.reward).substr(0, std::string(c.reward).find('-'));
        LineWord* entry = board->GetLineWord(word);
        ASSERT_EQ(entry->Reward(), AnswerReward::Coin);
        EXPECT_EQ(entry->m_Text->GetText(), word.substr(0, 1));
        EXPECT_EQ(entry->CoinCount(), c.coins);
        EXPECT_TRUE(entry->m_CoinParent->GetGameObject()->ActiveInHierarchy());
        // Revealed: still the first letter and its coins, now on the word's colour.
        board->HintAnswer(m_History.ExtraHintAnswer(word));
        EXPECT_EQ(entry->m_Text->GetText(), word.substr(0, 1));
        EXPECT_TRUE(entry->m_Background->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(entry->m_CoinParent->GetGameObject()->ActiveSelf());

        GameObject* counter = MakeRect("Counter", Canvas(), {0.5f, 1}, {300, -80}, {200, 80});
        auto* money = counter->AddComponent<MoneyButton>();
        money->CoinIconTrf = engine::Handle<engine::Transform>(counter->GetTransform());
        // The board needs the counter before the find, since the coins fly to its icon.
        board->ShowCoinsReward(money);
        int refreshes = 0;
        // The callback writes to a local of this loop pass, so it must be removed before the pass
        // ends.
        EventManager::Instance().RegisterEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM,
                                               EventDelegateCallback::Bind(
                                                   this, [&refreshes](const EventInfo&) { ++refreshes; }, 1));
        const int before = PlayerDataModule::Instance().Coin();
        m_History.FindAnswer(word);
        board->FindAnswer(word);
        board->FindAnswer(word);  // a second call while the coins fly pays nothing more
        // The balance changes at the find itself and does not wait for the coins to land. Only the
        // counter on screen lags behind.
        EXPECT_EQ(PlayerDataModule::Instance().Coin(), before + c.coins) << "paid at once";
        EXPECT_EQ(entry->m_Text->GetColor(), (engine::Color{0, 0, 0, 0.2f}));
        EXPECT_EQ(entry->m_Text->GetText(), word.substr(0, 1)) << "until the coins have lifted off";
        // The wait grows with the coins: 0.3 s for HORSE's four and 0.15 s for OX's one. By then
        // the full word is back, but the counter has not been told.
        Step(0.05 * c.coins + 0.1);
        EXPECT_EQ(refreshes, 0) << "the counter refreshes after the last coin";
        EXPECT_EQ(entry->m_Text->GetText(), word);
        Step(0.5);
        // One refresh covers the whole payout, however many coins flew.
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(entry->CoinCount(), 0) << "every coin flew into the counter";
        EXPECT_TRUE(entry->m_Strike->GetGameObject()->ActiveSelf());

        // The same record again (the app restarted): nothing shows and nothing is paid.
        board->OnLoad(&m_History);
        Step(1.0 / 60);
        // The entry is looked up again after the reload instead of reusing the earlier pointer.
        LineWord* again = board->GetLineWord(word);
        EXPECT_FALSE(again->m_CoinParent->GetGameObject()->ActiveSelf());
        board->FindAnswer(word);
        Step(1);
        EXPECT_EQ(PlayerDataModule::Instance().Coin(), before + c.coins);
        // Drops the callback while the counter variable it refers to is still alive.
        EventManager::Instance().RemoveAllEvent();
        engine::Object::Destroy(Canvas()->Find("Holder"));
        engine::Object::Destroy(counter);
        Step(1.0 / 60);
    }
}

// Kind 2 is the wheel. Unlike coins it leaves the word readable, and its token is added only when
// the wheel reaches the button.
TEST_F(AnswerRegionTest, WheelRewardFliesToTheButtonAndAddsAToken) {
    AnswerRegion* board = Board(kPets, 1012, "BIRD-2");
    LineWord* bird = board->GetLineWord("BIRD");
    // Asserted because the wheel is used through a raw pointer from here on.
    ASSERT_TRUE(bird->m_Turntable);
    EXPECT_EQ(bird->m_Text->GetText(), "BIRD");
    Turntable* wheel = bird->m_Turntable.Get();

    GameObject* buttonGo = MakeRect("LuckyPlate", Canvas(), {1, 0.5f}, {-100, 300}, {150, 150});
    auto* button = buttonGo->AddComponent<LuckyPlateButton>();
    board->ShowLuckyPlate({540, 960, 0}, button);
    // The presentation is sampled twice: near its largest at 0.34 s, and back at normal size and
    // upright at 1.04 s.
    Step(0.34);
    EXPECT_GT(wheel->m_TurntableRect->LocalScale().x, 1.8f) << "presented";
    Step(0.7);
    EXPECT_NEAR(wheel->m_TurntableRect->LocalScale().x, 1, 1e-3f);
    EXPECT_NEAR(wheel->m_TurntableRect->LocalEulerAngles().z, 0, 1e-3f) << "one whole turn";

    const int tokens = PlayerDataModule::Instance().LuckyPlateNum();
    m_History.FindAnswer("BIRD");
    board->FindAnswer("BIRD");
    // Still in flight after 0.5 s; by 1.1 s it has landed.
    Step(0.5);
    EXPECT_EQ(PlayerDataModule::Instance().LuckyPlateNum(), tokens) << "paid on arrival";
    Step(0.6);
    EXPECT_EQ(PlayerDataModule::Instance().LuckyPlateNum(), tokens + 1);
    EXPECT_EQ(button->LandCount(), 1);
    // The handle turns false once the wheel is destroyed, so the raw pointer above must not be
    // used after this.
    EXPECT_FALSE(bird->m_Turntable) << "the wheel is gone";

    // Without a button to fly to, the wheel just goes (nothing paid) rather than sit on the word.
    engine::Object::Destroy(Canvas()->Find("Holder"));
    Step(1.0 / 60);
    // ShowLuckyPlate is not called for this board, so it has no button. Board() also made a new
    // record, in which BIRD is not yet found.
    AnswerRegion* idle = Board(kPets, 1012, "BIRD-2");
    m_History.FindAnswer("BIRD");
    idle->FindAnswer("BIRD");
    Step(1.2);
    EXPECT_FALSE(idle->GetLineWord("BIRD")->m_TurntableParent->GetGameObject()->ActiveSelf());
    // The one extra token is from the first half of the test.
    EXPECT_EQ(PlayerDataModule::Instance().LuckyPlateNum(), tokens + 1);
}

TEST_F(AnswerRegionTest, RewardTextWithoutAValueGivesNoReward) {
    // No text at all, a word without a dash, and a dash with nothing after it must each load as a
    // plain board.
    for (const char* reward : {"", "BIRD", "BIRD-"}) {
        SCOPED_TRACE(reward);
        AnswerRegion* board = Board(kPets, 1012, reward);
        EXPECT_EQ(board->m_AnswerReward, AnswerReward::None);
        EXPECT_FALSE(board->GetLineWord("BIRD")->m_Turntable);
        EXPECT_FALSE(board->GetLineWord("BIRD")->m_CoinParent->GetGameObject()->ActiveSelf());
        engine::Object::Destroy(Canvas()->Find("Holder"));
        Step(1.0 / 60);
    }
}

}  // namespace
}  // namespace ws::test
