#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/Name.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/noncopyable.hpp>
#include <vector>

class TextureFrame;

// A named list of timed device textures: one frame for a picture, several for an image list.
class Texture : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    struct Frame
    {
        double duration;    // seconds; 0 for a single picture
        boost::intrusive_ptr<TextureFrame> frame;
    };

    explicit Texture(const Name<Texture>& name);
    ~Texture() override;

    // Takes over another texture's name and frames (a cached texture refilled in place).
    void assign(const Texture& other);

    Name<Texture> name;
    std::vector<Frame> frames;
};
