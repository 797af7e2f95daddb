/*
 * Holds the disk and memory versions of FileStorage to one set of expectations. The fixture picks
 * the storage from a bool parameter and gives each test an empty root folder, so the shared tests
 * go only through the FileStorage interface and paths under root_. The plain tests at the end
 * cover what belongs to one side: special files on a real disk, and filling a memory storage from
 * a disk folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/storage/disk_storage.hpp"
#include "engine/storage/memory_storage.hpp"
#include "storage_test_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileStorage;
using engine::FolderEntry;
using engine::TextFile;

// The same rules hold on the disk and in memory: the game cannot tell them apart.
class FileStorageTest : public ::testing::TestWithParam<bool> {
  protected:
    FileStorageTest() {
        if (GetParam()) {
            storage_ = std::make_unique<engine::DiskStorage>();
            root_ = tmp_.Path();
        } else {
            auto memory = std::make_unique<engine::MemoryStorage>();
            root_ = "/memory/root";
            // The root has to exist before the tests write, since writing into a missing folder
            // throws. MakeFolders is called before the pointer moves into storage_.
            memory->MakeFolders(root_);
            storage_ = std::move(memory);
        }
    }

    // Looks a name up directly under root_ and returns a copy, since the listing ends with this
    // call; nullopt when no entry has that name.
    std::optional<FolderEntry> Entry(const std::string& name) const {
        const auto listing = storage_->List(root_);
        const auto it = std::find_if(listing.entries.begin(), listing.entries.end(),
                                     [&](const FolderEntry& e) { return e.name == name; });
        return it == listing.entries.end() ? std::nullopt : std::optional(*it);
    }

    // Declared first so that it is destroyed last, after the storage that may work in it. It is
    // made for the memory run too, which does not use it.
    StorageTestFolder tmp_;
    std::unique_ptr<FileStorage> storage_;
    fs::path root_;
};

TEST_P(FileStorageTest, WritesReadsAndReplacesWholeFiles) {
    const fs::path file = root_ / "level.txt";
    EXPECT_EQ(storage_->ReadText(file).problem, TextFile::Problem::Missing);
    storage_->WriteAtomically(file, "first");
    // Seven bytes with a NUL in the middle, so a storage that treats contents as C strings or
    // translates line ends fails here.
    const std::string binary("\x89PNG\0\r\n", 7);
    storage_->WriteAtomically(file, binary);
    EXPECT_EQ(storage_->ReadText(file).text, binary);
    // The second argument caps the size: 7 bytes against a limit of 3 gives TooLarge.
    EXPECT_EQ(storage_->ReadText(file, 3).problem, TextFile::Problem::TooLarge);
    // Only the file itself is left: no temporary file beside it.
    const auto listing = storage_->List(root_);
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].kind, FolderEntry::Kind::File);
    EXPECT_EQ(listing.entries[0].size, binary.size());
}

TEST_P(FileStorageTest, AFailedWriteLeavesEverythingAsItWas) {
    storage_->MakeFolders(root_ / "sub");
    EXPECT_THROW(storage_->WriteAtomically(root_ / "missing" / "f.txt", "x"), std::runtime_error);
    EXPECT_THROW(storage_->WriteAtomically(root_ / "sub", "x"), std::runtime_error);
    EXPECT_THROW(storage_->Append(root_ / "missing" / "log.jsonl", "x"), std::runtime_error);
    // The failed write and append must not have created the missing folder on the way.
    EXPECT_FALSE(storage_->List(root_ / "missing").found);
    EXPECT_EQ(storage_->ReadText(root_ / "sub").problem, TextFile::Problem::NotRegular);
    ASSERT_TRUE(Entry("sub").has_value());
    EXPECT_EQ(Entry("sub")->kind, FolderEntry::Kind::Folder);
}

TEST_P(FileStorageTest, AppendsRemovesAndKeepsBrokenFilesAside) {
    const fs::path journal = root_ / "analytics.jsonl";
    // Append returns the size of the whole file, not of the piece added: each line is 8 bytes, so
    // the calls give 8 and then 16.
    EXPECT_EQ(storage_->Append(journal, "{\"a\":1}\n"), 8u);
    EXPECT_EQ(storage_->Append(journal, "{\"b\":2}\n"), 16u) << "the size after it";
    EXPECT_EQ(storage_->ReadText(journal).text, "{\"a\":1}\n{\"b\":2}\n");

    // The copy comes first because MoveAside takes the original away. Both start from the same
    // name, so the second must pick one that is still free.
    const fs::path copy = storage_->CopyAside(journal);
    const fs::path moved = storage_->MoveAside(journal);
    EXPECT_NE(copy, moved);
    EXPECT_TRUE(copy.filename().string().starts_with("analytics.jsonl.corrupt-"));
    EXPECT_EQ(storage_->ReadText(moved).text, storage_->ReadText(copy).text);
    EXPECT_EQ(storage_->ReadText(journal).problem, TextFile::Problem::Missing);
    EXPECT_THROW(storage_->MoveAside(journal), std::runtime_error);

    // Remove tells by its result whether there was anything to remove; a missing file is no error.
    EXPECT_TRUE(storage_->Remove(copy));
    EXPECT_FALSE(storage_->Remove(copy));
}

TEST_P(FileStorageTest, RenamesReplaceTheTargetAndRefuseWhatCannotBe) {
    const fs::path older = root_ / "analytics.1.jsonl";
    storage_->WriteAtomically(root_ / "analytics.jsonl", "new");
    storage_->WriteAtomically(older, "old");
    EXPECT_TRUE(storage_->Rename(root_ / "analytics.jsonl", older));
    EXPECT_EQ(storage_->ReadText(older).text, "new");
    EXPECT_EQ(storage_->ReadText(root_ / "analytics.jsonl").problem, TextFile::Problem::Missing);
    // Unlike MoveAside, which throws for a missing file, Rename answers false, and the target
    // keeps its text.
    EXPECT_FALSE(storage_->Rename(root_ / "analytics.jsonl", older)) << "nothing to rename";
    EXPECT_FALSE(storage_->Rename(older, root_ / "missing" / "x")) << "no folder there";
    EXPECT_EQ(storage_->ReadText(older).text, "new");
}

// Bool() yields false and true, so each TEST_P runs twice, with Memory or Disk at the end of its
// name.
INSTANTIATE_TEST_SUITE_P(DiskAndMemory, FileStorageTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Disk" : "Memory"; });

// A FIFO could block whoever opens it: listed as neither file nor folder, and refused.
TEST(DiskStorage, ListsSpecialFilesAsOther) {
    StorageTestFolder tmp;
    ASSERT_EQ(::mkfifo((tmp.Path() / "pipe.txt").c_str(), 0600), 0);
    engine::DiskStorage disk;
    const auto listing = disk.List(tmp.Path());
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].kind, FolderEntry::Kind::Other);
    EXPECT_EQ(disk.ReadText(tmp.Path() / "pipe.txt").problem, TextFile::Problem::NotRegular);
    // A plain open of a FIFO for writing waits for a reader, and none exists here, so an Append
    // without the refusal could hang the test.
    EXPECT_THROW(disk.Append(tmp.Path() / "pipe.txt", "x"), std::runtime_error);
}

TEST(MemoryStorage, CopiesAFolderOfTheDiskToAnotherPlace) {
    StorageTestFolder tmp;
    WriteTestFile(tmp.Path() / "Levels" / "SIMPLE" / "0.json", "{}");
    WriteTestFile(tmp.Path() / "settings.json", "[]");
    engine::MemoryStorage memory;
    // "/assets" is not made beforehand, so CopyTree has to create the target and the folders below
    // it.
    memory.CopyTree(TestDisk(), tmp.Path(), "/assets");
    EXPECT_EQ(memory.ReadText("/assets/Levels/SIMPLE/0.json").text, "{}");
    EXPECT_EQ(memory.ReadText("/assets/settings.json").text, "[]");
    EXPECT_TRUE(memory.List("/assets/Levels").found);
    // Files counts files alone: two were copied, and the folders Levels and SIMPLE add nothing.
    EXPECT_EQ(memory.Files().size(), 2u);
}

}  // namespace
