/*
 * Gives a test a private directory and a path in it for one store file, with whole-file byte reads
 * and writes for inspecting or spoiling what lies there. The constructor makes only the directory,
 * so the store file is absent until something writes it.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// A temporary directory for one store file, removed (whatever its modes) when it goes.
class StoreScratch {
public:
    StoreScratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plumvale-store-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern holds the real name afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary directory");
        dir_ = pattern;
        file_ = (dir_ / "UserDefault.sqlite").string();
    }
    ~StoreScratch() {
        std::error_code ignored;
        // Removing entries needs write and search permission on the directory, which a test may
        // have taken away; the error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }
    StoreScratch(const StoreScratch&) = delete;
    StoreScratch& operator=(const StoreScratch&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    const std::string& file() const { return file_; }

    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::filesystem::path dir_;
    std::string file_;
};
