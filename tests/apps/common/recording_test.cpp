// A recording takes whatever the run met, whatever its bytes: a damaged saved string, a remote
// configuration file or answer that is not UTF-8. The recording is still written and read back.
#include <gtest/gtest.h>

#include "apps/common/recording.h"
#include "engine/storage/store.h"

namespace {

TEST(Recording, BytesThatAreNotUtf8AreRecordedAsReplacementsNotAFailure) {
    engine::Store& store = engine::Store::instance();
    store.openInMemory();
    store.setString("stageData", "\xFF\xFE");
    apps::RecordingHeader header;
    header.store = apps::storeSnapshot(store);
    header.remoteConfig = std::string("{\"k\": \"\xC0\xAF\"}");
    apps::Recorder recorder(header);
    recorder.remoteAnswered(true, "cut short \xE2\x82");
    recorder.endFrame(0.016f);

    apps::Recording back = apps::Recording::parse(recorder.text(), "run.jsonl");
    const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
    ASSERT_EQ(back.header.store.size(), 1u);
    EXPECT_EQ(back.header.store[0][2], replacement + replacement);
    EXPECT_EQ(back.header.remoteConfig, "{\"k\": \"" + replacement + replacement + "\"}");
    ASSERT_EQ(back.frames.size(), 1u);
    ASSERT_EQ(back.frames[0].events.size(), 1u);
    EXPECT_EQ(back.frames[0].events[0].text, "cut short " + replacement);
    store.openInMemory();
}

}  // namespace
