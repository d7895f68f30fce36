#include "engine/render/TextureInst.h"

#include "engine/core/UpdateGroup.h"
#include "engine/render/DrawnChange.h"
#include "engine/render/Texture.h"

#include <cfloat>
#include <cmath>

namespace
{
// The one group that advances every texture instance, hung after the root of the update tree when
// the first instance is made. The root is built first, so it outlives the group.
UpdateGroup<TextureInst>& textureInstGroup()
{
    struct ConnectedGroup
    {
        ConnectedGroup() : root(UpdateHandler::root()) { root.connectAfter(&group); }
        UpdateHandler& root;
        UpdateGroup<TextureInst> group;
    };
    static ConnectedGroup instance;
    return instance.group;
}
}

TextureInst::TextureInst(const boost::intrusive_ptr<Texture>& texture) : texture(texture)
{
    textureInstGroup().addMember(this);
}

void TextureInst::onUpdate(double seconds)
{
    const std::vector<Texture::Frame>& frames = texture->frames;
    if (frames.size() < 2)
        return;
    double cycle = 0.0;
    for (const Texture::Frame& frame : frames)
        cycle += frame.duration;
    if (!(cycle > 0.0))
        return;
    if (currentFrame >= frames.size())
        currentFrame = 0;

    // A playing picture changes what is drawn as it steps (materials may also blend by the time in
    // the frame).
    if (seconds > 0.0)
        noteDrawnChange();
    timeInFrame += seconds;
    if (!std::isfinite(timeInFrame))
        timeInFrame = 0.0;
    // Whole cycles end where they began: only the remainder is stepped, so frames of a tiny duration never
    // take more than one lap.
    if (timeInFrame > cycle)
        timeInFrame = std::fmod(timeInFrame, cycle);
    while (frames[currentFrame].duration < timeInFrame)
    {
        timeInFrame -= frames[currentFrame].duration;
        currentFrame = (currentFrame + 1) % frames.size();
    }
}

TextureFrame* TextureInst::getCurrentFrame() const
{
    if (currentFrame >= texture->frames.size())
        return nullptr;
    return texture->frames[currentFrame].frame.get();
}

float TextureInst::getFrameProgress() const
{
    if (currentFrame >= texture->frames.size())
        return 0.0f;
    const double duration = texture->frames[currentFrame].duration;
    if (duration < DBL_MIN)
        return 0.0f;
    return static_cast<float>(timeInFrame / duration);
}

boost::intrusive_ptr<TextureInst> createTextureInst(const boost::intrusive_ptr<Texture>& texture)
{
    return boost::intrusive_ptr<TextureInst>(new TextureInst(texture));
}
