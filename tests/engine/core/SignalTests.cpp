/*
 * Pins down the calling order of Signal and its rules for changes made while it is firing. Tests
 * wire listeners, many of them through Listen, fire Invoke, and compare the shared heard log with
 * an exact sequence, so a missing, extra or misplaced call fails. Listeners form two groups, scene
 * and code: scene ones run first and survive RemoveAllListeners.
 */
#include "engine/core/Signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

using testing::ElementsAre;

class SignalTest : public testing::Test
{
protected:
    // Adds a listener that logs its name followed by the invoked value, so "a" under Invoke(1)
    // leaves "a1". The name is captured by copy because the listener outlives this call.
    ListenerId Listen(const std::string& name, bool fromScene = false)
    {
        auto listener = [this, name](int value) { heard.push_back(name + std::to_string(value)); };
        return fromScene ? signal.AddSceneListener(listener) : signal.AddListener(listener);
    }

    Signal<int> signal;
    std::vector<std::string> heard;
};

TEST_F(SignalTest, InvokeCallsSceneListenersFirstThenCodeListenersInOrder)
{
    Listen("code1.");
    Listen("scene1.", true);
    Listen("code2.");
    Listen("scene2.", true);

    signal.Invoke(7);

    EXPECT_THAT(heard, ElementsAre("scene1.7", "scene2.7", "code1.7", "code2.7"));
}

TEST_F(SignalTest, RemoveListenerDropsOnlyThatOne)
{
    Listen("a");
    ListenerId b = Listen("b");
    Listen("c");
    signal.RemoveListener(b);
    // Removing the same id twice must do nothing the second time, so the count stays at 2.
    signal.RemoveListener(b);
    signal.Invoke(1);
    EXPECT_THAT(heard, ElementsAre("a1", "c1"));
    EXPECT_EQ(signal.ListenerCount(), 2u);
}

TEST_F(SignalTest, RemoveAllListenersKeepsTheScenesWiring)
{
    Listen("scene", true);
    Listen("code");
    signal.RemoveAllListeners();
    signal.Invoke(2);
    signal.RemoveAllListeners();
    signal.Invoke(3);
    EXPECT_THAT(heard, ElementsAre("scene2", "scene3"));
}

TEST_F(SignalTest, ListenerRemovingItselfDuringInvokeIsCalledOnceAndOthersStillRun)
{
    Listen("before");
    // Declared ahead of the lambda, which captures it by reference and reads the real id only once
    // Invoke runs.
    ListenerId self = 0;
    self = signal.AddListener([&](int value) {
        heard.push_back("self" + std::to_string(value));
        signal.RemoveListener(self);
    });
    Listen("after");

    signal.Invoke(1);
    signal.Invoke(2);

    EXPECT_THAT(heard, ElementsAre("before1", "self1", "after1", "before2", "after2"));
}

TEST_F(SignalTest, ChangesMadeDuringInvokeApplyFromTheNextInvoke)
{
    ListenerId later = 0;
    // In the first Invoke this drops later before its turn and adds "added", which must stay
    // silent until the second. The second Invoke adds another one that no Invoke is left to call,
    // so a single entry is logged.
    signal.AddListener([&](int) {
        signal.RemoveListener(later);
        if (signal.ListenerCount() < 3)
            Listen("added");
    });
    later = Listen("later");

    signal.Invoke(1);
    signal.Invoke(2);

    EXPECT_THAT(heard, ElementsAre("added2"))
        << "a removed listener ran, or an added one ran early";
}

TEST_F(SignalTest, SceneListenerRemovingAllListenersDuringInvokeSilencesCodeListeners)
{
    // Being a scene listener, this one survives its own call; "scene" still runs after it, while
    // "code" is dropped before its turn.
    signal.AddSceneListener([&](int) { signal.RemoveAllListeners(); });
    Listen("code");
    Listen("scene", true);
    signal.Invoke(1);
    EXPECT_THAT(heard, ElementsAre("scene1"));
}

// Objects built from templates copy their signals: a counting listener must count apart.
TEST_F(SignalTest, ACopyKeepsListenersOfItsOwn)
{
    signal.AddListener(
        [count = 0, this](int) mutable { heard.push_back(std::to_string(++count)); });
    // Copied before any call, so both counters start at 0. A counter shared by the two signals
    // would log 1, 2, 3.
    Signal<int> copy = signal;

    signal.Invoke(0);
    copy.Invoke(0);
    copy.RemoveAllListeners();
    signal.Invoke(0);

    EXPECT_THAT(heard, ElementsAre("1", "1", "2"));
}

}  // namespace
}  // namespace spinshot
