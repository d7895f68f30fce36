#include "game/fsm/GameIcon.h"

#include <cmath>

// A moss-green disc with a pale ring and a dark centre, on a transparent ground.
std::vector<std::uint32_t> GameIcon::pixels()
{
    std::vector<std::uint32_t> result(size * size, 0);
    const double centre = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            double distance = std::hypot(x - centre, y - centre);
            std::uint32_t colour = 0;
            if (distance < 5.0)
                colour = 0xFF1E2A1A;
            else if (distance < 11.0)
                colour = 0xFF4F6B3A;
            else if (distance < 13.5)
                colour = 0xFFD8D0A8;
            else if (distance < 15.5)
                colour = 0xFF2E3F24;
            result[y * size + x] = colour;
        }
    return result;
}
