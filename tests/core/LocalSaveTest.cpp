/*
 * Values and files go through LocalSave against a TestApplication whose persistent folder is read
 * back, covering defaults for missing keys, names that are refused, and failures that are logged
 * and not thrown.
 */
#include <gtest/gtest.h>

#include "core/LocalSave.h"
#include "engine/base/Files.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using BraskEngine::LocalSave;

TEST(LocalSave, MissingKeysGiveTheFixedDefaults) {
    const test::FreshScene fresh;
    const TestApplication application;
    EXPECT_EQ(LocalSave::GetInt("none"), -1);
    EXPECT_EQ(LocalSave::GetFloat("none"), -1);
    EXPECT_EQ(LocalSave::GetString("none"), "");
    EXPECT_FALSE(LocalSave::GetBool("none"));
    LocalSave::SetInt("two", 2);
    // A bool is kept as an int, with 1 for true. The 2 reads as false, so GetBool is no test for
    // nonzero.
    EXPECT_FALSE(LocalSave::GetBool("two"));
    LocalSave::SetBool("yes", true);
    EXPECT_EQ(LocalSave::GetInt("yes"), 1);
    LocalSave::SetSoundOpen(0);
    EXPECT_EQ(LocalSave::GetInt("SOUND_OPEN"), 0);
}

TEST(LocalSave, PersistentFilesStayInTheirFolderAndFailuresOnlyLog) {
    const test::FreshScene fresh;
    const TestApplication application;
    EXPECT_TRUE(LocalSave::SaveFilePersist("a/b/c.txt", "text"));
    // The leading slash is dropped, so this is the d.txt read back below and not a path from the
    // root of the disk.
    EXPECT_TRUE(LocalSave::SaveFilePersist("/d.txt", "lead"));
    EXPECT_EQ(application.persistent.Read("a/b/c.txt"), "text");
    EXPECT_EQ(LocalSave::GetFilePersist("d.txt"), "lead");
    EXPECT_TRUE(LocalSave::ExistFile("a/b/c.txt"));

    const LogCapture console;
    // A missing file is silent when read as bytes and logs once when read as text.
    EXPECT_EQ(LocalSave::GetFileByBytesPersist("missing.txt"), std::nullopt);
    EXPECT_FALSE(console.Contains("GetFile fail"));
    EXPECT_EQ(LocalSave::GetFilePersist("missing.txt"), "");
    EXPECT_EQ(console.Count("GetFile fail"), 1);

    // A name that would leave the persistent folder is refused.
    for (const char* name : {"../outside.txt", "a/../../outside.txt"}) {
        EXPECT_FALSE(LocalSave::SaveFilePersist(name, "x")) << name;
        EXPECT_FALSE(LocalSave::ExistFile(name)) << name;
        EXPECT_EQ(LocalSave::GetFileByBytesPersist(name), std::nullopt) << name;
    }
    EXPECT_FALSE(engine::Files::Exists(application.persistent / "../outside.txt"));
    // Two refused names give one message each, from the saves; ExistFile and the byte read add
    // none of these.
    EXPECT_EQ(console.Count("saveFile fail"), 2);
}

}  // namespace
}  // namespace test
