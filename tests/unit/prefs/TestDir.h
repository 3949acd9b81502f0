/*
 * Gives a test its own scratch directory, plus helpers that read and write whole files as raw
 * bytes so contents can be compared exactly.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh directory under the system's temp dir, removed with everything in it at the end.
class TestDir {
public:
    TestDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "twirqs-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, hence the writable buffer. On failure path_ stays
        // empty, and the destructor then removes nothing.
        if (::mkdtemp(templ.data())) path_ = templ;
    }
    ~TestDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, as a destructor must not
        // throw.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the directory while the other object still uses it.
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}
