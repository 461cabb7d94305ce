// A set of files written all or nothing: a failure at any file, or half way through one,
// leaves every target as it was and no temporary behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/bin_file.h"
#include "core/file_faults.h"
#include "shell/atomic_file_set.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Six files as a saved session has them: a copy and five written ones.
class FileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_source = m_folder.put("scenario.txt", "the scenario's text");
        for (const char* name : kWritten) m_folder.put(name, std::string("old ") + name);
        m_folder.put("RUN.vkb", "old copy");
    }

    // fail_at: the entry that fails (0 the copy, 1-5 the written ones; -1 none); half: it
    // fails after writing part of its bytes.
    bool save(int fail_at, bool half) {
        AtomicFileSet files;
        files.add_copy(m_folder.file("RUN.vkb"), fail_at == 0 ? m_folder.file("missing.txt") : m_source);
        for (int i = 0; i < 5; ++i) {
            const std::string content = std::string("new ") + kWritten[i];
            files.add(m_folder.file(kWritten[i]), [content, fail = fail_at == i + 1, half](BinFile& file) {
                if (!fail) return file.Write(content.data(), content.size());
                if (half) {
                    file.Write(content.data(), 3);
                    file.Fail();
                    return true;
                }
                return false;
            });
        }
        return files.commit();
    }

    static constexpr const char* kWritten[5] = {"RUN.MGR", "RUN.PRC", "RUN.MRK", "RUN.PRD", "RUN.FNC"};
    TempFolder m_folder;
    std::string m_source;
};

TEST_F(FileSetTest, ReplacesEveryTargetWhenAllAreWhole) {
    ASSERT_TRUE(save(-1, false));
    EXPECT_EQ(m_folder.read("RUN.vkb"), "the scenario's text");
    for (const char* name : kWritten) EXPECT_EQ(m_folder.read(name), std::string("new ") + name);
    EXPECT_EQ(listing(m_folder.path()).size(), 7u);
}

TEST_F(FileSetTest, AFailureAnywhereLeavesThePreviousFilesAndNoTemporary) {
    const std::vector<std::string> before = listing(m_folder.path());
    for (int fail_at = 0; fail_at < 6; ++fail_at) {
        for (bool half : {false, true}) {
            SCOPED_TRACE(std::to_string(fail_at) + (half ? " half way" : ""));
            EXPECT_FALSE(save(fail_at, half));
            EXPECT_EQ(m_folder.read("RUN.vkb"), "old copy");
            for (const char* name : kWritten) EXPECT_EQ(m_folder.read(name), std::string("old ") + name);
            EXPECT_EQ(listing(m_folder.path()), before);
        }
    }
}

// The new files go in one rename each, in the order they were added; whichever of them the
// system refuses, the ones already in are taken back out and the previous set stands.
TEST_F(FileSetTest, ARefusedRenameLeavesThePreviousSetByteForByte) {
    const std::vector<std::string> before = listing(m_folder.path());
    for (int refused = 1; refused <= 6; ++refused) {
        SCOPED_TRACE("rename " + std::to_string(refused) + " refused");
        int renames = 0;
        core_testing::refuse_renames([&renames, refused](std::string_view, std::string_view) {
            return ++renames == refused;
        });
        EXPECT_FALSE(save(-1, false));
        core_testing::clear_file_faults();
        EXPECT_EQ(m_folder.read("RUN.vkb"), "old copy");
        for (const char* name : kWritten) EXPECT_EQ(m_folder.read(name), std::string("old ") + name);
        EXPECT_EQ(listing(m_folder.path()), before);
    }
}

TEST_F(FileSetTest, ARefusedRenameRemovesTheNewFilesThatHadNoPredecessor) {
    for (const char* name : kWritten) fs::remove(m_folder.file(name));
    const std::vector<std::string> before = listing(m_folder.path());
    core_testing::refuse_renames([](std::string_view, std::string_view to) { return to.ends_with(".FNC"); });
    EXPECT_FALSE(save(-1, false));
    core_testing::clear_file_faults();
    EXPECT_EQ(listing(m_folder.path()), before);
    EXPECT_EQ(m_folder.read("RUN.vkb"), "old copy");
}

// A folder standing where a file of the set belongs is not replaced: the set fails whole.
TEST_F(FileSetTest, AFolderInATargetsPlaceFailsTheSetAndChangesNothing) {
    fs::remove(m_folder.file("RUN.PRD"));
    fs::create_directory(m_folder.file("RUN.PRD"));
    m_folder.put("RUN.PRD/inside", "kept");
    const std::vector<std::string> before = listing(m_folder.path());
    EXPECT_FALSE(save(-1, false));
    EXPECT_EQ(listing(m_folder.path()), before);
    EXPECT_EQ(m_folder.read("RUN.PRD/inside"), "kept");
    EXPECT_EQ(m_folder.read("RUN.FNC"), "old RUN.FNC");
    EXPECT_EQ(m_folder.read("RUN.vkb"), "old copy");
}

TEST_F(FileSetTest, AFileInAnotherLetterCaseIsReplacedInItsOwnSpelling) {
    fs::rename(m_folder.file("RUN.MGR"), m_folder.file("run.mgr"));
    ASSERT_TRUE(save(-1, false));
    EXPECT_EQ(m_folder.read("run.mgr"), "new RUN.MGR");
    EXPECT_FALSE(fs::exists(m_folder.file("RUN.MGR")));
}

TEST_F(FileSetTest, ATargetFolderThatDoesNotExistFailsTheSet) {
    AtomicFileSet files;
    files.add(m_folder.file("RUN.MGR"), [](BinFile& file) { return file.WriteI16(1); });
    files.add(m_folder.file("nowhere/RUN.PRC"), [](BinFile& file) { return file.WriteI16(1); });
    EXPECT_FALSE(files.commit());
    EXPECT_EQ(m_folder.read("RUN.MGR"), "old RUN.MGR");
}

}  // namespace
