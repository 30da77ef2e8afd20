/*
 * Points the process-wide UserDefault at a database in a new temporary folder for the lifetime of
 * one object.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/UserDefault.h"

// A record store of its own in a fresh temporary folder for one test, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plumvale-economy-XXXXXX").string();
        // mkdtemp writes the name it chose over the X characters, so pattern is the real path only
        // after this call.
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "no temporary folder";
        dir_ = pattern;
        engine::UserDefault::openAt((dir_ / "UserDefault.sqlite").string());
    }
    ~TempStore() {
        // The store goes before the folder that holds its database file.
        engine::UserDefault::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    engine::UserDefault* store() const { return engine::UserDefault::getInstance(); }

private:
    std::filesystem::path dir_;
};
