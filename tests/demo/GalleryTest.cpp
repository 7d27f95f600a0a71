// Screenshot tests of the widget gallery: boot it headless at a phone size, step the manual clock and
// read the drawn pixels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GalleryFixture.h"
#include "audio/AudioManager.h"
#include "demo/ListsGallery.h"
#include "dialogs/MessagePanel.h"
#include "dialogs/UIManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/CircularScrollRect.h"

namespace demotest {
namespace {

// Pixels of screen rows y0..y1 (x0..x1) that differ from the first pixel of their row by more than
// `tol`: ink drawn across what should be a horizontally plain fill (the sky, a card's middle).
int InkAcrossRows(GalleryTest& t, int x0, int x1, int y0, int y1, int tol = 6) {
    int ink = 0;
    for (int y = y0; y <= y1; ++y) {
        Rgb first = t.Pixel(x0, y);
        for (int x = x0; x <= x1; ++x) ink += MaxDiff(t.Pixel(x, y), first) > tol;
    }
    return ink;
}

class GalleryLayoutTest : public GalleryTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The cards sit where their anchors put them at any portrait size: a white card just inside each
// corner of the Buttons card, the sky just outside it. An output of another shape is letterboxed.
TEST_P(GalleryLayoutTest, CardsFollowTheirAnchors) {
    auto [w, h] = GetParam();
    Boot(w, h);
    ASSERT_EQ(Width(), w);
    ASSERT_EQ(Height(), h);
    // Buttons card: 40 units from the sides, its top 196 below the top, 320 tall (the lower part of the
    // skin is its shadow).
    struct Probe {
        float x, y;
        bool card;
    };
    const Probe probes[] = {
        {70, 230, true},   {1010, 230, true},
        {70, 420, true},   {1010, 420, true},   // inside, near each corner
        {20, 300, false},  {1060, 300, false},  // the side margins
        {540, 180, false},                      // above the top edge
    };
    for (const Probe& p : probes) {
        Rgb c = RefPixel(p.x, p.y);
        EXPECT_EQ(NearWhite(c), p.card) << "at (" << p.x << ", " << p.y << ") colour " << c.r << "," << c.g
                                        << "," << c.b << " on " << w << "x" << h;
    }
    // The list card reaches down to 40 units above the bottom edge.
    EXPECT_TRUE(NearWhite(RefPixel(540, 1850)));
    EXPECT_FALSE(NearWhite(RefPixel(540, 1905)));
    const engine::PixelRect& vp = Backend().Viewport();
    if (vp.x > 0) {
        Rgb bar = Pixel(vp.x / 2, h / 2), sky = RefPixel(4, 960);
        EXPECT_GT(MaxDiff(bar, sky), 40) << "the bar beside the viewport is not the sky";
        EXPECT_EQ(MaxDiff(bar, Pixel(vp.x / 2, 10)), 0) << "the bars are one plain colour";
    }
}

INSTANTIATE_TEST_SUITE_P(PortraitSizes, GalleryLayoutTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}, std::pair{1080, 1920},
                                           std::pair{760, 960}));

// The word list draws only inside its viewport: the strip of card under the viewport and the sky
// under the card stay plain wherever the list is scrolled, although the 30 rows reach far below.
TEST_F(GalleryTest, ListIsClippedToItsViewport) {
    Boot();
    engine::RectTransform* viewport = Rect("GalleryCanvas/List/Viewport");
    ASSERT_NE(viewport, nullptr);
    auto* scroll = viewport->GetGameObject()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Viewport edges on screen (its rect is axis-aligned).
    engine::Vec2 topLeft = viewport->LocalToScreen({viewport->Rect().x, viewport->Rect().YMax()});
    engine::Vec2 bottomRight = viewport->LocalToScreen({viewport->Rect().XMax(), viewport->Rect().y});
    int left = int(topLeft.x) + 30, right = int(bottomRight.x) - 30;
    int top = int(topLeft.y), bottom = int(bottomRight.y);
    ASSERT_GT(bottom - top, 100);
    ASSERT_GT(scroll->Content()->Rect().height, 3 * viewport->Rect().height);

    for (float position : {1.f, 0.5f, 0.f}) {
        scroll->SetVerticalNormalizedPosition(position);
        Step(0.1);
        SCOPED_TRACE("scrolled to " + std::to_string(position));
        EXPECT_GT(InkAcrossRows(*this, left, right, top + 4, bottom - 4), 500) << "the rows are drawn";
        EXPECT_EQ(InkAcrossRows(*this, left, right, bottom + 3, bottom + 10), 0) << "below the viewport";
        EXPECT_EQ(InkAcrossRows(*this, left, right, Height() - 14, Height() - 2), 0) << "below the card";
        EXPECT_EQ(InkAcrossRows(*this, left, right, top - 12, top - 3), 0) << "above the viewport";
    }
    // The probe is able to see rows: without the mask they spill over the bottom of the card.
    scroll->SetVerticalNormalizedPosition(1);
    viewport->GetGameObject()->GetComponent<engine::RectMask2D>()->SetEnabled(false);
    Step(0.1);
    EXPECT_GT(InkAcrossRows(*this, left, right, Height() - 14, Height() - 2), 0);
}

// Every icon of the word list can be told from its white row: a tenth of its box or more is ink, scrolled
// into view one row after another (a white glyph would show only its thin shadow).
TEST_F(GalleryTest, EveryListIconStandsOutFromItsRow) {
    Boot();
    engine::RectTransform* viewport = Rect("GalleryCanvas/List/Viewport");
    ASSERT_NE(viewport, nullptr);
    auto* scroll = viewport->GetGameObject()->GetComponent<engine::ScrollRect>();
    const float travel = scroll->Content()->Rect().height - viewport->Rect().height;
    ASSERT_GT(travel, 0);
    for (int i = 1; i <= 10; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "GalleryCanvas/List/Viewport/Content/Item%02d", i);
        engine::RectTransform* row = Rect(path);
        engine::RectTransform* icon = Rect(std::string(path) + "/Icon");
        ASSERT_NE(icon, nullptr) << path;
        scroll->SetVerticalNormalizedPosition(
            std::clamp(1 - (-row->AnchoredPosition().y) / travel, 0.f, 1.f));
        Step(0.1);
        const engine::Vec2 a = icon->LocalToScreen({icon->Rect().x, icon->Rect().YMax()});
        const engine::Vec2 b = icon->LocalToScreen({icon->Rect().XMax(), icon->Rect().y});
        const engine::Vec2 label = row->LocalToScreen({row->Rect().x + row->Rect().width * 0.7f, 0});
        const Rgb paper = Pixel(int(label.x), int(label.y));
        int ink = 0, all = 0;
        for (int y = int(a.y); y < int(b.y); ++y) {
            for (int x = int(a.x); x < int(b.x); ++x, ++all) ink += MaxDiff(Pixel(x, y), paper) > 60;
        }
        ASSERT_GT(all, 100) << path;
        EXPECT_GT(ink, all / 10) << path << ": " << ink << " of " << all << " pixels stand out";
    }
}

// The tilted badge: its pink lies along the box turned by its rotation (not the upright one), and the
// label's white letters run downhill at the same angle.
TEST_F(GalleryTest, RotatedBadgeAndItsLabelFollowTheRotation) {
    Boot();
    engine::RectTransform* badge = Rect("GalleryCanvas/Tweens/RotatedBadge");
    ASSERT_NE(badge, nullptr);
    ASSERT_NEAR(badge->LocalEulerAngles().z, -12, 1e-3);
    const engine::UIRect r = badge->Rect();
    auto pink = [](Rgb c) { return c.r > 200 && c.r - c.g > 40 && c.b > 80; };  // with its lighter sheen
    auto at = [&](float u, float v) {
        engine::Vec2 p = badge->LocalToScreen({r.x + r.width * (0.5f + u), r.y + r.height * (0.5f + v)});
        return Pixel(int(std::lround(p.x)), int(std::lround(p.y)));
    };
    // Along the turned box: both ends and the middle band are badge.
    for (float u : {-0.4f, -0.3f, 0.3f, 0.4f}) {
        EXPECT_TRUE(pink(at(u, 0.4f)) || pink(at(u, -0.4f)) || pink(at(u, 0))) << "u=" << u;
    }
    // Where the upright box would reach but the turned one does not: the low-left and high-right corners.
    float k = Width() / 1080.f;
    engine::Vec2 c = badge->LocalToScreen({r.x + r.width / 2, r.y + r.height / 2});
    float halfW = r.width * k / 2, halfH = r.height * k / 2;
    EXPECT_FALSE(pink(Pixel(int(c.x - 0.7f * halfW), int(c.y + 0.85f * halfH))));
    EXPECT_FALSE(pink(Pixel(int(c.x + 0.7f * halfW), int(c.y - 0.85f * halfH))));
    EXPECT_TRUE(pink(Pixel(int(c.x - 0.7f * halfW), int(c.y - 0.6f * halfH))));
    EXPECT_TRUE(pink(Pixel(int(c.x + 0.7f * halfW), int(c.y + 0.6f * halfH))));

    // White ink inside the badge's screen box: centroids of its left and right halves.
    double sum[2][3] = {};
    int x0 = int(c.x - halfW), x1 = int(c.x + halfW), y0 = int(c.y - 2 * halfH), y1 = int(c.y + 2 * halfH);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Rgb p = Pixel(x, y);
            if (!(p.r > 240 && p.g > 225 && p.b > 225)) continue;
            // Only white that sits on the pink (not the white card around it).
            if (!pink(Pixel(x, y - 6)) && !pink(Pixel(x, y + 6))) continue;
            int half = x < c.x ? 0 : 1;
            sum[half][0] += x;
            sum[half][1] += y;
            sum[half][2] += 1;
        }
    ASSERT_GT(sum[0][2], 10);
    ASSERT_GT(sum[1][2], 10);
    double dx = sum[1][0] / sum[1][2] - sum[0][0] / sum[0][2];
    double dy = sum[1][1] / sum[1][2] - sum[0][1] / sum[0][2];
    EXPECT_NEAR(std::atan2(dy, dx) * 180 / M_PI, 12, 4) << "the letters slope like the badge";
}

// A heading's ink lies inside its text rect and nowhere in a band around it.
TEST_F(GalleryTest, TextInkStaysInsideItsRect) {
    Boot();
    engine::RectTransform* heading = Rect("GalleryCanvas/Controls/Heading");
    ASSERT_NE(heading, nullptr);
    engine::Vec2 tl = heading->LocalToScreen({heading->Rect().x, heading->Rect().YMax()});
    engine::Vec2 br = heading->LocalToScreen({heading->Rect().XMax(), heading->Rect().y});
    auto ink = [](Rgb c) { return c.b - c.g > 60 && c.r < 170; };  // the violet heading colour
    int inside = 0, outside = 0;
    // The band stays on the card (the sky around it is violet too).
    for (int y = int(tl.y) - 8; y <= int(br.y) + 8; ++y)
        for (int x = int(tl.x) - 8; x <= int(br.x) + 8; ++x) {
            bool inX = x >= tl.x - 1 && x <= br.x + 1, inY = y >= tl.y - 1 && y <= br.y + 1;
            if ((!inX && !inY) || !ink(Pixel(x, y)))
                continue;  // the band's corners touch the card's round corners
            bool in = inX && inY;
            (in ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 80);
    EXPECT_EQ(outside, 0);
    // Left-aligned: the ink starts at the rect's left edge and ends well before its right edge.
    int firstInkX = -1, lastInkX = -1;
    for (int x = int(tl.x); x <= int(br.x); ++x)
        for (int y = int(tl.y); y <= int(br.y); ++y)
            if (ink(Pixel(x, y))) {
                if (firstInkX < 0) firstInkX = x;
                lastInkX = x;
                break;
            }
    EXPECT_LT(firstInkX - tl.x, 6);
    EXPECT_LT(lastInkX, tl.x + (br.x - tl.x) / 2);
}

// Size markup: the "12" of the rich-text line is drawn taller than the words around it.
TEST_F(GalleryTest, SizeMarkupChangesGlyphHeight) {
    Boot();
    auto* text = Find("GalleryCanvas/Buttons/RichText")->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetText().find("<size=58>12</size>"), std::string::npos);
    engine::RectTransform* rt = text->rectTransform();
    engine::Vec2 tl = rt->LocalToScreen({rt->Rect().x, rt->Rect().YMax()});
    engine::Vec2 br = rt->LocalToScreen({rt->Rect().XMax(), rt->Rect().y});
    // Ink height of each word: runs of inked columns, joined across the narrow gaps between letters.
    std::vector<int> heights;
    int runTop = 1 << 30, runBottom = -1, blank = 0;
    for (int x = int(tl.x); x <= int(br.x); ++x) {
        int top = -1, bottom = -1;
        for (int y = int(tl.y); y <= int(br.y); ++y) {
            Rgb c = Pixel(x, y);
            if (c.r < 190 && c.b - c.g > 20) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
        if (top >= 0) {
            runTop = std::min(runTop, top);
            runBottom = std::max(runBottom, bottom);
            blank = 0;
        } else if (runBottom >= 0 && ++blank > 3) {
            heights.push_back(runBottom - runTop);
            runTop = 1 << 30;
            runBottom = -1;
        }
    }
    ASSERT_GE(heights.size(), 4u);  // "Level", "12", and the small words
    int level = heights[0], number = heights[1], small = heights[2];
    EXPECT_GT(number, level + 3) << "58 over 40";
    EXPECT_LT(small, level) << "32 under 40 (a word with no ascender-free letters)";
}

engine::Vec2 CentreOnScreen(engine::RectTransform* rt) {
    return rt->LocalToScreen({rt->Rect().x + rt->Rect().width / 2, rt->Rect().y + rt->Rect().height / 2});
}

void Tap(engine::Backend& backend, engine::Vec2 at, engine::InputEventType type) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    e.pressed = type != engine::InputEventType::PointerUp;
    backend.Inject(e);
}

// A tap through the backend's input queue: the button squeezes while held, bounces past its size on
// release and settles, fires the burst, whose gold shows, and ignores taps for a moment after.
TEST_F(GalleryTest, TapSqueezesTheButtonAndFiresTheBurst) {
    Boot();
    engine::RectTransform* sparkle = Rect("GalleryCanvas/Buttons/Sparkle");
    ASSERT_NE(sparkle, nullptr);
    auto* squeeze = sparkle->GetGameObject()->GetComponent<ws::ButtonTouchEffect>();
    auto* glints = Find("GalleryCanvas/Glints")->GetComponent<engine::ParticleSystem>();
    auto* coins = Find("GalleryCanvas/CoinBurst")->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(squeeze && glints && coins);
    EXPECT_EQ(glints->ParticleCount(), 0);
    engine::Vec2 at = CentreOnScreen(sparkle);
    // Gold around the button, where the burst flies, before the tap.
    auto gold = [](Rgb c) { return c.r > 220 && c.g > 150 && c.b < 120; };
    auto countGold = [&] {
        int n = 0;
        for (int y = int(at.y) - 100; y < int(at.y) + 50; ++y)
            for (int x = int(at.x) - 130; x < int(at.x) + 130; ++x) n += gold(Pixel(x, y));
        return n;
    };
    int goldBefore = countGold();

    Tap(Backend(), at, engine::InputEventType::PointerDown);
    Step(0.25);
    EXPECT_NEAR(sparkle->LocalScale().x, ws::ButtonTouchEffect::PressScale, 0.005f) << "squeezed";
    EXPECT_EQ(glints->ParticleCount(), 0) << "the burst waits for the tap to finish";

    Tap(Backend(), at, engine::InputEventType::PointerUp);
    float peak = 0;
    for (int i = 0; i < 6; ++i) {
        Step(1.0 / 60);
        peak = std::max(peak, sparkle->LocalScale().x);
    }
    EXPECT_FALSE(squeeze->GetButton()->Enabled()) << "guarded against a second tap";
    ASSERT_NE(ws::AudioManager::Instance(), nullptr);
    auto* click = ws::AudioManager::Instance()->EffectChannel(ws::AudioManager::Instance()->CurrentIndex());
    EXPECT_TRUE(click && click->Clip() && click->Clip()->Name() == "Sounds/click") << "the click sounded";
    EXPECT_GT(glints->ParticleCount(), 10);
    EXPECT_GT(coins->ParticleCount(), 3);
    EXPECT_GT(countGold(), goldBefore + 40) << "the burst is drawn over the card";
    for (int i = 0; i < 20; ++i) {
        Step(1.0 / 60);
        peak = std::max(peak, sparkle->LocalScale().x);
    }
    EXPECT_GT(peak, 1.005f) << "springs back past its size";
    EXPECT_NEAR(sparkle->LocalScale().x, 1, 1e-3) << "and settles";
    Step(2);
    EXPECT_EQ(glints->ParticleCount() + coins->ParticleCount(), 0) << "the burst dies out";
}

// Dragging off a pressed button cancels the tap: no click, no burst, but it still springs back.
TEST_F(GalleryTest, PressDraggedAwayDoesNotClick) {
    Boot();
    engine::RectTransform* sparkle = Rect("GalleryCanvas/Buttons/Sparkle");
    auto* glints = Find("GalleryCanvas/Glints")->GetComponent<engine::ParticleSystem>();
    engine::Vec2 at = CentreOnScreen(sparkle);
    Tap(Backend(), at, engine::InputEventType::PointerDown);
    Step(0.1);
    Tap(Backend(), {at.x, at.y + 200}, engine::InputEventType::PointerMove);
    Tap(Backend(), {at.x, at.y + 200}, engine::InputEventType::PointerUp);
    Step(0.5);
    EXPECT_TRUE(sparkle->GetGameObject()->GetComponent<ws::ButtonTouchEffect>()->GetButton()->Enabled());
    EXPECT_EQ(glints->ParticleCount(), 0);
    EXPECT_NEAR(sparkle->LocalScale().x, 1, 1e-3);
}

// The slider drives the progress bar through a short tween and the percentage label follows; the
// input field shows its placeholder until text is typed.
TEST_F(GalleryTest, SliderDrivesProgressAndInputTakesText) {
    Boot();
    auto* slider = Find("GalleryCanvas/Controls/Slider")->GetComponent<engine::Slider>();
    engine::RectTransform* fill = Rect("GalleryCanvas/Controls/Progress/Fill");
    auto* label = Find("GalleryCanvas/Controls/SliderLabels/Value")->GetComponent<engine::Text>();
    ASSERT_TRUE(slider && fill && label);
    EXPECT_NEAR(fill->AnchorMax().x, slider->Value(), 1e-4);

    // A tap a quarter of the way along the slider.
    engine::RectTransform* srt = slider->rectTransform();
    engine::Vec2 quarter = srt->LocalToScreen(
        {srt->Rect().x + srt->Rect().width * 0.25f, srt->Rect().y + srt->Rect().height / 2});
    Tap(Backend(), quarter, engine::InputEventType::PointerDown);
    Tap(Backend(), quarter, engine::InputEventType::PointerUp);
    Step(1.0 / 60);
    EXPECT_NEAR(slider->Value(), 0.25f, 0.02f);
    EXPECT_EQ(label->GetText(), std::to_string(int(std::lround(slider->Value() * 100))) + "%");
    EXPECT_GT(fill->AnchorMax().x, slider->Value() + 0.05f) << "the bar eases towards the new value";
    Step(ws::demo::GalleryScreen::kProgressSeconds + 0.1);
    EXPECT_NEAR(fill->AnchorMax().x, slider->Value(), 1e-4);

    auto* input = Find("GalleryCanvas/Controls/Input")->GetComponent<engine::InputField>();
    engine::GameObject* placeholder = Find("GalleryCanvas/Controls/Input/Placeholder");
    ASSERT_TRUE(input && placeholder);
    auto placeholderShown = [&] {
        return placeholder->ActiveInHierarchy() && placeholder->GetComponent<engine::Text>()->Enabled();
    };
    EXPECT_TRUE(placeholderShown());
    Tap(Backend(), CentreOnScreen(input->rectTransform()), engine::InputEventType::PointerDown);
    Tap(Backend(), CentreOnScreen(input->rectTransform()), engine::InputEventType::PointerUp);
    engine::InputEvent typed;
    typed.type = engine::InputEventType::Text;
    typed.text = "quartz";
    Backend().Inject(typed);
    Step(0.1);
    EXPECT_EQ(input->GetText(), "quartz");
    EXPECT_FALSE(placeholderShown());
}

// Screen flow: Play on the title opens the gallery; the back key there returns to the title, and on
// the title it quits. With the gallery as the first screen, back quits at once.
TEST_F(GalleryTest, PlayOpensTheGalleryAndBackReturns) {
    Boot(540, 960, ws::demo::kTitleScene, false);
    engine::RectTransform* play = Rect("TitleCanvas/PlayPulse/Play");
    ASSERT_NE(play, nullptr);
    Tap(Backend(), CentreOnScreen(play), engine::InputEventType::PointerDown);
    Tap(Backend(), CentreOnScreen(play), engine::InputEventType::PointerUp);
    Step(0.2);
    ASSERT_NE(Find("GalleryCanvas"), nullptr);
    EXPECT_EQ(Find("TitleCanvas"), nullptr);

    engine::InputEvent back;
    back.type = engine::InputEventType::Back;
    Backend().Inject(back);
    Step(0.2);
    EXPECT_NE(Find("TitleCanvas"), nullptr);
    EXPECT_FALSE(Engine().QuitRequested());
    Backend().Inject(back);
    Step(0.1);
    EXPECT_TRUE(Engine().QuitRequested());
}

// Shop opens the sample dialog in the shared frame over a dimmed screen; the backdrop swallows taps
// meant for the gallery beneath; the back key closes the dialog (not the gallery), and Collect closes
// it with a toast.
TEST_F(GalleryTest, ShopOpensTheSampleDialogAndBackClosesIt) {
    Boot();
    auto tap = [&](const char* path) {
        engine::RectTransform* rt = Rect(path);
        ASSERT_NE(rt, nullptr) << path;
        Tap(Backend(), CentreOnScreen(rt), engine::InputEventType::PointerDown);
        Tap(Backend(), CentreOnScreen(rt), engine::InputEventType::PointerUp);
    };
    Rgb skyBefore = Pixel(20, Height() / 2);
    tap("GalleryCanvas/Buttons/Shop");
    Step(0.6);
    ws::UIManager& ui = ws::UIManager::Instance();
    ASSERT_NE(ui.GetUI("Prefabs/SampleDialog"), nullptr);
    Rgb sky = Pixel(20, Height() / 2);
    EXPECT_LT(sky.r + sky.g + sky.b, skyBefore.r + skyBefore.g + skyBefore.b - 150) << "dimmed";
    EXPECT_TRUE(NearWhite(Pixel(Width() / 2, Height() / 2 + 60))) << "the white card";
    if (const char* shot = std::getenv("WS_DIALOG_SHOT")) Backend().Screenshot(shot);

    auto* glints = Find("GalleryCanvas/Glints")->GetComponent<engine::ParticleSystem>();
    Tap(Backend(), CentreOnScreen(Rect("GalleryCanvas/Buttons/Sparkle")),
        engine::InputEventType::PointerDown);
    Tap(Backend(), CentreOnScreen(Rect("GalleryCanvas/Buttons/Sparkle")), engine::InputEventType::PointerUp);
    Step(0.1);
    EXPECT_EQ(glints->ParticleCount(), 0) << "the backdrop took the tap";

    engine::InputEvent back;
    back.type = engine::InputEventType::Back;
    Backend().Inject(back);
    Step(0.6);
    EXPECT_EQ(ui.GetUI("Prefabs/SampleDialog"), nullptr);
    EXPECT_NE(Find("GalleryCanvas"), nullptr);
    EXPECT_FALSE(Engine().QuitRequested());

    tap("GalleryCanvas/Buttons/Shop");
    Step(0.6);
    ASSERT_NE(ui.GetUI("Prefabs/SampleDialog"), nullptr);
    tap("UIManager/SampleDialog(Clone)/Content/Close");
    Step(0.6);
    EXPECT_EQ(ui.GetUI("Prefabs/SampleDialog"), nullptr) << "the frame's close button";

    tap("GalleryCanvas/Buttons/Shop");
    Step(0.6);
    ASSERT_NE(ui.GetUI("Prefabs/SampleDialog"), nullptr);
    tap("UIManager/SampleDialog(Clone)/Content/Body/Collect");
    Step(0.5);
    EXPECT_TRUE(ui.OpenStack().empty());
    EXPECT_TRUE(ui.GetMessagePanel()->IsPlaying());
    if (const char* shot = std::getenv("WS_TOAST_SHOT")) Backend().Screenshot(shot);
}

TEST_F(GalleryTest, BackOnTheFirstScreenQuits) {
    Boot();
    engine::InputEvent back;
    back.type = engine::InputEventType::Back;
    Backend().Inject(back);
    Step(0.1);
    EXPECT_TRUE(Engine().QuitRequested());
}

// The lists page through the pointer: a tapped word opens its meaning and pushes the next words
// down, the first word never opens; the thousand-cell grid keeps only its visible rows live.
TEST_F(GalleryTest, ListsPageOpensWordsAndKeepsTheGridSmall) {
    Boot(540, 960, ws::demo::kListsScene);
    auto tap = [&](engine::RectTransform* rt) {
        ASSERT_NE(rt, nullptr);
        Tap(Backend(), CentreOnScreen(rt), engine::InputEventType::PointerDown);
        Tap(Backend(), CentreOnScreen(rt), engine::InputEventType::PointerUp);
        Step(0.5);
    };
    const std::string list = "ListsCanvas/ExpandList/Viewport/Content/";
    auto open = [&](const char* cell) {
        engine::GameObject* tips = Find(list + cell + "/Tips");
        return tips && tips->ActiveSelf();
    };
    ASSERT_TRUE(open("1"));  // the page opens on MEADOW
    tap(Rect(list + "0/Back"));
    EXPECT_TRUE(open("1")) << "the first word never opens";
    tap(Rect(list + "1/Back"));
    EXPECT_FALSE(open("1"));
    const float shut = Rect(list + "3")->AnchoredPosition().y;
    tap(Rect(list + "2/Back"));  // LANTERN, in view now that MEADOW closed
    EXPECT_TRUE(open("2"));
    EXPECT_LT(Rect(list + "3")->AnchoredPosition().y, shut - 80) << "the next word moved down";

    int live = 0;
    for (const ws::CellInfo& c :
         Find("ListsCanvas/Grid/Viewport")->GetComponent<ws::CircularScrollRect>()->CellInfos())
        live += c.obj ? 1 : 0;
    EXPECT_EQ(live, 10);  // the two rows in view
}

}  // namespace
}  // namespace demotest
