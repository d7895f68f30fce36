#pragma once

#include "engine/render/TextureMask.h"
#include "engine/render/TextureManILLoadCallback.h"

#include <boost/intrusive_ptr.hpp>
#include <map>
#include <string>

// Keeps the hit mask of every decoded image under the image's resource name, for the whole run.
class TextureMaskMan : public TextureManILLoadCallback
{
public:
    static TextureMaskMan& instance();

    void onImageLoaded(const std::string& resourceName, unsigned int image) override;

    // The mask stored under the name, or the shared 1 x 1 mask that hits everywhere.
    boost::intrusive_ptr<TextureMask> getMask(const std::string& name) const;

private:
    std::map<std::string, boost::intrusive_ptr<TextureMask>> masks;
};
