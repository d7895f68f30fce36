#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/Name.h"

#include <boost/noncopyable.hpp>

class View;
struct RenderItem;

// How mesh items are drawn: which queue they go to, and the device states set around their draws.
// The view brackets a material's items with begin and end and calls setItem and drawPass per item.
class Material : public virtual IntrusivePtrBase, private boost::noncopyable
{
public:
    explicit Material(const Name<Material>& name);

    virtual void assign(const Material& other);
    virtual int getRenderQueue() const = 0;
    virtual int getPassCount() const = 0;
    virtual void begin(const View& view);
    virtual void setItem(const RenderItem& item);
    virtual void drawPass(int pass, const RenderItem& item);
    virtual void end(const View& view);

    const Name<Material>& getName() const { return name; }
    // Counts materials in the order they were made, so that grouping by material is the same on
    // every run (unlike an order by address).
    unsigned int getSerial() const { return serial; }

private:
    Name<Material> name;
    unsigned int serial;
};
