#include "support/story/BoardAftermath.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The hint bottle's bubbles at the lower left, the pointer's sparkles at the right edge, and the strip,
// whose labels and sparkles fade at their own pace: what it holds is compared through its saved record.
bool alwaysMoving(int x, int y)
{
    return (x < 170 && y >= 620) || (x >= 930 && y >= 380 && y < 530) || y >= hudStripTop;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The saved strip cut into its items, each with what follows it up to the next, but for the items out
// of the strip: whether one was ever taken is no thing the player has or sees (a skipped potion never
// took its side table's ingredients, which a solve takes and uses at once).
std::vector<std::string> savedItems(const std::string& saved)
{
    std::vector<std::string> items;
    const std::string mark = "<serializable>";
    const std::string outOfStrip = "<int value=\"-1\" />";
    for (std::size_t at = 0; at < saved.size();)
    {
        const std::size_t next = saved.find(mark, at + 1);
        const std::string item = saved.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (item.find(outOfStrip) == std::string::npos)
            items.push_back(item);
        at = next == std::string::npos ? saved.size() : next;
    }
    return items;
}

// The lines of `a` that `b` lacks.
std::vector<std::string> missing(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::vector<std::string> lacking;
    for (const std::string& line : a)
        if (std::find(b.begin(), b.end(), line) == b.end())
            lacking.push_back(line);
    return lacking;
}
}

std::size_t differingPixels(const ReadbackFrame& a, const ReadbackFrame& b)
{
    if (a.width != b.width || a.pixels.size() != b.pixels.size())
        return std::max(a.pixels.size(), b.pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
    {
        if (a.pixels[i] == b.pixels[i] || alwaysMoving(int(i % a.width), int(i / a.width)))
            continue;
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF)) > 8)
            {
                ++differing;
                break;
            }
    }
    return differing;
}

testing::AssertionResult leftAsSolved(const char* way, const Aftermath& solved, const Aftermath& other,
                                      bool oneSolvedBoard, bool oneSolvedRecord)
{
    testing::AssertionResult result = testing::AssertionSuccess();
    const auto fail = [&result]() -> testing::AssertionResult& {
        if (result)
            result = testing::AssertionFailure();
        return result;
    };
    const std::size_t locationChanged = differingPixels(solved.location, other.location);
    if (locationChanged > boardTolerance)
        fail() << "\n" << way << ", back in the location: it differs from a solved one in " << locationChanged
               << " pixels";
    if (savedItems(other.inventory) != savedItems(solved.inventory))
        fail() << "\n" << way << ", the strip and the items taken differ; after a solve:"
               << joined(missing(savedItems(solved.inventory), savedItems(other.inventory))) << "\n  but now:"
               << joined(missing(savedItems(other.inventory), savedItems(solved.inventory)));
    if (other.locationObjects != solved.locationObjects)
        fail() << "\n" << way << ", the location differs; after a solve:"
               << joined(missing(solved.locationObjects, other.locationObjects)) << "\n  but now:"
               << joined(missing(other.locationObjects, solved.locationObjects));
    if (other.enteredAgain != solved.enteredAgain)
        fail() << "\n" << way << ": the puzzle " << (other.enteredAgain ? "can" : "cannot")
               << " be entered again, after a solve it " << (solved.enteredAgain ? "can" : "cannot");
    else if (solved.enteredAgain && oneSolvedBoard)
    {
        const std::size_t changed = differingPixels(solved.board, other.board);
        if (changed > boardTolerance)
            fail() << "\n" << way << ", entered again: the board differs from a solved one in " << changed
                   << " pixels";
        if (oneSolvedRecord && other.boardRecord != solved.boardRecord)
            fail() << "\n" << way << ", entered again: the board's saved progress differs; after a solve:\n  "
                   << solved.boardRecord << "\n  but now:\n  " << other.boardRecord;
    }
    return result;
}
