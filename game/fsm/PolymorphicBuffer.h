#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Objects of different classes derived from Base, owned and kept in insertion order. Emptying keeps the
// list's storage, so a buffer that is filled and emptied every frame stops allocating for the list once
// the busiest frame has been seen.
template <class Base>
class PolymorphicBuffer
{
public:
    void append(std::unique_ptr<Base> object) { objects.push_back(std::move(object)); }

    std::size_t size() const { return objects.size(); }
    bool empty() const { return objects.empty(); }
    Base& operator[](std::size_t index) const { return *objects[index]; }

    // Destroys every object in insertion order.
    void clear()
    {
        for (auto& object : objects)
            object.reset();
        objects.clear();
    }

    void swap(PolymorphicBuffer& other) { objects.swap(other.objects); }

private:
    std::vector<std::unique_ptr<Base>> objects;
};
