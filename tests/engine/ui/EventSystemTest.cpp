/*
 * Drives the UI event system with simulated pointers and checks both which object a raycast hits
 * and which handlers hear about it. The tests build a small canvas tree, run a frame, then send
 * Down, Move and Up at screen points measured from the centre. Handler components append to one
 * shared log, so a test can compare the exact order of events across objects, while buttons and
 * sliders are checked through their listeners. Hierarchy changes are followed by a frame before
 * the next pointer input, whereas some group flags are expected to act at once.
 */
#include <gmock/gmock.h>

#include "UITestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

namespace uitest {
namespace {

using engine::PointerEventData;
using engine::PointerPhase;

// Records every pointer notification it gets as "<object>.<event>".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // The log is borrowed, not owned. Recorders on several objects can share one log, which puts
    // their events in a single sequence.
    explicit Recorder(std::vector<std::string>* log) : m_Log(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    // The object's name is read at the time of the event, so the recorder must already be attached
    // to an object when a handler runs.
    void Note(const char* what) { m_Log->push_back(GetGameObject()->Name() + "." + what); }
    std::vector<std::string>* m_Log;
};

// Only press and release, like a touch effect next to a button.
class PressOnly : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    explicit PressOnly(std::vector<std::string>* log) : m_Log(log) {}
    // The fixed prefix keeps these entries apart from those of a Recorder, which start with the
    // object's name.
    void OnPointerDown(PointerEventData&) override { m_Log->push_back("effect.down"); }
    void OnPointerUp(PointerEventData&) override { m_Log->push_back("effect.up"); }

private:
    std::vector<std::string>* m_Log;
};

class Events_ : public UITest {
protected:
    // Press and release at the same point with no Move between them, so a tap can never turn into
    // a drag. The pointer id is left at its default.
    void Tap(Vec2 at) {
        Events().SimulatePointer(PointerPhase::Down, at);
        Events().SimulatePointer(PointerPhase::Up, at);
    }
    // Each test gets a new fixture and so starts with an empty log. Tests that check several
    // gestures clear it in between.
    std::vector<std::string> m_Log;
};
using EventDelivery = Events_;

// The middle of a 1080 x 1920 screen, where a box placed at {0, 0} on a canvas is centred.
const Vec2 kCentre{540, 960};

// Boxes of growing size are stacked so that each step to the right leaves one of them. The half
// widths are 50, 150 and 250: at 100 the pointer is off inDialog but on inUI5, at 200 only inUI1
// is left, and at 300 just the two small siblings, which span 250 to 350.
TEST_F(EventDelivery, RaycastPicksTheTopMostAcrossLayersOrdersAndSiblings) {
    GameObject* dialog = MakeCanvas("Dialog", engine::SortingLayer::Dialog, 0);
    GameObject* ui5 = MakeCanvas("UI5", engine::SortingLayer::UI, 5);
    GameObject* ui1 = MakeCanvas("UI1", engine::SortingLayer::UI, 1);
    GameObject* inDialog = MakeBox("inDialog", dialog, {0, 0}, {100, 100});
    MakeBox("inUI5", ui5, {0, 0}, {300, 300});
    MakeBox("inUI1", ui1, {0, 0}, {500, 500});
    GameObject* under = MakeBox("under", ui1, {300, 0}, {100, 100});
    MakeBox("over", ui1, {300, 0}, {100, 100});  // later sibling draws on top
    Frame();
    EXPECT_EQ(Events().Raycast(kCentre)->Name(), "inDialog");
    EXPECT_EQ(Events().Raycast(kCentre + Vec2{100, 0})->Name(), "inUI5");
    EXPECT_EQ(Events().Raycast(kCentre + Vec2{200, 0})->Name(), "inUI1");
    EXPECT_EQ(Events().Raycast(kCentre + Vec2{300, 0})->Name(), "over");
    // No box reaches this corner, and a miss is reported as null. The checks above dereference the
    // result directly because they expect a hit.
    EXPECT_EQ(Events().Raycast({5, 5}), nullptr);
    // The dialog drops below the UI layer; moving a sibling to the end brings it on top.
    dialog->GetComponent<engine::Canvas>()->SetSortingLayer(engine::SortingLayer::Default);
    // Under was created before over and lost to it above. Only the sibling order changes here, so
    // the new winner must come from that order and not from creation order.
    under->SetAsLastSibling();
    Frame();
    EXPECT_EQ(Events().Raycast(kCentre)->Name(), "inUI5");
    EXPECT_EQ(Events().Raycast(kCentre + Vec2{300, 0})->Name(), "under");
    // A nested canvas that overrides sorting rises above its parent's siblings.
    auto* nested = inDialog->AddComponent<engine::Canvas>();
    // The dialog canvas now sits in the Default layer, below both UI canvases. Its child can win
    // only if it sorts by its own layer instead of its parent's.
    nested->SetOverrideSorting(true);
    nested->SetSortingLayer(engine::SortingLayer::UpDialog);
    Frame();
    EXPECT_EQ(Events().Raycast(kCentre)->Name(), "inDialog");
}

TEST_F(EventDelivery, CanvasGroupsNestAlphaAndGateRaycasts) {
    GameObject* canvas = MakeCanvas();
    // Created before the panel and as large as it, so this box is what the pointer reaches once
    // the panel's content stops blocking.
    GameObject* below = MakeBox("below", canvas, {0, 0}, {400, 400});
    GameObject* panel = MakeRect("panel", canvas, {0, 0}, {400, 400});
    GameObject* inner = MakeRect("inner", panel, {0, 0}, {400, 400});
    GameObject* box = MakeBox("box", inner, {0, 0}, {100, 100});
    auto* outerGroup = panel->AddComponent<engine::CanvasGroup>();
    auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.4f);
    Frame();
    // Looks the object's graphic up in the draw list. The result -1 means it was not drawn, a
    // value no real alpha can match, so a missing item fails the comparison.
    auto drawnAlpha = [&](GameObject* go) {
        for (const auto& item : engine::UISystem::Instance().DrawList())
            if (item.graphic.Get() == go->GetComponent<engine::Graphic>()) return item.alpha;
        return -1.f;
    };
    // Nested groups multiply: 0.5 * 0.4 = 0.2. The draw list and the static query have to agree on
    // it.
    EXPECT_FLOAT_EQ(drawnAlpha(box), 0.2f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::GroupAlpha(box), 0.2f);
    EXPECT_EQ(Events().Raycast(kCentre), box);

    outerGroup->SetBlocksRaycasts(false);  // the pointer passes through to what is below
    // There is no frame between the setter and this raycast, so the blocking flag must be read
    // live and not from a cached state.
    EXPECT_EQ(Events().Raycast(kCentre), below);
    innerGroup->SetIgnoreParentGroups(true);  // the inner group stands on its own again
    Frame();
    EXPECT_EQ(Events().Raycast(kCentre), box);
    // The parent's 0.5 no longer counts, which leaves the inner group's own 0.4.
    EXPECT_FLOAT_EQ(drawnAlpha(box), 0.4f);

    // Not interactable: still hit, but the button ignores the tap.
    innerGroup->SetIgnoreParentGroups(false);
    // Both flags go back to their starting state, so that the ignored taps below can only come
    // from the interactable flag.
    outerGroup->SetBlocksRaycasts(true);
    auto* button = box->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    outerGroup->SetInteractable(false);
    Frame();
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());
    outerGroup->SetInteractable(true);
    // No frame is run after the group is switched on again: the button must follow the group's
    // state at the time of the tap.
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

// Each case moves in two equal steps. {6, 7} is about 9.2 long and stays under 10. {0, 12} is at 6
// after the first step, which is silent, and at 12 after the second, which gives both begin and
// drag. {0, 30} would pass a threshold of 10 but not 38.
TEST_F(EventDelivery, DragThresholdSeparatesClickFromDrag) {
    struct Case {
        const char* what;
        int threshold;
        Vec2 move;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"still", 10, {0, 0}, {"item.down", "item.up", "item.click"}},
        {"below threshold", 10, {6, 7}, {"item.down", "item.up", "item.click"}},
        {"past threshold", 10, {0, 12}, {"item.down", "item.begin", "item.drag", "item.up", "item.end"}},
        {"raised threshold", 38, {0, 30}, {"item.down", "item.up", "item.click"}},
    };
    GameObject* canvas = MakeCanvas();
    // With a half size of 150, every release point is still over the item. A missing click is
    // therefore due to the drag and not to where the pointer was released.
    GameObject* item = MakeBox("item", canvas, {0, 0}, {300, 300});
    item->AddComponent<Recorder>(&m_Log);
    Frame();
    for (const Case& c : cases) {
        // One recorder serves all cases, so the events of the previous case have to go first.
        m_Log.clear();
        Events().SetPixelDragThreshold(c.threshold);
        Events().SimulatePointer(PointerPhase::Down, kCentre);
        Events().SimulatePointer(PointerPhase::Move, kCentre + c.move * 0.5f);
        Events().SimulatePointer(PointerPhase::Move, kCentre + c.move);
        Events().SimulatePointer(PointerPhase::Up, kCentre + c.move);
        EXPECT_EQ(m_Log, c.want) << c.what;
    }
}

TEST_F(EventDelivery, ClickNeedsReleaseOverThePressedObjectAndBubblesUp) {
    GameObject* canvas = MakeCanvas();
    GameObject* list = MakeRect("list", canvas, {0, 0}, {800, 800});
    list->AddComponent<Recorder>(&m_Log);  // drag and click handler of the list
    GameObject* row = MakeRect("row", list, {0, 0}, {600, 200});
    GameObject* label = MakeBox("label", row, {0, 0}, {100, 100});  // hit, handles nothing
    // It spans 550 to 650 above the centre, clear of the list, which ends at 400. A release here
    // has neither the label nor the list under it.
    GameObject* other = MakeBox("other", canvas, {0, 600}, {100, 100});
    Frame();

    Tap(kCentre);  // the label bubbles to the list
    EXPECT_THAT(m_Log, testing::ElementsAre("list.down", "list.up", "list.click"));
    m_Log.clear();

    // A button in the list: the drag goes to the list, the button is released and never clicked.
    auto* button = label->AddComponent<engine::Button>();
    // Sits on the same object as the button, to show that one press reaches all handlers on that
    // object.
    label->AddComponent<PressOnly>(&m_Log);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Events().SimulatePointer(PointerPhase::Down, kCentre);
    EXPECT_TRUE(button->IsPressed());
    Events().SimulatePointer(PointerPhase::Move, kCentre + Vec2{0, 40});
    // The release is back over the button, so only the drag that began in between can have cost it
    // the click.
    Events().SimulatePointer(PointerPhase::Up, kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    // The order is part of the contract: the drag begins, the pressed object is released, and only
    // then does the first drag event follow. The list gets no down or up, because the label's
    // object now handles the press itself.
    EXPECT_THAT(m_Log,
                testing::ElementsAre("effect.down", "list.begin", "effect.up", "list.drag", "list.end"));

    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // Released over something else: no click.
    Events().SimulatePointer(PointerPhase::Down, kCentre);
    // Down and Up without a Move: no drag is started, and the click fails just because the object
    // under the release is a different one.
    Events().SimulatePointer(PointerPhase::Up, RT(other)->LocalToScreen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // A disabled button gets nothing; a non-interactable one ignores the tap.
    button->SetEnabled(false);
    Tap(kCentre);
    button->SetEnabled(true);
    button->SetInteractable(false);
    Tap(kCentre);
    // The count stays at 1 from the plain tap above, so neither of the two taps added to it.
    EXPECT_EQ(clicks, 1);
}

// Finger 1 goes down and up on b while finger 0 holds a. It must neither reach b nor end the press
// on a, whose up and click still arrive afterwards.
TEST_F(EventDelivery, OnlyTheFirstFingerCounts) {
    GameObject* canvas = MakeCanvas();
    GameObject* a = MakeBox("a", canvas, {-300, 0}, {200, 200});
    GameObject* b = MakeBox("b", canvas, {300, 0}, {200, 200});
    a->AddComponent<Recorder>(&m_Log);
    b->AddComponent<Recorder>(&m_Log);
    Frame();
    Vec2 pa = RT(a)->LocalToScreen({0, 0}), pb = RT(b)->LocalToScreen({0, 0});
    Events().SimulatePointer(PointerPhase::Down, pa, 0);
    Events().SimulatePointer(PointerPhase::Down, pb, 1);
    Events().SimulatePointer(PointerPhase::Up, pb, 1);
    Events().SimulatePointer(PointerPhase::Up, pa, 0);
    EXPECT_THAT(m_Log, testing::ElementsAre("a.down", "a.up", "a.click"));
}

// The viewport reaches 200 from the centre and straddle covers 150 to 250. At 190 the pointer is
// inside both, at 210 it is on the box but past the viewport's edge, so the hit is dropped.
TEST_F(EventDelivery, ClipHidesChildrenOutsideTheViewportFromRaycasts) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeRect("view", canvas, {0, 0}, {400, 400});
    view->AddComponent<engine::RectMask2D>();
    GameObject* inside = MakeBox("inside", view, {0, 0}, {100, 100});
    GameObject* straddle = MakeBox("straddle", view, {200, 0}, {100, 100});  // half outside
    MakeBox("outside", view, {0, 400}, {100, 100});
    Frame();
    EXPECT_EQ(Events().Raycast(kCentre), inside);
    EXPECT_EQ(Events().Raycast(kCentre + Vec2{190, 0}), straddle);
    EXPECT_EQ(Events().Raycast(kCentre + Vec2{210, 0}), nullptr);
    // Local y goes up and screen y goes down, so the box at local +400 is at screen y 960 - 400 =
    // 560. The pointer is right on it, and only the mask hides it.
    EXPECT_EQ(Events().Raycast(kCentre - Vec2{0, 400}), nullptr);
    // A partly visible graphic stays in the draw list with the viewport as its clip rectangle. In
    // screen units that starts at 540 - 200 = 340 and 960 - 200 = 760.
    bool clippedDraw = false;
    for (const auto& item : engine::UISystem::Instance().DrawList())
        if (item.graphic.Get() == straddle->GetComponent<engine::Graphic>())
            clippedDraw = item.clipped && item.clip == engine::UIRect(340, 760, 400, 400);
    EXPECT_TRUE(clippedDraw);
}

// Unlike SimulatePointer, which delivers within the call, QueuePointer only stores the event. The
// log stays empty until the next frame, which then delivers both queued events in order.
TEST_F(EventDelivery, QueuedInputArrivesInTheDispatchStage) {
    GameObject* canvas = MakeCanvas();
    GameObject* item = MakeBox("item", canvas, {0, 0}, {300, 300});
    item->AddComponent<Recorder>(&m_Log);
    Frame();
    Events().QueuePointer({PointerPhase::Down, kCentre, 0});
    Events().QueuePointer({PointerPhase::Up, kCentre, 0});
    EXPECT_TRUE(m_Log.empty());
    Frame();
    EXPECT_THAT(m_Log, testing::ElementsAre("item.down", "item.up", "item.click"));
}

}  // namespace
}  // namespace uitest

#include "engine/ui/Slider.h"

namespace uitest {
namespace {

// The range is 0 to 10 over a width of 400, so one unit of travel is worth 0.025. Values are
// checked after calls from code as well as after pointer input.
TEST_F(EventDelivery, SliderClampsItsValueAndFollowsTheFinger) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeBox("slider", canvas, {0, 0}, {400, 40});
    GameObject* fill = GameObject::Create<RectTransform>("fill", go);
    auto* slider = go->AddComponent<engine::Slider>();
    slider->SetFillRect(RT(fill));
    slider->SetMaxValue(10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(12);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetValue(2.5f);
    // The fill is sized through its right anchor: 2.5 of 10 puts it at 0.25 of the parent's width.
    EXPECT_FLOAT_EQ(RT(fill)->AnchorMax().x, 0.25f);
    Frame();
    // Press at three quarters, drag to the far left edge (no drag threshold for a slider).
    Events().SimulatePointer(PointerPhase::Down, kCentre + Vec2{100, 0});
    // The press alone already sets the value: (100 + 200) / 400 * 10 = 7.5.
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    Events().SimulatePointer(PointerPhase::Move, kCentre + Vec2{-150, 0});
    Events().SimulatePointer(PointerPhase::Move, kCentre + Vec2{-199, 0});
    Events().SimulatePointer(PointerPhase::Up, kCentre + Vec2{-199, 0});
    // The finger is 1 unit from the left edge: 1 / 400 * 10 = 0.025.
    EXPECT_NEAR(slider->Value(), 0.025f, 1e-4f);
    // One notice per change: 10 (clamped from 12), 2.5, 7.5, 1.25 and 0.025. The release at the
    // last position changes nothing and adds none.
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace uitest
