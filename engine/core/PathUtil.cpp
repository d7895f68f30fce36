/*
 * Works on paths as strings of elements: elements splits a path (with '\' already turned into
 * '/'), normalized drops "." and folds each name followed by "..", and joined puts elements back
 * with single '/'. resolveRelativePath keeps absolute names and otherwise goes through
 * joinToBaseFolder, which joins the name to the base file's folder and normalises;
 * makeRelativePath compares two element lists from the start.
 */
#include "engine/core/PathUtil.h"

#include <algorithm>
#include <vector>

namespace
{
std::string forwardSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The path's elements; a leading '/' is the root element "/", repeated separators count once.
std::vector<std::string> elements(const std::string& path)
{
    std::vector<std::string> parts;
    if (!path.empty() && path[0] == '/')
        parts.emplace_back("/");
    std::size_t start = 0;
    // Running to start == size lets the last element be taken; empty pieces from "a//b" or a
    // trailing '/' are skipped, so "a//b/" gives "a", "b".
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string path;
    for (const std::string& part : parts)
    {
        // No '/' is added after the root element "/", so ["/", "a"] joins to "/a", not "//a".
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += part;
    }
    return path;
}

bool isName(const std::string& element)
{
    return element != "/" && element != "." && element != "..";
}

std::string normalized(const std::string& path)
{
    const std::vector<std::string> parts = elements(path);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        const std::string& part = parts[i];
        // A "." is dropped only between other elements: "./a/." keeps both, "a/./b" gives "a/b".
        if (part == "." && i != 0 && i + 1 != parts.size())
            continue;
        // ".." removes only a preceding name, never the root or another "..": "/a/../.." gives
        // "/..", "../.." stays as it is.
        if (part == ".." && !kept.empty() && isName(kept.back()))
        {
            kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    // When everything cancels, as in "a/..", the result is "." rather than an empty path.
    return kept.empty() ? std::string(".") : joined(kept);
}

// The folder part of a file path: "/a" for "/a/b.xml", "/" for "/b.xml", empty for "b.xml".
std::string parentFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}
} // namespace

std::string resolveRelativePath(const std::string& basePath, const std::string& name)
{
    if (!name.empty() && (name[0] == '/' || name[0] == '\\'))
        return forwardSlashes(name);
    return joinToBaseFolder(basePath, name);
}

std::string joinToBaseFolder(const std::string& basePath, const std::string& name)
{
    // With no folder in the base file, as for "b.xml", the name is normalised on its own.
    std::string path = parentFolder(forwardSlashes(basePath));
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += forwardSlashes(name);
    return normalized(path);
}

std::string makeRelativePath(const std::string& folder, const std::string& target)
{
    const std::vector<std::string> from = elements(folder);
    const std::vector<std::string> to = elements(target);
    std::size_t common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common])
        ++common;
    // One ".." per remaining folder element, then the rest of the target: folder "/a/b", target
    // "/a/c/d" share two elements, giving "../c/d".
    std::vector<std::string> parts(from.size() - common, "..");
    parts.insert(parts.end(), to.begin() + static_cast<std::ptrdiff_t>(common), to.end());
    return joined(parts);
}
