/*
 * Opens the user-default store on a file in a directory of its own, and closes the store before
 * removing that directory.
 */
#include "tests/support/FreshStore.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "engine/store/UserDefault.h"

FreshStore::FreshStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "plumvale-store-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name only afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    directory_ = pattern;
    filePath_ = directory_ + "/UserDefault.sqlite";
    engine::UserDefault::openAt(filePath_);
}

FreshStore::~FreshStore() {
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}
