#pragma once

#include "engine/core/Name.h"
#include "engine/core/Serializable.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"

#include <boost/filesystem/path.hpp>
#include <boost/optional.hpp>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Containers, optional values, names and paths each pass through the archive as one nested
// object. Containers store their element count first; on loading the count is only an upper bound of the
// elements asked for, never a size to allocate, since a stored count is outside input.

// The values an enumeration saved through these helpers may take: 0 to count - 1. Each such
// enumeration has `int` as its fixed underlying type and specialises this with its count:
//   template <> struct SerializedEnumRange<Direction> { static constexpr int count = 4; };
template <class E>
struct SerializedEnumRange;

namespace SerializeDetail
{
// One element of a container: enumerations travel as "int" and are checked against their range, `Serializable` elements as nested objects,
// everything else through the archive's own operations or the free `operator%` overloads below.
template <class V>
void serializeElement(SerializeArchive& archive, V& value)
{
    if constexpr (std::is_enum<V>::value)
    {
        static_assert(std::is_same<typename std::underlying_type<V>::type, int>::value,
                      "a saved enumeration is declared with the type it is stored as: ': int'");
        int number = static_cast<int>(value);
        archive % number;
        if (archive.isLoading())
        {
            // A stored number is outside input: one the enumeration does not have fails the archive.
            if (number < 0 || number >= SerializedEnumRange<V>::count)
                throw TiXmlExt::ConversionException("int", "value", std::to_string(number));
            value = static_cast<V>(number);
        }
    }
    else if constexpr (std::is_base_of<Serializable, V>::value)
    {
        archive % static_cast<Serializable&>(value);
    }
    else
    {
        archive % value;
    }
}

// The element proxy of std::vector<bool>.
inline void serializeElement(SerializeArchive& archive, std::vector<bool>::reference value)
{
    bool flag = value;
    archive % flag;
    value = flag;
}

// Turns a function over the archive into the nested object that holds its calls.
template <class F>
class DummySerializable : public Serializable
{
public:
    explicit DummySerializable(F body) : body(std::move(body)) {}
    void serialize(SerializeArchive& archive) override { body(archive); }

private:
    F body;
};

template <class F>
SerializeArchive& nested(SerializeArchive& archive, F body)
{
    DummySerializable<F> object(std::move(body));
    return archive % object;
}

// The stored element count on saving; on loading the count read (negative counts read nothing).
template <class C>
int serializeCount(SerializeArchive& archive, const C& container)
{
    int count = archive.isSaving() ? static_cast<int>(container.size()) : 0;
    archive % count;
    return count;
}
}

// Sequences (vectors): the count, then every element in order; loading appends to the cleared container.
template <class C>
SerializeArchive& serializePlainContainer(SerializeArchive& archive, C& container)
{
    return SerializeDetail::nested(archive, [&container](SerializeArchive& ar) {
        if (ar.isSaving())
        {
            SerializeDetail::serializeCount(ar, container);
            for (auto it = container.begin(); it != container.end(); ++it)
                SerializeDetail::serializeElement(ar, *it);
        }
        else if (ar.isLoading())
        {
            container.clear();
            const int count = SerializeDetail::serializeCount(ar, container);
            for (int i = 0; i < count; ++i)
            {
                typename C::value_type element{};
                SerializeDetail::serializeElement(ar, element);
                container.push_back(std::move(element));
            }
        }
    });
}

// Sets: the count, then every element in ascending order; loading inserts into the cleared set.
template <class C>
SerializeArchive& serializeSetContainer(SerializeArchive& archive, C& container)
{
    return SerializeDetail::nested(archive, [&container](SerializeArchive& ar) {
        if (ar.isSaving())
        {
            SerializeDetail::serializeCount(ar, container);
            for (const auto& stored : container)
            {
                typename C::value_type element = stored;
                SerializeDetail::serializeElement(ar, element);
            }
        }
        else if (ar.isLoading())
        {
            container.clear();
            const int count = SerializeDetail::serializeCount(ar, container);
            for (int i = 0; i < count; ++i)
            {
                typename C::value_type element{};
                SerializeDetail::serializeElement(ar, element);
                container.insert(std::move(element));
            }
        }
    });
}

// Maps and multimaps: the count, then key and value of every entry in key order.
template <class M>
SerializeArchive& serializeMapContainer(SerializeArchive& archive, M& container)
{
    return SerializeDetail::nested(archive, [&container](SerializeArchive& ar) {
        if (ar.isSaving())
        {
            SerializeDetail::serializeCount(ar, container);
            for (auto& entry : container)
            {
                typename M::key_type key = entry.first;
                SerializeDetail::serializeElement(ar, key);
                SerializeDetail::serializeElement(ar, entry.second);
            }
        }
        else if (ar.isLoading())
        {
            container.clear();
            const int count = SerializeDetail::serializeCount(ar, container);
            for (int i = 0; i < count; ++i)
            {
                typename M::key_type key{};
                typename M::mapped_type value{};
                SerializeDetail::serializeElement(ar, key);
                SerializeDetail::serializeElement(ar, value);
                container.insert(typename M::value_type(std::move(key), std::move(value)));
            }
        }
    });
}

// A set flag, then the value when there is one. A stored empty value leaves the target untouched.
template <class V>
SerializeArchive& operator%(SerializeArchive& archive, boost::optional<V>& value)
{
    return SerializeDetail::nested(archive, [&value](SerializeArchive& ar) {
        if (ar.isSaving())
        {
            bool isSet = static_cast<bool>(value);
            ar % isSet;
            if (isSet)
                SerializeDetail::serializeElement(ar, *value);
        }
        else if (ar.isLoading())
        {
            bool isSet = false;
            ar % isSet;
            if (isSet)
            {
                V loaded = value ? *value : V{};
                SerializeDetail::serializeElement(ar, loaded);
                value = std::move(loaded);
            }
        }
    });
}

// The name's text and its instance number; a text not yet known is interned on loading.
template <class T>
SerializeArchive& operator%(SerializeArchive& archive, Name<T>& name)
{
    return SerializeDetail::nested(archive, [&name](SerializeArchive& ar) {
        if (ar.isSaving())
        {
            std::string text = name.str();
            int instance = name.instance;
            ar % text % instance;
        }
        else if (ar.isLoading())
        {
            std::string text;
            int instance = -1;
            ar % text % instance;
            name = Name<T>(text).withInstance(instance);
        }
    });
}

inline SerializeArchive& operator%(SerializeArchive& archive, boost::filesystem::path& path)
{
    return SerializeDetail::nested(archive, [&path](SerializeArchive& ar) {
        std::string text = ar.isSaving() ? path.string() : std::string();
        ar % text;
        if (ar.isLoading())
            path = text;
    });
}
