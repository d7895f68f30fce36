/*
 * Lets a map of unsigned int pairs that is one-to-one both ways pass through an archive as one
 * nested object, in the count-then-elements layout the other containers use.
 */
#pragma once

#include "engine/core/SerializeContainers.h"

#include <boost/bimap.hpp>

// The count, then left and right value of every pair in the order of the left values.
inline SerializeArchive& operator%(SerializeArchive& archive, boost::bimaps::bimap<unsigned int, unsigned int>& pairs)
{
    typedef boost::bimaps::bimap<unsigned int, unsigned int> Pairs;
    return SerializeDetail::nested(archive, [&pairs](SerializeArchive& ar) {
        if (ar.isSaving())
        {
            SerializeDetail::serializeCount(ar, pairs);
            for (const auto& pair : pairs.left)
            {
                // Copies are needed because the bimap's views give only const access, while
                // operator% takes references.
                unsigned int left = pair.first;
                unsigned int right = pair.second;
                ar % left % right;
            }
        }
        else if (ar.isLoading())
        {
            pairs.clear();
            const int count = SerializeDetail::serializeCount(ar, pairs);
            for (int i = 0; i < count; ++i)
            {
                unsigned int left = 0;
                unsigned int right = 0;
                ar % left % right;
                // The insert is refused when either value is already present, so a stored pair
                // that repeats a left or right value is dropped.
                pairs.insert(Pairs::value_type(left, right));
            }
        }
    });
}
