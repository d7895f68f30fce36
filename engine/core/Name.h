#pragma once

#include "engine/core/IntrusivePtrBase.h"
#include "engine/core/NeverDestroyed.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

// An interned string within the name space of type T: two integers, so names are copied, compared
// and used as map keys without touching strings. Each T has its own table, which only grows and
// lives for the whole run, so an index never changes meaning. The instance number lets several
// things share one name; a negative instance means "any".
template <class T>
class Name
{
public:
    // One record per distinct string interned for T.
    class NameGroup : public virtual IntrusivePtrBase
    {
    public:
        NameGroup(const std::string& name, int index) : text(name), position(index) {}
        NameGroup(const NameGroup&) = delete;
        NameGroup& operator=(const NameGroup&) = delete;

        const std::string& name() const { return text; }
        int index() const { return position; }

        // Numbers the things that share this name: 0 for the first, then 1, 2 ... never reused.
        int nextInstance() { return ++instanceCounter; }

    private:
        std::string text;
        int position;
        int instanceCounter = -1;
    };
    typedef boost::intrusive_ptr<NameGroup> NameGroupPtr;
    typedef std::vector<NameGroupPtr> GroupList;

    // No name: matches nothing that was interned.
    Name() = default;
    Name(int index, int instance) : index(index), instance(instance) {}
    Name(const std::string& text) : index(findOrCreateGroup(text)->index()) {}
    Name(const char* text) : Name(std::string(text)) {}

    // The record of the string, created (with the next free index) when T has not seen it yet.
    static NameGroup* findOrCreateGroup(const std::string& text)
    {
        std::map<std::string, int>& map = stringMap();
        GroupList& groups = groupList();
        auto found = map.find(text);
        if (found != map.end())
            return groups[found->second].get();
        int index = static_cast<int>(groups.size());
        NameGroupPtr group(new NameGroup(text, index));
        groups.push_back(group);
        map.emplace(text, index);
        return group.get();
    }

    // T's records by index.
    static GroupList& groupList()
    {
        static NeverDestroyed<GroupList> groups;
        return groups.get();
    }

    bool valid() const { return index >= 0 && static_cast<std::size_t>(index) < groupList().size(); }
    // A name that was never interned (the default one) has the record of the empty string.
    NameGroup& group() const { return valid() ? *groupList()[index] : *findOrCreateGroup(std::string()); }
    // The interned text; empty for a name that was never interned.
    const std::string& str() const
    {
        static NeverDestroyed<std::string> none;
        return valid() ? group().name() : none.get();
    }

    // The same name with the next instance number of its record; the empty name for the default one.
    Name numbered() const
    {
        NameGroup& record = group();
        return Name(record.index(), record.nextInstance());
    }
    Name withInstance(int newInstance) const { return Name(index, newInstance); }

    // Lookup test: same string, and the same instance unless either side means "any".
    bool matches(const Name& other) const
    {
        return index == other.index && (instance == other.instance || instance < 0 || other.instance < 0);
    }

    friend bool operator==(const Name& a, const Name& b) { return a.index == b.index && a.instance == b.instance; }
    friend bool operator!=(const Name& a, const Name& b) { return !(a == b); }
    friend bool operator<(const Name& a, const Name& b)
    {
        return a.index != b.index ? a.index < b.index : a.instance < b.instance;
    }
    friend bool operator>(const Name& a, const Name& b) { return b < a; }
    friend bool operator<=(const Name& a, const Name& b) { return !(b < a); }
    friend bool operator>=(const Name& a, const Name& b) { return !(a < b); }

    int index = -1;
    int instance = -1;

private:
    static std::map<std::string, int>& stringMap()
    {
        static NeverDestroyed<std::map<std::string, int>> map;
        return map.get();
    }
};

namespace std
{
template <class T>
struct hash<Name<T>>
{
    size_t operator()(const Name<T>& name) const
    {
        return hash<unsigned long long>()((static_cast<unsigned long long>(static_cast<unsigned>(name.index)) << 32) |
                                          static_cast<unsigned>(name.instance));
    }
};
}
