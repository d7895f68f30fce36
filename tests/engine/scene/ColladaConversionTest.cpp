/*
 * Checks the importer's free conversion functions against hand-worked values. It covers how
 * vectors, Euler angles, quaternions and matrices written in a Z-up or X-up document map into the
 * engine's Y-up frame, and the order in which Euler angles compose. It also checks how addresses
 * are percent-decoded and turned into resource names relative to the document's folder. Most tests
 * run a table of inputs and expected outputs. Quaternions are compared up to sign.
 */
#include "engine/scene/ColladaImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Collada::Import;

namespace
{
void expectNear(const Math::Quaternion& expected, const Math::Quaternion& actual)
{
    // q and -q are the same rotation.
    const float sign = Math::dot(expected, actual) < 0.0f ? -1.0f : 1.0f;
    // When the dot product is negative, every component of actual is negated, which picks the sign
    // nearest expected. The tolerance absorbs rounding from the trigonometry.
    EXPECT_NEAR(expected.x, sign * actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, sign * actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, sign * actual.z, 1e-5f);
    EXPECT_NEAR(expected.w, sign * actual.w, 1e-5f);
}

TEST(ColladaConversionTest, VectorsAndAnglesFollowTheUpAxis)
{
    struct Case
    {
        int upAxis;
        Math::Vector3 vector;
        Math::Vector3 angles;
    };
    // Every row converts the same input (1, 2, 3). Z_UP swaps y and z, giving (1, 3, 2), and X_UP
    // swaps x and y, giving (2, 1, 3). Angles swap the same way and also change sign, because
    // swapping two axes mirrors the frame and so reverses the sense of each turn.
    const Case cases[] = {
        {YUp, {1, 2, 3}, {1, 2, 3}},
        {ZUp, {1, 3, 2}, {-1, -3, -2}},
        {XUp, {2, 1, 3}, {-2, -1, -3}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.vector, convertVector(c.upAxis, {1, 2, 3})) << c.upAxis;
        EXPECT_EQ(c.angles, convertEulerAngles(c.upAxis, {1, 2, 3})) << c.upAxis;
    }
}

TEST(ColladaConversionTest, EulerAnglesComposeZAfterYAfterX)
{
    const float a = 0.3f, b = -0.7f, c = 1.1f;
    const Math::Quaternion qx = Math::Quaternion::fromAxisAngle({1, 0, 0}, a);
    const Math::Quaternion qy = Math::Quaternion::fromAxisAngle({0, 1, 0}, b);
    const Math::Quaternion qz = Math::Quaternion::fromAxisAngle({0, 0, 1}, c);
    // The rotation about x by a comes first, then y by b, then z by c. In a quaternion product the
    // rightmost factor acts first, hence qz * qy * qx.
    expectNear(qz * qy * qx, quaternionFromEuler(a, b, c));
}

TEST(ColladaConversionTest, RotationsMirrorAndMirroringTwiceGivesThemBack)
{
    const Math::Quaternion aboutZ = Math::Quaternion::fromAxisAngle({0, 0, 1}, 1.2f);
    // A Y-up document needs no conversion, so the rotation must come back exactly equal, not
    // merely near.
    EXPECT_EQ(aboutZ, convertRotation(YUp, aboutZ));
    // In a Z-up document a turn about z is a turn the other way about the engine's y.
    expectNear(Math::Quaternion::fromAxisAngle({0, 1, 0}, -1.2f), convertRotation(ZUp, aboutZ));
    expectNear(Math::Quaternion::fromAxisAngle({0, 1, 0}, -1.2f),
        convertRotation(XUp, Math::Quaternion::fromAxisAngle({1, 0, 0}, 1.2f)));

    const Math::Quaternion general = quaternionFromEuler(0.4f, -0.25f, 0.9f);
    // Each non-Y conversion swaps two axes, which undoes itself, so applying it twice to a general
    // rotation must return that rotation.
    for (int upAxis : {ZUp, XUp})
        expectNear(general, convertRotation(upAxis, convertRotation(upAxis, general)));
}

TEST(ColladaConversionTest, MatricesSplitIntoConvertedRotationAndPositionWithoutScale)
{
    // The matrix has a scale of 2 and a turn of 0.5 about z, and carries the translation in row 3.
    Math::Matrix44 m = Math::Matrix44::scaling(2, 2, 2) * Math::Quaternion::fromAxisAngle({0, 0, 1}, 0.5f).toMatrix();
    m.setRow(3, {1, 2, 3});
    Math::Quaternion rotation;
    Math::Vector3 position;
    decomposeMatrix(ZUp, m, &rotation, &position);
    // The translation is swapped like any vector. The scale of 2 is dropped and the turn mirrors
    // to -0.5 about y.
    EXPECT_EQ(Math::Vector3(1, 3, 2), position);
    expectNear(Math::Quaternion::fromAxisAngle({0, 1, 0}, -0.5f), rotation);

    const Math::Matrix44 converted = convertMatrix(ZUp, m);
    const Math::Matrix44 expected = rotation.toMatrix();
    // The upper three rows must be the converted rotation alone, so the scale is gone there too.
    // Row 3 holds the converted position, with 1 in the corner.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected.m[r][c], converted.m[r][c], 1e-5f) << r << c;
    EXPECT_EQ(Math::Vector3(1, 3, 2), converted.row(3));
    EXPECT_EQ(1.0f, converted.m[3][3]);
}

TEST(ColladaConversionTest, AddressesArePercentDecodedWithoutReadingPastTheEnd)
{
    // "%2541" decodes once only, to "%41". Sequences not followed by two hex digits are copied as
    // written. "a%" and "a%4" end inside a sequence and must not be read past their end.
    const std::pair<std::string, std::string> cases[] = {
        {"my%20wall.png", "my wall.png"},
        {"%41%62c", "Abc"},
        {"%2541", "%41"},
        {"%zz", "%zz"},
        {"a%", "a%"},
        {"a%4", "a%4"},
        {"%4g1", "%4g1"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, decodeAddress(c.first)) << c.first;
}

TEST(ColladaConversionTest, AddressesBecomeResourceNamesInTheDocumentsFolder)
{
    // Addresses are based on the document's own folder, /locations/hall. Dot segments are
    // resolved, so ".." climbs to /locations, and only the last extension is dropped: "c.d.png"
    // becomes "c.d". A name with no extension is kept whole.
    const std::pair<std::string, std::string> cases[] = {
        {"textures/wall.png", "/locations/hall/textures/wall"},
        {"textures/my%20wall.png", "/locations/hall/textures/my wall"},
        {"../materials/wall.mat", "/locations/materials/wall"},
        {"./a/../b/c.d.png", "/locations/hall/b/c.d"},
        {"noext", "/locations/hall/noext"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, addressToResourceName("/locations/hall/room.dae", c.first)) << c.first;
}
}
