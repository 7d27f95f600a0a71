/*
 * Tests a string-keyed event bus together with the delegates it calls and a singleton base class.
 * A delegate is built from an object and a method, or from an owner, a callable and a slot; it is
 * registered under a key, and a trigger hands it an EventInfo with the name and an optional
 * payload. Removal finds a callback by equality, so the bus tests rely on the identity rules
 * checked first. The bus is one shared instance, which is why its fixture empties it around each
 * test.
 */
#include "framework/EventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsWrapper.h"
#include "framework/EventName.h"

namespace ws {
namespace {

// A subscriber that records what it received.
struct Listener {
    // Entries carry the handler's prefix, A: or B:, so a test can tell which method was called as
    // well as how often.
    std::vector<std::string> got;
    std::vector<EventInfo> infos;
    void OnEvent(const EventInfo& info) {
        got.push_back("A:" + info.Name);
        // Keeps a copy, so the payload can be examined after the trigger has returned.
        infos.push_back(info);
    }
    void OnOther(const EventInfo& info) { got.push_back("B:" + info.Name); }
    void OnConst(const EventInfo&) const {}
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::Instance().RemoveAllEvent(); }
    // Registered delegates point at locals of the test body, which are gone by now. Left in place,
    // they would be called by a later trigger of the same key.
    void TearDown() override { EventManager::Instance().RemoveAllEvent(); }
    EventManager& bus = EventManager::Instance();
};

TEST(DelegateTest, IdentityIsObjectAndMethod) {
    Listener a, b;
    using CB = EventDelegateCallback;
    EXPECT_EQ(CB::Of(&a, &Listener::OnEvent), CB::Of(&a, &Listener::OnEvent));
    EXPECT_FALSE(CB::Of(&a, &Listener::OnEvent) == CB::Of(&b, &Listener::OnEvent));
    EXPECT_FALSE(CB::Of(&a, &Listener::OnEvent) == CB::Of(&a, &Listener::OnOther));
    // Constness of the pointer is not part of the identity: both sides name the same object and
    // method.
    EXPECT_EQ(CB::Of(&a, &Listener::OnConst), CB::Of(static_cast<const Listener*>(&a), &Listener::OnConst));
    // A handler inherited from a base class, reached through the derived or the base pointer.
    struct Other {
        // Gives the first base some size, so the Listener part of Derived sits at a different
        // address from the Derived object itself.
        int pad = 0;
        virtual ~Other() = default;
    };
    struct Derived : Other, Listener {};
    Derived d;
    // Equal only if the derived pointer is converted to the base that owns the method before it is
    // compared.
    EXPECT_EQ(CB::Of(&d, &Listener::OnEvent), CB::Of(static_cast<Listener*>(&d), &Listener::OnEvent));
    // Calls through the converted pointer, and the record must turn up in the Listener part of d.
    CB::Of(&d, &Listener::OnEvent)(EventInfo{"K", {}, {}});
    EXPECT_EQ(d.got, std::vector<std::string>{"A:K"});

    // Bound callables are keyed by (owner, slot), not by the callable they carry.
    int hits = 0;
    // Owner &a, slot 1. The comparisons below change the callable, the slot and the owner in turn,
    // and only the changed callable leaves the delegates equal.
    auto one = Action::Bind(
        &a, [&] { ++hits; }, 1);
    EXPECT_EQ(one, Action::Bind(
                       &a, [] {}, 1));
    EXPECT_FALSE(one == Action::Bind(
                            &a, [] {}, 2));
    EXPECT_FALSE(one == Action::Bind(
                            &b, [] {}, 1));
    one();
    // Only `one` carries the counting callable, and comparing delegates runs none of them.
    EXPECT_EQ(hits, 1);

    // Static because the member functions of a local class cannot use the automatic variables of
    // the enclosing function.
    static int freeHits;
    freeHits = 0;  // a repeated run counts from nothing again
    struct Free {
        static void F() { ++freeHits; }
        static void G() {}
    };
    EXPECT_EQ(Action::Of(&Free::F), Action::Of(&Free::F));
    EXPECT_FALSE(Action::Of(&Free::F) == Action::Of(&Free::G));
    Action::Of (&Free::F)();
    EXPECT_EQ(freeHits, 1);

    // Null inputs give null delegates, which are callable and do nothing.
    Listener* none = nullptr;
    EXPECT_FALSE(CB::Of(none, &Listener::OnEvent));
    EXPECT_FALSE(Action::Of(static_cast<void (*)()>(nullptr)));
    // A valid owner is not enough: an empty std::function also makes a null delegate.
    EXPECT_FALSE(Action::Bind(&a, std::function<void()>()));
    EXPECT_EQ(Action(), Action());
    Action()();
}

TEST(SingletonTest, CreatesOnceInitsOnceAndDestroyForgets) {
    struct Service : Singleton<Service> {
        int onInitCalls = 0;
        void OnInit() override { ++onInitCalls; }
    };
    // Asking must not create the instance, otherwise this check would already fail.
    EXPECT_FALSE(Service::CheckInstance());
    Service& first = Service::Instance();
    EXPECT_TRUE(Service::CheckInstance());
    EXPECT_TRUE(first.IsInited());
    // Instance() has initialised the object already, so this extra Init must not reach OnInit
    // again; the count below stays at 1.
    first.Init();
    EXPECT_EQ(&Service::Instance(), &first);
    EXPECT_EQ(first.onInitCalls, 1);

    first.Destroy();
    EXPECT_FALSE(Service::CheckInstance());
    // The retired object stays usable for the rest of a subclass's Destroy.
    EXPECT_EQ(first.onInitCalls, 1);
    Service& second = Service::Instance();
    // The retired object still exists, so the new one must have another address, and its own
    // OnInit count starts afresh.
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.onInitCalls, 1);
    first.Destroy();  // a stale instance must not clear the live one
    EXPECT_TRUE(Service::CheckInstance());
    // Leaves no instance behind, so the first check of this test also holds when the tests are
    // repeated in one process.
    second.Destroy();
}

TEST_F(EventManagerTest, DoubleRegistrationAndRemovalKeepsCountsAndKeys) {
    Listener l;
    auto cb = EventDelegateCallback::Of(&l, &Listener::OnEvent);
    bus.RegisterEvent("K", cb);
    // An equal delegate is not merged with the first: the key now holds two entries and one
    // trigger makes two calls.
    bus.RegisterEvent("K", EventDelegateCallback::Of(&l, &Listener::OnEvent));
    bus.TriggerEvent("K");
    EXPECT_EQ(l.got.size(), 2u);

    // One removal takes one entry. The calls add up to 2 + 1 = 3 and stay there once the second
    // removal has emptied the key.
    bus.RemoveEvent("K", cb);
    EXPECT_EQ(bus.CallbackCount("K"), 1u);
    bus.TriggerEvent("K");
    EXPECT_EQ(l.got.size(), 3u);

    bus.RemoveEvent("K", cb);
    // A key whose last callback has gone is dropped, not kept with an empty list.
    EXPECT_FALSE(bus.HasEvent("K"));
    bus.TriggerEvent("K");
    EXPECT_EQ(l.got.size(), 3u);

    // Ignored inputs.
    bus.RegisterEvent("", cb);
    bus.RegisterEvent("K", EventDelegateCallback());
    bus.RemoveEvent("missing", cb);
    EXPECT_FALSE(bus.HasEvent(""));
    EXPECT_FALSE(bus.HasEvent("K"));
    bus.TriggerEvent("nobody listens", 5);
}

TEST_F(EventManagerTest, RemovesMostRecentEqualCallbackAndKeepsOrder) {
    Listener a, b;
    bus.RegisterEvent("K", EventDelegateCallback::Of(&a, &Listener::OnEvent));
    bus.RegisterEvent("K", EventDelegateCallback::Of(&b, &Listener::OnOther));
    bus.RegisterEvent("K", EventDelegateCallback::Of(&a, &Listener::OnEvent));
    std::vector<std::string> order;
    // Copies a's record at its own turn, so it shows what had been delivered before this callback
    // ran.
    bus.RegisterEvent("K", EventDelegateCallback::Bind(&order, [&](const EventInfo&) { order = a.got; }));
    bus.RemoveEvent("K", EventDelegateCallback::Of(&a, &Listener::OnEvent));
    bus.TriggerEvent("K");
    // One entry means exactly one of a's two equal registrations survived: none would leave this
    // empty, both would give two.
    EXPECT_EQ(order, std::vector<std::string>{"A:K"});
    EXPECT_EQ(b.got, std::vector<std::string>{"B:K"});
}

TEST_F(EventManagerTest, PayloadForms) {
    Listener l;
    bus.RegisterEvent(EventName::NET_DRAWALBALANCE_STATE, EventDelegateCallback::Of(&l, &Listener::OnEvent));
    bus.TriggerEvent(EventName::NET_DRAWALBALANCE_STATE, 7);
    // The text is wrapped as std::string because any_cast needs the exact stored type; a bare
    // literal would be held as const char* and the cast below would throw.
    bus.TriggerEvent(EventName::NET_DRAWALBALANCE_STATE,
                     {std::any(1), std::any(std::string("Connect to server failed"))});
    bus.TriggerEvent(EventName::NET_DRAWALBALANCE_STATE);
    // Fatal on purpose, since the lines below index infos.
    ASSERT_EQ(l.infos.size(), 3u);

    EXPECT_EQ(l.infos[0].Name, "NET_DRAWALBALANCE_STATE");
    EXPECT_EQ(std::any_cast<int>(l.infos[0].Value), 7);
    EXPECT_FALSE(l.infos[0].ValueList.has_value());

    // A single value and a list travel in separate fields: a trigger with one leaves the other
    // empty, and a trigger without payload leaves both empty.
    EXPECT_FALSE(l.infos[1].Value.has_value());
    ASSERT_TRUE(l.infos[1].ValueList.has_value());
    ASSERT_EQ(l.infos[1].ValueList->size(), 2u);
    EXPECT_EQ(std::any_cast<int>((*l.infos[1].ValueList)[0]), 1);
    EXPECT_EQ(std::any_cast<std::string>((*l.infos[1].ValueList)[1]), "Connect to server failed");

    EXPECT_FALSE(l.infos[2].Value.has_value());
    EXPECT_FALSE(l.infos[2].ValueList.has_value());
}

// A callback added during a publication waits for the next one; a callback removed during it is not
// called any more, however it was removed.
TEST_F(EventManagerTest, PublicationUsesListTakenAtStartLessRemovals) {
    Listener late, victim;
    int firstCalls = 0;
    auto victimCb = EventDelegateCallback::Of(&victim, &Listener::OnEvent);
    auto lateCb = EventDelegateCallback::Of(&late, &Listener::OnEvent);
    auto self = EventDelegateCallback::Bind(&firstCalls, [&](const EventInfo&) {
        ++firstCalls;
        bus.RemoveEvent("K", victimCb);
        // Equal to the running callback by owner and default slot, so it removes that one. The
        // next line still uses the lambda's captures, so the callable has to stay alive until it
        // returns.
        bus.RemoveEvent("K", EventDelegateCallback::Bind(&firstCalls, [](const EventInfo&) {}));
        bus.RegisterEvent("K", lateCb);
    });
    bus.RegisterEvent("K", self);
    bus.RegisterEvent("K", victimCb);

    bus.TriggerEvent("K");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_TRUE(victim.got.empty()) << "removed during the publication, still called in it";
    EXPECT_TRUE(late.got.empty()) << "added during the publication, not called in it";

    // Only lateCb is left under the key, hence one call for `late` and no change for the other
    // two.
    bus.TriggerEvent("K");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_TRUE(victim.got.empty());
    EXPECT_EQ(late.got.size(), 1u);

    // Removing everything, the running list included, mid-publication.
    Listener after;
    // Clears lateCb, so the key holds just the two callbacks registered next.
    bus.RemoveAllEvent();
    bus.RegisterEvent("K",
                      EventDelegateCallback::Bind(this, [&](const EventInfo&) { bus.RemoveAllEvent(); }));
    bus.RegisterEvent("K", EventDelegateCallback::Of(&after, &Listener::OnEvent));
    bus.TriggerEvent("K");
    EXPECT_TRUE(after.got.empty());
    EXPECT_FALSE(bus.HasEvent("K"));
}

// A subscriber that removes another and destroys its owner: the destroyed one is never reached (under
// AddressSanitizer a call would be a use after free).
TEST_F(EventManagerTest, SubscriberDestroyedByAnEarlierOneIsNotCalled) {
    // Counts through a pointer to a variable outside, which can still be read after the object has
    // been destroyed.
    struct Owner {
        int* calls;
        void OnEvent(const EventInfo&) { ++*calls; }
    };
    int victimCalls = 0;
    auto victim = std::make_unique<Owner>(Owner{&victimCalls});
    auto victimCb = EventDelegateCallback::Of(victim.get(), &Owner::OnEvent);
    bus.RegisterEvent("K", EventDelegateCallback::Bind(this, [&](const EventInfo&) {
                          // Removal comes before the reset because the delegate refers to the
                          // object without owning it; the publication must then skip an entry it
                          // had already taken into its list.
                          bus.RemoveEvent("K", victimCb);
                          victim.reset();
                      }));
    bus.RegisterEvent("K", victimCb);
    bus.TriggerEvent("K");
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(bus.CallbackCount("K"), 1u);
}

TEST_F(EventManagerTest, ThrowingCallbackEndsPublicationAndReachesPublisher) {
    Listener after;
    bus.RegisterEvent(
        "K", EventDelegateCallback::Bind(this, [](const EventInfo&) { throw std::runtime_error("x"); }));
    bus.RegisterEvent("K", EventDelegateCallback::Of(&after, &Listener::OnEvent));
    // The exception passes through TriggerEvent to the caller, and the callbacks behind the
    // thrower are skipped.
    EXPECT_THROW(bus.TriggerEvent("K"), std::runtime_error);
    EXPECT_TRUE(after.got.empty());
    // Throwing does not unregister anything: both callbacks are still there for the next trigger.
    EXPECT_EQ(bus.CallbackCount("K"), 2u);
}

TEST(EventNameTest, ConstantsSpellTheirNames) {
// #k turns the constant's identifier into text, so each line fails if a constant is renamed
// without its string or the other way round. EXPECT_STREQ compares characters, not pointers.
#define WS_EXPECT_KEY(cls, k) EXPECT_STREQ(cls::k, #k)
    WS_EXPECT_KEY(EventName, UI_EVENT_BACK_ESCAPE);
    WS_EXPECT_KEY(EventName, UI_EVENT_EFFECTLAYER_STATE);
    WS_EXPECT_KEY(EventName, UI_EVENT_PLAY_HOME_ANI);
    WS_EXPECT_KEY(EventName, UI_EVENT_REFRESH_MONEY_NUM);
    WS_EXPECT_KEY(EventName, UI_EVENT_REFRESH_PROP_NUM);
    WS_EXPECT_KEY(EventName, UI_EVENT_COIN_ANIMATION);
    WS_EXPECT_KEY(EventName, UI_EVENT_BALANCE_ANIMATION);
    WS_EXPECT_KEY(EventName, UI_EVENT_CASH_UPDATE);
    WS_EXPECT_KEY(EventName, UI_EVENT_EXIST_SHOW_DIALOG);
    WS_EXPECT_KEY(EventName, UI_EVENT_CLOSE_ALL_DIALOG);
    WS_EXPECT_KEY(EventName, NET_LOGIN_SUCCESS);
    WS_EXPECT_KEY(EventName, NET_DRAWALBALANCE_STATE);
    WS_EXPECT_KEY(EventName, GAME_PLAY_CAN_CLICK_BUTTON);
    WS_EXPECT_KEY(EventName, GAME_TRUNTABLE_CLOSE);
    WS_EXPECT_KEY(EventName, GAME_TRUNTABLE_SPIN);
    WS_EXPECT_KEY(EventName, LUCKYPLATE_UPDATE_NUM);
    WS_EXPECT_KEY(EventName, REMOTESETTING_CALLBACK);
    // These keys are declared on AdsWrapper, so the macro takes the class as an argument.
    WS_EXPECT_KEY(AdsWrapper, ADS_VIDEO_LOAD_READY);
    WS_EXPECT_KEY(AdsWrapper, ADS_REWARD_OPEN);
    WS_EXPECT_KEY(AdsWrapper, ADS_REWARD_CLOSE);
    WS_EXPECT_KEY(AdsWrapper, ADS_REWARD_SHOW_FAIL);
    WS_EXPECT_KEY(AdsWrapper, ADS_INTERSTITAL_LOAD_READY);
    WS_EXPECT_KEY(AdsWrapper, ADS_INTERSTITAL_LOAD_FAIL);
    WS_EXPECT_KEY(AdsWrapper, ADS_INTERSTITAL_OPEN);
    WS_EXPECT_KEY(AdsWrapper, ADS_INTERSTITAL_CLOSE);
    WS_EXPECT_KEY(AdsWrapper, ADS_INTERSTITAL_SHOW_FAIL);
#undef WS_EXPECT_KEY
}

}  // namespace
}  // namespace ws
