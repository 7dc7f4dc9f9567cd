#include "app/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace vrx {
namespace {

namespace fs = std::filesystem;

class SafeSave : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("vrx_save_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        target = (folder / "doc.vlx").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string content() const { return *read_whole_file(target).bytes; }
    std::size_t files_in_folder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
    std::string target;
};

TEST_F(SafeSave, WritesNewFileAndReplacesOldOne) {
    ASSERT_TRUE(save_file_atomically(target, std::string("first")).ok);
    EXPECT_EQ(content(), "first");
    const std::string binary("\x00\x01\xFF\r\n", 5);
    ASSERT_TRUE(save_file_atomically(target, binary).ok);
    EXPECT_EQ(content(), binary);
    EXPECT_EQ(files_in_folder(), 1u);  // no temporary file is left behind
}

TEST_F(SafeSave, KeepsThePermissionsOfTheReplacedFile) {
    ASSERT_TRUE(save_file_atomically(target, std::string("first")).ok);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(save_file_atomically(target, std::string("second")).ok);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SafeSave, FailedWriteLeavesOldFileIntact) {
    ASSERT_TRUE(save_file_atomically(target, std::string("old content")).ok);
    SaveResult result = save_file_atomically(target, [](int fd) {
        write_all(fd, "partial");
        return false;
    });
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(target), std::string::npos);
    EXPECT_EQ(content(), "old content");
    EXPECT_EQ(files_in_folder(), 1u);
}

TEST_F(SafeSave, WriteErrorOfTheSystemIsReported) {
    SaveResult result = save_file_atomically(target, [](int) {
        return write_all(-1, "x");  // EBADF
    });
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Bad file descriptor"), std::string::npos) << result.error;
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(SafeSave, UnwritableTargetsAreReported) {
    fs::create_directory(target);  // a folder in the way: the rename fails
    SaveResult over_folder = save_file_atomically(target, std::string("x"));
    EXPECT_FALSE(over_folder.ok);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(files_in_folder(), 1u);

    SaveResult missing = save_file_atomically((folder / "no" / "doc.vlx").string(), std::string("x"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("No such file or directory"), std::string::npos) << missing.error;
}

// A FIFO or device node replaced by a regular file breaks whatever reads it; a link to one
// leads to the same refusal.
TEST_F(SafeSave, OnlyARegularFileIsReplaced) {
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    const std::string link = (folder / "link.vlx").string();
    fs::create_symlink(target, link);
    for (const std::string& path : {target, link}) {
        SaveResult saved = save_file_atomically(path, std::string("x"));
        EXPECT_FALSE(saved.ok) << path;
        EXPECT_NE(saved.error.find("it is a FIFO, not a regular file"), std::string::npos) << saved.error;
        EXPECT_TRUE(fs::is_fifo(target));
    }
    EXPECT_EQ(files_in_folder(), 2u);
    EXPECT_EQ(not_a_regular_file("/dev/null"), "a device");
    EXPECT_EQ(not_a_regular_file(folder.string()), "a folder");
    EXPECT_EQ(not_a_regular_file((folder / "free.vlx").string()), std::nullopt);
}

// A program stopped by a signal while it writes leaves neither a half-written temporary file
// nor a damaged target.
TEST_F(SafeSave, EndSignalDuringASaveRemovesTheTemporaryFile) {
    ASSERT_TRUE(save_file_atomically(target, std::string("old content")).ok);
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(number, SIG_DFL);
            remove_unfinished_save_on_end_signals();
            save_file_atomically(target, [number](int fd) {
                write_all(fd, "half");
                ::raise(number);
                return true;
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << number;
        EXPECT_EQ(WTERMSIG(status), number);
        EXPECT_EQ(files_in_folder(), 1u) << number;
        EXPECT_EQ(content(), "old content");
    }
}

TEST(UnfinishedSave, OnlyTheTemporaryNamesOfSavesAreMarked) {
    EXPECT_TRUE(is_unfinished_save_name("/d/.doc.vlx.a1B2c3.partial"));
    EXPECT_TRUE(is_unfinished_save_name(".x.XXXXXX.partial"));
    for (const char* name : {"doc.vlx", ".doc.vlx", "doc.vlx.a1B2c3.partial", ".doc.partial", ".partial", "/d/.vlx.partial/doc.vlx"})
        EXPECT_FALSE(is_unfinished_save_name(name)) << name;
}

TEST_F(SafeSave, ReadingAMissingFileGivesAReason) {
    FileReadResult read = read_whole_file((folder / "missing.vlx").string());
    EXPECT_FALSE(read.bytes);
    EXPECT_NE(read.error.find("missing.vlx"), std::string::npos);
}

}  // namespace
}  // namespace vrx
