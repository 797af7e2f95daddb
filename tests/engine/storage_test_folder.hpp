/*
 * Gives storage tests real files to work on: a temporary folder tied to the running test, one
 * shared disk object, and helpers that write and read whole files byte for byte. The folder takes
 * its name from the current test, so it must be made while a test is running. Its files go with it
 * when it leaves scope.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/disk_storage.hpp"

// A fresh folder per test, removed afterwards.
class StorageTestFolder {
  public:
    StorageTestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would become nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() /
                ("tracklay-storage-" + name + "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~StorageTestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The file system as the game sees it: one for the whole test program, it keeps no state.
inline engine::DiskStorage& TestDisk() {
    static engine::DiskStorage disk;
    return disk;
}

inline void WriteTestFile(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the content can be read back at
    // once.
    std::ofstream(file, std::ios::binary) << content;
}

inline std::string ReadTestFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
