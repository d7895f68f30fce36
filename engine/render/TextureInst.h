#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/UpdateHandler.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/noncopyable.hpp>

class Texture;
class TextureFrame;

// One playing use of a texture (a picture of a scene object, a material channel): it keeps its own
// current frame and steps through the frames once per game frame.
class TextureInst : public UpdateHandler, public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    explicit TextureInst(const boost::intrusive_ptr<Texture>& texture);

    // Advances by the frame time. A texture whose frames last no positive time altogether stays
    // on its frame, since stepping through it would never end.
    void onUpdate(double seconds) override;

    TextureFrame* getCurrentFrame() const;
    // The time spent in the current frame over its duration; 0 for a frame without duration.
    float getFrameProgress() const;

    const boost::intrusive_ptr<Texture>& getTexture() const { return texture; }
    unsigned int getCurrentFrameIndex() const { return currentFrame; }
    double getTimeInFrame() const { return timeInFrame; }

private:
    boost::intrusive_ptr<Texture> texture;
    unsigned int currentFrame = 0;
    double timeInFrame = 0.0;
};

boost::intrusive_ptr<TextureInst> createTextureInst(const boost::intrusive_ptr<Texture>& texture);
