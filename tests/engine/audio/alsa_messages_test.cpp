// ALSA's own lines on a machine without a sound card go to the log, not to the terminal.
#include "../support.hpp"
#include "engine/audio/alsa_messages.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using PcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);

TEST(AlsaMessages, GoToTheLogAtInformationLevel) {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) GTEST_SKIP() << "no ALSA library here";
    auto open = reinterpret_cast<PcmOpen>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(open, nullptr);
    eng::route_alsa_messages_to_log();
    test::LogCapture log;
    testing::internal::CaptureStderr();
    void* pcm = nullptr;
    // A device name that no configuration knows: ALSA reports it through its error handler.
    EXPECT_NE(open(&pcm, "no_such_device_of_lunar_crew", 0, 0), 0);
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << "ALSA's own line: " << terminal;
    EXPECT_TRUE(log.contains("[info] ALSA: ")) << "the message is kept in the log";
    dlclose(alsa);
}

} // namespace
