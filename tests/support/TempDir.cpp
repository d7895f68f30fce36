/*
 * Creates a uniquely named folder under the system temporary directory, writes files into it with
 * their parent folders made on demand, and removes the whole tree when destroyed.
 */
#include "TempDir.h"

#include <boost/filesystem.hpp>

#include <fstream>
#include <stdexcept>

namespace fs = boost::filesystem;

TempDir::TempDir()
{
    fs::path dir = fs::temp_directory_path() / fs::unique_path("mirewick-test-%%%%-%%%%-%%%%");
    fs::create_directories(dir);
    root = dir.string();
}

TempDir::~TempDir()
{
    boost::system::error_code ignored; // a leftover temporary folder is not worth failing a test for
    fs::remove_all(root, ignored);
}

std::string TempDir::write(const std::string& relativePath, const std::string& content) const
{
    fs::path file = fs::path(root) / relativePath;
    fs::create_directories(file.parent_path());
    std::ofstream out(file.string(), std::ios::binary);
    out << content;
    // The stream state checked after writing covers both a failed open and a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file.string();
}
