/*
 * Checks which receivers a signal calls, in what order, and when a connection stops counting.
 * Receivers are components living in a scene, so destroying an object has to silence its
 * connections, while a connection made without a receiver is ended through its handle. Several
 * tests change the signal from inside a running emit, by destroying, disconnecting, connecting or
 * deleting the signal itself, and then look at what the rest of that emit did.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Signal.h"

namespace {

class Listener : public eng::Component {
public:
    std::vector<int> heard;
    void Hear(int value) { heard.push_back(value); }
};

struct Fixture {
    // Members are destroyed in reverse order, so the signal goes first, while the receivers it is
    // connected to still exist.
    eng::Scene scene;
    eng::Signal<int> signal;

    Listener* Add(const std::string& name) { return scene.CreateObject(name)->AddComponent<Listener>(); }
};

}  // namespace

TEST(Signal, CallsEveryReceiverInConnectionOrder) {
    Fixture f;
    std::vector<std::pair<char, int>> order;
    Listener* a = f.Add("A");
    Listener* b = f.Add("B");
    f.signal.Connect(b, [&](int v) { order.emplace_back('b', v); });
    // One receiver may hold several connections. B is connected before A although it was created
    // later, so the expected order can only come from connecting.
    f.signal.Connect(a, [&](int v) { order.emplace_back('a', v); });
    f.signal.Connect(a, &Listener::Hear);
    f.signal.Emit(7);
    EXPECT_EQ(order, (std::vector<std::pair<char, int>>{{'b', 7}, {'a', 7}}));
    EXPECT_EQ(a->heard, std::vector<int>{7});
}

// Destroy marks at once and frees at the end of the frame; neither may reach the receiver.
TEST(Signal, AReceiverDestroyedBeforeAnEmitIsNeverCalled) {
    for (bool freed : {false, true}) {
        Fixture f;
        Listener* gone = f.Add("Gone");
        Listener* kept = f.Add("Kept");
        int goneCalls = 0;
        f.signal.Connect(gone, [&](int) { ++goneCalls; });
        eng::Connection byMethod = f.signal.Connect(gone, &Listener::Hear);
        f.signal.Connect(kept, &Listener::Hear);

        f.scene.Destroy(gone->GetObject());
        if (freed) f.scene.FlushDestroys();
        EXPECT_FALSE(byMethod.Connected()) << "freed " << freed;
        f.signal.Emit(1);
        EXPECT_EQ(goneCalls, 0) << "freed " << freed;
        if (!freed) {
            // After the flush the component is freed, so its list may be read only in the pass
            // that merely marked it.
            EXPECT_TRUE(gone->heard.empty());
        }
        EXPECT_EQ(kept->heard, std::vector<int>{1}) << "freed " << freed;
    }
}

TEST(Signal, AReceiverDestroyedDuringAnEmitHearsNoMore) {
    Fixture f;
    Listener* first = f.Add("First");
    Listener* second = f.Add("Second");
    f.signal.Connect(first, [&](int) { f.scene.Destroy(second->GetObject()); });
    f.signal.Connect(second, &Listener::Hear);
    f.signal.Emit(1);
    EXPECT_TRUE(second->heard.empty());
}

TEST(Signal, DisconnectDuringAnEmitStopsTheRestOfIt) {
    Fixture f;
    Listener* l = f.Add("L");
    // Both handles are declared before the lambda that captures them by reference; later is still
    // unconnected at that point and is filled in before the first emit.
    eng::Connection later;
    eng::Connection self;
    int selfCalls = 0;
    self = f.signal.Connect(l, [&](int) {
        ++selfCalls;
        self.Disconnect();
        later.Disconnect();
    });
    later = f.signal.Connect(l, &Listener::Hear);
    f.signal.Emit(1);
    f.signal.Emit(2);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_TRUE(l->heard.empty());
    EXPECT_FALSE(self.Connected());
    EXPECT_FALSE(f.signal.HasConnections());
}

TEST(Signal, AConnectionMadeDuringAnEmitHearsTheNextOne) {
    Fixture f;
    Listener* l = f.Add("L");
    bool added = false;
    f.signal.Connect(l, [&](int) {
        // Without the flag the second emit would connect Hear once more. As it is, Hear misses the
        // 1 and hears the 2.
        if (!added) f.signal.Connect(l, &Listener::Hear);
        added = true;
    });
    f.signal.Emit(1);
    f.signal.Emit(2);
    EXPECT_EQ(l->heard, std::vector<int>{2});
}

TEST(Signal, TheSignalMayBeDestroyedByOneOfItsReceivers) {
    eng::Scene scene;
    Listener* l = scene.CreateObject("L")->AddComponent<Listener>();
    auto signal = std::make_unique<eng::Signal<int>>();
    int calls = 0;
    signal->Connect(l, [&](int) {
        ++calls;
        // This frees the signal while its Emit is still on the stack, so Emit may not touch the
        // signal once this receiver returns.
        signal.reset();
    });
    eng::Connection after = signal->Connect(l, &Listener::Hear);
    signal->Emit(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(l->heard.empty());
    EXPECT_FALSE(after.Connected());
    after.Disconnect();  // a handle that outlives its signal is harmless
}

TEST(Signal, AnUnownedConnectionLastsUntilDisconnected) {
    eng::Signal<int> signal;
    int sum = 0;
    eng::Connection c = signal.Connect([&](int v) { sum += v; });
    // Copies of a handle stand for the same connection: disconnecting the copy also ends c, so the
    // 3 is not added and the sum stays 2.
    eng::Connection copy = c;
    signal.Emit(2);
    copy.Disconnect();
    signal.Emit(3);
    EXPECT_EQ(sum, 2);
    EXPECT_FALSE(c.Connected());
}
