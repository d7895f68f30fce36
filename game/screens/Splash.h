#pragma once

// One screen of the start-up sequence. The splash state draws the current splash in its render pass
// and updates it once per frame until it reports that it has finished.
class Splash
{
public:
    Splash() = default;
    virtual ~Splash() = default;
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;

    virtual void render() = 0;
    // Advances by the frame time in seconds; true once the splash has finished.
    virtual bool update(double seconds) = 0;
};
