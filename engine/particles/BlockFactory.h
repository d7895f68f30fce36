#pragma once

#include "engine/particles/RegisterParticleBlockTypes.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

// Creates the blocks of one type by the wide type name that layout files use. Each category
// (Base) has its own registry, so a type name is only found among the types of its category.
template <class Base>
class BlockFactory
{
public:
    BlockFactory() = default;
    BlockFactory(const BlockFactory&) = delete;
    BlockFactory& operator=(const BlockFactory&) = delete;
    virtual ~BlockFactory() = default;

    virtual const std::wstring& typeName() const = 0;
    // A new block with its default properties and its connectors.
    virtual std::unique_ptr<Base> create() const = 0;
    // True when the block's dynamic type is exactly this factory's type.
    virtual bool isOfType(const Base& block) const = 0;

    // The category's factories in registration order; every block type is registered before the
    // first answer.
    static const std::vector<const BlockFactory*>& registry()
    {
        registerParticleBlockTypes();
        return list();
    }

    // The first factory whose type name equals the given one exactly (case and length); null
    // when the category has no such type.
    static const BlockFactory* find(const std::wstring& name)
    {
        for (const BlockFactory* factory : registry())
            if (factory->typeName() == name)
                return factory;
        return nullptr;
    }

    // Called only by registerParticleBlockTypes.
    static void add(const BlockFactory& factory) { list().push_back(&factory); }

private:
    static std::vector<const BlockFactory*>& list()
    {
        static std::vector<const BlockFactory*> factories;
        return factories;
    }
};

// The factory of block class T in category Base; T names itself through T::typeName.
template <class Base, class T>
class BlockFactoryTyped : public BlockFactory<Base>
{
public:
    static const BlockFactoryTyped& instance()
    {
        static const BlockFactoryTyped factory;
        return factory;
    }

    const std::wstring& typeName() const override { return name; }
    std::unique_ptr<Base> create() const override { return std::make_unique<T>(); }
    bool isOfType(const Base& block) const override { return typeid(block) == typeid(T); }

private:
    BlockFactoryTyped() : name(T::typeName) {}

    const std::wstring name;
};
