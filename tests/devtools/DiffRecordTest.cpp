/*
 * Tests the devtools record that keeps Lua values under integer keys and writes them to text
 * files. The fixture points the package folder at a temporary directory, so the tests read the
 * files straight back. Printing lists the whole record in key order, while ending a recording
 * lists only the texts that are new since it started.
 */
#include "devtools/ui/DiffRecord.h"

#include "engine/device/Application.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/Folders.h"

using namespace BraskClient;

namespace {

class DiffRecordTest : public test::LuaFixture {
protected:
    DiffRecordTest() {
        // The members already exist when this body runs, but the folders must be set before the
        // first file is written below game/UIMem.
        engine::Application::Configure({.packageFolder = package.Path() + "/game", .persistentFolder = package / "p"});
        record->AddData(3, Run("return 'panel'"));
        record->AddData(1, Run("return 'button'"));
    }

    std::string Written(std::string_view name) const {
        return package.Read(std::string("game/UIMem/") + std::string(name));
    }

    test::TempFolder package;
    std::shared_ptr<DiffRecord> record = DiffRecord::Create();
};

TEST_F(DiffRecordTest, FilesListTheRecordOrWhatEnteredItAndShareOneCounter) {
    EXPECT_EQ(DiffRecord::Instance, record);
    record->Print();
    record->StartRecord();
    record->EndRecord();
    EXPECT_EQ(Written("UIMem1.txt"), "1 key is 1 value is button\n2 key is 3 value is panel\n");
    EXPECT_EQ(Written("UIMemDiff2.txt"), "");

    record->AddData(2, Run("return setmetatable({}, {__tostring = function() error('no text') end})"));
    record->AddData(5, Run("return 'list'"));
    // Key 3 leaves, so keys 4 and 5 are printed as entries 3 and 4.
    record->SubData(3, {});
    record->AddData(4, Run("return 'button'"));
    record->Print();
    // StartRecord is not called again, so this diff still measures from the first start. It skips
    // the second 'button' and numbers its own lines from 0.
    record->EndRecord();
    const std::string printed = Written("UIMem3.txt");
    EXPECT_TRUE(printed.starts_with("1 key is 1 value is button\n"));
    EXPECT_NE(printed.find("no text"), std::string::npos) << printed;
    EXPECT_NE(printed.find("3 key is 4 value is button\n4 key is 5 value is list\n"), std::string::npos) << printed;
    // The failing entry's text is its error; a text seen before does not count as new.
    const std::string diff = Written("UIMemDiff4.txt");
    EXPECT_TRUE(diff.starts_with("0 ")) << diff;
    EXPECT_NE(diff.find("no text"), std::string::npos) << diff;
    EXPECT_TRUE(diff.ends_with("\n1 list\n")) << diff;
}

}  // namespace
