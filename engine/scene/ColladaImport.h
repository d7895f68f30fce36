#pragma once

#include "platform/math/Matrix44.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <string>

class Scene;

// The importer of COLLADA 1.4.1 documents: their visual scenes become scene-node trees with meshes,
// skins, bones and perspective cameras, their materials engine material instances and their
// animations animation sets under a caller-given name.
namespace Collada
{
namespace Import
{
// Up axes of a document, in the numbering the importer keeps.
enum UpAxis : int
{
    YUp = 0,
    ZUp = 1,
    XUp = 2
};

// A new scene named by the path, or null when the file is missing or the import fails. The caller
// owns the scene.
Scene* loadScene(const std::string& path, const std::string& animationSetName);
// The same from the document's bytes; no partly imported scene is ever returned.
Scene* importScene(const std::string& animationSetName, const std::string& path, const char* bytes,
    std::size_t length);

// Documents that are not Y up swap two axes, which mirrors the space: positions swap the
// coordinates, rotations also change their sense.
Math::Vector3 convertVector(int upAxis, const Math::Vector3& v);
// Angles about the document's X, Y and Z axes.
Math::Vector3 convertEulerAngles(int upAxis, const Math::Vector3& angles);
Math::Quaternion convertRotation(int upAxis, const Math::Quaternion& q);
// The rotation Rz(Z) * Ry(Y) * Rx(X), in radians.
Math::Quaternion quaternionFromEuler(float x, float y, float z);
// Splits a row-vector matrix into its converted rotation and position; either may be null.
void decomposeMatrix(int upAxis, const Math::Matrix44& m, Math::Quaternion* rotation, Math::Vector3* position);
// The matrix rebuilt from the converted rotation and position; scale and shear are dropped.
Math::Matrix44 convertMatrix(int upAxis, const Math::Matrix44& m);
// Sixteen values row by row as a document writes them (column vectors), transposed into the engine's
// row-vector layout.
template <class T>
Math::Matrix44 readDocumentMatrix(const T* values)
{
    Math::Matrix44 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[c][r] = static_cast<float>(values[r * 4 + c]);
    return m;
}

// Percent escapes decoded ("%20" a blank). A '%' not followed by two hexadecimal digits stays.
std::string decodeAddress(const std::string& address);
// The resource name of a file address written in the document at documentPath: decoded, joined to
// the document's folder, "." and ".." resolved and the extension dropped.
std::string addressToResourceName(const std::string& documentPath, const std::string& address);
}
}
