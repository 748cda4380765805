#ifndef UZ_MATH_MAT3_H
#define UZ_MATH_MAT3_H

#include <cstddef>

#include "math/quat.h"
#include "math/vec3.h"

// A 3x3 matrix, column-major: the element in row r, column c is m[3c + r].
// The columns are the images of the unit X, Y and Z axes; for a rotation they
// are the rotated frame's axes in world coordinates.
struct Mat3 {
    float m[9];
};
static_assert(sizeof(Mat3) == 9 * sizeof(float), "Mat3 must be nine packed floats");

// The values are given row by row (aRC is row R, column C) and stored
// column-major.
void Mat3Set(Mat3* m, float a00, float a01, float a02, float a10, float a11, float a12, float a20,
             float a21, float a22);
// dst = src.
void Mat3Copy(const Mat3* src, Mat3* dst);
// out = a + b, a - b, s * m, element by element.
void Mat3Add(const Mat3* a, const Mat3* b, Mat3* out);
void Mat3Sub(const Mat3* a, const Mat3* b, Mat3* out);
void Mat3Scale(const Mat3* m, float s, Mat3* out);
// out = A B (B applied first).
void Mat3Mul(const Mat3* a, const Mat3* b, Mat3* out);
// out = M^T.
void Mat3Transpose(const Mat3* m, Mat3* out);
// out = M v.
void Mat3MulVec3(const Mat3* m, const Vec3* v, Vec3* out);
// out = M^T v (for a rotation: v taken back into the rotated frame).
void Mat3TransposeMulVec3(const Mat3* m, const Vec3* v, Vec3* out);
// det M.
float Mat3Determinant(const Mat3* m);
// out = the matrix with out w = v x w for every w.
void Mat3CrossMatrix(const Vec3* v, Mat3* out);
// out = diag(v.x, v.y, v.z).
void Mat3Diagonal(const Vec3* v, Mat3* out);
// out = column c (0, 1 or 2) of m as a Vec3; for a rotation, the world
// direction of the rotated frame's X, Y or Z axis.
void Mat3Column(const Mat3* m, int c, Vec3* out);

// out = the rotation matrix of q, in the unit-quaternion form: for a unit q
// its columns are the images of X, Y and Z under QuatRotateVec3. For a
// non-unit q it is not a scaled rotation.
void QuatToMat3(const Quat* q, Mat3* out);
// out = the rotation by `degrees` about the unit axis (x, y, z).
void Mat3FromAxisAngle(float x, float y, float z, float degrees, Mat3* out);

#endif
