/*
 * Converts a shape file of unsigned point offsets into int points placed at a given origin.
 */
#include "game/minigames/voodoo_circle/ShapeFile.h"

#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"

#include <tinyxml.h>

#include <exception>
#include <memory>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace VoodooCircle
{
namespace
{
bool truncated(double value, int& result)
{
    // The bounds let every value that truncates into an int pass, e.g. -2147483648.5 gives
    // INT_MIN; NaN fails both tests.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return false;
    result = static_cast<int>(value);
    return true;
}
}

bool readShapeFile(const std::string& path, double x, double y, std::vector<std::pair<int, int>>& points)
{
    try
    {
        const std::unique_ptr<char[]> text = readFileText(path);
        if (!text)
            return false;
        TiXmlDocument document;
        if (!TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8))
            return false;
        const TiXmlElement* root = document.FirstChildElement("points");
        if (!root)
            return false;
        // Points collect locally and replace the caller's only after all of them converted, so a
        // failure leaves points as it was.
        std::vector<std::pair<int, int>> read;
        for (const TiXmlElement* element = root->FirstChildElement("point"); element;
             element = element->NextSiblingElement("point"))
        {
            int px = 0;
            int py = 0;
            // E.g. origin x 100.5 and offset 20 give 120.5, which truncates to 120.
            if (!truncated(x + TiXmlExt::attribute<unsigned int>(element, "x"), px) ||
                !truncated(y + TiXmlExt::attribute<unsigned int>(element, "y"), py))
                return false;
            read.emplace_back(px, py);
        }
        points = std::move(read);
        return true;
    }
    catch (const TiXmlExt::Exception&)
    {
        return false;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
}
}
}
}
