#pragma once

#include "engine/particles/blox/Links.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Blox
{
// A node of a block graph: ordered, owned inputs and outputs (their index is their number in
// files) plus the editor geometry of the block.
class Block
{
public:
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    // Destroys the inputs, then the outputs; each connector drops its links on both sides first.
    virtual ~Block();

    float x = 0.0f;
    float y = 0.0f;

    int width() const { return width_; }
    int height() const { return height_; }

    std::size_t inputCount() const { return inputs.size(); }
    std::size_t outputCount() const { return outputs.size(); }
    // Connector by number; a number out of range raises std::out_of_range.
    Input& input(std::size_t i) const { return *inputs.at(i); }
    Output& output(std::size_t i) const { return *outputs.at(i); }

protected:
    Block(int width, int height) : width_(width), height_(height) {}

    template <class C, class... Args>
    C& appendInput(Args&&... args)
    {
        auto connector = std::make_unique<C>(*this, std::forward<Args>(args)...);
        C& result = *connector;
        inputs.push_back(std::move(connector));
        return result;
    }

    template <class C, class... Args>
    C& appendOutput(Args&&... args)
    {
        auto connector = std::make_unique<C>(*this, std::forward<Args>(args)...);
        C& result = *connector;
        outputs.push_back(std::move(connector));
        return result;
    }

    void setSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }

private:
    int width_;
    int height_;
    std::vector<std::unique_ptr<Input>> inputs;
    std::vector<std::unique_ptr<Output>> outputs;
};
}
