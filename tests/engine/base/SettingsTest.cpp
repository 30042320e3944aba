/*
 * Checks how overrides and a settings file combine and what errors reveal. Settings belong to the
 * whole process and nothing here clears them, so the two tests use different keys.
 */
#include "engine/base/Settings.h"

#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "tests/support/Folders.h"

namespace engine {
namespace {

using namespace testing;

TEST(Settings, OverridesWinOverTheFileWhicheverComesFirst) {
    const test::TempFolder folder;
    // Set before the file is loaded, so loading must not replace it with 80.
    Settings::Override("net.port=81");
    Settings::LoadFile(folder.Write("s.json", R"({"net": {"port": 80, "secure": true, "url": "a"}, "scale": 0.5})"));
    // Only the first equals sign separates key from value.
    Settings::Override("net.url=http://b/?k=v");
    Settings::Override("list=[1,2]");
    EXPECT_EQ(Settings::GetInt("net.port"), 81);
    EXPECT_EQ(Settings::GetString("net.url"), "http://b/?k=v");
    EXPECT_TRUE(Settings::GetBool("net.secure"));
    EXPECT_EQ(Settings::GetFloat("scale"), 0.5f);
    EXPECT_EQ(Settings::GetJson("list").Size(), 2);
    EXPECT_EQ(Settings::GetInt("absent", 7), 7);
}

TEST(Settings, ABadValueNamesTheKeyAndNotItself) {
    Settings::Override("token=secret");
    // The value may be confidential, so the message may hold only the key.
    const auto namesOnlyTheKey = ThrowsMessage<Error>(AllOf(HasSubstr("token"), Not(HasSubstr("secret"))));
    EXPECT_THAT([] { Settings::GetInt("token"); }, namesOnlyTheKey);
    EXPECT_THAT([] { Settings::GetJson("token"); }, namesOnlyTheKey);
    EXPECT_THROW(Settings::Override("no assignment"), Error);
}

}  // namespace
}  // namespace engine
