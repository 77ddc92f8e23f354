/*
 * Component arithmetic on three-number vectors, each function returning a new value; as Vector3 is
 * only an alias of a std type, code outside this namespace needs a using-declaration to find the
 * operators.
 */
#pragma once

#include <array>
#include <cmath>

namespace orbanex {

// A point or direction in space, in kilometres where it is a point.
using Vector3 = std::array<double, 3>;

inline Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

inline Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

inline Vector3 operator*(const Vector3& v, double k)
{
    return {v[0] * k, v[1] * k, v[2] * k};
}

inline double Dot(const Vector3& a, const Vector3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline Vector3 Unit(const Vector3& v)
{
    // A zero vector has no direction: 1/0 is infinite, and 0 times that gives NaN components.
    return v * (1 / std::sqrt(Dot(v, v)));
}

} // namespace orbanex
