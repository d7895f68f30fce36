#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when destroyed.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return root; }

    // Writes a file below the folder (creating its parent folders) and returns its full path.
    std::string write(const std::string& relativePath, const std::string& content) const;

private:
    std::string root;
};
