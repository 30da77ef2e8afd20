#pragma once

// An empty record store of its own for a benchmark: a fresh temporary directory opened as the
// engine's store, closed and removed at the end. Not a benchmark itself (no .cpp).

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/UserDefault.h"

class TempStore {
public:
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plumvale-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        dir_ = pattern;
        engine::UserDefault::openAt((dir_ / "UserDefault.sqlite").string());
    }
    ~TempStore() {
        engine::UserDefault::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

private:
    std::filesystem::path dir_;
};
