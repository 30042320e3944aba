/*
 * Each test keeps its preferences in a temporary folder and opens them again to see what really
 * reached the disk. Changes are saved in the background once a frame is over, or at once by
 * `Save`. Damage to the file and failures to write it are provoked through the folder.
 */
#include "engine/device/Preferences.h"

#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

class PreferencesTest : public test::FreshSceneTest {
protected:
    // `m_folder` exists by now, since members are made before the constructor's body runs.
    PreferencesTest() { Restart(); }

    /// Forgets all that is not on the disk, as a crash would.
    void Restart() const { Preferences::Open(m_folder / "saved/preferences"); }

    static void RunFrameAndWorkers() {
        FrameLoop::RunFrame(0.02);
        // The frame leaves the writing to a worker, so a restart without this wait could come
        // before the file is written.
        WorkerPool::Shared().WaitUntilIdle();
    }

    test::TempFolder m_folder;
};

TEST_F(PreferencesTest, SurviveACrashOnceTheirFrameIsOver) {
    // The length is given because the text starts with a null: one byte each for `\0` and `\xFF`,
    // three for the character.
    const std::string bytes("\0\xFF中", 5);
    Preferences::SetInt("int", -7);
    Preferences::SetFloat("float", 0.1f);
    Preferences::SetString("text", bytes);
    Preferences::SetInt("gone", 1);
    RunFrameAndWorkers();
    Preferences::DeleteKey("gone");
    RunFrameAndWorkers();
    Restart();
    EXPECT_EQ(Preferences::GetInt("int"), -7);
    EXPECT_EQ(Preferences::GetFloat("float"), 0.1f);
    EXPECT_EQ(Preferences::GetString("text"), bytes);
    EXPECT_FALSE(Preferences::HasKey("gone"));
    // A key that holds a float is no integer, so the default of 3 is returned.
    EXPECT_EQ(Preferences::GetInt("float", 3), 3);

    Preferences::DeleteAll();
    Preferences::Save();
    Restart();
    EXPECT_FALSE(Preferences::HasKey("int"));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAside) {
    const test::LogCapture log;
    Preferences::SetString("name", "Anna");
    Preferences::Save();
    // The changed letter keeps the file's length, so only a check of the contents can notice it.
    m_folder.Write("saved/preferences", Text::Replace(m_folder.Read("saved/preferences"), "Anna", "Anne"));
    Restart();
    EXPECT_FALSE(Preferences::HasKey("name"));
    EXPECT_TRUE(m_folder.Has("saved/preferences.damaged"));
    EXPECT_TRUE(log.Contains("damaged"));
}

TEST_F(PreferencesTest, AFailureToSaveIsReportedOnceForEachChange) {
    const test::LogCapture log;
    m_folder.Write("saved", "a file where the folder should be");
    Preferences::SetInt("a", 1);
    RunFrameAndWorkers();
    RunFrameAndWorkers();
    // Two frames have ended since the one change, and the second must not report it again.
    EXPECT_EQ(log.Count("Cannot"), 1);
    EXPECT_THROW(Preferences::Save(), Error);
}

}  // namespace
}  // namespace engine
