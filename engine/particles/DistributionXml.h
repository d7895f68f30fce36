#pragma once

#include "engine/particles/Distribution.h"
#include "platform/math/Vector3.h"

class TiXmlElement;

// The XML form of a distribution: an element of the caller's choosing carries "type" and one child
// named after the type. float, double and unsigned int read and write "fixed" and "linear_random";
// Math::Vector3 reads and writes "fixed_vector", "linear_random_vector", "box_random" and
// "random_vector" (whose "length" child is itself a float distribution element).

// Reads the distribution the element describes. An unknown "type" raises TiXmlExt::Exception,
// missing parts TiXmlExt::AttributeException or ElementException, bad numbers the conversion's
// exception.
template <class T>
DistributionPtr<T> readDistribution(const TiXmlElement* element);
template <>
DistributionPtr<Math::Vector3> readDistribution<Math::Vector3>(const TiXmlElement* element);

// Sets "type" on the element and appends the child. A kind that has no XML form raises
// TiXmlExt::Exception.
template <class T>
void writeDistribution(const Distribution<T>& distribution, TiXmlElement* element);
template <>
void writeDistribution<Math::Vector3>(const Distribution<Math::Vector3>& distribution, TiXmlElement* element);
