/*
 * Makes a uniquely named folder under the system temporary folder with mkdtemp and removes it with
 * everything in it when the object goes. Construction throws runtime_error if mkdtemp fails. The
 * object can't be copied, so one folder is removed exactly once. write puts bytes into a file of
 * the folder, and read_all returns a whole file as a string.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its
// content at the end of the test.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt1::test {

class temp_folder {
public:
    temp_folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivex-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it is given the string's own writable buffer.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~temp_folder()
    {
        std::error_code ignored;
        // Gives the owner full rights back first, so remove_all can get into a folder whose
        // permissions a test took away; errors are ignored because a destructor mustn't throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Returns a string instead of a path, for APIs that take strings.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    // Writes bytes to a file of the folder (sub-folders made as needed).
    std::string write(const std::string& name, std::string_view bytes) const
    {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

private:
    std::filesystem::path path_;
};

inline std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zt1::test
