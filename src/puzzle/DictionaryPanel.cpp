/*
 * Pages through word definitions on a ring of five page objects. OnShow reverses the word list,
 * reads the definitions and fills the pages around the opening word. A drag or an arrow first
 * moves m_Index and records the pages passed in m_DragPassNum, negative towards later words. Slide
 * then lets RotateRing recycle the pages that fell off one side, and animates the strip to rest
 * with the middle page in view. m_IsTouchPage and m_IsAutoMove keep dragging and sliding apart.
 */
#include "puzzle/DictionaryPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "analytics/AnalyticsManager.h"
#include "audio/AudioModule.h"
#include "dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/DicPage.h"
#include "storage/SqliteManager.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {
using namespace engine;

namespace {
constexpr const char* kTag = "DictionaryPanel";
// The flick speed threshold on the 1080-wide reference, in screen pixels per second.
constexpr float kFlickSpeedReference = 1250;

// C++ keeps the sign of the dividend in a remainder, so n is added back: Wrap(-1, 5) is 4. A count
// of zero gives 0 instead of a division by zero.
int Wrap(int i, int n) {
    return n > 0 ? ((i % n) + n) % n : 0;
}

// Works byte by byte. The cast matters because toupper is undefined for negative char values.
std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// A definition "a###b" becomes "1. a" and "2. b" on separate lines. Without a separator the whole
// text is sense 1, so an empty definition still yields a line "1. ".
std::string DictionaryPanel::FormatMessage(const std::string& word, const std::string& definition,
                                           const std::string& credit) {
    std::string lower = word;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    std::string text = "<size=56>" + lower + "</size>\n";
    size_t start = 0;
    for (int n = 1;; ++n) {
        const size_t at = definition.find("###", start);
        const std::string sense =
            definition.substr(start, at == std::string::npos ? std::string::npos : at - start);
        text += std::to_string(n) + ". " + sense + "\n";
        if (at == std::string::npos) break;
        start = at + 3;
    }
    text += "\n";
    if (!credit.empty()) text += "<size=60>" + credit + "</size>\n";
    return text;
}

std::string DictionaryPanel::DefinitionSql(size_t count) {
    // The credit rides along as a row without a word, so one opening costs one statement.
    std::string sql = "SELECT word, definition FROM dict_extra WHERE word IN (";
    // The numbered placeholders match the parameter order: a count of 2 gives "?1, ?2". Words are
    // bound and never pasted into the statement.
    for (size_t i = 0; i < count; ++i) sql += (i ? ", ?" : "?") + std::to_string(i + 1);
    sql += ") UNION ALL SELECT NULL, value FROM meta WHERE key = 'credit'";
    return sql;
}

// The lookup key is in upper case like the query parameters, so a row is found only if its word
// column is in upper case too. The heading uses the word as passed.
std::string DictionaryPanel::GetDifinition(const std::string& word) const {
    auto it = m_DifDictionary.find(Upper(word));
    if (it == m_DifDictionary.end()) return {};
    return FormatMessage(word, it->second, m_Credit);
}

void DictionaryPanel::OnShow(const std::vector<std::any>& Parm) {
    // The distance between neighbouring pages is one cell plus the gap; all paging arithmetic uses
    // it.
    if (m_LayoutGroup) m_PageSpacingX = m_LayoutGroup->CellSize().x + m_LayoutGroup->Spacing().x;
    if (Parm.empty()) return;
    const auto* words = std::any_cast<std::vector<std::string>>(&Parm[0]);
    if (!words) {
        Log::Warning(kTag, "the first parameter is not a word list; nothing to show");
        return;
    }
    m_WordList.assign(words->rbegin(), words->rend());
    ReadDefinitions();
    m_Index = 0;
    if (Parm.size() > 1) {
        const auto* start = std::any_cast<std::string>(&Parm[1]);
        if (start && !start->empty()) {
            // The comparison is exact, including case. A start word that is not in the list leaves
            // the index at 0, the newest word.
            auto it = std::find(m_WordList.begin(), m_WordList.end(), *start);
            if (it != m_WordList.end()) m_Index = int(it - m_WordList.begin());
        }
    }
    ShowPage();
}

void DictionaryPanel::ReadDefinitions() {
    m_DifDictionary.clear();
    m_Credit.clear();
    if (m_WordList.empty()) return;
    std::vector<SqlValue> params;
    params.reserve(m_WordList.size());
    for (const std::string& w : m_WordList) params.emplace_back(Upper(w));
    SqliteDatabase* config = SqliteManager::Instance().GetDatabase(DatabaseType::config);
    auto reader = config ? config->ExcuteSql(DefinitionSql(params.size()), params) : nullptr;
    // Without a reader the map and the credit stay empty, so the pages show their spinners.
    if (!reader) return;
    while (reader->Read()) {
        // A null word marks the credit row, whose text arrives in the definition column.
        if (reader->IsDBNull("word"))
            m_Credit = reader->GetString("definition");
        else
            m_DifDictionary[reader->GetString("word")] = reader->GetString("definition");
    }
    reader->Close();
    if (m_Credit.empty())
        Log::Warning(kTag, "the dictionary database names no credit; the credit line is left out");
}

void DictionaryPanel::Start() {
    // The listeners hold a handle rather than a bare pointer, so a click arriving after the panel
    // is gone does nothing.
    Handle<DictionaryPanel> self(this);
    if (m_LeftBtn)
        m_LeftBtn->AddListener([self] {
            if (!self) return;
            AudioModule::Instance().PlayAudioEffect("click");
            self->ClickNextBtn(false);
        });
    if (m_RightBtn)
        m_RightBtn->AddListener([self] {
            if (!self) return;
            AudioModule::Instance().PlayAudioEffect("click");
            self->ClickNextBtn(true);
        });
    if (m_CloseBtn)
        m_CloseBtn->AddListener([self] {
            if (!self) return;
            AudioModule::Instance().PlayAudioEffect("click");
            UIManager::Instance().CloseUI(self.Get());
        });
    // Scaling by width keeps a flick the same share of the screen: 1250 at 1080 pixels wide, about
    // 833 at 720.
    m_CanMoveSpeed = float(Screen::Width()) * kFlickSpeedReference / 1080.f;
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Show_Game_Dictionary);
}

float DictionaryPanel::PageX() const {
    return m_PageParent ? m_PageParent->AnchoredPosition().x : 0;
}

void DictionaryPanel::SetPageX(float x) {
    if (m_PageParent) m_PageParent->SetAnchoredPosition({x, m_PageParent->AnchoredPosition().y});
}

void DictionaryPanel::FillPage(int page, int wordIndex) {
    if (page < 0 || page >= int(m_DicPageList.size())) return;
    const std::string& word = m_WordList[size_t(wordIndex)];
    // The word is recorded before the page handle is checked, so PageWords stays in step with the
    // ring even when a page object is gone.
    m_PageWords[size_t(page)] = word;
    DicPage* dic = m_DicPageList[size_t(page)].Get();
    if (!dic) return;
    Handle<DictionaryPanel> self(this);
    dic->Init(
        GetDifinition(word),
        [self] {
            if (self) self->OnDragStart();
        },
        [self](float dx) {
            if (self) self->OnDragKeep(dx);
        },
        [self](float dx) {
            if (self) self->OnDragEnd(dx);
        });
}

void DictionaryPanel::ShowPage() {
    if (m_WordList.empty()) return;
    // Shifts the strip left by two pages, which brings page 2 into view; with a spacing of 1000
    // that is -2000.
    SetPageX(-kMiddlePage * m_PageSpacingX);
    const int n = int(m_WordList.size());
    m_PageWords.fill({});
    m_CanMoveX = n > 1;
    if (m_LeftBtn) m_LeftBtn->GetGameObject()->SetActive(m_CanMoveX);
    if (m_RightBtn) m_RightBtn->GetGameObject()->SetActive(m_CanMoveX);
    if (!m_CanMoveX) {
        FillPage(kMiddlePage, 0);
    } else {
        // Short lists repeat around the ring: with 3 words and index 0 the pages hold words 1, 2,
        // 0, 1, 2.
        for (int i = 0; i < kPageCount; ++i) FillPage(i, Wrap(m_Index - kMiddlePage + i, n));
    }
    UpdateCounter();
}

void DictionaryPanel::UpdateCounter() {
    if (m_PageNumText)
        m_PageNumText->SetText(std::to_string(m_Index + 1) + " / " + std::to_string(m_WordList.size()));
}

void DictionaryPanel::MoveIndex(int by) {
    m_Index = Wrap(m_Index + by, int(m_WordList.size()));
}

void DictionaryPanel::OnDragStart() {
    if (m_IsAutoMove) {
        // Touching the pages during a slide puts it at its end at once.
        m_SnapSlide = true;
        // The drag is not adopted: m_IsTouchPage stays false, so its later keep and end calls are
        // ignored.
        return;
    }
    if (!m_CanMoveX || m_IsTouchPage) return;
    m_IsTouchPage = true;
    m_DragStartTime = Time::UnscaledTime();
    m_TouchPosX = PageX();
    m_DragPassNum = 0;
}

// The index changes once a drag passes half a page. With a spacing of 1000, dx -600 rounds to -1
// and moves one word on; returning to -300 rounds to 0 and moves back. Applying only the
// difference to the last count keeps repeated calls from counting a page twice.
void DictionaryPanel::CheckIndexChange(float dx) {
    if (m_PageSpacingX <= 0) return;
    const int k = int(std::lround(dx / m_PageSpacingX));
    if (k == m_DragPassNum) return;
    MoveIndex(m_DragPassNum - k);
    UpdateCounter();
    m_DragPassNum = k;
}

void DictionaryPanel::OnDragKeep(float dx) {
    if (!m_IsTouchPage) return;
    SetPageX(m_TouchPosX + dx);
    CheckIndexChange(dx);
}

void DictionaryPanel::OnDragEnd(float dx) {
    if (!m_IsTouchPage) return;
    // Cleared before the slide starts, because Slide stops at once while a touch is active.
    m_IsTouchPage = false;
    SetPageX(m_TouchPosX + dx);
    CheckIndexChange(dx);
    // A short but fast swipe still turns one page. The lower bound on the time avoids dividing by
    // zero when start and end fall in the same frame.
    if (m_DragPassNum == 0 && dx != 0) {
        const float seconds = std::max(Time::UnscaledTime() - m_DragStartTime, 1e-4f);
        if (std::fabs(dx) / seconds > m_CanMoveSpeed) {
            m_DragPassNum = dx > 0 ? 1 : -1;
            MoveIndex(-m_DragPassNum);
            UpdateCounter();
        }
    }
    // This is the way left to the nearest resting place: after dx -600 at a spacing of 1000, the
    // count is -1 and the strip still has -400 to go.
    StartSlide(m_TouchPosX + m_PageSpacingX * float(m_DragPassNum) - PageX());
}

void DictionaryPanel::ClickNextBtn(bool right) {
    // Clicks during a slide are dropped, so a running slide is not restarted halfway.
    if (m_IsAutoMove || !m_CanMoveX) return;
    m_DragPassNum = right ? -1 : 1;
    MoveIndex(right ? 1 : -1);
    UpdateCounter();
    StartSlide(right ? -m_PageSpacingX : m_PageSpacingX);
}

void DictionaryPanel::StartSlide(float distance) {
    StopCoroutine(m_SlideRoutine);
    m_SlideRoutine = StartCoroutine(Slide(distance));
}

// Expects m_Index to be at its new word already. Moves the passed pages to the other end, refills
// them and shifts the strip back by the same distance, so the picture stays still while the ring
// turns.
void DictionaryPanel::RotateRing() {
    const int count = m_DragPassNum;
    // After five steps all pages have been moved, so a longer drag needs no further turns; the
    // refill works from m_Index anyway.
    const int k = std::min(std::abs(count), kPageCount);
    const int n = int(m_WordList.size());
    for (int step = 0; step < k; ++step) {
        if (count < 0) {
            // Towards later words: the leftmost page goes to the right end.
            std::rotate(m_DicPageList.begin(), m_DicPageList.begin() + 1, m_DicPageList.end());
            // Page objects, their words and the sibling order turn together, because the layout
            // places pages by sibling order and FillPage addresses them by list position.
            std::rotate(m_PageWords.begin(), m_PageWords.begin() + 1, m_PageWords.end());
            if (DicPage* page = m_DicPageList.back().Get()) page->GetGameObject()->SetAsLastSibling();
        } else {
            // Reverse iterators turn the list the other way: A B C D E becomes E A B C D.
            std::rotate(m_DicPageList.rbegin(), m_DicPageList.rbegin() + 1, m_DicPageList.rend());
            std::rotate(m_PageWords.rbegin(), m_PageWords.rbegin() + 1, m_PageWords.rend());
            if (DicPage* page = m_DicPageList.front().Get()) page->GetGameObject()->SetAsFirstSibling();
        }
    }
    // The moved pages take the words that keep the ring rule.
    for (int j = 0; j < k; ++j) {
        // With count -1 only page 4 is refilled; if m_Index is now 3 of 7 words, it gets word 3 -
        // 2 + 4 = 5.
        const int page = count < 0 ? kPageCount - 1 - j : j;
        FillPage(page, Wrap(m_Index - kMiddlePage + page, n));
    }
    // Uses the full count, not the capped k, since the strip really moved that many pages.
    SetPageX(PageX() - m_PageSpacingX * float(count));
    m_DragPassNum = 0;
}

Routine DictionaryPanel::Slide(float distance) {
    m_IsAutoMove = true;
    m_SnapSlide = false;
    if (m_DragPassNum != 0) RotateRing();
    // Read after RotateRing, which shifts the strip; the distance is relative, so it holds for the
    // new position.
    const float start = PageX();
    const float target = start + distance;
    float remaining = kSlideSeconds;
    // Leaves early when a touch takes over or OnDragStart asks for a snap.
    while (!m_IsTouchPage && !m_SnapSlide) {
        co_await WaitForEndOfFrame();
        remaining -= Time::DeltaTime();
        if (remaining <= 0) break;
        SetPageX(start + (target - start) * (1 - remaining / kSlideSeconds));
    }
    // Time running out and an early exit both end here, so the strip rests exactly on a page
    // without rounding drift.
    SetPageX(target);
    m_IsAutoMove = false;
    m_SnapSlide = false;
}

}  // namespace ws
