#pragma once

// While one lives, the current GL context runs its draws and clears without filling any pixel: headless,
// the software driver spends nearly all of a game frame filling pixels that no test looks at.
class PixelsOff
{
public:
    PixelsOff();
    ~PixelsOff();
    PixelsOff(const PixelsOff&) = delete;
    PixelsOff& operator=(const PixelsOff&) = delete;

private:
    bool wasOff;
};
