#include "engine/audio/MixerLibrary.h"

#include <gtest/gtest.h>

// The window's sound depends on this load, and no headless test plays through it: a
// misspelt function name would only show as a silent game.
TEST(MixerLibrary, LoadsWithEveryFunctionTheBackendCalls) {
    const eng::MixerLibrary* mix = eng::MixerLibrary::Get();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix, eng::MixerLibrary::Get()) << "loaded once";
    EXPECT_NE(mix->OpenAudioDevice, nullptr);
    EXPECT_NE(mix->PlayChannelTimed, nullptr);
    EXPECT_NE(mix->Resume, nullptr);
}
