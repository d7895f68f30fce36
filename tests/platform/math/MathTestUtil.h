/*
 * Shared gtest helpers for the math tests. Per-component EXPECT_NEAR overloads cover vectors,
 * quaternions and matrices with a default tolerance of 1e-5. matrixOf builds a matrix from values
 * written in reading order.
 */
#pragma once

#include "platform/math/Matrix44.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

// Tolerant comparisons for float results that go through sin, cos, sqrt or divisions.
inline void expectNear(const Math::Vector3& actual, const Math::Vector3& expected, float tol = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

inline void expectNear(const Math::Quaternion& actual, const Math::Quaternion& expected, float tol = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
    EXPECT_NEAR(actual.w, expected.w, tol);
}

inline void expectNear(const Math::Matrix44& actual, const Math::Matrix44& expected, float tol = 1e-5f)
{
    // Non-fatal checks, so every differing cell is reported with its index.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.m[i][j], expected.m[i][j], tol) << "at [" << i << "][" << j << "]";
}

inline Math::Matrix44 matrixOf(std::initializer_list<float> rowMajor)
{
    // Matrix44() starts all zeros, so a list shorter than 16 leaves the remaining cells 0; the
    // list must hold at most 16 values.
    Math::Matrix44 r;
    int k = 0;
    for (float v : rowMajor)
    {
        // k / 4 picks the row and k % 4 the column, so the fifth value (k = 4) goes to m[1][0].
        r.m[k / 4][k % 4] = v;
        ++k;
    }
    return r;
}
