#pragma once

#include <string>

namespace Blox
{
class Block;

// Common part of a block's inputs and outputs: the owning block and what an editor needs to draw
// the connector (side 0 = left edge, 1 = right edge; position relative to the block).
class Connector
{
public:
    Connector(const Connector&) = delete;
    Connector& operator=(const Connector&) = delete;
    virtual ~Connector() = default;

    Block& owner() const { return *owner_; }
    int side() const { return side_; }
    const std::wstring& name() const { return name_; }
    int x() const { return x_; }
    int y() const { return y_; }

protected:
    Connector(Block& owner, int side, std::wstring name, int x, int y)
        : owner_(&owner), side_(side), name_(std::move(name)), x_(x), y_(y)
    {
    }

private:
    Block* owner_;
    int side_;
    std::wstring name_;
    int x_;
    int y_;
};
}
