#pragma once

#include <string>

// A user-default store of its own in a new temporary directory, open while this lives; the
// directory is removed afterwards. Gives every test a fresh, empty store.
class FreshStore {
public:
    FreshStore();
    ~FreshStore();
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;

    const std::string& directory() const { return directory_; }
    const std::string& filePath() const { return filePath_; }

private:
    std::string directory_;
    std::string filePath_;
};
