// A private folder for the files a test writes; removed with its contents
// when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/harness/image_bytes.h"

class TestFolder {
  public:
    TestFolder() {
        std::string pattern = testing::TempDir() + "uz_images_XXXXXX";
        if (mkdtemp(pattern.data())) root_ = pattern;
    }
    ~TestFolder() {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }

    // Full path of relative, with its folders created.
    std::string Path(const std::string& relative) const {
        std::filesystem::path p = std::filesystem::path(root_) / relative;
        std::error_code ignored;
        std::filesystem::create_directories(p.parent_path(), ignored);
        return p.string();
    }

    // Writes bytes to relative and returns its full path.
    std::string Write(const std::string& relative, const Bytes& bytes) const {
        const std::string path = Path(relative);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr) << path;
        if (f) {
            if (!bytes.empty()) {
                EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
            }
            std::fclose(f);
        }
        return path;
    }

  private:
    std::string root_;
};
