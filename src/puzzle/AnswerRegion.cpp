/*
 * Builds a level's word board and passes later events to its entries. OnLoad stores the record and
 * CreateLineWord does the rest: it clears the old board, measures an entry for each word, wraps
 * the entries into rows, shrinks them until the rows fit, then places and registers each one. The
 * show, find and hint calls look words up in that registry, so they have an effect only after
 * OnLoad, and a word without an entry is passed over.
 */
#include "puzzle/AnswerRegion.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/AccessibilitySettings.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/LineWord.h"
#include "puzzle/TextFields.h"
#include "util/ExtensionMethod.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr float kCardAlpha = 0.7f;
constexpr float kCardInsetX = 20;  // words keep this far from the card's sides
constexpr float kCardPadY = 20;    // and from its top and bottom
constexpr float kCardShadow = 8;   // the card art's shadow below its white
constexpr int kFitSteps = 8;       // a long list shrinks at most 0.92^8 (to about half) to fit
constexpr float kFitShrink = 0.92f;

void BuildRow(GameObject& root) {
    auto* row = root.AddComponent<HorizontalLayoutGroup>();
    row->SetChildAlignment(TextAnchor::MiddleCenter);
}

void BuildAnswerRegion(GameObject& root) {
    RectOf(&root)->SetSizeDelta({1012, 330});
    // A frosted card under the words keeps them legible on any theme's background; it hugs the rows.
    GameObject* card = MakeRect("Card", &root, {0.5f, 0.5f}, {0, 0}, {1012, 330});
    // The anchors span the board's width, so a size delta of 0 across means full width; only the
    // height is a real size, and CreateLineWord replaces it once the rows are known.
    RectOf(card)->SetAnchors({0, 0.5f}, {1, 0.5f});
    RectOf(card)->SetSizeDelta({0, 330});
    Image* backing = AddImage(card, "Textures/ui/panel_bg.png", {1, 1, 1, kCardAlpha});
    backing->SetPixelsPerUnitMultiplier(1.6f);  // sprite pixels per unit: corners of 45 units
    backing->SetRaycastTarget(false);
    GameObject* grid = MakeStretch("GridLayout", &root, kCardInsetX, kCardInsetX, 0, 0);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* board = root.AddComponent<AnswerRegion>();
    board->m_GridLayout = Handle<GridLayoutGroup>(layout);
    board->m_Card = Handle<RectTransform>(RectOf(card));
}
}  // namespace

void AnswerRegion::RegisterTemplate() {
    Templates::Register<RectTransform>(kTemplatePath, BuildAnswerRegion);
    Templates::Register<RectTransform>(kRowTemplatePath, BuildRow);
}

AnswerRegion* AnswerRegion::Create(GameObject* parent) {
    GameObject* go = InstantiateUi(kTemplatePath, parent, BuildAnswerRegion);
    return go ? go->GetComponent<AnswerRegion>() : nullptr;
}

float AnswerRegion::ShrinkFactor(int total) {
    // A total of 65 gives (65 - 25) / 80 = 0.5 and so a factor of 0.75; the clamp holds the factor
    // at 1 below 25 and at 0.5 above 105.
    const float t = Clamp01(float(total - 25) / 80.f);
    return 1 + (0.5f - 1) * t;
}

void AnswerRegion::OnLoad(LevelHistory* levelHistory) {
    m_LevelHistory = levelHistory;
    CreateLineWord();
}

GameObject* AnswerRegion::NewRow(float spacing) {
    GameObject* row = InstantiateUi(kRowTemplatePath, m_GridLayout->GetGameObject(), BuildRow);
    if (row)
        if (auto* layout = row->GetComponent<HorizontalLayoutGroup>()) layout->SetSpacing(spacing);
    return row;
}

void AnswerRegion::CreateLineWord() {
    // The old words and reward are dropped before the early returns, so a board that cannot be
    // built does not answer for the previous level.
    m_LineWordDic = {};
    m_RewardAnswer.clear();
    m_AnswerReward = AnswerReward::None;
    if (!m_GridLayout) return;
    GameObject* grid = m_GridLayout->GetGameObject();
    // Rows of the previous level are hidden at once (so the layout skips them) and freed at the end
    // of the frame.
    for (size_t i = 0; i < grid->ChildCount(); ++i) {
        grid->Child(i)->SetActive(false);
        Object::Destroy(grid->Child(i));
    }
    if (!m_LevelHistory) return;

    const float width = m_GridLayout->rectTransform()->Rect().width;
    std::vector<std::string> words;
    for (const auto& [word, history] : m_LevelHistory->m_AllAnswerDic) words.push_back(word);
    ExtensionMethod::Sort(words, true);

    const float f = ShrinkFactor(ExtensionMethod::Total(words, true));
    m_Scale = f * kBaseScale * (AccessibilitySettings::LargeLetters() ? kLargeScale : 1.f);

    std::string_view parts[2];
    // The record holds word and reward number joined by "-": "CAT-1" makes CAT pay coins, "CAT-2"
    // a lucky-wheel token. If the second part is not a number, the word is kept but pays nothing.
    if (!m_LevelHistory->m_RewardAnswer.empty() &&
        text::SplitInto(m_LevelHistory->m_RewardAnswer, '-', true, parts, 2) >= 2) {
        int32_t reward = 0;
        m_RewardAnswer = std::string(parts[0]);
        m_AnswerReward =
            text::ParseInt32(parts[1], reward) ? static_cast<AnswerReward>(reward) : AnswerReward::None;
    }

    // Every entry is made first (its width decides the rows), in the first row for now.
    const float gap = AnswerSpacing * f;
    GameObject* first = NewRow(gap);
    if (!first) return;
    std::vector<std::pair<LineWord*, float>> entries;  // with the unscaled width of each
    for (const std::string& word : words) {
        LineWord* entry = LineWord::Create(first);
        if (!entry) continue;
        const AnswerReward reward = word == m_RewardAnswer ? m_AnswerReward : AnswerReward::None;
        // The width is stored unscaled because the fitting loop below tries several scales on the
        // same measurements.
        entries.emplace_back(entry, entry->CheckNeedSpace(word, reward) + OutLine);
    }

    // A list too long for the board's height shrinks further, until its rows fit (within a floor).
    const float height = m_GridLayout->rectTransform()->Rect().height - 2 * kCardPadY - kCardShadow;
    float k = 1;
    std::vector<int> rows = WrapRows(entries, width, m_Scale, gap);
    for (int i = 0; i < kFitSteps && height > 0 && !rows.empty(); ++i) {
        // Row numbers start at 0, so the last one plus 1 is the row count. At scale 0.643 a row is
        // about 96.4 high: three rows need 289 and miss 282, and one shrink step brings them to
        // 266.
        if (float(rows.back() + 1) * m_Scale * k * AnswerHeight <= height) break;
        k *= kFitShrink;
        // Wrapping is redone at each step because smaller words may also need fewer rows. After
        // the last step the result is used even if it is still too high.
        rows = WrapRows(entries, width, m_Scale * k, gap * k);
    }
    // From here m_Scale is the final scale; the cell height, the entries, the card and Scale()
    // must all agree on it.
    m_Scale *= k;

    m_GridLayout->SetChildAlignment(TextAnchor::MiddleCenter);
    m_GridLayout->SetCellSize({width, m_Scale * AnswerHeight});
    m_GridLayout->SetSpacing({0, LineSpacing});

    GameObject* row = first;
    for (size_t i = 0; i < entries.size(); ++i) {
        auto [entry, d] = entries[i];
        // Entries are in row order, so a change of number is the only sign needed for a new row.
        // Row 0 is the one the entries were made in, which is why those entries are not moved.
        if (i > 0 && rows[i] != rows[i - 1]) {
            row = NewRow(gap * k);
            if (!row) return;
        }
        if (row != first) entry->GetGameObject()->SetParent(row, false);
        const std::string& word = entry->Answer();
        entry->Refresh(m_LevelHistory->m_AllAnswerDic.Find(word), {d, AnswerHeight}, m_Scale);
        // Registered under the word only after Refresh, so lookups find entries that already have
        // their size and state.
        m_LineWordDic.Set(word, Handle<LineWord>(entry));
    }
    // The first row was made before k was known and still has the unshrunk gap.
    if (auto* layout = first->GetComponent<HorizontalLayoutGroup>()) layout->SetSpacing(gap * k);
    if (m_Card) {
        m_Card->GetGameObject()->SetActive(RowCount() > 0);
        const float rowsHeight = float(RowCount()) * m_Scale * AnswerHeight;
        // Two rows at scale 0.643 are about 193 high, which makes the card 193 + 40 + 8 = 241.
        m_Card->SetSizeDelta({0, rowsHeight + 2 * kCardPadY + kCardShadow});
        // The shadow takes up the card's lowest 8 units, so moving the card down by 4 centres its
        // white part on the rows.
        m_Card->SetAnchoredPosition({0, -kCardShadow / 2});
    }
}

std::vector<int> AnswerRegion::WrapRows(const std::vector<std::pair<LineWord*, float>>& entries, float width,
                                        float scale, float gap) {
    // A word that does not fit after the words already in the row starts the next row.
    std::vector<int> rows;
    int row = 0;
    float used = 0;
    for (const auto& [entry, d] : entries) {
        const float e = scale * d;
        // The second test keeps a word wider than the whole row in the row it starts, instead of
        // leaving an empty row before it. With width 100, gap 10 and scaled widths 40, 40, 40,
        // used goes 0, 50, 100; the third word would reach 140, so the rows are 0, 0, 1.
        if (width < used + e && used > 0) {
            ++row;
            used = 0;
        }
        rows.push_back(row);
        used += e + gap;
    }
    return rows;
}

LineWord* AnswerRegion::GetLineWord(const std::string& answer) const {
    const Handle<LineWord>* entry = m_LineWordDic.Find(answer);
    return entry ? entry->Get() : nullptr;
}

int AnswerRegion::RowCount() const {
    if (!m_GridLayout) return 0;
    const GameObject* grid = m_GridLayout->GetGameObject();
    int rows = 0;
    // Rows of the previous level stay children until the end of the frame but are already
    // inactive, so only active ones are counted.
    for (size_t i = 0; i < grid->ChildCount(); ++i) rows += grid->Child(i)->ActiveSelf();
    return rows;
}

void AnswerRegion::ShowLuckyPlate(Vec3 centerPos, LuckyPlateButton* luckyPlateBtn) {
    // The scene can call this and ShowCoinsReward on every level: each one acts only on its own
    // kind of reward.
    if (m_AnswerReward != AnswerReward::LuckyPlate) return;
    if (LineWord* entry = GetLineWord(m_RewardAnswer)) entry->ShowTurntable(centerPos, luckyPlateBtn);
}

void AnswerRegion::ShowCoinsReward(MoneyButton* moneyButton) {
    if (m_AnswerReward != AnswerReward::Coin) return;
    if (LineWord* entry = GetLineWord(m_RewardAnswer)) entry->ShowCoinsReward(moneyButton);
}

void AnswerRegion::FindAnswer(const std::string& answer) {
    if (LineWord* entry = GetLineWord(answer)) entry->FindAnswer();
}

Vec3 AnswerRegion::GetLineWordPos(const AnswerHistory* answerHistory) const {
    // A null record and a word without an entry both give the zero vector, so the caller cannot
    // tell them from an entry at the origin.
    if (!answerHistory) return {};
    LineWord* entry = GetLineWord(answerHistory->m_Answer);
    return entry ? entry->GetTransform()->Position() : Vec3{};
}

void AnswerRegion::HintAnswer(const AnswerHistory* answerHistory) {
    if (!answerHistory) return;
    if (LineWord* entry = GetLineWord(answerHistory->m_Answer)) entry->HintAnswer();
}

}  // namespace ws
