/*
 * Maps document coordinates into the engine's Y-up space and document addresses to resource names.
 * Vectors trade two axes when a document is Z up or X up. Euler angles trade the same axes and
 * also change sign. Rotations and matrices are taken apart into Euler angles so that the same rule
 * reaches them.
 */
#include "engine/scene/ColladaImport.h"

#include "engine/core/PathUtil.h"

#include <cmath>

namespace Collada
{
namespace Import
{
// In a Z-up document (1, 2, 3) becomes (1, 3, 2); any up axis other than Z or X leaves the vector
// as it is.
Math::Vector3 convertVector(int upAxis, const Math::Vector3& v)
{
    switch (upAxis)
    {
    case ZUp:
        return {v.x, v.z, v.y};
    case XUp:
        return {v.y, v.x, v.z};
    default:
        return v;
    }
}

// Swapping two axes mirrors the space, which reverses every turn: for Z up, (10, 20, 30) becomes
// (-10, -30, -20).
Math::Vector3 convertEulerAngles(int upAxis, const Math::Vector3& angles)
{
    switch (upAxis)
    {
    case ZUp:
        return {-angles.x, -angles.z, -angles.y};
    case XUp:
        return {-angles.y, -angles.x, -angles.z};
    default:
        return angles;
    }
}

// Composes the turns as Rz * Ry * Rx, the order convertRotation takes them apart in; zero angles
// give (0, 0, 0, 1).
Math::Quaternion quaternionFromEuler(float x, float y, float z)
{
    const float sx = std::sin(x / 2.0f), cx = std::cos(x / 2.0f);
    const float sy = std::sin(y / 2.0f), cy = std::cos(y / 2.0f);
    const float sz = std::sin(z / 2.0f), cz = std::cos(z / 2.0f);
    return {sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
        cx * cy * cz + sx * sy * sz};
}

Math::Quaternion convertRotation(int upAxis, const Math::Quaternion& q)
{
    if (upAxis == YUp)
        return q;
    // The rotation matrix for column vectors, split as Rz * Ry * Rx.
    const float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float r10 = 2.0f * (q.x * q.y + q.z * q.w);
    const float r20 = 2.0f * (q.x * q.z - q.y * q.w);
    const float r21 = 2.0f * (q.y * q.z + q.x * q.w);
    const float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float r12 = 2.0f * (q.y * q.z - q.x * q.w);
    // c is the size of cos(y); it nears zero as the Y turn nears a quarter turn either way.
    const float c = std::sqrt(r00 * r00 + r10 * r10);
    Math::Vector3 angles;
    angles.y = std::atan2(-r20, c);
    if (c > 0.0001f)
    {
        angles.x = std::atan2(r21, r22);
        angles.z = std::atan2(r10, r00);
    }
    else
    {
        // Gimbal lock: the X and Z turns share one axis, so all of it goes to Z.
        const float s = -r20 > 0.0f ? 1.0f : (-r20 < 0.0f ? -1.0f : 0.0f);
        angles.x = 0.0f;
        angles.z = -s * std::atan2(-r12, r11);
    }
    // The axes and signs are changed on the angles, and the rotation is then built again from
    // them.
    const Math::Vector3 converted = convertEulerAngles(upAxis, angles);
    return quaternionFromEuler(converted.x, converted.y, converted.z);
}

void decomposeMatrix(int upAxis, const Math::Matrix44& m, Math::Quaternion* rotation, Math::Vector3* position)
{
    if (rotation)
    {
        // Scale would otherwise leak into the rotation: the axes are taken at unit length.
        Math::Matrix44 axes = m;
        for (int r = 0; r < 3; ++r)
            axes.setRow(r, Math::normalize(m.row(r)));
        *rotation = convertRotation(upAxis, Math::normalize(Math::Quaternion::fromMatrix(axes)));
    }
    // The translation is taken from the fourth row.
    if (position)
        *position = convertVector(upAxis, m.row(3));
}

// Rebuilt from rotation and translation alone, so any scale in the document matrix is dropped.
Math::Matrix44 convertMatrix(int upAxis, const Math::Matrix44& m)
{
    Math::Quaternion rotation;
    Math::Vector3 position;
    decomposeMatrix(upAxis, m, &rotation, &position);
    Math::Matrix44 result = rotation.toMatrix();
    result.setRow(3, position);
    return result;
}

namespace
{
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

// Each '%' followed by two hex digits becomes one byte, so "my%20box" becomes "my box"; a '%'
// without two hex digits after it is kept as written.
std::string decodeAddress(const std::string& address)
{
    std::string decoded;
    decoded.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i)
    {
        if (address[i] == '%' && i + 2 < address.size())
        {
            const int high = hexDigit(address[i + 1]);
            const int low = hexDigit(address[i + 2]);
            if (high >= 0 && low >= 0)
            {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += address[i];
    }
    return decoded;
}

// The decoded address is joined to the document path, and any extension after the last slash is
// cut off. "models/box.dae" becomes "models/box", while a dot in a folder name is left alone.
std::string addressToResourceName(const std::string& documentPath, const std::string& address)
{
    std::string name = joinToBaseFolder(documentPath, decodeAddress(address));
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.erase(dot);
    return name;
}
}
}
